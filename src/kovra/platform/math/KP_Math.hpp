#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "kovra/platform/math/KP_Line.hpp"
#include "runtime/geom/Matrix.hpp"
#include "runtime/geom/Point.hpp"
#include "runtime/geom/Rectangle.hpp"

// Static 2D geometry, random numbers, a smoothing step and a time text. The y axis points down.
// Results are new values; only the functions taking a non-const reference change their argument.
// Coincident points, zero sides and empty polygons divide as written and give non-finite reals.
class KP_Math {
 public:
  KP_Math() = delete;

  // While set, random() returns the middle of its range (replays of recorded walks rely on it).
  static inline bool pseudoRandom = false;

  static constexpr std::uint64_t DEFAULT_RANDOM_SEED = 5489;
  // Restarts the random source; the same seed gives the same sequence.
  static void seedRandom(std::uint64_t seed = DEFAULT_RANDOM_SEED);

  // Angles, time and scalars.
  static std::string getTimeString(std::int32_t timeInSeconds);
  static double radiansToDegree(double value) noexcept { return value * RADIANS_TO_DEGREE_PI; }
  static double degreeToRadians(double value) noexcept { return value * DEGREE_TO_RADIANS_PI; }
  static double valueInRange(double value, double minValue, double maxValue) noexcept;
  // The value written with `index` decimals (halves away from zero) and read back. Throws KP_Error
  // unless 0 <= index <= 100.
  static double roundTo(double value, int index);
  static double getCosinusAmplitude(double speed, double amplitude);
  static double smoothMove(double initPos, double endPos, double k = 0.1, bool round = false) noexcept;
  static bool logicalXOR(bool a, bool b) noexcept { return a != b; }

  // Random numbers.
  static double random(double min, double max, bool round = false);
  static int randomNegative();
  static bool randomBoolean();

  // Points, vectors and rotations. A positive angle in degrees turns clockwise on the screen.
  static void rotatePointToDegree(rt::Point& point, double angle) noexcept;
  static void rotatePointToRadians(rt::Point& point, double angle) noexcept;
  // Afterwards the matrix maps a point through its old transform, then turns it about (x, y).
  static void rotateAroundPoint(rt::Matrix& matrix, double x, double y, double angle) noexcept;
  // The point 100 units from v2 toward v1.
  static rt::Point getMinPoint(const rt::Point& v1, const rt::Point& v2) noexcept;
  // The angle at v2 in degrees, 0 to 180.
  static double getAngle(const rt::Point& v1, const rt::Point& v2, const rt::Point& v3) noexcept;
  // Direction from v1 to v2 in degrees, in [-180, 180): 90 is straight below.
  static double getTwoPointsAngle(const rt::Point& v1, const rt::Point& v2) noexcept;
  static double sideLength(const rt::Point& v1, const rt::Point& v2) noexcept;
  static double quadLength(const rt::Point& v1, const rt::Point& v2) noexcept;
  static double vectorMul(const rt::Point& v1, const rt::Point& v2, const rt::Point& v3, int orient) noexcept;
  static double scalMul(const rt::Point& v1, const rt::Point& v2, const rt::Point& v3) noexcept;

  // Lines and segments.
  static KP_Line getLine(const rt::Point& p1, const rt::Point& p2);
  static bool isParallelLines(const KP_Line& lineA, const KP_Line& lineB) noexcept;
  static bool isEqualLines(const KP_Line& lineA, const KP_Line& lineB) noexcept;
  // None for parallel lines.
  static std::optional<rt::Point> crossLines(const KP_Line& lineA, const KP_Line& lineB) noexcept;
  static rt::Point centerOfSegment(const rt::Point& p1, const rt::Point& p2) noexcept;
  // t in the box spanned by p1 and p2, bounds included with a tolerance of EPS.
  static bool pointInRect(const rt::Point& t, const rt::Point& p1, const rt::Point& p2) noexcept;
  static bool pointInSegment(const rt::Point& v1, const rt::Point& v2, const rt::Point& point) noexcept;
  static rt::Rectangle getSegmentRect(const rt::Point& v1, const rt::Point& v2) noexcept;
  // Touching and overlapping segments cross.
  static bool segmentCross(const rt::Point& v1, const rt::Point& v2, const rt::Point& v3,
                           const rt::Point& v4) noexcept;

  // Triangles.
  static double triangleArea(const rt::Point& a, const rt::Point& b, const rt::Point& c) noexcept;
  static rt::Point triangleCenter(const rt::Point& v1, const rt::Point& v2, const rt::Point& v3) noexcept;
  // True when a point of pts lies in the triangle, up to an area tolerance of 5. A corner that is
  // itself an element of pts (the same object, not an equal point) is not tested.
  static bool ptsInTriangle(const rt::Point& v1, const rt::Point& v2, const rt::Point& v3,
                            std::span<const rt::Point> pts) noexcept;
  // A point on the bisector of the angle at v2, on the side away from the angle.
  static rt::Point getBisectrix(const rt::Point& v1, const rt::Point& v2, const rt::Point& v3) noexcept;

  // Rectangles; touching rectangles cross.
  static rt::Rectangle& roundRect(rt::Rectangle& rect) noexcept;
  static rt::Rectangle& resizeRect(rt::Rectangle& rect, double x, double y) noexcept;
  static bool rectCross(const rt::Rectangle& rect1, const rt::Rectangle& rect2) noexcept;
  static double rectCrossingArea(const rt::Rectangle& rectA, const rt::Rectangle& rectB) noexcept;

  // Polygons, closed from the last point back to the first.
  // The bounds of the points; an empty rectangle for no points.
  static rt::Rectangle getPolyRect(std::span<const rt::Point> pts) noexcept;
  // Even-odd rule; fits concave outlines too.
  static bool pointInPoly(const rt::Point& p1, std::span<const rt::Point> pts) noexcept;
  // False when two edges without a common corner element cross.
  static bool polyIsCorrect(std::span<const rt::Point> points) noexcept;
  static rt::Point getPolyCenter(std::span<const rt::Point> pts) noexcept;
  // The enclosed area of a simple polygon, either winding.
  static double getPolyArea(std::span<const rt::Point> pts) noexcept;

 private:
  static constexpr double RADIANS_TO_DEGREE_PI = 57.29577951308232;
  static constexpr double DEGREE_TO_RADIANS_PI = 0.017453292519943295;
  static constexpr double MIN_VALUE = 0.001;
  static constexpr double EPS = 1e-10;
  static constexpr double PI = 3.141592653589793;

  static double nextRandom();
};
