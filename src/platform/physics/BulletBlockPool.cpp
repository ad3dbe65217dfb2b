#include "platform/physics/BulletBlockPool.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstddef>
#include <cstdlib>
#include <mutex>

namespace gb {
namespace {

// Each block starts with a header naming its class; 16 bytes keep what follows aligned as
// malloc's blocks are.
constexpr std::size_t kHeader = 16;
constexpr std::size_t kSmallest = 32;        // class 0
constexpr std::size_t kClasses = 12;         // up to 64 KiB; larger blocks go to the heap
constexpr std::size_t kUnpooled = kClasses;  // the class of a block too large to keep

struct FreeBlock {
  FreeBlock* next;
};

struct Pool {
  std::mutex mutex;  // one pool for every world in the process, whichever thread steps it
  std::array<FreeBlock*, kClasses> free{};
};

Pool& ThePool() {
  static Pool* pool = new Pool;  // never destroyed: Bullet may free blocks during exit
  return *pool;
}

std::size_t ClassOf(std::size_t size) {
  std::size_t c = 0;
  for (std::size_t capacity = kSmallest; capacity < size; capacity *= 2) ++c;
  return c < kClasses ? c : kUnpooled;
}

void* Allocate(std::size_t size) {
  std::size_t c = ClassOf(size);
  std::size_t* block = nullptr;
  if (c != kUnpooled) {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    if (FreeBlock* top = pool.free[c]) {
      pool.free[c] = top->next;
      block = reinterpret_cast<std::size_t*>(reinterpret_cast<char*>(top) - kHeader);
    }
  }
  if (!block) {
    std::size_t bytes = c == kUnpooled ? size : kSmallest << c;
    block = static_cast<std::size_t*>(std::malloc(kHeader + bytes));
    if (!block) return nullptr;
  }
  *block = c;
  return reinterpret_cast<char*>(block) + kHeader;
}

void Free(void* p) {
  if (!p) return;
  char* start = static_cast<char*>(p) - kHeader;
  std::size_t c = *reinterpret_cast<std::size_t*>(start);
  if (c == kUnpooled) {
    std::free(start);
    return;
  }
  Pool& pool = ThePool();
  std::lock_guard lock(pool.mutex);
  auto* freed = static_cast<FreeBlock*>(p);
  freed->next = pool.free[c];
  pool.free[c] = freed;
}

}  // namespace

void InstallBulletBlockPool() {
  static const bool installed = [] {
    btAlignedAllocSetCustom(&Allocate, &Free);
    return true;
  }();
  (void)installed;
}

}  // namespace gb
