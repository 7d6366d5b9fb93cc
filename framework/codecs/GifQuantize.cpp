#include "framework/codecs/GifQuantize.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <memory>

#include <libimagequant.h>

#include "framework/codecs/EncodeSupport.h"

namespace fw::codecs {

namespace {

// libimagequant at its fastest setting, on a point sample of about this many pixels: the
// palette of a 24 MP photo comes out as good as from every pixel, at a fraction of the time.
constexpr int kQuantizeSpeed = 10;
constexpr double kPaletteSamplePixels = 2e6;

// Nearest palette colour looked up by the top 6 bits of each channel; the error diffusion
// carries what the coarser lookup misses over to the neighbours.
constexpr int kLookupBits = 6;
constexpr int kLookupShift = 8 - kLookupBits;

// Dithering in bands of rows that start with fresh errors, each after a few rows of warm-up
// taken from the band above so that no seam shows. The bands are fixed in size, so the
// result does not depend on the number of threads.
constexpr int kBandRows = 256;
constexpr int kWarmUpRows = 8;

// The errors are kept in sixteenths (Floyd-Steinberg's 7, 3, 5, 1) and 7/8 of them are
// diffused: full diffusion adds more noise than it removes banding on photos.
constexpr int kDiffusionOf256 = 14;

template <auto Destroy>
struct LiqDeleter {
  template <class T>
  void operator()(T* object) const { Destroy(object); }
};
using LiqAttr = std::unique_ptr<liq_attr, LiqDeleter<liq_attr_destroy>>;
using LiqImage = std::unique_ptr<liq_image, LiqDeleter<liq_image_destroy>>;
using LiqResult = std::unique_ptr<liq_result, LiqDeleter<liq_result_destroy>>;

struct Sampling {
  const QImage* image;
  int step;
};

// libimagequant's row callback: every step-th pixel of every step-th row, onto white.
void SampleRow(liq_color out[], int row, int width, void* user) {
  const auto& sampling = *static_cast<const Sampling*>(user);
  const QImage& image = *sampling.image;
  const int y = std::min(row * sampling.step, image.height() - 1);
  const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
  for (int i = 0; i < width; ++i) {
    const QRgb p = OntoWhite(pixels[std::min(i * sampling.step, image.width() - 1)]);
    out[i] = {quint8(qRed(p)), quint8(qGreen(p)), quint8(qBlue(p)), 255};
  }
}

[[noreturn]] void ThrowQuantizeFailure() {
  throw EncodeFailure{QStringLiteral("The colours of the picture could not be reduced")};
}

std::vector<GifColor> ChoosePalette(const QImage& image) {
  LiqAttr attr(liq_attr_create());
  if (!attr) ThrowQuantizeFailure();
  liq_set_max_colors(attr.get(), 256);
  liq_set_speed(attr.get(), kQuantizeSpeed);

  const double pixels = double(image.width()) * image.height();
  Sampling sampling{&image, std::max(1, int(std::sqrt(pixels / kPaletteSamplePixels)))};
  LiqImage sample(liq_image_create_custom(attr.get(), SampleRow, &sampling,
                                          std::max(1, image.width() / sampling.step),
                                          std::max(1, image.height() / sampling.step), 0));
  liq_result* quantized = nullptr;
  if (!sample || liq_image_quantize(sample.get(), attr.get(), &quantized) != LIQ_OK) {
    ThrowQuantizeFailure();
  }
  LiqResult result(quantized);
  const liq_palette* palette = liq_get_palette(result.get());
  std::vector<GifColor> colors;
  for (unsigned i = 0; i < palette->count; ++i) {
    const liq_color& c = palette->entries[i];
    colors.push_back({c.r, c.g, c.b});
  }
  if (colors.empty()) ThrowQuantizeFailure();
  return colors;
}

int LookupIndex(int red, int green, int blue) {
  return ((red >> kLookupShift) << (2 * kLookupBits)) | ((green >> kLookupShift) << kLookupBits) |
         (blue >> kLookupShift);
}

// The palette colour nearest to the centre of each lookup cell, searched the first time the
// cell is needed (a photo needs a small part of the 262144 cells) and shared by the
// dithering threads. Two threads may search the same cell; they store the same answer.
class NearestColours {
 public:
  explicit NearestColours(const std::vector<GifColor>& palette)
      : palette_(palette), cells_(new std::atomic<qint16>[kCells]) {
    for (int i = 0; i < kCells; ++i) cells_[i].store(-1, std::memory_order_relaxed);
  }

  int Of(int red, int green, int blue) const {
    const int cell = LookupIndex(red, green, blue);
    int index = cells_[cell].load(std::memory_order_relaxed);
    if (index < 0) {
      index = Search(cell);
      cells_[cell].store(qint16(index), std::memory_order_relaxed);
    }
    return index;
  }

 private:
  static constexpr int kCells = 1 << (3 * kLookupBits);

  int Search(int cell) const {
    constexpr int mask = (1 << kLookupBits) - 1, half = (1 << kLookupShift) / 2;
    const int r = ((cell >> (2 * kLookupBits)) << kLookupShift) + half;
    const int g = (((cell >> kLookupBits) & mask) << kLookupShift) + half;
    const int b = ((cell & mask) << kLookupShift) + half;
    int best = 0, bestDistance = 1 << 30;
    for (int i = 0; i < int(palette_.size()); ++i) {
      const int dr = r - palette_[i].red, dg = g - palette_[i].green, db = b - palette_[i].blue;
      const int distance = dr * dr + dg * dg + db * db;
      if (distance < bestDistance) bestDistance = distance, best = i;
    }
    return best;
  }

