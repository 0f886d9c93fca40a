#include "generator/news_item.h"

#include "services/buffer_ops.h"
#include "services/dos_file.h"

std::vector<std::string> SplitItemLines(std::string_view bytes) {
  std::vector<std::string> lines;
  size_t start = 1;
  for (size_t at = BufferFind(bytes, start, bytes.size(), "\r\n", 1); at != 0;
       at = BufferFind(bytes, start, bytes.size(), "\r\n", 1)) {
    std::string line = BufferCopyOut(bytes, start, at - start);
    RemoveChars(line, "\r\n");
    lines.push_back(std::move(line));
    start = at + 2;
  }
  return lines;
}

int ReadNewsItem(RunState& run, Dos& dos) {
  const std::string name = run.settings.inputPath + run.itemNames[run.bulletinNumber - 1];
  DosHandle handle = 0;
  if (DosOpen(dos, name, 0, 0, &handle) != 0) return 8;
  uint32_t length = DosFileLength(dos, handle);
  if (length > kItemSizeLimit) {
    DosClose(dos, handle);
    return 9;
  }
  std::string buffer(length, '\0');
  size_t bytesRead = 0;
  DosStatus status = 0;
  DosReadBlock(dos, handle, buffer, 1, length, &bytesRead, &status);
  DosClose(dos, handle);
  if (status > 0) return 10;
  buffer.resize(std::min<size_t>(bytesRead, length));  // a short read keeps what arrived
  run.itemLines = SplitItemLines(buffer);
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
