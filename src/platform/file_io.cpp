/*
 * Reads files whole or through a FileReader, and writes them through a temporary file renamed into
 * place. Opening checks for a regular file without blocking on a FIFO and records a FileIdentity
 * (device, inode, size and both times). Unchanged compares a fresh fstat with that record, and
 * ReadSteadily uses it to retry once after WaitUntilSettled. Map adds a read-only mapping
 * registered with a SIGBUS guard, which Close ends before unmapping. Errors are short phrases
 * meant to follow the file's name.
 */
#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>

#include "platform/mapping_guard.h"

namespace tavra {

namespace {

int64_t Nanoseconds(const timespec& t) {
  return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

FileIdentity IdentityOf(const struct stat& st) {
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
          static_cast<int64_t>(st.st_size), Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
}

// Opens a regular file for reading: -1 with `error` set otherwise. Opening a FIFO for
// reading waits for a writer, for ever: look first, and open without waiting in case
// something else takes the file's place in between.
int OpenRegularFile(const std::string& path, size_t& size, std::string& error,
                    FileIdentity* identity = nullptr) {
  // A failed stat is not an error here; open then reports the reason.
  struct stat st {};
  if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    error = "is not a regular file";
    return -1;
  }
  // O_NONBLOCK keeps a FIFO that replaced the file after the stat from blocking the open.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = std::string("cannot be opened: ") + std::strerror(errno);
    return -1;
  }
  // fstat checks the file actually opened, which may not be the one stat saw.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "is not a regular file";
    close(fd);
    return -1;
  }
  // Blocking is restored so later reads wait for data instead of failing with EAGAIN.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  size = static_cast<size_t>(st.st_size);
  if (identity) *identity = IdentityOf(st);
  return fd;
}

// Reads exactly `n` bytes.
bool ReadFully(int fd, char* out, size_t n, std::string& error) {
  size_t done = 0;
  while (done < n) {
    ssize_t got = read(fd, out + done, n - done);
    if (got < 0 && errno == EINTR) continue;
    // A return of 0 is end of file before n bytes, meaning the file shrank after its size was
    // taken.
    if (got <= 0) {
      error = got < 0 ? std::string("cannot be read: ") + std::strerror(errno)
                      : std::string("changed size while it was read");
      return false;
    }
    done += static_cast<size_t>(got);
  }
  return true;
}

}  // namespace

bool IdentityOfPath(const std::string& path, FileIdentity& identity) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return false;
  identity = IdentityOf(st);
  return true;
}

bool RunningProgramIdentity(FileIdentity& identity) {
  // The link is followed, so the identity is that of the executable file itself (a Linux /proc
  // path).
  return IdentityOfPath("/proc/self/exe", identity);
}

bool ChangedBefore(const FileIdentity& identity, int64_t ns) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const int64_t nowNs = Nanoseconds(now);
  // Both times must be old enough. With ns of 5e9, a status change 3 seconds ago makes the result
  // false even when the contents are older.
  return nowNs - identity.modifiedNs >= ns && nowNs - identity.changedNs >= ns;
}

bool ReadWholeFile(const std::string& path, std::string& out, std::string& error) {
  size_t size = 0;
  int fd = OpenRegularFile(path, size, error);
  if (fd < 0) return false;
  // The size comes from fstat at open time; a file that grows later has only that many bytes read.
  out.resize(size);
  const bool ok = ReadFully(fd, out.data(), size, error);
  close(fd);
  return ok;
}

FileReader::~FileReader() {
  Close();
}

void FileReader::Close() {
  if (map_) {
    // The guard is ended before unmapping, so a later mapping at the same addresses is not treated
    // as this one.
    EndGuard(guard_);
    munmap(map_, size_);
    map_ = nullptr;
    guard_ = -1;
  }
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

bool FileReader::Open(const std::string& path, std::string& error) {
  // Closing first lets one reader be reopened on another path.
  Close();
  fd_ = OpenRegularFile(path, size_, error, &identity_);
  return fd_ >= 0;
}

bool FileReader::Unchanged() const {
  struct stat st {};
  // Uses the open descriptor, so a file renamed over the path does not count as a change; only
  // writes to the opened file do.
  return fd_ >= 0 && fstat(fd_, &st) == 0 && IdentityOf(st) == identity_;
}

bool FileReader::ReadInto(unsigned char* into, size_t n, std::string& error) {
  if (fd_ < 0) {
    error = "is not open";
    return false;
  }
  return ReadFully(fd_, reinterpret_cast<char*>(into), n, error);
}

const unsigned char* FileReader::Map(std::string& error) {
  // Repeated calls return the same mapping.
  if (map_) return static_cast<const unsigned char*>(map_);
  // mmap cannot map zero bytes, so an empty file is refused.
  if (fd_ < 0 || size_ == 0) {
    error = fd_ < 0 ? "is not open" : "is empty";
    return nullptr;
  }
  void* at = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd_, 0);
  if (at == MAP_FAILED) {
    error = std::string("cannot be mapped: ") + std::strerror(errno);
    return nullptr;
  }
  // Without a free guard slot, a page cut from the file would end the program with SIGBUS, so the
  // mapping is given up.
  guard_ = GuardMapping(at, size_);
  if (guard_ < 0) {
    munmap(at, size_);
    error = "cannot be mapped: no guard against its being cut short";
    return nullptr;
  }
  map_ = at;
  return static_cast<const unsigned char*>(at);
}

