#pragma once
// How many terminal columns a text takes: Chinese characters and other wide forms take two.
#include <string>
#include <string_view>

namespace tavra::cli {

int DisplayWidth(std::u16string_view text);

// Writes `text` at `out` as UTF-8 (the bytes AppendUtf8 gives, at most three a character)
// and adds its DisplayWidth to `width`: one pass for both, for the cells of a table.
// Returns the end of what it wrote.
char* WriteMeasured(char* out, std::u16string_view text, int& width);

}  // namespace tavra::cli
