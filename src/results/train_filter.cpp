/*
 * Parses the class and time options into small values. Class letters and "other" become bits of a
 * seven-bit mask, and a clock text becomes minutes after midnight. ClockWindow tests those minutes
 * with both ends included, wrapping through midnight when after is later than before.
 */
#include "results/train_filter.h"

namespace tavra {
namespace {

constexpr int kDayMinutes = 1440;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::optional<ClassLetter> ClassOfLetter(char c) {
  switch (Upper(c)) {
    case 'G':
      return ClassLetter::G;
    case 'D':
      return ClassLetter::D;
    case 'C':
      return ClassLetter::C;
    case 'Z':
      return ClassLetter::Z;
    case 'T':
      return ClassLetter::T;
    case 'K':
      return ClassLetter::K;
    default:
      return std::nullopt;
  }
}

std::optional<ClassLetter> ClassOfItem(std::string_view item) {
  if (item.size() == 1) return ClassOfLetter(item[0]);
  if (item.size() != 5) return std::nullopt;
  for (size_t i = 0; i < 5; ++i)
    if (Upper(item[i]) != "OTHER"[i]) return std::nullopt;
  return ClassLetter::Other;
}

}  // namespace

ClassLetter ClassOfNumber(std::u16string_view number) {
  size_t i = 0;
  while (i < number.size() && number[i] == u' ') ++i;
  // An empty or all-blank number, or one starting with a non-ASCII unit, is Other; a leading digit
  // reaches Other through value_or.
  if (i == number.size() || number[i] > 0x7F) return ClassLetter::Other;
  return ClassOfLetter(static_cast<char>(number[i])).value_or(ClassLetter::Other);
}

std::optional<ClassFilter> ClassFilter::Parse(std::string_view text, std::string& problem) {
  uint8_t kept = 0, dropped = 0;
  bool anyKept = false;
  for (size_t start = 0;;) {
    const size_t comma = text.find(',', start);
    std::string_view item =
        Trim(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
    const bool drop = !item.empty() && item.front() == '-';
    if (drop) item = Trim(item.substr(1));
    const std::optional<ClassLetter> c = ClassOfItem(item);
    if (!c) {
      // An empty item reports the whole text, so "G,,D" and "-" name themselves whole, while an
      // unknown class names only its item.
      problem = std::string(item.empty() ? text : item);
      return std::nullopt;
    }
    const uint8_t bit = static_cast<uint8_t>(1u << static_cast<int>(*c));
    if (drop) {
      dropped |= bit;
    } else {
      kept |= bit;
      anyKept = true;
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  // Without any kept class, every class is the base before the dropped ones are removed: "-G"
  // keeps all but G, "G,D,-D" keeps G, and "G,-G" leaves 0 and fails on the whole text.
  const uint8_t mask = static_cast<uint8_t>((anyKept ? kept : kAll) & ~dropped);
  if (mask == 0) {
    problem = std::string(text);
    return std::nullopt;
  }
  return ClassFilter(mask);
}

std::optional<int> ParseClockText(std::string_view text) {
  const size_t colon = text.find(':');
  // The colon sits at index 1 or 2 with exactly two digits after it, so "9:05" gives 545 while
  // "9:5" and "123:00" fail.
  if (colon == std::string_view::npos || colon == 0 || colon > 2 || text.size() != colon + 3)
    return std::nullopt;
  int value[2] = {0, 0};
  for (size_t i = 0; i < text.size(); ++i) {
    if (i == colon) continue;
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    int& v = value[i > colon ? 1 : 0];
    v = v * 10 + (text[i] - '0');
  }
  if (value[0] > 23 || value[1] > 59) return std::nullopt;
  return value[0] * 60 + value[1];
}

bool ClockWindow::Admits(int minutes) const {
  // Minutes are brought into 0..1439 first: -30 becomes 1410 and 1500 becomes 60. With after =
  // 1320 and before = 120, 1410 and 60 pass but 600 fails.
  const int clock = (minutes % kDayMinutes + kDayMinutes) % kDayMinutes;
  const bool afterOk = after < 0 || clock >= after;
  const bool beforeOk = before < 0 || clock <= before;
  if (after >= 0 && before >= 0 && after > before) return afterOk || beforeOk;
  return afterOk && beforeOk;
}

}  // namespace tavra
