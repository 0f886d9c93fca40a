// The geometry of the three frames: widths, columns and colours, checked on
// composed bulletins without golden files.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "dos/dos_file.h"
#include "generator/ansi_colors.h"
#include "generator/bulletin_writer.h"
#include "generator/composer.h"
#include "generator/encoders.h"
#include "generator/layout_pieces.h"
#include "generator/layout_select.h"
#include "generator/news_item.h"
#include "generator/output_set.h"
#include "tests/support/ansi_text.h"
#include "tests/support/create_file.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string kDate = "Dated 03-23-1990";

class LayoutTest : public ::testing::Test {
 protected:
  LayoutTest() {
    // Distinct colours, so each column's colour tells which piece drew it.
    RunSettings& s = run_.settings;
    s.SetNumber(kOddRowFg, 2);
    s.SetNumber(kEvenRowFg, 3);
    s.SetNumber(kEvenRowBg, 1);
    s.SetNumber(kTitleFg, 14);
    s.SetNumber(kTitleBg, 4);
    s.SetNumber(kBorderFg, 9);
    s.SetNumber(kMatBg, 5);
    run_.layout.ansi = BuildAnsiTables(run_.settings);
    run_.layout.colors = BuildFrameColors(run_.settings);
    encoders_ = {MakeEncoder(OutputFormat::kColor, Board::kGeneric, run_.layout.ansi, "", ""),
                 MakeEncoder(OutputFormat::kPlain, Board::kGeneric, run_.layout.ansi, "", "")};
  }

  // A line in both files' formats.
  struct Piece {
    std::string ansi, ascii;
  };
  std::string Color(ColorAttr color) { return ColorSequence(run_.layout.ansi, color); }

  std::string Encoded(const ModelLine& line, size_t k) {
    LineParts parts;
    const size_t n = EncodeLineParts(encoders_[k], line, k, &parts);
    std::string text;
    for (size_t i = 0; i < n; ++i) text += parts[i];
    return text;
  }
  std::vector<Piece> EncodedLines(const std::vector<ModelLine>& lines) {
    std::vector<Piece> encoded;
    for (const ModelLine& line : lines) encoded.push_back({Encoded(line, 0), Encoded(line, 1)});
    return encoded;
  }
  void Build(int layout) {
    if (layout == 1) BuildStandardPieces(run_.layout.pieces, run_.layout.colors);
    if (layout == 2) BuildCheckeredPieces(run_.layout.pieces, run_.layout.colors);
    if (layout == 3) BuildTeletypePieces(run_.layout.pieces, run_.layout.colors);
    EncodePieces(run_.layout.pieces, encoders_);
  }

  // A composed bulletin with its body rows framed as the writer frames them.
  struct Composed {
    std::vector<Piece> headLines, bodyLines, footLines;
  };
  Composed Compose(int layout, std::vector<std::string> lines) {
    Build(layout);
    BulletinText bulletin;
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    ComposeItem(run_.layout.pieces, layout, ItemText{&views}, kDate, &bulletin);
    Composed composed{EncodedLines(bulletin.headLines), {}, EncodedLines(bulletin.footLines)};
    for (size_t j = 1; j <= lines.size(); ++j) {
      composed.bodyLines.push_back(FramedRow(lines, j));
    }
    return composed;
  }

  // Body row j of `lines` as the writer joins its parts.
  Piece FramedRow(const std::vector<std::string>& lines, size_t j) {
    Piece framed;
    for (size_t k = 0; k < 2; ++k) {
      const std::vector<std::string_view> views(lines.begin(), lines.end());
      const BodyRow row = BodyRowOf(run_.layout.pieces, ItemText{&views}, j);
      (k == 0 ? framed.ansi : framed.ascii) = std::string(row.LeftIn(k)) +
                                              std::string(EncodeNews(encoders_[k], row.text)) +
                                              std::string(row.RestIn(k));
    }
    return framed;
  }

  static std::vector<Piece> AllLines(const Composed& b) {
    std::vector<Piece> all = b.headLines;
    all.insert(all.end(), b.bodyLines.begin(), b.bodyLines.end());
    all.insert(all.end(), b.footLines.begin(), b.footLines.end());
    return all;
  }

  RunState run_;
  std::vector<Encoder> encoders_;
};

