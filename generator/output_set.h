// The bulletin files of a run, written in step.
//
// The writer hands over its lines in steps: a step is what one line of the
// bulletin puts into each file (the line, and a page break line after it
// where one falls) or a page stop or closing line. Each step goes to the
// files in their order (the colour file, the plain one, then the others),
// as line by line writing would write them; a failure is the write that
// line by line writing would have met first. Inside, the steps are buffered
// and written half a mebibyte at a time: a file failing at a step is
// charged unless a file after it fails at a step before; a write refused
// for want of room (a full disk shared by the files) is found by writing the
// block's steps again one at a time.
#ifndef ORVO_GENERATOR_OUTPUT_SET_H_
#define ORVO_GENERATOR_OUTPUT_SET_H_

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dos/dos.h"
#include "generator/failure.h"
#include "generator/layout_pieces.h"
#include "generator/pending_bytes.h"
#include "generator/stream_filter.h"

struct OutputStream {
  DosHandle handle = 0;  // the files' owner opens and closes them
  std::string name;      // the file's name, for the failures
  RunError writeFailed = RunError::kAnsiWriteFailed;
  // Blanks past column 79 at a bulletin line's end are dropped, so that
  // terminals that wrap at column 80 add no empty line (the plain file).
  bool within79 = false;
  PendingBytes pending;
  StepEnds ends;          // end of each pending step
  uint64_t lineEnds = 0;  // the lines written so far
  // A file made from the bytes at the end (the web page, the picture): its
  // steps go to the filter, not to the file, and cannot fail.
  std::shared_ptr<StreamFilter> filter;
};

struct OutputSet {
  bool open = false;
  std::vector<OutputStream> streams;
  Failure failure;  // why the set stopped, once a write failed
};

// Writes to `streams` (each with its handle, name and failure code) from now on.
void StartOutputSet(OutputSet& set, std::vector<OutputStream> streams);

// Stream `k`'s line of the step under way, from its parts, followed by CR
// LF and, when `pageBreak` is given, by the page break line.
// `bulletinLine`: a line of the bulletin itself (the within-79 rule holds).
void AppendStepLine(OutputSet& set, size_t k, std::span<const std::string_view> parts,
                    const std::string* pageBreak, bool bulletinLine);

// Writes the steps still buffered. After a failure the set is stopped.
Failure FlushOutputSet(Dos& dos, OutputSet& set);

// Writes of half a mebibyte: the page cache takes large writes far more
// cheaply than one per bulletin, and a block that stays in the processor's
// second-level cache with the pages it is copied to is written faster than
// one of a mebibyte (3% of a run on /dev/shm, for a hand-written program
// too).
inline constexpr size_t kFlushSize = 512 * 1024;

// Ends the step once every stream has its line; writes the buffers once
// they are full. False when a write failed: the set is then stopped and
// `set.failure` says why. Returns a bool, not a Failure, since it runs
// once a line: the few failures wait in the set.
inline bool EndStep(Dos& dos, OutputSet& set) {
  return !set.open || set.streams.front().pending.Size() < kFlushSize ||
         !FlushOutputSet(dos, set).Failed();
}

// Forgets what is pending and writes no more.
void StopOutputSet(OutputSet& set);

// CR LF at `put`; the end.
inline char* PutLineEnd(char* put) {
  put[0] = '\r';
  put[1] = '\n';
  return put + 2;
}

// The page break line `line` at `put`; the end.
inline char* PutPageBreak(char* put, const std::string& line) {
  return PutLineEnd(std::copy(line.begin(), line.end(), put));
}

// Stream `s`'s line of the step under way when it is `row` with `text` in
// place of the blanks from `at` on (a body row, whose text is as many bytes
// as columns): one copy of each, then CR LF and the page break line, if any.
// The set must be open, and a stream whose lines end within 79 columns
// takes only rows of at most 79 (the caller checks both once a bulletin).
// Inline: it runs for every body row of every file.
inline void AppendRowWithText(OutputStream& s, std::string_view row, size_t at,
                              std::string_view text, const std::string* pageBreak) {
  const size_t breakSize = pageBreak != nullptr ? pageBreak->size() + 2 : 0;
  char* put = s.pending.Extend(row.size() + 2 + breakSize);
  // The row and its line end in one copy, then the text over its blanks:
  // a third fewer instructions than joining the three parts.
  std::memcpy(put, row.data(), row.size());
  if (!text.empty()) std::memcpy(put + at, text.data(), text.size());
  put = PutLineEnd(put + row.size());
  ++s.lineEnds;
  if (pageBreak != nullptr) {
    PutPageBreak(put, *pageBreak);
    ++s.lineEnds;
  }
  s.ends.Push(s.pending.Size());
}

