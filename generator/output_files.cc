#include "generator/output_files.h"

#include <algorithm>

#include "dos/dos_file.h"
#include "dos/dos_path.h"
#include "dos/dos_replace.h"
#include "generator/run_state.h"
#include "generator/sauce.h"

namespace {

constexpr char kEndOfFileMark = '\x1A';
constexpr size_t kCopyBlock = 64 * 1024;

// Copies `from` to `to` up to its first end-of-file mark (a display program
// stops there, so the bulletins start in its place), in the encoder's
// character set; counts its line ends into `lines`. False in `*read` or as
// the result when reading or writing failed.
bool CopyUpToMark(Dos& dos, DosHandle from, const OutputStream& to, const Encoder& encoder,
                  bool* read, uint64_t* lines) {
  std::string block;
  for (;;) {
    size_t got = 0;
    DosStatus status = 0;
    DosReadBlock(dos, from, block, kCopyBlock, &got, &status);
    if (status > 0) {
      *read = false;
      return false;
    }
    std::string_view bytes = std::string_view(block).substr(0, got);
    const size_t mark = bytes.find(kEndOfFileMark);
    bytes = bytes.substr(0, mark);
    *lines += static_cast<uint64_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    const std::string encoded = EncodeCode(encoder, bytes);
    if (to.filter != nullptr) {
      to.filter->Feed(encoded);
    } else {
      size_t written = 0;
      DosStatus writeStatus = 0;
      DosWriteString(dos, to.handle, encoded, &written, &writeStatus);
      if (writeStatus != 0 || written != encoded.size()) return false;
    }
    if (mark != std::string_view::npos || got < kCopyBlock) return true;
  }
}

// A failed copy is the masthead's when it cannot be opened or read, else a
// write failure of the bulletin file, as for any of its writes.
Failure CopyMasthead(Dos& dos, OutputStream& to, const OutputTarget& target, const Encoder& encoder,
                     const RunSettings& s) {
  const std::string& masthead = s.Text(target.mastheadLine);
  if (!HasMasthead(masthead)) return {};
  DosHandle from = 0;
  if (Failure failure = OpenMasthead(dos, s, target.mastheadLine, &from); failure.Failed()) {
    return failure;
  }
  bool read = true;
  const bool copied = CopyUpToMark(dos, from, to, encoder, &read, &to.lineEnds);
  DosClose(dos, from);
  if (copied) return {};
  if (read) return FileFailure(target.writeFailed, dos, target.name);
  return FileFailure(RunError::kMastheadCopyFailed, dos, masthead);
}

// The host name of the folder a target made inside an open folder is in.
std::string FolderName(const OutputTarget& target) {
  return target.name.substr(0, target.name.size() - target.leaf.size());
}

DosStatus BeginReplacing(Dos& dos, const OutputTarget& target, DosReplacement* replacement) {
  if (target.folderFd >= 0) {
    return DosBeginHostReplace(dos, target.leaf, replacement, target.folderFd, FolderName(target));
  }
  if (target.hostName) return DosBeginHostReplace(dos, target.name, replacement);
  return FitsDosName(target.name) ? DosBeginReplace(dos, target.name, replacement)
                                  : kDosPathNotFound;
}

Failure BeginOne(Dos& dos, const OutputTarget& target, DosReplacement* replacement) {
  const DosStatus status = BeginReplacing(dos, target, replacement);
  if (status == 0) return {};
  return FileFailure(target.createFailed, dos, target.name);
}

// The colour files carry a SAUCE record when the options ask for one.
bool TakesSauce(const RunOutput& output, const OutputTarget& target) {
  return output.options.sauce && output.options.previewFile.empty() &&
         (target.format == OutputFormat::kColor || target.format == OutputFormat::kUtf8Ans);
}

// Writes the contents of file `k`, made from the colour file's bytes.
Failure WriteMadeFile(RunOutput& output, size_t k, Dos& dos) {
  const OutputTarget& target = output.targets[k];
  std::string contents, error;
  if (!output.set.streams[k].filter->Finish(&contents, &error)) {
    return {.code = target.writeFailed,
            .kind = FailureCase::kNotMade,
            .file = target.name,
            .detail = error};
  }
  size_t written = 0;
  DosStatus status = 0;
  DosWriteString(dos, output.set.streams[k].handle, contents, &written, &status);
  if (status == 0 && written == contents.size()) return {};
  return FileFailure(target.writeFailed, dos, target.name);
}

// Appends the SAUCE record to file `k`, whose bulletins are all written.
Failure AppendSauce(RunOutput& output, size_t k, Dos& dos) {
  const OutputTarget& target = output.targets[k];
  const OutputStream& stream = output.set.streams[k];
  SauceFields fields;
  fields.title = output.title.empty() ? "News" : output.title;
  fields.date = output.options.date;
  // The record holds 32 bits; a longer file is given as the most it can say.
  fields.fileSize =
      static_cast<uint32_t>(std::min<uint64_t>(DosFileLength(dos, stream.handle), UINT32_MAX));
  fields.lines = static_cast<uint16_t>(std::min<uint64_t>(stream.lineEnds, 0xFFFF));
  const std::string trailer = SauceTrailer(fields);
  size_t written = 0;
  DosStatus status = 0;
  DosWriteString(dos, stream.handle, trailer, &written, &status);
  if (status == 0 && written == trailer.size()) return {};
  return FileFailure(target.writeFailed, dos, target.name);
}

OutputTarget SettingsTarget(OutputFormat format, std::string name, int masthead) {
  const bool color = format == OutputFormat::kColor;
  return {format,
          std::move(name),
          false,
          masthead,
          color ? RunError::kAnsiCreateFailed : RunError::kAsciiCreateFailed,
          color ? RunError::kAnsiWriteFailed : RunError::kAsciiWriteFailed};
}

}  // namespace

