#include "generator/bulletin_writer.h"

#include "generator/output_files.h"
#include "generator/output_pair.h"

using namespace frame;

namespace {

constexpr size_t kPlainColumns = 79;

// A plain line within 79 columns: blanks past them at its end are dropped
// (the shadow row ends in blanks), so terminals that wrap at column 80 add no
// empty line.
std::string_view PlainLine(std::string_view line) {
  while (line.size() > kPlainColumns && line.back() == ' ') line.remove_suffix(1);
  return line;
}

bool PageBreakAfter(const RunSettings& s, int runningLine) {
  // A page length below 1 means no page breaks.
  return s.pageBreakOn == 1 && s.pageLength >= 1 && runningLine % s.pageLength == 0;
}

// One step per bulletin line: its two variants, each with the page break
// line after it where one falls. Hands full buffers to DOS on the way.
int WriteLines(RunState& run, Dos& dos, const std::vector<Piece>& lines, int* k) {
  const RunSettings& s = run.settings;
  for (const Piece& line : lines) {
    ++*k;
    const bool pageBreak = PageBreakAfter(s, run.runningLineCount + *k);
    AddOutputStep(run.output, line.ansi, PlainLine(line.ascii),
                  pageBreak ? &s.pageBreakCode : nullptr);
    if (OutputPairFull(run.output)) {
      int error = FlushOutputPair(dos, run.output);
      if (error != 0) return error;
    }
  }
  return 0;
}

void AddClosingLines(RunState& run) {
  const RunSettings& s = run.settings;
  AddOutputStep(run.output, run.pieces.normalColor + CreditLine(), CreditLine());
  if (s.pageStopOn == 1) AddOutputStep(run.output, s.pageStopCode, s.pageStopCode);
}

}  // namespace

std::string CreditLine() {
  return Blanks(21) + kBullet + " " + kSquare + " ORVO 2.0 News Bulletin Generator " + kSquare +
         " " + kBullet;
}

int WriteBulletin(RunState& run, Dos& dos, int bulletin) {
  const BulletinText& text = run.bulletin;
  const RunSettings& s = run.settings;
  int k = 0;
  for (const std::vector<Piece>* part : {&text.headLines, &text.bodyLines, &text.footLines}) {
    int error = WriteLines(run, dos, *part, &k);
    if (error != 0) return error;
  }
  const bool last = bulletin == run.bulletinTotal;
  if (!last && s.pageStopOn == 1) {
    AddOutputStep(run.output, s.pageStopCode + run.ansi.clearScreenSeq, s.pageStopCode);
  }
  if (last) AddClosingLines(run);
  run.runningLineCount += k;
  return 0;
}
