// The generator's state for one run, owned by the run driver, in the parts
// the stages use: each stage takes the parts it reads and writes, and the
// driver and the check hand them out. Stages return a Failure (code kNone
// for success); the driver hands any other to the error report.
#ifndef ORVO_GENERATOR_RUN_STATE_H_
#define ORVO_GENERATOR_RUN_STATE_H_

#include <array>
#include <random>
#include <string>
#include <vector>

#include "dos/dos_folder.h"
#include "generator/ansi_colors.h"
#include "generator/board_codes.h"
#include "generator/bulletin_model.h"
#include "generator/failure.h"
#include "generator/item_charset.h"
#include "generator/item_lines.h"
#include "generator/layout_pieces.h"
#include "generator/output_files.h"
#include "generator/run_error.h"
#include "generator/run_settings.h"

// The news items found, newest first, and how they are reached.
struct NewsItems {
  // The news folder, opened once for listing, reading and deleting the
  // items; closed when not open.
  DosFolder folder;
  // The items are that folder's files by their found names (the input path
  // names a folder whole); otherwise each is reached by its full DOS name.
  bool inFolder = false;
  std::string pattern;                // the items' names in that folder ("*.TXT")
  std::vector<std::string> names;     // index 0 is item 1
  std::vector<std::string> dateText;  // "Dated ..." of the first BulletinCount items
  std::vector<uint64_t> listedSizes;  // their lengths as the listing saw them
  std::vector<int64_t> listedTimes;   // their modification times, in nanoseconds since 1970
  int filesFound = 0;
  int bulletinTotal = 0;  // the items that become bulletins: the newest, up to the count
};

// How news items are read: the command line's choices.
struct ItemOptions {
  ItemCharset charset = ItemCharset::kAuto;
  bool wrap = false;  // fold long body lines instead of stopping with kBodyLineTooLong
  // What kAuto reads an item that is not UTF-8 in: kCp437, kWindows1252 or kLatin1.
  ItemCharset fallback = ItemCharset::kCp437;
  bool pipeMarkup = false;        // |00-|23 in news text set colours, || is |
  Board board = Board::kGeneric;  // whose codes news text must not be read as
};

// One composed bulletin: the heading and footer lines, and the item's
// lines, which the body rows show each between the frame of its row (line
// 1, the headline, as a blank row).
struct BulletinText {
  std::vector<ModelLine> headLines;
  // Each heading line's shape (line_templates.h): lines of the layout with
  // the same place and shape are made of the same pieces and runs and
  // differ only in their news text and labels; -1 for a line that has no
  // shape kept (a line of one piece is one copy as it is).
  std::array<int, 4> headShapes{-1, -1, -1, -1};
  ItemText body;
  std::vector<ModelLine> footLines;
};

// The news item being read and made into a bulletin. Its storage is kept
// from item to item.
struct CurrentItem {
  int number = 0;  // from 1: its rank among the items, and its bulletin's number
  ItemOptions options;
  ItemLines lineStore;                        // line 1 is the headline
  std::vector<LineMarks> marks;               // the lines' colour changes (markup), when any
  std::vector<LineSigils> sigils;             // where the board would read codes, when any
  std::vector<ControlCharacter> controls;     // control characters shown as '?'
  std::vector<std::string_view> foldScratch;  // storage for folding, kept between items
  std::string buffer;                         // holds the item's bytes, and may hold more
  std::string_view bytes;                     // the item's bytes, in `buffer`
  std::string text;                           // its text converted to code page 437
  BulletinText bulletin;                      // as composed from `lines`
  // The character set `buffer` was read in (never kAuto).
  ItemCharset readAs = ItemCharset::kCp437;

  const std::vector<std::string_view>& Lines() const { return lineStore.views; }
  ItemText Text() const { return {&lineStore.views, &marks, &sigils}; }
};

// The layout of the current bulletin and what the rotating modes remember.
struct LayoutChoice {
  int current = 0;   // 1 Standard, 2 Checkered, 3 Teletype
  int drawn = 0;     // the last drawn layout (modes 4-6)
  int previous = 0;  // the layout drawn for the bulletin before (mode 6)
};

// What seeds the draws of modes 4-6: the run's start time in seconds, or
// the news items that become bulletins (the same news, the same draws).
enum class LayoutSeed { kClock, kNews };

// The frames: the colours built from the settings, each bulletin's layout
// and its pieces.
struct RunLayout {
  AnsiTables ansi;
  FrameColors colors;
  LayoutChoice choice;
  LayoutPieces pieces;  // the current layout's
  // The other layouts' pieces, by layout number less one, once built (a
  // layout's pieces are the same all run long; the current one's slot is
  // empty).
  std::array<LayoutPieces, 3> kept;
  std::mt19937 random;  // draws the layouts of modes 4-6
  LayoutSeed seed = LayoutSeed::kClock;
};

struct RunState {
  RunSettings settings;
  NewsItems news;
  CurrentItem item;
  RunLayout layout;
  RunOutput output;
};

#endif  // ORVO_GENERATOR_RUN_STATE_H_
