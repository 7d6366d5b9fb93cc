// GIF: the picture reduced to a palette of at most 256 colours (GifQuantize), written by
// giflib into the save file. GIF has only 1-bit transparency, so transparency goes onto
// white; there is no transparent colour index and no extension block.
#include <gif_lib.h>

#include "framework/codecs/EncodeSupport.h"
#include "framework/codecs/GifQuantize.h"

namespace fw::codecs {

namespace {

constexpr int kMaxGifSide = 65535;

int WriteToSink(GifFileType* gif, const GifByteType* data, int size) {
  auto* sink = static_cast<EncodeSink*>(gif->UserData);
  sink->Write(data, std::size_t(size));
  return sink->Failed() ? 0 : size;  // 0 makes giflib stop at once
}

// Bits per pixel of a colour table that holds `count` colours (giflib wants at least 1).
int ColourTableBits(std::size_t count) {
  int bits = 1;
  while ((std::size_t(1) << bits) < count) ++bits;
  return bits;
}

// Writes the indexed picture; returns giflib's error code, or 0 when all went well.
int WriteGif(const IndexedPicture& picture, int width, int height, EncodeSink& sink) {
  int error = 0;
  GifFileType* gif = EGifOpen(&sink, WriteToSink, &error);
  if (!gif) return error;

  const int bits = ColourTableBits(picture.palette.size());
  std::vector<GifColorType> colours(std::size_t(1) << bits, GifColorType{0, 0, 0});
  for (std::size_t i = 0; i < picture.palette.size(); ++i) {
    colours[i] = {picture.palette[i].red, picture.palette[i].green, picture.palette[i].blue};
  }
  ColorMapObject* map = GifMakeMapObject(int(colours.size()), colours.data());
  bool ok = map && EGifPutScreenDesc(gif, width, height, bits, 0, map) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
  GifFreeMapObject(map);  // the screen descriptor keeps its own copy
  for (int y = 0; ok && y < height; ++y) {
    auto* line = const_cast<GifPixelType*>(picture.indices.data() + std::size_t(y) * width);
    ok = EGifPutLine(gif, line, width) == GIF_OK;
  }
  error = ok ? 0 : (gif->Error ? gif->Error : E_GIF_ERR_NOT_ENOUGH_MEM);
  int closeError = 0;
  if (EGifCloseFile(gif, &closeError) != GIF_OK && error == 0) error = closeError;
  return error;
}

}  // namespace

void EncodeGif(const QImage& image, EncodeSink& sink) {
  if (image.width() > kMaxGifSide || image.height() > kMaxGifSide) {
    throw EncodeFailure{
        QStringLiteral("A GIF picture can be at most %1 pixels wide and high").arg(kMaxGifSide)};
  }
  const IndexedPicture picture = QuantizeForGif(image);
  const int error = WriteGif(picture, image.width(), image.height(), sink);
  if (sink.Failed()) return;  // the caller reports the sink's own failure
  if (error != 0) {
    const char* text = GifErrorString(error);
    throw EncodeFailure{text ? QString::fromUtf8(text) : QStringLiteral("The GIF encoder failed")};
  }
}

}  // namespace fw::codecs
