// Space queries: which shapes overlap a probe now, outside the simulation.
#include <chipmunk.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "runtime/lang/Error.hpp"
#include "runtime/physics/Body.hpp"
#include "runtime/physics/ContactRules.hpp"
#include "runtime/physics/Shape.hpp"
#include "runtime/physics/Space.hpp"

namespace rt::physics {
namespace {

// Carries the query's state through Chipmunk's void pointer, as a C callback cannot capture.
struct QueryContext {
  const Shape* probe;
  const Body* skip;
  const Space* space;
  std::vector<QueryHit>* hits;
};

// A Chipmunk twin of the probe on a body of its own, placed at `position`.
struct ProbeHandle {
  cpBody* body;
  cpShape* shape;

  // The body is never added to the space, so the probe cannot take part in a step.
  ProbeHandle(const Shape& probe, Vec2 position, double rotation) : body(cpBodyNewStatic()) {
    cpBodySetPosition(body, cpv(position.x, position.y));
    cpBodySetAngle(body, rotation);
    if (probe.form() == Shape::Form::circle) {
      shape = cpCircleShapeNew(body, probe.radius(), cpv(probe.centre().x, probe.centre().y));
    } else {
      std::vector<cpVect> verts;
      for (const Vec2& p : probe.points()) verts.push_back(cpv(p.x, p.y));
      shape = cpPolyShapeNew(body, static_cast<int>(verts.size()), verts.data(), cpTransformIdentity, 0);
    }
    // The probe excludes nothing on its own side in Chipmunk; contact::meet applies the real rules
    // to each shape found.
    cpShapeSetFilter(shape, CP_SHAPE_FILTER_ALL);
  }
  ProbeHandle(const ProbeHandle&) = delete;
  ProbeHandle& operator=(const ProbeHandle&) = delete;
  ~ProbeHandle() {
    cpShapeFree(shape);
    cpBodyFree(body);
  }
};

// Gives the index in the body's shape list, searched from the front.
std::size_t placeInBody(const Shape& shape) {
  const auto& shapes = shape.body()->shapes();
  return static_cast<std::size_t>(
      std::find_if(shapes.begin(), shapes.end(), [&](const auto& s) { return s.get() == &shape; }) -
      shapes.begin());
}

// By body, then by the shape's place in it.
bool before(const QueryHit& a, const QueryHit& b) {
  if (a.body != b.body) return a.body->id() < b.body->id();
  return placeInBody(*a.shape) < placeInBody(*b.shape);
}

}  // namespace

std::vector<QueryHit> Space::query(const Shape& probe, Vec2 position, double rotation) {
  if (simulating_) throw rt::Error("a space cannot be queried while it simulates (from a pre listener)");
  if (!position.finite() || !std::isfinite(rotation)) throw rt::Error("a query's place must be finite");
  // Chipmunk's index still has hand-placed bodies where they were, so they must be indexed again
  // before the search.
  reindexMoved();
  std::vector<QueryHit> hits;
  ProbeHandle handle(probe, position, rotation);
  QueryContext context{&probe, probe.body(), this, &hits};
  cpSpaceShapeQuery(
      handle_, handle.shape,
      [](cpShape* found, cpContactPointSet*, void* data) {
        const auto& c = *static_cast<QueryContext*>(data);
        const auto* shape = static_cast<Shape*>(cpShapeGetUserData(found));
        // Mid-step, a removed body is still in Chipmunk although its `space_` is already cleared;
        // comparing spaces leaves it out. A probe without a body has a null `skip`, which matches
        // no body here.
        if (!shape || !shape->body() || shape->body() == c.skip || shape->body()->space() != c.space) return;
        if (!contact::meet(*c.probe, *shape)) return;
        c.hits->push_back({shape->body(), const_cast<Shape*>(shape),
                           contact::kindOf(shape->sensor(), shape->fluid(), false, false)});
      },
      &context);
  std::sort(hits.begin(), hits.end(), before);
  return hits;
}

std::vector<QueryHit> Space::query(const Body& probe) {
  std::vector<QueryHit> all;
  for (const auto& shape : probe.shapes()) {
    for (const QueryHit& hit : query(*shape, probe.position(), probe.rotation())) {
      // Two shapes of the probe may overlap the same shape. Dropping the repeat loses nothing,
      // since a hit's kind comes from the found shape alone.
      const bool seen =
          std::any_of(all.begin(), all.end(), [&](const QueryHit& h) { return h.shape == hit.shape; });
      if (!seen) all.push_back(hit);
    }
  }
  // Each query's hits are sorted, but joined together they are not.
  std::sort(all.begin(), all.end(), before);
  return all;
}

std::vector<QueryHit> Space::queryBox(Vec2 min, Vec2 max, const Filter& filter) {
  const Vec2 size = max - min;
  // From (10, 20) to (30, 60) this makes a 20 by 40 box centred on (20, 40). Its points are
  // already world coordinates, so the query below keeps the default position and rotation.
  std::unique_ptr<Shape> box = Shape::box(size.x, size.y, (min + max) * 0.5);
  box->setSensor(true);
  box->setFilter(filter);
  return query(*box);
}

}  // namespace rt::physics
