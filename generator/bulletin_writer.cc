#include "generator/bulletin_writer.h"

#include "generator/output_files.h"
#include "generator/output_pair.h"

using namespace frame;

namespace {

std::string Line(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  return line;
}

bool PageBreakAfter(const RunSettings& s, int runningLine) {
  // A page length below 1 means no page breaks.
  return s.pageBreakOn == 1 && s.pageLength >= 1 && runningLine % s.pageLength == 0;
}

// One step per bulletin line: its two variants, each followed by the page
// break line where one falls. Hands full buffers to DOS on the way.
int WriteLines(RunState& run, Dos& dos, const std::vector<Piece>& lines, int* k) {
  const RunSettings& s = run.settings;
  std::string ansi, ascii;
  for (const Piece& line : lines) {
    ++*k;
    ansi.assign(line.ansi).append("\r\n");
    ascii.assign(line.ascii).append("\r\n");
    if (PageBreakAfter(s, run.runningLineCount + *k)) {
      ansi.append(s.pageBreakCode).append("\r\n");
      ascii.append(s.pageBreakCode).append("\r\n");
    }
    AddOutputStep(run.output, ansi, ascii);
    if (OutputPairFull(run.output)) {
      int error = FlushOutputPair(dos, run.output);
      if (error != 0) return error;
    }
  }
  return 0;
}

void AddClosingLines(RunState& run) {
  const RunSettings& s = run.settings;
  AddOutputStep(run.output, Line(run.pieces.normalColor + CreditLine()), Line(CreditLine()));
  if (s.pageStopOn == 1) AddOutputStep(run.output, Line(s.pageStopCode), Line(s.pageStopCode));
}

}  // namespace

std::string CreditLine() {
  return Blanks(21) + kBullet + " " + kSquare + " ORVO 2.0 News Bulletin Generator " + kSquare +
         " " + kBullet;
}

int WriteBulletin(RunState& run, Dos& dos, int bulletin) {
  if (bulletin == 1) {
    int error = OpenOutputFiles(run, dos);
    if (error != 0) return error;
  }
  const BulletinText& text = run.bulletin;
  const RunSettings& s = run.settings;
  int k = 0;
  for (const std::vector<Piece>* part : {&text.headLines, &text.bodyLines, &text.footLines}) {
    int error = WriteLines(run, dos, *part, &k);
    if (error != 0) return error;
  }
  const bool last = bulletin == run.bulletinTotal;
  if (!last && s.pageStopOn == 1) {
    AddOutputStep(run.output, Line(s.pageStopCode + run.ansi.clearScreenSeq), Line(s.pageStopCode));
  }
  if (last) AddClosingLines(run);
  // Every bulletin goes out whole before the next item is read, so a failed
  // write is reported with this bulletin.
  int error = last ? CloseOutputPair(dos, run.output) : FlushOutputPair(dos, run.output);
  if (error != 0) return error;
  run.runningLineCount += k;
  return 0;
}

void CloseOpenOutputFiles(RunState& run, Dos& dos) { AbandonOutputPair(dos, run.output); }
