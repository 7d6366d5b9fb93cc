#pragma once

namespace fw {
// Shows the busy pointer for as long as it lives (a save, a large decode).
class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};
}  // namespace fw
