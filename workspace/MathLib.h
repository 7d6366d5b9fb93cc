#pragma once

namespace MathLib {
// Degrees to radians.
constexpr double DegToRad(double degrees) { return degrees * 0.017453292519943295; }
}  // namespace MathLib
