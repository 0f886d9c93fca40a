// Where each board would read a code in a line of news text.
#include "generator/board_codes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
  std::string text;
  std::vector<size_t> sigils;
};

void ExpectSigils(Board board, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<size_t> at;
    FindCodeSigils(board, c.text, &at);
    EXPECT_EQ(at, c.sigils);
  }
}

TEST(BoardCodes, NamesRoundTrip) {
  for (Board board :
       {Board::kGeneric, Board::kSynchronet, Board::kSynchronetOld, Board::kMystic, Board::kEnigma,
        Board::kWwiv, Board::kPcboard, Board::kRenegade, Board::kTelegard}) {
    Board read = Board::kGeneric;
    ASSERT_TRUE(BoardFromName(BoardName(board), &read)) << BoardName(board);
    EXPECT_EQ(read, board);
  }
  Board unchanged = Board::kWwiv;
  for (const char* name : {"", "Synchronet", "pcboard ", "icy_board", "sbbs"}) {
    EXPECT_FALSE(BoardFromName(name, &unchanged)) << name;
  }
  EXPECT_EQ(unchanged, Board::kWwiv);
}

TEST(BoardCodes, GenericFindsNothing) {
  ExpectSigils(Board::kGeneric, {{"@HANGUP@ |CL %PA ^1 @1 `[2J", {}}});
}

TEST(BoardCodes, Synchronet) {
  ExpectSigils(Board::kSynchronet,
               {
                   {"@HANGUP@", {0}},
                   {"Run @EXEC:rm@ now", {4}},
                   {"@80COLS@ and @!L@", {0, 13}},  // digits and punctuation are names too
                   {"@~hot@ @0F@", {0, 7}},         // hot spot, Wildcat colour
                   {"@@", {0}},
                   {"@A@B@", {0, 2}},  // each closing '@' may open the next code
                   {"@X1F red", {0}},
                   {"|07grey |Rred", {0, 8}},
                   {"a|b", {1}},
                   {"`[2J and \xFA[2J", {0, 9}},
                   // Development builds close it at the next '@' anywhere after it.
                   {"@IFSEC=x then more", {0}},
                   {"a @IFSEC:x", {2}},
                   // No code: one '@', blanks before the next '@', no hex after @X.
                   {"sysop@example.com", {}},
                   {"a @b c@ d", {}},
                   {"@X1 and @XG1", {}},
                   {"a | b x|-y 100% sure ^1 `x", {}},
                   {"\xA3[2J", {}},  // u-acute was never read as ESC
               });
}

TEST(BoardCodes, Mystic) {
  ExpectSigils(Board::kMystic, {
                                   {"|UH was here", {0}},
                                   {"|CL|PA", {0, 3}},
                                   {"|15bright|16", {0, 9}},
                                   {"|$C10centred", {0}},
                                   {"a|b", {1}},
                                   // The next two bytes may be a code of orvo's own.
                                   {"||", {0, 1}},
                                   {"a | b", {2}},
                                   {"end|", {3}},
                                   {"@HANGUP@ %PA ^1", {}},
                               });
}

TEST(BoardCodes, Enigma) {
  ExpectSigils(Board::kEnigma, {
                                   {"%UN said", {0}},
                                   {"Your IP: %IP%LC", {9, 12}},
                                   {"%ET1(3)", {0}},
                                   {"50%OFF", {2}},
                                   {"100% sure", {}},
                                   {"%ab %U1 %U", {}},
                                   {"|00 pipe @HANGUP@", {}},
                               });
}

TEST(BoardCodes, Wwiv) {
  ExpectSigils(Board::kWwiv, {
                                 {"|07grey", {0}},
                                 {"|1x", {0}},
                                 {"|#3 colour", {0}},
                                 {"|@! pause", {0}},
                                 {"|[J", {0}},
                                 {"|{pausescr}", {0}},
                                 {"|B1", {0}},
                                 {"a|#|0", {1, 3}},
                                 {"a|b a | b x|-y end|", {}},
                                 {"%PA @HANGUP@", {}},
                             });
}

TEST(BoardCodes, Pcboard) {
  ExpectSigils(Board::kPcboard, {
                                    {"@HANGUP@", {0, 7}},
                                    {"@URL:click me(http://x)@", {0, 23}},
                                    {"@@", {0, 1}},
                                    {"@X1F @x0f", {0, 5}},
                                    {"@xbox", {0}},  // the board drops the x
                                    // @-text drops the blank that ends it.
                                    {"user@example.com", {4}},
                                    {"8 @ the club", {2}},
                                    {"|CL %PA ^1", {}},
                                });
}

TEST(BoardCodes, Renegade) {
  ExpectSigils(Board::kRenegade, {
                                     {"%CL%PA", {0, 3}},
                                     {"%dfFILE.ANS%", {0}},
                                     {"%F# files %D1", {0, 10}},
                                     {"a%20b", {1}},
                                     // "%D" loses its '%' before anything but E.
                                     {"%D. 100%d %C+ %C-", {0, 7, 10, 14}},
                                     {"|07grey", {0}},
                                     {"^3yellow", {0}},
                                     {"100% sure 50%.", {}},
                                     {"|7 a|b ^x x^ y", {}},
                                 });
}

TEST(BoardCodes, Telegard) {
  ExpectSigils(Board::kTelegard, {
                                     {"@1 @9", {0, 3}},
                                     {"@! @#", {0, 3}},
                                     {"user@example.com", {4}},  // the e goes with the '@'
                                     {"2^10", {1}},
                                     {"end@", {3}},
                                     {"^", {0}},
                                     {"100% |07 `#[", {}},
                                 });
}

}  // namespace
