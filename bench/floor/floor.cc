// The floor for bench/bulletins: what orvo does with the bench's settings,
// in any of the three fixed layouts (settings line 1: 1 Standard, 2
// Checkered, 3 Teletype), with the fewest system calls a C program needs.
// One pass over the news folder, one fstatat and one read per item, the
// bulletins composed straight into two buffers written half a mebibyte at
// a time (orvo's block: either program is about 3% faster on /dev/shm
// with it than with a mebibyte), each file built under a temporary name
// and renamed over the old one as orvo does. The frames' fixed rows are
// built once, in both files' forms; a body row is one copy of its prebuilt
// row and one copy of the line's text over the row's blanks. It assumes
// what the bench's items are: code page 437, CR LF lines that fit, stamps
// that differ, every item kept.
//
// Durability is orvo's by default: each file is flushed to the disk before
// its rename, and the folder once after both renames. --no-sync leaves out
// every fsync.
//
// Usage: floor [--no-sync] SETTINGS (the bench's settings file, read for
// its layout, folders, colours, codes and page length), or
// floor [--no-sync] --io SETTINGS ANSI PLAIN: only the I/O, the items read
// and ANSI and PLAIN bytes written the same way.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr size_t kBlock = 1 << 19;
const char kDigit[8] = {'0', '4', '2', '6', '1', '5', '3', '7'};

std::string Color(int fg, int bg) {
  return std::string(fg < 8 ? "\x1b[0m" : "\x1b[1m") + "\x1b[3" + kDigit[fg & 7] + ";4" +
         kDigit[bg & 7] + "m";
}
std::string Rep(char c, size_t n) { return std::string(n, c); }

// A piece of a line in both files: `a` in colour, `p` plain.
struct Two {
  std::string a, p;
  Two& Ink(const std::string& color) {
    a += color;
    return *this;
  }
  Two& Put(std::string_view text) {
    a += text;
    p += text;
    return *this;
  }
  Two& Put(char c, size_t n) { return Put(Rep(c, n)); }
  // The plain form's trailing blanks dropped but for `kept`.
  Two& TrimPlain(size_t kept) {
    const size_t end = p.find_last_not_of(' ') + 1;  // npos + 1 is 0
    p.resize(std::min(p.size(), end + kept));
    return *this;
  }
  Two& Then(const Two& next) {
    a += next.a;
    p += next.p;
    return *this;
  }
  Two& End() { return Put("\r\n"); }
  const std::string& In(int file) const { return file == 0 ? a : p; }
};

// The fixed pieces of one layout. Body rows and the row under them come
// odd ([0]) and even ([1]); only Teletype has even ones, its rows showing
// the odd and even rows' colours in turn.
struct Frame {
  bool alternate = false;
  Two mat;               // the mat line, CR LF included, as every whole row here
  Two top, upper;        // Checkered and Teletype: the top edge and the blank row under it
  Two row[2];            // a body row with its text's columns blank
  size_t at[2][2] = {};  // where the text goes in row[even], [0] colour, [1] plain
  Two under[2];          // the blank row under the last body row
  Two bottom, shadow;    // the bottom edge and the shadow under it
  // Standard heading lines 2-4, around the headline's box (h + 2 wide),
  // the gap (40 - h) and the date: line 2 is topBox[0], a run of double
  // lines as wide as the box, topBox[1], the gap's blanks, topBox[2]; line
  // 3 head[0], the headline, head[1], the gap in double lines, head[2], the
  // date, head[3]; line 4 as line 2 with footBox.
  Two topBox[3], head[4], footBox[3];
  // Checkered and Teletype title line: title[0], the headline, title[1],
  // blanks (34 - h), title[2], the date, title[3].
  Two title[4];
};

struct Ink {
  std::string mat, border, odd, even, title, normal;
};

