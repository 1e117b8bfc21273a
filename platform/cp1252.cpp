/*
 * Converts text between Windows-1252, UTF-8 and UTF-16, and changes case directly on Windows-1252
 * bytes. The conversions meet at the Unicode code point: one side decodes its input to a code
 * point, the other looks it up in kTabla or encodes it as UTF-8. LeerSecuencia is the one UTF-8
 * decoder, shared by the conversion and by the PareceUtf8 test, so both agree on what is well
 * formed. The functions keep no state between calls.
 */
#include "platform/cp1252.h"

#include <array>
#include <cstdint>
#include <optional>

namespace vw {
namespace {

// Code points of the bytes 0x80-0x9F; the rest of 0xA0-0xFF equals Latin-1.
// The five unassigned bytes keep the C1 control of the same value.
constexpr std::array<char32_t, 32> kAltos80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The 128 code points of bytes 0x80-0xFF.
constexpr std::array<char32_t, 128> TablaAltos() {
  std::array<char32_t, 128> t{};
  for (int i = 0; i < 32; ++i) t[i] = kAltos80[i];
  // From index 32 on, the code point is the byte itself: index 0x71 gives 0xF1, which is ñ.
  for (int i = 32; i < 128; ++i) t[i] = static_cast<char32_t>(0x80 + i);
  return t;
}
constexpr std::array<char32_t, 128> kTabla = TablaAltos();

char32_t CodigoDeByte(unsigned char b) { return b < 0x80 ? b : kTabla[b - 0x80]; }

// Searches the table backwards from code point to byte. ASCII returns early, so the scan of 128
// entries is paid just by higher characters. The table holds no value twice, so the first match is
// the only one.
std::optional<unsigned char> ByteDeCodigo(char32_t c) {
  if (c < 0x80) return static_cast<unsigned char>(c);
  for (int i = 0; i < 128; ++i) {
    if (kTabla[i] == c) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

// Appends the code point in the shortest UTF-8 form, six bits to each continuation byte. The euro
// sign, 0x20AC, takes the three-byte branch and gives E2 82 AC.
void AgregarUtf8(std::string& salida, char32_t c) {
  if (c < 0x80) {
    salida += static_cast<char>(c);
  } else if (c < 0x800) {
    salida += static_cast<char>(0xC0 | (c >> 6));
    salida += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    salida += static_cast<char>(0xE0 | (c >> 12));
    salida += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    salida += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    salida += static_cast<char>(0xF0 | (c >> 18));
    salida += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    salida += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    salida += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one well-formed UTF-8 sequence at `i` (overlong forms, surrogates
// and values past U+10FFFF rejected). Returns the code point and its length.
struct Secuencia {
  char32_t codigo;
  size_t largo;
};
// The first byte sets the length, the payload bits it carries and the smallest value that length
// may encode. The caller must pass an `i` inside the text, since s[i] is read before any length
// check.
std::optional<Secuencia> LeerSecuencia(std::string_view s, size_t i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  size_t largo;
  char32_t c;
  char32_t minimo;
  if (b0 < 0x80) return Secuencia{b0, 1};
  if ((b0 & 0xE0) == 0xC0) {
    largo = 2, c = b0 & 0x1F, minimo = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    largo = 3, c = b0 & 0x0F, minimo = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    largo = 4, c = b0 & 0x07, minimo = 0x10000;
  } else {
    return std::nullopt;
  }
  // A sequence cut off by the end of the text is refused before its missing bytes are read.
  if (i + largo > s.size()) return std::nullopt;
  for (size_t k = 1; k < largo; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (b & 0x3F);
  }
  // `minimo` catches overlong forms: C0 AF decodes to 0x2F, below the 0x80 a two-byte sequence
  // must reach.
  if (c < minimo || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  return Secuencia{c, largo};
}

}  // namespace

std::string Utf8DeWin1252(std::string_view win1252) {
  std::string salida;
  salida.reserve(win1252.size() + win1252.size() / 4);
  for (char ch : win1252) AgregarUtf8(salida, CodigoDeByte(static_cast<unsigned char>(ch)));
  return salida;
}

std::string Win1252DeUtf8(std::string_view utf8) {
  std::string salida;
  salida.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const auto sec = LeerSecuencia(utf8, i);
    // Moving on by a single byte lets decoding pick up again at the next one. In the bytes 61 F1
    // 6F, F1 announces four bytes but two remain, so it is copied as it is and "año" comes through
    // unchanged.
    if (!sec) {
      // Not UTF-8 here: the byte is taken as Windows-1252 already.
      salida += utf8[i];
      ++i;
      continue;
    }
    const auto byte = ByteDeCodigo(sec->codigo);
    salida += byte ? static_cast<char>(*byte) : '?';
    i += sec->largo;
  }
  return salida;
}

std::optional<TextoDeUtf16> Win1252DeUtf16(std::string_view bytes) {
  if (bytes.size() < 2) return std::nullopt;
  const auto b0 = static_cast<unsigned char>(bytes[0]);
  const auto b1 = static_cast<unsigned char>(bytes[1]);
  const bool menorPrimero = b0 == 0xFF && b1 == 0xFE;
  if (!menorPrimero && !(b0 == 0xFE && b1 == 0xFF)) return std::nullopt;
  // Reads the 16-bit unit at byte offset `i` in the order the mark gave. Callers check that i + 1
  // is inside the text first.
  const auto unidad = [&](size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return menorPrimero ? static_cast<char32_t>(a | (b << 8)) : static_cast<char32_t>((a << 8) | b);
  };
  TextoDeUtf16 t;
  t.texto.reserve(bytes.size() / 2);
  const auto sinForma = [&] {
    // The position is taken before the '?' is added, so it is the index of that '?' itself.
    t.sinForma.push_back(t.texto.size());
    t.texto += '?';
  };
  size_t i = 2;
  while (i + 1 < bytes.size()) {
    char32_t c = unidad(i);
    i += 2;
    // A high half is joined just when a low half follows. Otherwise `i` stays on the next unit,
    // which is then read in its own right.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < bytes.size() && unidad(i) >= 0xDC00 && unidad(i) <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. Joining the pair first makes such a
      // character one '?' instead of two.
      c = 0x10000 + ((c - 0xD800) << 10) + (unidad(i) - 0xDC00);
      i += 2;
    }
    const auto byte = (c >= 0xD800 && c <= 0xDFFF) ? std::nullopt : ByteDeCodigo(c);
    if (byte) t.texto += static_cast<char>(*byte);
    else sinForma();
  }
  // The loop takes two bytes at a time, so a byte left here means an odd length. With the mark
  // alone nothing is left and the text is empty.
  if (i < bytes.size()) sinForma();
  return t;
}

bool PareceUtf8(std::string_view texto) {
  bool alto = false;
  size_t i = 0;
  while (i < texto.size()) {
    const auto sec = LeerSecuencia(texto, i);
    // One bad sequence settles the answer for the whole text. The bytes C3 B1 pass, while F1 6F
    // fails.
    if (!sec) return false;
    if (sec->largo > 1) alto = true;
    i += sec->largo;
  }
  return alto;
}

// Works on the unsigned value, as bytes from 0x80 up may be negative in a char. The four cases in
// the switch are pairs whose capital is not 0x20 below; bytes with no capital come back unchanged.
char MayusculaWin1252(char c) {
  const auto b = static_cast<unsigned char>(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 0x20);
  switch (b) {
    case 0x9A: return static_cast<char>(0x8A);  // š -> Š
    case 0x9C: return static_cast<char>(0x8C);  // œ -> Œ
    case 0x9E: return static_cast<char>(0x8E);  // ž -> Ž
    case 0xFF: return static_cast<char>(0x9F);  // ÿ -> Ÿ
    default: break;
  }
  // à..þ -> À..Þ, except ÷ (0xF7). ß (0xDF) and µ (0xB5) have no capital here.
  if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 0x20);
  return c;
}

char MinusculaWin1252(char c) {
  const auto b = static_cast<unsigned char>(c);
  if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 0x20);
  switch (b) {
    case 0x8A: return static_cast<char>(0x9A);
    case 0x8C: return static_cast<char>(0x9C);
    case 0x8E: return static_cast<char>(0x9E);
    case 0x9F: return static_cast<char>(0xFF);
    default: break;
  }
  // The mirror of the range in MayusculaWin1252: × (0xD7) is left out because adding 0x20 would
  // turn it into ÷, and the range stops before ß (0xDF).
  if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 0x20);
  return c;
}

// One byte in gives one byte out, so the length and the positions in the text are kept.
std::string UCase(std::string_view texto) {
  std::string s(texto);
  for (char& c : s) c = MayusculaWin1252(c);
  return s;
}

std::string LCase(std::string_view texto) {
  std::string s(texto);
  for (char& c : s) c = MinusculaWin1252(c);
  return s;
}

}  // namespace vw
