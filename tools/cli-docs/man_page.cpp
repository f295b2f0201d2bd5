#include "man_page.h"

namespace tavra::docs {

namespace {

// Text as roff shows it literally: a backslash escaped, a hyphen a minus (option names and
// their like), a dot or quote at a line's start kept from making a request.
std::string Roff(const std::string& text) {
  std::string out = text.empty() || (text[0] != '.' && text[0] != '\'') ? "" : "\\&";
  for (char c : text) {
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else if (c == '\n')
      out += ' ';
    else
      out += c;
  }
  return out;
}

std::string Bold(const std::string& text) {
  return "\\fB" + Roff(text) + "\\fR";
}
std::string Italic(const std::string& text) {
  return "\\fI" + Roff(text) + "\\fR";
}

bool IsHelp(const OptionModel& option) {
  return option.names.back() == "--help";
}

// "--format table|tsv|json|jsonl", "--data-dir DIR", "-h, --help".
std::string OptionUsage(const OptionModel& option) {
  std::string usage;
  for (const std::string& name : option.names) usage += (usage.empty() ? "" : ", ") + Bold(name);
  if (!option.choices.empty()) {
    std::string words;
    for (const std::string& c : option.choices) words += (words.empty() ? "" : "|") + Bold(c);
    usage += " " + words;
  } else if (!option.value.empty()) {
    usage += " " + Italic(option.value);
  }
  return usage;
}

std::string OptionList(const std::vector<OptionModel>& options, bool withHelp) {
  std::string out;
  for (const OptionModel& o : options)
    if (withHelp || !IsHelp(o)) out += ".TP\n" + OptionUsage(o) + "\n" + Roff(o.help) + "\n";
  return out;
}

// Each command with its arguments and options, its help, and then what each argument and
// option means (every command also answers --help).
std::string CommandList(const ProgramModel& program) {
  std::string out;
  for (const CommandModel& command : program.commands) {
    out += ".TP\n" + Bold(command.name);
    for (const ArgumentModel& a : command.arguments) out += " " + Italic(a.name);
    out += "\n" + Roff(command.help) + "\n";
    std::string details;
    for (const ArgumentModel& a : command.arguments)
      if (!a.help.empty()) details += ".TP\n" + Italic(a.name) + "\n" + Roff(a.help) + "\n";
    details += OptionList(command.options, false);
    if (!details.empty()) out += ".RS\n" + details + ".RE\n";
  }
  return out;
}

bool Replace(std::string& page, const std::string& line, const std::string& with) {
  const size_t at = page.find(line + "\n");
  if (at == std::string::npos) return false;
  page.replace(at, line.size() + 1, with);
  return true;
}

}  // namespace

std::string FillManPage(const std::string& page, const ProgramModel& program) {
  std::string out = page;
  if (!Replace(out, ".\\\" cli-docs: commands", CommandList(program)) ||
      !Replace(out, ".\\\" cli-docs: options", OptionList(program.options, true)))
    return "";
  return out;
}

}  // namespace tavra::docs
