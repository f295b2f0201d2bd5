/*
 * Checks loaded timetable tables against the format's rules in two layers. FindBadRecord runs on
 * each section's raw bytes as the loader reads it and reports the first record whose bytes are not
 * the allowed ASCII or GBK text. CheckTables then runs the Rules passes over the decoded tables,
 * collecting messages of the form "Section row N: what" until `limit` problems are found. The
 * passes share state: Stations fills the call owners that Calls reads, TrainIndexes fills the
 * index counts and Trains fills the run owners that it later scans, so Run's order matters.
 */
#include "data/table_rules.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "data/field_rules.h"
#include "data/parsed_records.h"
#include "data/record_fields.h"
#include "data/ride_rules.h"
#include "data/text_compare.h"
#include "format/size_limits.h"
#include "platform/gbk_codec.h"
#include "platform/utf8.h"

namespace tavra {
namespace {

// Printable ASCII is 0x20 to 0x7E; 0x7F counts as a control character here.
bool IsPrintable(unsigned char b) {
  return b >= 0x20 && b < 0x7F;
}

// The first byte of `n` that is not printable ASCII, or n. Records are read eight bytes
// at a time: a word holds such a byte when one of its bytes is below 0x20 or above 0x7E.
size_t FirstNotPrintable(const unsigned char* p, size_t n) {
  constexpr uint64_t kOnes = 0x0101010101010101u, kHigh = 0x8080808080808080u;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    // A byte below 0x20 with its high bit clear wraps to a high bit when 0x20 is taken from it,
    // e.g. 0x1F becomes 0xFF, and ~w keeps that bit only for bytes below 0x80.
    const uint64_t below = (w - 0x20 * kOnes) & ~w & kHigh;
    // Adding one sets the high bit of 0x7F (it becomes 0x80), and OR-ing with w keeps the high bit
    // of any byte from 0x80 up, so every byte above 0x7E is caught.
    const uint64_t above = ((w + kOnes) | w) & kHigh;
    // The word test only decides where the fast scan stops; the byte loop below then finds the
    // exact first bad byte, starting from that word.
    if (below | above) break;
  }
  while (i < n && IsPrintable(p[i])) ++i;
  return i;
}

// GBK text of printable characters: the single bytes printable ASCII (or the euro sign),
// the double bytes defined characters.
bool IsGbkText(const unsigned char* p, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (p[i] < 0x80) {
      if (!IsPrintable(p[i])) return false;
      continue;
    }
    // A lead byte of 0x80 stands alone; any other byte from 0x80 up opens a two-byte pair, and a
    // pair cut off by the end of the run fails.
    const size_t len = p[i] == 0x80 ? 1 : 2;
    if (i + len > n || !IsValidGbk(std::string_view(reinterpret_cast<const char*>(p + i), len)))
      return false;
    // Together with the loop's ++i this steps over the second byte of a pair.
    i += len - 1;
  }
  return true;
}

// Why the record's bytes break the rules (its ASCII part being `ascii` bytes), or null.
const char* RecordBytesProblem(const unsigned char* p, size_t width, size_t ascii) {
  // The fixed ASCII fields come first; their first bad byte decides which message is given.
  const size_t bad = FirstNotPrintable(p, ascii);
  if (bad < ascii) {
    if (p[bad] == 0) return "the record holds a NUL byte";
    if (p[bad] < 0x80) return "the record holds a control character";
    // A high byte in the ASCII part is told apart by validating the whole record: valid GBK means
    // the characters stand in the wrong field, not that the bytes are broken.
    return IsValidGbk(std::string_view(reinterpret_cast<const char*>(p), width))
               ? "a field that must be ASCII holds other characters"
               : "the record is not valid GBK text";
  }
  // The remaining bytes only have to be GBK text; a NUL among them gets its own message, checked
  // before the generic one.
  if (ascii < width && !IsGbkText(p + ascii, width - ascii)) {
    return std::memchr(p + ascii, 0, width - ascii) ? "the record holds a NUL byte"
                                                    : "the record is not valid GBK text";
  }
  return nullptr;
}

// A spare record is carried as it is: any GBK text.
size_t AsciiPart(unsigned section) {
  // With zero ASCII bytes, RecordBytesProblem sends the whole record through IsGbkText.
  return section == SpareTable ? 0 : AsciiBytes(section);
}

// Text padded with blanks on the right: at least one character, no blank before the padding.
bool IsPaddedText(std::u16string_view text) {
  // For example "AB  " passes, while "A B " (blank inside) and "    " (nothing but padding) fail.
  const std::u16string_view t = TrimRight(text);
  return !t.empty() && t.find(u' ') == std::u16string_view::npos;
}