std::string TrimRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

TEST_F(LayoutTest, EveryLineIs79ColumnsAndTheVariantsAgree) {
  // ASCII widths of the 4 heading, n body and 4 footer lines of a 2-line item.
  struct Case {
    int layout;
    std::vector<size_t> asciiWidths;
  };
  const Case cases[] = {
      {1, {1, 71, 74, 74, 79, 79, 79, 79, 76, 1}},
      {2, {1, 79, 79, 79, 79, 79, 79, 79, 79, 1}},
      {3, {1, 78, 75, 79, 79, 79, 79, 79, 79, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    std::vector<Piece> lines = AllLines(Compose(c.layout, {"Headline", "Body text"}));
    ASSERT_EQ(lines.size(), c.asciiWidths.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      SCOPED_TRACE(i + 1);
      EXPECT_EQ(VisibleWidth(lines[i].ansi), 79u);
      EXPECT_EQ(lines[i].ascii.size(), c.asciiWidths[i]);
      EXPECT_EQ(lines[i].ascii.find('\x1b'), std::string::npos);
      EXPECT_EQ(TrimRight(StripAnsi(lines[i].ansi)), TrimRight(lines[i].ascii));
    }
  }
}

// The writer keeps each heading line's encoded frame for its shape: every
// headline length, met in turn and again with other letters and dates,
// must give the heading lines the general way would (the parts joined, the
// plain file's blanks past column 79 dropped).
TEST_F(LayoutTest, HeadingLinesFromKeptFramesAreTheGeneralOnes) {
  run_.settings.SetNumber(kPageBreakOn, 0);
  run_.settings.SetNumber(kPageStopOn, 0);
  Dos dos = MakeHostDos();
  TempDir dir;
  for (int layout = 1; layout <= 3; ++layout) {
    SCOPED_TRACE(layout);
    Build(layout);
    RunOutput& output = run_.output;
    output = RunOutput{};
    output.encoders = encoders_;
    std::vector<OutputStream> streams(2);
    for (size_t k = 0; k < 2; ++k) {
      ASSERT_EQ(CreateFile(dos, dir.Path(k == 0 ? "A" : "P"), &streams[k].handle), 0);
    }
    streams[1].within79 = true;
    StartOutputSet(output.set, std::move(streams));
    std::vector<std::string> expected[2];
    const std::string dates[] = {kDate, "Dated 12-25-2026", "x"};
    const size_t lengths = kHeadlineLimit + 1;
    for (size_t b = 0; b < 3 * lengths; ++b) {
      const size_t length = b * 7 % lengths;  // every length, three times over
      const std::vector<std::string> item = {std::string(length, static_cast<char>('a' + b % 26))};
      const std::vector<std::string_view> views(item.begin(), item.end());
      BulletinText bulletin;
      ComposeItem(run_.layout.pieces, layout, ItemText{&views}, dates[b % 3], &bulletin);
      ASSERT_FALSE(
          WriteBulletin(output, bulletin, run_.layout, run_.settings, dos, false).Failed());
      for (size_t k = 0; k < 2; ++k) {
        for (const ModelLine& line : bulletin.headLines) {
          std::string text = Encoded(line, k);
          while (k == 1 && text.size() > 79 && text.back() == ' ') text.pop_back();
          expected[k].push_back(text);
        }
      }
    }
    ASSERT_FALSE(FlushOutputSet(dos, output.set).Failed());
    for (size_t k = 0; k < 2; ++k) {
      DosClose(dos, output.set.streams[k].handle);
      const std::string written = dir.Read(k == 0 ? "A" : "P");
      // Each bulletin: 4 heading lines, the headline's row, 4 footer lines.
      std::vector<std::string> lines;
      for (size_t at = 0; at < written.size();) {
        const size_t end = written.find("\r\n", at);
        lines.push_back(written.substr(at, end - at));
        at = end + 2;
      }
      ASSERT_EQ(lines.size(), expected[k].size() / 4 * 9);
      for (size_t i = 0; i < expected[k].size(); ++i) {
        ASSERT_EQ(lines[i / 4 * 9 + i % 4], expected[k][i]) << "file " << k << ", line " << i;
      }
    }
    StopOutputSet(output.set);
  }
}

TEST_F(LayoutTest, TitleLinesStay79ColumnsForEveryHeadlineLength) {
  for (int layout = 1; layout <= 3; ++layout) {
    for (size_t h = 1; h <= 30; ++h) {
      SCOPED_TRACE(std::to_string(layout) + "/" + std::to_string(h));
      Composed b = Compose(layout, {std::string(h, 'H')});
      for (const Piece& line : b.headLines) EXPECT_EQ(VisibleWidth(line.ansi), 79u);
      EXPECT_EQ(b.headLines[3].ascii.size(), layout == 1 ? 74u : 79u);
    }
  }
}

TEST_F(LayoutTest, StandardBoxesHoldHeadlineAndDate) {
  Composed b = Compose(1, {"0123456789", "Body"});
  const std::string line2 = b.headLines[1].ascii, line3 = b.headLines[2].ascii;
  const std::string line4 = b.headLines[3].ascii;
  // Line 2: headline box top in columns 8-21, 30 blanks, date box top in 52-71.
  EXPECT_EQ(line2, std::string(7, ' ') + "\xC9" + std::string(12, '\xCD') + "\xBB" +
                       std::string(30, ' ') + "\xC9" + std::string(18, '\xCD') + "\xBB");
  EXPECT_EQ(line3.substr(4, 4), "\xC9\xCD\xCD\xB9");  // columns 5-8
  EXPECT_EQ(line3.substr(9, 10), "0123456789");       // columns 10-19
  EXPECT_EQ(line3[20], '\xCC');                       // column 21
  EXPECT_EQ(line3.substr(21, 30), std::string(30, '\xCD'));
  EXPECT_EQ(line3[51], '\xB9');                        // column 52
  EXPECT_EQ(line3.substr(53, 16), kDate);              // columns 54-69
  EXPECT_EQ(line3.substr(70, 4), "\xCC\xCD\xCD\xBB");  // columns 71-74
  EXPECT_EQ(line4[4], '\xBA');
  EXPECT_EQ(line4[73], '\xBA');
  EXPECT_EQ(line4.substr(7, 14), "\xC8" + std::string(12, '\xCD') + "\xBC");
  EXPECT_EQ(b.bodyLines[1].ascii.substr(8, 63), "Body" + std::string(59, ' '));  // 9-71
  EXPECT_EQ(ColorAtColumn(b.headLines[2].ansi, 10), Color(run_.layout.colors.title));
  EXPECT_EQ(ColorAtColumn(b.headLines[2].ansi, 21), Color(run_.layout.colors.border));
}

TEST_F(LayoutTest, StandardBoxWidthFollowsTheHeadline) {
  // One character: a 5-column box and a gap of 39; thirty: a gap of 10.
  EXPECT_EQ(Compose(1, {"H"}).headLines[1].ascii.substr(7, 5 + 39 + 1),
            "\xC9\xCD\xCD\xCD\xBB" + std::string(39, ' ') + "\xC9");
  EXPECT_EQ(Compose(1, {std::string(30, 'H')}).headLines[1].ascii.substr(7, 34 + 10 + 1),
            "\xC9" + std::string(32, '\xCD') + "\xBB" + std::string(10, ' ') + "\xC9");
}

TEST_F(LayoutTest, TeletypeTitleLineColumnsAndColors) {
  Composed b = Compose(3, {std::string(21, 'H'), "odd", "even"});
  const Piece& title = b.headLines[3];
  EXPECT_EQ(title.ascii.substr(2, 3), "\xB3o\xB3");             // columns 3-5
  EXPECT_EQ(title.ascii.substr(7, 3), "\xFE\xDD ");             // 8-10
  EXPECT_EQ(title.ascii.substr(10, 21), std::string(21, 'H'));  // 11-31
  EXPECT_EQ(title.ascii.substr(31, 3), " \xDE\xFE");            // 32-34
  EXPECT_EQ(title.ascii.substr(34, 13), std::string(13, ' '));  // 35-47
  EXPECT_EQ(title.ascii.substr(47, 3), "\xFE\xDD ");            // 48-50
  EXPECT_EQ(title.ascii.substr(50, 16), kDate);                 // 51-66
  EXPECT_EQ(title.ascii.substr(66, 3), " \xDE\xFE");            // 67-69
  EXPECT_EQ(title.ascii.substr(72, 5), "\xB3o\xB3\xB1\xB1");    // 73-77
  EXPECT_EQ(ColorAtColumn(title.ansi, 8), Color(run_.layout.colors.title));
  EXPECT_EQ(ColorAtColumn(title.ansi, 40), Color(run_.layout.colors.evenRow));
  EXPECT_EQ(ColorAtColumn(title.ansi, 76), Color(run_.layout.colors.mat));
  // Body rows: text in 8-70, alternating from odd (the blanked headline row).
  EXPECT_EQ(b.bodyLines[1].ascii.substr(7, 63), "odd" + std::string(60, ' '));
  EXPECT_EQ(ColorAtColumn(b.bodyLines[0].ansi, 8), Color(run_.layout.colors.oddRow));
  EXPECT_EQ(ColorAtColumn(b.bodyLines[1].ansi, 8), Color(run_.layout.colors.evenRow));
  EXPECT_EQ(ColorAtColumn(b.bodyLines[2].ansi, 8), Color(run_.layout.colors.oddRow));
}

TEST_F(LayoutTest, TeletypeFooterContinuesTheAlternation) {
  EXPECT_EQ(ColorAtColumn(Compose(3, {"H"}).footLines[0].ansi, 10),
            Color(run_.layout.colors.evenRow));
  EXPECT_EQ(ColorAtColumn(Compose(3, {"H", "b"}).footLines[0].ansi, 10),
            Color(run_.layout.colors.oddRow));
  EXPECT_EQ(Compose(3, {"H"}).footLines[1].ascii.substr(2, 3), "\xC0\xC4\xC1");
}

TEST_F(LayoutTest, CheckeredColumnsAndOnlyTheOddColor) {
  Composed b = Compose(2, {"Headline", "text", "more"});
  const std::string row = b.bodyLines[1].ascii;
  EXPECT_EQ(row.substr(3, 2), "\xDF\xDC");   // columns 4-5
  EXPECT_EQ(row.substr(8, 4), "text");       // from column 9
  EXPECT_EQ(row.substr(73, 2), "\xDF\xDC");  // 74-75
  EXPECT_EQ(row.substr(75, 2), "\xB1\xB1");  // shadow 76-77
  EXPECT_EQ(b.headLines[1].ascii.substr(3, 72), [] {
    std::string pairs;
    for (int i = 0; i < 36; ++i) pairs += "\xDF\xDC";
    return pairs;
  }());
  for (const Piece& line : AllLines(b)) {
    EXPECT_EQ(line.ansi.find(Color(run_.layout.colors.evenRow)), std::string::npos);
  }
}

TEST_F(LayoutTest, BodyRowsBlankTheHeadlineAndPadLinesWithoutChangingThem) {
  const std::vector<std::string> item = {"Headline", std::string(62, 'x'), std::string(63, 'y')};
  std::vector<std::string> lines = item;
  Build(1);
  BulletinText b;
  const std::vector<std::string_view> views(lines.begin(), lines.end());
  ComposeItem(run_.layout.pieces, 1, ItemText{&views}, kDate, &b);
  EXPECT_EQ(FramedRow(lines, 1).ascii.substr(8, 63), std::string(63, ' '));
  EXPECT_EQ(FramedRow(lines, 2).ascii.substr(8, 63), std::string(62, 'x') + " ");
  EXPECT_EQ(FramedRow(lines, 3).ascii.substr(8, 63), std::string(63, 'y'));
  EXPECT_EQ(b.body.lines, &views);  // the rows show the item's lines themselves
  EXPECT_EQ(lines, item);
}

TEST_F(LayoutTest, AStandardBulletinAfterTeletypeHasItsOwnFooter) {
  Compose(3, {"H", "b"});
  Composed b = Compose(1, {"H", "b"});
  EXPECT_EQ(StripAnsi(b.footLines[1].ansi).substr(4, 1), "\xC8");
  EXPECT_EQ(b.footLines[1].ascii.substr(4, 1), "\xC8");
}

TEST(DrawLayoutTest, DrawsOneToThreeEvenly) {
  std::mt19937 random(7);
  int counts[4] = {};
  for (int i = 0; i < 30000; ++i) ++counts[DrawLayout(random)];
  EXPECT_EQ(counts[0], 0);
  for (int layout = 1; layout <= 3; ++layout) EXPECT_NEAR(counts[layout], 10000, 400);
}

std::vector<int> LayoutsOf(int mode, int bulletins, unsigned seed) {
  RunState run;
  run.settings.SetNumber(kLayoutMode, static_cast<int16_t>(mode));
  run.layout.random.seed(seed);
  run.layout.ansi = BuildAnsiTables(run.settings);
  run.layout.colors = BuildFrameColors(run.settings);
  std::vector<int> layouts;
  for (int b = 1; b <= bulletins; ++b) {
    SelectLayout(run.layout, run.settings, b);
    layouts.push_back(run.layout.choice.current);
  }
  return layouts;
}

TEST(SelectLayoutTest, ModeRules) {
  for (unsigned seed = 0; seed < 60; ++seed) {
    SCOPED_TRACE(seed);
    std::vector<int> controlled = LayoutsOf(6, 100, seed);
    for (size_t i = 1; i < controlled.size(); ++i) EXPECT_NE(controlled[i], controlled[i - 1]);
    std::vector<int> alternating = LayoutsOf(4, 7, seed);
    for (size_t i = 1; i < alternating.size(); ++i)
      EXPECT_EQ(alternating[i], alternating[i - 1] % 3 + 1);
  }
  for (int mode = 1; mode <= 3; ++mode) EXPECT_EQ(LayoutsOf(mode, 5, 1), std::vector<int>(5, mode));
  std::vector<int> random = LayoutsOf(5, 300, 3);
  bool repeated = false;
  for (size_t i = 1; i < random.size(); ++i) repeated |= random[i] == random[i - 1];
  EXPECT_TRUE(repeated);
}

TEST(SelectLayoutTest, FixedModesBuildThePiecesOnce) {
  RunState run;
  run.settings.SetNumber(kLayoutMode, 2);
  run.layout.ansi = BuildAnsiTables(run.settings);
  run.layout.colors = BuildFrameColors(run.settings);
  EXPECT_TRUE(SelectLayout(run.layout, run.settings, 1));
  const Encoder color = MakeEncoder(OutputFormat::kColor, Board::kGeneric, run.layout.ansi, "", "");
  const std::string built = EncodePiece(color, run.layout.pieces.topEdge);
  run.layout.colors.border = {12, 3};
  EXPECT_FALSE(SelectLayout(run.layout, run.settings, 2));
  EXPECT_EQ(EncodePiece(color, run.layout.pieces.topEdge), built);
}

// In every mode each layout is built the first time it is drawn and kept:
// the current pieces are always those of the current layout.
TEST(SelectLayoutTest, EachLayoutIsBuiltOnceARun) {
  for (int mode = 1; mode <= 6; ++mode) {
    SCOPED_TRACE(mode);
    RunState run;
    run.settings.SetNumber(kLayoutMode, static_cast<int16_t>(mode));
    run.layout.random.seed(5);
    run.layout.ansi = BuildAnsiTables(run.settings);
    run.layout.colors = BuildFrameColors(run.settings);
    const Encoder color =
        MakeEncoder(OutputFormat::kColor, Board::kGeneric, run.layout.ansi, "", "");
    std::set<int> built;
    for (int b = 1; b <= 40; ++b) {
      if (SelectLayout(run.layout, run.settings, b)) {
        EXPECT_TRUE(built.insert(run.layout.choice.current).second) << "bulletin " << b;
      }
      LayoutPieces fresh;
      const int current = run.layout.choice.current;
      if (current == 1) BuildStandardPieces(fresh, run.layout.colors);
      if (current == 2) BuildCheckeredPieces(fresh, run.layout.colors);
      if (current == 3) BuildTeletypePieces(fresh, run.layout.colors);
      ASSERT_EQ(run.layout.pieces.geometry, fresh.geometry) << "bulletin " << b;
      EXPECT_EQ(EncodePiece(color, run.layout.pieces.rowRight), EncodePiece(color, fresh.rowRight));
    }
    EXPECT_EQ(built.size(), mode <= 3 ? 1u : 3u);
  }
}

}  // namespace
