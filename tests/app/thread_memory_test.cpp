#include "app/thread_memory.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <malloc.h>
#include <pthread.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace kadrimo {
namespace {

// In children of their own: the settings stay for the rest of a process.
class ThreadMemoryDeathTest : public ::testing::Test {
 protected:
  ThreadMemoryDeathTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

#if defined(_WIN32)

// The stack a new thread reserves, and the heaps of the process before and
// after the thread's first allocation.
struct ThreadFacts {
  std::size_t stack = 0;
  DWORD heaps_before = 0;
  DWORD heaps_after = 0;
};

ThreadFacts StartAThread() {
  ThreadFacts facts;
  facts.heaps_before = GetProcessHeaps(0, nullptr);
  std::thread([&facts] {
    ULONG_PTR low = 0;
    ULONG_PTR high = 0;
    GetCurrentThreadStackLimits(&low, &high);
    facts.stack = high - low;
    void* volatile block = std::malloc(1000);
    std::free(block);
  }).join();
  facts.heaps_after = GetProcessHeaps(0, nullptr);
  return facts;
}

// What the executable's header reserves for each thread's stack.
std::size_t HeadersStackReserve() {
  const auto* image = reinterpret_cast<const BYTE*>(GetModuleHandleW(nullptr));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(image + dos->e_lfanew);
  return static_cast<std::size_t>(nt->OptionalHeader.SizeOfStackReserve);
}

// Windows has one process heap for every thread, and reserves each new
// thread's stack as the executable's header says: the settings leave both
// as they were.
TEST_F(ThreadMemoryDeathTest, OnWindowsANewThreadGetsTheHeadersStackAndAllocatesFromTheSameHeaps) {
  EXPECT_EXIT(
      {
        KeepThreadMemorySmall();
        const ThreadFacts facts = StartAThread();
        std::fprintf(stderr, "stack %zu bytes (expected %zu), heaps %lu then %lu\n", facts.stack,
                     HeadersStackReserve(), facts.heaps_before, facts.heaps_after);
        std::exit(facts.stack == HeadersStackReserve() && facts.heaps_after == facts.heaps_before
                      ? 0
                      : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

#else

// The stack a new thread gets, and whether its allocations came from an
// arena of its own: malloc_info lists one <heap> element for each arena.
struct ThreadFacts {
  std::size_t stack = 0;
  int arenas = 0;
};

int ArenaCount() {
  char* text = nullptr;
  std::size_t size = 0;
  FILE* out = open_memstream(&text, &size);
  if (out == nullptr) return -1;
  malloc_info(0, out);
  std::fclose(out);
  const std::string info(text, size);
  std::free(text);
  int count = 0;
  for (std::size_t at = info.find("<heap nr="); at != std::string::npos;
       at = info.find("<heap nr=", at + 1)) {
    ++count;
  }
  return count;
}

ThreadFacts StartAThread() {
  ThreadFacts facts;
  std::thread([&facts] {
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
      pthread_attr_getstacksize(&attributes, &facts.stack);
      pthread_attr_destroy(&attributes);
    }
    void* volatile block = std::malloc(1000);
    std::free(block);
  }).join();
  facts.arenas = ArenaCount();
  return facts;
}

// glibc would give the thread the stack limit (8 MiB under Debian's default
// ulimit -s) and an arena of its own for its first allocation.
TEST_F(ThreadMemoryDeathTest, ANewThreadGetsTheSmallStackAndSharesTheOneArena) {
  EXPECT_EXIT(
      {
        KeepThreadMemorySmall();
        const ThreadFacts facts = StartAThread();
        std::fprintf(stderr, "stack %zu bytes (expected %zu), %d arenas (expected 1)\n",
                     facts.stack, kThreadStackSize, facts.arenas);
        std::exit(facts.stack == kThreadStackSize && facts.arenas == 1 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

#endif

}  // namespace
}  // namespace kadrimo
