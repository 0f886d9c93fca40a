// The web page, the picture and the preview show the bulletins' cells, the
// same for every board: no board reads them, so nothing in them is escaped
// for one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config_fields.h"
#include "tests/support/orvo_runner.h"
#include "tests/support/temp_dir.h"

namespace {

// `html` without its <time> element: the run's time, which may have moved
// on by a second between two runs.
std::string WithoutTime(std::string html) {
  const size_t start = html.find("<time ");
  const size_t end = html.find("</time>", start);
  if (start != std::string::npos && end != std::string::npos) html.erase(start, end + 7 - start);
  return html;
}

TEST(WebCellsTest, ThePagePictureAndPreviewAreTheSameForEveryBoard) {
  TempDir dir;
  dir.MakeDir("out");
  dir.Write("ORVO.CFG", FixtureSettingsFile({}, dir.Path("news") + "/", dir.Path("out") + "/"));
  dir.Write("news/ITEM.TXT",
            "Mail me@x.org |12 %UN\r\n"
            "@HANGUP@ @X1F 8 @ the club |CL |07 %PW ^A `[ A|B\r\n");
  struct Shown {
    std::string page, fragment, picture, preview;
  };
  auto shownFor = [&](const std::string& board) {
    const std::vector<std::string> args = {"--board=" + board, "--also=html:out/news.html",
                                           "--also=html-fragment:out/news.frag",
                                           "--also=png:out/news.png", "ORVO.CFG"};
    EXPECT_EQ(RunOrvoIn(dir.path(), args).status, 0) << board;
    std::vector<std::string> preview = {"--preview", "--board=" + board, "ORVO.CFG"};
    const OrvoResult shown = RunOrvoIn(dir.path(), preview);
    EXPECT_EQ(shown.status, 0) << board;
    return Shown{WithoutTime(dir.Read("out/news.html")), WithoutTime(dir.Read("out/news.frag")),
                 dir.Read("out/news.png"), shown.output};
  };
  const Shown generic = shownFor("generic");
  ASSERT_NE(generic.preview.find("me@x.org |12 %UN"), std::string::npos);
  for (const char* board :
       {"synchronet", "mystic", "enigma", "wwiv", "pcboard", "renegade", "telegard"}) {
    SCOPED_TRACE(board);
    const Shown shown = shownFor(board);
    EXPECT_EQ(shown.page, generic.page);
    EXPECT_EQ(shown.fragment, generic.fragment);
    EXPECT_EQ(shown.picture, generic.picture);
    EXPECT_EQ(shown.preview, generic.preview);
  }
}

}  // namespace
