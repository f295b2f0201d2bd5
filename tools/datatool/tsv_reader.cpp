/*
 * Parses tab-separated text into rows whose fields are found by the column names of a header line.
 * The constructor walks the lines and treats the first line that is not blank, a comment or
 * invalid UTF-8 as the header. ReadHeader checks that header against the ColumnSpec list and fills
 * index_, which maps each name to its 0-based field position. Every later line becomes a TsvRow
 * padded to the header's width. Get, Has and ColumnNumber read only index_, so after a rejected
 * header they answer as if no column existed. Split and TrimAscii are the shared helpers for
 * breaking up and trimming the text.
 */
#include "datatool/tsv_reader.h"

#include <algorithm>

#include "platform/command_line.h"
#include "platform/utf8.h"

namespace tavra::datatool {

std::string SourceError::Text() const {
  std::string where = file;
  // A zero line or column is left out: {"a.tsv", 4, 3, "m"} gives "a.tsv:4:3: m", and {"a.tsv", 0,
  // 0, "m"} gives "a.tsv: m".
  if (line > 0) where += ":" + std::to_string(line);
  if (column > 0) where += ":" + std::to_string(column);
  return where + ": " + message;
}

std::vector<std::string> TrainNumbers(const SourceTrain& train) {
  // A filled `numbers` list wins; otherwise `number` is split at '/', so "G1/G2" gives {"G1",
  // "G2"}.
  return train.numbers.empty() ? Split(train.number, '/') : train.numbers;
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(separator, start);
    // When no separator is left, substr(start, npos) takes the rest, so "a//b" gives "a", "", "b"
    // and empty text gives one empty piece.
    parts.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::string_view TrimAscii(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

TsvTable::TsvTable(std::string file, std::string_view text, const std::vector<ColumnSpec>& columns,
                   std::vector<SourceError>& errors)
    : file_(std::move(file)) {
  bool haveHeader = false;
  std::vector<std::string> header;
  int lineNo = 0;
  // lineNo counts every line, skipped ones too, so errors name the real file line; a trailing
  // newline yields a last empty piece that is skipped as blank.
  for (const std::string& raw : Split(text, '\n')) {
    ++lineNo;
    std::string_view line = raw;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view trimmed = TrimAscii(line);
    // The comment test uses the trimmed text, so a '#' after leading blanks also marks a comment
    // line.
    if (trimmed.empty() || trimmed.front() == '#') continue;
    // This check runs before the header is taken, so an invalid first line is skipped and a later
    // line becomes the header.
    if (!IsValidUtf8(line)) {
      errors.push_back({file_, lineNo, 0, "the line is not valid UTF-8"});
      continue;
    }
    std::vector<std::string> fields = Split(line, '\t');
    for (auto& f : fields) f = std::string(TrimAscii(f));
    if (!haveHeader) {
      haveHeader = true;
      header = fields;
      // Returning here leaves rows_ empty, and index_ was cleared by ReadHeader.
      if (!ReadHeader(lineNo, header, columns, errors)) return;  // its lines cannot be read
      continue;
    }
    // The column reported is the first field past the header's width, e.g. 4 for a 3-column
    // header.
    if (fields.size() > header.size()) {
      errors.push_back({file_, lineNo, static_cast<int>(header.size() + 1),
                        "the line has " + std::to_string(fields.size()) +
                            " fields but the header names " + std::to_string(header.size())});
      continue;
    }
    // Short lines are padded with empty fields, so Get can index any header position of any row.
    fields.resize(header.size());
    rows_.push_back({lineNo, std::move(fields)});
  }
  // A missing header is an error only when some column is required; an empty file with only
  // optional columns passes silently.
  if (!haveHeader) {
    for (const auto& column : columns)
      if (column.required) {
        errors.push_back({file_, 0, 0, "the file has no header line naming its columns"});
        break;
      }
  }
}

bool TsvTable::ReadHeader(int lineNo, const std::vector<std::string>& header,
                          const std::vector<ColumnSpec>& columns,
                          std::vector<SourceError>& errors) {
  std::vector<std::string> names, problems;
  for (const auto& column : columns) names.push_back(column.name);
  int firstBad = 0;
  for (size_t c = 0; c < header.size(); ++c) {
    const std::string& name = header[c];
    std::string problem;
    if (std::find(names.begin(), names.end(), name) == names.end()) {
      problem = "unknown column \"" + EchoText(name) + "\"";
      if (std::string closest = ClosestName(name, names); !closest.empty())
        problem += " (did you mean \"" + closest + "\"?)";
    } else if (!index_.emplace(name, c).second) {
      problem = "column \"" + name + "\" is named twice";
    }
    if (problem.empty()) continue;
    problems.push_back(problem);
    // firstBad is the 1-based position of the first bad header field; it stays 0 when the only
    // problem is a missing required column.
    if (firstBad == 0) firstBad = static_cast<int>(c + 1);
  }
  for (const auto& column : columns)
    if (column.required && !index_.count(column.name))
      problems.push_back("the required column \"" + column.name + "\" is missing");
  if (problems.empty()) return true;
  std::string message = "the header line names the columns wrongly: ";
  for (size_t p = 0; p < problems.size(); ++p) message += (p ? "; " : "") + problems[p];
  std::string allowed;
  for (const auto& column : columns) allowed += (allowed.empty() ? "" : ", ") + column.name;
  errors.push_back({file_, lineNo, firstBad, message + ". The columns are " + allowed});
  // Clearing the index makes Has false and Get empty for every column of a rejected table.
  index_.clear();
  return false;
}

const std::string& TsvTable::Get(const TsvRow& row, const std::string& column) const {
  // A static empty string gives absent columns a reference that outlives the call.
  static const std::string kEmpty;
  auto it = index_.find(column);
  return it == index_.end() ? kEmpty : row.fields[it->second];
}

int TsvTable::ColumnNumber(const std::string& column) const {
  auto it = index_.find(column);
  return it == index_.end() ? 0 : static_cast<int>(it->second + 1);
}

}  // namespace tavra::datatool
