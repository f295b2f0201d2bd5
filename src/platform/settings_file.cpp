#include "platform/settings_file.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <vector>

namespace tavra {
namespace {

// As many links as the system itself follows before it calls them a loop.
constexpr int kMaxLinks = 40;
// A write takes milliseconds; a temporary file this old belongs to no running writer.
constexpr time_t kStaleSeconds = 10 * 60;

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

bool IsLiving(pid_t pid) {
  // EPERM: it lives, under another user.
  return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM);
}

}  // namespace

bool FollowLinks(const std::string& path, std::string& out, std::string& error) {
  std::string current = path;
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    struct stat st {};
    if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      out = current;
      return true;
    }
    std::vector<char> target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    const ssize_t n = readlink(current.c_str(), target.data(), target.size());
    if (n < 0 || static_cast<size_t>(n) >= target.size()) {
      // Changed under us or unreadable: let the write report what it finds there.
      out = current;
      return true;
    }
    std::string next(target.data(), static_cast<size_t>(n));
    current = next[0] == '/' ? next : FolderOf(current) + "/" + next;
  }
  error = path + ": too many levels of symbolic links";
  return false;
}

void RemoveStaleTempFiles(const std::string& file) {
  const std::string folder = FolderOf(file);
  const std::string prefix = file.substr(file.rfind('/') + 1) + ".tmp";
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  const time_t now = std::time(nullptr);
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string digits = name.substr(prefix.size());
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string path = folder + "/" + name;
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (IsLiving(static_cast<pid_t>(std::stol(digits))) && now - st.st_mtime < kStaleSeconds)
      continue;
    unlink(path.c_str());
  }
  closedir(dir);
}

}  // namespace tavra
