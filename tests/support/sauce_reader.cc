#include "tests/support/sauce_reader.h"

namespace {

constexpr size_t kRecordSize = 128;
constexpr size_t kCommentLineSize = 64;
constexpr std::string_view kCommentId = "COMNT";

// Fields are read in order from the record's start.
class FieldReader {
 public:
  explicit FieldReader(std::string_view record) : record_(record) {}
  std::string Text(size_t size) {
    std::string text(record_.substr(at_, size));
    at_ += size;
    return text;
  }
  uint32_t Number(size_t size) {
    uint32_t value = 0;
    for (size_t k = 0; k < size; ++k) {
      value |= static_cast<uint32_t>(static_cast<unsigned char>(record_[at_ + k])) << (8 * k);
    }
    at_ += size;
    return value;
  }

 private:
  std::string_view record_;
  size_t at_ = 0;
};

}  // namespace

std::optional<SauceRecord> ReadSauce(std::string_view file, std::string* problem) {
  if (file.size() < kRecordSize || file.substr(file.size() - kRecordSize, 5) != "SAUCE") {
    *problem = "no SAUCE record in the last 128 bytes";
    return std::nullopt;
  }
  FieldReader fields(file.substr(file.size() - kRecordSize));
  SauceRecord r;
  fields.Text(5);
  r.version = fields.Text(2);
  r.title = fields.Text(35);
  r.author = fields.Text(20);
  r.group = fields.Text(20);
  r.date = fields.Text(8);
  r.fileSize = fields.Number(4);
  r.dataType = static_cast<uint8_t>(fields.Number(1));
  r.fileType = static_cast<uint8_t>(fields.Number(1));
  r.tInfo1 = static_cast<uint16_t>(fields.Number(2));
  r.tInfo2 = static_cast<uint16_t>(fields.Number(2));
  r.tInfo3 = static_cast<uint16_t>(fields.Number(2));
  r.tInfo4 = static_cast<uint16_t>(fields.Number(2));
  r.comments = static_cast<uint8_t>(fields.Number(1));
  r.flags = static_cast<uint8_t>(fields.Number(1));
  r.tInfoS = fields.Text(22);

  size_t trailer = kRecordSize;
  if (r.comments > 0) trailer += kCommentId.size() + kCommentLineSize * r.comments;
  if (file.size() < trailer + 1 ||
      (r.comments > 0 && file.substr(file.size() - trailer, kCommentId.size()) != kCommentId)) {
    *problem = "the record counts " + std::to_string(r.comments) + " comment lines not there";
    return std::nullopt;
  }
  const size_t mark = file.size() - trailer - 1;
  if (file[mark] != 26) {
    *problem = "no end-of-file mark 26 before the record";
    return std::nullopt;
  }
  if (r.fileSize != mark) {
    *problem = "FileSize " + std::to_string(r.fileSize) + " for " + std::to_string(mark) +
               " bytes before the mark";
    return std::nullopt;
  }
  return r;
}
