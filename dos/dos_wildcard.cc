/*
 * Matches a file name against a pattern by cutting both at the last dot and comparing the halves
 * apart; both halves must match.
 */
#include "dos/dos_wildcard.h"

#include "dos/dos_path.h"

namespace {

// Splits at the last dot: "NEWS.TXT" -> {"NEWS", "TXT"}, "README" -> {"README", ""}.
void SplitExtension(std::string_view text, std::string_view* base, std::string_view* ext) {
  size_t dot = text.rfind('.');
  // Text without a dot gets an empty extension, so the pattern "*" matches README but not
  // NEWS.TXT.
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
  // Without a star the lengths count: "NEW" fails on NEWS, "NEWS?" takes it.
  return part.size() <= pattern.size();
}

}  // namespace

bool DosWildcardMatch(std::string_view pattern, std::string_view name) {
  std::string_view patternBase, patternExt, nameBase, nameExt;
  SplitExtension(pattern, &patternBase, &patternExt);
  SplitExtension(name, &nameBase, &nameExt);
  return MatchPart(patternBase, nameBase) && MatchPart(patternExt, nameExt);
}
