/*
 * Turns arbitrary bytes into text that can be shown on one line of a message, and finds the line
 * and column of a JSON syntax error. Printable and Quoted both go through EscapeInto, which
 * decodes one character at a time with DecodeUtf8At and escapes what would not print plainly.
 * Bytes that are not valid UTF-8 are escaped singly, so no input is refused.
 */
#include "engine/core/MessageText.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using json = nlohmann::json;

// The escaped form of one character.
void AppendPrintable(std::string& out, std::string_view text, std::size_t i, const Utf8Char& d) {
  char code[16];
  if (d.codePoint < 0 || (IsControlChar(d.codePoint) && d.codePoint < 0x80)) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\n') out += "\\n";
    else if (byte == '\t') out += "\\t";
    else if (byte == '\r') out += "\\r";
    else {
      std::snprintf(code, sizeof code, "\\x%02X", byte);
      out += code;
    }
  } else if (IsControlChar(d.codePoint)) {
    std::snprintf(code, sizeof code, "\\u%04X", static_cast<unsigned>(d.codePoint));
    out += code;
  } else if (d.codePoint == '\\' || d.codePoint == '\'') {
    // Escaping the backslash keeps a literal \n in the text distinct from a newline; escaping the
    // quote keeps it from ending Quoted's text early.
    out += '\\';
    out += static_cast<char>(d.codePoint);
  } else {
    out.append(text.substr(i, d.length));
  }
}

// Appends the escaped text, at most `most` bytes of it; false when it was cut.
bool EscapeInto(std::string& out, std::string_view s, std::size_t most) {
  const std::size_t start = out.size();
  for (std::size_t i = 0; i < s.size();) {
    const Utf8Char d = DecodeUtf8At(s, i);
    const std::size_t before = out.size();
    AppendPrintable(out, s, i, d);
    // The limit counts escaped bytes, and a character that overruns it is removed whole. With a
    // limit of 5, "abcd" and a newline need 6, so "abcd" stays and no half escape is left.
    if (out.size() - start > most) {
      out.resize(before);
      return false;
    }
    i += d.length;
  }
  return true;
}

std::string CutNote(std::string_view s) { return "... (" + std::to_string(s.size()) + " bytes in all)"; }

// Where the parser stopped: a SAX handler that accepts everything and keeps
// the position of the first error.
class ErrorSpot final : public nlohmann::json_sax<json> {
 public:
  std::size_t position = std::string::npos;
  std::size_t tokenLength = 0;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t at, const std::string& lastToken, const nlohmann::detail::exception&) override {
    // Returning false below ends the parse, so the first error is the one kept.
    position = at;
    tokenLength = lastToken.size();
    return false;
  }
};

}  // namespace

// Needs i < s.size(). Any malformed sequence yields code point -1 and length 1, so the caller
// moves on by one byte and can pick up the next good character.
Utf8Char DecodeUtf8At(std::string_view s, std::size_t i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  if (lead < 0x80) return {lead, 1};
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || i + length > s.size()) return {-1, 1};
  // The mask strips the length bits from the lead byte. For E2 82 AC it leaves 2; the next two
  // bytes add six bits each, giving 0x82 and then 0x20AC.
  std::int32_t cp = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(s[i + k]);
    if ((next & 0xC0) != 0x80) return {-1, 1};
    cp = (cp << 6) | (next & 0x3F);
  }
  // Indexed by length, the smallest code point that needs that many bytes. C0 80 decodes to 0,
  // below 0x80, and is rejected as overlong; surrogates and values past 0x10FFFF are rejected too.
  constexpr std::int32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kShortest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {-1, 1};
  return {cp, length};
}

// Besides the C0 and C1 controls this takes in the Unicode line and paragraph separators and the
// direction marks, which could break or reorder a line of output.
bool IsControlChar(std::int32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x200E || cp == 0x200F || cp == 0x2028 || cp == 0x2029 ||
         (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

std::string Printable(std::string_view s, std::size_t most) {
  std::string out;
  if (!EscapeInto(out, s, most)) out += CutNote(s);
  return out;
}

std::string Quoted(std::string_view s, std::size_t most) {
  std::string out = "'";
  const bool whole = EscapeInto(out, s, most);
  out += '\'';
  // A cut text closes its quote before saying how long it was.
  if (!whole) out += CutNote(s);
  return out;
}

// Parses the text again only to find the spot; the result is empty when the text parses or the
// parser throws.
std::string JsonErrorSpot(std::string_view text) {
  ErrorSpot spot;
  try {
    json::sax_parse(text.begin(), text.end(), &spot);
  } catch (const json::exception&) {
    return {};
  }
  if (spot.position == std::string::npos) return {};
  // The token that failed starts its length before where the parser stopped.
  const std::size_t at = std::min(text.size(), spot.position - std::min(spot.position, spot.tokenLength));
  // For "[1,", a newline and "2 x]" with at = 6, one newline comes before, so the line is 2; that
  // line starts at 4, so the column is 3. Columns count bytes, not characters.
  const std::string_view before = text.substr(0, at);
  const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
  return " at line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
}

}  // namespace engine
