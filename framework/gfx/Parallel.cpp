#include "framework/gfx/Parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace fw::gfx {
namespace {

// The least work (pixels, roughly) of one band: below it, handing the work to another
// thread costs more than it saves.
constexpr std::int64_t kMinBandCost = 1 << 18;
// Bands per participating thread: a few, so that uneven bands even out.
constexpr int kBandsPerThread = 3;

thread_local bool tInsideTask = false;

// One call's tasks. Workers that wake late keep the job they saw alive; its counter is
// spent by then, so they never touch the tasks of a later call.
struct Job {
  const std::function<void(int)>* task = nullptr;
  int count = 0;
  std::atomic<int> next{0};
  int done = 0;  // guarded by the pool's mutex
  std::exception_ptr error;
};

// A fixed set of worker threads that wait for one job at a time.
class WorkerPool {
 public:
  WorkerPool() {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned workers = std::min(cores, 32u) - 1;
    for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this] { WorkLoop(); });
  }

  ~WorkerPool() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
  }

  int Width() const { return int(threads_.size()) + 1; }

  // Runs the job with the workers; false when the pool is taken by another caller.
  bool TryRun(int count, const std::function<void(int)>& task) {
    std::unique_lock run(runMutex_, std::try_to_lock);
    if (!run.owns_lock()) return false;
    auto job = std::make_shared<Job>();
    job->task = &task;
    job->count = count;
    {
      std::lock_guard lock(mutex_);
      current_ = job;
      ++generation_;
    }
    wake_.notify_all();
    TakeTasks(*job);
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return job->done == job->count; });
    current_.reset();
    if (job->error) std::rethrow_exception(job->error);
    return true;
  }

 private:
  void WorkLoop() {
    std::uint64_t seen = 0;
    for (;;) {
      std::shared_ptr<Job> job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
        if (stopping_) return;
        seen = generation_;
        job = current_;
      }
      if (job) TakeTasks(*job);
    }
  }

  // Takes tasks of the job until none is left.
  void TakeTasks(Job& job) {
    tInsideTask = true;
    int ran = 0;
    std::exception_ptr error;
    for (int i = job.next.fetch_add(1); i < job.count; i = job.next.fetch_add(1)) {
      try {
        (*job.task)(i);
      } catch (...) {
        if (!error) error = std::current_exception();
      }
      ++ran;
    }
    tInsideTask = false;
    if (ran == 0) return;
    std::lock_guard lock(mutex_);
    if (error && !job.error) job.error = error;
    job.done += ran;
    if (job.done == job.count) finished_.notify_all();
  }

  std::vector<std::thread> threads_;
  std::mutex runMutex_;  // one job at a time
  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::shared_ptr<Job> current_;
  std::uint64_t generation_ = 0;
  bool stopping_ = false;
};

WorkerPool& Pool() {
  static WorkerPool pool;
  return pool;
}

void RunSerially(int count, const std::function<void(int)>& task) {
  std::exception_ptr error;
  for (int i = 0; i < count; ++i) {
    try {
      task(i);
    } catch (...) {
      if (!error) error = std::current_exception();
    }
  }
  if (error) std::rethrow_exception(error);
}

}  // namespace

int ParallelWidth() { return Pool().Width(); }

void ParallelFor(int count, const std::function<void(int)>& task) {
  if (count <= 0) return;
  if (count == 1 || tInsideTask || Pool().Width() == 1 || !Pool().TryRun(count, task))
    RunSerially(count, task);
}

void ParallelRows(int rows, std::int64_t costPerRow, const std::function<void(int, int)>& band) {
  if (rows <= 0) return;
  // Enough bands to share the work out, none smaller than is worth a thread's wake-up.
  const std::int64_t cost = std::int64_t(rows) * std::max<std::int64_t>(costPerRow, 1);
  const int bands = int(std::clamp<std::int64_t>(
      std::min(std::int64_t(ParallelWidth()) * kBandsPerThread, cost / kMinBandCost), 1, rows));
  if (bands == 1) {
    band(0, rows);
    return;
  }
  ParallelFor(bands, [&](int i) {
    const int first = int(std::int64_t(rows) * i / bands);
    const int end = int(std::int64_t(rows) * (i + 1) / bands);
    band(first, end);
  });
}

}  // namespace fw::gfx
