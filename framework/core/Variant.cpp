/*
 * Converts whichever alternative the variant holds by trying each in turn with get_if, and ends in
 * a neutral default when none fits. Numbers and text convert without the locale, so stored text
 * reads the same on every machine.
 */
#include "framework/core/Variant.h"

#include <charconv>
#include <cstdio>

Integer Variant::IntegerValue() const {
  if (auto* i = std::get_if<Integer>(&value_)) return *i;
  // The fraction is dropped towards zero: 2.9 gives 2 and -2.9 gives -2.
  if (auto* d = std::get_if<double>(&value_)) return Integer(*d);
  if (auto* s = std::get_if<String>(&value_)) {
    Integer out = 0;
    const char* begin = s->data();
    while (begin < s->data() + s->size() && *begin == ' ') ++begin;
    // Parsing stops at the first character that doesn't fit, so "12abc" gives 12. Without leading
    // digits, or when the number overflows, out keeps its 0.
    std::from_chars(begin, s->data() + s->size(), out);
    return out;
  }
  return 0;
}

double Variant::DoubleValue() const {
  if (auto* i = std::get_if<Integer>(&value_)) return double(*i);
  if (auto* d = std::get_if<double>(&value_)) return *d;
  if (auto* s = std::get_if<String>(&value_)) {
    // Whatever the locale: a point is the decimal separator.
    double out = 0;
    const char* begin = s->data();
    while (begin < s->data() + s->size() && *begin == ' ') ++begin;
    std::from_chars(begin, s->data() + s->size(), out);
    return out;
  }
  return 0.0;
}

String Variant::StringValue() const {
  if (auto* i = std::get_if<Integer>(&value_)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&value_)) {
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, *d).ptr;  // shortest, locale-free
    return String(buf, end);
  }
  if (auto* s = std::get_if<String>(&value_)) return *s;
  if (auto* c = std::get_if<Color>(&value_)) {
    char buf[16];
    // The first byte is transparency, the reverse of Alpha: opaque red (Alpha 255) gives
    // "&h00FF0000". The text takes 10 characters and its NUL, which fits in buf.
    std::snprintf(buf, sizeof buf, "&h%02X%02X%02X%02X", 255 - c->Alpha, c->Red, c->Green, c->Blue);
    return buf;
  }
  return {};
}

Color Variant::ColorValue() const {
  if (auto* c = std::get_if<Color>(&value_)) return *c;
  if (auto* i = std::get_if<Integer>(&value_))
    return Color::RGB(int((*i >> 16) & 0xFF), int((*i >> 8) & 0xFF), int(*i & 0xFF));
  // A double or a text also ends here as opaque black; text written by StringValue isn't read
  // back.
  return Color::RGB(0, 0, 0);
}
