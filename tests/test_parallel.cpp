// The worker pool the drawing engine spreads its pixel work over.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "framework/gfx/Parallel.h"

namespace {

using fw::gfx::ParallelFor;
using fw::gfx::ParallelRows;

TEST(Parallel, EveryTaskRunsExactlyOnceAlsoWhenTasksStartMoreTasks) {
  for (int count : {1, 2, 15, 16, 1000}) {
    // Three counters per task: one for the task itself and two for its nested tasks. Task 4 owns
    // 12, 13 and 14, so a count other than 1 points to the task that was lost or repeated.
    std::vector<std::atomic<int>> runs(static_cast<size_t>(count) * 3);
    ParallelFor(count, [&](int i) {
      ++runs[size_t(i) * 3];
      ParallelFor(2, [&](int j) { ++runs[size_t(i) * 3 + 1 + size_t(j)]; });  // nested: run in place
    });
    for (const auto& r : runs) ASSERT_EQ(r.load(), 1) << count;
  }
}

TEST(Parallel, BandsCoverEveryRowOnce) {
  for (int rows : {1, 7, 601, 4000}) {
    for (std::int64_t cost : {1, 1000, 6000}) {
      std::vector<std::atomic<int>> seen(static_cast<size_t>(rows));
      ParallelRows(rows, cost, [&](int first, int end) {
        // Bands are half-open and never empty.
        ASSERT_LT(first, end);
        for (int y = first; y < end; ++y) ++seen[size_t(y)];
      });
      // A 0 here means a gap between bands, a 2 an overlap.
      for (const auto& s : seen) ASSERT_EQ(s.load(), 1) << rows << " rows at " << cost;
    }
  }
}

TEST(Parallel, AFailingTaskFailsTheCallAfterTheOthersFinish) {
  std::atomic<int> finished{0};
  EXPECT_THROW(ParallelFor(64,
                           [&](int i) {
                             // Task 5 throws before it counts, leaving 64 - 1 = 63. The call must
                             // not return earlier, since the tasks still write to the local
                             // counter.
                             if (i == 5) throw std::runtime_error("band failed");
                             ++finished;
                           }),
               std::runtime_error);
  EXPECT_EQ(finished.load(), 63);
  // The pool is usable again.
  std::atomic<int> again{0};
  ParallelFor(64, [&](int) { ++again; });
  EXPECT_EQ(again.load(), 64);
}

}  // namespace
