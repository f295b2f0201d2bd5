// tavra-cli: the timetable queries in a terminal.
#include <malloc.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli_commands.h"
#include "steady_output.h"

int main(int argc, char** argv) {
  using namespace tavra::cli;
  // The heap grows in steps of 16 MiB of address space instead of 128 KiB: a query at the
  // format's limits asked the system some seventy times, 2 to 3 % of its time. Pages are
  // still only taken when written.
  mallopt(M_TOP_PAD, 16 << 20);
  Options options;
  if (int status = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options);
      status >= 0)
    return status;
  // The tables and the session live as long as the process: the system takes their memory
  // back in one go at exit, where freeing it piece by piece cost a query some 4 % of its time.
  static tavra::TimetableData* const data = new tavra::TimetableData;
  if (!LoadForCli(*data, options)) return kDamagedData;
  static CliSession* const session = new CliSession(*data, options);
  int status = 0;
  for (const Command& command : options.commands)
    if ((status = session->Run(command)) != 0) break;
  session->Finish();  // what the commands before a failed one found
  // An answer lost on the way out (a full disk) is no success.
  if (!ReleaseOutput()) {
    std::fprintf(stderr, "tavra-cli: the answer could not be written out: %s\n",
                 std::strerror(errno != 0 ? errno : EIO));
    return status != 0 ? status : 1;
  }
  return status;
}
