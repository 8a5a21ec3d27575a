#pragma once
// Text taken from outside the game (a data file, an input description, a
// library's error about them) as an error message shows it: on one line,
// bounded in length, and showing what it holds.
//
// Printable escapes every control character and every byte that is not
// UTF-8 ("\n", "\t", "\r", "\xNN" for single bytes and C0 and C1 controls,
// "\uNNNN" for the line and paragraph separators and the marks that reorder
// text), and the backslash and the single quote with a backslash, so that
// nothing in the text can break the line, reorder it or pass for the quote
// that closes it. Past `most` bytes of escaped text it stops, at a whole
// character, and says how long the text was: a file may hold a name of 50 MB.
//
// JsonErrorSpot finds where a JSON parser stopped, for the library's errors
// that do not say so (a number too large for a double has neither line nor
// column).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Enough of a name, a path or a piece of text to tell which it is.
inline constexpr std::size_t kMostShownBytes = 120;
// A library's own message about such text, which may quote a piece of it.
inline constexpr std::size_t kMostLibraryBytes = 300;

std::string Printable(std::string_view text, std::size_t most = kMostShownBytes);
// Printable text between single quotes.
std::string Quoted(std::string_view text, std::size_t most = kMostShownBytes);

// One character of UTF-8 text at byte i: its code point, or -1 for a byte that
// does not start a valid sequence (then `length` is 1).
struct Utf8Char {
  std::int32_t codePoint;
  std::size_t length;
};
Utf8Char DecodeUtf8At(std::string_view text, std::size_t i);
// C0 and C1 controls, line and paragraph separators, and the marks that turn
// text right to left: the characters that would break or reorder a line.
bool IsControlChar(std::int32_t codePoint);

// " at line L, column C" of where a JSON parser stops in text, or nothing when
// it parses.
std::string JsonErrorSpot(std::string_view text);

}  // namespace engine
