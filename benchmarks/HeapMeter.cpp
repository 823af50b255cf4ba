// Counts what the benchmark program holds through operator new: every form of new and delete
// is replaced here, and the size of each block is asked of the C library, so no header is
// added to the blocks and the counts are those of the program as it runs normally.
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "benchmarks/BenchSupport.h"

namespace {

// The sum of malloc_usable_size over live blocks, so it counts what the C library actually gives,
// which can exceed what was asked for.
std::atomic<std::size_t> currentBytes{0};
std::atomic<std::size_t> peakBytes{0};
std::atomic<std::size_t> allocationCount{0};

// Adds a successful block to the counts; a null block passes through uncounted.
void* counted(void* block) {
  if (!block) return nullptr;
  std::size_t now = currentBytes += malloc_usable_size(block);
  ++allocationCount;
  std::size_t peak = peakBytes.load();
  // On failure compare_exchange_weak reloads peak, so the loop ends once peakBytes holds at least
  // now, even when another thread has raised it meanwhile.
  while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
  }
  return block;
}

void release(void* block) {
  if (!block) return;
  // Subtracts the same usable size that counted() added, so current() returns to its earlier
  // value.
  currentBytes -= malloc_usable_size(block);
  std::free(block);
}

void* allocate(std::size_t size) {
  // A request for zero bytes asks malloc for one, so the result is a distinct block rather than
  // possibly null.
  void* block = counted(std::malloc(size ? size : 1));
  if (!block) throw std::bad_alloc();
  return block;
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
  std::size_t align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment: a size of 10 at alignment 64
  // becomes 64, and 0 becomes 64 through the check below.
  std::size_t rounded = (size + align - 1) / align * align;
  void* block = counted(std::aligned_alloc(align, rounded ? rounded : align));
  if (!block) throw std::bad_alloc();
  return block;
}

}  // namespace

namespace bench::heap {
std::size_t current() { return currentBytes.load(); }
std::size_t peak() { return peakBytes.load(); }
std::size_t allocations() { return allocationCount.load(); }
// Peaks measured after this call start from what is held now.
void resetPeak() { peakBytes.store(currentBytes.load()); }
}  // namespace bench::heap

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // The nothrow forms give null on failure instead of throwing.
  return counted(std::malloc(size ? size : 1));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return counted(std::malloc(size ? size : 1));
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return allocateAligned(size, alignment);
}
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete(void* block, std::align_val_t) noexcept { release(block); }
void operator delete[](void* block, std::align_val_t) noexcept { release(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { release(block); }
