// A whole orvo run in process on a scratch folder in memory, and what it
// leaves behind: the news items, the two bulletin files, the console's
// texts and the open files. Aborts when a run breaks what it promises.
//
// The input is an optional options prefix ("!" and one byte: bit 0 --wrap,
// bits 1-2 the character set, bit 3 --quiet), the settings file, then up to
// three news items, each after the marker "@@ITEM@@" (one line end right
// after a marker is dropped). The settings' complete lines that name files
// are rewritten to name files in the scratch folder: the output and input
// paths, the input extension (TXT), the bulletin names (kept to one name in
// the output folder) and the mastheads (NONE stays, an empty line names a
// missing file, any other line a masthead holding that line). Nothing
// outside the scratch folder is ever named, so nothing outside it is
// written or deleted.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "config/config_fields.h"
#include "dos/dos.h"
#include "generator/console.h"
#include "generator/run_driver.h"
#include "generator/run_state.h"
#include "tests/support/fake_clock.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMarker = "@@ITEM@@";
constexpr size_t kMostItems = 3;
constexpr std::string_view kCredit = "ORVO 2.0 News Bulletin Generator";

void RemoveScratch();

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "broken: %s\n", what);
  RemoveScratch();  // the input that broke it is saved by the fuzzer
  std::abort();
}

// The scratch folder, made once: in memory under /dev/shm, or under /tmp
// where there is no /dev/shm. Removed when the fuzzer exits.
const std::string& Scratch() {
  static const std::string path = [] {
    std::error_code error;
    std::string pattern =
        fs::is_directory("/dev/shm", error) ? "/dev/shm/orvo-run-XXXXXX" : "/tmp/orvo-run-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("orvo fuzz: no scratch folder");
      std::abort();
    }
    return pattern;
  }();
  static const bool removedAtExit = std::atexit(RemoveScratch) == 0;
  (void)removedAtExit;
  return path;
}

void RemoveScratch() {
  std::error_code ignored;
  fs::remove_all(Scratch(), ignored);
}

std::string Under(std::string_view relative) { return Scratch() + "/" + std::string(relative); }

void Write(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Every file of a folder by name, with its bytes.
std::map<std::string, std::string> FilesIn(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename().string()] = entry.is_regular_file() ? Read(entry.path()) : "";
  }
  return files;
}

// The scratch folder emptied, with the news and output folders in it.
void ClearScratch() {
  for (const fs::directory_entry& entry : fs::directory_iterator(Scratch())) {
    fs::remove_all(entry.path());
  }
  fs::create_directory(Under("news"));
  fs::create_directory(Under("out"));
}

// What one input asks for.
struct FuzzRun {
  ItemOptions options;
  bool quiet = false;
  std::string settings;                          // the file's bytes, its file lines rewritten
  std::string ansiName, asciiName;               // the bulletin names lines 3 and 4 now hold
  std::map<std::string, std::string> mastheads;  // files the masthead lines name
  std::vector<std::string> items;                // the newest first
};

// A name for one file in the output folder: no separators, drive colons or
// control characters, and no leading dot (names starting with a dot there
// are the run's temporary files, and "." and ".." are folders).
std::string OutputName(std::string_view line) {
  std::string name;
  for (char c : line.substr(0, 64)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c != '/' && c != '\\' && c != ':' && byte >= 0x20 && byte != 0x7F) name += c;
  }
  name.erase(name.find_last_not_of(' ') + 1);  // as orvo reads the line
  if (name.starts_with('.')) name.insert(name.begin(), '_');
  return name;
}

std::string MastheadLine(FuzzRun& run, std::string_view line, const char* file) {
  if (line == kNoMasthead) return std::string(kNoMasthead);
  if (line.empty()) return Under("MISSING.TOP");
  run.mastheads[file] = std::string(line) + "\r\n";
  return Under(file);
}

// Line `line` of the settings as the run gets it.
std::string RewrittenLine(FuzzRun& run, int line, std::string_view text) {
  switch (line) {
    case kOutputPath:
      return Under("out/");
    case kInputPath:
      return Under("news/");
    case kInputExtension:
      return "TXT";
    case kAnsiOutputName:
      return run.ansiName = OutputName(text);
    case kAsciiOutputName:
      return run.asciiName = OutputName(text);
    case kAnsiMasthead:
      return MastheadLine(run, text, "TOP.ANS");
    case kAsciiMasthead:
      return MastheadLine(run, text, "TOP.ASC");
    default:
      return std::string(text);
  }
}

