// SIGINT, SIGTERM and SIGHUP during a preview: its private folder is
// removed, then the process ends as the signal ends it (the exit status
// tells which). While the pager runs the terminal is the pager's: SIGINT,
// which the terminal sends it too, is left to it (less takes it to stop a
// search, and the sysop leaves with q), and SIGTERM and SIGHUP are passed on
// to it and orvo waits for it to end, so that it has put the terminal back
// before the shell's prompt returns.
#ifndef ORVO_GENERATOR_PREVIEW_SIGNALS_H_
#define ORVO_GENERATOR_PREVIEW_SIGNALS_H_

#include <signal.h>
#include <sys/types.h>

#include "generator/preview_folder.h"

// The handlers, for the life of the object; the previous actions after.
// One at a time.
class PreviewSignals {
 public:
  PreviewSignals();
  ~PreviewSignals();
  PreviewSignals(const PreviewSignals&) = delete;
  PreviewSignals& operator=(const PreviewSignals&) = delete;

  // A signal removes `folder` from now on (a copy is kept); no more after
  // Unguard, which comes before the descriptors are closed.
  void Guard(const PreviewFolder& folder);
  void Unguard();
  // The pager runs as `pid` from now on; no more once it has ended (and
  // before it is reaped, so that the id names no other process).
  void PagerStarted(pid_t pid);
  void PagerEnded();

 private:
  struct sigaction previous_[3];
};

// Holds back the three signals for its life: what it spans is done whole
// before a handler runs.
class PreviewSignalsHeld {
 public:
  PreviewSignalsHeld();
  ~PreviewSignalsHeld();
  PreviewSignalsHeld(const PreviewSignalsHeld&) = delete;
  PreviewSignalsHeld& operator=(const PreviewSignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

#endif  // ORVO_GENERATOR_PREVIEW_SIGNALS_H_
