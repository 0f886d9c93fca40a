/*
 * Installs one handler for the ending signals and keeps, in globals it can read, a copy of the
 * folder to remove and the pager's id. PreviewSignals updates both with the signals blocked, so
 * the handler sees no half-written state. The handler deals with the pager first, then the folder,
 * then raises the signal again under its default action.
 */
#include "generator/preview_signals.h"

#include <sys/wait.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// What the handler reads: changed only while the signals are held.
PreviewFolder g_folder;
volatile sig_atomic_t g_guarded = 0;
volatile pid_t g_pager = 0;

sigset_t HandledSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kSignals) sigaddset(&set, signal);
  return set;
}

void OnEndSignal(int signal) {
  const int savedErrno = errno;
  if (g_pager > 0) {
    if (signal == SIGINT) {
      errno = savedErrno;
      return;
    }
    kill(g_pager, signal);
    while (waitpid(g_pager, nullptr, 0) < 0 && errno == EINTR) continue;
  }
  if (g_guarded != 0) RemovePreviewFolder(g_folder);
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  // Held while its handler runs, the signal acts with its default action as
  // the handler returns.
  raise(signal);
}

}  // namespace

PreviewSignals::PreviewSignals() {
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  // Blocks all three while the handler runs, so a second signal cannot enter it midway through the
  // removal.
  action.sa_mask = HandledSet();
  action.sa_flags = SA_RESTART;
  for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) {
    // Slot i belongs to kSignals[i]; a fourth signal would need a larger previous_.
    sigaction(kSignals[i], &action, &previous_[i]);
  }
}

PreviewSignals::~PreviewSignals() {
  Unguard();
  PagerEnded();
  for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) {
    sigaction(kSignals[i], &previous_[i], nullptr);
  }
}

void PreviewSignals::Guard(const PreviewFolder& folder) {
  PreviewSignalsHeld held;
  g_folder = folder;
  g_guarded = 1;
}

void PreviewSignals::Unguard() {
  PreviewSignalsHeld held;
  g_guarded = 0;
  g_folder = PreviewFolder();
}

void PreviewSignals::PagerStarted(pid_t pid) {
  PreviewSignalsHeld held;
  g_pager = pid;
}

void PreviewSignals::PagerEnded() {
  PreviewSignalsHeld held;
  g_pager = 0;
}

PreviewSignalsHeld::PreviewSignalsHeld() {
  const sigset_t set = HandledSet();
  sigprocmask(SIG_BLOCK, &set, &previous_);
}

// Restoring the saved mask, not unblocking, lets Guard's hold end inside MakePreview's with the
// signals still blocked.
PreviewSignalsHeld::~PreviewSignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
