#pragma once
#include <array>
#include <cstddef>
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
  // In list order. Gathered on each call (the packer does not keep them this way): for
  // inspection, not for the packing loop.
  const std::vector<Rect>& freeRectangles() const;

 private:
  // Lexicographic; smaller is better.
  struct Score {
    std::int64_t primary;
    std::int64_t secondary;
  };

  // The free rectangles in list order, one array per field so that the scans run on vector
  // lanes. A dropped rectangle leaves a hole (a rectangle that nothing fits in, overlaps or
  // touches) until enough holes gather to close them all in one stable pass. The arrays hold
  // whole blocks of kLanes, holes past the last slot.
  class FreeList {
   public:
    static constexpr std::size_t kLanes = 8;
    std::size_t slots() const noexcept { return m_slots; }
    // The whole blocks that hold the slots.
    std::size_t paddedSlots() const noexcept { return (m_slots + kLanes - 1) / kLanes * kLanes; }
    bool isHole(std::size_t i) const noexcept;
    Rect at(std::size_t i) const noexcept { return {m_xs[i], m_ys[i], m_widths[i], m_heights[i]}; }
    const int* xs() const noexcept { return m_xs.data(); }
    const int* ys() const noexcept { return m_ys.data(); }
    const int* widths() const noexcept { return m_widths.data(); }
    const int* heights() const noexcept { return m_heights.data(); }
    void push(const Rect& r);
    // Room for `count` more pushes by pushIf.
    void makeRoom(std::size_t count);
    void pushIf(const Rect& r, bool wanted) noexcept;
    void drop(std::size_t i) noexcept;
    // Closes the holes once they take a third of the slots, keeping the order.
    void closeHolesIfMany();
    void clear() noexcept;

   private:
    // To `size` slots (whole blocks), the new ones holes.
    void grow(std::size_t size);
    std::vector<int> m_xs, m_ys, m_widths, m_heights;
    std::size_t m_slots = 0;
    std::size_t m_holes = 0;
  };

  // Which edge of the placed rectangle a piece (or a kept free rectangle) lies against.
  enum Side : unsigned char { ABOVE, BELOW, LEFT, RIGHT, SIDES };
  // The pieces a placement leaves of the free rectangles it overlaps: a group of four to each
  // (above, below, left, right; a missing one has edges that nothing lies inside), the group
  // as its left edges, then its top, right and bottom edges.
  class Pieces {
   public:
    static constexpr std::size_t kGroup = 4 * SIDES;
    std::size_t groups() const noexcept { return m_groups; }
    const int* group(std::size_t g) const noexcept { return m_edges.data() + g * kGroup; }
    void split(const Rect& freeNode, const Rect& usedNode);
    void clear() noexcept { m_groups = 0; }

   private:
    std::vector<int> m_edges;
    std::size_t m_groups = 0;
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
  void pruneFreeList();
  static bool isContainedIn(const Rect& a, const Rect& b) noexcept;
  static bool count(int size) noexcept;

  int m_binWidth = 0;
  int m_binHeight = 0;
  bool m_allowRotations = false;
  std::vector<Rect> m_usedRectangles;
  FreeList m_free;
  mutable std::vector<Rect> m_freeView;
  // Scratch of placeRectangle and pruneFreeList, kept to spare allocations.
  std::vector<int> m_flags;
  std::vector<unsigned char> m_blocks;
  Pieces m_pieces;
  // Per piece: whether another holds it.
  std::vector<int> m_dropped;
  // Per side: the kept free rectangles that lie against that edge of the placed one.
  std::array<std::vector<Rect>, SIDES> m_against;
};
