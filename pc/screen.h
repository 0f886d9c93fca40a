// Direct-video text services: attributes, rectangles saved, restored and
// painted, text written into cells, the dissolving clear. Rows 1-25 and
// columns 1-80. On a colour adapter a write waits for the retrace before each
// cell unless `fast` is set; a monochrome adapter always writes at once. A
// write that would run past the end of video memory is cut there.
#ifndef ORVO_PC_SCREEN_H_
#define ORVO_PC_SCREEN_H_

#include <cstdint>
#include <string_view>
#include <vector>

#include "pc/pc.h"

using SaveBuffer = std::vector<uint16_t>;

// The `fast` argument: a wait for the retrace before each cell, or none.
inline constexpr int kWaitRetrace = 0;
inline constexpr int kNoRetraceWait = 1;

// The retraces the dissolving clear waits before blanking each cell.
inline constexpr int64_t kDissolveRetracesPerCell = 4;

// (foreground bit 4 set: 128, else 0) + (background & 15) * 16 + (foreground & 15):
// foreground 16 + n is colour n blinking.
uint8_t MakeAttribute(int foreground, int background);

// (bottom - top + 1) * (right - left + 1); -1 when the rectangle is inverted.
int RectCellCount(int top, int left, int bottom, int right);

void SaveRect(Pc& pc, SaveBuffer& buffer, int top, int left, int bottom, int right, int fast);
void RestoreRect(Pc& pc, const SaveBuffer& buffer, int top, int left, int bottom, int right,
                 int fast);
// Sets the attribute of every cell of the rectangle; characters stay.
void PaintRect(Pc& pc, int top, int left, int bottom, int right, uint8_t attribute, int fast);
// Writes the text's characters with the attribute from (row, column) on,
// running on into the next row past column 80.
void PrintAt(Pc& pc, std::string_view text, int row, int column, uint8_t attribute, int fast);
// Blanks the screen in eight interleaved passes, each cell after four retraces.
void ClearScreenDissolve(Pc& pc, uint8_t attribute);

#endif  // ORVO_PC_SCREEN_H_
