#include "generator/bulletin_writer.h"

#include "generator/composer.h"
#include "generator/output_pair.h"

namespace {

// One bulletin on its way into the files.
struct BulletinWrite {
  RunOutput& output;
  const RunSettings& settings;
  const LayoutPieces& pieces;
  Dos& dos;
  int lines = 0;  // the bulletin's lines written so far
};

bool PageBreakAfter(const RunSettings& s, int runningLine) {
  // A page length below 1 means no page breaks.
  return s.Number(kPageBreakOn) == 1 && s.Number(kPageLength) >= 1 &&
         runningLine % s.Number(kPageLength) == 0;
}

// The page break line after the bulletin's next line, if one falls there.
const std::string* PageBreak(BulletinWrite& w) {
  const RunSettings& s = w.settings;
  return PageBreakAfter(s, w.output.runningLineCount + ++w.lines) ? &s.Text(kPageBreakCode)
                                                                  : nullptr;
}

// One step per bulletin line: its two variants, each with the page break
// line after it where one falls.
bool WriteLines(BulletinWrite& w, const std::vector<Piece>& lines) {
  for (const Piece& line : lines) {
    const std::string* pageBreak = PageBreak(w);
    if (!WriteBulletinLine(w.dos, w.output.pair, {line.ansi}, {line.ascii}, pageBreak)) {
      return false;
    }
  }
  return true;
}

// The body rows, framed straight into the output buffers.
bool WriteBodyRows(BulletinWrite& w, const std::vector<std::string>& lines) {
  for (size_t j = 1; j <= lines.size(); ++j) {
    const BodyRow row = BodyRowOf(w.pieces, lines, j);
    const std::string* pageBreak = PageBreak(w);
    if (!WriteBulletinLine(w.dos, w.output.pair, {row.ansiLeft, row.text, row.ansiRest},
                           {row.asciiLeft, row.text, row.asciiRest}, pageBreak)) {
      return false;
    }
  }
  return true;
}

// What follows a bulletin: a page stop (clearing the screen where the
// settings say so) between bulletins, the credit line and a page stop after
// the last.
bool WriteBulletinEnd(BulletinWrite& w, const RunLayout& layout, bool last) {
  const bool pageStop = w.settings.Number(kPageStopOn) == 1;
  const std::string& code = w.settings.Text(kPageStopCode);
  if (!last) {
    if (!pageStop) return true;
    return WriteOutputStep(w.dos, w.output.pair, code + layout.ansi.clearScreenSeq, code);
  }
  const Piece& credit = layout.pieces.creditLine;
  if (!WriteOutputStep(w.dos, w.output.pair, credit.ansi, credit.ascii)) {
    return false;
  }
  return !pageStop || WriteOutputStep(w.dos, w.output.pair, code, code);
}

}  // namespace

Failure WriteBulletin(RunOutput& output, const BulletinText& text, const RunLayout& layout,
                      const RunSettings& settings, Dos& dos, bool last) {
  BulletinWrite w{output, settings, layout.pieces, dos};
  const bool written = WriteLines(w, text.headLines) && WriteBodyRows(w, *text.bodyLines) &&
                       WriteLines(w, text.footLines) && WriteBulletinEnd(w, layout, last);
  output.runningLineCount += w.lines;
  return written ? Failure{} : output.pair.failure;
}