// A file's body row without text, odd and even (the same row for both but
// in Teletype), and where the text goes in each.
struct RowTemplate {
  std::string_view row[2];
  size_t at[2] = {0, 0};
};

// A file's body rows: its stream, its row templates and its page break
// line.
struct RowsInFile {
  OutputStream* stream = nullptr;
  RowTemplate rows;
  const std::string* pageBreak = nullptr;
};

// A bulletin's body rows in every file of `files` (at most 16), each row a
// step of its own, as AppendRowWithText makes them: row i is
// `rows.row[i % 2]` with `texts[i]` over its blanks, but row 0 (the
// headline's) blank, and the page break line after a row where `countdown`
// says so. The conditions are AppendRowWithText's. Each row goes into
// every file before the next row: against one file's rows at a time, the
// text is still at hand for the next file, which saved 9% of a run's time
// on /dev/shm although the copies are the same (and 4 M instructions were
// added).
inline void AppendRowsInEveryFile(std::span<const RowsInFile> files,
                                  std::span<const std::string_view> texts,
                                  PageCountdown* countdown) {
  // Where each file's rows go, in locals: the byte stores could otherwise
  // change it, as far as the compiler knows, and it would be loaded again
  // for every row.
  struct Cursor {
    const char* row[2];
    size_t size[2];
    size_t at[2];
    const std::string* pageBreak;
    size_t base;  // the pending bytes before the rows
    char* start;
    char* put;
  };
  constexpr size_t kMostFiles = 16;
  Cursor cursors[kMostFiles];
  const size_t n = texts.size(), m = std::min(files.size(), kMostFiles);
  PageCountdown pages = *countdown;
  const size_t breaks = pages.every > 0 ? n / pages.every + 1 : 0;
  for (size_t k = 0; k < m; ++k) {
    const RowsInFile& f = files[k];
    Cursor& c = cursors[k];
    for (int even = 0; even < 2; ++even) {
      c.row[even] = f.rows.row[even].data();
      c.size[even] = f.rows.row[even].size();
      c.at[even] = f.rows.at[even];
    }
    c.pageBreak = f.pageBreak;
    c.base = f.stream->pending.Size();
    c.start = f.stream->pending.Extend(n * (std::max(c.size[0], c.size[1]) + 2) +
                                       breaks * (f.pageBreak->size() + 2));
    c.put = c.start;
  }
  size_t taken = 0;  // page break lines
  for (size_t i = 0; i < n; ++i) {
    const size_t even = i % 2;
    const std::string_view text = i > 0 ? texts[i] : std::string_view();
    const bool pageBreak = pages.Next();
    taken += pageBreak;
    for (size_t k = 0; k < m; ++k) {
      Cursor& c = cursors[k];
      char* put = c.put;
      std::memcpy(put, c.row[even], c.size[even]);
      if (!text.empty()) std::memcpy(put + c.at[even], text.data(), text.size());
      put = PutLineEnd(put + c.size[even]);
      if (pageBreak) put = PutPageBreak(put, *c.pageBreak);
      c.put = put;
    }
  }
  for (size_t k = 0; k < m; ++k) {
    const Cursor& c = cursors[k];
    OutputStream& s = *files[k].stream;
    s.pending.CutTo(c.base + static_cast<size_t>(c.put - c.start));
    s.lineEnds += n + taken;
    // The rows' ends as the rule they follow.
    s.ends.PushRows({.count = n,
                     .start = c.base,
                     .rowBytes = {c.size[0] + 2, c.size[1] + 2},
                     .breakBytes = c.pageBreak->size() + 2,
                     .pages = *countdown});
  }
  *countdown = pages;
}

#endif  // ORVO_GENERATOR_OUTPUT_SET_H_
