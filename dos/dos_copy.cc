/*
 * Copies a file through DOS handles in blocks and then carries the date stamp over. The source is
 * opened before the destination is created, so a source that cannot be opened leaves the
 * destination untouched. Each handle that was opened is closed again before the return.
 */
#include "dos/dos_copy.h"

#include "dos/dos_file.h"
#include "dos/dos_path.h"

namespace {

constexpr size_t kCopyBlock = 4096;

// Copies block by block; false when a read or write fails or falls short.
bool CopyBlocks(Dos& dos, DosHandle from, DosHandle to) {
  std::string block(kCopyBlock, '\0');
  for (;;) {
    size_t got = 0;
    DosStatus status = 0;
    DosReadBlock(dos, from, block, 1, kCopyBlock, &got, &status);
    // A short read gives -1 and is still data: 5000 bytes arrive as 4096 and then 904, which ends
    // the loop below.
    if (status > 0) return false;
    if (got == 0) return true;
    size_t put = 0;
    DosStatus written = 0;
    DosWriteString(dos, to, std::string_view(block).substr(0, got), &put, &written);
    if (written != 0 || put != got) return false;
    if (got < kCopyBlock) return true;
  }
}

}  // namespace

DosStatus DosCopyKeepDate(Dos& dos, std::string_view source, std::string_view destination) {
  if (CutDosName(source, kDosNameLimit).empty() || CutDosName(destination, kDosNameLimit).empty())
    return kDosShortTransfer;
  DosHandle from = 0;
  DosStatus status = DosOpen(dos, source, kDosRead, kDosDenyWrite, &from);
  if (status != 0) return status;
  DosStamp stamp;
  bool stamped = DosGetFileStamp(dos, from, &stamp) == 0;
  DosHandle to = 0;
  if (DosCreate(dos, destination, 0, &to) != 0) {
    DosClose(dos, from);
    return kDosShortTransfer;
  }
  bool copied = CopyBlocks(dos, from, to);
  DosClose(dos, from);
  // Stamped after the last write, since writing sets a new modification time.
  if (copied && stamped) DosSetFileStamp(dos, to, stamp);
  DosClose(dos, to);
  return copied ? 0 : kDosShortTransfer;
}
