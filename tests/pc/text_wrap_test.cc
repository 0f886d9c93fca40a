// Breaking text into screen lines.
#include "pc/text_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

TEST(WrapWordsTest, BreaksAtBlanksWithinTheWidth) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(WrapWords("Please enlarge the terminal", 20),
            (Lines{"Please enlarge the", "terminal"}));
  EXPECT_EQ(WrapWords("one two", 3), (Lines{"one", "two"}));              // a blank at the cut
  EXPECT_EQ(WrapWords("abcdefgh ij", 4), (Lines{"abcd", "efgh", "ij"}));  // a word too long
  EXPECT_EQ(WrapWords("  ", 5), Lines{});
  EXPECT_EQ(WrapWords("ab", 0), (Lines{"a", "b"}));
}

}  // namespace
