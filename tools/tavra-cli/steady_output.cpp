#include "steady_output.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "cli_commands.h"
#include "platform/file_io.h"

namespace tavra::cli {
namespace {

const TimetableData* held = nullptr;
std::string changedText;
// Most answers are written out once, at the end; a larger one in pieces of this size.
constexpr size_t kHeldBytes = size_t{1} << 20;

bool wroteAny = false;

// The program's arguments as it was started, or none.
std::vector<std::string> StartArguments() {
  std::string all, error;
  std::vector<std::string> arguments;
  if (!ReadWholeFile("/proc/self/cmdline", all, error)) return arguments;
  for (size_t at = 0; at < all.size();) {
    const size_t end = std::min(all.find('\0', at), all.size());
    arguments.push_back(all.substr(at, end - at));
    at = end + 1;
  }
  return arguments;
}

[[noreturn]] void RefuseChanged() {
  // While nothing has left, the whole run is made once more on the files read whole, which
  // the loader reads again once more when they change meanwhile and refuses after that.
  // What went to standard error stays said.
  if (!wroteAny && !RunningAgain()) {
    std::vector<std::string> arguments = StartArguments();
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (argv.size() > 1 && setenv(kRunAgain, "1", 1) == 0) execv("/proc/self/exe", argv.data());
  }
  std::fprintf(stderr, "%s\n", changedText.c_str());
  std::_Exit(kDamagedData);  // the buffer must not be written out on the way
}

ssize_t WriteOut(void*, const char* bytes, size_t n) {
  if (!held->FilesSteady()) RefuseChanged();
  wroteAny = true;
  size_t done = 0;
  while (done < n) {
    const ssize_t wrote = write(STDOUT_FILENO, bytes + done, n - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return done > 0 ? static_cast<ssize_t>(done) : -1;
    done += static_cast<size_t>(wrote);
  }
  return static_cast<ssize_t>(n);
}

}  // namespace

bool RunningAgain() {
  return std::getenv(kRunAgain) != nullptr;
}

bool HoldOutputWhileSteady(const TimetableData& data, std::string changed) {
  cookie_io_functions_t io{nullptr, WriteOut, nullptr, nullptr};
  std::FILE* out = fopencookie(nullptr, "w", io);
  // Taken from the system when first written, a page at a time: never given back.
  char* buffer = out ? static_cast<char*>(std::malloc(kHeldBytes)) : nullptr;
  if (!buffer || setvbuf(out, buffer, _IOFBF, kHeldBytes) != 0) {
    if (out) std::fclose(out);
    std::free(buffer);
    return false;
  }
  std::fflush(stdout);
  held = &data;
  changedText = std::move(changed);
  stdout = out;
  return true;
}

bool ReleaseOutput() {
  errno = 0;
  const bool written = std::fflush(stdout) == 0 && !std::ferror(stdout);  // refuses a change
  const int error = errno;
  if (held && !held->FilesSteady()) RefuseChanged();
  errno = error;
  return written;
}

int DescriptorOf(std::FILE* out) {
  const int fd = fileno(out);
  return fd < 0 && held && out == stdout ? STDOUT_FILENO : fd;
}

}  // namespace tavra::cli
