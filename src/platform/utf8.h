#pragma once
// UTF-8 <-> UTF-16 for the terminal, the command line and the readable sources.
#include <string>
#include <string_view>

namespace tavra {

// Malformed UTF-8 becomes U+FFFD, one per bad byte; characters beyond the BMP become
// surrogate pairs.
std::u16string Utf8ToUtf16(std::string_view text);
// A lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
// The same, appended to `out`.
void AppendUtf8(std::string& out, std::u16string_view text);
// True when `text` is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

// A user's text as it may be echoed in a message on a terminal: control characters (C0,
// DEL, C1) and the characters that reorder text (bidirectional controls) are written as
// escapes (\n, \t, \x1b, \u{202e}), every byte that is not part of well-formed UTF-8 as
// \xNN, and a text of more than `maxChars` characters is cut there and ends in "…". So a
// hostile or mistyped argument can neither drive the terminal nor flood the message.
std::string EchoText(std::string_view text, size_t maxChars = 80);

}  // namespace tavra
