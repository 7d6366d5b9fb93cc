/*
 * Carries encoder output through a fixed buffer to a device, flattens premultiplied 32-bit rows
 * onto white, and shares indexed work among threads. Bytes wait in the sink until the buffer is
 * full or Flush is called; destroying the sink does not write them, so a final Flush is required.
 * The row helpers read scan lines as QRgb, so images must have a 32-bit ARGB layout.
 */
#include "framework/codecs/EncodeSupport.h"

#include <QIODevice>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace fw::codecs {

namespace {

constexpr std::size_t kSinkBufferSize = 1 << 20;

// Alpha of all pixels ANDed together: 0xFF only when each one is opaque.
quint32 AlphaOfAll(const QRgb* pixels, int count) {
  quint32 all = 0xFFFFFFFFu;
  // One pixel with alpha 0x80 among 0xFF ones clears bits in the top byte, so the result is no
  // longer 0xFF.
  for (int i = 0; i < count; ++i) all &= pixels[i];
  return all >> 24;
}

}  // namespace

EncodeSink::EncodeSink(QIODevice& device) : device_(device), buffer_(kSinkBufferSize) {}

void EncodeSink::Write(const void* data, std::size_t size) noexcept {
  if (failed_) return;
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    // A full buffer is flushed only when more bytes arrive.
    if (used_ == buffer_.size() && !Flush()) return;
    const std::size_t part = std::min(size, buffer_.size() - used_);
    std::memcpy(buffer_.data() + used_, bytes, part);
    used_ += part;
    bytes += part;
    size -= part;
  }
}

bool EncodeSink::Flush() noexcept {
  if (failed_) return false;
  // A short write counts as a failure too.
  if (used_ > 0 && device_.write(buffer_.data(), qint64(used_)) != qint64(used_)) {
    failed_ = true;
    return false;
  }
  used_ = 0;
  return true;
}

QString EncodeSink::ErrorString() const { return device_.errorString(); }

bool IsOpaque(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    if (AlphaOfAll(row, image.width()) != 0xFF) return false;
  }
  return true;
}

const QRgb* OpaqueRow(const QImage& image, int y, QRgb* scratch) {
  const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
  // The result may point into the image itself, so callers must not write through it.
  if (AlphaOfAll(row, image.width()) == 0xFF) return row;
  for (int x = 0; x < image.width(); ++x) scratch[x] = OntoWhite(row[x]);
  return scratch;
}

qint32 DotsPerMeter(double dpi) {
  if (!std::isfinite(dpi) || dpi <= 0) return 0;
  // 300 dpi gives 11811. The cap is applied before rounding so that the result fits qint32.
  return qint32(std::lround(std::min(dpi / 0.0254, 2147483647.0)));
}

void ParallelFor(int count, const std::function<void(int)>& task) {
  // hardware_concurrency may return 0 when the count is unknown.
  const int threads = std::min<int>(count, std::max(1u, std::thread::hardware_concurrency()));
  if (threads <= 1) {
    for (int i = 0; i < count; ++i) task(i);
    return;
  }
  std::atomic<int> next{0};
  std::mutex failureMutex;
  std::exception_ptr failure;
  auto work = [&] {
    for (int i = next++; i < count; i = next++) {
      try {
        task(i);
      } catch (...) {
        const std::lock_guard lock(failureMutex);
        if (!failure) failure = std::current_exception();
        next = count;  // hand out no more tasks
      }
    }
  };
  std::vector<std::thread> pool;
  // Reserving first means adding a thread never reallocates while others run.
  pool.reserve(std::size_t(threads - 1));
  for (int t = 1; t < threads; ++t) {
    try {
      pool.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // fewer threads than hoped: the ones running share the work
    }
  }
  // The calling thread works too, so the tasks finish even if no extra thread started.
  work();
  // The threads use this function's locals by reference, so all must end before it returns or
  // rethrows.
  for (auto& thread : pool) thread.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace fw::codecs