// Runs the whole-table passes over one TimetableData. Each pass checks its own fields and the
// references into other sections, and records messages in `problems` until `limit_` of them are
// found.
class Rules {
 public:
  Rules(const TimetableData& d, size_t limit) : d_(d), limit_(limit) {}

  std::vector<std::string> problems;

  // With a limit of one, as the loader passes, the first problem makes Done() true, so no later
  // pass runs on tables that already failed.
  void Run() {
    Counts();
    if (!Done()) Stations();
    if (!Done()) Calls();
    if (!Done()) TrainIndexes();
    if (!Done()) Trains();
    if (!Done()) FarePlans();
    if (!Done()) Fares();
  }

 private:
  // Once the limit is reached, Problem and Whole drop any further messages silently.
  bool Done() const { return problems.size() >= limit_; }
  void Problem(unsigned section, int row, const std::string& what) {
    if (!Done())
      problems.push_back(std::string(SectionName(section)) + " row " + std::to_string(row) + ": " +
                         what);
  }
  void Whole(const std::string& what) {
    if (!Done()) problems.push_back(what);
  }
  // Rows are always addressed through the decoded tables; the passes never touch the raw bytes.
  std::u16string_view Rec(unsigned section, int row) const { return d_.Table(section).Record(row); }
  int Rows(unsigned section) const { return d_.Table(section).size(); }
  int Int(unsigned section, int row, const RecordField& field) const {
    return ReadInt(Rec(section, row), field);
  }

  // A field of decimal digits.
  bool Digits(unsigned section, int row, const RecordField& field, const char* what) {
    const std::u16string_view f = Field(Rec(section, row), field);
    if (IsNumberText(f, field.Length())) return true;
    Problem(section, row, std::string(what) + " \"" + Utf16ToUtf8(f) + "\" is not a number");
    return false;
  }
  // A reference to a row of `target` (or "none" when `noneOk`); true when it names a row.
  bool Ref(unsigned section, int row, const RecordField& field, unsigned target, const char* what,
           bool noneOk = false) {
    // NumberValue gives -1 for any text that is not exactly the field's width of digits, so a
    // non-number never reads as a row.
    const std::u16string_view f = Field(Rec(section, row), field);
    const int r = NumberValue(f, field.Length());
    // Example with a 5-digit field and 10 target rows: "00003" passes, "00012" is reported as
    // beyond the table, "00x12" as not a number.
    if (r >= 0 && r < Rows(target)) return true;
    // An accepted "none" returns false without a problem, so callers must not read the field as a
    // row.
    if (noneOk && r == AllNines(field)) return false;
    if (r < 0)
      Problem(section, row, std::string(what) + " \"" + Utf16ToUtf8(f) + "\" is not a number");
    else
      Problem(section, row,
              std::string(what) + " " + std::to_string(r) + " is beyond " + SectionName(target) +
                  " (" + std::to_string(Rows(target)) + " rows)");
    return false;
  }
  // An inclusive range of `target` rows; an empty range has last = first - 1.
  bool Range(unsigned section, int row, const RecordField& firstField, const RecordField& lastField,
             unsigned target, const char* what, int& first, int& last) {
    if (!Digits(section, row, firstField, what) || !Digits(section, row, lastField, what))
      return false;
    first = Int(section, row, firstField);
    last = Int(section, row, lastField);
    // Example with 10 target rows: 3-7 passes, 7-6 is an empty range and passes, 7-3 and 3-10 are
    // reported.
    if (last != first - 1 && (last < first || last >= Rows(target))) {
      Problem(section, row,
              std::string(what) + " " + std::to_string(first) + "-" + std::to_string(last) +
                  " is not a range of " + SectionName(target) + " (" +
                  std::to_string(Rows(target)) + " rows)");
      return false;
    }
    return true;
  }
  void Time(unsigned section, int row, const RecordField& field, const char* what) {
    const std::u16string_view t = Field(Rec(section, row), field);
    if (!IsClockTime(t) && !IsNoTime(t))
      Problem(section, row, std::string(what) + " \"" + Utf16ToUtf8(t) + "\" is not a time HHMM");
  }
  void Padded(unsigned section, int row, const RecordField& field, const char* what) {
    const std::u16string_view t = Field(Rec(section, row), field);
    if (!IsPaddedText(t))
      Problem(section, row,
              std::string(what) + " \"" + Utf16ToUtf8(t) +
                  "\" is not a text without blanks, padded with blanks on the right");
  }
  // Each row of `rows` whose key starts with `first` + n lies in the range of row n of `index`
  // and no other row does; `keyPos` is where the key starts.
  void Buckets(unsigned indexSection, const RecordField& firstField, const RecordField& lastField,
               int buckets, char16_t first, unsigned rows, size_t keyPos);

