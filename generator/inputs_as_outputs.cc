#include "generator/inputs_as_outputs.h"

#include <sys/stat.h>

#include <string>

#include "dos/dos_identity.h"
#include "dos/dos_path.h"
#include "dos/dos_wildcard.h"
#include "generator/news_discovery.h"
#include "generator/news_item.h"
#include "generator/output_files.h"

namespace {

// The file bulletin target `name` reaches: a DOS name as DOS reads it, a
// host name (--also's) as the host does, each as its write will find it.
DosIdentity TargetIdentity(const Dos& dos, const std::string& name, bool hostName) {
  return hostName ? DosHostIdentityOf(name) : DosIdentityOf(dos, name);
}

// The news item a write to `target` would reach, described, or empty: a
// name the items' pattern matches in the news folder (a file that the next
// run would take for an item), or another link to a listed item.
std::string NewsItemReached(const DosIdentity& target, const NewsItems& news,
                            const RunSettings& settings, const Dos& dos) {
  struct stat folder;
  if (!target.reached || news.folder.fd < 0 || fstat(news.folder.fd, &folder) != 0) return {};
  if (target.folderDevice == folder.st_dev && target.folderInode == folder.st_ino &&
      !target.leaf.starts_with('.') && DosWildcardMatch(news.pattern, target.leaf)) {
    return "it matches the news items " +
           DosHostName(dos, settings.Text(kInputPath) + ItemPattern(settings));
  }
  // Hard links elsewhere: only a file with more than one name can be one.
  if (!target.exists || target.links < 2) return {};
  for (int rank = 1; rank <= news.filesFound; ++rank) {
    struct stat item;
    if (fstatat(news.folder.fd, news.names[rank - 1].c_str(), &item, 0) == 0 &&
        item.st_dev == target.device && item.st_ino == target.inode) {
      return "the news item " + DosHostName(dos, ItemFileName(settings, news, rank));
    }
  }
  return {};
}

// The input a bulletin file that reaches `target` would overwrite,
// described, or empty.
std::string InputReached(const DosIdentity& target, const NewsItems& news,
                         const RunSettings& settings, Dos& dos) {
  if (DosSameIdentity(target, DosIdentityOf(dos, settings.path))) {
    return "the settings file " + DosHostName(dos, settings.path);
  }
  for (int line : {kAnsiMasthead, kAsciiMasthead}) {
    const std::string& masthead = settings.Text(line);
    if (HasMasthead(masthead) && !masthead.empty() &&
        DosSameIdentity(target, DosIdentityOf(dos, masthead))) {
      return "the masthead " + DosHostName(dos, masthead);
    }
  }
  return NewsItemReached(target, news, settings, dos);
}

// The input or bulletin file before it that extra target `k` would
// overwrite, described, or empty.
std::string ExtraReached(const RunOutput& output, size_t k, const NewsItems& news,
                         const RunSettings& settings, Dos& dos) {
  const OutputTarget& extra = output.targets[k];
  const DosIdentity target = TargetIdentity(dos, extra.name, true);
  for (size_t j = 0; j < k; ++j) {
    const OutputTarget& before = output.targets[j];
    if (DosSameIdentity(target, TargetIdentity(dos, before.name, before.hostName))) {
      return "the bulletin file " + DosHostName(dos, before.name);
    }
  }
  return InputReached(target, news, settings, dos);
}

}  // namespace

Failure CheckOutputsAreNotInputs(const NewsItems& news, const RunSettings& settings,
                                 const RunOutput& output, Dos& dos) {
  const std::pair<int, std::string> outputs[] = {{kAnsiOutputName, AnsiOutputFileName(settings)},
                                                 {kAsciiOutputName, AsciiOutputFileName(settings)}};
  for (const auto& [line, output] : outputs) {
    std::string input = InputReached(TargetIdentity(dos, output, false), news, settings, dos);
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
