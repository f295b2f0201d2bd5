/*
 * Joins fields into one RFC 4180 record; a field holding a comma, double quote, CR or LF is quoted
 * with its quotes doubled, so a"b becomes "a""b".
 */
#include "csv_writer.h"

namespace tavra::cli {

std::string CsvRecord(const std::vector<std::string>& fields) {
  std::string record;
  for (size_t k = 0; k < fields.size(); ++k) {
    if (k > 0) record += ',';
    const std::string& field = fields[k];
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
      record += field;
      continue;
    }
    record += '"';
    for (char c : field) {
      if (c == '"') record += '"';
      record += c;
    }
    record += '"';
  }
  return record + "\r\n";
}

}  // namespace tavra::cli