  // The passes, called by Run in this order; each later one may rely on vectors filled by an
  // earlier one.
  void Counts();
  void Stations();
  void Calls();
  void TrainIndexes();
  void Trains();
  void TrainRun(int train, int first, int last);
  void FarePlans();
  void Fares();
  bool CallsInOrder(int train, int from, int to);

  const TimetableData& d_;
  size_t limit_;
  // Filled by Stations and read by Calls: a call must name the station whose range holds it.
  std::vector<int> owner_;    // per call: the station whose range holds it, or -1
  std::vector<int> runOf_;    // per run row: the train whose run holds it, or -1
  // Set by TrainRun; Trains then reports every call not listed in its train's run.
  std::vector<bool> inRun_;   // per call: listed in its train's run
  // Counted from both train indexes; a train no index row finds is reported in Trains.
  std::vector<int> indexed_;  // per train: the index rows that find it
};

void Rules::Counts() {
  for (unsigned k = 0; k < kSectionCount; ++k)
    if (Rows(k) > kMaxRows[k])
      Whole(std::string(SectionName(k)) + " has " + std::to_string(Rows(k)) + " rows; at most " +
            std::to_string(kMaxRows[k]) + " are allowed");
  // These two sections are lookup tables with one row per letter or digit, so their row counts are
  // fixed.
  if (Rows(KeyLetterTable) != key_letter_record::kLetters)
    Whole("KeyLetterTable has " + std::to_string(Rows(KeyLetterTable)) +
          " rows; the letters A-Z need 26");
  if (Rows(TrainDigitTable) != train_digit_record::kDigits)
    Whole("TrainDigitTable has " + std::to_string(Rows(TrainDigitTable)) +
          " rows; the digits 0-9 need 10");
  // The kept counts come from the section lengths the loader read, so these lines compare the
  // index file's lengths with the tables built from them.
  if (d_.stationCount != Rows(StationTable))
    Whole("StationKeyTable has " + std::to_string(d_.stationCount) + " rows but StationTable has " +
          std::to_string(Rows(StationTable)) + "; there is one key row per station");
  if (d_.fareBandIndexCount != Rows(FareBandIndexTable) || d_.rateCount != Rows(RateTable))
    Whole("the kept record counts differ from the tables");
}

void Rules::Buckets(unsigned indexSection, const RecordField& firstField,
                    const RecordField& lastField, int buckets, char16_t first, unsigned rows,
                    size_t keyPos) {
  // The rows of one bucket stand together when the keys are in order (checked on its own):
  // where each bucket's rows begin and end and how many there are, in one pass.
  std::vector<int> begin(static_cast<size_t>(buckets), -1), end(begin), count(begin.size(), 0);
  // Rows whose key is empty or does not start with a character of the bucket range are left out,
  // so no bucket counts them.
  for (int k = 0; k < Rows(rows); ++k) {
    const std::u16string_view key = Field(Rec(rows, k), keyPos, 1);
    // For letters, first is 'A' and buckets 26: a key starting with 'C' falls in bucket 2.
    if (key.empty() || key[0] < first || key[0] >= first + buckets) continue;
    const size_t b = static_cast<size_t>(key[0] - first);
    if (begin[b] < 0) begin[b] = k;
    end[b] = k;
    ++count[b];
  }
  for (int b = 0; b < buckets && b < Rows(indexSection); ++b) {
    const size_t i = static_cast<size_t>(b);
    // An index row holding "none" keeps from=-1 and to=-2, which is an empty range.
    int from = -1, to = -2;
    if (!IsNone4(Field(Rec(indexSection, b), firstField)) &&
        !Range(indexSection, b, firstField, lastField, rows, "rows", from, to))
      continue;
    const bool matches =
        count[i] == 0 ? from > to : from == begin[i] && to == end[i] && count[i] == to - from + 1;
    if (!matches)
      Problem(indexSection, b,
              std::string("the ") + SectionName(rows) + " rows of the " +
                  (first == u'A' ? "letter" : "digit") + " do not match the keys starting with it");
  }
}

