#pragma once

namespace rt::physics {

// What two shapes do when they meet: push each other apart, or only overlap (a sensor, or a
// fluid that also lifts and slows what is in it). A sensor wins over a fluid.
enum class ContactKind { solid, sensor, fluid };

// When a listener is called: when two bodies start to meet, on every step they meet, or,
// once per pair of shapes on every substep, before their contact is acted on (a solid one
// solved, a fluid one lifting and slowing).
enum class ContactEvent { begin, ongoing, pre };

}  // namespace rt::physics
