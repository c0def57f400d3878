#pragma once

namespace rt {

// How a sound is held: an effect is decoded into memory and plays on a mixing channel (many at
// once); a stream is read from its file while it plays, on the mixer's single music stream.
enum class SoundKind { Effect, Stream };

}  // namespace rt