Frame Standard(const Ink& k) {
  Frame f;
  const std::string side = "\xBA", shade = "\xB1\xB1";
  const std::string corner = Rep('\xCD', 2), dateRun = Rep('\xCD', 18);
  f.mat.Ink(k.mat).Put(' ', 79).Ink(k.normal).TrimPlain(1).End();
  f.topBox[0].Ink(k.mat).Put(' ', 7).Ink(k.border).Put("\xC9");
  f.topBox[1].Put("\xBB").Ink(k.mat);
  f.topBox[2].Ink(k.border).Put("\xC9" + dateRun + "\xBB").Ink(k.mat).Put(' ', 8).Ink(k.normal);
  f.topBox[2].TrimPlain(0).End();
  f.head[0]
      .Ink(k.mat)
      .Put("    ")
      .Ink(k.border)
      .Put("\xC9" + corner + "\xB9")
      .Ink(k.title)
      .Put(" ");
  f.head[1].Put(" ").Ink(k.border).Put("\xCC");
  f.head[2].Put("\xB9").Ink(k.title).Put(" ");
  f.head[3].Put(" ").Ink(k.border).Put("\xCC" + corner + "\xBB").Ink(k.mat).Put(' ', 5);
  f.head[3].Ink(k.normal).TrimPlain(0).End();
  f.footBox[0].Ink(k.mat).Put("    ").Ink(k.border).Put(side).Ink(k.odd).Put("  ");
  f.footBox[0].Ink(k.border).Put("\xC8");
  f.footBox[1].Put("\xBC").Ink(k.odd);
  f.footBox[2].Ink(k.border).Put("\xC8" + dateRun + "\xBC").Ink(k.odd).Put("  ").Ink(k.border);
  f.footBox[2].Put(side).Ink(k.mat).Put(' ', 5).Ink(k.normal).TrimPlain(0).End();
  f.row[0].Ink(k.mat).Put("    ").Ink(k.border).Put(side).Ink(k.odd).Put("   ");
  f.at[0][0] = f.row[0].a.size(), f.at[0][1] = f.row[0].p.size();
  f.row[0].Put(' ', 63 + 2).Ink(k.border).Put(side).Ink(k.mat).Put(shade + "   ").Ink(k.normal);
  f.row[0].End();
  f.under[0].Ink(k.mat).Put("    ").Ink(k.border).Put(side).Ink(k.odd).Put(' ', 68);
  f.under[0].Ink(k.border).Put(side).Ink(k.mat).Put(shade + "   ").Ink(k.normal).End();
  f.bottom.Ink(k.mat).Put("    ").Ink(k.border).Put("\xC8" + Rep('\xCD', 68) + "\xBC");
  f.bottom.Ink(k.mat).Put(shade + "   ").Ink(k.normal).End();
  f.shadow.Ink(k.mat).Put(' ', 7).Put('\xB1', 69).Put("   ").Ink(k.normal).TrimPlain(0).End();
  return f;
}

// The title line's pieces, the row's colour being `rowInk` (row 0's).
void TitlePieces(Frame& f, const Ink& k, const Two& rowLeft, const Two& rowRight,
                 const std::string& rowInk) {
  f.title[0].Then(rowLeft).Ink(k.title).Put("\xFE\xDD ");
  f.title[1].Put(" \xDE\xFE").Ink(rowInk);
  f.title[2].Ink(k.title).Put("\xFE\xDD ");
  f.title[3].Put(" \xDE\xFE").Ink(rowInk).Put(" ").Then(rowRight).End();
}

