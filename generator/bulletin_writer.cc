#include "generator/bulletin_writer.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "generator/composer.h"
#include "generator/encoders.h"
#include "generator/output_set.h"

namespace {

// The files whose body rows are framed from templates; a run with more
// (--also given many times) frames the rest the general way.
constexpr size_t kMostFiles = 16;

// One bulletin on its way into the files.
struct BulletinWrite {
  RunOutput& output;
  const RunSettings& settings;
  const LayoutPieces& pieces;
  Dos& dos;
  int lines = 0;  // the bulletin's lines written so far
  PageCountdown pages{};
};

// Lines from one page break to the next; 0 for none (a page length below 1
// means no page breaks).
int PageBreakEvery(const RunSettings& s) {
  return s.Number(kPageBreakOn) == 1 && s.Number(kPageLength) >= 1 ? s.Number(kPageLength) : 0;
}

// Whether a page break line follows the bulletin's next line.
bool PageBreak(BulletinWrite& w) {
  ++w.lines;
  return w.pages.Next();
}

const std::string* PageBreakIn(const Encoder& encoder, bool pageBreak) {
  return pageBreak ? &encoder.pageBreak : nullptr;
}

// Part `part` of a line in output `k`'s format.
std::string_view EncodePart(Encoder& encoder, const LinePart& part, size_t k) {
  switch (part.kind) {
    case LinePart::Kind::kPiece:
      return part.piece->In(k);
    case LinePart::Kind::kChars:
      return EncodeChars(encoder, part.c, part.count);
    case LinePart::Kind::kLabel:
      return EncodeLabel(encoder, part.label);
    case LinePart::Kind::kNews:
      return EncodeNews(encoder, part.news);
  }
  return {};
}

// The template of `line` in output `k`: its pieces and runs encoded one
// after another, with a hole for each label and news text; none when the
// line has more holes than a template holds.
std::optional<LineTemplate> MakeTemplate(Encoder& encoder, const ModelLine& line, size_t k) {
  LineTemplate t;
  for (size_t i = 0; i < line.size(); ++i) {
    const LinePart::Kind kind = line[i].kind;
    if (kind == LinePart::Kind::kNews || kind == LinePart::Kind::kLabel) {
      if (t.holes == LineTemplate::kMostHoles) return std::nullopt;
      t.holeAt[t.holes] = t.fixed.size();
      t.holePart[t.holes++] = i;
    } else {
      t.fixed += EncodePart(encoder, line[i], k);
    }
  }
  return t;
}

// The parts of `line` in output `k` from its template: the fixed bytes
// between the holes and the holes' parts encoded; how many there are.
size_t TemplateParts(Encoder& encoder, const LineTemplate& t, const ModelLine& line, size_t k,
                     LineParts* parts) {
  const std::string_view fixed = t.fixed;
  size_t n = 0, from = 0;
  for (size_t h = 0; h < t.holes; ++h) {
    (*parts)[n++] = fixed.substr(from, t.holeAt[h] - from);
    (*parts)[n++] = EncodePart(encoder, line[t.holePart[h]], k);
    from = t.holeAt[h];
  }
  (*parts)[n++] = fixed.substr(from);
  return n;
}

// The parts of heading line `i` (`line`, of shape `shape`) in output `k`:
// from the template kept for its shape, made the first time.
size_t HeadingParts(const LayoutPieces& pieces, Encoder& encoder, const ModelLine& line, size_t i,
                    int shape, size_t k, LineParts* parts) {
  LineTemplates& kept = pieces.headingTemplates;
  if (!LineTemplates::Holds(i, shape, k)) return EncodeLineParts(encoder, line, k, parts);
  const LineTemplate* t = kept.Find(i, shape, k);
  if (t == nullptr) {
    std::optional<LineTemplate> made = MakeTemplate(encoder, line, k);
    if (!made) return EncodeLineParts(encoder, line, k, parts);
    t = &kept.Keep(i, shape, k, std::move(*made));
  }
  return TemplateParts(encoder, *t, line, k, parts);
}

// The parts of `line` in output `k`: a line of one piece as it is.
size_t PartsOf(Encoder& encoder, const ModelLine& line, size_t k, LineParts* parts) {
  if (line.size() == 1 && line.front().kind == LinePart::Kind::kPiece) {
    (*parts)[0] = line.front().piece->In(k);
    return 1;
  }
  return EncodeLineParts(encoder, line, k, parts);
}

}  // namespace

