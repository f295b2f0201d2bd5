#include "steady_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "cli_commands.h"

namespace tavra::cli {
namespace {

const TimetableData* held = nullptr;
std::string changedText;
// Most answers are written out once, at the end; a larger one in pieces of this size.
constexpr size_t kHeldBytes = size_t{1} << 20;

[[noreturn]] void RefuseChanged() {
  std::fprintf(stderr, "%s\n", changedText.c_str());
  std::_Exit(kDamagedData);  // the buffer must not be written out on the way
}

ssize_t WriteOut(void*, const char* bytes, size_t n) {
  if (!held->FilesSteady()) RefuseChanged();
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

void ReleaseOutput() {
  if (!held) return;
  std::fflush(stdout);  // refuses a change on the way out
  if (!held->FilesSteady()) RefuseChanged();
}

int DescriptorOf(std::FILE* out) {
  const int fd = fileno(out);
  return fd < 0 && held && out == stdout ? STDOUT_FILENO : fd;
}

}  // namespace tavra::cli
