#pragma once
// Framework-internal: reducing a picture to the 256 colours of a GIF file.
#include <QImage>
#include <vector>

namespace fw::codecs {

struct GifColor {
  quint8 red, green, blue;
};

struct IndexedPicture {
  std::vector<GifColor> palette;  // 1 to 256 colours
  std::vector<quint8> indices;    // width * height, row after row
};

// The picture (premultiplied; transparency composited onto white) in at most 256 colours.
// A picture that has no more keeps its colours exactly. Otherwise libimagequant chooses the
// palette from a sample of the pixels, and every pixel is mapped with Floyd-Steinberg error
// diffusion, in row bands on several threads. The result does not depend on the number of
// threads. Throws EncodeFailure.
IndexedPicture QuantizeForGif(const QImage& image);

}  // namespace fw::codecs
