#include "engine/core/Format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace engine {

namespace {

// Sign, up to 309 integer digits plus a carry, the point and the decimals.
constexpr std::size_t kFixedCapacity = 1 + 310 + 1 + kMaxDecimals;
// Sign and up to kMaxWidth digits (an int has at most 10).
constexpr std::size_t kPaddedCapacity = 1 + kMaxWidth;

std::size_t Put(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return text.size();
}

// Writes v with `decimals` places into out (at least kFixedCapacity chars) and
// returns the length.
template <class F>
std::size_t WriteFixed(char* out, F v, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > kMaxDecimals) decimals = kMaxDecimals;
  if (std::isnan(v)) return Put(out, "NaN");
  if (std::isinf(v)) return Put(out, v < 0 ? "-Infinity" : "Infinity");

  const bool negative = std::signbit(v);
  const F magnitude = std::abs(v);

  // The shortest round-trip decimal as digits d0 d1 ... and the power of ten
  // of d0. Zero is the single digit 0.
  char digits[std::numeric_limits<F>::max_digits10 + 2];
  int count = 1;
  int exponent = 0;
  digits[0] = 0;
  if (magnitude != 0) {
    char text[64];
    auto res = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific);
    const char* p = text;
    count = 0;
    for (; p != res.ptr && *p != 'e'; ++p) {
      if (*p != '.') digits[count++] = static_cast<char>(*p - '0');
    }
    ++p;  // 'e'
    const bool negExp = *p == '-';
    ++p;  // sign, always present
    for (; p != res.ptr; ++p) exponent = exponent * 10 + (*p - '0');
    if (negExp) exponent = -exponent;
  }

  // Digit i stands for 10^(intDigits - 1 - i); the last place kept is
  // 10^-decimals, so `keep` digits survive and digits[keep] decides rounding.
  int intDigits = exponent + 1;
  const int keep = intDigits + decimals;
  if (keep < 0) {
    count = 0;
  } else if (keep < count) {
    const bool up = digits[keep] >= 5;
    count = keep;
    if (up) {
      int i = count - 1;
      while (i >= 0 && digits[i] == 9) digits[i--] = 0;
      if (i >= 0) {
        ++digits[i];
      } else {
        // All nines (or nothing kept): the carry adds a leading 1.
        std::memmove(digits + 1, digits, static_cast<std::size_t>(count));
        digits[0] = 1;
        ++count;
        ++intDigits;
      }
    }
  }

  bool zero = true;
  for (int i = 0; i < count; ++i) zero = zero && digits[i] == 0;

  auto digitAt = [&](int i) -> char { return static_cast<char>('0' + (i >= 0 && i < count ? digits[i] : 0)); };
  std::size_t n = 0;
  if (negative && !zero) out[n++] = '-';
  if (intDigits <= 0) {
    out[n++] = '0';
  } else {
    for (int i = 0; i < intDigits; ++i) out[n++] = digitAt(i);
  }
  if (decimals > 0) {
    out[n++] = '.';
    for (int j = 0; j < decimals; ++j) out[n++] = digitAt(intDigits + j);
  }
  return n;
}

std::size_t WritePadded(char* out, int v, int width) {
  if (width < 0) width = 0;
  if (width > kMaxWidth) width = kMaxWidth;
  std::size_t n = 0;
  // Through int64 so that the magnitude of INT_MIN exists.
  std::int64_t magnitude = v;
  if (magnitude < 0) {
    out[n++] = '-';
    magnitude = -magnitude;
  }
  char digits[24];
  auto res = std::to_chars(digits, digits + sizeof digits, magnitude);
  const int len = static_cast<int>(res.ptr - digits);
  for (int i = len; i < width; ++i) out[n++] = '0';
  n += Put(out + n, std::string_view(digits, static_cast<std::size_t>(len)));
  return n;
}

std::string_view CopyOut(std::span<char> buf, const char* text, std::size_t n) {
  if (n > buf.size()) return {};
  std::memcpy(buf.data(), text, n);
  return std::string_view(buf.data(), n);
}

struct StringSink {
  std::string& out;
  bool Put(std::string_view text) {
    out.append(text);
    return true;
  }
};

struct SpanSink {
  std::span<char> buf;
  std::size_t size = 0;
  bool Put(std::string_view text) {
    if (text.size() > buf.size() - size) return false;
    std::memcpy(buf.data() + size, text.data(), text.size());
    size += text.size();
    return true;
  }
};

