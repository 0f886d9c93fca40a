// The colour bulletin as a PNG picture, drawn by libansilove.
#ifndef ORVO_GENERATOR_PNG_PICTURE_H_
#define ORVO_GENERATOR_PNG_PICTURE_H_

#include <string>
#include <string_view>

struct PngOptions {
  int scale = 1;           // 1, or 2 for a picture of twice the width and height (retina)
  bool iceColors = false;  // the blink attribute brightens the background instead
};

// The colour file `ansi` drawn as ansilove draws it: 80 columns, the 8x16 VGA
// font (code page 437), iCE colours when asked; the picture is 640 pixels wide
// and 16 high a row, both times the scale. Reading stops at the end-of-file
// mark (byte 26), so a SAUCE record is not drawn.
//
// A PNG here holds at most 1,000,000 pixel rows (libpng's limit), so a file
// whose picture has more rows than 62,500 (31,250 at scale 2) is refused
// before the library allocates a canvas for it. The rows are counted as the
// screen model (ansi_screen.h) reads the file; where that model stops a
// cursor move that ansilove would follow further, the library draws the
// model's picture instead of the file, so that a short sequence cannot make
// a tall picture. False with `error` set when refused or when the library
// fails (an empty file is one of its failures); std::bad_alloc when the
// library or libgd runs out of memory.
//
// Not reentrant: the library parses with strtok.
//
// The library is loaded (dlopen) the first time a picture is drawn, or
// PngLibraryProblem asks.
bool DrawPng(std::string_view ansi, const PngOptions& options, std::string* png,
             std::string* error);

// Why no picture can be drawn here: libansilove.so.1 cannot be loaded or
// lacks a function orvo calls (the text names the library, its package and
// the loader's reason); empty when it is there to draw with.
std::string PngLibraryProblem();

#endif  // ORVO_GENERATOR_PNG_PICTURE_H_
