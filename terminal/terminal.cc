// Starting and ending full-screen mode, the signal handlers that end it when
// the process is stopped from outside, and window-size changes.
#include "terminal/terminal.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "terminal/key_decoder.h"
#include "terminal/terminal_internal.h"

namespace {

// State the signal handlers read: plain flags and fixed buffers only.
volatile sig_atomic_t g_active = 0;
volatile sig_atomic_t g_resizePending = 0;
volatile sig_atomic_t g_shapeChanged = 0;
int g_wakePipe[2] = {-1, -1};

constexpr size_t kResetCapacity = 256;
char g_shapeReset[kResetCapacity];
size_t g_shapeResetLength = 0;
char g_modeReset[kResetCapacity];
size_t g_modeResetLength = 0;

SCREEN* g_screen = nullptr;
uint64_t g_resizeCount = 0;

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV,
                               SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr size_t kEndSignalCount = sizeof(kEndSignals) / sizeof(kEndSignals[0]);
struct sigaction g_previousEnd[kEndSignalCount];
struct sigaction g_previousResize;
bool g_handlersInstalled = false;

void WriteRaw(const char* bytes, size_t length) {
  while (length > 0) {
    const ssize_t written = write(STDOUT_FILENO, bytes, length);
    if (written < 0) {
      if (errno == EINTR) continue;
      return;
    }
    bytes += written;
    length -= static_cast<size_t>(written);
  }
}

// Puts the terminal back from inside a signal handler: the reset sequences by
// write(2) first, so that they arrive even if endwin cannot run to the end.
void RestoreFromSignal() {
  if (!g_active) return;
  g_active = 0;
  if (g_shapeChanged) WriteRaw(g_shapeReset, g_shapeResetLength);
  WriteRaw(g_modeReset, g_modeResetLength);
  endwin();
}

void OnEndSignal(int signalNumber) {
  RestoreFromSignal();
  // SA_RESETHAND restored the default action and SA_NODEFER lets it act now,
  // so the process ends with the status that signal gives.
  raise(signalNumber);
}

void OnResize(int) {
  const int savedErrno = errno;
  g_resizePending = 1;
  if (g_wakePipe[1] >= 0) {
    const char byte = 'r';
    [[maybe_unused]] const ssize_t ignored = write(g_wakePipe[1], &byte, 1);
  }
  errno = savedErrno;
}

void InstallHandlers() {
  if (g_handlersInstalled) return;
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  sigemptyset(&action.sa_mask);
  action.sa_handler = OnEndSignal;
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (size_t i = 0; i < kEndSignalCount; ++i) {
    sigaction(kEndSignals[i], &action, &g_previousEnd[i]);
  }
  struct sigaction resize;
  std::memset(&resize, 0, sizeof resize);
  sigemptyset(&resize.sa_mask);
  resize.sa_handler = OnResize;
  resize.sa_flags = SA_RESTART;  // the key wait wakes through the pipe instead
  sigaction(SIGWINCH, &resize, &g_previousResize);
  g_handlersInstalled = true;
}

void RestoreHandlers() {
  if (!g_handlersInstalled) return;
  for (size_t i = 0; i < kEndSignalCount; ++i) {
    sigaction(kEndSignals[i], &g_previousEnd[i], nullptr);
  }
  sigaction(SIGWINCH, &g_previousResize, nullptr);
  g_handlersInstalled = false;
}

bool OpenWakePipe() {
  if (g_wakePipe[0] >= 0) return true;
  return pipe2(g_wakePipe, O_NONBLOCK | O_CLOEXEC) == 0;
}

void DrainWakePipe() {
  if (g_wakePipe[0] < 0) return;
  char buffer[64];
  while (read(g_wakePipe[0], buffer, sizeof buffer) > 0) {
  }
}

bool IsUtf8Codeset() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

// A terminfo string, or nothing when the entry lacks it or it is no string.
const char* TerminfoString(const char* name) {
  const char* value = tigetstr(name);
  // terminfo marks "not a string" with the address -1.
  if (value == nullptr ||
      value == reinterpret_cast<const char*>(  // NOLINT(performance-no-int-to-ptr)
                   static_cast<intptr_t>(-1))) {
    return nullptr;
  }
  return value;
}

// Terminfo delays ("$<5>") are for tputs; bytes written directly leave them out.
std::string WithoutPadding(const char* text) {
  std::string out;
  if (text == nullptr) return out;
  for (const char* p = text; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* close = std::strchr(p, '>');
      if (close != nullptr) {
        p = close;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

std::string ShapeFromTerminfo(const char* setShape, long style) {
  return WithoutPadding(tparm(setShape, style));
}

// Terminals known to take DECSCUSR (CSI n SP q) even when terminfo does not
// say so. The Linux console is not among them: it would show the bytes.
bool TakesCursorStyle(std::string_view term) {
  for (std::string_view prefix : {"xterm", "tmux", "screen", "rxvt", "alacritty", "foot", "kitty",
                                  "vte", "gnome", "konsole", "wezterm"}) {
    if (term.substr(0, prefix.size()) == prefix) return true;
  }
  return false;
}

terminal_internal::CursorShapes ProbeCursorShapes(std::string_view term, std::string* reset) {
  terminal_internal::CursorShapes shapes;
  if (const char* setShape = TerminfoString("Ss")) {
    shapes.block = ShapeFromTerminfo(setShape, 2);      // steady block
    shapes.underline = ShapeFromTerminfo(setShape, 4);  // steady underline
    // Style 0 is the user's own default shape; terminfo's Se often names a
    // fixed one (a steady block) instead, so it serves only where style 0
    // cannot be written.
    const char* resetShape = TerminfoString("Se");
    *reset = TakesCursorStyle(term) || resetShape == nullptr ? ShapeFromTerminfo(setShape, 0)
                                                             : WithoutPadding(resetShape);
  } else if (TakesCursorStyle(term)) {
    shapes.block = "\x1b[2 q";
    shapes.underline = "\x1b[4 q";
    *reset = "\x1b[0 q";
  }
  return shapes;
}

void StoreReset(const std::string& bytes, char* buffer, size_t* length) {
  *length = bytes.size() < kResetCapacity ? bytes.size() : 0;
  std::memcpy(buffer, bytes.data(), *length);
}

// Adds the terminal's own key strings to the built-in ones.
void AddTerminfoKeys(KeyDecoder& decoder) {
  struct NamedKey {
    const char* capability;
    uint8_t scan;
  };
  static constexpr NamedKey kKeys[] = {
      {"kcuu1", scan::kUp},     {"kcud1", scan::kDown},   {"kcub1", scan::kLeft},
      {"kcuf1", scan::kRight},  {"khome", scan::kHome},   {"kend", scan::kEnd},
      {"kpp", scan::kPageUp},   {"knp", scan::kPageDown}, {"kich1", scan::kInsert},
      {"kdch1", scan::kDelete}, {"kf1", scan::kF1},       {"kf2", scan::kF1 + 1},
      {"kf3", scan::kF1 + 2},   {"kf4", scan::kF1 + 3},   {"kf5", scan::kF1 + 4},
      {"kf6", scan::kF1 + 5},   {"kf7", scan::kF1 + 6},   {"kf8", scan::kF1 + 7},
      {"kf9", scan::kF1 + 8},   {"kf10", scan::kF1 + 9},  {"kf11", scan::kF11},
      {"kf12", scan::kF12},
  };
  for (const NamedKey& key : kKeys) {
    const char* bytes = TerminfoString(key.capability);
    if (bytes == nullptr || bytes[0] != '\x1b' || bytes[1] == '\0') continue;
    decoder.AddSequence(bytes, BiosKey{0, key.scan});
  }
}

void EndAtExit() { EndTerminal(); }

}  // namespace

namespace terminal_internal {

bool TakeResize() {
  if (!g_resizePending) return false;
  // Clear before draining: a change signalled in between is still covered,
  // as the size is read afterwards.
  g_resizePending = 0;
  DrainWakePipe();
  if (!g_active) return false;
  struct winsize size;
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  clearok(curscr, TRUE);
  ++g_resizeCount;
  return true;
}

uint64_t ResizeCount() { return g_resizeCount; }

int WakeFd() { return g_wakePipe[0]; }

bool IsActive() { return g_active != 0; }

void NoteShapeChanged() { g_shapeChanged = 1; }

void WriteAll(const std::string& bytes) { WriteRaw(bytes.data(), bytes.size()); }

}  // namespace terminal_internal

namespace {

// The terminal's name (TERM) when full-screen mode can start here: a
// terminal on both standard input and output, a UTF-8 locale and a TERM.
const char* UsableTerminalName(std::string* error) {
  if (g_active) {
    *error = "The terminal is already in full-screen mode.";
    return nullptr;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    *error = "This program needs a terminal: standard input and output must not be redirected.";
    return nullptr;
  }
  std::setlocale(LC_ALL, "");
  if (!IsUtf8Codeset() && (std::setlocale(LC_ALL, "C.UTF-8") == nullptr || !IsUtf8Codeset())) {
    *error = "No UTF-8 locale is available (neither the one set in the environment nor C.UTF-8).";
    return nullptr;
  }
  const char* termName = std::getenv("TERM");
  if (termName == nullptr || *termName == '\0') {
    *error = "TERM is not set, so the kind of terminal is unknown.";
    return nullptr;
  }
  return termName;
}

// Opens the wake pipe and the curses screen, and sets its input and output
// modes.
bool OpenScreen(const char* termName, std::string* error) {
  if (!OpenWakePipe()) {
    *error = std::string("Cannot create a pipe: ") + std::strerror(errno) + ".";
    return false;
  }
  // newterm, unlike initscr, returns nothing for an unusable TERM instead of
  // ending the process.
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    *error = std::string("Cannot use the terminal type \"") + termName +
             "\" (TERM): it is unknown or cannot position the cursor.";
    return false;
  }
  if (g_screen != nullptr) delscreen(g_screen);  // left from an earlier session
  g_screen = screen;
  set_term(screen);

  raw();
  noecho();
  nonl();
  keypad(stdscr, FALSE);  // keys are decoded from the raw bytes
  typeahead(-1);          // curses must not cut an update short on pending input
  leaveok(stdscr, FALSE);
  curs_set(0);
  return true;
}

// The terminal's colours, and the adapter they make.
terminal_internal::ColorModel ProbeColors(Adapter* adapter) {
  terminal_internal::ColorModel colors;
  if (has_colors() && start_color() == OK && COLORS >= 8) {
    *adapter = COLORS >= 16 ? Adapter::kVga : Adapter::kEga;
    colors.hasColor = true;
    colors.maxPairs = COLOR_PAIRS;
    // 16 foregrounds on 8 backgrounds, less the 8 where both are the same
    // (drawn as blanks), need 120 pairs besides pair 0.
    colors.brightViaBold = COLORS < 16 || COLOR_PAIRS <= 120;
  } else {
    *adapter = Adapter::kMonochrome;
    colors.hasColor = false;
  }
  return colors;
}

// The cursor shapes the terminal takes; keeps the sequences that put the
// cursor and the modes back, for the end and the signal handlers.
terminal_internal::CursorShapes StoreResets(const char* termName) {
  std::string shapeReset;
  terminal_internal::CursorShapes shapes = ProbeCursorShapes(termName, &shapeReset);
  StoreReset(shapeReset, g_shapeReset, &g_shapeResetLength);
  std::string modeReset = WithoutPadding(TerminfoString("cnorm"));
  modeReset += WithoutPadding(TerminfoString("sgr0"));
  modeReset += WithoutPadding(TerminfoString("op"));
  StoreReset(modeReset, g_modeReset, &g_modeResetLength);
  g_shapeChanged = 0;
  return shapes;
}

// Marks full-screen mode as on and installs what ends it at a signal or at
// exit.
void Activate() {
  DrainWakePipe();
  g_resizePending = 0;
  g_active = 1;
  InstallHandlers();
  static bool atExitRegistered = false;
  if (!atExitRegistered) atExitRegistered = std::atexit(EndAtExit) == 0;
}

}  // namespace

std::unique_ptr<TerminalSession> StartTerminal(Clock& clock, std::string* error) {
  const char* termName = UsableTerminalName(error);
  if (termName == nullptr || !OpenScreen(termName, error)) return nullptr;
  auto session = std::make_unique<TerminalSession>();
  const terminal_internal::ColorModel colors = ProbeColors(&session->adapter);
  const terminal_internal::CursorShapes shapes = StoreResets(termName);
  auto decoder = std::make_unique<KeyDecoder>();
  AddTerminfoKeys(*decoder);
  Activate();
  session->display = terminal_internal::MakeDisplay(colors, shapes);
  session->keys = terminal_internal::MakeKeySource(clock, std::move(decoder));
  return session;
}

void EndTerminal() {
  if (!g_active) return;
  g_active = 0;
  // A terminal without an alternate screen keeps what was drawn; what the
  // program prints afterwards should stand on a clean screen.
  erase();
  wnoutrefresh(stdscr);
  doupdate();
  curs_set(1);
  attrset(A_NORMAL);
  if (g_shapeChanged) WriteRaw(g_shapeReset, g_shapeResetLength);
  g_shapeChanged = 0;
  endwin();
  RestoreHandlers();
}
