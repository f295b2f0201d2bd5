/*
 * Checks that EchoText shows escape sequences, control characters and broken UTF-8 bytes as
 * backslash escapes, and cuts long text by characters.
 */
#include <gtest/gtest.h>

#include "platform/utf8.h"

namespace tavra {
namespace {

TEST(EchoText, TerminalControlsAndBrokenBytesAreShownNotSent) {
  EXPECT_EQ(EchoText("北京\x1b[31m\n"), "北京\\x1b[31m\\n");
  EXPECT_EQ(EchoText("a\xff\xc3"), "a\\xff\\xc3");
  EXPECT_EQ(EchoText("\u202e上海"), "\\u{202e}上海");
  EXPECT_EQ(EchoText("\x7f\xc2\x9b"), "\\x7f\\x9b");
}

TEST(EchoText, LongTextsAreCutByCharacters) {
  EXPECT_EQ(EchoText(std::string(100000, 'x')), std::string(80, 'x') + "…");
  std::string names;
  for (int i = 0; i < 81; ++i) names += "站";
  const std::string echoed = EchoText(names);
  // 81 three-byte characters: 80 are kept (240 bytes) plus the ellipsis, so the cut counts
  // characters, not bytes.
  EXPECT_EQ(echoed.size(), 80 * 3 + std::string("…").size());
  EXPECT_EQ(EchoText(std::string(80, 'y')), std::string(80, 'y'));
}

}  // namespace
}  // namespace tavra
