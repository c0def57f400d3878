/*
 * Collects number helpers and plane geometry: random values, decimal rounding, easing, and tests
 * and measures on points, lines, triangles, rectangles and polygons. The geometry builds up in
 * layers: vectorMul and rectCross decide segmentCross, which polyIsCorrect runs over pairs of
 * outline edges. Random values share one engine, so each draw moves the sequence on for later
 * callers. Only the rotations, roundRect and resizeRect change their arguments.
 */
#include "kovra/platform/math/KP_Math.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "kovra/platform/errors/KP_Error.hpp"
#include "runtime/lang/Numbers.hpp"
#include "runtime/stage/FrameHub.hpp"

namespace {

// The engine starts from a fixed seed, so without a call to seedRandom each run draws the same
// sequence.
std::mt19937_64& randomEngine() {
  static std::mt19937_64 engine{KP_Math::DEFAULT_RANDOM_SEED};
  return engine;
}

double distance(const rt::Point& p, const rt::Point& q) noexcept { return std::hypot(p.x - q.x, p.y - q.y); }

// Adds one unit in the last place of a string of decimal digits.
void incrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  // Reached only when every digit was 9: 99 has become 00 and ends as 100.
  digits.insert(digits.begin(), '1');
}

// Fixed-point text of a finite magnitude below 1e21, rounded half up on its exact decimal value.
std::string fixedText(double magnitude, int decimals) {
  // Every finite double has at most 1074 decimals, so this expansion is exact.
  char buffer[1200];
  std::snprintf(buffer, sizeof buffer, "%.1080f", magnitude);
  std::string text = buffer;
  const std::size_t dot = text.find('.');
  // Rounds on the digits without their point: 1.25 to one decimal gives 12, the next digit 5
  // raises it to 13, and the text is 1.3. By contrast 2.675 is stored slightly below its written
  // value, so two decimals give 2.67.
  std::string digits = text.substr(0, dot) + text.substr(dot + 1, decimals);
  if (text[dot + 1 + decimals] >= '5') incrementDigits(digits);
  // Counted from the end, because a carry can lengthen the digits: 9.96 to one decimal goes from
  // 99 to 100 and becomes 10.0.
  if (decimals > 0) digits.insert(digits.end() - decimals, '.');
  return digits;
}

}  // namespace

void KP_Math::seedRandom(std::uint64_t seed) { randomEngine().seed(seed); }

double KP_Math::nextRandom() {
  // 53 random bits: uniform in [0, 1), the same on every standard library.
  return static_cast<double>(randomEngine()() >> 11) * 0x1.0p-53;
}

std::string KP_Math::getTimeString(std::int32_t timeInSeconds) {
  // Whole hours are dropped: 3725 seconds are 62 minutes and 5 seconds, shown as 2:05.
  const double minutes = std::trunc(std::fmod(timeInSeconds / 60.0, 60.0));
  const std::int32_t seconds = timeInSeconds % 60;
  return rt::numberToText(minutes) + ":" + (seconds < 10 ? "0" : "") + rt::numberToText(seconds);
}

// NaN fails both comparisons and comes back unchanged.
double KP_Math::valueInRange(double value, double minValue, double maxValue) noexcept {
  double result = value;
  if (value > maxValue) result = maxValue;
  if (value < minValue) result = minValue;
  return result;
}

double KP_Math::roundTo(double value, int index) {
  if (index < 0 || index > 100)
    throw KP_Error("KP_Math.roundTo: decimals must be 0 to 100, not " + rt::numberToText(index));
  // Keeps fixedText within its limit of 21 integer digits, which its buffer is sized for. Doubles
  // this large have no fraction to round anyway.
  if (!std::isfinite(value) || std::abs(value) >= 1e21) return value;
  const double magnitude = std::strtod(fixedText(std::abs(value), index).c_str(), nullptr);
  // The sign is put back after rounding, so halves go away from zero: -1.25 to one decimal gives
  // -1.3.
  return std::signbit(value) ? -magnitude : magnitude;
}

// The speed is in radians per second of the frame clock: speed 2 repeats about every 3.14 seconds.
double KP_Math::getCosinusAmplitude(double speed, double amplitude) {
  const double clock = static_cast<double>(rt::FrameHub::main().clock().nowMs());
  return std::cos(clock * (speed / 1000)) * amplitude;
}

// Covers the fraction k of the remaining distance, but at least MIN_VALUE, since the steps would
// otherwise shrink without end near the target.
double KP_Math::smoothMove(double initPos, double endPos, double k, bool round) noexcept {
  double step = k * (endPos - initPos);
  if (step > 0 && step < MIN_VALUE)
    step = MIN_VALUE;
  else if (step <= 0 && step > -MIN_VALUE)
    step = -MIN_VALUE;
  const double result = initPos + step;
  return round ? rt::roundHalfUp(result) : result;
}

