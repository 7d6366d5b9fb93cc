// The stamping render and the preview paint of the main window, on pictures of 1 to 48
// megapixels. Every result is also given as a ratio to a memcpy of the picture's buffer
// measured in the same run (counter "x_memcpy"); the targets at 24 MP: the render within
// 1.2x (default mark) and 1.5x (size-1000 mark turned 30 degrees), a preview paint within
// 0.6x, one slider step (render and paint) within 2x.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <chrono>
#include <cstring>
#include <map>
#include <vector>

#include "framework/gfx/GfxAccess.h"
#include "shell/App.h"
#include "shell/Startup.h"
#include "workspace/winMain.h"

namespace {

using Clock = std::chrono::steady_clock;

QSize SizeOf(int megapixels) {
  const double w = std::sqrt(megapixels * 1e6 * 1.5);  // 3:2, like a camera's picture
  return QSize(int(w), int(megapixels * 1e6 / int(w)));
}

// A photo-like picture: gradients, edges and grain.
Ref<Picture> Photo(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  quint32 grain = 1;
  for (int y = 0; y < size.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      grain = grain * 1664525u + 1013904223u;
      const int g = int(grain >> 28);
      row[x] = qRgb((x * 255 / size.width() + g) & 255, (y * 255 / size.height() + g) & 255, ((x / 64 + y / 64) % 2) * 120 + g);
    }
  }
  return fw::PictureFromImage(image);
}

const Ref<Picture>& PhotoOf(int megapixels) {
  static std::map<int, Ref<Picture>> photos;
  auto& photo = photos[megapixels];
  if (!photo) photo = Photo(SizeOf(megapixels));
  return photo;
}

// Seconds of one memcpy of a picture buffer of that size (mean of warm runs).
double MemcpySeconds(int megapixels) {
  static std::map<int, double> measured;
  if (measured.count(megapixels)) return measured[megapixels];
  const QImage& from = fw::ImageOf(*PhotoOf(megapixels));
  std::vector<char> to(size_t(from.sizeInBytes()));
  double total = 0;
  for (int i = 0; i < 25; ++i) {
    const auto start = Clock::now();
    std::memcpy(to.data(), from.constBits(), to.size());
    benchmark::DoNotOptimize(to.data());
    if (i >= 5) total += std::chrono::duration<double>(Clock::now() - start).count();
  }
  return measured[megapixels] = total / 20;
}

// Times the loop body and reports it against the memcpy reference.
template <class Body>
void Measure(benchmark::State& state, int referenceMegapixels, Body body) {
  const double reference = MemcpySeconds(referenceMegapixels);
  double total = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    body();
    total += std::chrono::duration<double>(Clock::now() - start).count();
  }
  state.counters["x_memcpy"] = total / double(state.iterations()) / reference;
  state.counters["memcpy_ms"] = reference * 1e3;
}

// The one main window, with a picture of the given size as picture input leaves it.
class winMain& Window(int megapixels) {
  static Ref<class winMain> window;
  if (!App()) {
    _InitFileTypes();
    _NewAppInstance();
  }
  if (!window) window = DesktopWindow::Make<class winMain>();
  const Ref<Picture>& photo = PhotoOf(megapixels);
  if (window->pPictOriginal != photo) {
    window->pPictStamped = std::make_shared<Picture>(photo->Width(), photo->Height(), 32);
    window->pPictOriginal = photo;
  }
  return *window;
}

enum MarkKind { kDefaultMark = 0, kLargeTurnedMark = 1 };

void SetMark(class winMain& w, MarkKind kind) {
  w.textMarkText()->Text("Orvanel");
  w.slidTransparency()->Value(20);
  w.slidSize()->Value(kind == kDefaultMark ? 40 : 500);
  w.chbxDoubleSize()->Value(kind == kLargeTurnedMark);
  w.slidRotation()->Value(kind == kDefaultMark ? 0 : 30);
}

void PaintPreview(class winMain& w, QImage& canvas) {
  QPainter painter(&canvas);
  const Ref<Graphics> g = fw::GraphicsOnPainter(painter, QSizeF(canvas.size()));
  w.canvDisplay_Paint(*w.canvDisplay(), *g, {});
}

void BM_Memcpy(benchmark::State& state) {
  const int mp = int(state.range(0));
  const QImage& from = fw::ImageOf(*PhotoOf(mp));
  std::vector<char> to(size_t(from.sizeInBytes()));
  Measure(state, mp, [&] {
    std::memcpy(to.data(), from.constBits(), to.size());
    benchmark::DoNotOptimize(to.data());
  });
}

void BM_RedrawFinalPict(benchmark::State& state) {
  const int mp = int(state.range(0));
  class winMain& w = Window(mp);
  SetMark(w, MarkKind(state.range(1)));
  w.RedrawFinalPict();
  Measure(state, mp, [&] { w.RedrawFinalPict(); });
}

void BM_PreviewPaint(benchmark::State& state) {
  class winMain& w = Window(24);
  SetMark(w, kDefaultMark);
  QImage canvas(int(state.range(0)), int(state.range(1)), QImage::Format_ARGB32_Premultiplied);
  Measure(state, 24, [&] { PaintPreview(w, canvas); });
}

// One step of a slider while it is dragged: its change runs the render, then the preview
// paints. The rotation and size steps need a new mark every step; the transparency step
// draws the same mark at a new opacity.
void BM_SliderStep(benchmark::State& state) {
  class winMain& w = Window(24);
  SetMark(w, kLargeTurnedMark);
  QImage canvas(458, 560, QImage::Format_ARGB32_Premultiplied);
  int step = 0;
  Measure(state, 24, [&] {
    ++step;
    switch (state.range(0)) {
      case 0: w.slidTransparency()->Value(20 + step % 2); break;
      case 1: w.slidRotation()->Value(-180 + step % 361); break;
      default: w.slidSize()->Value(100 + step % 400); break;
    }
    PaintPreview(w, canvas);
  });
}

BENCHMARK(BM_Memcpy)->Arg(1)->Arg(12)->Arg(24)->Arg(48)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawFinalPict)
    ->ArgsProduct({{1, 12, 24, 48}, {kDefaultMark, kLargeTurnedMark}})
    ->ArgNames({"MP", "large_turned"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewPaint)->Args({458, 560})->Args({1000, 700})->ArgNames({"w", "h"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SliderStep)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"transparency0_rotation1_size2"})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
