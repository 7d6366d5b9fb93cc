// Opening JPEG files, against libjpeg-turbo's own djpeg on the same file and in the same run,
// and the peak memory of opening a 100 MP JPEG. The photo-like pictures (gradients, a larger
// pattern and grain) are made at start-up as PPM files and compressed by cjpeg at quality 90.
//   counters: ratio (DecodeFile time / djpeg time) <= 1.2 at 24 MP;
//             peak_ratio (the process's peak RSS while opening / the 400 MB picture) < 2.5.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "framework/codecs/Decode.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// Runs a program to its end; false when it could not run or failed.
bool Run(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

QByteArray PhotoLikePpm(int width, int height) {
  QByteArray ppm =
      "P6\n" + QByteArray::number(width) + " " + QByteArray::number(height) + "\n255\n";
  const qsizetype header = ppm.size();
  ppm.resize(header + qsizetype(width) * height * 3);
  auto* p = reinterpret_cast<uchar*>(ppm.data()) + header;
  std::vector<double> waveX(static_cast<size_t>(width)), waveY(static_cast<size_t>(height));
  for (int x = 0; x < width; ++x) waveX[size_t(x)] = std::sin(x / 37.0) * std::sin(x / 611.0);
  for (int y = 0; y < height; ++y) waveY[size_t(y)] = std::cos(y / 23.0) * std::cos(y / 433.0);
  uint32_t seed = 12345;
  const auto clamp = [](int v) { return uchar(v < 0 ? 0 : v > 255 ? 255 : v); };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const int grain = int(seed >> 28) - 8;
      const int pattern = int(90 * waveX[size_t(x)] * waveY[size_t(y)]);
      *p++ = clamp(255 * x / width + grain);
      *p++ = clamp(255 * y / height + pattern / 2 + grain);
      *p++ = clamp(128 + pattern + grain);
    }
  }
  return ppm;
}

// A photo-like JPEG of the given size in a folder that lives as long as the program.
QString PhotoLikeJpeg(int width, int height) {
  static QTemporaryDir dir;
  const QString name = QString("photo_%1x%2").arg(width).arg(height);
  const QString ppm = dir.filePath(name + ".ppm"), jpeg = dir.filePath(name + ".jpg");
  if (QFile::exists(jpeg)) return jpeg;
  QFile file(ppm);
  if (!file.open(QIODevice::WriteOnly) || file.write(PhotoLikePpm(width, height)) < 0) return {};
  file.close();
  const bool made =
      Run({"cjpeg", "-quality", "90", "-outfile", jpeg.toStdString(), ppm.toStdString()});
  QFile::remove(ppm);
  return made ? jpeg : QString();
}

// kB of a "VmRSS:" or "VmHWM:" line of /proc/self/status.
long StatusKb(const char* key) {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
    if (line.startsWith(key))
      return line.mid(qsizetype(strlen(key))).trimmed().split(' ').first().toLong();
  return -1;
}

void ResetPeakRss() {
  QFile refs("/proc/self/clear_refs");
  if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

void BM_OpenJpeg24MP(benchmark::State& state) {
  const QString path = PhotoLikeJpeg(6000, 4000);
  if (path.isEmpty()) return state.SkipWithError("cjpeg could not make the picture");
  fw::codecs::PrepareDecoding();
  fw::codecs::DecodeFile(path);     // the file in the page cache, the libraries loaded
  std::vector<double> djpeg, ours;  // seconds per iteration
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    const bool ran = Run({"djpeg", "-outfile", "/dev/null", path.toStdString()});
    const Clock::time_point t1 = Clock::now();
    const std::optional<fw::codecs::Decoded> decoded = fw::codecs::DecodeFile(path);
    const Clock::time_point t2 = Clock::now();
    if (!ran || !decoded) return state.SkipWithError("djpeg or DecodeFile failed");
    djpeg.push_back(Seconds(t1 - t0));
    ours.push_back(Seconds(t2 - t1));
    state.SetIterationTime(ours.back());
  }
  // Medians: other work on the machine shows up as outliers, not as a shift.
  state.counters["djpeg_ms"] = 1000 * Median(djpeg);
  state.counters["decode_ms"] = 1000 * Median(ours);
  state.counters["ratio"] = Median(ours) / Median(djpeg);
}
BENCHMARK(BM_OpenJpeg24MP)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(12);

void BM_OpenJpeg100MPPeakMemory(benchmark::State& state) {
  const int width = 12500, height = 8000;
  const QString path = PhotoLikeJpeg(width, height);
  if (path.isEmpty()) return state.SkipWithError("cjpeg could not make the picture");
  fw::codecs::PrepareDecoding();
  const double buffer = double(width) * height * 4;
  long peakKb = 0, baselineKb = 0;
  for (auto _ : state) {
    ResetPeakRss();
    baselineKb = StatusKb("VmRSS:");
    const std::optional<fw::codecs::Decoded> decoded = fw::codecs::DecodeFile(path);
    peakKb = std::max(peakKb, StatusKb("VmHWM:"));
    if (!decoded) return state.SkipWithError("DecodeFile failed");
  }
  state.counters["file_mb"] = double(QFile(path).size()) / 1e6;
  state.counters["baseline_mb"] = baselineKb * 1024.0 / 1e6;
  state.counters["peak_mb"] = peakKb * 1024.0 / 1e6;
  state.counters["peak_ratio"] = peakKb * 1024.0 / buffer;
}
BENCHMARK(BM_OpenJpeg100MPPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
