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

TEST(OrvoOptionsTest, CharsetAndFallback) {
  struct Case {
    Words arguments;
    ItemCharset charset, fallback;
  };
  const auto kAuto = ItemCharset::kAuto, kCp437 = ItemCharset::kCp437,
             k1252 = ItemCharset::kWindows1252, kLatin1 = ItemCharset::kLatin1;
  const Case cases[] = {
      {{"a.cfg"}, kAuto, kCp437},
      {{"--charset=windows-1252", "a.cfg"}, k1252, kCp437},
      {{"--charset", "ISO-8859-1", "a.cfg"}, kLatin1, kCp437},
      {{"--fallback=Windows-1252", "a.cfg"}, kAuto, k1252},
      {{"a.cfg", "--fallback", "iso-8859-1", "--charset=utf-8"}, ItemCharset::kUtf8, kLatin1},
      {{"--fallback=cp1252", "--fallback=cp437", "a.cfg"}, kAuto, kCp437},
  };
  for (const Case& c : cases) {
    OrvoOptions options;
    std::string error;
    ASSERT_TRUE(ParseOrvoOptions(c.arguments, &options, &error)) << error;
    EXPECT_EQ(options.items.charset, c.charset);
    EXPECT_EQ(options.items.fallback, c.fallback);
    EXPECT_EQ(options.operands, Words{"a.cfg"});
  }
}

TEST(OrvoOptionsTest, LockWaitIsWholeSecondsAndReachesTheRun) {
  const std::pair<Words, int> cases[] = {
      {{"a.cfg"}, 600},
      {{"--lock-wait=0", "a.cfg"}, 0},
      {{"a.cfg", "--lock-wait", "45"}, 45},
      {{"--lock-wait=007", "a.cfg"}, 7},
  };
  for (const auto& [arguments, seconds] : cases) {
    OrvoOptions options;
    std::string error;
    ASSERT_TRUE(ParseOrvoOptions(arguments, &options, &error)) << error;
    RunState run;
    ApplyOrvoOptions(options, RunDateOf(0), run);
    EXPECT_EQ(run.settings.lockWaitSeconds, seconds);
  }
}

TEST(OrvoOptionsTest, LayoutSeedIsTheClockUnlessTheNewsIsAsked) {
  const std::pair<Words, LayoutSeed> cases[] = {
      {{"a.cfg"}, LayoutSeed::kClock},
      {{"--layout-seed=news", "a.cfg"}, LayoutSeed::kNews},
      {{"a.cfg", "--layout-seed", "NEWS"}, LayoutSeed::kNews},
      {{"--layout-seed=news", "--layout-seed=Clock", "a.cfg"}, LayoutSeed::kClock},
  };
  for (const auto& [arguments, seed] : cases) {
    OrvoOptions options;
    std::string error;
    ASSERT_TRUE(ParseOrvoOptions(arguments, &options, &error)) << error;
    RunState run;
    ApplyOrvoOptions(options, RunDateOf(0), run);
    EXPECT_EQ(run.layout.seed, seed);
  }
}

TEST(OrvoOptionsTest, MistakesAreNamed) {
  const std::string charsets = " (valid: auto, utf-8, cp437, windows-1252, iso-8859-1)";
  const std::string fallbacks = " (valid: cp437, windows-1252, iso-8859-1)";
  const std::string seconds = " (valid: a whole number of seconds, 0 or more)";
  const std::pair<Words, std::string> cases[] = {
      {{"--bogus", "a.cfg"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option '-x'"},
      {{"-qw"}, "unknown option '-qw'"},
      {{"--charset=latin1"}, "bad value 'latin1' for option '--charset'" + charsets},
      {{"a.cfg", "--charset"}, "option '--charset' needs a value"},
      {{"--fallback=auto"}, "bad value 'auto' for option '--fallback'" + fallbacks},
      {{"--fallback=utf-8"}, "bad value 'utf-8' for option '--fallback'" + fallbacks},
      {{"--charset=windows-1250"}, "bad value 'windows-1250' for option '--charset'" + charsets},
      {{"a.cfg", "--fallback"}, "option '--fallback' needs a value"},
      {{"--wrap=yes"}, "option '--wrap' takes no value"},
      {{"--lock-wait=x"}, "bad value 'x' for option '--lock-wait'" + seconds},
      {{"--lock-wait=-1"}, "bad value '-1' for option '--lock-wait'" + seconds},
      {{"--lock-wait", "+5"}, "bad value '+5' for option '--lock-wait'" + seconds},
      {{"--lock-wait=1.5"}, "bad value '1.5' for option '--lock-wait'" + seconds},
      {{"--lock-wait="}, "bad value '' for option '--lock-wait'" + seconds},
      {{"--lock-wait=99999999999"}, "bad value '99999999999' for option '--lock-wait'" + seconds},
      {{"--layout-seed=moon"}, "bad value 'moon' for option '--layout-seed' (valid: clock, news)"},
      {{"--layout-seed="}, "bad value '' for option '--layout-seed' (valid: clock, news)"},
      {{"a.cfg", "--layout-seed"}, "option '--layout-seed' needs a value"},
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
       {"--check", "-q, --quiet", "--wrap", "--charset=SET", "--fallback=SET", "--help",
        "--version", "--lock-wait=SECONDS", "--layout-seed=SOURCE"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  // Long texts go on in their column, within a terminal's 80.
  EXPECT_NE(help.find("\n                      windows-1252 or iso-8859-1\n"), std::string::npos);
  for (size_t start = 0, end; start < help.size(); start = end + 1) {
    end = help.find('\n', start);
    EXPECT_LT(end - start, 80u) << help.substr(start, end - start);
  }
}

}  // namespace
