/*
 * Runs ParseEditorOptions over a table of argument lists and checks its result, the file and help
 * options it fills in, and that an error text is left exactly when it fails.
 */
#include "editor/editor_options.h"

#include <gtest/gtest.h>

namespace {

TEST(EditorOptionsTest, OneFileAndTheUsualOptions) {
  struct Case {
    std::vector<std::string_view> words;
    bool ok;
    std::string file;
    bool help;
  };
  const Case cases[] = {
      {{}, true, "", false},
      {{"/bbs/orvo.cfg"}, true, "/bbs/orvo.cfg", false},
      {{"--help"}, true, "", true},
      {{"-h", "x.cfg"}, true, "x.cfg", true},
      {{"--", "-odd.cfg"}, true, "-odd.cfg", false},
      {{"-"}, true, "-", false},
      {{"--bogus"}, false, "", false},
      {{"a.cfg", "b.cfg"}, false, "a.cfg", false},
      {{""}, false, "", false},
  };
  for (const Case& c : cases) {
    EditorOptions options;
    std::string error;
    EXPECT_EQ(ParseEditorOptions(c.words, &options, &error), c.ok);
    // Checked after a failure too: with a.cfg and b.cfg the second is refused and the first stays.
    EXPECT_EQ(options.file, c.file);
    EXPECT_EQ(options.help, c.help);
    EXPECT_EQ(error.empty(), c.ok);
  }
}

}  // namespace
