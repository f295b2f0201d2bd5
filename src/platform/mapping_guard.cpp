#include "platform/mapping_guard.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>

namespace tavra {
namespace {

constexpr int kGuards = 8;
struct Guard {
  std::atomic<uintptr_t> begin{0};  // 0 while the guard is free
  std::atomic<uintptr_t> end{0};
  std::atomic<bool> cut{false};
};
Guard guards[kGuards];
std::mutex taking;  // held while a guard is taken or ended
struct sigaction previous {};
uintptr_t pageSize = 4096;
bool installed = false;

void OnBus(int signal, siginfo_t* info, void* context) {
  const auto at = reinterpret_cast<uintptr_t>(info->si_addr);
  for (Guard& g : guards) {
    const uintptr_t begin = g.begin.load(std::memory_order_acquire);
    if (begin == 0 || at < begin || at >= g.end.load(std::memory_order_acquire)) continue;
    // mmap is not on POSIX's list of async-signal-safe calls, but on Linux it is a plain
    // system call; the faulting read is then made again and finds zeros.
    void* page = reinterpret_cast<void*>(at & ~(pageSize - 1));
    if (mmap(page, pageSize, PROT_READ, MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) !=
        MAP_FAILED) {
      g.cut.store(true, std::memory_order_release);
      return;
    }
  }
  if ((previous.sa_flags & SA_SIGINFO) && previous.sa_sigaction != nullptr) {
    previous.sa_sigaction(signal, info, context);
  } else if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler != SIG_DFL &&
             previous.sa_handler != SIG_IGN) {
    previous.sa_handler(signal);
  } else {
    // A fault's SIGBUS cannot be ignored: the read is made again and ends the program, as it
    // would have without the guard.
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigaction(SIGBUS, &plain, nullptr);
  }
}

}  // namespace

int GuardMapping(const void* begin, size_t bytes) {
  std::lock_guard<std::mutex> lock(taking);
  if (!installed) {
    if (const long size = sysconf(_SC_PAGESIZE); size > 0) pageSize = static_cast<uintptr_t>(size);
    struct sigaction action {};
    action.sa_sigaction = OnBus;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    if (sigaction(SIGBUS, &action, &previous) != 0) return -1;
    installed = true;
  }
  const auto at = reinterpret_cast<uintptr_t>(begin);
  for (int k = 0; k < kGuards; ++k) {
    Guard& g = guards[k];
    if (g.begin.load(std::memory_order_relaxed) != 0) continue;
    g.cut.store(false, std::memory_order_relaxed);
    g.end.store(at + bytes, std::memory_order_release);
    g.begin.store(at, std::memory_order_release);
    return k;
  }
  return -1;
}

bool MappingCut(int guard) {
  return guard >= 0 && guard < kGuards && guards[guard].cut.load(std::memory_order_acquire);
}

void EndGuard(int guard) {
  if (guard < 0 || guard >= kGuards) return;
  std::lock_guard<std::mutex> lock(taking);
  guards[guard].begin.store(0, std::memory_order_release);
}

}  // namespace tavra
