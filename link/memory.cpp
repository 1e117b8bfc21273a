/*
 * Reads and writes clock memory over the link by building text commands, "9" or "W" followed by a
 * hex address. The 16-bit and 24-bit entry points share one block reader, one range reader and one
 * two-command writer, and differ only in the address formatter, mask and frame sizes they pass in.
 * A range read goes through the block reader 16 bytes at a time and trims the total to the length
 * asked. Failures travel back as the ResultadoEnlace of the step that stopped.
 */
#include "link/memory.h"

#include "link/command_engine.h"
#include "link/link_support.h"
#include "platform/cp1252.h"
#include "platform/hex_digits.h"
#include "platform/runtime.h"

namespace vw {

namespace {

// Each turn of the loop sends the whole command again and then waits for its answer, so a repeated
// read never reuses part of an earlier one.
ResultadoEnlace LeerBloqueCon(Enlace& e, int indice, const std::string& direccionHex,
                              const Cancelacion& cancelar) {
  const std::string comando = "9" + direccionHex;
  // The answer of a read is taken once; a bad one is asked for again with
  // the same read, a bounded number of times.
  const OpcionesIntercambio respuesta = OpcionesRespuesta(e, indice, ReglaRespuesta::UnaVez);
  ResultadoEnlace ultimo = Fallido(MotivoFallo::SinRespuesta, indice, comando);
  for (int vez = 0; vez < kLecturasPorBloque; ++vez) {
    ResultadoEnlace r = EnviarComando(e, indice, comando, cancelar);
    // A failed send ends the call at once; only a bad answer uses up the loop's reads.
    if (!r) return r;
    r = RecibirRespuesta(e, indice, comando, kLargoRespuestaBloque, ReglaRespuesta::UnaVez, respuesta, cancelar);
    if (r) {
      // Position 0 is the STX, so the 32 data digits are positions 1 to 32; ETX and BCC follow
      // them.
      const std::string datos = r.trama.substr(1, 32);
      if (EsHex(datos)) {
        r.datos = UCase(datos);
        return r;
      }
      // An answer that arrived whole but holds other characters becomes a failure, so it takes the
      // same retry path as one that did not arrive.
      r = Fallido(MotivoFallo::DatosNoHex, indice, comando, vez + 1);
    }
    // An operator who cancelled gets no more reads of this block.
    if (r.Cancelado()) return r;
    ultimo = r;
  }
  ultimo.RespuestaOk = false;
  return ultimo;
}

// `leer` gets an address already masked to the address space. With `direccion` 0x0100 and `largo`
// 20 the loop reads 0x0100 and 0x0110, 32 bytes, and the trims below leave 20 bytes and 40 digits.
template <typename Lector>
LecturaMemoria LeerMemoriaCon(int indice, int64_t direccion, int64_t largo, int64_t mascara, Lector leer) {
  LecturaMemoria m;
  m.resultado = Logrado(indice, "9");
  if (largo <= 0) return m;
  bool recortado = false;
  if (largo > kMaximoLecturaMemoria) {
    largo = kMaximoLecturaMemoria;
    recortado = true;
  }
  for (int64_t a = direccion; a <= direccion + largo - 1; a += 16) {
    // Only the address sent is masked; `a` keeps growing so the loop can end. Under the 16-bit
    // mask, 0x10000 is read as 0x0000.
    m.resultado = leer(a & mascara);
    if (!m.resultado) break;
    m.hex += m.resultado.datos;
    m.texto += BytesDeHex(m.resultado.datos);
  }
  // These cuts only shorten: after a failed block the texts stay as short as what was read,
  // without padding.
  if (static_cast<int64_t>(m.texto.size()) > largo) m.texto.resize(static_cast<std::size_t>(largo));
  if (static_cast<int64_t>(m.hex.size()) > 2 * largo) m.hex.resize(static_cast<std::size_t>(2 * largo));
  // A clipped request fails even when its blocks were all read, so the caller cannot take the part
  // for the whole.
  if (recortado) m.resultado.RespuestaOk = false;
  // Until here `datos` held at most the last block; callers get the whole range's digits.
  m.resultado.datos = m.hex;
  return m;
}

}  // namespace

// Zeros go in front and the rightmost digits are kept: 0x1A3 gives "00001A3", then "01A3".
std::string DireccionHex16(int64_t d) { return Right("0000" + Hex(d & 0xFFFF), 4); }
std::string DireccionHex24(int64_t d) { return Right("000000" + Hex(d & 0xFFFFFF), 6); }

// An odd last digit is ignored. A bad pair still yields a byte, so later bytes keep their
// positions.
std::string BytesDeHex(std::string_view hex) {
  std::string r;
  r.reserve(hex.size() / 2);
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    const int b = ByteDeHex(hex, i);
    r += static_cast<char>(b < 0 ? 0 : b);
  }
  return r;
}

