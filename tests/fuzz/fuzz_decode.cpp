// libFuzzer target over the picture decoders: any bytes, as a file's or the clipboard's data.
#include <QCoreApplication>
#include <cstddef>
#include <cstdint>

#include "framework/codecs/Decode.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QCoreApplication app(*argc, *argv);  // Qt finds its image plugins through it
  fw::codecs::PrepareDecoding();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const std::optional<fw::codecs::Decoded> decoded = fw::codecs::DecodeBytes(bytes);
  if (decoded && decoded->image.format() != QImage::Format_ARGB32_Premultiplied) __builtin_trap();
  return 0;
}
