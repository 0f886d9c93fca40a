#include "generator/load_config.h"

#include "config/config_reader.h"
#include "services/buffer_ops.h"
#include "services/dos_file.h"

void ConvertSettings(RunState& run) {
  const ConfigRecord& record = run.configRecord;
  RunSettings& s = run.settings;
  auto number = [&record](int line) { return ConfigNumber(record, line); };
  s.layoutMode = number(kLayoutMode);
  s.pageBreakOn = number(kPageBreakOn);
  s.screenClearOn = number(kScreenClearOn);
  s.pageLength = number(kPageLength);
  s.oddRowFg = number(kOddRowFg);
  s.oddRowBg = number(kOddRowBg);
  s.evenRowFg = number(kEvenRowFg);
  s.evenRowBg = number(kEvenRowBg);
  s.titleFg = number(kTitleFg);
  s.titleBg = number(kTitleBg);
  s.borderFg = number(kBorderFg);
  s.borderBg = number(kBorderBg);
  s.matBg = number(kMatBg);
  s.pageStopOn = number(kPageStopOn);
  s.bulletinCount = number(kBulletinCount);
  s.outputPath = record.Field(kOutputPath);
  s.ansiOutputName = record.Field(kAnsiOutputName);
  s.asciiOutputName = record.Field(kAsciiOutputName);
  s.inputPath = record.Field(kInputPath);
  s.ansiMasthead = record.Field(kAnsiMasthead);
  s.asciiMasthead = record.Field(kAsciiMasthead);
  s.pageBreakCode = record.Field(kPageBreakCode);
  s.pageStopCode = record.Field(kPageStopCode);
  s.itemPattern = "*." + record.Field(kInputExtension);
}

std::string ConfigPathFromArguments(const std::vector<std::string_view>& arguments) {
  std::string text;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) text += ' ';
    text += arguments[i];
  }
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  TrimBlank(text, 3);
  return text;
}

int OpenConfiguration(RunState& run, Dos& dos, DosHandle* handle) {
  if (run.configPath.empty()) return 1;
  return DosOpen(dos, run.configPath, 0, 0, handle) == 0 ? 0 : 2;
}

int LoadConfiguration(RunState& run, Dos& dos, Console& console, DosHandle handle) {
  uint32_t length = DosFileLength(dos, handle);
  if (length > kConfigSizeLimit) {
    // Far beyond any settings file; not worth the memory.
    DosClose(dos, handle);
    return 5;
  }
  std::string buffer(length, '\0');
  size_t bytesRead = 0;
  DosStatus status = 0;  // an empty file reads nothing and counts as read
  DosReadBlock(dos, handle, buffer, 1, length, &bytesRead, &status);
  if (status > 0) {
    DosClose(dos, handle);
    return 3;
  }
  if (status < 0) {
    ConsoleLine(console);
    ConsoleLine(console);
    ConsoleLine(console, "Warning! Checking of CFG file size has failed.");
  } else {
    ConsoleLine(console, "Configuration file successfully read.");
  }
  DosClose(dos, handle);
  if (status != 0) return 6;

  if (SplitConfigLines(buffer, &run.configRecord) < kConfigLineCount) return 5;
  run.badConfigLine = FirstLineOutOfRange(run.configRecord);
  if (run.badConfigLine != 0) return 5;
  ConvertSettings(run);
  return 0;
}

int LoadSettings(RunState& run, Dos& dos, Console& console) {
  DosHandle handle = 0;
  int error = OpenConfiguration(run, dos, &handle);
  if (error != 0) return error;
  return LoadConfiguration(run, dos, console, handle);
}
