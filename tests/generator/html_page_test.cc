// The web page of the news: its markup, its palette, and a real parser's
// verdict on it.
#include "generator/html_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace {

ScreenRow Row(std::string_view text, uint8_t fg = 7, uint8_t bg = 0) {
  ScreenRow row(80);
  for (size_t k = 0; k < text.size(); ++k) {
    row[k] = {static_cast<unsigned char>(text[k]), fg, bg, false};
  }
  return row;
}

std::string Rows(const std::vector<ScreenRow>& rows) {
  std::string out;
  AppendHtmlRows(rows, &out);
  return out;
}

HtmlPageInfo Info(bool fragment) {
  HtmlPageInfo info;
  info.title = "News of the week";
  info.datetime = "2026-12-25T01:30:00+0100";
  info.shownTime = "25 December 2026, 01:30";
  info.fragment = fragment;
  return info;
}

std::string Page(const std::vector<ScreenRow>& rows, bool fragment) {
  return HtmlStart(Info(fragment)) + Rows(rows) + HtmlEnd(Info(fragment));
}

// Every code page 437 character in every colour, some of them blinking.
std::vector<ScreenRow> AllCharacters() {
  std::vector<ScreenRow> rows;
  for (int code = 0; code < 256; code += 64) {
    for (int half = 0; half < 64; half += 32) {
      ScreenRow row(80);
      for (int k = 0; k < 32; ++k) {
        const int n = code + half + k;
        row[k] = {static_cast<unsigned char>(n), static_cast<uint8_t>(n % 16),
                  static_cast<uint8_t>(n / 16 % 16), n % 5 == 0};
      }
      rows.push_back(row);
    }
  }
  return rows;
}

TEST(HtmlPageTest, OneSpanPerRunOfColours) {
  ScreenRow first = Row("ABC", 14, 4);
  first[2].blink = true;
  const ScreenRow second(80, {' ', 14, 4, false});
  EXPECT_EQ(Rows({first, second}),
            "<span class=\"o-f14 o-b4\">AB</span><span class=\"o-f14 o-b4 o-k\">C</span>"
            "<span class=\"o-f7 o-b0\">" +
                std::string(77, ' ') + "</span>\n<span class=\"o-f14 o-b4\">" +
                std::string(80, ' ') + "</span>\n");
}

TEST(HtmlPageTest, CharactersAsEscapedUnicode) {
  struct Case {
    unsigned char code;
    std::string html;
  };
  const Case cases[] = {
      {'<', "&lt;"},    {'&', "&amp;"},   {'>', "&gt;"},    {'"', "&quot;"},  {'a', "a"},
      {0xC9, "\u2554"}, {0xCD, "\u2550"}, {0xDB, "\u2588"}, {0x01, "\u263A"}, {0x0D, "\u266A"},
      {0x00, " "},      {0xFF, "\u00A0"}, {0x7F, "\u2302"}, {0xE1, "\u00DF"},
  };
  for (const Case& c : cases) {
    ScreenRow row(80, {c.code, 7, 0, false});
    std::string want = "<span class=\"o-f7 o-b0\">";
    for (int k = 0; k < 80; ++k) want += c.html;
    EXPECT_EQ(Rows({row}), want + "</span>\n") << "code " << int{c.code};
  }
}

TEST(HtmlPageTest, VgaPalette) {
  const char* const palette[16] = {"#000000", "#0000A8", "#00A800", "#00A8A8", "#A80000", "#A800A8",
                                   "#A85400", "#A8A8A8", "#545454", "#5454FC", "#54FC54", "#54FCFC",
                                   "#FC5454", "#FC54FC", "#FCFC54", "#FFFFFF"};
  for (bool fragment : {false, true}) {
    const std::string start = HtmlStart(Info(fragment));
    for (int k = 0; k < 16; ++k) {
      const std::string n = std::to_string(k);
      EXPECT_NE(start.find(".o-screen .o-f" + n + "{color:" + palette[k] + "}"), std::string::npos)
          << k;
      EXPECT_NE(start.find(".o-screen .o-b" + n + "{background-color:" + palette[k] + "}"),
                std::string::npos)
          << k;
    }
  }
}

