#pragma once
// A fresh folder in memory (/dev/shm) where there is one, else in the temp
// folder: for tests that open and sync many small databases and must stay quick.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace TestSupport {

class MemoryFolder {
 public:
  MemoryFolder() {
    static std::atomic<int> counter{0};
    std::error_code ec;
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path base =
        std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
    _path = base / ("vantage-mem-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(_path, ec);
    std::filesystem::create_directories(_path);
  }
  ~MemoryFolder() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  MemoryFolder(const MemoryFolder&) = delete;
  MemoryFolder& operator=(const MemoryFolder&) = delete;
  [[nodiscard]] const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

}  // namespace TestSupport
