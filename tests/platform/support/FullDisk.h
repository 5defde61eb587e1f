#pragma once
// A disk with no room left, for this process only: while one lives, no file
// grows past `bytes`, and a write past it fails (EFBIG) instead of ending the
// process. Ctest runs each test in a process of its own.
#include <sys/resource.h>

#include <csignal>

namespace TestSupport {

class FullDisk {
 public:
  explicit FullDisk(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &_was);
    _handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = _was;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &_was);
    std::signal(SIGXFSZ, _handler);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit _was{};
  void (*_handler)(int) = nullptr;
};

}  // namespace TestSupport
