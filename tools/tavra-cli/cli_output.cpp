/*
 * Writes tavra-cli's output apart from the lists themselves. JsonOutput wraps each command's
 * result under its name: with jsonl each result is printed at once as one line, and with json they
 * collect in an array that Finish prints. TerminalMessages implements UserMessages on standard
 * error. It counts what it shows and gets yes/no answers from a preset answer, from standard input
 * when that is a terminal, or as No otherwise.
 */
#include "cli_output.h"

#include <unistd.h>

#include <iostream>

#include "list_json.h"
#include "platform/utf8.h"
#include "steady_output.h"

namespace tavra::cli {

JsonOutput::JsonOutput(Format format)
    : format_(format), results_(nlohmann::ordered_json::array()) {}

void JsonOutput::Add(const Command& command, nlohmann::ordered_json result) {
  // The built object then goes through the name-only overload, which keeps "command" first and its
  // existing keys in place.
  nlohmann::ordered_json named = {{"command", command.name}, {"arguments", ArgumentsJson(command)}};
  for (auto& item : result.items()) named[item.key()] = std::move(item.value());
  Add(command.name, std::move(named));
}

void JsonOutput::Add(const std::string& command, nlohmann::ordered_json result) {
  // The result's members are moved after the command's name: a list's lines are not copied.
  nlohmann::ordered_json named = {{"command", command}};
  for (auto& item : result.items()) named[item.key()] = std::move(item.value());
  result = std::move(named);
  // dump(-1, …, replace) gives one compact line, keeps non-ASCII as UTF-8 and replaces invalid
  // UTF-8 instead of throwing.
  if (format_ == Format::Jsonl)
    std::printf(
        "%s\n",
        result.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace).c_str());
  else
    results_.push_back(std::move(result));
}

void JsonOutput::Finish() {
  // Only json prints here; a json run with no results prints "[]".
  if (format_ == Format::Json)
    std::printf(
        "%s\n",
        results_.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace).c_str());
}

void TerminalMessages::Message(std::u16string_view text, std::u16string_view) {
  ++messageCount;
  std::fprintf(stderr, "%s\n", Utf16ToUtf8(text).c_str());
}

void TerminalMessages::AppMessage(std::u16string_view text) {
  Message(text, u"");
}

bool TerminalMessages::Question(std::u16string_view text, std::u16string_view) {
  // A quiet preset answer is used without printing the question or counting it.
  if (presetAnswer >= 0 && presetQuiet) {
    const bool yes = presetAnswer == 1;
    // Reset so that the preset answers only one question.
    presetAnswer = -1;
    return yes;
  }
  ++messageCount;
  std::fprintf(stderr, "%s [y/N] ", Utf16ToUtf8(text).c_str());
  if (presetAnswer >= 0) {
    const bool yes = presetAnswer == 1;
    presetAnswer = -1;
    std::fprintf(stderr, "%s\n", yes ? "y" : "N");
    return yes;
  }
  // Without a terminal on standard input the answer is No, and it is echoed so the log shows it.
  if (!isatty(STDIN_FILENO)) {
    std::fprintf(stderr, "N\n");
    return false;
  }
  std::string answer;
  LetOutputOut();  // the question and all before it
  std::getline(std::cin, answer);
  // Only an answer starting with y or Y is yes; an empty line or end of input is No.
  return !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y');
}

}  // namespace tavra::cli