// The settings bytes with their complete lines (those ending in CR LF, as
// the reader takes them) rewritten; what follows the last is kept.
void RewriteSettings(std::string_view bytes, FuzzRun& run) {
  size_t start = 0;
  for (int line = 1; line <= kConfigLineCount; ++line) {
    const size_t end = bytes.find("\r\n", start);
    if (end == std::string_view::npos) break;
    run.settings += RewrittenLine(run, line, bytes.substr(start, end - start)) + "\r\n";
    start = end + 2;
  }
  run.settings += bytes.substr(start);
}

std::string_view AfterMarker(std::string_view rest) {
  if (rest.starts_with("\r\n")) return rest.substr(2);
  if (rest.starts_with("\n")) return rest.substr(1);
  return rest;
}

FuzzRun ParseInput(std::string_view input) {
  FuzzRun run;
  if (input.size() >= 2 && input[0] == '!') {
    const auto flags = static_cast<unsigned char>(input[1]);
    run.options.wrap = (flags & 1) != 0;
    run.options.charset = static_cast<ItemCharset>(((flags >> 1) & 3) % 3);
    run.quiet = (flags & 8) != 0;
    input.remove_prefix(2);
  }
  const size_t at = input.find(kMarker);
  RewriteSettings(input.substr(0, at), run);
  std::string_view rest = at == std::string_view::npos ? "" : input.substr(at);
  while (rest.starts_with(kMarker)) {
    rest = AfterMarker(rest.substr(kMarker.size()));
    // The last item takes the rest, markers and all.
    const size_t next =
        run.items.size() + 1 < kMostItems ? rest.find(kMarker) : std::string_view::npos;
    run.items.emplace_back(rest.substr(0, next));
    rest = next == std::string_view::npos ? "" : rest.substr(next);
  }
  if (run.items.empty()) run.items.emplace_back();  // an empty item
  return run;
}

std::string ItemName(size_t rank) { return "ITEM" + std::to_string(rank) + ".TXT"; }

// Writes the settings, the mastheads, the items (item 1 the newest, a day
// apart) and old bulletin files under the names the settings give.
void WriteFiles(const FuzzRun& run) {
  Write(Under("ORVO.CFG"), run.settings);
  for (const auto& [name, bytes] : run.mastheads) Write(Under(name), bytes);
  const time_t newest = 1767268800;  // 2026-01-01, noon UTC
  for (size_t k = 0; k < run.items.size(); ++k) {
    const std::string path = Under("news/" + ItemName(k + 1));
    Write(path, run.items[k]);
    const struct timespec times[2] = {{newest, 0}, {newest - static_cast<time_t>(k) * 86400, 0}};
    Check(utimensat(AT_FDCWD, path.c_str(), times, 0) == 0, "cannot date an item");
  }
  if (!run.ansiName.empty()) Write(Under("out/" + run.ansiName), "old colour");
  if (!run.asciiName.empty()) Write(Under("out/" + run.asciiName), "old plain");
}

struct RunResult {
  RunError status = RunError::kNone;
  int count = 0;  // the settings' bulletin count, where the run converted it
  std::string out, diagnostics;
};

RunResult RunInProcess(const FuzzRun& input) {
  RunState run;
  run.settings.path = Under("ORVO.CFG");
  run.item.options = input.options;
  Dos dos = MakeHostDos();
  Console console;
  console.hold = input.quiet;
  char *out = nullptr, *diagnostics = nullptr;
  size_t outSize = 0, diagnosticsSize = 0;
  console.out = open_memstream(&out, &outSize);
  console.diagnostics = open_memstream(&diagnostics, &diagnosticsSize);
  Check(console.out != nullptr && console.diagnostics != nullptr, "cannot capture the console");
  FakeClock clock;
  RunResult result;
  result.status = RunOrvo(run, dos, console, clock);
  Check(std::fclose(console.out) == 0 && std::fclose(console.diagnostics) == 0,
        "cannot close the captured console");
  result.out.assign(out, outSize);
  result.diagnostics.assign(diagnostics, diagnosticsSize);
  std::free(out);
  std::free(diagnostics);
  result.count = run.settings.Number(kBulletinCount);
  return result;
}

// The lowest free descriptor: it grows when a run leaves a file open.
int LowestFreeDescriptor() {
  const int fd = open("/dev/null", O_RDONLY);
  Check(fd >= 0 && close(fd) == 0, "cannot open /dev/null");
  return fd;
}

bool SettingsProblem(RunError status) {
  switch (status) {
    case RunError::kNoSettingsName:
    case RunError::kSettingsOpenFailed:
    case RunError::kSettingsReadFailed:
    case RunError::kSettingsDamaged:
    case RunError::kSettingsReadShort:
      return true;
    default:
      return false;
  }
}

