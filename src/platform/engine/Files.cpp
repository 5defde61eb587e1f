/*
 * Finds and checks the folder that holds the saves, and reads and replaces files in it. The folder
 * is kept in a process-wide variable, which the first DataFolder call fills with the default if
 * nothing was set before. Write errors go through NoteFailedSave, which shares a counter and the
 * first reason with the query functions; readers report failure with nullopt instead. None of this
 * shared state is locked.
 */
#include "platform/engine/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/engine/Log.h"

namespace Platform::Files {

namespace {
std::filesystem::path g_dataFolder;
int g_failedSaves = 0;
std::string g_firstFailedSave;

std::string ErrnoText() { return std::strerror(errno); }

// Makes the folder's parents as usual and the folder itself private.
std::optional<std::string> MakePrivateFolder(const std::filesystem::path& folder) {
  // Only the last folder gets mode 0700; missing parents get the usual permissions. EEXIST counts
  // as success whatever has that name, so CheckDataFolder inspects the result itself.
  std::error_code ec;
  if (folder.has_parent_path()) std::filesystem::create_directories(folder.parent_path(), ec);
  if (ec) return ec.message();
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return ErrnoText();
  return std::nullopt;
}
}  // namespace

std::filesystem::path DefaultDataFolder() {
  // A variable that is set but empty counts as unset and falls through to the next choice.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "vantage";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "vantage";
  // The temp folder is shared: a folder of this user's own, which CheckDataFolder
  // refuses when someone else made it first.
  return std::filesystem::temp_directory_path() / ("vantage-" + std::to_string(::geteuid()));
}

std::filesystem::path DataFolder() {
  if (g_dataFolder.empty()) SetDataFolder(DefaultDataFolder());
  return g_dataFolder;
}

void SetDataFolder(const std::filesystem::path& folder) {
  // Stored even when creation fails, so DataFolder keeps returning this path and does not try the
  // default again.
  g_dataFolder = folder;
  if (auto why = MakePrivateFolder(folder)) Log::Error("cannot create data folder {}: {}", folder.string(), *why);
}

std::optional<std::string> CheckDataFolder(const std::filesystem::path& folder) {
  if (folder.empty()) return "no folder given";
  // lstat describes a link itself, where stat would follow it and hide it from the S_ISLNK test
  // below.
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0) {
    if (auto why = MakePrivateFolder(folder)) return "it cannot be created: " + *why;
    if (::lstat(folder.c_str(), &st) != 0) return "it cannot be created: " + ErrnoText();
  }
  // Saves written through a link, or into a folder someone else controls, can
  // be sent anywhere that user chooses.
  if (S_ISLNK(st.st_mode)) return "it is a symbolic link";
  if (!S_ISDIR(st.st_mode)) return "it is not a folder";
  if (st.st_uid != ::geteuid()) return "it belongs to another user";
  // Private: nobody else may read the saves or plant a link among them. Only
  // access is taken away; a folder the user locked stays locked.
  if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), st.st_mode & 0700) != 0)
    return "it cannot be made private: " + ErrnoText();
  std::error_code ec;
  // Looks at direct entries only, not inside subfolders. An entry that lstat cannot read, such as
  // one removed meanwhile, is skipped.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    struct stat es {};
    if (::lstat(entry.path().c_str(), &es) != 0) continue;
    const std::string name = entry.path().filename().string();
    if (S_ISLNK(es.st_mode)) return "its " + name + " is a symbolic link";
    if (es.st_uid != ::geteuid()) return "its " + name + " belongs to another user";
  }
  if (ec) return "it cannot be read: " + ec.message();
  // Writable is what matters, whatever the permission bits say (root ignores them).
  std::filesystem::path probe = folder / (".write-check-" + std::to_string(::getpid()));
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return "it is not writable";
  ::close(fd);
  ::unlink(probe.c_str());
  return std::nullopt;
}

bool AtomicWrite(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  std::filesystem::path tmp = path;
  tmp += ".tmp";
  // A temporary left by a killed run, or anything planted under its name, goes
  // first: the file is made afresh and never opened through a link.
  ::unlink(tmp.c_str());
  // The temporary sits beside the target because rename replaces a file atomically only within one
  // file system.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    NoteFailedSave("cannot create " + tmp.string() + ": " + ErrnoText());
    return false;
  }
  size_t written = 0;
  // write may accept fewer bytes than asked, so each pass continues after those already written.
  // Empty input skips the loop and still replaces the target with an empty file.
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n <= 0) {
      // The reason is copied before close and unlink, which may overwrite errno.
      const std::string why = n < 0 ? ErrnoText() : "nothing written";
      ::close(fd);
      ::unlink(tmp.c_str());
      NoteFailedSave("writing " + tmp.string() + " failed: " + why);
      return false;
    }
    written += static_cast<size_t>(n);
  }
  // Flushed before the rename, so a crash cannot leave the final name on data that never reached
  // the disk.
  bool ok = ::fsync(fd) == 0;
  // close stands first in the condition so that the descriptor is released even when fsync failed.
  ok = (::close(fd) == 0) && ok;
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    const std::string why = ErrnoText();
    ::unlink(tmp.c_str());
    NoteFailedSave("cannot replace " + path.string() + ": " + why);
    return false;
  }
  return true;
}

void CreatePrivateFile(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
}

void NoteFailedSave(const std::string& what) {
  // The increment comes after the comparison: the first failure sees 0 and is logged, the second
  // sees 1 and returns.
  if (g_failedSaves++ > 0) return;
  g_firstFailedSave = what;
  Log::Error("saving failed: {}; later failures are counted, not logged", what);
}

int FailedSaves() { return g_failedSaves; }
const std::string& FirstFailedSave() { return g_firstFailedSave; }

void ResetFailedSaves() {
  g_failedSaves = 0;
  g_firstFailedSave.clear();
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

// An empty file gives an empty string; nullopt means that it could not be opened.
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
  // Checks one part per pass. "a/../b" stops at its second part, while "a..b" passes because only
  // whole parts are compared. For "a/" the last pass starts at the path's end and finds an empty
  // part with no slash after it, so a single trailing slash is accepted.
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
