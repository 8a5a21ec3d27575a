#pragma once
// Number and label formatting for the HUD and menus.
//
// FormatFixed prints what a player would read off the value: the shortest
// decimal that reads back as the same float (or double), rounded half away
// from zero on that decimal text. So 0.15f prints "0.2" even though the float
// is 0.1500000059, 0.35f prints "0.4" though it is 0.3499999940, and the double
// 14.95 (really 14.9499999999999993) prints "15.0" with one decimal. Pass a
// float as a float: widened to double it is a different decimal (0.35f would
// become 0.3499999940395355 and print "0.3").
//
// A value that rounds to zero prints without a minus sign ("0.0", not "-0.0"),
// whatever its sign. NaN prints "NaN", infinities "Infinity" and "-Infinity".
//
// Every function has an ...Into form for per-frame labels:
//   * Into(std::string& out, ...) clears out and writes the result into it,
//     so once out has grown to fit, it reuses its capacity and allocates
//     nothing;
//   * Into(std::span<char> buf, ...) writes into buf and returns a view of the
//     text, or an empty view (and buf's contents unspecified) when it does not
//     fit. Never allocates.

#include <array>
#include <concepts>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Decimals are clamped to 0..kMaxDecimals, widths to 0..kMaxWidth.
inline constexpr int kMaxDecimals = 30;
inline constexpr int kMaxWidth = 64;

// v with exactly `decimals` digits after the point ("0.0" is 1, "0" is 0).
std::string FormatFixed(double v, int decimals);
std::string FormatFixed(float v, int decimals);
void FormatFixedInto(std::string& out, double v, int decimals);
void FormatFixedInto(std::string& out, float v, int decimals);
std::string_view FormatFixedInto(std::span<char> buf, double v, int decimals);
std::string_view FormatFixedInto(std::span<char> buf, float v, int decimals);

// v zero-padded to at least `width` digits; the minus sign does not count:
// (7, 3) -> "007", (-7, 3) -> "-007", (1234, 3) -> "1234".
std::string FormatPadded(int v, int width);
void FormatPaddedInto(std::string& out, int v, int width);
std::string_view FormatPaddedInto(std::span<char> buf, int v, int width);

// Rounds to the nearest integer, halves to the even one: 2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2. NaN and infinities come back unchanged.
double RoundHalfEven(double v);
float RoundHalfEven(float v);
// RoundHalfEven as an int, saturating at the int range; NaN gives 0.
int RoundToInt(double v);
int RoundToInt(float v);

// Replaces {0}, {1}, ... in pattern with the matching argument: ("{0}/{1}",
// "3", "12") -> "3/12". "{{" and "}}" are literal braces. Anything else is
// copied as it is, including indexes with no argument ("{2}" given two
// arguments), and anything that is not a plain index ("{x}", "{0:F1}").
// Arguments must not view the output string of the Into forms.
std::string FormatPattern(std::string_view pattern, std::span<const std::string_view> args);
void FormatPatternInto(std::string& out, std::string_view pattern, std::span<const std::string_view> args);
std::string_view FormatPatternInto(std::span<char> buf, std::string_view pattern,
                                   std::span<const std::string_view> args);

template <class... Args>
  requires(std::convertible_to<const Args&, std::string_view> && ...)
std::string FormatPattern(std::string_view pattern, const Args&... args) {
  const std::array<std::string_view, sizeof...(Args)> list{std::string_view(args)...};
  return FormatPattern(pattern, std::span<const std::string_view>(list));
}

template <class... Args>
  requires(std::convertible_to<const Args&, std::string_view> && ...)
void FormatPatternInto(std::string& out, std::string_view pattern, const Args&... args) {
  const std::array<std::string_view, sizeof...(Args)> list{std::string_view(args)...};
  FormatPatternInto(out, pattern, std::span<const std::string_view>(list));
}

template <class... Args>
  requires(std::convertible_to<const Args&, std::string_view> && ...)
std::string_view FormatPatternInto(std::span<char> buf, std::string_view pattern, const Args&... args) {
  const std::array<std::string_view, sizeof...(Args)> list{std::string_view(args)...};
  return FormatPatternInto(buf, pattern, std::span<const std::string_view>(list));
}

}  // namespace engine
