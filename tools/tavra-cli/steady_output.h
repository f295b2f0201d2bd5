#pragma once
// An answer made from a mapped record file leaves the program only while that file is as it
// was loaded: what the run writes to standard output and standard error is held, in the
// order written, and each time it would be let out the file is asked whether it was written
// or cut short meanwhile. If it was, a run that has let nothing out yet is made once more
// when the writer is done, on the files read whole; otherwise nothing more leaves and the
// program ends with status 2, as for a file that changed while it was being read.
#include <cstdio>
#include <string>
#include <vector>

#include "data/timetable_data.h"

namespace tavra::cli {

// Set in the environment of the run made once more.
inline constexpr const char* kRunAgain = "TAVRA_CLI_RUN_AGAIN";
// True in that run: it reads the files whole.
bool RunningAgain();

// Holds standard output and error for `data`, loaded from `files`, from now on; `changed` is the
// message for a change. False when it cannot (the data should then be read whole instead).
bool HoldOutputWhileSteady(const TimetableData& data, std::vector<std::string> files,
                           std::string changed);
// Lets out what is held, before the run waits for the user's answer.
void LetOutputOut();
// At the end of the run: writes out what is held, or ends the program with status 2 when the
// data changed since they were loaded, whatever the run found. False (errno set) when the
// answer could not be written out.
bool ReleaseOutput();
// The descriptor `out` writes to, also while standard output and error are held.
int DescriptorOf(std::FILE* out);

}  // namespace tavra::cli