double KP_Math::random(double min, double max, bool round) {
  // With pseudoRandom set, the result is the middle of the range and the engine doesn't advance.
  // When rounding, the end values get half the share of the inner ones: from 1 to 3, the 2 comes
  // up about twice as often as 1 or 3.
  const double value = pseudoRandom ? min + (max - min) / 2 : nextRandom() * (max - min) + min;
  return round ? rt::roundHalfUp(value) : value;
}

// Draws from the engine even when pseudoRandom is set, as randomBoolean does.
int KP_Math::randomNegative() { return nextRandom() >= 0.5 ? -1 : 1; }

bool KP_Math::randomBoolean() { return nextRandom() >= 0.5; }

void KP_Math::rotatePointToDegree(rt::Point& point, double angle) noexcept {
  // The sign flips because the two methods turn opposite ways: 90 degrees here takes (1, 0) to (0,
  // 1), while PI / 2 passed to rotatePointToRadians takes it to (0, -1).
  rotatePointToRadians(point, -angle * PI / 180);
}

void KP_Math::rotatePointToRadians(rt::Point& point, double angle) noexcept {
  const double cs = std::cos(angle), sn = std::sin(angle);
  // The copy is needed because the new y is computed from the old x.
  const rt::Point p = point;
  point.x = p.x * cs + p.y * sn;
  point.y = -p.x * sn + p.y * cs;
}

void KP_Math::rotateAroundPoint(rt::Matrix& matrix, double x, double y, double angle) noexcept {
  matrix.tx -= x;
  matrix.ty -= y;
  matrix.rotate(angle * (PI / 180));
  matrix.tx += x;
  matrix.ty += y;
}

// Gives the point 100 units from v2 in the direction of v1: for v2 (0, 0) and v1 (50, 0), k is 2
// and the result (100, 0). The points must differ, or there is no direction to scale.
rt::Point KP_Math::getMinPoint(const rt::Point& v1, const rt::Point& v2) noexcept {
  const double k = 100 / distance(v1, v2);
  return {v2.x + (v1.x - v2.x) * k, v2.y + (v1.y - v2.y) * k};
}

double KP_Math::getAngle(const rt::Point& v1, const rt::Point& v2, const rt::Point& v3) noexcept {
  const double d = (v1.x - v2.x) * (v3.x - v2.x) + (v1.y - v2.y) * (v3.y - v2.y);
  // Rounding can put the cosine of a straight or zero angle just past 1.
  const double cosine = std::clamp((d / distance(v1, v2)) / distance(v3, v2), -1.0, 1.0);
  return std::acos(cosine) * 180 / PI;
}

double KP_Math::getTwoPointsAngle(const rt::Point& v1, const rt::Point& v2) noexcept {
  double angle = std::atan((v2.y - v1.y) / (v2.x - v1.x)) * 180 / PI;
  // The arctangent covers only the right half-plane, so a v2 to the left needs half a turn more:
  // from (0, 0) to (-1, 1) it gives -45, corrected to 135. A v2 straight to the left gives -180.
  if (v2.x < v1.x) angle += v2.y > v1.y ? 180 : -180;
  return angle;
}

double KP_Math::sideLength(const rt::Point& v1, const rt::Point& v2) noexcept { return distance(v1, v2); }

double KP_Math::quadLength(const rt::Point& v1, const rt::Point& v2) noexcept {
  const double dx = v1.x - v2.x, dy = v1.y - v2.y;
  return dx * dx + dy * dy;
}

// Cross product of the steps v1 to v2 and v2 to v3. Its sign tells which way the path turns and is
// 0 for points in line; an orient of -1 swaps the sign for outlines of the other winding.
double KP_Math::vectorMul(const rt::Point& v1, const rt::Point& v2, const rt::Point& v3,
                          int orient) noexcept {
  return ((v2.x - v1.x) * (v3.y - v2.y) - (v2.y - v1.y) * (v3.x - v2.x)) * orient;
}

// Dot product of the arms from v2: positive for an acute angle there, 0 for a right one, negative
// for an obtuse one.
double KP_Math::scalMul(const rt::Point& v1, const rt::Point& v2, const rt::Point& v3) noexcept {
  return (v1.x - v2.x) * (v3.x - v2.x) + (v1.y - v2.y) * (v3.y - v2.y);
}

// The coefficients aren't normalised and grow with the distance of the points: (1, 0) and (3, 4)
// give 4, -2, -4. Tests against EPS on such lines therefore get stricter as the points move apart.
KP_Line KP_Math::getLine(const rt::Point& p1, const rt::Point& p2) {
  KP_Line line;
  line.a = p2.y - p1.y;
  line.b = p1.x - p2.x;
  line.c = -line.a * p1.x - line.b * p1.y;
  line.p1 = p1;
  line.p2 = p2;
  return line;
}

