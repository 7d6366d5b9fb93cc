#pragma once
// Framework-internal: what a Picture holds.
#include <memory>

#include "framework/gfx/Picture.h"
#include "framework/gfx/PixelStore.h"

struct Picture::Impl {
  // Shared with the picture's drawing context, so that a context kept longer than its
  // picture still points at live pixels.
  std::shared_ptr<fw::gfx::PixelStore> store;
  double dpiX = 72;
  double dpiY = 72;
};