Frame Checkered(const Ink& k) {
  Frame f;
  const std::string side = "\xDF\xDC", shade = "\xB1\xB1";  // side: a pair of half blocks
  std::string edge;
  for (int i = 0; i < 36; ++i) edge += side;
  f.mat.Ink(k.mat).Put(' ', 79).Ink(k.normal).TrimPlain(1).End();
  f.top.Ink(k.mat).Put("   ").Ink(k.border).Put(edge).Ink(k.mat).Put("    ").Ink(k.normal).End();
  f.upper.Ink(k.mat).Put("   ").Ink(k.border).Put(side).Ink(k.odd).Put(' ', 68).Ink(k.border);
  f.upper.Put(side).Ink(k.mat).Put(shade + "  ").Ink(k.normal).End();
  Two left, right;
  left.Ink(k.mat).Put("   ").Ink(k.border).Put(side).Ink(k.odd).Put("   ");
  right.Put("  ").Ink(k.border).Put(side).Ink(k.mat).Put(shade + "  ").Ink(k.normal);
  f.row[0].Then(left);
  f.at[0][0] = left.a.size(), f.at[0][1] = left.p.size();
  f.row[0].Put(' ', 63).Then(right).End();
  TitlePieces(f, k, left, right, k.odd);
  f.under[0] = f.upper;
  f.bottom.Ink(k.mat).Put("   ").Ink(k.border).Put(edge).Ink(k.mat).Put(shade + "  ");
  f.bottom.Ink(k.normal).End();
  f.shadow.Ink(k.mat).Put(' ', 5).Put('\xB1', 72).Put("  ").Ink(k.normal).End();
  return f;
}

Frame Teletype(const Ink& k) {
  Frame f;
  f.alternate = true;
  const std::string side = "\xB3o\xB3", shade = "\xB1\xB1", rule = Rep('\xC4', 67);
  f.mat.Ink(k.mat).Put(' ', 79).Ink(k.normal).TrimPlain(1).End();
  f.top.Ink(k.mat).Put("  ").Ink(k.border).Put("\xDA\xC4\xC2" + rule + "\xC2\xC4\xBF");
  f.top.Ink(k.mat).Put("    ").Ink(k.normal).TrimPlain(3).End();
  f.upper.Ink(k.mat).Put("  ").Ink(k.border).Put(side).Ink(k.odd).Put(' ', 67).Ink(k.border);
  f.upper.Put(side).Ink(k.mat).Put("    ").Ink(k.normal).TrimPlain(0).End();
  Two right;
  right.Put("  ").Ink(k.border).Put(side).Ink(k.mat).Put(shade + "  ").Ink(k.normal);
  Two left[2];
  for (int even = 0; even < 2; ++even) {
    const std::string& rowInk = even ? k.even : k.odd;
    left[even].Ink(k.mat).Put("  ").Ink(k.border).Put(side).Ink(rowInk).Put("  ");
    f.row[even].Then(left[even]);
    f.at[even][0] = left[even].a.size(), f.at[even][1] = left[even].p.size();
    f.row[even].Put(' ', 63).Then(right).End();
    // The mat's colour is set twice here, as orvo's frame has it.
    f.under[even].Ink(k.mat).Put("  ").Ink(k.border).Put(side).Ink(rowInk).Put(' ', 67);
    f.under[even].Ink(k.border).Put(side).Ink(k.mat).Ink(k.mat).Put(shade + "  ");
    f.under[even].Ink(k.normal).End();
  }
  // The title row is row 0: even.
  TitlePieces(f, k, left[1], right, k.even);
  f.bottom.Ink(k.mat).Put("  ").Ink(k.border).Put("\xC0\xC4\xC1" + rule + "\xC1\xC4\xD9");
  f.bottom.Ink(k.mat).Put(shade + "  ").Ink(k.normal).End();
  f.shadow.Ink(k.mat).Put(' ', 4).Put('\xB1', 73).Put("  ").Ink(k.normal).End();
  return f;
}

struct Out {
  int fd = -1;
  std::string tmp, path, buf;
  void Flush() {
    if (write(fd, buf.data(), buf.size()) != static_cast<ssize_t>(buf.size())) std::exit(2);
    buf.clear();
  }
  void Put(std::string_view text) { buf.append(text); }
};

struct Item {
  std::string name;
  time_t stamp;  // to the DOS two seconds
};

}  // namespace

