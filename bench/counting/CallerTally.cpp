// For the preloaded counter: which code asked for each block. Every allocation's call stack is
// walked to its first frame outside the C and C++ runtimes (and this counter), the caller, and
// on to its first frame in the game's executable, the game code that led there (for a block the
// GL driver takes, the game function whose GL call it was). Blocks and bytes are tallied by that
// pair of return addresses in fixed tables, so tallying allocates nothing. At exit each pair is
// printed with modules and offsets; tools/window-allocations names and groups them.
#include <dlfcn.h>
#include <link.h>
#include <unwind.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "AllocationCounter.h"

namespace {

// The modules callers were found in, named as they are tallied: the GL driver is unloaded
// before the program's last destructors run, so its name cannot be looked up at exit.
constexpr int kModules = 256;
struct Module {
  std::atomic<uintptr_t> base{0};
  char name[256] = {};
};
Module g_modules[kModules];
std::atomic<int> g_moduleCount{0};

/// The index of the module holding `pc`, with `pc`'s offset into it; -1 when none does.
int ModuleOf(uintptr_t pc, uintptr_t& offset) {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(pc), &info) || !info.dli_fname) return -1;
  auto base = reinterpret_cast<uintptr_t>(info.dli_fbase);
  offset = pc - base;
  int count = std::min(g_moduleCount.load(std::memory_order_acquire), kModules);
  for (int i = 0; i < count; ++i)
    if (g_modules[i].base.load(std::memory_order_acquire) == base) return i;
  int i = g_moduleCount.fetch_add(1, std::memory_order_acq_rel);
  if (i >= kModules) return -1;
  std::snprintf(g_modules[i].name, sizeof g_modules[i].name, "%s", info.dli_fname);
  g_modules[i].base.store(base, std::memory_order_release);
  return i;
}

bool IsRuntime(const char* module) {
  const char* base = std::strrchr(module, '/');
  base = base ? base + 1 : module;
  for (const char* runtime : {"libc.so", "libstdc++.so", "libgcc_s.so", "libm.so", "ld-linux"})
    if (std::strncmp(base, runtime, std::strlen(runtime)) == 0) return true;
  return false;
}

int FirstModule(dl_phdr_info* info, size_t, void* base) {
  *static_cast<uintptr_t*>(base) = info->dlpi_addr;
  return 1;  // the first is the executable
}

enum class Kind : uint8_t { Runtime = 1, Library, Game };

// What each return address is, remembered per address: the same few thousand addresses come
// round again and again, and dladdr walks every module.
constexpr size_t kKnown = 1 << 16;
std::atomic<uintptr_t> g_knownPc[kKnown];
std::atomic<uint8_t> g_knownKind[kKnown];

Kind KindOf(uintptr_t pc) {
  size_t slot = (pc * 0x9E3779B97F4A7C15ull) >> 48;
  if (g_knownPc[slot].load(std::memory_order_acquire) == pc)
    return static_cast<Kind>(g_knownKind[slot].load(std::memory_order_relaxed));
  static const uintptr_t self = [] {
    Dl_info info{};
    dladdr(reinterpret_cast<void*>(&IsRuntime), &info);
    return reinterpret_cast<uintptr_t>(info.dli_fbase);
  }();
  static const uintptr_t game = [] {
    uintptr_t base = 0;
    dl_iterate_phdr(&FirstModule, &base);
    return base;
  }();
  Dl_info info{};
  Kind kind = Kind::Library;
  if (!dladdr(reinterpret_cast<void*>(pc), &info) || !info.dli_fname)
    kind = Kind::Library;  // generated code (the driver's compiled shaders)
  else if (reinterpret_cast<uintptr_t>(info.dli_fbase) == self || IsRuntime(info.dli_fname))
    kind = Kind::Runtime;
  else if (reinterpret_cast<uintptr_t>(info.dli_fbase) == game)
    kind = Kind::Game;
  g_knownKind[slot].store(static_cast<uint8_t>(kind), std::memory_order_relaxed);
  g_knownPc[slot].store(pc, std::memory_order_release);
  return kind;
}

struct Walk {
  uintptr_t caller = 0, game = 0;
  int depth = 0;
};

