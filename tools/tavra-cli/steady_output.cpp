#include "steady_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "cli_commands.h"
#include "platform/file_io.h"

namespace tavra::cli {
namespace {

const TimetableData* held = nullptr;
std::string changedText;
std::vector<std::string> watched;  // the data files, by their paths
std::FILE* realOut = nullptr;
std::FILE* realErr = nullptr;

// What both streams wrote, in the order written: the bytes, and where each descriptor's
// run of them ends.
std::string queue;
std::vector<std::pair<int, size_t>> runs;
// Most runs are let out once, at the end; a larger one in pieces of about this size.
constexpr size_t kHeldBytes = size_t{1} << 20;
bool wroteAny = false;
int writeError = 0;  // errno of the first write to standard output that failed

// The program's arguments as it was started, or none.
std::vector<std::string> StartArguments() {
  std::string all;
  std::vector<std::string> arguments;
  // The system shows the file with a size of 0: it is read to its end.
  const int fd = open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return arguments;
  char piece[4096];
  for (ssize_t got; (got = read(fd, piece, sizeof piece)) != 0;) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    all.append(piece, static_cast<size_t>(got));
  }
  close(fd);
  for (size_t at = 0; at < all.size();) {
    const size_t end = std::min(all.find('\0', at), all.size());
    arguments.push_back(all.substr(at, end - at));
    at = end + 1;
  }
  return arguments;
}

[[noreturn]] void RefuseChanged() {
  // While nothing has left, the whole run is made once more, once the writer is done, on
  // the files read whole, which the loader reads again once more when they change meanwhile
  // and refuses after that.
  if (!wroteAny && !RunningAgain()) {
    WaitUntilSettled(watched);
    std::vector<std::string> arguments = StartArguments();
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (argv.size() > 1 && setenv(kRunAgain, "1", 1) == 0) execv("/proc/self/exe", argv.data());
  }
  dprintf(STDERR_FILENO, "%s\n", changedText.c_str());
  std::_Exit(kDamagedData);  // nothing held may leave on the way
}

bool WriteAll(int fd, const char* bytes, size_t n) {
  while (n > 0) {
    const ssize_t wrote = write(fd, bytes, n);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    bytes += wrote;
    n -= static_cast<size_t>(wrote);
  }
  return true;
}

// Lets out what is held, or refuses the run when the data changed.
void Deliver() {
  if (queue.empty()) return;
  if (!held->FilesSteady()) RefuseChanged();
  wroteAny = true;
  size_t from = 0;
  for (const auto& [fd, to] : runs) {
    if (!WriteAll(fd, queue.data() + from, to - from) && fd == STDOUT_FILENO && !writeError)
      writeError = errno != 0 ? errno : EIO;
    from = to;
  }
  queue.clear();
  runs.clear();
}

ssize_t Hold(void* cookie, const char* bytes, size_t n) {
  const int fd = static_cast<int>(reinterpret_cast<intptr_t>(cookie));
  queue.append(bytes, n);
  if (!runs.empty() && runs.back().first == fd)
    runs.back().second = queue.size();
  else
    runs.emplace_back(fd, queue.size());
  if (queue.size() >= kHeldBytes) Deliver();
  return static_cast<ssize_t>(n);
}

// A stream into the queue for `fd`, unbuffered so that the two streams' writes keep their
// order; null when it cannot be made.
std::FILE* HoldingStream(int fd) {
  cookie_io_functions_t io{nullptr, Hold, nullptr, nullptr};
  std::FILE* stream = fopencookie(reinterpret_cast<void*>(static_cast<intptr_t>(fd)), "w", io);
  if (stream && setvbuf(stream, nullptr, _IONBF, 0) != 0) {
    std::fclose(stream);
    return nullptr;
  }
  return stream;
}

}  // namespace

bool RunningAgain() {
  return std::getenv(kRunAgain) != nullptr;
}

bool HoldOutputWhileSteady(const TimetableData& data, std::vector<std::string> files,
                           std::string changed) {
  std::FILE* out = HoldingStream(STDOUT_FILENO);
  std::FILE* err = out ? HoldingStream(STDERR_FILENO) : nullptr;
  if (!err) {
    if (out) std::fclose(out);
    return false;
  }
  std::fflush(stdout);
  held = &data;
  watched = std::move(files);
  changedText = std::move(changed);
  realOut = std::exchange(stdout, out);
  realErr = std::exchange(stderr, err);
  return true;
}

void LetOutputOut() {
  if (held) Deliver();
}

bool ReleaseOutput() {
  if (held) {
    Deliver();
    if (!held->FilesSteady()) RefuseChanged();
    stdout = realOut;
    stderr = realErr;
    held = nullptr;
    errno = writeError;
    return writeError == 0;
  }
  errno = 0;
  return std::fflush(stdout) == 0 && !std::ferror(stdout);
}

int DescriptorOf(std::FILE* out) {
  if (held && out == stdout) return STDOUT_FILENO;
  if (held && out == stderr) return STDERR_FILENO;
  return fileno(out);
}

}  // namespace tavra::cli
