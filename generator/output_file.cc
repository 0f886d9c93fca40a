#include "generator/output_file.h"

#include "services/dos_file.h"

namespace {

constexpr size_t kFlushSize = 64 * 1024;

}  // namespace

void AttachOutputFile(OutputFile& file, DosHandle handle) {
  file = OutputFile{};
  file.handle = handle;
  file.open = true;
}

DosStatus WriteOutputLine(Dos& dos, OutputFile& file, std::string_view line) {
  if (file.status != 0) return file.status;
  file.pending += line;
  file.pending += "\r\n";
  if (file.pending.size() >= kFlushSize) return FlushOutputFile(dos, file);
  return 0;
}

DosStatus FlushOutputFile(Dos& dos, OutputFile& file) {
  if (file.status != 0 || file.pending.empty()) return file.status;
  size_t written = 0;
  DosStatus status = 0;
  DosWriteString(dos, file.handle, file.pending, &written, &status);
  file.pending.clear();
  file.status = status;
  return status;
}

DosStatus CloseOutputFile(Dos& dos, OutputFile& file) {
  if (!file.open) return file.status;
  DosStatus status = FlushOutputFile(dos, file);
  DosClose(dos, file.handle);
  file.open = false;
  return status;
}
