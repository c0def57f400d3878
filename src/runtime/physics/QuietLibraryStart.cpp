/*
 * Swaps the standard output descriptor for /dev/null while one throwaway space is made and freed,
 * then restores it.
 */
#include "runtime/physics/QuietLibraryStart.hpp"

#include <chipmunk.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

namespace rt::physics {

namespace {

void makeFirstSpaceSilently() {
  // Text already buffered goes to the real output before the swap.
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const bool silenced = saved >= 0 && nowhere >= 0 && dup2(nowhere, STDOUT_FILENO) >= 0;
  cpSpaceFree(cpSpaceNew());
  // The banner may still sit in the buffer; flushed after the restore it would show.
  std::fflush(stdout);
  if (silenced) dup2(saved, STDOUT_FILENO);
  if (nowhere >= 0) close(nowhere);
  if (saved >= 0) close(saved);
}

}  // namespace

void quietLibraryStart() {
  static std::once_flag once;
  std::call_once(once, makeFirstSpaceSilently);
}

}  // namespace rt::physics
