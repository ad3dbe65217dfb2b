/*
 * Replaces the global operator new and delete and, unless a sanitizer is built in, malloc, calloc
 * and realloc. Requests pass through Count, which adds to two process-wide atomics, hands the size
 * to NoteCaller when that is linked, and prints a stack while TraceNext's budget lasts. Plain new
 * reaches the malloc below, so it is counted there or in NewBlock, not both.
 */
#include "AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<uint64_t> g_blocks{0};
std::atomic<uint64_t> g_bytes{0};

std::atomic<int> g_traceLeft{0};
thread_local bool t_tracing = false;  // backtrace itself may allocate

void Count(std::size_t size) {
  g_blocks.fetch_add(1, std::memory_order_relaxed);
  g_bytes.fetch_add(size, std::memory_order_relaxed);
  if (gbcount::NoteCaller) gbcount::NoteCaller(size);
  // An allocation made by backtrace comes back into Count on the same thread: it is still tallied,
  // but the flag keeps it from starting another trace.
  if (g_traceLeft.load(std::memory_order_relaxed) > 0 && !t_tracing) {
    t_tracing = true;
    g_traceLeft.fetch_sub(1, std::memory_order_relaxed);
    void* frames[24];
    int depth = backtrace(frames, 24);
    static const char kHeader[] = "-- allocation:\n";
    ssize_t written = write(STDERR_FILENO, kHeader, sizeof kHeader - 1);
    (void)written;
    // Writes straight to the descriptor; backtrace_symbols would malloc its result.
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    t_tracing = false;
  }
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kCountsMalloc = false;  // the sanitizer's allocator owns malloc
#else
constexpr bool kCountsMalloc = true;
#endif

void* NewBlock(std::size_t size) {
  // With malloc counted, operator new's block is counted there.
  if (!kCountsMalloc) Count(size);
  // malloc(0) may return null, which would pass for failure here, so a zero-size new asks for one
  // byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* NewAlignedBlock(std::size_t size, std::align_val_t align) {
  Count(size);  // aligned_alloc is not counted at the malloc level
  std::size_t alignment = static_cast<std::size_t>(align);
  // aligned_alloc wants a multiple of the alignment: 100 bytes at 64 become 163 / 64 * 64 = 128,
  // while the tally keeps the 100 asked for. Size 0 rounds to 0 and takes one full alignment
  // instead.
  std::size_t rounded = (size + alignment - 1) / alignment * alignment;
  if (void* p = std::aligned_alloc(alignment, rounded ? rounded : alignment)) return p;
  throw std::bad_alloc();
}

}  // namespace

namespace gbcount {

void TraceNext(int count) { g_traceLeft.store(count, std::memory_order_relaxed); }

AllocationTally Allocations() {
  return {g_blocks.load(std::memory_order_relaxed), g_bytes.load(std::memory_order_relaxed)};
}

}  // namespace gbcount

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// glibc's own entry points, so the counting versions below can hand the work on.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);

void* malloc(std::size_t size) {
  Count(size);
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  Count(count * size);
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
  // The whole new size counts as a fresh block, even if the old one grows in place: 100 bytes
  // grown to 150 add 150, not 50.
  Count(size);
  return __libc_realloc(p, size);
}
}
#endif

void* operator new(std::size_t size) { return NewBlock(size); }
void* operator new[](std::size_t size) { return NewBlock(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return NewBlock(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void* operator new(std::size_t size, std::align_val_t align) {
  return NewAlignedBlock(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return NewAlignedBlock(size, align);
}
// free takes blocks from both malloc and aligned_alloc, so every form of delete can share it.
// Nothing is subtracted, so the tallies count allocations made, not memory in use.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