// The items left: never one more than there were, nothing deleted by a run
// that failed before its bulletins were in place, else exactly the newest up
// to the count once the deletions succeeded; each as it was.
void CheckItems(const FuzzRun& input, const RunResult& result) {
  const std::map<std::string, std::string> left = FilesIn(Under("news"));
  const size_t n = input.items.size();
  const bool converted = !SettingsProblem(result.status);
  Check(!converted || result.count >= 1, "a count below 1 was acted on");
  const bool deletes =
      result.status == RunError::kNone || result.status == RunError::kItemDeleteFailed;
  const size_t kept = deletes ? std::min<size_t>(n, static_cast<size_t>(result.count)) : n;
  if (result.status == RunError::kItemDeleteFailed) {
    Check(left.size() > kept && left.size() <= n, "items left after a failed deletion");
  } else {
    Check(left.size() == kept, "not the items the count keeps");
  }
  for (size_t rank = 1; rank <= kept; ++rank) {
    auto item = left.find(ItemName(rank));
    Check(item != left.end(), "a newer item was deleted");
    Check(item->second == input.items[rank - 1], "an item was changed");
  }
}

// The output folder: no temporary file is ever left; a success replaced
// exactly the two bulletin files, each ending with the credit line (and a
// page stop, perhaps) in CR LF; a failure left every file as it was, but
// for the colour file after a failed rename of the plain one.
void CheckOutputs(const FuzzRun& input, const RunResult& result,
                  const std::map<std::string, std::string>& before) {
  const std::map<std::string, std::string> after = FilesIn(Under("out"));
  for (const auto& [name, bytes] : after) {
    Check(!name.starts_with('.'), "a temporary file was left");
  }
  const bool success = result.status == RunError::kNone;
  const bool colorMayBeNew = success || result.status == RunError::kAsciiWriteFailed;
  for (const auto& [name, bytes] : after) {
    auto old = before.find(name);
    if (old != before.end() && old->second == bytes) continue;
    const bool bulletin =
        name == input.asciiName ? success : name == input.ansiName && colorMayBeNew;
    Check(bulletin, "a file the run must leave alone changed or appeared");
    Check(bytes.find(kCredit) != std::string::npos && bytes.ends_with("\r\n"),
          "a bulletin file without its closing lines");
  }
  for (const auto& [name, bytes] : before) {
    Check(after.count(name) == 1, "a file in the output folder was deleted");
  }
  if (success) {
    for (const std::string* name : {&input.ansiName, &input.asciiName}) {
      auto file = after.find(*name);
      Check(file != after.end() && file->second.find(kCredit) != std::string::npos,
            "a successful run without its bulletin file");
    }
  }
}

// A failure is one line on standard error and the report on standard
// output; a success is silent on standard error, and quiet also on output.
void CheckConsole(const FuzzRun& input, const RunResult& result) {
  const std::string& d = result.diagnostics;
  if (result.status == RunError::kNone) {
    Check(d.empty(), "a successful run wrote on standard error");
    Check(input.quiet ? result.out.empty()
                      : result.out.ends_with("Thank you for using ORVO 2.0!\n") &&
                            result.out.find("Successful run!") != std::string::npos,
          "the success ending");
    return;
  }
  Check(d.starts_with("orvo: ") && d.find('\n') == d.size() - 1, "not one diagnostic line");
  Check(result.out.find("An ERROR has occurred!!!!!") != std::string::npos, "no error report");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzRun input = ParseInput(std::string_view(reinterpret_cast<const char*>(data), size));
  ClearScratch();
  WriteFiles(input);
  const std::map<std::string, std::string> before = FilesIn(Under("out"));
  // Measured around the run alone: the fuzzer opens files of its own.
  const int freeDescriptor = LowestFreeDescriptor();
  const RunResult result = RunInProcess(input);
  Check(LowestFreeDescriptor() == freeDescriptor, "the run left a file open");
  const int code = static_cast<int>(result.status);
  Check(code >= 0 && code <= 19 && result.status != RunError::kOldOutputNotDeleted,
        "an exit status orvo does not have");
  // The items are there and match: discovery always finds them.
  Check(result.status != RunError::kNoNewsItems, "the items were not found");
  CheckItems(input, result);
  CheckOutputs(input, result, before);
  CheckConsole(input, result);
  Check(Read(Under("ORVO.CFG")) == input.settings, "the settings file changed");
  for (const auto& [name, bytes] : input.mastheads) {
    Check(Read(Under(name)) == bytes, "a masthead changed");
  }
  std::map<std::string, std::string> root = FilesIn(Scratch());
  for (const auto& [name, bytes] : input.mastheads) root.erase(name);
  Check(root.size() == 3 && root.count("ORVO.CFG") && root.count("news") && root.count("out"),
        "a file appeared in the scratch folder");
  return 0;
}
