#include "generator/news_item.h"

#include "services/buffer_ops.h"
#include "services/dos_file.h"
#include "services/dos_path.h"

void SplitItemLines(std::string_view bytes, std::vector<std::string>* lines) {
  size_t count = 0;
  size_t start = 1;
  for (size_t at = BufferFind(bytes, start, bytes.size(), "\r\n", 1); at != 0;
       at = BufferFind(bytes, start, bytes.size(), "\r\n", 1)) {
    if (count == lines->size()) lines->emplace_back();
    std::string& line = (*lines)[count++];
    line.assign(bytes.substr(start - 1, at - start));
    if (line.find('\r') != std::string::npos || line.find('\n') != std::string::npos) {
      RemoveChars(line, "\r\n");  // lone CRs and LFs inside the line
    }
    start = at + 2;
  }
  lines->resize(count);
}

int ReadNewsItem(RunState& run, Dos& dos) {
  const std::string name = run.settings.inputPath + run.itemNames[run.bulletinNumber - 1];
  DosHandle handle = 0;
  if (!FitsDosName(name) || DosOpen(dos, name, 0, 0, &handle) != 0) return 8;
  uint32_t length = DosFileLength(dos, handle);
  if (length > kItemSizeLimit) {
    DosClose(dos, handle);
    return 9;
  }
  std::string& buffer = run.itemBuffer;
  buffer.resize(length);
  size_t bytesRead = 0;
  DosStatus status = 0;
  DosReadBlock(dos, handle, buffer, 1, length, &bytesRead, &status);
  DosClose(dos, handle);
  if (status > 0) return 10;
  // A short read keeps what arrived.
  SplitItemLines(std::string_view(buffer).substr(0, std::min<size_t>(bytesRead, length)),
                 &run.itemLines);
  return 0;
}

int ValidateNewsItem(const std::vector<std::string>& lines) {
  if (lines.empty() || lines.front().empty()) return 12;
  if (lines.front().size() > kHeadlineLimit) return 11;
  for (size_t j = 1; j < lines.size(); ++j) {
    if (lines[j].size() > kColumnWidth) return 13;
  }
  return 0;
}
