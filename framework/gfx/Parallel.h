#pragma once
// Framework-internal: spreading pixel work over the cores. The drawing engine runs on the
// user-interface thread; large copies, blends and scalings are cut into bands of rows that
// the worker threads and the calling thread share. Every call returns only when all its
// bands are done, so callers see plain synchronous functions.
#include <cstdint>
#include <functional>

namespace fw::gfx {

// The number of threads that take part in a ParallelFor (workers plus the caller).
int ParallelWidth();

// Runs task(i) for every i in [0, count) and returns when all are done. The first exception
// a task throws is rethrown here (the other tasks still finish). A call made from inside a
// task, or while another thread's call is running, runs its tasks one after the other.
void ParallelFor(int count, const std::function<void(int)>& task);

// Cuts rows [0, rows) into bands and runs band(first, end) for each. `costPerRow` (for
// example the pixels of a row) decides whether the work is large enough to share out.
void ParallelRows(int rows, std::int64_t costPerRow, const std::function<void(int, int)>& band);

}  // namespace fw::gfx
