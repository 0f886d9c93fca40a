#include "generator/bulletin_writer.h"

#include "generator/output_file.h"
#include "generator/output_files.h"

using namespace frame;

namespace {

// Closes both files, the colour file first; the first failing file's error.
int CloseBoth(RunState& run, Dos& dos) {
  int ansi = CloseOutputFile(dos, run.ansiOut);
  int ascii = CloseOutputFile(dos, run.asciiOut);
  if (ansi != 0) return 18;
  return ascii != 0 ? 19 : 0;
}

// Fails the run with 18 or 19 when either file has failed, closing both.
int FailIfBroken(RunState& run, Dos& dos) {
  int error = run.ansiOut.status != 0 ? 18 : run.asciiOut.status != 0 ? 19 : 0;
  if (error != 0) CloseBoth(run, dos);
  return error;
}

bool PageBreakAfter(const RunSettings& s, int runningLine) {
  // A page length below 1 means no page breaks.
  return s.pageBreakOn == 1 && s.pageLength >= 1 && runningLine % s.pageLength == 0;
}

int WriteLines(RunState& run, Dos& dos, const std::vector<Piece>& lines, int* k) {
  const RunSettings& s = run.settings;
  for (const Piece& line : lines) {
    ++*k;
    const bool pageBreak = PageBreakAfter(s, run.runningLineCount + *k);
    WriteOutputLine(dos, run.ansiOut, line.ansi);
    if (pageBreak) WriteOutputLine(dos, run.ansiOut, s.pageBreakCode);
    if (run.ansiOut.status != 0) {
      CloseBoth(run, dos);
      return 18;
    }
    WriteOutputLine(dos, run.asciiOut, line.ascii);
    if (pageBreak) WriteOutputLine(dos, run.asciiOut, s.pageBreakCode);
    if (run.asciiOut.status != 0) {
      CloseBoth(run, dos);
      return 19;
    }
  }
  return 0;
}

void WritePageStop(RunState& run, Dos& dos) {
  const RunSettings& s = run.settings;
  WriteOutputLine(dos, run.ansiOut, s.pageStopCode + run.ansi.clearScreenSeq);
  WriteOutputLine(dos, run.asciiOut, s.pageStopCode);
}

int WriteClosingLines(RunState& run, Dos& dos) {
  const RunSettings& s = run.settings;
  WriteOutputLine(dos, run.ansiOut, run.pieces.normalColor + CreditLine());
  WriteOutputLine(dos, run.asciiOut, CreditLine());
  if (s.pageStopOn == 1) {
    WriteOutputLine(dos, run.ansiOut, s.pageStopCode);
    WriteOutputLine(dos, run.asciiOut, s.pageStopCode);
  }
  return CloseBoth(run, dos);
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
  int k = 0;
  for (const std::vector<Piece>* part : {&text.headLines, &text.bodyLines, &text.footLines}) {
    int error = WriteLines(run, dos, *part, &k);
    if (error != 0) return error;
  }
  const bool last = bulletin == run.bulletinTotal;
  if (!last && run.settings.pageStopOn == 1) WritePageStop(run, dos);
  int error = last ? WriteClosingLines(run, dos) : FailIfBroken(run, dos);
  if (error != 0) return error;
  run.runningLineCount += k;
  return 0;
}

void CloseOpenOutputFiles(RunState& run, Dos& dos) {
  CloseOutputFile(dos, run.ansiOut);
  CloseOutputFile(dos, run.asciiOut);
}
