// Direct-video text services: attributes, rectangles saved, restored and
// painted, text written into cells, the dissolving clear. Rows 1-25 and
// columns 1-80. On a colour adapter a write waits for the retrace before each
// cell unless told to skip the wait (Retrace::kSkip); a monochrome adapter
// always writes at once. A write that would run past the end of video memory
// is cut there.
#ifndef ORVO_PC_SCREEN_H_
#define ORVO_PC_SCREEN_H_

#include <cstdint>
#include <string_view>
#include <vector>

#include "pc/pc.h"

using SaveBuffer = std::vector<uint16_t>;

// A rectangle of cells, its corners included.
struct Rect {
  int top, left, bottom, right;
};

// Whether a write on a colour adapter waits for the retrace before each cell.
enum class Retrace { kWait, kSkip };

// The retraces the dissolving clear waits before blanking each cell.
inline constexpr int64_t kDissolveRetracesPerCell = 4;

// (foreground bit 4 set: 128, else 0) + (background & 15) * 16 + (foreground & 15):
// foreground 16 + n is colour n blinking.
uint8_t MakeAttribute(int foreground, int background);

// (bottom - top + 1) * (right - left + 1); -1 when the rectangle is inverted.
int RectCellCount(Rect rect);

void SaveRect(Pc& pc, SaveBuffer& buffer, Rect rect, Retrace retrace = Retrace::kWait);
void RestoreRect(Pc& pc, const SaveBuffer& buffer, Rect rect, Retrace retrace = Retrace::kWait);
// Sets the attribute of every cell of the rectangle; characters stay.
void PaintRect(Pc& pc, Rect rect, uint8_t attribute, Retrace retrace = Retrace::kWait);
// Writes the text's characters with the attribute from (row, column) on,
// running on into the next row past column 80.
void PrintAt(Pc& pc, std::string_view text, int row, int column, uint8_t attribute,
             Retrace retrace = Retrace::kWait);
// Blanks the screen in eight interleaved passes, each cell after four retraces.
void ClearScreenDissolve(Pc& pc, uint8_t attribute);

#endif  // ORVO_PC_SCREEN_H_