void Rules::Stations() {
  std::vector<int> keysOf(static_cast<size_t>(Rows(StationTable)), 0);
  for (int r = 0; r < Rows(StationKeyTable) && !Done(); ++r) {
    const std::u16string_view key = Field(Rec(StationKeyTable, r), station_key_record::kKey);
    const std::u16string_view k = TrimRight(key);
    const bool ok = !k.empty() && std::all_of(k.begin(), k.end(),
                                              [](char16_t c) { return c >= u'A' && c <= u'Z'; });
    if (!ok) Problem(StationKeyTable, r, "key \"" + Utf16ToUtf8(key) + "\" is not capital letters");
    // Only a drop is reported; two equal keys in a row pass this line, and a station with two keys
    // is caught by keysOf below.
    if (r > 0 && TextGreater(Field(Rec(StationKeyTable, r - 1), station_key_record::kKey), key))
      Problem(StationKeyTable, r, "keys are not in ascending order");
    if (Ref(StationKeyTable, r, station_key_record::kStation, StationTable, "station"))
      ++keysOf[static_cast<size_t>(Int(StationKeyTable, r, station_key_record::kStation))];
  }
  // Each station needs exactly one key row: zero or two are both reported.
  for (size_t s = 0; s < keysOf.size() && !Done(); ++s)
    if (keysOf[s] != 1)
      Problem(StationTable, static_cast<int>(s),
              "the station has " + std::to_string(keysOf[s]) + " key rows; one is needed");
  using key_letter_record::kFirstKey, key_letter_record::kLastKey;
  Buckets(KeyLetterTable, kFirstKey, kLastKey, key_letter_record::kLetters,
          key_letter_record::kLetterOfFirstRow, StationKeyTable, station_key_record::kKey.pos);

  // Every call belongs to exactly the station whose range holds it.
  owner_.assign(static_cast<size_t>(Rows(StopTable)), -1);
  for (int s = 0; s < Rows(StationTable) && !Done(); ++s) {
    using namespace station_record;
    const std::u16string_view rec = Rec(StationTable, s);
    const std::u16string_view name = TrimRight(Field(rec, kName));
    // U+3000 is the ideographic space; a name with it inside is refused just like one with an
    // ASCII blank.
    if (name.empty() || name.find_first_of(u" \u3000") != std::u16string_view::npos)
      Problem(StationTable, s, "the name \"" + Utf16ToUtf8(name) + "\" is empty or has a blank");
    // Checks strict ascending order, so two stations with the same name also fail here.
    if (s > 0 && CompareGbk(Field(Rec(StationTable, s - 1), kName), Field(rec, kName)) >= 0)
      Problem(StationTable, s, "names are not in ascending GBK order (the name search needs it)");
    int first, last;
    if (Range(StationTable, s, kFirstCall, kLastCall, StopTable, "call rows", first, last))
      for (int c = first; c <= last; ++c) {
        int& o = owner_[static_cast<size_t>(c)];
        // An overlap is reported, and the later station then takes the call, so Calls compares the
        // call against that station.
        if (o != -1)
          Problem(StationTable, s,
                  "call row " + std::to_string(c) + " is also in the range of station " +
                      std::to_string(o));
        o = s;
      }
    // A fare range is checked only when both ends are set; with either end "none" the station has
    // no fixed fares, and Fares skips it the same way.
    if (!IsNone5(Field(rec, kFirstFare)) && !IsNone5(Field(rec, kLastFare)))
      Range(StationTable, s, kFirstFare, kLastFare, StationFareTable, "fixed-fare rows", first,
            last);
  }
}

void Rules::Calls() {
  for (int c = 0; c < Rows(StopTable) && !Done(); ++c) {
    using namespace stop_record;
    const int station = NumberValue(Field(Rec(StopTable, c), kStation), kStation.len);
    // The station field is compared with the owner that Stations recorded, so a call outside every
    // range (owner -1) shows up here whenever the field holds a real station number.
    if (owner_[static_cast<size_t>(c)] != station)
      Problem(StopTable, c,
              "the call is at station " + Utf16ToUtf8(Field(Rec(StopTable, c), kStation)) +
                  " but lies in the call range of station " +
                  std::to_string(owner_[static_cast<size_t>(c)]));
    Ref(StopTable, c, kTrain, TrainTable, "train row");
    Digits(StopTable, c, kSeq, "sequence number");
    Digits(StopTable, c, kKm, "distance");
    Time(StopTable, c, kArrive, "arrival");
    Time(StopTable, c, kDepart, "departure");
    const std::u16string_view day = Field(Rec(StopTable, c), kDay);
    if (!IsDayDigit(day)) Problem(StopTable, c, "day \"" + Utf16ToUtf8(day) + "\" is not 0-3");
    Padded(StopTable, c, kRunNumber, "run number");
    // A call may have no fare-distance row, written as all nines.
    Ref(StopTable, c, kFareRow, FareDistanceTable, "fare-distance row", true);
  }
  for (int r = 0; r < Rows(FareDistanceTable) && !Done(); ++r)
    for (size_t k = 0; k < fare_distance_record::kKm.count; ++k)
      Digits(FareDistanceTable, r, fare_distance_record::kKm.At(k), "fare distance");
}