// An empty text passes, as there is no digit to reject.
bool EsHex(std::string_view texto) {
  for (char c : texto)
    if (ValorDigitoHex(c) < 0) return false;
  return true;
}

ResultadoEnlace LeerBloque(Enlace& e, int indice, int64_t direccion, const Cancelacion& cancelar) {
  return LeerBloqueCon(e, indice, DireccionHex16(direccion), cancelar);
}

ResultadoEnlace LeerBloque24(Enlace& e, int indice, int64_t direccion, const Cancelacion& cancelar) {
  return LeerBloqueCon(e, indice, DireccionHex24(direccion), cancelar);
}

LecturaMemoria LeerMemoria(Enlace& e, int indice, int64_t direccion, int64_t largo,
                           const Cancelacion& cancelar) {
  return LeerMemoriaCon(indice, direccion, largo, 0xFFFF,
                        [&](int64_t a) { return LeerBloque(e, indice, a, cancelar); });
}

LecturaMemoria LeerMemoria24(Enlace& e, int indice, int64_t direccion, int64_t largo,
                             const Cancelacion& cancelar) {
  return LeerMemoriaCon(indice, direccion, largo, 0xFFFFFF,
                        [&](int64_t a) { return LeerBloque24(e, indice, a, cancelar); });
}

namespace {

// A write goes out as one command when its data fits in one frame
// (`porComando` hex digits), otherwise as two: the first `porComando`
// digits, then up to `segundo` digits at the address that follows them.
ResultadoEnlace Escribir(Enlace& e, int indice, const std::string& comando, const Cancelacion& cancelar) {
  return EnviarComando(e, indice, comando, cancelar);
}

// With `porComando` 32, 48 digits go as 32 at the address and 16 at the address plus 16 bytes. If
// the second command fails, the first part has already been sent and is not undone.
ResultadoEnlace EscribirEnUnoODos(Enlace& e, int indice, int64_t direccion, const std::string& hex,
                                  const Cancelacion& cancelar, std::string (*direccionHex)(int64_t),
                                  std::size_t porComando, std::size_t segundo) {
  if (hex.size() <= porComando) return Escribir(e, indice, "W" + direccionHex(direccion) + hex, cancelar);
  ResultadoEnlace r = Escribir(e, indice, "W" + direccionHex(direccion) + hex.substr(0, porComando), cancelar);
  if (!r) return r;
  return Escribir(e, indice,
                       "W" + direccionHex(direccion + static_cast<int64_t>(porComando / 2)) +
                           hex.substr(porComando, segundo),
                       cancelar);
}

}  // namespace

ResultadoEnlace EscribirMemoria(Enlace& e, int indice, int64_t direccion, const std::string& hex,
                                const Cancelacion& cancelar) {
  return EscribirEnUnoODos(e, indice, direccion, hex, cancelar, DireccionHex16, 16, std::string::npos);
}

ResultadoEnlace EscribirMemoria24(Enlace& e, int indice, int64_t direccion, const std::string& hex,
                                  const Cancelacion& cancelar) {
  return EscribirEnUnoODos(e, indice, direccion, hex, cancelar, DireccionHex24, 32, 32);
}

ResultadoEnlace EscribirMemoriaLarga(Enlace& e, int indice, int64_t direccion, const std::string& hex,
                                     const Cancelacion& cancelar) {
  ResultadoEnlace r = Logrado(indice, "W");
  int64_t a = direccion;
  // The window events run between two writes: the line stays busy there
  // too, so that nothing started from them (a session, a scheduled
  // capture) takes it from the writes still to come.
  const OcupacionLinea ocupada(e.estado);
  for (std::size_t p = 0; p < hex.size(); p += 32) {
    const std::string parte = hex.substr(p, 32);
    r = Escribir(e, indice, "W" + DireccionHex24(a) + parte, cancelar);
    if (!r) return r;
    a += 16;
    e.vista.TextoConsola("comunicandose  " + Hex(a));
    e.entorno.bomba.Procesar();
    // A part under 32 digits is the last one; when the length is an exact multiple of 32, the loop
    // condition ends the write instead.
    if (parte.size() < 32) return r;
  }
  return r;
}

}  // namespace vw
