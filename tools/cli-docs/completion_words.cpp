/*
 * Builds the small word lists that the bash, zsh and fish scripts use to complete values and
 * arguments, and quotes text for a POSIX shell.
 */
#include "completions.h"

namespace tavra::docs {

std::string ValueWords(const OptionModel& option) {
  if (option.choices.empty()) return NamesFolder(option.value) ? "dir" : "-";
  std::string words;
  for (const std::string& c : option.choices) words += (words.empty() ? "" : " ") + c;
  return words;
}

std::string ArgumentWords(const CommandModel& command) {
  std::string words;
  for (const ArgumentModel& a : command.arguments)
    words += std::string(words.empty() ? "" : " ") + (NamesFolder(a.name) ? "dir" : "-");
  return words;
}

std::string Quoted(const std::string& text) {
  std::string out = "'";
  // A quote closes the string, adds an escaped quote and reopens it, so "it's" becomes 'it'\''s'.
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace tavra::docs
