#pragma once
// What the fields of the records must hold: the rules the data tool's check applies to a
// whole file and a query applies to each field it reads.
#include <cstddef>
#include <string_view>

#include "format/record_layouts.h"

namespace tavra {

// The rules a query applies to every field it reads stand here inline: they run for each
// field of each line.

inline bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

// Exactly `length` decimal digits.
inline bool IsNumberText(std::u16string_view text, size_t length) {
  if (text.size() != length) return false;
  for (char16_t c : text)
    if (!IsDigit(c)) return false;
  return true;
}

// The value of a text of decimal digits only (a field that passed IsNumberText).
inline int DigitsValue(std::u16string_view digits) {
  int value = 0;
  for (char16_t c : digits) value = value * 10 + (c - u'0');
  return value;
}

// The value of exactly `length` decimal digits (at most nine), or -1 for any other text:
// the check and the value in one pass, for the number and row fields every line reads.
inline int NumberValue(std::u16string_view text, size_t length) {
  if (text.size() != length) return -1;
  int value = 0;
  for (char16_t c : text) {
    const unsigned digit = static_cast<unsigned>(c) - u'0';
    if (digit > 9) return -1;
    value = value * 10 + static_cast<int>(digit);
  }
  return value;
}

// HHMM on the 24-hour clock: 0000 to 2359.
inline bool IsClockTime(std::u16string_view text) {
  using namespace time_field;
  const size_t h = kHour.pos;
  return IsNumberText(text, kHour.len + kMinute.len) &&
         (text[h] <= u'1' || (text[h] == u'2' && text[h + 1] <= u'3')) && text[kMinute.pos] <= u'5';
}

// The blanks of a Time field without a time (the arrival at the origin, the departure at
// the terminus).
inline bool IsNoTime(std::u16string_view text) {
  return text.size() == time_field::kHour.len + time_field::kMinute.len &&
         text.find_first_not_of(u' ') == std::u16string_view::npos;
}

// The day of a call counted from the train's departure day: one digit 0 to 3.
inline bool IsDayDigit(std::u16string_view text) {
  return text.size() == 1 && text[0] >= u'0' && text[0] <= u'3';
}
// A train's attributes: four characters 1/0, 0-7, 1/0, 1/0.
inline bool IsTrainAttributes(std::u16string_view t) {
  auto in = [](char16_t c, char16_t low, char16_t high) { return c >= low && c <= high; };
  return t.size() == 4 && in(t[0], u'0', u'1') && in(t[1], u'0', u'7') && in(t[2], u'0', u'1') &&
         in(t[3], u'0', u'1');
}
// The air-conditioning flag: "0" or "1".
inline bool IsFlag(std::u16string_view text) {
  return text.size() == 1 && (text[0] == u'0' || text[0] == u'1');
}

}  // namespace tavra
