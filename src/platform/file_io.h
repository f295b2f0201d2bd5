#pragma once
// Whole-file reads and atomic writes; errors come back as text for the user.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavra {

// What the system tells of a file without reading it. Any write changes the size or the
// times, and the change time cannot be set back, so equal identities mean the same bytes
// (but for a write within the same tick of the file-system clock as the look).
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modifiedNs = 0;  // modification time, nanoseconds since 1970
  int64_t changedNs = 0;   // status change time, nanoseconds since 1970
  bool operator==(const FileIdentity&) const = default;
};

// The identity of the file at `path` (a link followed); false when it cannot be looked at.
bool IdentityOfPath(const std::string& path, FileIdentity& identity);

// The identity of the running program's executable.
bool RunningProgramIdentity(FileIdentity& identity);

// True when the file was last written at least `ns` nanoseconds ago.
bool ChangedBefore(const FileIdentity& identity, int64_t ns);

// A regular file read front to back in pieces, so that a large file never stands whole in
// memory beside what is made of it.
class FileReader {
 public:
  FileReader() = default;
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;
  ~FileReader();

  // Opens `path` for reading; false with `error` set (as ReadWholeFile's) when it cannot be
  // read or is not a regular file.
  bool Open(const std::string& path, std::string& error);
  size_t Size() const { return size_; }
  // The file as it was when opened.
  const FileIdentity& Identity() const { return identity_; }
  // True when the open file still has the size and times it had when it was opened.
  bool Unchanged() const;
  // Reads the next `n` bytes into `into`; false with `error` set when the file ends early
  // or cannot be read.
  bool ReadInto(unsigned char* into, size_t n, std::string& error);
  // The whole file (Size() bytes from where the reading stands) into `out`.
  bool ReadAll(std::string& out, std::string& error);
  // The whole file as opened, mapped for reading while the reader lives: its pages are the
  // system's file cache, nothing is copied or cleared. Null with `error` set when it cannot
  // be mapped (an empty file cannot). Another program's writes show in the mapping: what is
  // made of it holds only while Unchanged() and not Cut().
  const unsigned char* Map(std::string& error);
  // True when a page of the mapping was found cut off the file (its bytes then read zeros).
  bool Cut() const;

 private:
  void Close();
  int fd_ = -1;
  void* map_ = nullptr;
  int guard_ = -1;
  size_t size_ = 0;
  FileIdentity identity_;
};

// Reads the whole file into `out`. On failure returns false and sets `error` to a short
// reason ("cannot be opened: No such file or directory").
bool ReadWholeFile(const std::string& path, std::string& out, std::string& error);

// Reads the file at `path` with `read`, which takes its bytes from `reader` (opened, at the
// start) and returns false with `error` set to stop. When the file changed while it was read
// (its size or times differ afterwards) it is opened and read once more when it has settled
// (WaitUntilSettled), and when it changes again the reading fails with "changed while being
// read". A file larger than `maxSize` is
// refused before a byte of it is read. `identity` (when given) is the file as read.
bool ReadSteadily(const std::string& path, int64_t maxSize,
                  const std::function<bool(FileReader& reader, std::string& error)>& read,
                  std::string& error, FileIdentity* identity = nullptr);

// Waits until each file at `paths` has kept its identity (or stayed missing) for `quietMs`,
// or `mostMs` have passed: a writer seen at work is then likely done.
void WaitUntilSettled(const std::vector<std::string>& paths, int quietMs = 20, int mostMs = 1000);

// The whole file into `out`, read steadily.
bool ReadWholeFileSteadily(const std::string& path, int64_t maxSize, std::string& out,
                           std::string& error, FileIdentity* identity = nullptr);

// Writes through a temporary file in the same folder and renames it over `path`, so a
// reader never sees half a file.
bool WriteFileAtomically(const std::string& path, const std::string& data, std::string& error);

}  // namespace tavra
