// The emulated BIOS services the editor uses, served by the terminal and the
// clock: adapter queries, keys, the timer tick, and teletype text written at
// the text cursor.
#ifndef ORVO_PC_BIOS_H_
#define ORVO_PC_BIOS_H_

#include <cstdint>
#include <string_view>

#include "pc/bios_key.h"
#include "pc/pc.h"

struct EgaInfo {
  int kind = 0;      // 0 none, 1 EGA with a colour monitor, 2 with a monochrome one
  int memoryKb = 0;  // meaningful only when kind is not 0
};

// False for a monochrome text display.
bool IsColorDisplay(const Pc& pc);
EgaInfo QueryEga(const Pc& pc);
// True for a VGA (an adapter that answers the display-combination query).
bool QueryVga(const Pc& pc);

// The BIOS tick count: 18.2 ticks a second of the clock's time.
uint32_t BiosTicks(const Pc& pc);

// Waits for n * 18 changes of the tick count (about 0.99 n seconds).
void WaitSeconds(Pc& pc, unsigned n);

// WaitSeconds that a key cuts short: the key ends the wait and is used up.
void WaitSecondsOrKey(Pc& pc, unsigned n);

// Shows the screen and waits for a key. When no key can come any more (the
// input is closed) it sets pc.inputClosed and gives Esc.
BiosKey ReadKey(Pc& pc);

// Teletype output at the text cursor: characters in light grey on black, CR
// and LF move the cursor, the screen scrolls at the bottom.
void TeletypeWrite(Pc& pc, std::string_view text);
// Clears the screen to blanks in light grey on black and homes the cursor.
void TeletypeClear(Pc& pc);
void SetCursorPosition(Pc& pc, int row, int column);

// Rings the terminal's bell.
void Beep(Pc& pc);

#endif  // ORVO_PC_BIOS_H_
