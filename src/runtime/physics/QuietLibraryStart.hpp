#pragma once

namespace rt::physics {

// Debian's Chipmunk is built with its debug checks, and its first space prints a banner on
// standard output; a player's terminal has no use for it. Makes that first space with standard
// output sent nowhere, once per process, before any space of ours.
void quietLibraryStart();

}  // namespace rt::physics
