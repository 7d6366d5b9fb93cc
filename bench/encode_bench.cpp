// The picture encoders against independent encoders, on the same 24 MP photo-like picture
// and in the same run: the JPEG save against cjpeg, the PNG and GIF saves against
// ImageMagick's convert, both tools reading the picture from a PPM file.
//   ratio counters: JPEG time <= 1.2; PNG time <= 0.3 and size <= 1.1; GIF time <= 0.5 with
//   psnr_gain_db >= 0 (our GIF's PSNR against the source minus ImageMagick's).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "framework/codecs/Encode.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using fw::codecs::EncodeFile;

constexpr int kWidth = 6000, kHeight = 4000;

// One row of the picture: smooth colour fields, sensor-like noise, and in the lower half
// lines of dark glyph-like blocks with hard edges. Each row has its own noise seed, so the
// rows can be made on several threads and the picture is the same every run.
void MakeRow(QImage& image, int y) {
  auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
  std::uint32_t seed = std::uint32_t(y) * 2654435761u + 12345u;
  const bool textLine = y > kHeight / 2 && y % 160 < 48;
  for (int x = 0; x < kWidth; ++x) {
    seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
    const int noise = int(seed & 7) + int((seed >> 3) & 7) - 7;
    int c[3] = {int(128 + 70 * std::sin(x * 0.0021f) + 50 * std::cos(y * 0.0019f)),
                int(128 + 60 * std::sin(x * 0.0013f + 1) + 55 * std::sin(y * 0.0027f + 2)),
                int(128 + 50 * std::cos(x * 0.0017f) + 65 * std::sin(y * 0.0011f))};
    for (int k = 0; k < 3; ++k) c[k] += noise + int((seed >> (6 + 3 * k)) & 3) - 1;
    const std::uint32_t glyph = std::uint32_t(x / 20) * 2654435761u ^ std::uint32_t(y / 160) * 40503u;
    const int gx = (x % 20) / 4, gy = (y % 160) / 8;
    if (textLine && gx < 4 && ((glyph >> ((gx + gy * 4) % 29)) & 1)) {
      for (int& v : c) v = 20 + (v >> 3);
    }
    row[x] = qRgb(std::clamp(c[0], 0, 255), std::clamp(c[1], 0, 255), std::clamp(c[2], 0, 255));
  }
}

QImage MakePhotoLike() {
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  const int threads = int(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) {
    pool.emplace_back([&image, t, threads] {
      for (int y = t; y < kHeight; y += threads) MakeRow(image, y);
    });
  }
  for (auto& thread : pool) thread.join();
  return image;
}

bool WritePpm(const QImage& image, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(QStringLiteral("P6\n%1 %2\n255\n").arg(image.width()).arg(image.height()).toLatin1());
  QByteArray line(image.width() * 3, Qt::Uninitialized);
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      line[3 * x] = char(qRed(row[x]));
      line[3 * x + 1] = char(qGreen(row[x]));
      line[3 * x + 2] = char(qBlue(row[x]));
    }
    file.write(line);
  }
  return file.error() == QFileDevice::NoError;
}

struct Workspace {
  QTemporaryDir dir;
  QImage picture = MakePhotoLike();
  QString ppm = dir.filePath(QStringLiteral("in.ppm"));
  bool ready = dir.isValid() && WritePpm(picture, ppm);
  QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

Workspace& Shared() {
  static Workspace workspace;
  return workspace;
}

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs a program (looked up in PATH) to its end: the seconds it took, or -1 on failure.
double RunSeconds(const QStringList& arguments) {
  std::vector<std::string> texts;
  for (const QString& argument : arguments) texts.push_back(argument.toStdString());
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  const auto start = Clock::now();
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return -1;
  }
  return SecondsSince(start);
}

// ImageMagick's own convert, the one the Debian package installs.
QString Convert() {
  return QFileInfo::exists(QStringLiteral("/usr/bin/convert"))
             ? QStringLiteral("/usr/bin/convert")
             : QStandardPaths::findExecutable(QStringLiteral("convert"));
}

