#pragma once
// Framework-internal: PICT pictures (QuickDraw), which Qt does not read. ImageMagick decodes
// them, in a process-wide policy that allows its PICT and JPEG coders only, and only data
// whose opcode stream we have walked first.
#include <QByteArray>
#include <optional>

#include "framework/codecs/Decode.h"

namespace fw::codecs::pict {

// The start of a PICT picture: size(2), frame(8) and the version opcode, after the 512-byte
// file header or without it (as on the clipboard).
struct PictHeader {
  qsizetype start = 0;  // 512 with the file header, 0 without
  int version = 2;      // 1 (one-byte opcodes) or 2 (two-byte opcodes)
  int width = 0;        // of the frame
  int height = 0;
};
std::optional<PictHeader> ReadPictHeader(const QByteArray& data);

// Whether the opcodes after the header are all known, all within the data, draw at least one
// pixel map of a size within the pixel bound and end with the end-of-picture opcode.
bool IsSoundPict(const QByteArray& data, const PictHeader& header);

// Sets ImageMagick up once: no signal handlers, the coder policy and resource limits.
void PreparePictDecoding();
std::optional<Decoded> DecodePict(const QByteArray& data);

}  // namespace fw::codecs::pict
