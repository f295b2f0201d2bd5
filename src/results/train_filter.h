#pragma once
// Which trains and which times a traveller asks for: the --classes and time options that
// the lists of the terminal program and the journey planner share, parsed in one place.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavra {

// A train's class as a traveller names it, by the first character of its number: G, D, C,
// Z, T and K, and Other for every other number (those starting with a digit, and the rarer
// letters).
enum class ClassLetter : uint8_t { G, D, C, Z, T, K, Other };
inline constexpr int kClassLetterCount = 7;

// The class of a train number text; leading blanks (a list's padding) are skipped.
ClassLetter ClassOfNumber(std::u16string_view number);

// The set of classes a list or a search keeps.
class ClassFilter {
 public:
  ClassFilter() = default;  // every class
  bool Admits(ClassLetter c) const { return (mask_ >> static_cast<int>(c)) & 1u; }
  bool AdmitsNumber(std::u16string_view number) const { return Admits(ClassOfNumber(number)); }
  bool AdmitsAll() const { return mask_ == kAll; }

  // "G,D" keeps those classes, "-G" every class but G, "G,D,-D" is G; letters in either
  // case, "other" for the rest, blanks around items ignored. On failure returns nothing and
  // sets `problem` to the item that is wrong (an unknown class, an empty item), or to the
  // whole text when it keeps no class at all.
  static std::optional<ClassFilter> Parse(std::string_view text, std::string& problem);

 private:
  static constexpr uint8_t kAll = (1u << kClassLetterCount) - 1;
  explicit ClassFilter(uint8_t mask) : mask_(mask) {}
  uint8_t mask_ = kAll;
};

// "HH:MM" or "H:MM" (00:00 to 23:59) in minutes after midnight; nothing when malformed.
std::optional<int> ParseClockText(std::string_view text);

// A window of clock times, both ends included; either end may be open. When `after` is
// later than `before` the window runs through midnight (22:00 to 02:00).
struct ClockWindow {
  int after = -1;   // minutes after midnight, -1: open
  int before = -1;  // likewise
  bool Open() const { return after < 0 && before < 0; }
  // `minutes` may count past midnight (a time on a later day); its clock time is compared.
  bool Admits(int minutes) const;
};

}  // namespace tavra
