#include "generator/inputs_as_outputs.h"

#include <sys/stat.h>

#include <string>

#include "dos/dos_path.h"
#include "dos/dos_replace.h"
#include "dos/dos_wildcard.h"
#include "generator/news_discovery.h"
#include "generator/news_item.h"
#include "generator/output_files.h"

namespace {

bool SameInode(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The news item a write to host file `target` would reach, described, or
// empty: a name the items' pattern matches in the news folder (a file that
// the next run would take for an item), or another link to a listed item.
std::string NewsItemReached(const std::string& target, const NewsItems& news,
                            const RunSettings& settings, const Dos& dos) {
  struct stat folder, written;
  const size_t slash = target.rfind('/');
  const std::string leaf = target.substr(slash + 1);
  if (news.folder.fd < 0 || fstat(news.folder.fd, &written) != 0) return {};
  if (stat(target.substr(0, slash + 1).c_str(), &folder) == 0 && SameInode(folder, written) &&
      !leaf.starts_with('.') && DosWildcardMatch(news.pattern, leaf)) {
    return "it matches the news items " +
           DosHostName(dos, settings.Text(kInputPath) + ItemPattern(settings));
  }
  // Hard links elsewhere: only a file with more than one name can be one.
  if (stat(target.c_str(), &written) != 0 || written.st_nlink < 2) return {};
  for (int rank = 1; rank <= news.filesFound; ++rank) {
    struct stat item;
    if (fstatat(news.folder.fd, news.names[rank - 1].c_str(), &item, 0) == 0 &&
        SameInode(item, written)) {
      return "the news item " + DosHostName(dos, ItemFileName(settings, news, rank));
    }
  }
  return {};
}

// The input the bulletin file `output` would overwrite, described, or empty.
std::string InputReached(const std::string& output, const NewsItems& news,
                         const RunSettings& settings, Dos& dos) {
  if (DosSameFile(dos, output, settings.path)) {
    return "the settings file " + DosHostName(dos, settings.path);
  }
  for (int line : {kAnsiMasthead, kAsciiMasthead}) {
    const std::string& masthead = settings.Text(line);
    if (HasMasthead(masthead) && !masthead.empty() && DosSameFile(dos, output, masthead)) {
      return "the masthead " + DosHostName(dos, masthead);
    }
  }
  std::string target;
  if (DosTargetPath(dos, output, &target) != 0) return {};
  return NewsItemReached(target, news, settings, dos);
}

}  // namespace

namespace {

// The input or bulletin file before it that extra target `k` would
// overwrite, described, or empty.
std::string ExtraReached(const RunOutput& output, size_t k, const NewsItems& news,
                         const RunSettings& settings, Dos& dos) {
  const std::string& name = output.targets[k].name;
  for (size_t j = 0; j < k; ++j) {
    if (DosSameFile(dos, name, output.targets[j].name)) {
      return "the bulletin file " + DosHostName(dos, output.targets[j].name);
    }
  }
  return InputReached(name, news, settings, dos);
}

}  // namespace

Failure CheckOutputsAreNotInputs(const NewsItems& news, const RunSettings& settings,
                                 const RunOutput& output, Dos& dos) {
  const std::pair<int, std::string> outputs[] = {{kAnsiOutputName, AnsiOutputFileName(settings)},
                                                 {kAsciiOutputName, AsciiOutputFileName(settings)}};
  for (const auto& [line, output] : outputs) {
    std::string input = InputReached(output, news, settings, dos);
    if (input.empty()) continue;
    return {
        .code = RunError::kSettingsDamaged,
        .kind = line == kAnsiOutputName ? FailureCase::kColorIsInput : FailureCase::kPlainIsInput,
        .file = output,
        .line = line,
        .detail = std::move(input)};
  }
  for (size_t k = 0; k < output.targets.size(); ++k) {
    if (!output.targets[k].hostName) continue;
    std::string input = ExtraReached(output, k, news, settings, dos);
    if (input.empty()) continue;
    return {.code = RunError::kExtraCreateFailed,
            .kind = FailureCase::kExtraIsInput,
            .file = output.targets[k].name,
            .detail = std::move(input)};
  }
  return {};
}