// Copies pattern to sink with {N} replaced; false if the sink ran out of room.
template <class Sink>
bool WritePattern(Sink& sink, std::string_view pattern, std::span<const std::string_view> args) {
  std::size_t literal = 0;  // start of the pending run of plain text
  std::size_t i = 0;
  auto flush = [&](std::size_t end) { return sink.Put(pattern.substr(literal, end - literal)); };
  while (i < pattern.size()) {
    const char c = pattern[i];
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      // Doubled brace: keep one of the two.
      if (!flush(i + 1)) return false;
      i += 2;
      literal = i;
      continue;
    }
    if (c == '{') {
      std::size_t j = i + 1;
      std::size_t index = 0;
      // Nine digits at most: more cannot name an argument and would overflow.
      while (j < pattern.size() && j - i <= 9 && pattern[j] >= '0' && pattern[j] <= '9') {
        index = index * 10 + static_cast<std::size_t>(pattern[j] - '0');
        ++j;
      }
      if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && index < args.size()) {
        if (!flush(i) || !sink.Put(args[index])) return false;
        i = j + 1;
        literal = i;
        continue;
      }
    }
    ++i;
  }
  return flush(pattern.size());
}

template <class F>
F RoundHalfEvenT(F v) {
  // From 2^(mantissa bits) up every value is an integer (and NaN/inf pass).
  constexpr F kAllIntegers = static_cast<F>(std::uint64_t{1} << (std::numeric_limits<F>::digits - 1));
  if (!(std::abs(v) < kAllIntegers)) return v;
  const F down = std::floor(v);
  const F fraction = v - down;  // exact in this range
  if (fraction < F(0.5)) return down;
  if (fraction > F(0.5)) return down + 1;
  return std::fmod(down, F(2)) == 0 ? down : down + 1;
}

template <class F>
int RoundToIntT(F v) {
  if (std::isnan(v)) return 0;
  const double r = static_cast<double>(RoundHalfEvenT(v));
  if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(r);
}

template <class F>
std::string FixedString(F v, int decimals) {
  char text[kFixedCapacity];
  return std::string(text, WriteFixed(text, v, decimals));
}

template <class F>
void FixedIntoString(std::string& out, F v, int decimals) {
  char text[kFixedCapacity];
  out.assign(text, WriteFixed(text, v, decimals));
}

template <class F>
std::string_view FixedIntoSpan(std::span<char> buf, F v, int decimals) {
  char text[kFixedCapacity];
  return CopyOut(buf, text, WriteFixed(text, v, decimals));
}

}  // namespace

std::string FormatFixed(double v, int decimals) { return FixedString(v, decimals); }
std::string FormatFixed(float v, int decimals) { return FixedString(v, decimals); }
void FormatFixedInto(std::string& out, double v, int decimals) { FixedIntoString(out, v, decimals); }
void FormatFixedInto(std::string& out, float v, int decimals) { FixedIntoString(out, v, decimals); }
std::string_view FormatFixedInto(std::span<char> buf, double v, int decimals) { return FixedIntoSpan(buf, v, decimals); }
std::string_view FormatFixedInto(std::span<char> buf, float v, int decimals) { return FixedIntoSpan(buf, v, decimals); }

std::string FormatPadded(int v, int width) {
  char text[kPaddedCapacity];
  return std::string(text, WritePadded(text, v, width));
}

void FormatPaddedInto(std::string& out, int v, int width) {
  char text[kPaddedCapacity];
  out.assign(text, WritePadded(text, v, width));
}

std::string_view FormatPaddedInto(std::span<char> buf, int v, int width) {
  char text[kPaddedCapacity];
  return CopyOut(buf, text, WritePadded(text, v, width));
}

double RoundHalfEven(double v) { return RoundHalfEvenT(v); }
float RoundHalfEven(float v) { return RoundHalfEvenT(v); }
int RoundToInt(double v) { return RoundToIntT(v); }
int RoundToInt(float v) { return RoundToIntT(v); }

std::string FormatPattern(std::string_view pattern, std::span<const std::string_view> args) {
  std::string out;
  FormatPatternInto(out, pattern, args);
  return out;
}

void FormatPatternInto(std::string& out, std::string_view pattern, std::span<const std::string_view> args) {
  out.clear();
  StringSink sink{out};
  WritePattern(sink, pattern, args);
}

std::string_view FormatPatternInto(std::span<char> buf, std::string_view pattern,
                                   std::span<const std::string_view> args) {
  SpanSink sink{buf};
  if (!WritePattern(sink, pattern, args)) return {};
  return std::string_view(buf.data(), sink.size);
}

}  // namespace engine
