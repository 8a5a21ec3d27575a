#pragma once
// The digital displays' number text, written into a caller's buffer so a
// display rebuilt every frame allocates nothing: the value taken to the
// nearest whole number (halves away from zero), zero-padded to at least
// `digits` digits, with a leading minus when negative.

#include <cmath>
#include <cstddef>

namespace Pandrel::Vexa::UI {

// The length written; buf must hold at least 24 characters.
inline std::size_t FormatPadded(double value, int digits, char* buf) {
  const double r = std::round(value);  // halves away from zero
  // Far beyond any reading; keeps the conversion defined.
  const double limit = 1e18;
  long long v = static_cast<long long>(r > limit ? limit : (r < -limit ? -limit : (std::isnan(r) ? 0.0 : r)));
  std::size_t n = 0;
  if (v < 0) {
    buf[n++] = '-';
    v = -v;
  }
  char rev[20];
  int count = 0;
  do {
    rev[count++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v > 0);
  for (int i = count; i < digits; ++i) buf[n++] = '0';
  while (count > 0) buf[n++] = rev[--count];
  return n;
}

}  // namespace Pandrel::Vexa::UI
