#include "platform/engine/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/engine/Log.h"

namespace Platform::Files {

namespace {
std::filesystem::path g_dataFolder;

std::filesystem::path DefaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "vantage";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "vantage";
  return std::filesystem::temp_directory_path() / "vantage";
}
}  // namespace

std::filesystem::path DataFolder() {
  if (g_dataFolder.empty()) SetDataFolder(DefaultDataFolder());
  return g_dataFolder;
}

void SetDataFolder(const std::filesystem::path& folder) {
  g_dataFolder = folder;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) Log::Error("cannot create data folder {}: {}", folder.string(), ec.message());
}

std::optional<std::string> CheckDataFolder(const std::filesystem::path& folder) {
  if (folder.empty()) return "no folder given";
  std::error_code ec;
  if (std::filesystem::exists(folder, ec) && !std::filesystem::is_directory(folder, ec)) return "it is not a folder";
  std::filesystem::create_directories(folder, ec);
  if (ec) return "it cannot be created: " + ec.message();
  if (!std::filesystem::is_directory(folder, ec)) return "it is not a folder";
  // Writable is what matters, whatever the permission bits say (root ignores them).
  std::filesystem::path probe = folder / (".write-check-" + std::to_string(::getpid()));
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return "it is not writable";
  ::close(fd);
  ::unlink(probe.c_str());
  return std::nullopt;
}

bool AtomicWrite(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  std::filesystem::path tmp = path;
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("cannot write {}", tmp.string());
    return false;
  }
  size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n <= 0) {
      ::close(fd);
      ::unlink(tmp.c_str());
      Log::Error("write failed for {}", tmp.string());
      return false;
    }
    written += static_cast<size_t>(n);
  }
  bool ok = ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    Log::Error("cannot replace {}", path.string());
    return false;
  }
  return true;
}

bool AtomicWrite(const std::filesystem::path& path, const std::string& text) {
  return AtomicWrite(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return data;
}

std::optional<std::string> ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool IsSafeRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find('\0') != std::string_view::npos)
    return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part == ".." || part == ".") return false;
    if (part.empty() && slash != std::string_view::npos) return false;  // "a//b"
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

}  // namespace Platform::Files
