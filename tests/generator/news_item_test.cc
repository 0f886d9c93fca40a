#include "generator/news_item.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "generator/item_charset.h"
#include "generator/item_lines.h"
#include "generator/wide_blocks.h"

namespace {

using Lines = std::vector<std::string>;

Lines Decode(const std::string& bytes, ItemOptions options = {}) {
  std::string text;
  Lines lines = {"left over", "from the item before", "", "", "", "", ""};
  DecodeItemLines(bytes, options, &text, &lines);
  return lines;
}

TEST(DecodeItemLinesTest, LineEnds) {
  struct Case {
    const char* what;
    std::string bytes;
    Lines lines;
  };
  const Case cases[] = {
      {"CR LF", "Head\r\nBody\r\n", {"Head", "Body"}},
      {"LF", "Head\nBody\n", {"Head", "Body"}},
      {"mixed", "Head\r\nBody\nEnd\r\n", {"Head", "Body", "End"}},
      {"empty lines stay", "Head\n\r\n\nEnd\n", {"Head", "", "", "End"}},
      {"lone CRs vanish", "He\rad\r\r\nBody\r", {"Head", "Body"}},
      {"unterminated last line", "Head\r\nBody", {"Head", "Body"}},
      {"one unterminated line", "Head", {"Head"}},
      {"no extra line after the last end", "Head\n\r", {"Head"}},
      {"end-of-file mark at the end", "Head\r\nBody\r\n\x1a", {"Head", "Body"}},
      {"end-of-file mark inside a line",
       "Head\r\nBo\x1a"
       "drop\r\nmore\r\n",
       {"Head", "Bo"}},
      {"empty file", "", {}},
      {"only a mark", "\x1aHead\r\n", {}},
      {"empty first line", "\r\nBody\r\n", {"", "Body"}},
      {"CR line ends", "Head\rBody\r\rEnd\r", {"Head", "Body", "", "End"}},
      {"CR line ends, unterminated", "Head\rBody", {"Head", "Body"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Decode(c.bytes), c.lines);
  }
}

TEST(DecodeItemLinesTest, BlanksPastTheLimitAreCut) {
  const std::string head30(30, 'H'), body63(63, 'b');
  struct Case {
    const char* what;
    std::string bytes;
    Lines lines;
  };
  const Case cases[] = {
      {"blanks past both limits", head30 + "   \n" + body63 + "      \n", {head30, body63}},
      {"a tab past the limit",
       head30 + "\n" + std::string(60, 'b') + "\t\n",
       {head30, std::string(60, 'b') + "   "}},
      {"blanks within the limit stay",
       "Head  \n" + std::string(60, 'b') + "   \n",
       {"Head  ", std::string(60, 'b') + "   "}},
      {"text past the limit stays",
       head30 + "  x\n" + body63 + " x\n",
       {head30 + "  x", body63 + " x"}},
      {"the headline's limit is 30", "Head\n" + head30 + "    \n", {"Head", head30 + "    "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Decode(c.bytes), c.lines);
  }
}

TEST(DecodeItemLinesTest, TabsExpandToEightColumnStops) {
  EXPECT_EQ(
      Decode("\tH\nab\tc\n1234567\t8\n12345678\t9\n\t\tx\n"),
      (Lines{"        H", "ab      c", "1234567 8", "12345678        9", "                x"}));
  // Columns are counted after conversion: "é" is one column.
  EXPECT_EQ(Decode("H\n\xC3\xA9\tx\n"), (Lines{"H", "\x82       x"}));
}

// The lines as the rules say, byte by byte: lines end at LF (at CR in a
// text without LF), every CR goes, tabs expand, other control characters
// become '?' and are listed.
Lines SplitByTheRules(std::string_view text, std::vector<ControlCharacter>* controls) {
  const char end = text.find('\n') == std::string_view::npos ? '\r' : '\n';
  Lines lines;
  std::string line;
  bool any = false;  // the line under way holds a byte that is no CR
  auto finish = [&] {
    lines.push_back(line);
    line.clear();
    any = false;
  };
  for (char c : text) {
    const int number = static_cast<int>(lines.size() + 1);
    if (c == end) {
      finish();
    } else if (c == '\r') {
      continue;
    } else if (c == '\t') {
      line.append(8 - line.size() % 8, ' ');
    } else if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') {
      controls->push_back({number, static_cast<unsigned char>(c)});
      line.push_back('?');
    } else {
      line.push_back(c);
    }
    any = any || (c != end && c != '\r');
  }
  if (any) finish();
  return lines;
}

// Items of every length to 200 bytes (three blocks of the line search and
// a part), made of line ends, tabs, control characters and text at every
// place, split with either scan.
TEST(DecodeItemLinesTest, LinesAgreeWithTheRulesAtEveryPlace) {
  const char alphabet[] = {'a', ' ', '\r', '\n', '\t', '\x01', '\x1F', '\x7F', '\x80', '\xFF'};
  uint32_t seed = 12345;
  auto next = [&seed] { return (seed = seed * 1103515245 + 12345) >> 16; };
  ItemLines lines;
  std::vector<ControlCharacter> controls, expectedControls;
  for (int round = 0; round < 8000; ++round) {
    std::string text(round % 201, 'a');
    // Mostly text, as items are, with a run of control characters here and
    // there; every other item as most are: CR LF line ends, other control
    // characters rare.
    for (size_t p = 0; p < text.size(); ++p) {
      if (round % 2 == 0) {
        text[p] = next() % 4 == 0 ? alphabet[next() % sizeof alphabet] : 'a';
      } else if (next() % 12 == 0 && p + 1 < text.size()) {
        text[p] = '\r', text[++p] = '\n';
      } else {
        text[p] = next() % 96 == 0 ? alphabet[next() % sizeof alphabet] : 'a';
      }
    }
    expectedControls.clear();
    const Lines expected = SplitByTheRules(text, &expectedControls);
    SCOPED_TRACE(testing::PrintToString(text));
    for (bool baseline : {false, true}) {
      UseBaselineBlocks(baseline);
      SplitItemLines(text, &lines, &controls);
      UseBaselineBlocks(false);
      ASSERT_EQ(Lines(lines.views.begin(), lines.views.end()), expected);
      ASSERT_EQ(controls.size(), expectedControls.size());
      for (size_t k = 0; k < controls.size(); ++k) {
        EXPECT_EQ(controls[k].line, expectedControls[k].line);
        EXPECT_EQ(controls[k].code, expectedControls[k].code);
      }
    }
  }
}

TEST(ItemCharsetTest, ConversionToCp437) {
  struct Case {
    const char* what;
    std::string bytes;
    ItemCharset charset;
    std::string text;  // the one line the item holds
  };
  const auto kAuto = ItemCharset::kAuto, kUtf8 = ItemCharset::kUtf8, kCp437 = ItemCharset::kCp437;
  const Case cases[] = {
      {"ASCII stays", "Plain text", kAuto, "Plain text"},
      {"upper half: accents, box, Greek, NBSP",
       "Caf\xC3\xA9 \xE2\x95\x90 \xCE\xB1\xC3\x9F \xC2\xA0", kAuto, "Caf\x82 \xCD \xE0\xE1 \xFF"},
      {"typography",
       "\xE2\x80\x9C"
       "free\xE2\x80\x9D \xE2\x80\x94 it\xE2\x80\x99s\xE2\x80\xA6",
       kAuto, "\"free\" - it's..."},
      {"signs and letters without decomposition",
       "\xE2\x82\xAC \xC2\xA9\xC2\xAE\xE2\x84\xA2 \xC5\x81\xC3\xB8\xC5\x93\xC3\xBE\xC4\xB1", kAuto,
       "EUR (C)(R)(TM) Looethi"},
      {"bullet is a star, not control code 7", "\xE2\x80\xA2 item", kAuto, "* item"},
      {"decomposition: o double acute, A breve, s dot", "\xC5\x91\xC4\x82\xE1\xB9\xA1", kAuto,
       "oAs"},
      {"decomposition to an upper-half letter", "\xE2\x84\xA6", kAuto, "\xEA"},  // ohm sign
      {"combining marks alone are dropped", "e\xCC\x81x", kAuto, "ex"},
      {"pictures of control codes are not mapped", "\xE2\x98\xBA\xE2\x99\xA5", kAuto, "??"},
      {"anything else", "\xE4\xB8\xAD\xF0\x9F\x98\x80", kAuto, "??"},
      {"byte-order mark is dropped", "\xEF\xBB\xBFHead", kAuto, "Head"},
      {"BOM item with an invalid byte", "\xEF\xBB\xBF\xC3\xA9\xFF\xE2\x82", kAuto, "\x82???"},
      {"invalid UTF-8 is CP437", "\xC9\xCD\xBB \xB0\xB1\xB2", kAuto, "\xC9\xCD\xBB \xB0\xB1\xB2"},
      {"overlong form is not UTF-8", "\xC0\xAF", kAuto, "\xC0\xAF"},
      {"surrogate is not UTF-8", "\xED\xA0\x80", kAuto, "\xED\xA0\x80"},
      {"past U+10FFFF is not UTF-8", "\xF4\x90\x80\x80", kAuto, "\xF4\x90\x80\x80"},
      {"forced UTF-8: each bad byte one ?", "\xB0\xB1\xB2 \xC3\xA9", kUtf8, "??? \x82"},
      {"forced CP437 keeps UTF-8 and the BOM", "\xEF\xBB\xBF\xC3\xA9", kCp437,
       "\xEF\xBB\xBF\xC3\xA9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Decode(c.bytes + "\n", {c.charset, false}), Lines{c.text});
  }
}

TEST(ItemCharsetTest, ParsesTheOptionValues) {
  ItemCharset charset = ItemCharset::kCp437;
  EXPECT_TRUE(ParseItemCharset("UTF-8", &charset));
  EXPECT_EQ(charset, ItemCharset::kUtf8);
  EXPECT_TRUE(ParseItemCharset("auto", &charset));
  EXPECT_EQ(charset, ItemCharset::kAuto);
  EXPECT_TRUE(ParseItemCharset("cp437", &charset));
  EXPECT_EQ(charset, ItemCharset::kCp437);
  EXPECT_FALSE(ParseItemCharset("latin1", &charset));
}

TEST(WrapLongLinesTest, FoldsBodyLinesAtTheLastBlankThatFits) {
  const std::string w20(20, 'w'), w50(50, 'w'), w60(60, 'w'), w63(63, 'w');
  struct Case {
    const char* what;
    std::string line;
    Lines pieces;
  };
  const Case cases[] = {
      {"63 columns stay whole", w63, {w63}},
      {"blank at column 63", w63 + " next", {w63, "next"}},
      {"blank at column 64 only: cut at the width", w63 + "w next", {w63, "w next"}},
      {"no blank at all", w63 + w63 + "ww", {w63, w63, "ww"}},
      {"last blank within the width", w60 + " ab cd", {w60 + " ab", "cd"}},
      {"blanks around the cut go", w60 + "   " + std::string(10, 'x'), {w60, std::string(10, 'x')}},
      {"leading blanks stay on the first piece", "    " + w50 + " " + w20, {"    " + w50, w20}},
      {"leading blanks before the only blank",
       std::string(5, ' ') + w63,
       {std::string(5, ' ') + std::string(58, 'w'), "wwwww"}},
      {"trailing blanks give no empty piece", w63 + "     ", {w63}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lines lines = {std::string(40, 'H'), c.line};
    WrapLongLines(&lines, kColumnWidth);
    Lines expected = {std::string(40, 'H')};  // headlines are never folded
    expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
    EXPECT_EQ(lines, expected);
  }
}

// Folded lines are views of the lines they come from: what a run keeps
// between items does not grow with the items it has folded.
TEST(WrapLongLinesTest, FoldingKeepsNothingFromItemToItem) {
  std::string item = "Headline\r\n";
  for (int k = 0; k < 40; ++k) item += std::string(300, 'w') + "\r\n";
  const std::string small = "Small\r\nline\r\n";
  std::string text;
  ItemLines lines;
  std::vector<std::string_view> scratch;
  size_t afterFirst = 0;  // once both vectors have held a folded item
  for (int round = 0; round < 1000; ++round) {
    DecodeItem(round % 2 == 0 ? item : small, {ItemCharset::kCp437, true}, &text, &lines, &scratch);
    EXPECT_EQ(lines.views.size(), round % 2 == 0 ? 1u + 40 * 5 : 2u);
    EXPECT_TRUE(lines.owned.empty());  // no line of its own: every one is a view
    if (round == 3) afterFirst = lines.views.capacity() + scratch.capacity();
  }
  EXPECT_EQ(lines.views.capacity() + scratch.capacity(), afterFirst);
}

TEST(WrapLongLinesTest, LinesThatFitStayAsTheyAre) {
  Lines lines = {"H", "", std::string(70, 'x'), "", "", "end"};
  WrapLongLines(&lines, kColumnWidth);
  EXPECT_EQ(lines, (Lines{"H", "", std::string(63, 'x'), "xxxxxxx", "", "", "end"}));
}

TEST(ValidateNewsItemTest, HeadlineAndLineLengths) {
  const std::string line63(63, 'x');
  struct Case {
    const char* what;
    Lines lines;
    RunError error;
    int line;
    size_t length;
  };
  const Case cases[] = {
      {"headline of 30", {std::string(30, 'H'), line63}, RunError::kNone, 0, 0},
      {"headline of 1 only", {"H"}, RunError::kNone, 0, 0},
      {"headline of 31", {std::string(31, 'H')}, RunError::kHeadlineTooLong, 1, 31},
      {"headline of 64 is a headline error",
       {std::string(64, 'H')},
       RunError::kHeadlineTooLong,
       1,
       64},
      {"empty headline", {"", "Body"}, RunError::kNoHeadline, 1, 0},
      {"no lines at all", {}, RunError::kNoHeadline, 1, 0},
      {"body line of 64", {"H", line63, line63 + "x"}, RunError::kBodyLineTooLong, 3, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Failure problem = ValidateNewsItem(c.lines);
    EXPECT_EQ(problem.code, c.error);
    EXPECT_EQ(problem.line, c.line);
    EXPECT_EQ(problem.found, c.length);
  }
}

TEST(ValidateNewsItemTest, EveryProblemIsListed) {
  std::vector<int> lines;
  ForEachItemProblem({"", std::string(70, 'x'), "ok", std::string(64, 'x')},
                     [&lines](const Failure& p) {
                       lines.push_back(p.line * 100 + static_cast<int>(p.code));
                       return true;
                     });
  EXPECT_EQ(lines, (std::vector<int>{112, 213, 413}));
}

}  // namespace