int main(int argc, char** argv) {
  bool sync = true;
  if (argc > 1 && std::string_view(argv[1]) == "--no-sync") sync = false, --argc, ++argv;
  const bool ioOnly = argc == 5 && std::string_view(argv[1]) == "--io";
  if (argc != 2 && !ioOnly) return 1;
  if (ioOnly) ++argv;
  // The settings: 29 lines ending in CR LF.
  std::vector<std::string> s;
  {
    FILE* f = std::fopen(argv[1], "rb");
    if (f == nullptr) return 1;
    char line[4096];
    while (std::fgets(line, sizeof line, f) != nullptr) {
      std::string l(line);
      while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
      s.push_back(l);
    }
    std::fclose(f);
  }
  if (s.size() < 29) return 1;
  auto num = [&](int line) { return std::atoi(s[line - 1].c_str()); };
  const int layout = num(1);
  if (layout < 1 || layout > 3) return 1;
  const std::string outDir = s[1], inDir = s[4], ext = "." + s[5];
  const std::string pageBreak = s[9] + "\r\n", pageStop = s[27];
  const int breakEvery = num(9) == 1 && num(15) >= 1 ? num(15) : 0;
  const bool stops = num(27) == 1;
  const Ink ink{Color(0, num(26)),       Color(num(24), num(25)), Color(num(16), num(17)),
                Color(num(18), num(19)), Color(num(20), num(21)), Color(7, 0)};
  const std::string clear = num(11) == 1 ? "\x1b[2J" : "";
  const Frame frame = layout == 1 ? Standard(ink) : layout == 2 ? Checkered(ink) : Teletype(ink);

  // One pass over the folder; one fstatat an item.
  int dirFd = open(inDir.c_str(), O_RDONLY | O_DIRECTORY);
  DIR* dir = dirFd < 0 ? nullptr : fdopendir(dirFd);
  if (dir == nullptr) return 2;
  std::vector<Item> items;
  while (dirent* e = readdir(dir)) {
    const size_t n = std::strlen(e->d_name);
    if (n <= ext.size() || strcasecmp(e->d_name + n - ext.size(), ext.c_str()) != 0) continue;
    struct stat st;
    if (fstatat(dirFd, e->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
    items.push_back({e->d_name, st.st_mtime / 2 * 2});
  }
  std::sort(items.begin(), items.end(),
            [](const Item& a, const Item& b) { return a.stamp > b.stamp; });
  for (size_t k = 1; k < items.size(); ++k) {
    if (items[k].stamp == items[k - 1].stamp) return 3;  // the bench's stamps all differ
  }

  Out out[2];  // [0] colour, [1] plain
  for (int f = 0; f < 2; ++f) {
    out[f].path = outDir + s[2 + f];
    out[f].tmp = out[f].path + ".floor";
    out[f].fd = open(out[f].tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (out[f].fd < 0) return 2;
    out[f].buf.reserve(2 * kBlock);
  }
  auto put = [&](const Two& piece) { out[0].Put(piece.a), out[1].Put(piece.p); };
  auto both = [&](std::string_view text) { out[0].Put(text), out[1].Put(text); };
  const std::string blanks(80, ' '), doubles(80, '\xCD');
  auto B = [&](size_t n) { return std::string_view(blanks).substr(0, n); };
  auto D = [&](size_t n) { return std::string_view(doubles).substr(0, n); };

  std::string text(16384, '\0');
  if (ioOnly) {
    for (const Item& item : items) {
      int fd = openat(dirFd, item.name.c_str(), O_RDONLY);
      if (read(fd, text.data(), text.size()) < 0) return 2;
      close(fd);
    }
    for (int f = 0; f < 2; ++f) {
      for (long left = std::atol(argv[2 + f]); left > 0;) {
        out[f].buf.assign(std::min<long>(left, kBlock), ' ');
        left -= static_cast<long>(out[f].buf.size());
        out[f].Flush();
      }
    }
    items.clear();  // nothing to compose
  }
  // Lines until the next page break, counted down over every bulletin's
  // lines.
  int untilBreak = breakEvery;
  auto lineDone = [&] {
    if (breakEvery > 0 && --untilBreak == 0) untilBreak = breakEvery, both(pageBreak);
  };
  for (size_t b = 0; b < items.size(); ++b) {
    int fd = openat(dirFd, items[b].name.c_str(), O_RDONLY);
    const ssize_t got = fd < 0 ? -1 : read(fd, text.data(), text.size());
    if (got < 0) return 2;
    close(fd);
    const std::string_view t(text.data(), static_cast<size_t>(got));
    struct tm when;
    localtime_r(&items[b].stamp, &when);
    char date[48];
    std::snprintf(date, sizeof date, "Dated %02d-%02d-%04d", when.tm_mon + 1, when.tm_mday,
                  when.tm_year + 1900);
    const size_t end = t.find("\r\n");
    const std::string_view head = t.substr(0, end);
    const size_t h = head.size();
    put(frame.mat), lineDone();
    if (layout == 1) {
      put(frame.topBox[0]), both(D(h + 2)), put(frame.topBox[1]), both(B(40 - h));
      put(frame.topBox[2]), lineDone();
      put(frame.head[0]), both(head), put(frame.head[1]), both(D(40 - h)), put(frame.head[2]);
      both(date), put(frame.head[3]), lineDone();
      put(frame.footBox[0]), both(D(h + 2)), put(frame.footBox[1]), both(B(40 - h));
      put(frame.footBox[2]), lineDone();
    } else {
      put(frame.top), lineDone();
      put(frame.upper), lineDone();
      put(frame.title[0]), both(head), put(frame.title[1]), both(B(34 - h));
      put(frame.title[2]), both(date), put(frame.title[3]), lineDone();
    }
    // Body row j (from 1): its prebuilt row, then the line over its blanks.
    size_t j = 0;
    auto bodyRow = [&](std::string_view line) {
      ++j;
      const int even = frame.alternate && j % 2 == 0;
      for (int f = 0; f < 2; ++f) {
        std::string& buf = out[f].buf;
        const size_t start = buf.size();
        buf.append(frame.row[even].In(f));
        if (!line.empty())
          std::memcpy(buf.data() + start + frame.at[even][f], line.data(), line.size());
      }
      lineDone();
    };
    // The headline's row is blank; every line after it is a row of its own.
    bodyRow({});
    for (size_t at = end == std::string_view::npos ? t.size() : end + 2; at < t.size();) {
      size_t next = t.find("\r\n", at);
      if (next == std::string_view::npos) next = t.size();
      bodyRow(t.substr(at, next - at));
      at = next + 2;
    }
    put(frame.under[frame.alternate && (j + 1) % 2 == 0]), lineDone();
    put(frame.bottom), lineDone();
    put(frame.shadow), lineDone();
    put(frame.mat), lineDone();
    if (b + 1 < items.size() && stops) out[0].Put(pageStop + clear + "\r\n");
    if (b + 1 < items.size() && stops) out[1].Put(pageStop + "\r\n");
    if (out[0].buf.size() >= kBlock) out[0].Flush(), out[1].Flush();
  }
  const std::string credit =
      std::string(21, ' ') + "\xF9 \xFE ORVO 2.0 News Bulletin Generator \xFE \xF9\r\n";
  if (!ioOnly) out[0].Put(ink.normal + credit), out[1].Put(credit);
  if (!ioOnly && stops) both(pageStop + "\r\n");
  for (Out& o : out) {
    o.Flush();
    if ((sync && fsync(o.fd) != 0) || close(o.fd) != 0) return 2;
  }
  for (Out& o : out) {
    if (rename(o.tmp.c_str(), o.path.c_str()) != 0) return 2;
  }
  if (sync) {
    // The renames made durable, as orvo makes them.
    const int folder = open(outDir.empty() ? "." : outDir.c_str(), O_RDONLY | O_DIRECTORY);
    if (folder < 0 || fsync(folder) != 0 || close(folder) != 0) return 2;
  }
  closedir(dir);
  return 0;
}