bool FileReader::Cut() const {
  return MappingCut(guard_);
}

bool FileReader::ReadAll(std::string& out, std::string& error) {
  if (fd_ < 0) {
    error = "is not open";
    return false;
  }
  // Reads size_ bytes from the current position; after ReadInto has consumed some bytes, the file
  // ends early and this fails.
  out.resize(size_);
  return ReadFully(fd_, out.data(), size_, error);
}

void WaitUntilSettled(const std::vector<std::string>& paths, int quietMs, int mostMs) {
  constexpr int kStepMs = 2;
  // Every entry starts as an all-default identity, so a missing file, whose lookup leaves the
  // default, counts as unchanged from the first look.
  std::vector<FileIdentity> before(paths.size());
  for (int waited = 0, quiet = 0; waited < mostMs && quiet < quietMs; waited += kStepMs) {
    std::this_thread::sleep_for(std::chrono::milliseconds(kStepMs));
    bool same = true;
    for (size_t f = 0; f < paths.size(); ++f) {
      FileIdentity now;
      IdentityOfPath(paths[f], now);
      same = same && now == before[f];
      before[f] = now;
    }
    // With the defaults, 10 unchanged looks in a row (20 ms at 2 ms steps) end the wait; 1000 ms
    // caps it at 500 looks.
    quiet = same ? quiet + kStepMs : 0;
  }
}

bool ReadSteadily(const std::string& path, int64_t maxSize,
                  const std::function<bool(FileReader& reader, std::string& error)>& read,
                  std::string& error, FileIdentity* identity) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (attempt > 0) WaitUntilSettled({path});
    FileReader reader;
    if (!reader.Open(path, error)) return false;
    // The size limit is checked against the open file's identity before any byte is read.
    if (reader.Identity().size > maxSize) {
      error = "is " + std::to_string(reader.Identity().size) + " bytes long; at most " +
              std::to_string(maxSize) + " are allowed";
      return false;
    }
    // A file that shrinks while it is read ends early: that is a change too.
    std::string readError;
    const bool readOk = read(reader, readError);
    // When the file is unchanged, the result stands, including read's own failure; when it
    // changed, that failure is dropped and the file is read again.
    if (reader.Unchanged()) {
      if (!readOk) error = readError;
      if (identity) *identity = reader.Identity();
      return readOk;
    }
  }
  error = "changed while being read";
  return false;
}

bool ReadWholeFileSteadily(const std::string& path, int64_t maxSize, std::string& out,
                           std::string& error, FileIdentity* identity) {
  return ReadSteadily(
      path, maxSize,
      [&out](FileReader& reader, std::string& readError) { return reader.ReadAll(out, readError); },
      error, identity);
}

bool WriteFileAtomically(const std::string& path, const std::string& data, std::string& error) {
  // The process id in the name keeps two processes writing the same path off one temporary file.
  std::string temp = path + ".tmp" + std::to_string(getpid());
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = path + ": cannot be written: " + std::strerror(errno);
    return false;
  }
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = path + ": cannot be written: " + std::strerror(errno);
      close(fd);
      unlink(temp.c_str());
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // The data is synced before the rename, so the name never points at bytes not yet on disk.
  bool synced = fsync(fd) == 0;
  bool closed = close(fd) == 0;
  if (!synced || !closed || rename(temp.c_str(), path.c_str()) != 0) {
    error = path + ": cannot be written: " + std::strerror(errno);
    unlink(temp.c_str());
    return false;
  }
  // The rename itself reaches the disk only with its folder.
  size_t slash = path.rfind('/');
  // The folder keeps its trailing slash: "/a/b" gives "/a/", and a bare "b" gives ".".
  std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  // A failure to sync the folder is not reported; the rename has already taken effect.
  if (int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

}  // namespace tavra
