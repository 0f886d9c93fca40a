// Bringing the editor's record into file form and writing it as 29 lines.
//
// A save writes each line as orvo will read it: a line the editor holds as
// it was opened is written byte for byte again, save the CR LF line end and
// a path's final separator.
#ifndef ORVO_CONFIG_CONFIG_WRITER_H_
#define ORVO_CONFIG_CONFIG_WRITER_H_

#include <array>
#include <string>

#include "config/config_record.h"

// The masthead lines as the editor holds them: one folder both lines share
// (possibly empty) and the rest of each line.
struct MastheadChoice {
  std::string path;
  std::string ansiName;
  std::string asciiName;
  bool ansiNone = false;  // the path test found the file unusable: "NONE"
  bool asciiNone = false;
  // The separator between the folder and the name in each line as opened;
  // 0 for none known: the path's own style.
  char ansiSeparator = 0;
  char asciiSeparator = 0;
};

// One masthead line: "NONE" for a name "NONE"; the name alone when the path
// is empty; else the path, `separator` (unless the path already ends in one)
// and the name.
std::string MastheadLine(const std::string& path, const std::string& name, char separator);

// One left-to-right pass: "^" and the decimal digits right after it become
// the one character of that code (every digit is read; a number above 255
// gives character 254); a "^" not followed by a digit stays a "^"; a
// character the pass produced is not read again.
void ConvertCaretCodes(std::string& field);

// The text that ConvertCaretCodes turns back into `code`: control
// characters (and 127) as "^" and their code, a "^" followed by a digit as
// "^94", and a digit right after any such code as its code, so that it is
// not read as part of the number.
std::string CaretNotation(const std::string& code);

// The code lines (TextForm::kCode) in CaretNotation, as the editor edits
// them; a save turns them back.
void CodesToCaretNotation(ConfigRecord& record);

// Lines a save keeps empty when they are (they were opened empty).
using LineFlags = std::array<bool, kConfigLineCount>;

// The save's normalisation: the masthead lines joined from `mastheads`; the
// name and path lines as orvo reads them (no trailing blanks or tabs, a
// path given its final separator in its own style, an empty path kept); the
// code lines' caret codes converted, CR and LF removed (they would end the
// line early). An empty line not in `keptEmpty` (by index line - 1) gets
// its table default, an empty code and an empty path excepted. Nothing else
// changes: no blanks go at the start, no backslash runs merge.
void NormaliseForSave(ConfigRecord& record, const MastheadChoice& mastheads,
                      const LineFlags& keptEmpty = {});

// The file's bytes: each field followed by CR LF.
std::string ConfigFileLine(const ConfigRecord& record, int line);
std::string ConfigFileBytes(const ConfigRecord& record);

#endif  // ORVO_CONFIG_CONFIG_WRITER_H_
