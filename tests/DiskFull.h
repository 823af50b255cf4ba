// Makes the disk "full" for this process while the object lives: writes past a few KiB fail
// as they would on a full disk, without root, a mount or a real full device.
#pragma once

#include <sys/resource.h>

#include <csignal>

class DiskFull {
 public:
  explicit DiskFull(rlim_t bytesLeft = 4096) {
    // Going past the limit raises SIGXFSZ; ignored, the write fails with EFBIG instead.
    std::signal(SIGXFSZ, SIG_IGN);
    active = getrlimit(RLIMIT_FSIZE, &saved) == 0;
    struct rlimit small = saved;
    small.rlim_cur = bytesLeft;
    active = active && setrlimit(RLIMIT_FSIZE, &small) == 0;
  }
  ~DiskFull() {
    if (active) setrlimit(RLIMIT_FSIZE, &saved);
  }
  DiskFull(const DiskFull&) = delete;
  DiskFull& operator=(const DiskFull&) = delete;

  bool isActive() const { return active; }

 private:
  struct rlimit saved;
  bool active = false;
};