bool KP_Math::isParallelLines(const KP_Line& lineA, const KP_Line& lineB) noexcept {
  return std::abs(lineA.a * lineB.b - lineB.a * lineA.b) <= EPS;
}

bool KP_Math::isEqualLines(const KP_Line& lineA, const KP_Line& lineB) noexcept {
  // The lines are the same when their coefficients are proportional, which makes all three cross
  // differences vanish, as for 1, 1, -1 and 2, 2, -2.
  return std::abs(lineA.a * lineB.b - lineB.a * lineA.b) <= EPS &&
         std::abs(lineA.a * lineB.c - lineB.a * lineA.c) <= EPS &&
         std::abs(lineA.b * lineB.c - lineB.b * lineA.c) <= EPS;
}

std::optional<rt::Point> KP_Math::crossLines(const KP_Line& lineA, const KP_Line& lineB) noexcept {
  if (isParallelLines(lineA, lineB)) return std::nullopt;
  const double x = (lineB.b * lineA.c - lineA.b * lineB.c) / (lineB.a * lineA.b - lineA.a * lineB.b);
  // A vertical lineA has no y to solve for, so lineB is used; its b can't be 0 too, as the lines
  // would then be parallel.
  const double y = lineA.b != 0 ? (-lineA.c - lineA.a * x) / lineA.b : (-lineB.c - lineB.a * x) / lineB.b;
  return rt::Point{x, y};
}

rt::Point KP_Math::centerOfSegment(const rt::Point& p1, const rt::Point& p2) noexcept {
  return {p1.x - (p1.x - p2.x) / 2, p1.y - (p1.y - p2.y) / 2};
}

bool KP_Math::pointInRect(const rt::Point& t, const rt::Point& p1, const rt::Point& p2) noexcept {
  return t.x >= std::min(p1.x, p2.x) - EPS && t.x <= std::max(p1.x, p2.x) + EPS &&
         t.y >= std::min(p1.y, p2.y) - EPS && t.y <= std::max(p1.y, p2.y) + EPS;
}

bool KP_Math::pointInSegment(const rt::Point& v1, const rt::Point& v2, const rt::Point& point) noexcept {
  // The line equation alone would also accept points beyond the ends of the segment.
  if (!pointInRect(point, v1, v2)) return false;
  const KP_Line line = getLine(v1, v2);
  return std::abs(line.a * point.x + line.b * point.y + line.c) <= EPS;
}

rt::Rectangle KP_Math::getSegmentRect(const rt::Point& v1, const rt::Point& v2) noexcept {
  return {std::min(v1.x, v2.x), std::min(v1.y, v2.y), std::abs(v1.x - v2.x), std::abs(v1.y - v2.y)};
}

bool KP_Math::segmentCross(const rt::Point& v1, const rt::Point& v2, const rt::Point& v3,
                           const rt::Point& v4) noexcept {
  // Each segment's ends must lie on different sides of the other or on it, so touching counts. The
  // rectangles settle segments on one line, where all products are 0: (0, 0)-(1, 0) and (2, 0)-(3,
  // 0) are apart.
  return rectCross(getSegmentRect(v1, v2), getSegmentRect(v3, v4)) &&
         vectorMul(v3, v1, v2, 1) * vectorMul(v4, v1, v2, 1) <= 0 &&
         vectorMul(v1, v3, v4, 1) * vectorMul(v2, v3, v4, 1) <= 0;
}

double KP_Math::triangleArea(const rt::Point& a, const rt::Point& b, const rt::Point& c) noexcept {
  return std::abs((a.x - b.x) * (c.y - b.y) - (a.y - b.y) * (c.x - b.x)) / 2;
}

rt::Point KP_Math::triangleCenter(const rt::Point& v1, const rt::Point& v2, const rt::Point& v3) noexcept {
  return {(v1.x + v2.x + v3.x) / 3, (v1.y + v2.y + v3.y) / 3};
}

bool KP_Math::ptsInTriangle(const rt::Point& v1, const rt::Point& v2, const rt::Point& v3,
                            std::span<const rt::Point> pts) noexcept {
  const double area = triangleArea(v1, v2, v3);
  for (const rt::Point& p : pts) {
    // Corners are recognised by address, so pts must hold the very objects passed as v1 to v3; an
    // equal copy would count as inside.
    if (&p == &v1 || &p == &v2 || &p == &v3) continue;
    const double parts = triangleArea(p, v2, v3) + triangleArea(v1, p, v3) + triangleArea(v1, v2, p);
    // For a point inside, the three partial areas add up to the whole; outside they exceed it. The
    // tolerance is an area, so points just outside an edge can pass as well.
    if (std::abs(area - parts) < 5) return true;
  }
  return false;
}

