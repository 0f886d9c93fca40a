// Reversal, key comparison and the index sort that orders the news items.
#include "generator/list_ops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

using Ints = std::vector<int32_t>;

TEST(ReverseIntsTest, ReversesOnlyTheFirstCount) {
  struct Case {
    Ints values;
    size_t count;
    Ints result;
  };
  const Case cases[] = {
      {{1, 2, 3, 4, 5}, 5, {5, 4, 3, 2, 1}},
      {{1, 2, 3, 4}, 4, {4, 3, 2, 1}},
      {{1, 2, 3, 4, 5}, 3, {3, 2, 1, 4, 5}},
      {{1, 2, 3, 4, 5}, 2, {2, 1, 3, 4, 5}},
      {{1, 2, 3}, 1, {1, 2, 3}},
      {{1, 2, 3}, 0, {1, 2, 3}},
      {{}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.values.size() << " values, count " << c.count);
    Ints values = c.values;
    ReverseInts(values, c.count);
    EXPECT_EQ(values, c.result);
  }
}

int Sign(int value) { return (value > 0) - (value < 0); }

TEST(ListOpsTest, CompareSortKeysTakesBytesAsSigned) {
  struct Case {
    std::string a;
    std::string b;
    int mode;
    int sign;
  };
  const Case cases[] = {
      {"ABC", "ABD", 1, -1},   {"ABC", "ABC", 1, 0},
      {"AB", "ABC", 1, -1},  // shorter first on a tie
      {"", "A", 1, -1},        {"", "", 0, 0},
      {"abc", "ABC", 0, 0},    {"abc", "ABC", 1, 1},
      {"Zz", "zZ", 0, 0},      {"_", "a", 0, 1},    // "a" folds to "A", which is below "_"
      {"_", "a", 1, -1},       {"a{", "A[", 0, 1},  // only a-z fold
      {"\x80", "\x01", 1, -1}, {"\xFF", "\x7F", 1, -1},
      {"\xFF", "\x80", 1, 1},  {"A\xE4", "A", 0, 1},
      {"A\xE4", "AB", 0, -1},  {"\xE4", "\xC4", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.a << "\" vs \"" << c.b << "\" mode " << c.mode);
    EXPECT_EQ(Sign(CompareSortKeys(c.a, c.b, c.mode)), c.sign);
    EXPECT_EQ(Sign(CompareSortKeys(c.b, c.a, c.mode)), -c.sign);
  }
}

// The key as the comparison sees it, so that keys equal under mode 0 compare equal.
std::string SortForm(std::string key, int mode) {
  if (mode == 0) {
    for (char& c : key) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
  }
  return key;
}

TEST(IndexSortStringTest, AgreesWithStdSort) {
  // Short keys over a small alphabet, so that many are equal or equal but for case.
  const std::string alphabet = "aAbB\x80\xFFz";
  std::mt19937 random(20240611);
  enum class Shape { kRandom, kAscending, kDescending, kAllEqual };
  for (int mode : {0, 1}) {
    for (Shape shape : {Shape::kRandom, Shape::kAscending, Shape::kDescending, Shape::kAllEqual}) {
      for (size_t size : {0, 1, 2, 3, 4, 5, 7, 8, 9, 16, 31, 100, 1000, 3000}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode << " shape " << static_cast<int>(shape)
                                        << " size " << size);
        // The index names a shuffled selection of the items.
        std::vector<std::string> keys(size + size / 2 + 1);
        for (std::string& key : keys) {
          key.resize(random() % 4);
          for (char& c : key) c = alphabet[random() % alphabet.size()];
        }
        if (shape == Shape::kAllEqual) std::fill(keys.begin(), keys.end(), "same");
        Ints index(keys.size());
        std::iota(index.begin(), index.end(), 1);
        std::shuffle(index.begin(), index.end(), random);
        index.resize(size);
        auto keyLess = [&](int32_t a, int32_t b) {
          return CompareSortKeys(keys[a - 1], keys[b - 1], mode) < 0;
        };
        if (shape == Shape::kAscending) std::sort(index.begin(), index.end(), keyLess);
        if (shape == Shape::kDescending) {
          std::sort(index.begin(), index.end(), keyLess);
          std::reverse(index.begin(), index.end());
        }

        std::vector<std::string> expected;
        for (int32_t item : index) expected.push_back(SortForm(keys[item - 1], mode));
        std::sort(expected.begin(), expected.end(),
                  [&](const std::string& a, const std::string& b) {
                    return CompareSortKeys(a, b, mode) < 0;
                  });
        Ints items = index;
        std::sort(items.begin(), items.end());

        IndexSortString(keys, index, mode);
        std::vector<std::string> sorted;
        for (int32_t item : index) sorted.push_back(SortForm(keys[item - 1], mode));
        EXPECT_EQ(sorted, expected);
        Ints itemsAfter = index;  // still every item once
        std::sort(itemsAfter.begin(), itemsAfter.end());
        EXPECT_EQ(itemsAfter, items);
      }
    }
  }
}

TEST(IndexSortStringTest, LeavesNoneOrOneItemAlone) {
  const std::vector<std::string> keys = {"B", "A"};
  for (Ints index : {Ints{}, Ints{2}, Ints{1}}) {
    const Ints before = index;
    IndexSortString(keys, index, 1);
    EXPECT_EQ(index, before);
  }
}

// Two or three items with equal keys come out of the sort in reverse, so that
// the reversal which follows it puts them back in the order they were listed.
TEST(IndexSortStringTest, EqualKeysReturnToTheirOrderAfterReversal) {
  struct Case {
    std::vector<std::string> keys;
    int mode;
    Ints index;
  };
  const Case cases[] = {
      {{"NEWS", "NEWS"}, 1, {1, 2}},
      {{"NEWS", "NEWS", "NEWS"}, 1, {1, 2, 3}},
      {{"news", "NEWS"}, 0, {1, 2}},
      {{"News", "nEWS", "NEWs"}, 0, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.index.size() << " items, mode " << c.mode);
    Ints index = c.index;
    IndexSortString(c.keys, index, c.mode);
    ReverseInts(index, index.size());
    EXPECT_EQ(index, c.index);
  }
}

// The order the sort's fixed steps give equal keys beyond three items, as
// recorded from them: a sort that orders keys correctly but with other steps
// would hand the items to other bulletins.
TEST(IndexSortStringTest, KeepsItsOrderOfEqualKeys) {
  struct Case {
    std::vector<std::string> keys;
    Ints sorted;
  };
  const Case cases[] = {
      {{"X", "X", "X", "X"}, {3, 4, 1, 2}},
      {{"X", "X", "X", "X", "X", "X"}, {4, 5, 6, 1, 2, 3}},
      {{"B", "A", "B", "A", "B", "A"}, {4, 2, 6, 3, 5, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.size());
    Ints index(c.keys.size());
    std::iota(index.begin(), index.end(), 1);
    IndexSortString(c.keys, index, 1);
    EXPECT_EQ(index, c.sorted);
  }
}

}  // namespace
