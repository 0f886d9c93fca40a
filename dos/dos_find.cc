/*
 * Finds the folder entries that match a DOS wildcard pattern and hands them out one at a time.
 * DosFindFirst reads the entries in one go into dos.search, and DosFindNext copies the next one
 * into search.found, where the Found functions read it. Later changes to the folder do not show,
 * and a second DosFindFirst on the same Dos ends the first search.
 */
#include "dos/dos_find.h"

#include "dos/dos_folder.h"
#include "dos/dos_path.h"

namespace {

// Splits at the last dot: "NEWS.TXT" -> {"NEWS", "TXT"}, "README" -> {"README", ""}.
void SplitExtension(std::string_view text, std::string_view* base, std::string_view* ext) {
  size_t dot = text.rfind('.');
  if (dot == std::string_view::npos) {
    *base = text;
    *ext = {};
  } else {
    *base = text.substr(0, dot);
    *ext = text.substr(dot + 1);
  }
}

bool MatchPart(std::string_view pattern, std::string_view part) {
  size_t i = 0;
  for (; i < pattern.size(); ++i) {
    if (pattern[i] == '*') return true;
    if (pattern[i] == '?') continue;  // also matches the end of the part
    if (i >= part.size() || AsciiUpper(pattern[i]) != AsciiUpper(part[i])) return false;
  }
  // Nothing of the name may be left over: "NEW?" takes both "NEWS" and "NEW", but "NEW" does not
  // take "NEWS".
  return part.size() <= pattern.size();
}

}  // namespace

bool DosWildcardMatch(std::string_view pattern, std::string_view name) {
  std::string_view patternBase, patternExt, nameBase, nameExt;
  SplitExtension(pattern, &patternBase, &patternExt);
  SplitExtension(name, &nameBase, &nameExt);
  // Base and extension match separately, so "*.*" takes "README", while "*" alone takes only names
  // with an empty extension.
  return MatchPart(patternBase, nameBase) && MatchPart(patternExt, nameExt);
}

DosStatus DosFindFirst(Dos& dos, std::string_view pattern, int /*attributeMask*/) {
  dos.search = DosSearch{};
  pattern = CutDosName(pattern, kDosNameLimit);
  if (pattern.empty()) return kDosShortTransfer;
  // Only the directory is looked up; the leaf is a pattern, matched as written.
  const size_t cut = pattern.find_last_of("\\/:");
  // The separator stays with the folder: "C:*.TXT" splits into "C:" and "*.TXT".
  const size_t leafStart = cut == std::string_view::npos ? 0 : cut + 1;
  DosFolder folder;
  DosStatus status = DosOpenFolder(dos, pattern.substr(0, leafStart), &folder);
  if (status != 0) return status;
  dos.search.entries = DosListFolder(folder, pattern.substr(leafStart));
  DosCloseFolder(folder);
  return DosFindNext(dos);
}

DosStatus DosFindNext(Dos& dos) {
  DosSearch& search = dos.search;
  if (search.next >= search.entries.size()) return kDosNoMoreFiles;
  search.found = search.entries[search.next++];
  return 0;
}

const std::string& FoundName(const Dos& dos) { return dos.search.found.name; }
DosDate FoundDate(const Dos& dos) { return DecodeDosDate(dos.search.found.date); }
DosTime FoundTime(const Dos& dos) { return DecodeDosTime(dos.search.found.time); }
uint32_t FoundSize(const Dos& dos) { return dos.search.found.size; }