Failure OpenMasthead(Dos& dos, const RunSettings& settings, int line, DosHandle* handle) {
  const std::string& masthead = settings.Text(line);
  if (masthead.empty()) {
    return {.code = RunError::kMastheadCopyFailed,
            .kind = FailureCase::kEmptyMasthead,
            .file = settings.path,
            .line = line};
  }
  if (FitsDosName(masthead) && DosOpen(dos, masthead, kDosRead, handle) == 0) {
    return {};
  }
  return FileFailure(RunError::kMastheadCopyFailed, dos, masthead);
}

std::string AnsiOutputFileName(const RunSettings& settings) {
  return settings.Text(kOutputPath) + settings.Text(kAnsiOutputName);
}

std::string AsciiOutputFileName(const RunSettings& settings) {
  return settings.Text(kOutputPath) + settings.Text(kAsciiOutputName);
}

void PlanOutputFiles(RunOutput& output, const RunSettings& s, const AnsiTables& tables,
                     Board board) {
  output.targets = {SettingsTarget(OutputFormat::kColor, AnsiOutputFileName(s), kAnsiMasthead),
                    SettingsTarget(OutputFormat::kPlain, AsciiOutputFileName(s), kAsciiMasthead)};
  if (!output.options.previewFile.empty()) {
    output.targets.resize(1);
    OutputTarget& preview = output.targets[0];
    preview.name = output.options.previewFile;
    preview.hostName = true;
    if (output.options.previewFolderFd >= 0) {
      preview.folderFd = output.options.previewFolderFd;
      preview.leaf = preview.name.substr(preview.name.rfind('/') + 1);
    }
  }
  for (const ExtraOutput& extra : output.options.extras) {
    if (!output.options.previewFile.empty()) break;  // a preview writes the colour file alone
    // The UTF-8 colour file, the page and the picture show the colour
    // masthead, the boards' own formats the plain one.
    const bool color = extra.format == OutputFormat::kUtf8Ans || IsMadeFromColorFile(extra.format);
    const int masthead = color ? kAnsiMasthead : kAsciiMasthead;
    output.targets.push_back({extra.format, extra.hostName, true, masthead,
                              RunError::kExtraCreateFailed, RunError::kExtraWriteFailed});
  }
  output.encoders.clear();
  // The page, the picture and the preview show the bulletins' own cells:
  // no board reads them, so their news text is written as the plain
  // terminal shows it, not escaped for the board (an "@AT@" would show as
  // four characters and move the frame).
  const bool preview = !output.options.previewFile.empty();
  for (const OutputTarget& target : output.targets) {
    const Board shownTo = preview || IsMadeFromColorFile(target.format) ? Board::kGeneric : board;
    output.encoders.push_back(
        MakeEncoder(target.format, shownTo, tables, s.Text(kPageBreakCode), s.Text(kPageStopCode)));
  }
}

DosStatus CheckOutputFile(Dos& dos, const OutputTarget& target) {
  if (target.folderFd >= 0) {
    return DosCheckHostReplace(dos, target.leaf, target.folderFd, FolderName(target));
  }
  if (target.hostName) return DosCheckHostReplace(dos, target.name);
  return FitsDosName(target.name) ? DosCheckReplace(dos, target.name) : kDosPathNotFound;
}

