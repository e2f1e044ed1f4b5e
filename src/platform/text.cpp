/*
 * Converts between UTF-8 and Windows-1251, and does case mapping, trimming and substrings on the
 * single-byte text. The conversions use the tables and decoder of text_detail; the rest compares
 * byte codes directly, so the process's locale plays no part.
 */
#include "platform/text.h"

namespace text {

std::string Utf8ToCp1251(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  // The loop has no step of its own: DecodeUtf8 advances i past each character.
  for (std::size_t i = 0; i < utf8.size();) {
    const int b = text_detail::Cp1251ByteOf(text_detail::DecodeUtf8(utf8, i));
    out.push_back(b < 0 ? '?' : static_cast<char>(b));
  }
  return out;
}

std::string Cp1251ToUtf8(std::string_view cp1251) {
  std::string out;
  out.reserve(cp1251.size() * 2);
  for (char ch : cp1251) {
    const auto b = static_cast<unsigned char>(ch);
    char32_t cp = b < 0x80 ? b : text_detail::kCp1251High[b - 0x80];
    if (cp == 0) cp = 0xFFFD;
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      // Byte 0xC0 is U+0410, which becomes the two bytes D0 90.
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

namespace {

// Letters outside a..z, а..я and ё, such as the Ukrainian ones, come back unchanged. The pair of ё
// lies 16 codes away, not 32, hence its own case.
unsigned char UpperOf(unsigned char b) {
  if (b >= 'a' && b <= 'z') return b - 32;
  if (b >= 0xE0) return b - 32;  // а..я
  if (b == 0xB8) return 0xA8;    // ё
  return b;
}

unsigned char LowerOf(unsigned char b) {
  if (b >= 'A' && b <= 'Z') return b + 32;
  if (b >= 0xC0 && b <= 0xDF) return b + 32;  // А..Я
  if (b == 0xA8) return 0xB8;                 // Ё
  return b;
}

// Without the unsigned cast, Cyrillic bytes would be negative where char is signed and would be
// trimmed as blanks.
bool IsBlankOrControl(char ch) { return static_cast<unsigned char>(ch) <= ' '; }

}  // namespace

std::string UpperCase(std::string_view s) {
  std::string out(s);
  for (char& ch : out) ch = static_cast<char>(UpperOf(static_cast<unsigned char>(ch)));
  return out;
}

std::string LowerCase(std::string_view s) {
  std::string out(s);
  for (char& ch : out) ch = static_cast<char>(LowerOf(static_cast<unsigned char>(ch)));
  return out;
}

std::string TrimLeft(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && IsBlankOrControl(s[i])) ++i;
  return std::string(s.substr(i));
}

std::string TrimRight(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && IsBlankOrControl(s[n - 1])) --n;
  return std::string(s.substr(0, n));
}

std::string Trim(std::string_view s) { return TrimLeft(TrimRight(s)); }

std::string Copy(std::string_view s, std::size_t index, std::size_t count) {
  // Positions count from 1, so Copy("abcd", 2, 2) gives "bc"; a count reaching past the end is cut
  // off by substr.
  if (index < 1 || index > s.size()) return {};
  return std::string(s.substr(index - 1, count));
}

void RaiseNotAnInteger(std::string_view s) {
  throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
}

}  // namespace text
