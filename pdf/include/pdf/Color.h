#pragma once
// An opaque colour of the page, given as 0xAARRGGBB like the rest of the application (the alpha
// byte is ignored: PDF pages here are drawn without transparency).

#include <QtGlobal>

namespace corvane::pdf {

struct Color {
  quint32 argb = 0xFF000000;

  double red() const { return ((argb >> 16) & 0xFF) / 255.0; }
  double green() const { return ((argb >> 8) & 0xFF) / 255.0; }
  double blue() const { return (argb & 0xFF) / 255.0; }

  friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color kBlack{0xFF000000};

}  // namespace corvane::pdf
