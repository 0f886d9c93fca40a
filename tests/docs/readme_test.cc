// The README's tables against what they describe: the options orvo --help
// lists, and the packages scripts/packages installs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_command.h"

namespace {

// Reads a file by its path below ORVO_SOURCE_DIR. One that cannot be opened records a failure but
// still returns an empty string, so the caller runs on.
std::string ReadSource(const std::string& relative) {
  std::ifstream in(std::string(ORVO_SOURCE_DIR) + "/" + relative, std::ios::binary);
  EXPECT_TRUE(in) << relative;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Every match of `pattern`'s first group in `text`, in order.
std::vector<std::string> Matches(const std::string& text, const std::string& pattern) {
  std::vector<std::string> found;
  const std::regex re(pattern);
  // The iterator keeps a pointer to the regex, so `re` has to be a named object that outlives the
  // loop.
  for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it) {
    found.push_back((*it)[1]);
  }
  return found;
}

// The cells of a table row, without the outer bars.
std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::string cell;
  // Starts past the opening bar and stores a cell only at its closing one: "| a | b |" gives " a "
  // and " b ", blanks kept.
  for (size_t i = 1; i < row.size(); ++i) {
    // An escaped bar belongs to the cell's text; skipping it here keeps it from ending the cell.
    if (row[i] == '\\' && i + 1 < row.size() && row[i + 1] == '|') {
      cell += "\\|";
      ++i;
    } else if (row[i] == '|') {
      cells.push_back(cell);
      cell.clear();
    } else {
      cell += row[i];
    }
  }
  return cells;
}

// The rows of the table whose header row starts with `header`.
std::vector<std::vector<std::string>> Table(const std::string& text, const std::string& header) {
  std::vector<std::vector<std::string>> rows;
  const std::vector<std::string> lines = Lines(text);
  size_t at = 0;
  while (at < lines.size() && !lines[at].starts_with(header)) ++at;
  // Steps over the header and the rule below it. Without a matching header `at` is already at the
  // end, so the result is empty.
  for (at += 2; at < lines.size() && lines[at].starts_with("|"); ++at) {
    rows.push_back(Cells(lines[at]));
  }
  return rows;
}

TEST(ReadmeTest, TheOptionTableHasARowForEveryOptionHelpLists) {
  const CommandResult help = RunCommand(std::string(ORVO_BINARY) + " --help");
  ASSERT_EQ(help.status, 0);
  const std::vector<std::string> listed = Matches(help.output, R"(\n +(?:-\w, )?(--[a-z-]+))");
  // Were the pattern to match nothing, the final loop would pass without checking anything.
  ASSERT_GE(listed.size(), 10u) << help.output;
  const auto rows = Table(ReadSource("README.md"), "| option | what it does |");
  ASSERT_FALSE(rows.empty());
  std::vector<std::string> inTable;
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 3u) << row[0];
    // The name ends at the first character that is neither a lowercase letter nor a hyphen; one
    // cell may name several options.
    for (const std::string& option : Matches(row[0], R"(`(--[a-z-]+))")) {
      inTable.push_back(option);
      if (option != "--help" && option != "--version") {
        EXPECT_NE(row[2].find_first_not_of(' '), std::string::npos) << option << ": no section";
      }
    }
  }
  // Checked one way only: a table row for an option that help does not list passes.
  for (const std::string& option : listed) {
    EXPECT_THAT(inTable, ::testing::Contains(option));
  }
}

TEST(ReadmeTest, TheDependencyTableNamesThePackagesTheScriptInstalls) {
  const std::string script = ReadSource("scripts/packages");
  const auto rows = Table(ReadSource("README.md"), "| step | Debian packages |");
  ASSERT_FALSE(rows.empty());
  for (const std::string step : {"build", "test"}) {
    SCOPED_TRACE(step);
    // The class [^)] also matches newlines, so the array may span several lines.
    const std::vector<std::string> array =
        Matches(script, "\n" + step + R"(_packages=\(([^)]*)\))");
    ASSERT_EQ(array.size(), 1u);
    const std::vector<std::string> installed = Matches(array[0], R"(([^\s]+))");
    std::vector<std::string> named;
    for (const auto& row : rows) {
      // Cells keep their blanks, hence " build " rather than "build".
      if (row[0] != " " + step + " ") continue;
      for (const std::string& package : Matches(row[1], "`([^`]+)`")) named.push_back(package);
    }
    // Compares whole vectors, so order and repeats count too.
    EXPECT_EQ(named, installed);
  }
}

}  // namespace