rt::Point KP_Math::getBisectrix(const rt::Point& v1, const rt::Point& v2, const rt::Point& v3) noexcept {
  const rt::Point a = getMinPoint(v1, v2);
  const rt::Point c = getMinPoint(v3, v2);
  const rt::Point m{c.x + (a.x - c.x) * 0.5, c.y + (a.y - c.y) * 0.5};
  // Mirrors the middle of the arms through v2, so the result lies on the bisector's far side: arms
  // along +x and +y from (0, 0) give m (50, 50) and the result (-50, -50).
  return {m.x - (m.x - v2.x) * 2, m.y - (m.y - v2.y) * 2};
}

rt::Rectangle& KP_Math::roundRect(rt::Rectangle& rect) noexcept {
  rect.x = std::floor(rect.x);
  rect.y = std::floor(rect.y);
  rect.width = std::ceil(rect.width);
  rect.height = std::ceil(rect.height);
  return rect;
}

rt::Rectangle& KP_Math::resizeRect(rt::Rectangle& rect, double x, double y) noexcept {
  rect.x -= x;
  rect.y -= y;
  rect.width += 2 * x;
  rect.height += 2 * y;
  return rect;
}

bool KP_Math::rectCross(const rt::Rectangle& rect1, const rt::Rectangle& rect2) noexcept {
  return std::min(rect1.right(), rect2.right()) >= std::max(rect1.left(), rect2.left()) &&
         std::max(rect1.top(), rect2.top()) <= std::min(rect1.bottom(), rect2.bottom());
}

double KP_Math::rectCrossingArea(const rt::Rectangle& rectA, const rt::Rectangle& rectB) noexcept {
  const double width = std::min(rectA.right(), rectB.right()) - std::max(rectA.left(), rectB.left());
  const double height = std::min(rectA.bottom(), rectB.bottom()) - std::max(rectA.top(), rectB.top());
  // Each extent is clamped before the product, or rectangles apart on both axes, say by 2 and 3,
  // would give an area of 6.
  return std::max(width, 0.0) * std::max(height, 0.0);
}

rt::Rectangle KP_Math::getPolyRect(std::span<const rt::Point> pts) noexcept {
  if (pts.empty()) return {};
  double minX = pts[0].x, minY = pts[0].y, maxX = pts[0].x, maxY = pts[0].y;
  for (const rt::Point& p : pts) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

bool KP_Math::pointInPoly(const rt::Point& p1, std::span<const rt::Point> pts) noexcept {
  // Even-odd count of the edges that a ray to the right of the point crosses. An edge covers the
  // heights from its top end (included) to its bottom end (excluded), so a corner that the outline
  // passes through is counted once.
  bool inside = false;
  for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const rt::Point& a = pts[i];
    const rt::Point& b = pts[j];
    // Passing edges have ends at different heights, so the division below never meets a zero;
    // horizontal edges are skipped here.
    if ((a.y > p1.y) == (b.y > p1.y)) continue;
    const double crossX = a.x + (b.x - a.x) * (p1.y - a.y) / (b.y - a.y);
    if (p1.x < crossX) inside = !inside;
  }
  return inside;
}

bool KP_Math::polyIsCorrect(std::span<const rt::Point> points) noexcept {
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i) {
    const rt::Point* a1 = &points[i];
    const rt::Point* a2 = &points[(i + 1) % n];
    for (std::size_t j = i + 1; j < n; ++j) {
      const rt::Point* b1 = &points[j];
      const rt::Point* b2 = &points[(j + 1) % n];
      // Neighbouring edges share a corner and would always touch. The test is by address, so two
      // separate corners with equal coordinates do make the outline fail.
      if (a1 == b1 || a1 == b2 || a2 == b1 || a2 == b2) continue;
      if (segmentCross(*a1, *a2, *b1, *b2)) return false;
    }
  }
  return true;
}

// Averages the corners, not the area, so closely spaced corners pull the result towards them.
// Needs at least one point.
rt::Point KP_Math::getPolyCenter(std::span<const rt::Point> pts) noexcept {
  rt::Point sum;
  for (const rt::Point& p : pts) {
    sum.x += p.x;
    sum.y += p.y;
  }
  const double n = static_cast<double>(pts.size());
  return {sum.x / n, sum.y / n};
}

double KP_Math::getPolyArea(std::span<const rt::Point> pts) noexcept {
  double twiceArea = 0;
  for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
    twiceArea += pts[j].x * pts[i].y - pts[i].x * pts[j].y;
  // The sum's sign depends on the winding, so it is dropped; a square of side 2 sums to 8 and
  // gives 4.
  return std::abs(twiceArea) / 2;
}