void Rules::TrainIndexes() {
  indexed_.assign(static_cast<size_t>(Rows(TrainTable)), 0);
  // A number led by a digit is four or five digits; the others are a capital letter and one
  // to four digits, or one to three digits.
  for (int r = 0; r < Rows(NumberTrainIndex) && !Done(); ++r) {
    using namespace number_index_record;
    if (Ref(NumberTrainIndex, r, kTrain, TrainTable, "train row"))
      ++indexed_[static_cast<size_t>(Int(NumberTrainIndex, r, kTrain))];
    const std::u16string_view key = Field(Rec(NumberTrainIndex, r), kNumber);
    const std::u16string_view n = TrimRight(key);
    // For example "1234 " and "12345" pass; "123  " fails.
    if ((n.size() != 4 && n.size() != 5) || !IsNumberText(n, n.size()))
      Problem(NumberTrainIndex, r, "number \"" + Utf16ToUtf8(key) + "\" is not 4 or 5 digits");
    if (r > 0 && TextGreater(Field(Rec(NumberTrainIndex, r - 1), kNumber), key))
      Problem(NumberTrainIndex, r, "keys are not in ascending order (the number search needs it)");
  }
  // The letter index is ordered by number part first and prefix second, so the key is built in
  // that order before comparing: "  12A" sorts after "   9B"'s counterpart only by digits, then by
  // letter.
  auto letterKey = [&](int r) {
    const std::u16string_view rec = Rec(LetterTrainIndex, r);
    return std::u16string(Field(rec, letter_index_record::kNumberPart)) +
           std::u16string(Field(rec, letter_index_record::kPrefix));
  };
  for (int r = 0; r < Rows(LetterTrainIndex) && !Done(); ++r) {
    using namespace letter_index_record;
    if (Ref(LetterTrainIndex, r, kTrain, TrainTable, "train row"))
      ++indexed_[static_cast<size_t>(Int(LetterTrainIndex, r, kTrain))];
    const std::u16string_view rec = Rec(LetterTrainIndex, r);
    // A record cut short before the prefix reads as '?', which fails the letter test below.
    const char16_t prefix = Field(rec, kPrefix).empty() ? u'?' : Field(rec, kPrefix)[0];
    const std::u16string_view digits = TrimRight(Field(rec, kNumberPart));
    // A blank prefix allows one to three digits, a letter prefix up to the whole number part.
    const size_t most = prefix == u' ' ? 3 : kNumberPart.len;
    if ((prefix != u' ' && (prefix < u'A' || prefix > u'Z')) || digits.empty() ||
        digits.size() > most || !IsNumberText(digits, digits.size()))
      Problem(LetterTrainIndex, r,
              "number \"" + Utf16ToUtf8(Field(rec, kKey)) +
                  "\" is not a capital letter and 1-4 digits, nor 1-3 digits");
    if (r > 0 && TextGreater(letterKey(r - 1), letterKey(r)))
      Problem(LetterTrainIndex, r, "keys are not in ascending order of number part and prefix");
  }
  using namespace train_digit_record;
  // Both indexes are bucketed by the first digit of the number part, each against its own pair of
  // ranges in TrainDigitTable.
  Buckets(TrainDigitTable, kFirstNumber, kLastNumber, kDigits, kDigitOfFirstRow, NumberTrainIndex,
          number_index_record::kNumber.pos);
  Buckets(TrainDigitTable, kFirstLetter, kLastLetter, kDigits, kDigitOfFirstRow, LetterTrainIndex,
          letter_index_record::kNumberPart.pos);
}

