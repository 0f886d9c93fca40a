#include "generator/charset_warning.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Windows1252HintTest, FindsTheFirstTelltaleByte) {
  struct Case {
    const char* what;
    std::string text;
    int line;  // 0: no hint
    unsigned char byte;
  };
  const Case cases[] = {
      {"apostrophe in a word", "Head\r\ndon\x92t", 2, 0x92},
      {"apostrophe at the start", "\x92tis", 0, 0},
      {"apostrophe at the end", "dogs\x92", 0, 0},
      {"apostrophe after a capital", "DON\x92t", 0, 0},
      {"apostrophe before a capital", "don\x92T", 0, 0},
      {"apostrophe after a blank", "a \x92quote", 0, 0},
      {"en dash between blanks", "Head\n\nnow \x96 then", 3, 0x96},
      {"em dash between blanks", "a \x97 b", 1, 0x97},
      {"dash inside a word", "a\x96z", 0, 0},
      {"dash with a blank on one side", "a \x96z a\x97 z", 0, 0},
      {"dash between tabs", "a\t\x96\tb", 0, 0},
      {"dash at the start and end", "\x96 a \x97", 0, 0},
      {"code page 437 box and letters", "\xC9\xCD\xBB caf\x82 \x92 \x91\x92", 0, 0},
      {"the first of several", "x\ny \x97 z\nit\x92s", 2, 0x97},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<Windows1252Hint> hint = FindWindows1252Hint(c.text);
    ASSERT_EQ(hint.has_value(), c.line != 0);
    if (hint) {
      EXPECT_EQ(hint->line, c.line);
      EXPECT_EQ(hint->byte, c.byte);
    }
  }
}

}  // namespace