size_t EncodeLineParts(Encoder& encoder, const ModelLine& line, size_t k, LineParts* parts) {
  size_t n = 0;
  for (const LinePart& part : line) (*parts)[n++] = EncodePart(encoder, part, k);
  return n;
}

namespace {

// One step per composed line, with the page break line after it where one
// falls; `shapes` (the heading's, else none) says which lines go in from
// their templates. A line of one part, the mat, an edge or a Standard box,
// whose encoded form needs no cut, is one copy.
bool WriteLines(BulletinWrite& w, const std::vector<ModelLine>& lines,
                std::span<const int> shapes) {
  LineParts parts;
  for (size_t i = 0; i < lines.size(); ++i) {
    const ModelLine& line = lines[i];
    const bool pageBreak = PageBreak(w);
    const int shape = i < shapes.size() ? shapes[i] : -1;
    for (size_t k = 0; k < w.output.encoders.size(); ++k) {
      Encoder& encoder = w.output.encoders[k];
      const size_t n = shape >= 0 ? HeadingParts(w.pieces, encoder, line, i, shape, k, &parts)
                                  : PartsOf(encoder, line, k, &parts);
      if (n == 1 && w.output.set.open) {
        OutputStream& stream = w.output.set.streams[k];
        if (!stream.within79 || parts[0].size() <= kBulletinColumns) {
          AppendRowWithText(stream, parts[0], 0, {}, PageBreakIn(encoder, pageBreak));
          continue;
        }
      }
      AppendStepLine(w.output.set, k, std::span(parts.data(), n), PageBreakIn(encoder, pageBreak),
                     true);
    }
    if (!EndStep(w.dos, w.output.set)) return false;
  }
  return true;
}

// Body row `row` in file `k` the general way: its parts, the text encoded
// for the file.
void WriteEncodedRow(BulletinWrite& w, const BodyRow& row, size_t k, bool pageBreak) {
  Encoder& encoder = w.output.encoders[k];
  const std::string_view parts[] = {row.LeftIn(k), EncodeNews(encoder, row.text), row.RestIn(k)};
  AppendStepLine(w.output.set, k, parts, PageBreakIn(encoder, pageBreak), true);
}

// Every body row of an item whose rows all go in as they are, row by row
// into every file.
bool WriteRowsAsTheyAre(BulletinWrite& w, std::span<const RowsInFile> files,
                        const std::vector<std::string_view>& lines) {
  AppendRowsInEveryFile(files, lines, &w.pages);
  w.lines += static_cast<int>(lines.size());
  return EndStep(w.dos, w.output.set);
}

// The body rows, framed straight into the output buffers. A line of an
// item without markup or codes to break goes into each file as one copy of
// the row and one of the text (the usual case, and half a run's work).
bool WriteBodyRows(BulletinWrite& w, const ItemText& item) {
  const LayoutPieces& p = w.pieces;
  const size_t files = w.output.encoders.size();
  // Each file's body rows without text, and whether the file takes news
  // text as it is (no other character set) with rows that need no cut:
  // those rows go straight into its stream.
  RowsInFile templates[kMostFiles];
  bool asItIs[kMostFiles] = {};
  bool allAsTheyAre = files <= kMostFiles;
  for (size_t k = 0; k < files && k < kMostFiles; ++k) {
    const Piece* rows[2] = {&p.emptyRow, p.alternateRows ? &p.emptyRowEven : &p.emptyRow};
    const Piece* lefts[2] = {&p.rowLeft, p.alternateRows ? &p.rowLeftEven : &p.rowLeft};
    RowTemplate& t = templates[k].rows;
    for (int even = 0; even < 2; ++even) {
      t.row[even] = rows[even]->In(k);
      t.at[even] = lefts[even]->In(k).size();
    }
    OutputStream& stream = w.output.set.streams[k];
    asItIs[k] = !IsUtf8(w.output.encoders[k]) && w.output.set.open &&
                !(stream.within79 && std::max(t.row[0].size(), t.row[1].size()) > kBulletinColumns);
    templates[k].stream = &stream;
    templates[k].pageBreak = &w.output.encoders[k].pageBreak;
    allAsTheyAre = allAsTheyAre && asItIs[k];
  }
  const bool plainItem = files <= kMostFiles && (item.marks == nullptr || item.marks->empty()) &&
                         (item.sigils == nullptr || item.sigils->empty());
  const std::vector<std::string_view>& lines = *item.lines;
  const size_t width = p.geometry->text;
  const auto fits = [width](std::string_view line) { return line.size() <= width; };
  if (plainItem && allAsTheyAre &&
      (lines.size() <= 1 || std::all_of(lines.begin() + 1, lines.end(), fits))) {
    return WriteRowsAsTheyAre(w, std::span(templates, files), lines);
  }
  for (size_t j = 1; j <= lines.size(); ++j) {
    const bool pageBreak = PageBreak(w);
    const std::string_view text = j == 1 ? std::string_view() : lines[j - 1];
    if (!plainItem || text.size() > width) {
      const BodyRow row = BodyRowOf(p, item, j);
      for (size_t k = 0; k < files; ++k) WriteEncodedRow(w, row, k, pageBreak);
    } else {
      const size_t parity = (j - 1) % 2;
      for (size_t k = 0; k < files; ++k) {
        const RowsInFile& t = templates[k];
        const std::string* pageBreakLine = pageBreak ? t.pageBreak : nullptr;
        if (asItIs[k]) {
          AppendRowWithText(*t.stream, t.rows.row[parity], t.rows.at[parity], text, pageBreakLine);
          continue;
        }
        WriteEncodedRow(w, BodyRowOf(p, item, j), k, pageBreak);
      }
    }
    if (!EndStep(w.dos, w.output.set)) return false;
  }
  return true;
}

// A step of one line per file that is not a line of the bulletin itself.
template <typename LineOf>
bool WriteStep(BulletinWrite& w, LineOf lineOf) {
  for (size_t k = 0; k < w.output.encoders.size(); ++k) {
    const std::string line = lineOf(w.output.encoders[k], k);
    const std::string_view parts[] = {line};
    AppendStepLine(w.output.set, k, parts, nullptr, false);
  }
  return EndStep(w.dos, w.output.set);
}

// What follows a bulletin: a page stop (clearing the screen where the
// settings say so) between bulletins, the credit line and a page stop after
// the last.
bool WriteBulletinEnd(BulletinWrite& w, bool last) {
  const bool pageStop = w.settings.Number(kPageStopOn) == 1;
  if (!last) {
    if (!pageStop) return true;
    return WriteStep(w, [](const Encoder& e, size_t) { return e.pageStop + e.clearScreen; });
  }
  const Piece& credit = w.pieces.creditLine;
  if (!WriteStep(w, [&credit](const Encoder&, size_t k) { return credit.In(k); })) return false;
  return !pageStop || WriteStep(w, [](const Encoder& e, size_t) { return e.pageStop; });
}

}  // namespace

void EncodePieces(LayoutPieces& pieces, const std::vector<Encoder>& encoders) {
  pieces.headingTemplates.Clear();
  ForEachPiece(pieces, [&encoders](Piece& piece) {
    piece.encoded.clear();
    for (const Encoder& encoder : encoders) piece.encoded.push_back(EncodePiece(encoder, piece));
  });
}

Failure WriteBulletin(RunOutput& output, const BulletinText& text, const RunLayout& layout,
                      const RunSettings& settings, Dos& dos, bool last) {
  BulletinWrite w{output, settings, layout.pieces, dos};
  w.pages.every = PageBreakEvery(settings);
  if (w.pages.every > 0) w.pages.until = w.pages.every - output.runningLineCount % w.pages.every;
  const bool written = WriteLines(w, text.headLines, text.headShapes) &&
                       WriteBodyRows(w, text.body) && WriteLines(w, text.footLines, {}) &&
                       WriteBulletinEnd(w, last);
  output.runningLineCount += w.lines;
  return written ? Failure{} : output.set.failure;
}
