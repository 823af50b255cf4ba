// Preloaded into the program by the monkey session: every pass of a dialog loop and every
// pause of a waiting loop writes the time into a shared file, so the session can tell a
// program that waits for input from one that hangs. Built by monkey.py, never linked in.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

volatile int64_t* beat = nullptr;

void touch() {
  if (!beat) {
    const char* path = std::getenv("QM_HEARTBEAT");
    if (!path) return;
    int descriptor = ::open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0 || ::ftruncate(descriptor, sizeof(int64_t)) != 0) return;
    void* mapped = ::mmap(nullptr, sizeof(int64_t), PROT_READ | PROT_WRITE, MAP_SHARED,
                          descriptor, 0);
    ::close(descriptor);
    if (mapped == MAP_FAILED) return;
    beat = static_cast<volatile int64_t*>(mapped);
  }
  struct timespec now;
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  *beat = static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

template <typename Function>
Function real(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int update_dialog(void* player) {
  static auto next = real<int (*)(void*)>("update_dialog");
  touch();
  return next(player);
}

extern "C" void rest(unsigned int milliseconds) {
  static auto next = real<void (*)(unsigned int)>("rest");
  touch();
  next(milliseconds);
}

extern "C" int keypressed() {
  static auto next = real<int (*)()>("keypressed");
  touch();
  return next();
}
