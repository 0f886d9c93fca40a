#include "generator/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string_view>;

TEST(OrvoOptionsTest, OptionsGoAnywhereAroundTheName) {
  struct Case {
    Words arguments;
    bool check, quiet, wrap;
    ItemCharset charset;
    Words operands;
  };
  const auto kAuto = ItemCharset::kAuto;
  const Case cases[] = {
      {{"ORVO.CFG"}, false, false, false, kAuto, {"ORVO.CFG"}},
      {{"-q", "ORVO.CFG", "--wrap"}, false, true, true, kAuto, {"ORVO.CFG"}},
      {{"--check", "my news.cfg"}, true, false, false, kAuto, {"my news.cfg"}},
      {{"--charset=UTF-8", "a.cfg"}, false, false, false, ItemCharset::kUtf8, {"a.cfg"}},
      {{"--charset", "cp437", "a.cfg"}, false, false, false, ItemCharset::kCp437, {"a.cfg"}},
      {{"--quiet", "--", "-q"}, false, true, false, kAuto, {"-q"}},
      {{"-"}, false, false, false, kAuto, {"-"}},
  };
  for (const Case& c : cases) {
    OrvoOptions options;
    std::string error;
    ASSERT_TRUE(ParseOrvoOptions(c.arguments, &options, &error)) << error;
    EXPECT_EQ(options.check, c.check);
    EXPECT_EQ(options.quiet, c.quiet);
    EXPECT_EQ(options.items.wrap, c.wrap);
    EXPECT_EQ(options.items.charset, c.charset);
    EXPECT_EQ(options.operands, c.operands);
  }
}

TEST(OrvoOptionsTest, MistakesAreNamed) {
  const std::pair<Words, std::string> cases[] = {
      {{"--bogus", "a.cfg"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option '-x'"},
      {{"-qw"}, "unknown option '-qw'"},
      {{"--charset=latin1"}, "bad value 'latin1' for option '--charset'"},
      {{"a.cfg", "--charset"}, "option '--charset' needs a value"},
      {{"--wrap=yes"}, "option '--wrap' takes no value"},
      {{"a.cfg", "b.cfg"}, "extra operand 'b.cfg'"},
      {{"my", "--check", "news.cfg"}, "extra operand 'news.cfg'"},
  };
  for (const auto& [arguments, message] : cases) {
    OrvoOptions options;
    std::string error;
    EXPECT_FALSE(ParseOrvoOptions(arguments, &options, &error));
    EXPECT_EQ(error, message);
  }
}

TEST(OrvoOptionsTest, HelpHasALineForEveryOption) {
  const std::string help = OrvoHelp();
  for (const char* option :
       {"--check", "-q, --quiet", "--wrap", "--charset=SET", "--help", "--version"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

}  // namespace
