#pragma once
#include <cstdint>

#include "framework/core/Types.h"

// An RGB colour with an alpha channel (255 = opaque).
struct Color {
  std::uint8_t Red = 0, Green = 0, Blue = 0, Alpha = 255;

  static constexpr Color RGB(int r, int g, int b, int alpha = 255) {
    return Color{std::uint8_t(r), std::uint8_t(g), std::uint8_t(b), std::uint8_t(alpha)};
  }
  // The system's current text colour and its shade for dark bevel edges (from the palette).
  static Color TextColor();
  static Color DarkBevelColor();

  constexpr bool operator==(const Color&) const = default;
};

// A colour holder for control and window colour settings, made from a plain colour.
struct ColorGroup {
  Color Value;
  constexpr ColorGroup() = default;
  constexpr explicit ColorGroup(Color c) : Value(c) {}
  constexpr bool operator==(const ColorGroup&) const = default;
};
