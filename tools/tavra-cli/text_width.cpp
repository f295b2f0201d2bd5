#include "text_width.h"

#include <algorithm>
#include <cstdint>

#include "platform/utf8.h"

namespace tavra::cli {
namespace {

struct Range {
  char32_t first, last;
};

// East Asian wide and full-width blocks (Unicode's East Asian Width W and F), coarsely.
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},
    {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F},
    {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

int Width(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return 0;  // control characters
  if (c < 0x0300) return 1;   // most of every table is here: no range below is searched
  if (c <= 0x036F) return 0;  // combining marks
  if (c >= 0x4E00 && c <= 0x9FFF) return 2;  // the common ideographs: nearly every name
  for (const Range& r : kWide)
    if (c >= r.first && c <= r.last) return 2;
  return 1;
}

}  // namespace

int DisplayWidth(std::u16string_view text) {
  int width = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF)
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    width += Width(c);
  }
  return width;
}

char* WriteMeasured(char* out, std::u16string_view text, int& width) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c < 0x80) {  // nearly every character of a table
      *out++ = static_cast<char>(c);
      width += c >= 0x20 && c != 0x7F;
    } else if (c >= 0xD800 && c <= 0xDFFF) {  // a surrogate, paired or not, as both take it
      const bool pair =
          c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
      const std::u16string_view one = text.substr(i, pair ? 2 : 1);
      width += DisplayWidth(one);
      const std::string bytes = Utf16ToUtf8(one);
      out = std::copy(bytes.begin(), bytes.end(), out);
      i += pair ? 1 : 0;
    } else {
      width += Width(c);
      if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | c >> 6);
      } else {
        *out++ = static_cast<char>(0xE0 | c >> 12);
        *out++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
      }
      *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace tavra::cli
