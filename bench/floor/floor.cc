// The floor for bench/bulletins: what orvo does for the Standard layout with
// the bench's settings, with the fewest system calls a C program needs. One
// pass over the news folder, one fstatat and one read per item, the
// bulletins composed straight into two buffers written a mebibyte at a
// time, each file built under a temporary name, flushed and renamed over
// the old one as orvo does. It assumes what the bench's items are: code
// page 437, CR LF lines that fit, stamps that differ, every item kept.
// Usage: floor SETTINGS (the bench's settings file, read for its folders,
// colours, codes and page length), or floor --io SETTINGS ANSI PLAIN: only
// the I/O, the items read and ANSI and PLAIN bytes written the same way.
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

constexpr size_t kBlock = 1 << 20;
const char kDigit[8] = {'0', '4', '2', '6', '1', '5', '3', '7'};

std::string Color(int fg, int bg) {
  return std::string(fg < 8 ? "\x1b[0m" : "\x1b[1m") + "\x1b[3" + kDigit[fg & 7] + ";4" +
         kDigit[bg & 7] + "m";
}
std::string Rep(char c, size_t n) { return std::string(n, c); }

struct Out {
  int fd = -1;
  std::string tmp, path, buf;
  void Flush() {
    if (write(fd, buf.data(), buf.size()) != static_cast<ssize_t>(buf.size())) std::exit(2);
    buf.clear();
  }
  template <typename... Parts>
  void Line(const Parts&... parts) {
    (buf.append(std::string_view(parts)), ...);
    buf.append("\r\n");
  }
};

struct Item {
  std::string name;
  time_t stamp;  // to the DOS two seconds
};

}  // namespace

