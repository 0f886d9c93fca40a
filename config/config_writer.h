// Bringing the editor's record into file form and writing it as 29 lines.
//
// The normalisation works on the record itself: after a save the paths end
// with a separator, empty fields hold "0", and the editor shows them so.
#ifndef ORVO_CONFIG_CONFIG_WRITER_H_
#define ORVO_CONFIG_CONFIG_WRITER_H_

#include <string>

#include "config/config_record.h"

// The masthead lines: "NONE" when the path test found the file unusable,
// else the masthead directory, a backslash and the file name.
struct MastheadChoice {
  std::string path;
  std::string ansiName;
  std::string asciiName;
  bool ansiNone = false;
  bool asciiNone = false;
};

// "^" and the decimal digits after it become the one character of that code
// (above 255: character 254; no digits: character 0), left to right. A field
// that is just "^" stays as it is.
void ConvertCaretCodes(std::string& field);

// The text that ConvertCaretCodes turns back into `code`: control
// characters (and 127) as "^" and their code, and so a "^" and a digit right
// after such a code, so that it is not read as part of the number.
std::string CaretNotation(const std::string& code);

// The code lines (TextForm::kCode) in CaretNotation, as the editor edits
// them; a save turns them back.
void CodesToCaretNotation(ConfigRecord& record);

// The save's normalisation, in order: the masthead lines, the name and path
// lines without trailing blanks and tabs, a backslash after each path line
// that ends in neither separator, the caret codes of the code lines (then no CR or LF may
// remain in a code), a page length of 0 becomes "1", and every field loses
// its leading blanks and runs of backslashes, an empty one (an empty code
// too) becoming kEmptyLineText, "0".
void NormaliseForSave(ConfigRecord& record, const MastheadChoice& mastheads);

// The file's bytes: each field followed by CR LF.
std::string ConfigFileLine(const ConfigRecord& record, int line);
std::string ConfigFileBytes(const ConfigRecord& record);

#endif  // ORVO_CONFIG_CONFIG_WRITER_H_