Failure PrepareOutputFiles(RunOutput& output, const RunSettings& s, Dos& dos) {
  const size_t count = output.targets.size();
  output.files.assign(count, DosReplacement{});
  for (size_t k = 0; k < count; ++k) {
    if (Failure f = BeginOne(dos, output.targets[k], &output.files[k]); f.Failed()) return f;
  }
  std::vector<OutputStream> streams(count);
  for (size_t k = 0; k < count; ++k) {
    const OutputTarget& target = output.targets[k];
    OutputStream& stream = streams[k];
    stream.handle = output.files[k].handle;
    stream.name = target.name;
    stream.writeFailed = target.writeFailed;
    stream.within79 = EndsWithin79(output.encoders[k]);
    stream.filter = MakeWebFilter(target.format, output.options.web);
    if (Failure f = CopyMasthead(dos, stream, target, output.encoders[k], s); f.Failed()) {
      return f;
    }
  }
  StartOutputSet(output.set, std::move(streams));
  return {};
}

namespace {

// What became of each file once the renames began, in the commit order.
enum class Committed { kKeptOld, kRenamed, kUnchanged };

// The file name of target `name`, a DOS name or a host name.
std::string_view LeafName(std::string_view name) {
  const size_t at = name.find_last_of("\\/:");
  return at == std::string_view::npos ? name : name.substr(at + 1);
}

// "renamed: NEWS.ANS NEWS.ASC; kept old: news.msg", for the line of a
// failed commit.
std::string CommitReport(const RunOutput& output, const std::vector<Committed>& states) {
  constexpr std::pair<Committed, const char*> kGroups[] = {{Committed::kRenamed, "renamed:"},
                                                           {Committed::kUnchanged, "unchanged:"},
                                                           {Committed::kKeptOld, "kept old:"}};
  std::string report;
  for (const auto& [state, label] : kGroups) {
    std::string names;
    for (size_t k = 0; k < states.size(); ++k) {
      if (states[k] == state) names += " " + std::string(LeafName(output.targets[k].name));
    }
    if (!names.empty()) report += (report.empty() ? "" : "; ") + std::string(label) + names;
  }
  return report;
}

}  // namespace

Failure CommitOutputFiles(RunOutput& output, Dos& dos) {
  OutputSet& set = output.set;
  Failure failure = FlushOutputSet(dos, set);
  for (size_t k = 0; k < output.targets.size() && !failure.Failed(); ++k) {
    if (output.set.streams[k].filter != nullptr) failure = WriteMadeFile(output, k, dos);
    if (!failure.Failed() && TakesSauce(output, output.targets[k])) {
      failure = AppendSauce(output, k, dos);
    }
  }
  StopOutputSet(set);
  auto step = [&](auto call, size_t k) {
    DosReplacement& file = output.files[k];
    if (failure.Failed() || file.tempName.empty()) return;
    if (call(dos, file) != 0) {
      failure = FileFailure(output.targets[k].writeFailed, dos, output.targets[k].name);
    }
  };
  std::vector<Committed> states(output.files.size(), Committed::kKeptOld);
  for (size_t k = 0; k < output.files.size(); ++k) {
    // An unchanged file stays as it is, its time too.
    if (!failure.Failed() && DosReplacementUnchanged(dos, output.files[k])) {
      DosAbandonReplace(dos, output.files[k]);
      states[k] = Committed::kUnchanged;
    }
    step(DosFinishReplace, k);
  }
  if (failure.Failed()) return failure;
  // Every file is on the disk before the first rename; the renames go in
  // the targets' order, so a failed or interrupted commit leaves a prefix
  // of them new. The folders are flushed once the files are all renamed:
  // once each, not after every rename (a journal commit each on the disk).
  std::vector<int> folders;
  for (size_t k = 0; k < output.files.size(); ++k) {
    const bool pending = !output.files[k].tempName.empty();
    step([&folders](Dos& d, DosReplacement& r) { return DosCommitReplace(d, r, &folders); }, k);
    if (failure.Failed()) {
      failure.after = CommitReport(output, states);
      break;
    }
    if (pending) states[k] = Committed::kRenamed;
  }
  DosSyncFolders(folders);
  return failure;
}

void AbandonOutputFiles(RunOutput& output, Dos& dos) {
  StopOutputSet(output.set);
  for (DosReplacement& file : output.files) DosAbandonReplace(dos, file);
}
