#include "generator/output_set.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "dos/dos_file.h"
#include "generator/layout_pieces.h"

namespace {

// The failed write (or cut) of one file, with the errno it left.
Failure StreamFailure(const Dos& dos, const OutputStream& s) {
  return FileFailure(s.writeFailed, dos, s.name);
}

// Writes `bytes`; how many went out (all of them unless the write failed).
size_t WriteSome(Dos& dos, DosHandle handle, std::string_view bytes, bool* ok) {
  size_t written = 0;
  DosStatus status = 0;
  DosWriteString(dos, handle, bytes, &written, &status);
  *ok = status == 0 && written == bytes.size();
  return written;
}

// The end of the steps before step `step`.
size_t EndBefore(const OutputStream& s, size_t step) { return step == 0 ? 0 : s.ends[step - 1]; }

// The first step that did not go out whole, given the bytes that did.
size_t FailedStep(const StepEnds& ends, size_t written) {
  return static_cast<size_t>(std::upper_bound(ends.Data(), ends.Data() + ends.Size(), written) -
                             ends.Data());
}

// A write refused for want of room (a full disk, a quota, a file size
// limit), as opposed to a failing disk.
bool IsSpaceError(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

// After a write refused for want of room: every file is cut back to where
// this flush began and the steps written again one at a time, each to every
// file in turn, so that the write refused first is the one a line-by-line
// writer would have met (the colour block must not take the room the other
// files' earlier lines would have had).
Failure WriteStepByStep(Dos& dos, OutputSet& set, const std::vector<uint64_t>& starts) {
  for (size_t k = 0; k < set.streams.size(); ++k) {
    if (set.streams[k].filter != nullptr) continue;
    if (DosCutFile(dos, set.streams[k].handle, starts[k]) != 0) {
      return StreamFailure(dos, set.streams[k]);
    }
  }
  const size_t steps = set.streams.front().ends.Size();
  for (size_t step = 0; step < steps; ++step) {
    for (const OutputStream& s : set.streams) {
      if (s.filter != nullptr) continue;
      const size_t from = EndBefore(s, step);
      bool ok = true;
      WriteSome(dos, s.handle, s.pending.View().substr(from, s.ends[step] - from), &ok);
      if (!ok) return StreamFailure(dos, s);
    }
  }
  return {};
}

// File `k` failed at step `step` for a reason other than room: line by
// line, the files after it would have had the steps before written first,
// and one of them failing there is the failure that stands.
Failure ChargeFailure(Dos& dos, OutputSet& set, size_t k, size_t step) {
  Failure charged = StreamFailure(dos, set.streams[k]);
  for (size_t j = k + 1; j < set.streams.size(); ++j) {
    const OutputStream& s = set.streams[j];
    if (s.filter != nullptr) continue;
    bool ok = true;
    const size_t written =
        WriteSome(dos, s.handle, s.pending.View().substr(0, EndBefore(s, step)), &ok);
    if (!ok) {
      charged = StreamFailure(dos, s);
      step = FailedStep(s.ends, written);
    }
  }
  return charged;
}

// A file's length now (all 64 bits of it).
uint64_t LengthOf(const Dos& dos, DosHandle handle) {
  struct stat info;
  const int fd = DosHandleFd(dos, handle);
  return fd >= 0 && fstat(fd, &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
}

// Where each file's block began, found once the write of file `failed`
// stopped after `written` bytes: the files before it took their blocks
// whole, those after it nothing yet. Found when needed, not before each
// flush: a look at every file's length before every block cost a run of
// a thousand bulletins 126 system calls.
std::vector<uint64_t> BlockStarts(const Dos& dos, const OutputSet& set, size_t failed,
                                  size_t written) {
  std::vector<uint64_t> starts;
  for (size_t k = 0; k < set.streams.size(); ++k) {
    const OutputStream& s = set.streams[k];
    const uint64_t sent = k < failed ? s.pending.Size() : k == failed ? written : 0;
    const uint64_t length = s.filter != nullptr ? 0 : LengthOf(dos, s.handle);
    starts.push_back(length - std::min(length, sent));
  }
  return starts;
}

// Every block, in the files' order; the error as line by line writing
// would have met it.
Failure WriteBlocks(Dos& dos, OutputSet& set) {
  for (size_t k = 0; k < set.streams.size(); ++k) {
    const OutputStream& s = set.streams[k];
    if (s.filter != nullptr) continue;
    bool ok = true;
    const size_t written = WriteSome(dos, s.handle, s.pending.View(), &ok);
    if (ok) continue;
    for (OutputStream& each : set.streams) each.ends.Expand();
    if (IsSpaceError(dos.lastError)) {
      return WriteStepByStep(dos, set, BlockStarts(dos, set, k, written));
    }
    return ChargeFailure(dos, set, k, FailedStep(s.ends, written));
  }
  return {};
}

void ClearPending(OutputSet& set) {
  for (OutputStream& s : set.streams) {
    s.pending.Clear();
    s.ends.Clear();
  }
}

}  // namespace

void StartOutputSet(OutputSet& set, std::vector<OutputStream> streams) {
  set = OutputSet{};
  set.open = true;
  set.streams = std::move(streams);
  // Room for a block and the bulletin that fills it, taken once.
  for (OutputStream& s : set.streams) s.pending.Reserve(kFlushSize + kFlushSize / 4);
}

void AppendStepLine(OutputSet& set, size_t k, std::span<const std::string_view> parts,
                    const std::string* pageBreak, bool bulletinLine) {
  if (!set.open) return;
  OutputStream& s = set.streams[k];
  PendingBytes& pending = s.pending;
  const size_t start = pending.Size();
  for (std::string_view part : parts) pending.Append(part);
  if (bulletinLine && s.within79) {
    size_t end = pending.Size();
    while (end - start > kBulletinColumns && pending[end - 1] == ' ') --end;
    pending.CutTo(end);
  }
  pending.Append("\r\n");
  ++s.lineEnds;
  if (pageBreak != nullptr) {
    pending.Append(*pageBreak);
    pending.Append("\r\n");
    ++s.lineEnds;
  }
  s.ends.Push(pending.Size());
}

Failure FlushOutputSet(Dos& dos, OutputSet& set) {
  if (!set.open) return {};
  Failure failure = WriteBlocks(dos, set);
  if (!failure.Failed()) {
    for (OutputStream& s : set.streams) {
      if (s.filter != nullptr) s.filter->Feed(s.pending.View());
    }
  }
  if (failure.Failed()) {
    StopOutputSet(set);
    set.failure = failure;
    return failure;
  }
  ClearPending(set);
  return {};
}

void StopOutputSet(OutputSet& set) {
  set.open = false;
  ClearPending(set);
}
