/*
 * Converts between UTF-8 and UTF-16, checks UTF-8 and escapes it for echoing. DecodeOne is the
 * single decoder behind Utf8ToUtf16, IsValidUtf8 and EchoText, so all three reject the same byte
 * sequences. Utf16ToUtf8 is AppendUtf8 on an empty string. A conversion never stops on bad input:
 * a malformed byte or a lone surrogate becomes U+FFFD.
 */
#include "platform/utf8.h"

#include <cstdint>
#include <cstdio>

namespace tavra {
namespace {

// Decodes one character at text[i]; returns its length, or 0 when malformed.
size_t DecodeOne(std::string_view text, size_t i, char32_t& cp) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned b = byte(i);
  size_t len;
  char32_t min;
  if (b < 0x80) {
    cp = b;
    return 1;
  } else if ((b & 0xE0) == 0xC0) {
    // The lead byte's bit pattern gives the sequence length and its payload bits; min is the
    // smallest code point that needs this length.
    len = 2, cp = b & 0x1F, min = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    len = 3, cp = b & 0x0F, min = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    len = 4, cp = b & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (i + len > text.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    unsigned c = byte(i + k);
    if ((c & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (c & 0x3F);
  }
  // This check rejects overlong forms (C0 80 decodes to 0, which is below min 0x80), values past
  // U+10FFFF, and encoded surrogates.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t cp;
    size_t len = DecodeOne(text, i, cp);
    if (len == 0) {
      out.push_back(u'\uFFFD');
      ++i;
      continue;
    }
    i += len;
    // For example, U+1F600 minus 0x10000 is 0xF600; its top bits 0x3D give 0xD83D, and its low ten
    // bits 0x200 give 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

void AppendUtf8(std::string& out, std::u16string_view text) {
  // Each UTF-16 unit takes at most three bytes (a surrogate pair four for its two units).
  const size_t start = out.size();
  // Writing through a raw pointer needs the room up front; three bytes per unit covers every case.
  out.resize(start + text.size() * 3);
  char* p = out.data() + start;
  auto put = [&p](unsigned v) { *p++ = static_cast<char>(v); };
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp < 0x80) {
      put(cp);
      continue;
    }
    // Only a high surrogate followed by a low one joins into one code point; the second unit is
    // consumed here.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    if (cp < 0x800) {
      put(0xC0 | (cp >> 6));
      put(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      put(0xE0 | (cp >> 12));
      put(0x80 | ((cp >> 6) & 0x3F));
      put(0x80 | (cp & 0x3F));
    } else {
      put(0xF0 | (cp >> 18));
      put(0x80 | ((cp >> 12) & 0x3F));
      put(0x80 | ((cp >> 6) & 0x3F));
      put(0x80 | (cp & 0x3F));
    }
  }
  out.resize(static_cast<size_t>(p - out.data()));
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  AppendUtf8(out, text);
  return out;
}

bool IsValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    char32_t cp;
    size_t len = DecodeOne(text, i, cp);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

namespace {

bool ReordersText(char32_t cp) {
  return (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) || cp == 0x200E ||
         cp == 0x200F || cp == 0x061C;
}

void AppendEscape(std::string& out, const char* format, unsigned value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, format, value);
  out += buffer;
}

}  // namespace

std::string EchoText(std::string_view text, size_t maxChars) {
  std::string out;
  size_t chars = 0;
  for (size_t i = 0; i < text.size(); ++chars) {
    // Characters and escaped bytes count alike, and the ellipsis is added only when text remains,
    // so a text of exactly maxChars characters is not cut.
    if (chars == maxChars) {
      out += "…";
      break;
    }
    char32_t cp;
    const size_t len = DecodeOne(text, i, cp);
    if (len == 0) {
      // Each rejected byte is escaped alone and the scan resumes at the next byte, so a bad lead
      // byte cannot swallow the valid characters after it.
      AppendEscape(out, "\\x%02x", static_cast<unsigned char>(text[i]));
      ++i;
      continue;
    }
    if (cp == u'\n') {
      out += "\\n";
    } else if (cp == u'\t') {
      out += "\\t";
    } else if (cp == u'\r') {
      out += "\\r";
    } else if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) {
      AppendEscape(out, "\\x%02x", static_cast<unsigned>(cp));
    } else if (ReordersText(cp)) {
      AppendEscape(out, "\\u{%04x}", static_cast<unsigned>(cp));
    } else {
      out.append(text, i, len);
    }
    i += len;
  }
  return out;
}

}  // namespace tavra
