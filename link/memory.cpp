#include "link/memory.h"

#include "link/answer.h"
#include "link/command_engine.h"
#include "link/link_support.h"
#include "platform/cp1252.h"
#include "platform/runtime.h"

namespace vw {

namespace {

int ValorHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

void LeerBloqueCon(Enlace& e, const std::string& direccionHex, std::string& hex32, bool& ok) {
  auto& s = e.estado;
  const int indice = e.config.RelojActual;
  const int repeticiones = s.IntentosComando > 0 ? s.IntentosComando : 5;
  for (int vez = 0; vez < repeticiones; ++vez) {
    ok = true;
    s.Comando = "9" + direccionHex;
    EnviarComando(e, indice, s.Comando, ok);
    if (!ok) return;
    std::string respuesta;
    RecibirRespuesta(e, kLargoRespuestaBloque, ok, respuesta);
    if (ok) {
      std::string datos = respuesta.substr(1, 32);
      if (EsHex(datos)) {
        hex32 = UCase(datos);
        return;
      }
      AnotarFallo(e, MotivoFallo::DatosNoHex, indice, "9" + direccionHex, vez + 1);
    }
    // An operator who cancelled gets no more reads of this block.
    if (s.UltimoFallo.motivo == MotivoFallo::Abortado) break;
  }
  ok = false;
}

template <typename Lector>
void LeerMemoriaCon(int64_t direccion, int64_t largo, std::string& texto,
                    std::string& hex, bool& ok, int64_t mascara, Lector leer) {
  texto.clear();
  hex.clear();
  if (largo <= 0) return;
  bool recortado = false;
  if (largo > kMaximoLecturaMemoria) {
    largo = kMaximoLecturaMemoria;
    recortado = true;
  }
  for (int64_t a = direccion; a <= direccion + largo - 1; a += 16) {
    std::string bloque;
    leer(a & mascara, bloque, ok);
    if (!ok) break;
    hex += bloque;
    texto += BytesDeHex(bloque);
  }
  if (static_cast<int64_t>(texto.size()) > largo) texto.resize(static_cast<std::size_t>(largo));
  if (static_cast<int64_t>(hex.size()) > 2 * largo) hex.resize(static_cast<std::size_t>(2 * largo));
  if (recortado) ok = false;
}

}  // namespace

std::string DireccionHex16(int64_t d) { return Right("0000" + Hex(d & 0xFFFF), 4); }
std::string DireccionHex24(int64_t d) { return Right("000000" + Hex(d & 0xFFFFFF), 6); }

std::string HexDeBytes(std::string_view bytes) {
  static const char* const digitos = "0123456789ABCDEF";
  std::string r;
  r.reserve(bytes.size() * 2);
  for (char c : bytes) {
    auto b = static_cast<unsigned char>(c);
    r += digitos[b >> 4];
    r += digitos[b & 15];
  }
  return r;
}

std::string BytesDeHex(std::string_view hex) {
  std::string r;
  r.reserve(hex.size() / 2);
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    int a = ValorHex(hex[i]), b = ValorHex(hex[i + 1]);
    r += static_cast<char>((a < 0 || b < 0) ? 0 : a * 16 + b);
  }
  return r;
}

bool EsHex(std::string_view texto) {
  for (char c : texto)
    if (ValorHex(c) < 0) return false;
  return true;
}

void LeerBloque(Enlace& e, int64_t direccion, std::string& hex32, bool& ok) {
  LeerBloqueCon(e, DireccionHex16(direccion), hex32, ok);
}

void LeerBloque24(Enlace& e, int64_t direccion, std::string& hex32, bool& ok) {
  LeerBloqueCon(e, DireccionHex24(direccion), hex32, ok);
}

void LeerMemoria(Enlace& e, int64_t direccion, int64_t largo, std::string& texto, std::string& hex,
                 bool& ok) {
  LeerMemoriaCon(direccion, largo, texto, hex, ok, 0xFFFF,
                 [&](int64_t a, std::string& b, bool& r) { LeerBloque(e, a, b, r); });
}

void LeerMemoria24(Enlace& e, int64_t direccion, int64_t largo, std::string& texto,
                   std::string& hex, bool& ok) {
  LeerMemoriaCon(direccion, largo, texto, hex, ok, 0xFFFFFF,
                 [&](int64_t a, std::string& b, bool& r) { LeerBloque24(e, a, b, r); });
}

namespace {

// A write goes out as one command when its data fits in one frame
// (`porComando` hex digits), otherwise as two: the first `porComando`
// digits, then up to `segundo` digits at the address that follows them.
void EscribirEnUnoODos(Enlace& e, int64_t direccion, const std::string& hex, bool& ok,
                       std::string (*direccionHex)(int64_t), std::size_t porComando,
                       std::size_t segundo) {
  auto& s = e.estado;
  const int indice = e.config.RelojActual;
  ok = true;
  if (hex.size() <= porComando) {
    s.Comando = "W" + direccionHex(direccion) + hex;
    EnviarComando(e, indice, s.Comando, ok);
    return;
  }
  s.Comando = "W" + direccionHex(direccion) + hex.substr(0, porComando);
  EnviarComando(e, indice, s.Comando, ok);
  if (!ok) return;
  s.Comando = "W" + direccionHex(direccion + static_cast<int64_t>(porComando / 2)) +
              hex.substr(porComando, segundo);
  EnviarComando(e, indice, s.Comando, ok);
}

}  // namespace

void EscribirMemoria(Enlace& e, int64_t direccion, const std::string& hex, bool& ok) {
  EscribirEnUnoODos(e, direccion, hex, ok, DireccionHex16, 16, std::string::npos);
}

void EscribirMemoria24(Enlace& e, int64_t direccion, const std::string& hex, bool& ok) {
  EscribirEnUnoODos(e, direccion, hex, ok, DireccionHex24, 32, 32);
}

void EscribirMemoriaLarga(Enlace& e, int64_t direccion, const std::string& hex, bool& ok) {
  const int indice = e.config.RelojActual;
  int64_t a = direccion;
  for (std::size_t p = 0; p < hex.size(); p += 32) {
    const std::string parte = hex.substr(p, 32);
    const std::string comando = "W" + DireccionHex24(a) + parte;
    EnviarComando(e, indice, comando, ok);
    if (!ok) return;
    a += 16;
    e.vista.TextoConsola("comunicandose  " + Hex(a));
    e.entorno.bomba.Procesar();
    if (parte.size() < 32) return;
  }
}

}  // namespace vw
