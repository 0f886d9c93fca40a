// The generator's state for one run, owned by the run driver and handed to
// every stage. Stages return a RunError (kNone for success); the driver hands
// any other to the error report.
#ifndef ORVO_GENERATOR_RUN_STATE_H_
#define ORVO_GENERATOR_RUN_STATE_H_

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "dos/dos_folder.h"
#include "dos/dos_replace.h"
#include "generator/ansi_colors.h"
#include "generator/item_charset.h"
#include "generator/layout_pieces.h"
#include "generator/output_pair.h"
#include "generator/run_error.h"
#include "generator/run_settings.h"

// The layout of the current bulletin and what the rotating modes remember.
struct LayoutChoice {
  int current = 0;   // 1 Standard, 2 Checkered, 3 Teletype
  int drawn = 0;     // the last drawn layout (modes 4-6)
  int previous = 0;  // the layout drawn for the bulletin before (mode 6)
};

// How news items are read: the command line's choices.
struct ItemOptions {
  ItemCharset charset = ItemCharset::kAuto;
  bool wrap = false;  // fold long body lines instead of stopping with error 13
};

// What is wrong with an item, for the messages: the error, the line (from 1;
// 0 for the whole file), and the length found against its limit.
struct ItemProblem {
  RunError code = RunError::kNone;
  int line = 0;
  size_t length = 0;
  size_t limit = 0;
};

// The new bulletin files while they are built.
struct OutputReplacements {
  DosReplacement ansi;
  DosReplacement ascii;
};

// Why the settings file was refused (RunError::kSettingsDamaged).
enum class ConfigProblem {
  kIncomplete,      // fewer than 29 lines, or far too big
  kOutOfRange,      // `badConfigLine` holds no number or one out of its range
  kSameOutputFile,  // lines 3 and 4 name one file
};

// One composed bulletin: both variants of the heading and footer lines, and
// the body rows' lines (each goes between the frame of its row).
struct BulletinText {
  std::vector<Piece> headLines;
  const std::vector<std::string>* bodyLines = nullptr;
  std::vector<Piece> footLines;
};

struct RunState {
  RunSettings settings;
  AnsiTables ansi;
  ColorSequences colors;

  // The news folder, opened once for listing, reading and deleting the
  // items; closed when not open.
  DosFolder inputFolder;
  // The items are that folder's files by their found names (the input path
  // names a folder whole); otherwise each is reached by its full DOS name.
  bool itemsInFolder = false;
  // Newest first; index 0 is item 1.
  std::vector<std::string> itemNames;
  std::vector<std::string> itemDateText;
  int filesFound = 0;
  int bulletinTotal = 0;
  int bulletinNumber = 0;
  int runningLineCount = 0;

  LayoutChoice layout;
  LayoutPieces pieces;
  ItemOptions itemOptions;
  std::vector<std::string> itemLines;      // the current item; line 1 is the headline
  std::vector<std::string> itemLineSpare;  // lines an earlier item needed, kept for their storage
  std::string itemBuffer;                  // the current item's bytes, reused
  std::string itemText;                    // its text converted to code page 437, reused
  ItemProblem itemProblem;                 // why the current item failed (errors 8-13)
  BulletinText bulletin;
  OutputPair output;               // writes the two bulletin files, from bulletin 1 to the last
  OutputReplacements outputFiles;  // the new bulletin files until the run has succeeded

  RunError errorCode = RunError::kNone;
  std::string failedName;  // the file a failed deletion or copy acted on (errors 7, 16, 17)
  ConfigProblem configProblem = ConfigProblem::kIncomplete;  // the cause of error 5
  int badConfigLine = 0;                                     // the line a value out of range is on

  std::mt19937 random;
};

#endif  // ORVO_GENERATOR_RUN_STATE_H_
