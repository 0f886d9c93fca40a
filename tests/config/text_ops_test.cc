// Cleaning up text fields.
#include "config/text_ops.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using namespace std::string_view_literals;

namespace {

TEST(RemoveCharsTest, RemovesEveryCharacterOfTheSet) {
  struct Case {
    std::string_view text;
    std::string_view set;
    std::string_view result;
  };
  // The sv suffix keeps the zero bytes; a plain literal would end at the first one and leave the
  // set empty.
  const Case cases[] = {
      {"AB\nCD", "\r\n", "ABCD"}, {"\r\nA\r\n\r\nB\r", "\r\n", "AB"},
      {"\r\n\r\n", "\r\n", ""},   {"AABBA", "A", "BB"},
      {"ABC", "", "ABC"},         {"", "\r\n", ""},
      {"A\0B\0"sv, "\0"sv, "AB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
    std::string text(c.text);
    // The result is the length left, not the number removed: "AB\nCD" gives 4.
    EXPECT_EQ(RemoveChars(text, c.set), c.result.size());
    EXPECT_EQ(text, c.result);
  }
}

}  // namespace
