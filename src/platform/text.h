// Text in the program's own code page (Windows-1251) and conversions at its borders.
//
// The core keeps text as std::string of Windows-1251 bytes, one byte per character.
// Russian literals are written in UTF-8 source and become Windows-1251 at compile time
// through the "..."_w literal; a character outside Windows-1251 is a compile error.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace text_detail {

// Unicode code points of Windows-1251 bytes 0x80..0xFF (0 where the byte is unassigned).
inline constexpr std::array<char16_t, 128> kCp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    // 0xC0..0xFF: А..я
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A,
    0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425,
    0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430,
    0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446,
    0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

// Windows-1251 byte of a code point, or -1 when the code page has none.
constexpr int Cp1251ByteOf(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  for (std::size_t i = 0; i < kCp1251High.size(); ++i)
    if (kCp1251High[i] != 0 && kCp1251High[i] == cp) return static_cast<int>(0x80 + i);
  return -1;
}

// Decodes one UTF-8 sequence at s[i]; advances i. Returns U+FFFD for a malformed sequence.
constexpr char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 6 ? 1 : (b0 >> 4) == 14 ? 2 : (b0 >> 3) == 30 ? 3 : -1;
  if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = extra == 0 ? b0 : b0 & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b >> 6) != 2) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += extra + 1;
  return cp;
}

template <std::size_t N>
struct Utf8Literal {
  char chars[N]{};
  constexpr Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) chars[i] = s[i];
  }
  constexpr std::string_view view() const { return {chars, N - 1}; }
};

template <Utf8Literal S>
constexpr std::size_t Cp1251Length() {
  std::size_t n = 0;
  for (std::size_t i = 0; i < S.view().size(); ++n) DecodeUtf8(S.view(), i);
  return n;
}

template <Utf8Literal S>
struct Cp1251Literal {
  static constexpr std::array<char, Cp1251Length<S>() + 1> bytes = [] {
    std::array<char, Cp1251Length<S>() + 1> out{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < S.view().size();) {
      const int b = Cp1251ByteOf(DecodeUtf8(S.view(), i));
      if (b < 0) throw "character outside Windows-1251 in a _w literal";
      out[n++] = static_cast<char>(b);
    }
    return out;
  }();
};

}  // namespace text_detail

namespace text {

// UTF-8 to Windows-1251; a character the code page lacks becomes '?'.
std::string Utf8ToCp1251(std::string_view utf8);
// Windows-1251 to UTF-8; an unassigned byte (0x98) becomes U+FFFD.
std::string Cp1251ToUtf8(std::string_view cp1251);

// Upper and lower case of Windows-1251 text (Latin and Cyrillic letters).
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);

// Leading and trailing blanks and control characters removed, as the toolkit's Trim does.
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

// Copy(s, index, count): count characters from position index (counted from 1), as far as
// s reaches; empty when index lies beyond s.
std::string Copy(std::string_view s, std::size_t index, std::size_t count);

}  // namespace text

// The run-time library's error for a text that is no integer, or none that fits 32 bits.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace text {

// Raises EConvertError "'<s>' is not a valid integer value".
[[noreturn]] void RaiseNotAnInteger(std::string_view s);

}  // namespace text

#if defined(__clang__) && __clang_major__ < 16
// clang before 16 crashes on literal operator templates inside static initialisers, so
// under it (the fuzzing build) the literal converts at run time; the result is the same.
inline std::string operator""_w(const char* utf8, std::size_t size) {
  return text::Utf8ToCp1251(std::string_view(utf8, size));
}
#else
// "Текст"_w: the Windows-1251 bytes of a UTF-8 literal, checked at compile time.
template <text_detail::Utf8Literal S>
std::string operator""_w() {
  constexpr auto& b = text_detail::Cp1251Literal<S>::bytes;
  return std::string(b.data(), b.size() - 1);
}
#endif