_Unwind_Reason_Code Step(_Unwind_Context* context, void* state) {
  auto& walk = *static_cast<Walk*>(state);
  uintptr_t pc = _Unwind_GetIP(context);
  if (!pc || ++walk.depth > 96) return _URC_END_OF_STACK;
  Kind kind = KindOf(pc);
  if (kind == Kind::Runtime) return _URC_NO_REASON;
  if (!walk.caller) walk.caller = pc;
  if (kind != Kind::Game) return _URC_NO_REASON;
  walk.game = pc;
  return _URC_END_OF_STACK;
}

struct Caller {
  std::atomic<uintptr_t> pc{0}, gamePc{0};
  std::atomic<bool> placed{false};
  int module = -1;  ///< into g_modules
  uintptr_t offset = 0, gameOffset = 0;
  std::atomic<uint64_t> blocks{0}, bytes{0};
};

constexpr size_t kCallers = 1 << 14;  // far more distinct callers than a game run has
Caller g_callers[kCallers];
std::atomic<uint64_t> g_unplaced{0};  // blocks whose stack could not be walked or had no room
thread_local bool t_walking = false;  // the unwinder may allocate while it loads

void Tally(const Walk& walk, size_t size) {
  size_t slot = ((walk.caller ^ (walk.game * 31)) * 0x9E3779B97F4A7C15ull) >> 50;  // 14 bits
  for (size_t probe = 0; probe < kCallers; ++probe, slot = (slot + 1) % kCallers) {
    Caller& c = g_callers[slot];
    uintptr_t expected = 0;
    if (c.pc.load(std::memory_order_acquire) == 0 &&
        c.pc.compare_exchange_strong(expected, walk.caller, std::memory_order_acq_rel)) {
      c.gamePc.store(walk.game, std::memory_order_release);
      c.module = ModuleOf(walk.caller, c.offset);
      uintptr_t unused = 0;
      c.gameOffset = walk.game ? walk.game - 1 : 0;
      if (walk.game && ModuleOf(walk.game, unused) >= 0) c.gameOffset = unused - 1;
      c.placed.store(true, std::memory_order_release);
    }
    while (c.pc.load(std::memory_order_acquire) == walk.caller &&
           !c.placed.load(std::memory_order_acquire)) {
      // another thread is filling the slot in
    }
    if (c.pc.load(std::memory_order_acquire) == walk.caller &&
        c.gamePc.load(std::memory_order_acquire) == walk.game) {
      c.blocks.fetch_add(1, std::memory_order_relaxed);
      c.bytes.fetch_add(size, std::memory_order_relaxed);
      return;
    }
  }
  g_unplaced.fetch_add(1, std::memory_order_relaxed);
}

struct PrintCallersAtExit {
  ~PrintCallersAtExit() {
    // One line a pair: blocks, bytes, the caller's module and offset (the return address
    // minus one, inside the call), and the offset of the game's frame ("-" for none).
    for (const Caller& c : g_callers) {
      if (!c.placed.load()) continue;
      const char* module =
          c.module >= 0 && g_modules[c.module].name[0] ? g_modules[c.module].name : "?";
      std::fprintf(stderr, "caller: %llu %llu %s 0x%llx ",
                   static_cast<unsigned long long>(c.blocks.load()),
                   static_cast<unsigned long long>(c.bytes.load()), module,
                   static_cast<unsigned long long>(c.module >= 0 ? c.offset - 1 : c.pc.load()));
      if (c.gamePc.load())
        std::fprintf(stderr, "0x%llx\n", static_cast<unsigned long long>(c.gameOffset));
      else
        std::fprintf(stderr, "-\n");
    }
    std::fprintf(stderr, "caller: %llu 0 ? 0x0 -\n",
                 static_cast<unsigned long long>(g_unplaced.load()));
  }
} printCallersAtExit;

}  // namespace

namespace gbcount {

void NoteCaller(std::size_t size) {
  if (t_walking) {
    g_unplaced.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  t_walking = true;
  Walk walk;
  _Unwind_Backtrace(&Step, &walk);
  t_walking = false;
  if (walk.caller)
    Tally(walk, size);
  else
    g_unplaced.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace gbcount
