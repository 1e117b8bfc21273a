/*
 * Builds the module's packets and takes them apart, using the same check word in both directions.
 * Sending goes through ArmarPaquete, with Acknowledge as a ready-made case; receiving asks
 * LargoDePaquete how many bytes to wait for and then hands the whole packet to PacketAnalisis.
 * Numbers in the header go low byte first, but check words and the acknowledge's status go high
 * byte first, so BytesPalabra does not serve for those.
 */
#include "fingerprint/older_packet.h"

namespace vw::huella::anterior {

namespace {

constexpr char kInicio1 = 0x55;
constexpr char kInicio2 = 0x20;
constexpr char kFinCabecera = static_cast<char>(0xAA);

// char may be signed: without the cast a byte such as AA could widen to a negative number and
// spoil the shifts and comparisons.
uint8_t Byte(std::string_view b, std::size_t i) { return static_cast<uint8_t>(b[i]); }

}  // namespace

// For 55 20 01 the pair leaves 55 and 20, the last byte turns 20 into 21, and the result is 5521.
// No bytes give 0.
uint16_t CheckSumDe(std::string_view bytes) {
  uint8_t par = 0, impar = 0;
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    par ^= Byte(bytes, i);
    impar ^= Byte(bytes, i + 1);
  }
  // An odd last byte forms a word whose high byte is 0: it folds into the
  // low byte of the check word.
  if (i < bytes.size()) impar ^= Byte(bytes, i);
  return static_cast<uint16_t>((par << 8) | impar);
}

std::string BytesCheckSum(std::string_view bytes) {
  const uint16_t c = CheckSumDe(bytes);
  return {static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)};
}

uint16_t Palabra(std::string_view b, std::size_t i) {
  // The 0 looks like a stored 0, so a caller that must tell them apart checks the length itself.
  if (i + 2 > b.size()) return 0;
  return static_cast<uint16_t>(Byte(b, i) | (Byte(b, i + 1) << 8));
}

uint32_t PalabraDoble(std::string_view b, std::size_t i) {
  if (i + 4 > b.size()) return 0;
  return static_cast<uint32_t>(Palabra(b, i)) | (static_cast<uint32_t>(Palabra(b, i + 2)) << 16);
}

std::string BytesPalabra(uint16_t n) { return {static_cast<char>(n & 0xFF), static_cast<char>(n >> 8)}; }

std::string BytesPalabraDoble(uint32_t n) {
  return BytesPalabra(static_cast<uint16_t>(n & 0xFFFF)) + BytesPalabra(static_cast<uint16_t>(n >> 16));
}

std::string ArmarHeader(const Paquete& p) {
  std::string h;
  h.reserve(kLargoCabecera);
  h += kInicio1;
  h += kInicio2;
  h += static_cast<char>(p.NumeroPaquete);
  h += static_cast<char>(p.CantidadPaquetes);
  h += BytesPalabra(p.Opcode);
  h += BytesPalabra(static_cast<uint16_t>(p.Datos.size()));
  h += static_cast<char>(p.EstadoConexion);
  h += static_cast<char>(p.IdConexion);
  h += static_cast<char>(p.Reservado1);
  h += static_cast<char>(p.Reservado2);
  h += static_cast<char>(p.Reservado3);
  h += kFinCabecera;
  // Has to come last: it covers the 14 bytes appended so far.
  h += BytesCheckSum(h);
  return h;
}

bool CabeEnPaquete(std::string_view datos) { return datos.size() <= kMaximoDatos; }

std::string ArmarPaquete(const Paquete& p) {
  std::string b = ArmarHeader(p);
  // Without data there is no second check word either, which matches the bare 16 bytes
  // LargoDePaquete announces for length 0.
  if (!p.Datos.empty()) b += p.Datos + BytesCheckSum(p.Datos);
  return b;
}

std::string Acknowledge(uint16_t estado) {
  Paquete a;
  a.Opcode = kOpcodeAcknowledge;
  // The status travels as it reads, high byte first ("0003": 00 03).
  a.Datos = {static_cast<char>(estado >> 8), static_cast<char>(estado & 0xFF)};
  return ArmarPaquete(a);
}

std::string PaqueteAcknowledge() { return Acknowledge(kTransmisionCorrecta); }

std::size_t LargoDePaquete(std::string_view recibido) {
  if (recibido.size() < kLargoInicio) return kLargoInicio;
  // The length is used here before the header is verified; the mask limits what a damaged one can
  // ask for to 16 + 4095 + 2 = 4113 bytes.
  const std::size_t n = Palabra(recibido, 6) & kMascaraLargo;
  return n == 0 ? kLargoCabecera : kLargoCabecera + n + 2;
}

PaqueteLeido PacketAnalisis(std::string_view b) {
  PaqueteLeido r;
  if (b.size() < kLargoCabecera) {
    r.fallo = FalloPaquete::Largo;
    return r;
  }
  // The header is verified before its length is relied on, so a damaged length word is normally
  // reported as Cabecera, not Largo.
  if (b[0] != kInicio1 || b[1] != kInicio2 || b[13] != kFinCabecera ||
      CheckSumDe(b.substr(0, 14)) != static_cast<uint16_t>((Byte(b, 14) << 8) | Byte(b, 15))) {
    r.fallo = FalloPaquete::Cabecera;
    return r;
  }
  // The receiver took exactly what the header announced; anything else is
  // no packet to split.
  if (b.size() != LargoDePaquete(b)) {
    r.fallo = FalloPaquete::Largo;
    return r;
  }
  // Filled in before the data are checked, so that after ChecksumDatos the opcode still tells the
  // codecs whether the damaged packet was the one awaited. Datos stays empty then.
  Paquete& p = r.paquete;
  p.NumeroPaquete = Byte(b, 2);
  p.CantidadPaquetes = Byte(b, 3);
  p.Opcode = Palabra(b, 4);
  p.EstadoConexion = Byte(b, 8);
  p.IdConexion = Byte(b, 9);
  p.Reservado1 = Byte(b, 10);
  p.Reservado2 = Byte(b, 11);
  p.Reservado3 = Byte(b, 12);
  const std::size_t n = Palabra(b, 6) & kMascaraLargo;
  if (n > 0) {
    const std::string_view datos = b.substr(kLargoCabecera, n);
    const std::string_view suma = b.substr(kLargoCabecera + n, 2);
    if (CheckSumDe(datos) != static_cast<uint16_t>((Byte(suma, 0) << 8) | Byte(suma, 1))) {
      r.fallo = FalloPaquete::ChecksumDatos;
      return r;
    }
    p.Datos = std::string(datos);
  }
  return r;
}

}  // namespace vw::huella::anterior
