// malloc and friends wrapped around glibc's own, counting usable sizes.
#include "tests/input/MemoryMeter.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstring>

extern "C" {
// The wrappers below call these glibc entry points directly, because calling malloc or free here
// would re-enter the wrappers themselves.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* pointer);
}

namespace {

// Both counters hold usable sizes, which can exceed the size asked for; free subtracts the same
// measure, so current() returns to its old value.
std::atomic<std::size_t> currentBytes{0};
std::atomic<std::size_t> peakBytes{0};

void* counted(void* pointer) {
  if (pointer) {
    std::size_t now = currentBytes += malloc_usable_size(pointer);
    std::size_t seen = peakBytes.load();
    // On failure compare_exchange_weak reloads seen, so the loop ends once peakBytes is at least
    // now, even if another thread raised it meanwhile.
    while (now > seen && !peakBytes.compare_exchange_weak(seen, now)) {
    }
  }
  return pointer;
}

void uncount(void* pointer) {
  if (pointer) currentBytes -= malloc_usable_size(pointer);
}

}  // namespace

namespace memory_meter {

std::size_t current() { return currentBytes; }
std::size_t peak() { return peakBytes; }
void resetPeak() { peakBytes = currentBytes.load(); }

}  // namespace memory_meter

extern "C" {

void* malloc(size_t size) { return counted(__libc_malloc(size)); }

void* calloc(size_t count, size_t size) { return counted(__libc_calloc(count, size)); }

void* realloc(void* pointer, size_t size) {
  // The old block is uncounted before the call, because once realloc has moved it the old pointer
  // can no longer be measured.
  uncount(pointer);
  void* moved = __libc_realloc(pointer, size);
  if (!moved && size != 0) return counted(pointer);  // the old block is still there
  return counted(moved);
}

void free(void* pointer) {
  uncount(pointer);
  __libc_free(pointer);
}

void* memalign(size_t alignment, size_t size) { return counted(__libc_memalign(alignment, size)); }

// This goes through memalign, so the block is counted once.
void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }

int posix_memalign(void** out, size_t alignment, size_t size) {
  void* pointer = memalign(alignment, size);
  // On failure *out is left as it was.
  if (!pointer) return ENOMEM;
  *out = pointer;
  return 0;
}

void* valloc(size_t size) { return memalign(4096, size); }

}  // extern "C"