int main(int argc, char** argv) {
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
  auto num = [&](int line) { return std::atoi(s[line - 1].c_str()); };
  const std::string outDir = s[1], inDir = s[4], ext = "." + s[5];
  const std::string pageBreak = s[9], pageStop = s[27];
  const int pageLength = num(15), breaks = num(9), stops = num(27);
  const std::string odd = Color(num(16), num(17)), title = Color(num(20), num(21)),
                    border = Color(num(24), num(25)), mat = Color(0, num(26)), normal = Color(7, 0),
                    clear = num(11) == 1 ? "\x1b[2J" : "";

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

  Out ansi, ascii;
  for (Out* o : {&ansi, &ascii}) {
    o->path = outDir + (o == &ansi ? s[2] : s[3]);
    o->tmp = o->path + ".floor";
    o->fd = open(o->tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (o->fd < 0) return 2;
    o->buf.reserve(2 * kBlock);
  }
  const std::string side = "\xBA", shade = "\xB1\xB1", blanks(80, ' ');
  auto B = [&](size_t n) { return std::string_view(blanks).substr(0, n); };
  const std::string rowLeftA = mat + "    " + border + side + odd + "   ";
  const std::string rowRightA = "  " + border + side + mat + shade + "   " + normal;
  const std::string rowLeftP = "    " + side + "   ", rowRightP = "  " + side + shade + "   ";
  const std::string edge = "\xC8" + Rep('\xCD', 68) + "\xBC";
  const std::string matA = mat + std::string(79, ' ') + normal;
  const std::string foot[4][2] = {
      {mat + "    " + border + side + odd + std::string(68, ' ') + border + side + mat + shade +
           "   " + normal,
       "    " + side + std::string(68, ' ') + side + shade + "   "},
      {mat + "    " + border + edge + mat + shade + "   " + normal, "    " + edge + shade + "   "},
      {mat + "       " + Rep('\xB1', 69) + "   " + normal, "       " + Rep('\xB1', 69)},
      {matA, " "}};

  int running = 0;
  std::string text(16384, '\0');
  if (ioOnly) {
    for (const Item& item : items) {
      int fd = openat(dirFd, item.name.c_str(), O_RDONLY);
      if (read(fd, text.data(), text.size()) < 0) return 2;
      close(fd);
    }
    for (Out* o : {&ansi, &ascii}) {
      for (long left = std::atol(argv[o == &ansi ? 2 : 3]); left > 0;) {
        o->buf.assign(std::min<long>(left, kBlock), ' ');
        left -= static_cast<long>(o->buf.size());
        o->Flush();
      }
    }
    items.clear();  // nothing to compose
  }
  for (size_t b = 0; b < items.size(); ++b) {
    int fd = openat(dirFd, items[b].name.c_str(), O_RDONLY);
    const ssize_t got = fd < 0 ? -1 : read(fd, text.data(), text.size());
    if (got < 0) return 2;
    close(fd);
    std::string_view t(text.data(), static_cast<size_t>(got));
    struct tm when;
    localtime_r(&items[b].stamp, &when);
    char date[48];
    std::snprintf(date, sizeof date, "Dated %02d-%02d-%04d", when.tm_mon + 1, when.tm_mday,
                  when.tm_year + 1900);
    const size_t end = t.find("\r\n");
    const std::string_view head = t.substr(0, end);
    const size_t h = head.size(), g = 40 - h;
    const std::string boxTop = "\xC9" + Rep('\xCD', h + 2) + "\xBB",
                      dateTop = "\xC9" + Rep('\xCD', 18) + "\xBB",
                      boxBottom = "\xC8" + Rep('\xCD', h + 2) + "\xBC",
                      dateBottom = "\xC8" + Rep('\xCD', 18) + "\xBC",
                      middle = "\xCC" + Rep('\xCD', g) + "\xB9";
    int k = 0;
    auto pageBreakAfter = [&] {
      ++k;
      if (breaks == 1 && pageLength >= 1 && (running + k) % pageLength == 0) {
        ansi.Line(pageBreak);
        ascii.Line(pageBreak);
      }
    };
    ansi.Line(matA), ascii.Line(" "), pageBreakAfter();
    ansi.Line(mat + "       " + border + boxTop + mat + std::string(g, ' ') + border + dateTop +
              mat + "        " + normal);
    ascii.Line("       " + boxTop + std::string(g, ' ') + dateTop), pageBreakAfter();
    ansi.Line(mat + "    " + border + "\xC9\xCD\xCD\xB9" + title + " " + std::string(head) + " " +
              border + middle + title + " " + date + " " + border + "\xCC\xCD\xCD\xBB" + mat +
              "     " + normal);
    ascii.Line("    \xC9\xCD\xCD\xB9 " + std::string(head) + " " + middle + " " + date +
               " \xCC\xCD\xCD\xBB"),
        pageBreakAfter();
    ansi.Line(mat + "    " + border + side + odd + "  " + border + boxBottom + odd +
              std::string(g, ' ') + border + dateBottom + odd + "  " + border + side + mat +
              "     " + normal);
    ascii.Line("    " + side + "  " + boxBottom + std::string(g, ' ') + dateBottom + "  " + side),
        pageBreakAfter();
    // The headline's row is blank; every line after it is a row of its own.
    for (size_t at = 0; at < t.size();) {
      size_t next = t.find("\r\n", at);
      std::string_view line = at == 0 ? std::string_view(" ") : t.substr(at, next - at);
      ansi.Line(rowLeftA, line, B(63 - line.size()), rowRightA);
      ascii.Line(rowLeftP, line, B(63 - line.size()), rowRightP);
      pageBreakAfter();
      if (next == std::string_view::npos) break;
      at = next + 2;
    }
    for (const auto& piece : foot) ansi.Line(piece[0]), ascii.Line(piece[1]), pageBreakAfter();
    running += k;
    if (b + 1 < items.size() && stops == 1) ansi.Line(pageStop, clear), ascii.Line(pageStop);
    if (ansi.buf.size() >= kBlock) ansi.Flush(), ascii.Flush();
  }
  const std::string credit =
      std::string(21, ' ') + "\xF9 \xFE ORVO 2.0 News Bulletin Generator \xFE \xF9";
  if (!ioOnly) ansi.Line(normal, credit), ascii.Line(credit);
  if (!ioOnly && stops == 1) ansi.Line(pageStop), ascii.Line(pageStop);
  for (Out* o : {&ansi, &ascii}) {
    o->Flush();
    if (fsync(o->fd) != 0 || close(o->fd) != 0 || rename(o->tmp.c_str(), o->path.c_str()) != 0)
      return 2;
  }
  closedir(dir);
  return 0;
}
