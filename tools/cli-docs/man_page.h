#pragma once
// A program's man page: the hand-written page with its commands and options filled in.
#include <string>

#include "command_model.h"

namespace tavra::docs {

// The lines ".\" cli-docs: commands" and ".\" cli-docs: options" of `page` (roff) are
// replaced by the program's commands and its own options; an empty result means `page`
// lacks one of them.
std::string FillManPage(const std::string& page, const ProgramModel& program);

}  // namespace tavra::docs
