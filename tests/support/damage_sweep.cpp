/*
 * Damages a known-good pair of timetable files, the index and the records, in one random way at a
 * time, and classifies how the loader, the checker and six user queries react. Sweep::Damage
 * returns a changed copy of good_ and a text naming the change. Sweep::Try compares the checker's
 * verdict with the loader's. When both accept, it dumps, reparses and recompiles the loaded data
 * into an oracle, then compares Ask's answers on the damaged data with those on the oracle. Tally
 * counts the outcomes and keeps the first twenty failure lines.
 */
#include "support/damage_sweep.h"

#include <algorithm>

#include "app/query_controls.h"
#include "app/query_core.h"
#include "data/loader.h"
#include "data/lookup.h"
#include "datatool/checker.h"
#include "datatool/compiler.h"
#include "datatool/dumper.h"
#include "datatool/source_reader.h"
#include "format/index_file.h"
#include "format/record_layouts.h"
#include "platform/user_messages.h"
#include "platform/utf8.h"
#include "resources/fixed_texts.h"

namespace tavra::sweep {
namespace {

// Collects every message as one line of said, so a query's messages can be compared as text along
// with its list.
class Messages : public UserMessages {
 public:
  void Message(std::u16string_view text, std::u16string_view) override { Say(text); }
  bool Question(std::u16string_view text, std::u16string_view) override {
    Say(text);
    return false;  // a terminal without a user: every question is answered No
  }
  void AppMessage(std::u16string_view text) override { Say(text); }
  void Say(std::u16string_view text) {
    said += text;
    said += u'\n';
  }
  std::u16string said;
};

// One query's answer as a user would see it: 0 answered, 1 its input refused, 2 the
// damaged-file message; the lines, the count and every message.
struct Answer {
  int status = 0;
  std::u16string text;
  // The defaulted equality compares status and text together; Try uses it to match a damaged
  // answer with the oracle's.
  bool operator==(const Answer&) const = default;
};

// Joins each row's cells with tabs, one row per line, then adds the count label, so the list and
// its count are both compared.
std::u16string ListText(const QueryCore& core, const PlainQueryControls& controls) {
  std::u16string text;
  for (int r = 0; r < core.m_list.RowCount(); ++r) {
    for (std::u16string_view cell : core.m_list.Row(r).texts) {
      text += cell;
      text += u'\t';
    }
    text += u'\n';
  }
  return text + controls.countLabel + u'\n';
}

// Each list query gets a fresh QueryCore with its own controls and messages, so one query's
// messages never appear in another's answer.
std::array<Answer, 6> Ask(const TimetableData& data, const Queries& q) {
  std::array<Answer, 6> answers;
  auto list = [&](size_t i, std::u16string_view mode, std::u16string_view a, std::u16string_view b,
                  QueryCore*& keep, PlainQueryControls& controls, Messages& messages,
                  std::unique_ptr<QueryCore>& core) {
    // The core is stored in the caller's array, so the pointer kept in keep stays valid after the
    // lambda returns; the stop-list step below relies on this.
    core = std::make_unique<QueryCore>(data, controls, messages);
    ChoiceList offered;
    controls.mode = mode;
    // Each edit-change handler runs right after its field is set. Train-number mode sets only the
    // field and calls no handler.
    if (mode == texts::kModeStationToStation) {
      controls.from = a;
      core->OnFromEditChange(offered);
      controls.to = b;
      core->OnToEditChange(offered);
    } else if (mode == texts::kModeTrainNumber) {
      controls.trainNo = a;
    } else {
      controls.station = a;
      core->OnStationEditChange(offered);
    }
    const bool ok = core->OnQuery();
    // A failed query counts as 2 when the core's damage record reports a find, and as 1 for any
    // other refusal.
    answers[i].status = ok ? 0 : core->Damage().Found() ? 2 : 1;
    answers[i].text = ListText(*core, controls) + messages.said;
    keep = core.get();
  };
  PlainQueryControls c[4];
  Messages m[4];
  std::unique_ptr<QueryCore> cores[4];
  QueryCore* between = nullptr;
  QueryCore* unused = nullptr;
  list(0, texts::kModeStationToStation, q.from, q.to, between, c[0], m[0], cores[0]);
  // The second query names only a departure station and leaves the destination empty.
  list(1, texts::kModeStationToStation, q.fromAll, u"", unused, c[1], m[1], cores[1]);
  list(2, texts::kModeTrainNumber, q.train, u"", unused, c[2], m[2], cores[2]);
  list(3, texts::kModeStation, q.station, u"", unused, c[3], m[3], cores[3]);
  // The stop list of the first line of the first query.
  if (answers[0].status == 0 && between->m_list.RowCount() > 0) {
    // If the first query failed or listed nothing, answers[4] keeps status 0 and an empty text.
    // Otherwise each stop becomes one tab-separated line.
    const bool ok = between->OnResultClick(0);
    answers[4].status = ok ? 0 : between->Damage().Found() ? 2 : 1;
    if (ok)
      for (const StopLine& s : between->m_pApp->m_stopLines)
        answers[4].text += s.km + u'\t' + s.station + u'\t' + s.arrival + u'\t' + s.departure +
                           u'\t' + s.day + u'\t' + s.speed + u'\n';
  }
  ChoiceList offered;
  // answers[5] lists the station names matched by the typed key; its status always stays 0.
  MatchStationsByKey(data, q.typed, offered);
  for (const std::u16string& name : offered.items) answers[5].text += name + u'\n';
  return answers;
}

// The timetable a publisher gets by dumping the files and building the dump.
bool Rebuild(const TimetableData& data, Files& out, std::string& why) {
  // source holds the dumped data and reread the same data after formatting and parsing it back.
  datatool::TimetableSource source, reread;
  std::vector<datatool::SourceError> errors;
  if (datatool::DumpTimetable(data, source, errors)) {
    std::vector<datatool::SourceFile> files;
    for (auto& [name, text] : datatool::FormatSource(source)) files.push_back({name, text});
    // Parse errors go into the same vector as dump errors, and compiling runs only when none was
    // recorded.
    datatool::ParseSource(files, reread, errors);
    datatool::DataFiles compiled;
    if (errors.empty() && datatool::CompileSource(reread, compiled, errors)) {
      out = {compiled.index, compiled.records};
      return true;
    }
  }
  // When no error was recorded, why says the dump failed; otherwise it gives the first error.
  why = errors.empty() ? "the dump failed" : errors.front().Text();
  return false;
}

// Indexed like the answers from Ask.
const char* kQueryNames[6] = {"between", "from all", "train", "station", "stops", "stations"};

// Every row field with the table it names, for changes that keep a field's digits.
struct RowField {
  // section is the table holding the field, and target is the table whose rows the field's value
  // numbers.
  unsigned section;
  RecordField field;
  unsigned target;
};
const RowField kRowFields[] = {
    {StationKeyTable, station_key_record::kStation, StationTable},
    {KeyLetterTable, key_letter_record::kFirstKey, StationKeyTable},
    {KeyLetterTable, key_letter_record::kLastKey, StationKeyTable},
    {StationTable, station_record::kFirstCall, StopTable},
    {StationTable, station_record::kLastCall, StopTable},
    {StationTable, station_record::kFirstFare, StationFareTable},
    {StationTable, station_record::kLastFare, StationFareTable},
    {TrainDigitTable, train_digit_record::kFirstNumber, NumberTrainIndex},
    {TrainDigitTable, train_digit_record::kLastLetter, LetterTrainIndex},
    {NumberTrainIndex, number_index_record::kTrain, TrainTable},
    {LetterTrainIndex, letter_index_record::kTrain, TrainTable},
    {TrainTable, train_record::kOriginStation, StationTable},
    {TrainTable, train_record::kTerminalStation, StationTable},
    {TrainTable, train_record::kFirstRun, TrainStopTable},
    {TrainTable, train_record::kLastRun, TrainStopTable},
    {TrainTable, train_record::kOriginCall, StopTable},
    {TrainTable, train_record::kTerminalCall, StopTable},
    {TrainStopTable, train_stop_record::kCall, StopTable},
    {StopTable, stop_record::kStation, StationTable},
    {StopTable, stop_record::kTrain, TrainTable},
    {StopTable, stop_record::kFareRow, FareDistanceTable},
    {FareBandIndexTable, fare_band_index_record::kFirstBand, FareBandTable},
    {StationFareTable, station_fare_record::kToStation, StationTable},
    {StationFareTable, station_fare_record::kTrain, TrainTable},
    {RateTable, rate_record::kTrain, TrainTable},
};

// A section's offset in the records is the sum of the lengths of all sections before it: lengths
// 100 and 60 put section 2 at 160.
size_t SectionStart(const std::string& index, unsigned section) {
  size_t at = 0;
  for (unsigned k = 0; k < section; ++k) at += static_cast<size_t>(ReadSectionLength(index, k));
  return at;
}

// Integer division, so a trailing partial record is not counted.
int Rows(const std::string& index, unsigned section) {
  return ReadSectionLength(index, section) / kRecordWidth[section];
}

// Left-pads with zeros to digits and returns longer texts unchanged: Padded(42, 5) gives "00042".
std::string Padded(long long value, size_t digits) {
  std::string text = std::to_string(value);
  return std::string(digits > text.size() ? digits - text.size() : 0, '0') + text;
}

}  // namespace

// Indexed by the Outcome value, so the order of the names must follow the enum's order.
const char* OutcomeName(Outcome outcome) {
  static const char* const names[kOutcomes] = {
      "unchanged",    "refused at load", "refused by a query", "answered as the rebuilt files",
      "WRONG ANSWER", "WRONG STATUS 1",  "CHECK DISAGREES",    "NOT REBUILDABLE"};
  return names[static_cast<int>(outcome)];
}

Sweep::Sweep(Files good, Queries queries) : good_(std::move(good)), queries_(std::move(queries)) {}

// Each call starts from good_, so damage never accumulates between calls. Some cases append to
// what and others assign it.
Files Sweep::Damage(std::mt19937& random, bool indexFile, std::string& what) const {
  Files f = good_;
  // below(n) gives a value in [0, n), and 0 when n is 0 rather than dividing by zero.
  auto below = [&](size_t n) { return static_cast<size_t>(random() % std::max<size_t>(n, 1)); };
  if (indexFile) {
    const unsigned k = static_cast<unsigned>(below(kSectionCount));
    const int32_t length = ReadSectionLength(f.index, k);
    const int32_t width = kRecordWidth[k];
    switch (below(4)) {
      case 0: {  // a few random bytes anywhere in the index
        // One to three bytes; the same position may be hit twice.
        for (size_t n = 1 + below(3); n > 0; --n) {
          const size_t at = below(f.index.size());
          f.index[at] = static_cast<char>(random());
          what += "index byte " + std::to_string(at) + "; ";
        }
        return f;
      }
      case 1: {  // a section a record or a byte longer or shorter
        // delta is plus or minus one record or one byte: a width of 20 gives +20, −20, +1 or −1.
        const int32_t delta = (below(2) ? width : 1) * (below(2) ? 1 : -1);
        WriteIndexInt(f.index, index_file::kSectionLength.At(k), length + delta);
        what = "section " + std::to_string(k) + " length " + std::to_string(delta);
        return f;
      }
      case 2: {  // two neighbouring lengths swapped, or one moved to the next
        // The last section pairs with the first.
        const unsigned n = (k + 1) % kSectionCount;
        const int32_t next = ReadSectionLength(f.index, n);
        WriteIndexInt(f.index, index_file::kSectionLength.At(k), next);
        WriteIndexInt(f.index, index_file::kSectionLength.At(n), length);
        what = "sections " + std::to_string(k) + " and " + std::to_string(n) + " swapped";
        return f;
      }
      default: {  // one byte of a length
        // Picks one of the four bytes starting at 4 × k.
        const size_t at = 4 * k + below(4);
        f.index[at] = static_cast<char>(random());
        what = "length byte " + std::to_string(at);
        return f;
      }
    }
  }
  switch (below(5)) {
    case 0: {  // random bytes
      for (size_t n = 1 + below(3); n > 0; --n) {
        const size_t at = below(f.records.size());
        f.records[at] = static_cast<char>(random());
        what += "byte " + std::to_string(at) + "; ";
      }
      return f;
    }
    case 1: {  // a digit to another digit
      // Tries up to 100 random positions for an ASCII digit; if none is found, f is returned
      // unchanged and Try reports it as unchanged.
      for (int tries = 0; tries < 100; ++tries) {
        const size_t at = below(f.records.size());
        if (f.records[at] < '0' || f.records[at] > '9') continue;
        // Adding 1 to 9 modulo 10 always changes the digit: '7' with below(9) = 4 gives (7 + 1 +
        // 4) % 10 = 2.
        f.records[at] = static_cast<char>('0' + (f.records[at] - '0' + 1 + below(9)) % 10);
        what = "digit at " + std::to_string(at);
        return f;
      }
      return f;
    }
    case 2: {  // a station name made invalid GBK: a lone lead byte, a bad trail, a control byte
      // Picks a random station row, then one random byte inside its name field.
      const int row = static_cast<int>(below(static_cast<size_t>(Rows(f.index, StationTable))));
      const size_t at = SectionStart(f.index, StationTable) +
                        static_cast<size_t>(row * kRecordWidth[StationTable]) +
                        station_record::kName.pos + below(station_record::kName.Bytes());
      const char bad[] = {'\x7f', '\x81', '\xff', '\x01', ' '};
      f.records[at] = bad[below(sizeof bad)];
      what = "name byte " + std::to_string(at);
      return f;
    }
    default: {  // a row field: out of its table, or to another row of it
      const RowField& rf = kRowFields[below(std::size(kRowFields))];
      const int rows = Rows(f.index, rf.section);
      // An empty section has no row to change, so the files are returned unchanged.
      if (rows == 0) return f;
      const int row = static_cast<int>(below(static_cast<size_t>(rows)));
      const int targetRows = Rows(f.index, rf.target);
      // Half the time the value is a row of the target table. Otherwise it lies just past the end,
      // capped at one below AllNines: with 50 target rows it is 50, 51 or 52.
      const bool inRange = below(2) == 0;
      const long long most = AllNines(rf.field) - 1;
      const long long value =
          inRange ? static_cast<long long>(below(static_cast<size_t>(std::max(targetRows, 1))))
                  : std::min<long long>(most, targetRows + static_cast<long long>(below(3)));
      const size_t at = SectionStart(f.index, rf.section) +
                        static_cast<size_t>(row * kRecordWidth[rf.section]) + rf.field.pos;
      // Padding keeps the field at its width, so the bytes after it stay where they were.
      f.records.replace(at, rf.field.len, Padded(value, rf.field.len));
      what = std::string(SectionName(rf.section)) + " row " + std::to_string(row) + " " +
             rf.field.name + " := " + std::to_string(value);
      return f;
    }
  }
}

Outcome Sweep::Try(const Files& files, std::string& detail) const {
  // Damage that left both files identical is counted apart and never loaded.
  if (files.index == good_.index && files.records == good_.records) return Outcome::kUnchanged;
  const bool checkAccepts = datatool::CheckDataFiles(files.index, files.records).empty();
  TimetableData data;
  if (LoadTimetableFromBytes(data, files.index, files.records) != kLoadComplete) {
    const std::string& file = data.loadError.file;
    // A load failure counts as refused at load only when the checker refuses too and the error
    // names one of the two data files; anything else is a disagreement.
    if (checkAccepts || (file != kIndexFileName && file != kRecordFileName)) {
      detail = "the loader refuses what check accepts: " + data.loadError.Text();
      return Outcome::kCheckDisagrees;
    }
    return Outcome::kRefusedAtLoad;
  }
  // The loader accepted, so a checker refusal is a disagreement as well.
  if (!checkAccepts) {
    detail = "the loader accepts what check refuses";
    return Outcome::kCheckDisagrees;
  }
  Files rebuilt;
  if (!Rebuild(data, rebuilt, detail)) return Outcome::kNotRebuildable;
  TimetableData oracle;
  if (LoadTimetableFromBytes(oracle, rebuilt.index, rebuilt.records) != kLoadComplete) {
    detail = "the rebuilt files do not load: " + oracle.loadError.Text();
    return Outcome::kNotRebuildable;
  }
  // The same queries run on the damaged data and on the oracle rebuilt from it.
  const std::array<Answer, 6> got = Ask(data, queries_), want = Ask(oracle, queries_);
  bool refused = false;
  for (size_t i = 0; i < got.size(); ++i) {
    // The damaged-file message is an accepted answer and is not compared; it only makes the
    // outcome a refusal by a query.
    if (got[i].status == 2) {
      refused = true;
      continue;
    }
    if (got[i] == want[i]) continue;
    detail = std::string(kQueryNames[i]) + ": status " + std::to_string(got[i].status) + " \"" +
             Utf16ToUtf8(got[i].text.substr(0, 300)) + "\" where the rebuilt files give status " +
             std::to_string(want[i].status) + " \"" + Utf16ToUtf8(want[i].text.substr(0, 300)) +
             "\"";
    // The first query that differs decides. A wrong refusal is reported apart from a wrong text,
    // and both texts are cut to 300 UTF-16 units.
    return got[i].status == 1 ? Outcome::kWrongStatus1 : Outcome::kWrongAnswer;
  }
  return refused ? Outcome::kRefusedByQuery : Outcome::kAnswered;
}

// Every outcome is counted, but only the first twenty failures keep a line.
void Tally::Add(Outcome outcome, const std::string& what, const std::string& detail) {
  ++counts[static_cast<size_t>(outcome)];
  if (IsFailure(outcome) && failures.size() < 20)
    failures.push_back(std::string(OutcomeName(outcome)) + ": " + what + ": " + detail);
}

// Sums the counts of the outcomes IsFailure marks.
int Tally::Failures() const {
  int n = 0;
  for (int o = 0; o < kOutcomes; ++o)
    if (IsFailure(static_cast<Outcome>(o))) n += counts[static_cast<size_t>(o)];
  return n;
}

// Gives every outcome as "count name", comma-separated, then one indented line per kept failure.
std::string Tally::Text() const {
  std::string text;
  for (int o = 0; o < kOutcomes; ++o)
    text += std::string(o ? ", " : "") + std::to_string(counts[static_cast<size_t>(o)]) + " " +
            OutcomeName(static_cast<Outcome>(o));
  for (const std::string& f : failures) text += "\n  " + f;
  return text;
}

}  // namespace tavra::sweep
