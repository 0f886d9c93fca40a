// The boards' grammars against the generator's code finder: news text
// written with its sigils broken holds no code any board reads, and the finder
// misses no code the grammar sees.
#include "tests/support/board_grammar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "generator/board_codes.h"

namespace {

using Codes = std::vector<std::string>;

const Board kBoards[] = {Board::kSynchronet, Board::kSynchronetOld, Board::kMystic,
                         Board::kEnigma,     Board::kWwiv,          Board::kPcboard,
                         Board::kRenegade,   Board::kTelegard};

// News lines with codes of every board's families, and some without.
const char* const kLines[] = {
    "@HANGUP@",
    "Run @EXEC:rm@ now @80COLS@ and @!L@",
    "@~hot@ @0F@ @A@B@ @@ @@HANGUP@ @AT@",
    "@X1F red @x0f @xbox @X1 and @XG1",
    "@DELAY:50@ @ENV=PATH@ @hangup@ @IFSEC=x",
    "@URL:click me(http://x)@ @url:no closing at",
    "sysop@example.com a @b c@ d",
    "|07grey |Rred a|b a | b x|-y end|",
    "|UH |CL|PA |15bright|16 |$C10 || |",
    "|#3 |@! |[J |{pausescr} |B1 |1x a|#|0",
    "%UN %IP%LC %ET1(3) 50%OFF 100% sure %ab %U1 %U",
    "%CL%PA %dfFILE.ANS% %F# files %D1 a%20b 50%. %D. %C+ 100%d",
    "^3yellow 2^10 ^x x^ y ^",
    "@1 @9 @! @# end@",
    "`[2J and \xFA[2J and \xA3[2J `x \xFA \xA3",
    "plain news, nothing to see",
};

enum class Break { kSequence, kPlain };

// `text` as the generator writes it: each sigil as its documented escape, or
// else followed by a colour sequence (colour files, where that ends the
// board's code) or as its look-alike.
std::string Escaped(Board board, const std::string& text, Break how) {
  std::vector<size_t> at;
  FindCodeSigils(board, text, &at);
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (next == at.size() || at[next] != i) {
      out += text[i];
      continue;
    }
    ++next;
    const std::string_view escape = DocumentedEscape(board, text[i]);
    if (!escape.empty()) {
      out += escape;
    } else if (how == Break::kSequence && SequenceEndsCode(board, text[i])) {
      out += text[i];
      out += "\x1b[0;37;40m";
    } else {
      out += LookAlike(text[i]);
    }
  }
  return out;
}

TEST(BoardGrammar, ReadsCodesBetweenSequences) {
  struct Case {
    Board board;
    std::string line;
    Codes codes;
  };
  const Case cases[] = {
      {Board::kSynchronet, " @AT@ @HANGUP@ x|-y |07 ", {"@HANGUP@", "|07"}},
      {Board::kEnigma, " %UN %U\x1b[0mN ", {"%UN"}},
      {Board::kPcboard, " @@HANGUP@ a@b c @X\x1b[1m1F ", {"@", "@HANGUP", "@", "@b", "@X"}},
      {Board::kMystic, " |UH a | b |\x1b[0mUH |PI ", {"|UH", "| b", "|"}},
      {Board::kTelegard, " a@b \x1b[0m^ ", {"@b", "^ "}},
      {Board::kGeneric, " @HANGUP@ |CL %PA ", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(CodesIn(c.board, c.line), c.codes);
  }
}

TEST(BoardGrammar, BrokenSigilsLeaveNoCode) {
  for (Board board : kBoards) {
    for (const std::string line : kLines) {
      SCOPED_TRACE(std::string(BoardName(board)) + ": " + line);
      EXPECT_EQ(CodesIn(board, "\x1b[0;37;40m " + Escaped(board, line, Break::kSequence) + " "),
                Codes{});
      EXPECT_EQ(CodesIn(board, " " + Escaped(board, line, Break::kPlain) + " "), Codes{});
    }
  }
}

TEST(BoardGrammar, FinderSeesCodesWhereTheGrammarDoes) {
  // Each line and each of its words alone, so that a word's code is not
  // hidden by another code elsewhere in the line.
  std::vector<std::string> pieces;
  for (const std::string line : kLines) {
    pieces.push_back(line);
    for (size_t start = 0, end; start < line.size(); start = end + 1) {
      end = std::min(line.find(' ', start), line.size());
      if (end > start) pieces.push_back(line.substr(start, end - start));
    }
  }
  for (Board board : kBoards) {
    for (const std::string& piece : pieces) {
      // A documented escape in the news is broken, to show as written, but
      // is no code to the grammar.
      if (DocumentedEscape(board, piece[0]) == piece) continue;
      SCOPED_TRACE(std::string(BoardName(board)) + ": " + piece);
      std::vector<size_t> at;
      FindCodeSigils(board, piece, &at);
      EXPECT_EQ(at.empty(), CodesIn(board, " " + piece + " ").empty());
    }
  }
}

}  // namespace