TEST(HtmlPageTest, NothingFromElsewhere) {
  for (bool fragment : {false, true}) {
    const std::string page = Page(AllCharacters(), fragment);
    for (const char* reference : {"http", "url(", "@import", "@font-face", "<link", "src="}) {
      EXPECT_EQ(page.find(reference), std::string::npos) << reference;
    }
  }
}

TEST(HtmlPageTest, FragmentTitleAndTime) {
  const std::string start = HtmlStart(Info(true));
  EXPECT_EQ(start.rfind("<!--News of the week-->\n<style>", 0), 0u) << start;
  for (const char* whole : {"<!DOCTYPE", "<html", "<head", "<body", "<title"}) {
    EXPECT_EQ(start.find(whole), std::string::npos) << whole;
  }
  EXPECT_NE(start.find("<pre class=\"o-screen\">"), std::string::npos);

  HtmlPageInfo info = Info(true);
  struct Case {
    std::string title;
    std::string comment;
  };
  const Case cases[] = {
      {"Mail -- and more", "<!--Mail - and more-->"},
      {"-->Rates<!--", "<!--&gt;Rates&lt;!-->"},
      {"Q&A <new>--", "<!--Q&amp;A &lt;new&gt;-->"},
  };
  for (const Case& c : cases) {
    info.title = c.title;
    EXPECT_EQ(HtmlStart(info).substr(0, c.comment.size()), c.comment) << c.title;
  }

  const std::string timed =
      "<time datetime=\"2026-12-25T01:30:00+0100\">25 December 2026, "
      "01:30</time>";
  EXPECT_NE(HtmlEnd(Info(false)).find(timed), std::string::npos);
  EXPECT_NE(HtmlEnd(Info(true)).find(timed), std::string::npos);
  EXPECT_EQ(HtmlEnd(Info(true)).find("</html>"), std::string::npos);
}

// html5lib in strict mode stops at the first parse error; the script also
// counts the characters of each row through the parser.
constexpr char kCheckScript[] = R"(import sys, html5lib
parser = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False)
data = open(sys.argv[1], 'rb').read()
if sys.argv[2] == 'page':
    tree = parser.parse(data)
else:
    tree = parser.parseFragment(data.decode('utf-8'))
pre = tree.find('.//pre')
lines = ''.join(pre.itertext()).split('\n')
assert lines[-1] == '', 'no line end after the last row'
bad = [len(line) for line in lines[:-1] if len(line) != 80]
assert not bad, 'rows not 80 characters: %r' % bad
print(len(lines) - 1)
)";

// The first Python that has html5lib: the one on the PATH may be another
// than Debian's, which the package installs it for.
std::string PythonWithHtml5lib() {
  for (const char* python : {"python3", "/usr/bin/python3"}) {
    if (RunCommand(std::string(python) + " -c 'import html5lib' 2>&1").status == 0) return python;
  }
  return "";
}

TEST(HtmlPageTest, ValidHtml) {
  const std::string python = PythonWithHtml5lib();
  if (python.empty()) {
    GTEST_SKIP() << "no python3 with html5lib (Debian package python3-html5lib)";
  }
  TempDir dir;
  dir.Write("check.py", kCheckScript);
  const std::vector<ScreenRow> rows = AllCharacters();
  for (bool fragment : {false, true}) {
    const std::string file = fragment ? "fragment.html" : "page.html";
    SCOPED_TRACE(file);
    dir.Write(file, Page(rows, fragment));
    const CommandResult parsed =
        RunCommand(python + " " + ShellQuoted(dir.Path("check.py")) + " " +
                   ShellQuoted(dir.Path(file)) + (fragment ? " fragment" : " page") + " 2>&1");
    EXPECT_EQ(parsed.status, 0) << parsed.output;
    EXPECT_EQ(parsed.output, std::to_string(rows.size()) + "\n");
  }
  if (HaveProgram("tidy")) {
    const CommandResult tidy =
        RunCommand("tidy -q -e " + ShellQuoted(dir.Path("page.html")) + " 2>&1");
    EXPECT_EQ(tidy.status, 0) << tidy.output;
  }
}

}  // namespace
