// Counts the heap this process holds, through malloc itself, so memory that Allegro or the C
// library allocates counts as well as ours. Linked only into the memory tests, never with the
// sanitizers, which bring their own malloc.
#pragma once

#include <cstddef>

namespace memory_meter {

// Bytes allocated and not yet freed.
std::size_t current();
// The most that current() reached since the last resetPeak().
std::size_t peak();
void resetPeak();

}  // namespace memory_meter
