#pragma once
// Comma-separated values as RFC 4180 writes them, for spreadsheets and scripts.
#include <string>
#include <string_view>
#include <vector>

namespace tavra::cli {

// One record: the fields joined by commas, a field that holds a comma, a double quote or a
// line break put in double quotes (its own quotes doubled), and the line ended by CRLF.
std::string CsvRecord(const std::vector<std::string>& fields);

}  // namespace tavra::cli