void Rules::Trains() {
  runOf_.assign(static_cast<size_t>(Rows(TrainStopTable)), -1);
  inRun_.assign(static_cast<size_t>(Rows(StopTable)), false);
  std::vector<std::u16string_view> numbers;
  numbers.reserve(static_cast<size_t>(Rows(TrainTable)));
  for (int t = 0; t < Rows(TrainTable) && !Done(); ++t) {
    using namespace train_record;
    const std::u16string_view rec = Rec(TrainTable, t);
    Padded(TrainTable, t, kNumber, "number text");
    // The trimmed number texts are kept for the duplicate search after the loop.
    numbers.push_back(TrimRight(Field(rec, kNumber)));
    if (indexed_[static_cast<size_t>(t)] == 0)
      Problem(TrainTable, t, "no number index finds the train");
    const std::u16string_view attrs = Field(rec, kAttributes);
    if (!IsTrainAttributes(attrs))
      Problem(TrainTable, t,
              "attributes \"" + Utf16ToUtf8(attrs) + "\" are not 4 characters 1/0, 0-7, 1/0, 1/0");
    const std::u16string_view ac = Field(rec, kAirCon);
    if (!IsFlag(ac))
      Problem(TrainTable, t, "air-conditioning flag \"" + Utf16ToUtf8(ac) + "\" is not 0 or 1");
    const std::u16string_view kind = Field(rec, kFareKind);
    if (kind == u" ") Problem(TrainTable, t, "the fare kind is blank");
    // A train with the fare-plan mark takes its fares from a TrainFareTable row; any other kind
    // carries its two percentages in the train record itself.
    if (kind == kFarePlanMark) {
      Ref(TrainTable, t, kFarePlan, TrainFareTable, "fare-plan row");
    } else {
      Digits(TrainTable, t, kPercentA, "percentage A");
      Digits(TrainTable, t, kPercentB, "percentage B");
    }
    int first, last;
    // When the run range is broken there is nothing to walk, so the call checks of TrainRun are
    // skipped for this train.
    if (!Range(TrainTable, t, kFirstRun, kLastRun, TrainStopTable, "run rows", first, last))
      continue;
    TrainRun(t, first, last);
  }
  for (size_t r = 0; r < runOf_.size() && !Done(); ++r)
    if (runOf_[r] < 0) Problem(TrainStopTable, static_cast<int>(r), "no train's run holds the row");
  // A call whose train row is invalid is reported by Ref here and not as outside a run.
  for (size_t c = 0; c < inRun_.size() && !Done(); ++c)
    if (!inRun_[c] && Ref(StopTable, static_cast<int>(c), stop_record::kTrain, TrainTable, "train"))
      Problem(StopTable, static_cast<int>(c), "the call is not in the run of its train");
  // A number text names one train: the queries and the source know trains by it.
  std::vector<int> order(numbers.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  // Sorting row numbers by number text puts equal texts side by side, so one pass over neighbours
  // finds every duplicate.
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return numbers[static_cast<size_t>(a)] < numbers[static_cast<size_t>(b)];
  });
  for (size_t i = 1; i < order.size() && !Done(); ++i)
    if (numbers[static_cast<size_t>(order[i])] == numbers[static_cast<size_t>(order[i - 1])])
      Problem(TrainTable, order[i],
              "the number text is also that of train " + std::to_string(order[i - 1]));
}

// Checks one train's run rows: they belong to no other train, point at calls of this train, keep
// running order, and make possible rides between neighbouring calls; the origin and terminal
// fields must match the first and last calls.
void Rules::TrainRun(int t, int first, int last) {
  using namespace train_record;
  const std::u16string_view rec = Rec(TrainTable, t);
  // A train without calls has no origin and terminal call; a train with calls has both.
  const bool none = first > last;
  for (const RecordField* f : {&kOriginCall, &kTerminalCall}) {
    // For each of the two call fields, "none" must agree with whether the run is empty; a set
    // field of a train with calls must name a call row.
    const bool isNone = IsNone5(Field(rec, *f));
    if (isNone != none)
      Problem(TrainTable, t,
              std::string(f->name) +
                  (none ? " is set for a train without calls" : " is none for a train with calls"));
    else if (!none)
      Ref(TrainTable, t, *f, StopTable, f->name);
  }
  // The station fields of a train without calls may be "none"; otherwise they must name stations.
  for (const RecordField* f : {&kOriginStation, &kTerminalStation})
    if (!none || !IsNone4(Field(rec, *f))) Ref(TrainTable, t, *f, StationTable, f->name);
  int previousSeq = -1;
  StopInfo previous;
  bool previousRead = false;
  for (int r = first; r <= last && !Done(); ++r) {
    int& o = runOf_[static_cast<size_t>(r)];
    // A run row claimed twice is reported, and the later train takes it.
    if (o != -1)
      Problem(TrainTable, t,
              "run row " + std::to_string(r) + " also belongs to train " + std::to_string(o));
    o = t;
    if (!Ref(TrainStopTable, r, train_stop_record::kCall, StopTable, "call")) {
      // Without a readable previous call, no ride is checked across the gap.
      previousRead = false;
      continue;
    }
    const int call = Int(TrainStopTable, r, train_stop_record::kCall);
    const std::u16string_view stopRec = Rec(StopTable, call);
    if (ReadInt(stopRec, stop_record::kTrain) != t) {
      Problem(TrainStopTable, r,
              "call " + std::to_string(call) + " is not a call of train " + std::to_string(t));
      previousRead = false;
      continue;
    }
    inRun_[static_cast<size_t>(call)] = true;
    const int seq = ReadInt(stopRec, stop_record::kSeq);
    // Sequence numbers must rise strictly, e.g. 1, 3, 4 pass while 1, 3, 3 fail.
    if (seq <= previousSeq)
      Problem(TrainStopTable, r,
              "the calls of train " + std::to_string(t) + " are not in running order");
    previousSeq = seq;
    // What a query checks of each ride: distances that grow, arrivals after departures.
    RecordDamage fieldDamage, rideDamage;
    StopInfo stop = ReadStop(d_, call, fieldDamage);
    // Each ride checked is one step between neighbouring calls; the damage ReadStop finds only
    // decides whether the ride can be checked, and the whole-file field checks of Calls report
    // such fields.
    if (previousRead && !fieldDamage.Found()) CheckRide(previous, stop, rideDamage);
    previousRead = !fieldDamage.Found();
    if (rideDamage.Found()) Problem(rideDamage.section, rideDamage.row, rideDamage.FieldText());
    previous = std::move(stop);
    const std::u16string_view station = Field(stopRec, stop_record::kStation);
    if (r == first && Int(TrainTable, t, kOriginCall) != call)
      Problem(TrainTable, t, "the origin call is not the first call of the run");
    if (r == last && Int(TrainTable, t, kTerminalCall) != call)
      Problem(TrainTable, t, "the terminal call is not the last call of the run");
    // The station fields are compared as record text, character for character.
    if (r == first && Field(rec, kOriginStation) != station)
      Problem(TrainTable, t, "the origin station is not the station of the first call");
    if (r == last && Field(rec, kTerminalStation) != station)
      Problem(TrainTable, t, "the terminal station is not the station of the last call");
  }
}

