#pragma once
#include <variant>

#include "framework/core/Color.h"
#include "framework/core/Types.h"

// A value of any of the framework's value kinds, or none (Nil).
class Variant {
 public:
  Variant() = default;
  Variant(int v) : value_(Integer(v)) {}
  Variant(Integer v) : value_(v) {}
  Variant(double v) : value_(v) {}
  Variant(const char* v) : value_(String(v)) {}
  Variant(String v) : value_(std::move(v)) {}
  Variant(Color v) : value_(v) {}

  bool IsNil() const { return std::holds_alternative<std::monostate>(value_); }
  bool IsInteger() const { return std::holds_alternative<Integer>(value_); }
  bool IsDouble() const { return std::holds_alternative<double>(value_); }
  bool IsString() const { return std::holds_alternative<String>(value_); }
  bool IsColor() const { return std::holds_alternative<Color>(value_); }

  // Conversions. Nil gives 0, 0.0, "" and black; a text gives the number it starts with.
  Integer IntegerValue() const;
  double DoubleValue() const;
  String StringValue() const;
  Color ColorValue() const;

  bool operator==(const Variant&) const = default;

 private:
  std::variant<std::monostate, Integer, double, String, Color> value_;
};
