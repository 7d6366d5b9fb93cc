#pragma once
// Basic value types of the framework, as the application code sees them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Text is UTF-8 in a std::string throughout the application code.
using String = std::string;
using Integer = std::int64_t;

// Reference-counted framework objects (pictures, files, dialogs...); nullptr is Nil.
template <class T>
using Ref = std::shared_ptr<T>;

// A rectangle in the drawing context's units (areas to repaint).
struct Rect {
  double Left = 0, Top = 0, Width = 0, Height = 0;
};
