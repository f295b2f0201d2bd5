#pragma once
// Shell completions of a program's command line, for bash, zsh and fish. Each completes the
// command names, each command's options and the program's, the words an option's value may
// be, and folders where an argument or value names one.
#include <string>

#include "command_model.h"

namespace tavra::docs {

std::string BashCompletion(const ProgramModel& program);
std::string ZshCompletion(const ProgramModel& program);
std::string FishCompletion(const ProgramModel& program);

// What completes an option's value or an argument: "dir" (a folder), "-" (anything typed,
// nothing offered) or the words it may be, separated by spaces.
std::string ValueWords(const OptionModel& option);
std::string ArgumentWords(const CommandModel& command);  // one word per argument: dir or -

// `text` in single quotes for a shell, a quote inside written as '\''.
std::string Quoted(const std::string& text);

}  // namespace tavra::docs
