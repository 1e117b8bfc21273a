#pragma once
// The enciphered punch file. A clock with option bit 7 keeps its punch file
// enciphered; each write of the punch-file writer appends one plain section
// to it through EncriptarArchivo.
//
// Format (byte positions counted from 1):
//   1     key byte: bits 2-4 the method number 0-7, bits 0, 1, 5, 6, 7 random
//   2     'E' ^ byte 1 ^ encabezadoE
//   3     'N' ^ byte 2 ^ encabezadoN
//   4     'C' ^ byte 3 ^ encabezadoC
//   5...  body: for a plain byte x written at position P,
//           byte P = ((P * multiplicador) mod 256) ^ x ^ byte (P - 1);
//         after a plain line feed (10) whose body byte is c, (c & 3) random
//         filler bytes follow, stored as drawn (they are the "previous byte"
//         of whatever follows them).
// Every section appended later first renews bits 5-7 of the key byte and
// re-chains the whole file to it (each byte from position 2 on becomes
// old ^ old previous ^ new previous, which is old ^ (old key ^ new key)).
// Bits 0-4 of the key never change, so the method number and each body
// byte's filler count (its two low bits) survive every re-chaining.
//
// The four constants are part of the format: a file can only be read with
// the constants it was written with. Their defaults below are the values of
// this program; the settings may carry others for sites that need them.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace vw {

struct ConstantesCifrado {
  uint8_t encabezadoE = 0xA7;   // combined with the letter 'E' at position 2
  uint8_t encabezadoN = 0x3C;   // 'N' at position 3
  uint8_t encabezadoC = 0xD5;   // 'C' at position 4
  // The position mask's multiplier. It is odd, so that the mask runs through
  // all 256 values over any 256 consecutive positions.
  uint8_t multiplicador = 0x9D;
  bool operator==(const ConstantesCifrado&) const = default;
};

// A source of random bytes: the method number (a byte's low three bits), the
// key's random bits and the filler bytes. Tests give a fixed sequence.
using FuenteAzar = std::function<uint8_t()>;

// Random bytes from the system's entropy source, different in every run.
FuenteAzar AzarDelSistema();

// One write to an enciphered file, as a stream: the old file's bytes go
// through Recifrar in order, in pieces of any size, and come back chained to
// the renewed key (the first byte is the key itself); then Agregar gives the
// bytes that follow them: the new section, behind a new header when there
// were no old bytes. The random bytes are drawn in the order the format
// fixes, so the same old file, section and random bytes give the same bytes.
class CifradoAgregado {
 public:
  CifradoAgregado(const ConstantesCifrado& constantes, const FuenteAzar& azar)
      : constantes_(constantes), azar_(azar) {}
  void Recifrar(char* bytes, std::size_t cantidad);
  std::string Agregar(std::string_view plano);

 private:
  ConstantesCifrado constantes_;
  const FuenteAzar& azar_;  // the caller's, for the whole write
  uint64_t largo_ = 0;     // bytes of the file so far
  uint8_t diferencia_ = 0;  // old key ^ new key: what re-chaining adds to each byte
  uint8_t ultimo_ = 0;     // the file's last byte so far, as re-chained
};

// The enciphered file after appending `plano` to `cifrado` (empty: a new
// file with a new header), in memory. Pure: the same inputs and random bytes
// give the same output.
std::string CifrarAgregando(std::string_view cifrado, std::string_view plano,
                            const ConstantesCifrado& constantes, const FuenteAzar& azar);

// Appends the bytes `plano`, enciphered, to the enciphered file `destino`
// (created when missing) in one pass: the old file is read once, the
// re-chained file and the new section go to one temporary file beside it,
// which replaces it (fsync, rename). A failure leaves the earlier file
// whole. False when `destino` exists but cannot be read, or the result
// cannot be written.
bool EncriptarArchivo(const std::filesystem::path& destino, std::string_view plano,
                      const ConstantesCifrado& constantes, const FuenteAzar& azar);

}  // namespace vw