void Rules::FarePlans() {
  using namespace fare_plan_record;
  for (int r = 0; r < Rows(TrainFareTable) && !Done(); ++r) {
    const std::u16string_view rec = Rec(TrainFareTable, r);
    bool ended = false;
    // A blank kind marks an unused segment; every segment after it must be unused too.
    for (size_t s = 0; s < kSegments; ++s) {
      const std::u16string_view kind = Field(rec, kKind.At(s));
      if (kind == u" ") {
        ended = true;
        if (s == 0) Problem(TrainFareTable, r, "the plan has no first segment");
        continue;
      }
      // The segments are numbered by their place: an unused one cannot stand between two.
      if (ended) Problem(TrainFareTable, r, "a segment follows an unused one");
      if (kind == train_record::kFarePlanMark)
        Problem(TrainFareTable, r, "fare kind \"-\" is the mark of a plan row, not a kind");
      Digits(TrainFareTable, r, kPercentA.At(s), "percentage A");
      Digits(TrainFareTable, r, kPercentB.At(s), "percentage B");
      // Segment 0 has no tariff field; segment s takes its tariff from element s - 1.
      if (s > 0) Padded(TrainFareTable, r, kTariff.At(s - 1), "tariff code");
    }
  }
}

// Train `train` calls at station `from` and later at station `to` (numbers as the records
// hold them).
bool Rules::CallsInOrder(int train, int from, int to) {
  // Walks the train's run rows in order: once a call at `from` is passed, a later call at `to` is
  // enough. With runs at stations 3, 7 and 5, 7 then 5 is true and 5 then 7 is false.
  int first, last;
  const std::u16string_view rec = Rec(TrainTable, train);
  first = NumberValue(Field(rec, train_record::kFirstRun), train_record::kFirstRun.len);
  last = NumberValue(Field(rec, train_record::kLastRun), train_record::kLastRun.len);
  bool boarded = false;
  // The run bounds are clamped to the table, as this walk reads them without reporting.
  for (int r = std::max(first, 0); r <= last && r < Rows(TrainStopTable); ++r) {
    const int call = ReadInt(Rec(TrainStopTable, r), train_stop_record::kCall);
    const int station = ReadInt(Rec(StopTable, call), stop_record::kStation);
    if (boarded && station == to) return true;
    // `boarded` is set after testing `to`, so one call cannot be both the boarding and the
    // alighting, and from == to needs two calls at that station.
    boarded = boarded || station == from;
  }
  return false;
}

