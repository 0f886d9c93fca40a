/*
 * Draws by changing pc.video.cells directly; the screen is shown from here only when
 * ChargeRetraces finds a frame's worth of time owed. The rectangle and text routines change or
 * copy their cells first and then charge the whole cost at once, so a frame shown by that charge
 * holds the finished write. The dissolve charges cell by cell instead, which spreads its frames
 * over the clear.
 */
#include "pc/screen.h"

namespace {

bool IsMonochrome(const Pc& pc) { return pc.video.adapter == Adapter::kMonochrome; }

// The cell (row, column), counted from the start of video memory.
long CellOffset(int row, int column) {
  // Columns past 80 are not refused: row 1, column 81 gives 80, the first cell of row 2.
  return static_cast<long>(row - 1) * kScreenColumns + (column - 1);
}

bool Synchronised(const Pc& pc, Retrace retrace) {
  return !IsMonochrome(pc) && retrace == Retrace::kWait;
}

bool InMemory(const Pc& pc, long offset) {
  return offset >= 0 && offset < static_cast<long>(pc.video.cells.size());
}

struct RectShape {
  int rows;
  int columns;
};

// Rows and columns are counted in 8 bits: an inverted rectangle wraps round.
RectShape ShapeOf(Rect rect) {
  // Top 5 with bottom 4 gives 0 rows, but bottom 3 gives -1 & 0xFF = 255.
  return {(rect.bottom - rect.top + 1) & 0xFF, (rect.right - rect.left + 1) & 0xFF};
}

}  // namespace

uint8_t MakeAttribute(int foreground, int background) {
  // Foreground 20 on background 1 gives 128 + 16 + 4 = 148: colour 4 blinking on colour 1.
  return static_cast<uint8_t>(((foreground & 16) ? 128 : 0) + (background & 15) * 16 +
                              (foreground & 15));
}

int RectCellCount(Rect rect) {
  if (static_cast<unsigned>(rect.bottom) < static_cast<unsigned>(rect.top) ||
      static_cast<unsigned>(rect.right) < static_cast<unsigned>(rect.left))
    return -1;
  return (rect.bottom - rect.top + 1) * (rect.right - rect.left + 1);
}

void SaveRect(Pc& pc, SaveBuffer& buffer, Rect rect, Retrace retrace) {
  RectShape shape = ShapeOf(rect);
  buffer.resize(static_cast<size_t>(shape.rows) * shape.columns);
  size_t next = 0;
  for (int r = 0; r < shape.rows; ++r) {
    long offset = CellOffset(rect.top + r, rect.left);
    for (int c = 0; c < shape.columns; ++c, ++next) {
      // A cell outside memory still takes a slot, as 0, so that RestoreRect with the same
      // rectangle finds each later cell at its own index.
      buffer[next] = InMemory(pc, offset + c) ? pc.video.cells[offset + c] : 0;
    }
  }
  if (Synchronised(pc, retrace)) ChargeRetraces(pc, static_cast<int64_t>(buffer.size()));
}

void RestoreRect(Pc& pc, const SaveBuffer& buffer, Rect rect, Retrace retrace) {
  RectShape shape = ShapeOf(rect);
  size_t next = 0;
  for (int r = 0; r < shape.rows; ++r) {
    long offset = CellOffset(rect.top + r, rect.left);
    for (int c = 0; c < shape.columns && next < buffer.size(); ++c, ++next) {
      // Skips the write but not the slot, in step with SaveRect.
      if (InMemory(pc, offset + c)) pc.video.cells[offset + c] = buffer[next];
    }
  }
  if (Synchronised(pc, retrace)) ChargeRetraces(pc, static_cast<int64_t>(next));
}

void PaintRect(Pc& pc, Rect rect, uint8_t attribute, Retrace retrace) {
  RectShape shape = ShapeOf(rect);
  for (int r = 0; r < shape.rows; ++r) {
    long offset = CellOffset(rect.top + r, rect.left);
    for (int c = 0; c < shape.columns; ++c) {
      if (!InMemory(pc, offset + c)) continue;
      uint16_t& cell = pc.video.cells[offset + c];
      cell = MakeCell(cell & 0xFF, attribute);
    }
  }
  if (Synchronised(pc, retrace))
    ChargeRetraces(pc, static_cast<int64_t>(shape.rows) * shape.columns);
}

void PrintAt(Pc& pc, std::string_view text, int row, int column, uint8_t attribute,
             Retrace retrace) {
  long offset = CellOffset(row, column);
  for (size_t i = 0; i < text.size(); ++i) {
    // Offsets only grow, so nothing after the first cell past the end could fit; a start before
    // the first cell writes nothing.
    if (!InMemory(pc, offset + static_cast<long>(i))) break;
    pc.video.cells[offset + i] = MakeCell(static_cast<uint8_t>(text[i]), attribute);
  }
  if (Synchronised(pc, retrace)) ChargeRetraces(pc, static_cast<int64_t>(text.size()));
}

void ClearScreenDissolve(Pc& pc, uint8_t attribute) {
  // Each start is a column offset within groups of eight cells; taking all of 0-7 once covers the
  // screen, 2000 / 8 = 250 cells a pass.
  constexpr int kStarts[8] = {0, 7, 1, 6, 2, 5, 3, 4};
  constexpr int kCellsPerPass = kScreenCells / 8;
  for (int start : kStarts) {
    for (int k = 0; k < kCellsPerPass; ++k) {
      long offset = start + 8L * k;
      // Four retraces are about 0.254 ms, so a frame is shown about every 66 cells and the clear
      // lasts about half a second.
      ChargeRetraces(pc, kDissolveRetracesPerCell);
      if (InMemory(pc, offset)) pc.video.cells[offset] = MakeCell(' ', attribute);
    }
  }
}
