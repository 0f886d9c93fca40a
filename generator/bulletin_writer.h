// Appending one composed bulletin to every output file, with page breaks by
// the running line count, page stops between bulletins, and the credit line
// after the last one.
#ifndef ORVO_GENERATOR_BULLETIN_WRITER_H_
#define ORVO_GENERATOR_BULLETIN_WRITER_H_

#include <array>
#include <string_view>
#include <vector>

#include "dos/dos.h"
#include "generator/encoders.h"
#include "generator/run_state.h"

// Writes the composed bulletin `text`, framed by the current layout, to the
// prepared files, and the closing lines after the `last` one; the failing
// file's write failure.
Failure WriteBulletin(RunOutput& output, const BulletinText& text, const RunLayout& layout,
                      const RunSettings& settings, Dos& dos, bool last);

// The parts of the composed line `line` in output `k`'s format (that of
// `encoder`); how many there are.
using LineParts = std::array<std::string_view, 12>;
size_t EncodeLineParts(Encoder& encoder, const ModelLine& line, size_t k, LineParts* parts);

// Encodes every piece of `pieces` for each of `encoders`.
void EncodePieces(LayoutPieces& pieces, const std::vector<Encoder>& encoders);

#endif  // ORVO_GENERATOR_BULLETIN_WRITER_H_
