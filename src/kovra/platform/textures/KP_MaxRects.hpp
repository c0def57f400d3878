#pragma once
#include <cstdint>
#include <optional>
#include <vector>

// Packs rectangles one at a time into one bin by the MaxRects method: the free space is a list of
// maximal free rectangles (which may overlap); a placement takes the top-left corner of one of
// them, chosen by one of five rules. The list order decides ties, so layouts are reproducible.
class KP_MaxRects {
 public:
  // Whole-number rectangle; y grows downwards.
  struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int right() const noexcept { return x + width; }
    int bottom() const noexcept { return y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
  };

  static constexpr int SHORT_SIDE_FIT = 0;
  static constexpr int LONG_SIDE_FIT = 1;
  static constexpr int AREA_FIT = 2;
  static constexpr int BOTTOM_LEFT_RULE = 3;
  static constexpr int CONTACT_POINT_RULE = 4;

  // Both sizes must be powers of two; otherwise throws KP_Error.
  KP_MaxRects(int width, int height, bool rotations = false);

  // The placed rectangle (width and height swapped when it was turned), or the all-zero
  // rectangle, with nothing changed, when it fits nowhere or the rule is unknown.
  // Throws KP_Error for a negative width or height.
  Rect insert(int width, int height, int method);
  // Drops both lists.
  void destroy() noexcept;

  int binWidth() const noexcept { return m_binWidth; }
  int binHeight() const noexcept { return m_binHeight; }
  bool allowRotations() const noexcept { return m_allowRotations; }
  // In placement order.
  const std::vector<Rect>& usedRectangles() const noexcept { return m_usedRectangles; }
  const std::vector<Rect>& freeRectangles() const noexcept { return m_freeRectangles; }

 private:
  // Lexicographic; smaller is better.
  struct Score {
    std::int64_t primary;
    std::int64_t secondary;
  };

  template <typename ScoreOf>
  std::optional<Rect> search(int width, int height, ScoreOf scoreOf) const;
  std::optional<Rect> findRectForBestShortSideFit(int width, int height) const;
  std::optional<Rect> findRectForBestLongSideFit(int width, int height) const;
  std::optional<Rect> findRectForBestAreaFit(int width, int height) const;
  std::optional<Rect> findRectForBottomLeft(int width, int height) const;
  std::optional<Rect> findRectForContactPoint(int width, int height) const;
  std::int64_t contactPointScoreNode(int x, int y, int width, int height) const;
  static int commonIntervalLength(int i1start, int i1end, int i2start, int i2end) noexcept;

  void placeRectangle(const Rect& node);
  // Appends the pieces of freeNode that usedNode leaves; false when they do not overlap.
  static bool splitFreeNode(const Rect& freeNode, const Rect& usedNode, std::vector<Rect>& pieces);
  void pruneFreeList(std::size_t oldCount);
  static bool isContainedIn(const Rect& a, const Rect& b) noexcept;
  static bool count(int size) noexcept;

  int m_binWidth = 0;
  int m_binHeight = 0;
  bool m_allowRotations = false;
  std::vector<Rect> m_usedRectangles;
  std::vector<Rect> m_freeRectangles;
  // Scratch of placeRectangle and pruneFreeList.
  std::vector<Rect> m_pieces;
  std::vector<unsigned char> m_removed;
  // The edges of the rectangles a placement keeps, one array per edge, so that testing a piece
  // against all of them runs on vector lanes.
  struct Edges {
    std::vector<int> lefts;
    std::vector<int> tops;
    std::vector<int> rights;
    std::vector<int> bottoms;
    void resize(std::size_t count);
    void set(std::size_t i, const Rect& r) noexcept {
      lefts[i] = r.x;
      tops[i] = r.y;
      rights[i] = r.right();
      bottoms[i] = r.bottom();
    }
    // Whether one of them holds the piece, as isContainedIn(piece, it) tells.
    bool containsOneHolding(const Rect& piece) const noexcept;
  };
  Edges m_edges;
};