double SaveSeconds(qint64 format, const QString& path) {
  const auto start = Clock::now();
  EncodeFile(Shared().picture, 300, 300, path, format, -1);
  return SecondsSince(start);
}

double Psnr(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  if (x.size() != y.size()) return 0;
  double squares = 0;
  for (int row = 0; row < x.height(); ++row) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int i = 0; i < x.width(); ++i) {
      const int dr = qRed(p[i]) - qRed(q[i]), dg = qGreen(p[i]) - qGreen(q[i]),
                db = qBlue(p[i]) - qBlue(q[i]);
      squares += dr * dr + dg * dg + db * db;
    }
  }
  return 10 * std::log10(255.0 * 255.0 * 3.0 * x.width() * x.height() / std::max(squares, 1.0));
}

bool Ready(benchmark::State& state) {
  if (!Shared().ready) state.SkipWithError("could not write the PPM picture");
  return Shared().ready;
}

void BM_JpegSaveVsCjpeg(benchmark::State& state) {
  if (!Ready(state)) return;
  const QString ours = Shared().Path("ours.jpg"), theirs = Shared().Path("cjpeg.jpg");
  const QStringList cjpeg{QStringLiteral("cjpeg"), QStringLiteral("-outfile"), theirs,
                          Shared().ppm};
  SaveSeconds(fw::codecs::kJpeg, ours);  // warm up both: threads, page cache
  RunSeconds(cjpeg);
  double oursTotal = 0, theirsTotal = 0;
  for (auto _ : state) {
    const double mine = SaveSeconds(fw::codecs::kJpeg, ours);
    const double reference = RunSeconds(cjpeg);
    if (reference < 0) {
      state.SkipWithError("cjpeg failed (libjpeg-turbo-progs installed?)");
      return;
    }
    state.SetIterationTime(mine);
    oursTotal += mine;
    theirsTotal += reference;
  }
  state.counters["cjpeg_ms"] = 1000 * theirsTotal / double(state.iterations());
  state.counters["ratio_time"] = oursTotal / theirsTotal;
}
BENCHMARK(BM_JpegSaveVsCjpeg)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// Our save of `format` to `ours` against ImageMagick's convert writing `theirs` from the
// same PPM, timed in the same iteration; false (the run is marked failed) when convert fails.
bool TimeAgainstConvert(benchmark::State& state, qint64 format, const QString& ours, const QString& theirs) {
  for (auto _ : state) {
    const double mine = SaveSeconds(format, ours);
    const double reference = RunSeconds({Convert(), Shared().ppm, theirs});
    if (reference < 0) {
      state.SkipWithError("ImageMagick's convert failed");
      return false;
    }
    state.SetIterationTime(mine);
    state.counters["convert_s"] = reference;
    state.counters["ratio_time"] = mine / reference;
  }
  return true;
}

void BM_PngSaveVsImageMagick(benchmark::State& state) {
  if (!Ready(state)) return;
  const QString ours = Shared().Path("ours.png"), theirs = Shared().Path("convert.png");
  if (!TimeAgainstConvert(state, fw::codecs::kPng, ours, theirs)) return;
  state.counters["ratio_size"] = double(QFileInfo(ours).size()) / double(QFileInfo(theirs).size());
}
BENCHMARK(BM_PngSaveVsImageMagick)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GifSaveVsImageMagick(benchmark::State& state) {
  if (!Ready(state)) return;
  const QString ours = Shared().Path("ours.gif"), theirs = Shared().Path("convert.gif");
  if (!TimeAgainstConvert(state, fw::codecs::kGif, ours, theirs)) return;
  const double psnrOurs = Psnr(QImage(ours), Shared().picture);
  const double psnrTheirs = Psnr(QImage(theirs), Shared().picture);
  state.counters["psnr_db"] = psnrOurs;
  state.counters["psnr_convert_db"] = psnrTheirs;
  state.counters["psnr_gain_db"] = psnrOurs - psnrTheirs;
}
BENCHMARK(BM_GifSaveVsImageMagick)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);  // Qt's image plugins for reading the GIF files back
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
