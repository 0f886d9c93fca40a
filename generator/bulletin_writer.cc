#include "generator/bulletin_writer.h"

#include "generator/composer.h"
#include "generator/output_pair.h"

using namespace frame;

namespace {

bool PageBreakAfter(const RunSettings& s, int runningLine) {
  // A page length below 1 means no page breaks.
  return s.Number(kPageBreakOn) == 1 && s.Number(kPageLength) >= 1 &&
         runningLine % s.Number(kPageLength) == 0;
}

// Hands full buffers to DOS on the way.
RunError FlushWhenFull(RunState& run, Dos& dos) {
  return OutputPairFull(run.output) ? FlushOutputPair(dos, run.output) : RunError::kNone;
}

// The page break line after running line `*k` of this bulletin, if one falls.
const std::string* PageBreak(const RunState& run, int* k) {
  const RunSettings& s = run.settings;
  return PageBreakAfter(s, run.runningLineCount + ++*k) ? &s.Text(kPageBreakCode) : nullptr;
}

// One step per bulletin line: its two variants, each with the page break
// line after it where one falls.
RunError WriteLines(RunState& run, Dos& dos, const std::vector<Piece>& lines, int* k) {
  for (const Piece& line : lines) {
    AddBulletinLine(run.output, {line.ansi}, {line.ascii}, PageBreak(run, k));
    if (RunError error = FlushWhenFull(run, dos); error != RunError::kNone) return error;
  }
  return RunError::kNone;
}

// The body rows, framed straight into the output buffers.
RunError WriteBodyRows(RunState& run, Dos& dos, const std::vector<std::string>& lines, int* k) {
  for (size_t j = 1; j <= lines.size(); ++j) {
    const BodyRowFrame frame = FrameOfBodyRow(run.pieces, j);
    const std::string& line = lines[j - 1];
    AddBulletinLine(run.output, {frame.ansiLeft, line, frame.ansiRight},
                    {frame.asciiLeft, line, frame.asciiRight}, PageBreak(run, k));
    if (RunError error = FlushWhenFull(run, dos); error != RunError::kNone) return error;
  }
  return RunError::kNone;
}

void AddClosingLines(RunState& run) {
  const RunSettings& s = run.settings;
  AddOutputStep(run.output, run.pieces.normalColor + CreditLine(), CreditLine());
  if (s.Number(kPageStopOn) == 1)
    AddOutputStep(run.output, s.Text(kPageStopCode), s.Text(kPageStopCode));
}

}  // namespace

std::string CreditLine() {
  return Blanks(21) + kBullet + " " + kSquare + " ORVO 2.0 News Bulletin Generator " + kSquare +
         " " + kBullet;
}

RunError WriteBulletin(RunState& run, Dos& dos, int bulletin) {
  const BulletinText& text = run.bulletin;
  const RunSettings& s = run.settings;
  int k = 0;
  RunError error = WriteLines(run, dos, text.headLines, &k);
  if (error == RunError::kNone) error = WriteBodyRows(run, dos, *text.bodyLines, &k);
  if (error == RunError::kNone) error = WriteLines(run, dos, text.footLines, &k);
  if (error != RunError::kNone) return error;
  const bool last = bulletin == run.bulletinTotal;
  if (!last && s.Number(kPageStopOn) == 1) {
    AddOutputStep(run.output, s.Text(kPageStopCode) + run.ansi.clearScreenSeq,
                  s.Text(kPageStopCode));
  }
  if (last) AddClosingLines(run);
  run.runningLineCount += k;
  return RunError::kNone;
}
