#pragma once
// Every rule the program relies on in a pair of data files: the bytes of each record, each
// field, and every relation between the tables (a call lies in its station's range and in
// its train's run, a fixed fare's train calls at both of its stations, the searched tables
// are in order). The loader applies them before the first answer, and `tavra-data check`
// reports what they find; neither knows a rule the other does not.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/timetable_data.h"

namespace tavra {

// The first of `count` records of `section` at `bytes` whose bytes break the rules: text in
// GBK without control characters, and ASCII but in a station's name and the spare records.
struct BadRecord {
  int row = -1;              // counted from the first record given; -1: none
  const char* problem = "";  // "the record is not valid GBK text"
  bool Found() const { return row >= 0; }
};
BadRecord FindBadRecord(unsigned section, const unsigned char* bytes, int count);

// "StationTable row 5: the record is not valid GBK text"
std::string BadRecordText(unsigned section, int row, const char* problem);

// Checks the fields and relations of the loaded tables; stops after `limit` problems. Each
// problem is one line naming the table, the row and what is wrong.
std::vector<std::string> CheckTables(const TimetableData& data, size_t limit = SIZE_MAX);

}  // namespace tavra