  const std::vector<GifColor>& palette_;
  std::unique_ptr<std::atomic<qint16>[]> cells_;
};

struct Ditherer {
  const std::vector<GifColor>& palette;
  const NearestColours& nearest;

  // One row, serpentine: `here` holds the errors that reach this row, `below` collects those
  // for the next one; both have a margin pixel on each side.
  void Row(const QRgb* pixels, int width, bool leftward, int* here, int* below,
           quint8* out) const {
    const int step = leftward ? -1 : 1;
    for (int i = 0, x = leftward ? width - 1 : 0; i < width; ++i, x += step) {
      const QRgb p = OntoWhite(pixels[x]);
      const int* incoming = here + (x + 1) * 3;
      int value[3] = {qRed(p), qGreen(p), qBlue(p)};
      for (int c = 0; c < 3; ++c) {
        value[c] = std::clamp(value[c] + ((incoming[c] * kDiffusionOf256 + 128) >> 8), 0, 255);
      }
      const int index = nearest.Of(value[0], value[1], value[2]);
      out[x] = quint8(index);
      const GifColor& chosen = palette[std::size_t(index)];
      const int error[3] = {value[0] - chosen.red, value[1] - chosen.green,
                            value[2] - chosen.blue};
      for (int c = 0; c < 3; ++c) {
        here[(x + 1 + step) * 3 + c] += error[c] * 7;
        below[(x + 1 - step) * 3 + c] += error[c] * 3;
        below[(x + 1) * 3 + c] += error[c] * 5;
        below[(x + 1 + step) * 3 + c] += error[c];
      }
    }
  }

  void Band(const QImage& image, int first, int last, quint8* indices) const {
    const int width = image.width();
    std::vector<int> here(std::size_t(width + 2) * 3, 0), below(here.size(), 0);
    std::vector<quint8> discarded(static_cast<std::size_t>(width));
    for (int y = std::max(0, first - kWarmUpRows); y < last; ++y) {
      std::fill(below.begin(), below.end(), 0);
      quint8* out = y >= first ? indices + std::size_t(y) * width : discarded.data();
      Row(reinterpret_cast<const QRgb*>(image.constScanLine(y)), width, y % 2 == 1,
          here.data(), below.data(), out);
      std::swap(here, below);
    }
  }
};

// The colours of a picture that has at most 256 of them (a document, a drawing), which then
// keeps them exactly and needs no dithering. Open addressing over a few more slots than
// colours: a photo gives up after a few hundred pixels.
class ExactColours {
 public:
  ExactColours() { slots_.fill(-1); }

  // False as soon as the picture turns out to have more than 256 colours.
  bool Collect(const QImage& image) {
    QRgb last = 0;
    bool any = false;
    for (int y = 0; y < image.height(); ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        const QRgb colour = OntoWhite(row[x]);
        if (any && colour == last) continue;
        last = colour, any = true;
        if (IndexOf(colour) < 0 && !Add(colour)) return false;
      }
    }
    return true;
  }

  int IndexOf(QRgb colour) const {
    for (int at = Hash(colour);; at = (at + 1) % kSlots) {
      if (slots_[at] < 0) return -1;
      if (keys_[at] == colour) return slots_[at];
    }
  }

  void Map(const QImage& image, int first, int last, quint8* indices) const {
    for (int y = first; y < last; ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      quint8* out = indices + std::size_t(y) * image.width();
      for (int x = 0; x < image.width(); ++x) out[x] = quint8(IndexOf(OntoWhite(row[x])));
    }
  }

  const std::vector<GifColor>& Palette() const { return palette_; }

 private:
  static constexpr int kSlots = 1024;
  static int Hash(QRgb colour) { return int((colour * 2654435761u) >> 22); }

  bool Add(QRgb colour) {
    if (palette_.size() == 256) return false;
    int at = Hash(colour);
    while (slots_[at] >= 0) at = (at + 1) % kSlots;
    slots_[at] = qint16(palette_.size());
    keys_[at] = colour;
    palette_.push_back({quint8(qRed(colour)), quint8(qGreen(colour)), quint8(qBlue(colour))});
    return true;
  }

  std::array<qint16, kSlots> slots_;
  std::array<QRgb, kSlots> keys_{};
  std::vector<GifColor> palette_;
};

void InBands(const QImage& image, const std::function<void(int, int)>& task) {
  const int bands = (image.height() + kBandRows - 1) / kBandRows;
  ParallelFor(bands, [&](int band) {
    task(band * kBandRows, std::min(image.height(), (band + 1) * kBandRows));
  });
}

}  // namespace

IndexedPicture QuantizeForGif(const QImage& image) {
  IndexedPicture result;
  result.indices.resize(std::size_t(image.width()) * image.height());
  if (auto exact = std::make_unique<ExactColours>(); exact->Collect(image)) {
    result.palette = exact->Palette();
    InBands(image, [&](int first, int last) { exact->Map(image, first, last, result.indices.data()); });
    return result;
  }
  result.palette = ChoosePalette(image);
  const NearestColours nearest(result.palette);
  const Ditherer ditherer{result.palette, nearest};
  InBands(image, [&](int first, int last) {
    ditherer.Band(image, first, last, result.indices.data());
  });
  return result;
}

}  // namespace fw::codecs