void Rules::Fares() {
  std::vector<std::u16string_view> tariffs;
  for (int r = 0; r < Rows(FareBandIndexTable) && !Done(); ++r) {
    using namespace fare_band_record;
    Padded(FareBandIndexTable, r, fare_band_index_record::kTariff, "tariff code");
    // Each tariff is kept as its padded field, so two rows are the same tariff only when the whole
    // field matches.
    tariffs.push_back(Field(Rec(FareBandIndexTable, r), fare_band_index_record::kTariff));
    int first, last;
    if (!Range(FareBandIndexTable, r, fare_band_index_record::kFirstBand,
               fare_band_index_record::kLastBand, FareBandTable, "band rows", first, last))
      continue;
    for (int b = first; b <= last; ++b) {
      if (!Digits(FareBandTable, b, kLowestKm, "lowest distance") ||
          !Digits(FareBandTable, b, kHighestKm, "highest distance"))
        continue;
      for (size_t k = 0; k < kAmounts.count; ++k)
        Digits(FareBandTable, b, kAmounts.At(k), "amount");
      for (size_t k = 0; k < kAirConAmounts.count; ++k)
        Digits(FareBandTable, b, kAirConAmounts.At(k), "amount");
      if (Int(FareBandTable, b, kLowestKm) > Int(FareBandTable, b, kHighestKm))
        Problem(FareBandTable, b, "the band ends before it begins");
      // For example bands 1-100 and 101-200 pass, while 100-200 after 1-100 overlaps and is
      // reported.
      if (b > first && Int(FareBandTable, b, kLowestKm) <= Int(FareBandTable, b - 1, kHighestKm))
        Problem(FareBandTable, b,
                "bands of a tariff must ascend without overlap (the band search needs it)");
    }
  }
  // The fares take the first row of a tariff: a second would never be read.
  std::sort(tariffs.begin(), tariffs.end());
  if (std::adjacent_find(tariffs.begin(), tariffs.end()) != tariffs.end())
    Whole("FareBandIndexTable names a tariff code twice");

  for (int s = 0; s < Rows(StationTable) && !Done(); ++s) {
    using namespace station_record;
    const std::u16string_view rec = Rec(StationTable, s);
    if (IsNone5(Field(rec, kFirstFare)) || IsNone5(Field(rec, kLastFare))) continue;
    const int first = ReadInt(rec, kFirstFare), last = ReadInt(rec, kLastFare);
    // The bounds are clamped to the table, and a fare row is tested only when both its station and
    // its train are valid rows.
    for (int r = std::max(first, 0); r <= last && r < Rows(StationFareTable); ++r) {
      using namespace station_fare_record;
      const bool to = Ref(StationFareTable, r, kToStation, StationTable, "alighting station");
      const bool train = Ref(StationFareTable, r, kTrain, TrainTable, "train row");
      if (to && train &&
          !CallsInOrder(Int(StationFareTable, r, kTrain), s, Int(StationFareTable, r, kToStation)))
        Problem(StationFareTable, r,
                "train " + std::to_string(Int(StationFareTable, r, kTrain)) +
                    " does not call at station " + std::to_string(s) + " and then at station " +
                    std::to_string(Int(StationFareTable, r, kToStation)));
    }
  }
  for (int r = 0; r < Rows(StationFareTable) && !Done(); ++r) {
    using namespace station_fare_record;
    for (size_t k = 0; k < kAmounts.count; ++k)
      Digits(StationFareTable, r, kAmounts.At(k), "amount");
  }
  for (int r = 0; r < Rows(RateTable) && !Done(); ++r) {
    using namespace rate_record;
    Ref(RateTable, r, kTrain, TrainTable, "train row");
    for (const RecordField& f : {kCommon, kHardSeat, kSoftSeat, kBerth, kExtra})
      Digits(RateTable, r, f, "percentage");
    // Rates are searched by train key, so each key must be strictly greater than the one before; a
    // repeat fails.
    if (r > 0 &&
        !TextGreater(Field(Rec(RateTable, r), kTrain), Field(Rec(RateTable, r - 1), kTrain)))
      Problem(RateTable, r, "keys are not in strictly ascending order (the rate search needs it)");
  }
}

}  // namespace

// Works on the raw bytes of one section, before any table is made from them, and returns the first
// bad row or an empty result.
BadRecord FindBadRecord(unsigned section, const unsigned char* bytes, int count) {
  const size_t width = static_cast<size_t>(kRecordWidth[section]);
  const size_t ascii = AsciiPart(section);
  // Most sections are ASCII alone: one pass over the run finds whether any record needs a look.
  const size_t total = width * static_cast<size_t>(count);
  // When the section is all ASCII and the whole run is printable, no record needs a look of its
  // own.
  if (ascii == width && FirstNotPrintable(bytes, total) == total) return {};
  for (int r = 0; r < count; ++r)
    if (const char* problem =
            RecordBytesProblem(bytes + static_cast<size_t>(r) * width, width, ascii))
      return {r, problem};
  return {};
}

std::string BadRecordText(unsigned section, int row, const char* problem) {
  return std::string(SectionName(section)) + " row " + std::to_string(row) + ": " + problem;
}

// Runs every pass and returns the messages in the order found, at most `limit` of them; an empty
// result means the tables passed.
std::vector<std::string> CheckTables(const TimetableData& data, size_t limit) {
  Rules rules(data, limit);
  rules.Run();
  return std::move(rules.problems);
}

}  // namespace tavra
