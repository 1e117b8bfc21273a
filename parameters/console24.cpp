/*
 * Sends typed commands to a clock, dumps its memory, and turns its configuration block into
 * editable listings and back. Blocks are handled as hex text, two characters per byte, so byte
 * offset o starts at string index 2 * o, or at 2 * o + 1 for Mid. Both functions that talk to the
 * clock call AsegurarReloj first and stop if it fails. The listing functions need no link:
 * ListarConfiguracion24 and ListadoPx produce text that ArmarConfiguracion24 and
 * ArmarConfiguracionPx parse, so each pair must agree on its layout.
 */
#include "parameters/console24.h"

#include "link/identification.h"
#include "link/memory.h"
#include "link/typed_command.h"
#include "platform/hex_digits.h"
#include "platform/runtime.h"

namespace vw {

namespace {

// Reads exactly three hex digits at `desde`: "020" gives 32. A short line or any other character
// gives no value, which callers use to skip lines that are not data.
std::optional<int> Desplazamiento(std::string_view linea, std::size_t desde) {
  if (linea.size() < desde + 3) return std::nullopt;
  int v = 0;
  for (std::size_t i = desde; i < desde + 3; ++i) {
    const int d = ValorDigitoHex(linea[i]);
    if (d < 0) return std::nullopt;
    v = v * 16 + d;
  }
  return v;
}

bool EsRango(std::string_view linea) { return linea.size() > 3 && linea[3] == '-'; }

}  // namespace

// A result of 0 makes ComandoManual24 send the command without asking for an answer of known
// length.
int LargoRespuestaManual(std::string_view comando) {
  if (comando == "A" || comando == "B") return kLargoIdentificacion;
  if (!comando.empty() && comando[0] == '9') return kLargoRespuestaBloque;
  return 0;
}

RespuestaManual ComandoManual24(Enlace& e, const RelojEnMano& reloj, const std::string& comando,
                                const Cancelacion& cancelar) {
  RespuestaManual r;
  r.resultado = AsegurarReloj(e, reloj, cancelar);
  if (!r.resultado) return r;
  const int indice = reloj.indice;
  // An address is six hex digits right after the command letter, so "R000120" reads from 0x000120.
  // Without one, nothing is read back.
  const bool direccion = comando.size() >= 7 && EsHex(comando.substr(1, 6));
  const int64_t desde = direccion ? static_cast<int64_t>(Val("&H" + comando.substr(1, 6))) & 0xFFFFFF : 0;
  // Replaces both the text and the result of the command itself, so after "W" or "R" with an
  // address the caller sees the outcome of the read. For "W0001200A0B" the data from character 8
  // is "0A0B", so 2 bytes are read.
  auto leer = [&](int64_t largo) {
    LecturaMemoria l = LeerMemoria24(e, indice, desde, largo, cancelar);
    r.texto = l.hex;
    r.resultado = std::move(l.resultado);
  };
  // The text goes to the clock as typed, whatever it is.
  const int largo = LargoRespuestaManual(comando);
  r.resultado = largo > 0 ? PedirComandoTecleado(e, indice, comando, largo, cancelar)
                          : EnviarComandoTecleado(e, indice, comando, cancelar);
  if (largo > 0) r.texto = r.resultado.datos;
  if (!direccion || r.resultado.Cancelado()) return r;
  // A write is read back whatever the clock answered, to show what it
  // holds; "R" and an address shows the 16 bytes there.
  if (comando[0] == 'W') leer(static_cast<int64_t>(Mid(comando, 8, 64).size() / 2));
  else if (comando[0] == 'R') leer(16);
  return r;
}

Listado24 ListarConfiguracion24(const std::vector<std::string>& descripcion, std::string_view bloque) {
  Listado24 l;
  for (const std::string& linea : descripcion) {
    const auto primero = Desplazamiento(linea, 0);
    if (!primero) continue;  // a line that describes no offset
    if (!EsRango(linea)) {
      // The value starts at column 11 here and in the range form below, which is where
      // ArmarConfiguracion24 looks for it. Offset 0x00C takes characters 25 and 26 of the block.
      l.lineas.push_back(linea.substr(0, 3) + "    =  " + Mid(bloque, 2 * *primero + 1, 2) + "   " + Mid(linea, 5));
    } else if (const auto ultimo = Desplazamiento(linea, 4); ultimo && *ultimo >= *primero) {
      // Ranges described as "libre" are left out of the listing; rebuilding then leaves their
      // bytes as FF.
      if (InStr(linea, "libre") == 0)
        l.lineas.push_back(linea.substr(0, 7) + "=  " + Mid(bloque, 2 * *primero + 1, 2 * (*ultimo - *primero + 1)) +
                           "   " + Mid(linea, 8));
    }
    // Tested after the line is added, so the first line past the last offset is still listed. If
    // the description runs out before one, `completo` stays false.
    if (*primero > kUltimoDesplazamiento24) {
      l.completo = true;
      break;
    }
  }
  return l;
}

// The offsets of the PX listing's nine values, in its order.
constexpr int kValoresPx[] = {0x0C, 0x20, 0x21, 0x22, 0x23, 0x24, 0x26, 0x27, 0x28};

std::vector<std::string> ListadoPx(std::string_view bloque) {
  std::vector<std::string> l;
  for (int o : kValoresPx) l.push_back(Mid(bloque, 2 * o + 1, 2));
  return l;
}

Imagen24 ArmarConfiguracionPx(const std::vector<std::string>& listado, std::string_view bloque) {
  Imagen24 r;
  // The block must reach the highest offset, 0x28, which takes 2 * 41 = 82 characters; this keeps
  // every replacement below within the string.
  if (bloque.size() < static_cast<std::size_t>(2 * (kValoresPx[8] + 1)) || !EsHex(std::string(bloque))) {
    r.motivo = "no hay configuracion leida del reloj";
    return r;
  }
  std::vector<std::string> valores;
  // Values are matched to offsets by position alone, so blank lines are dropped before counting
  // and the order must be that of ListadoPx.
  for (const std::string& linea : listado)
    if (!Trim(linea).empty()) valores.push_back(Trim(linea));
  if (valores.size() != std::size(kValoresPx)) {
    r.motivo = "datos incorrectos";
    return r;
  }
  std::string imagen(bloque);
  for (std::size_t i = 0; i < valores.size(); ++i) {
    if (valores[i].size() != 2 || !EsHex(valores[i])) {
      r.motivo = "datos incorrectos";
      return r;
    }
    // Two characters replace two, so the length holds and bytes outside the nine offsets keep what
    // `bloque` had.
    imagen.replace(static_cast<std::size_t>(2 * kValoresPx[i]), 2, valores[i]);
  }
  r.hex = std::move(imagen);
  return r;
}

Imagen24 ArmarConfiguracion24(const std::vector<std::string>& listado, std::size_t largoBloque) {
  Imagen24 r;
  const std::size_t bytes = largoBloque / 2;
  if (bytes <= static_cast<std::size_t>(kUltimoDesplazamiento24)) {
    r.motivo = "no hay configuracion leida del reloj";
    return r;
  }
  // Bytes that no line sets stay FF.
  std::string imagen(largoBloque, 'F');
  bool fin = false;
  for (const std::string& linea : listado) {
    const auto o = Desplazamiento(linea, 0);
    if (!o) continue;
    int ultimo = *o;
    if (EsRango(linea)) {
      const auto u = Desplazamiento(linea, 4);
      if (!u || *u < *o) {
        r.motivo = "linea invalida: " + linea;
        return r;
      }
      ultimo = *u;
    }
    // Checked before writing, since a range may start inside the block and end beyond it.
    if (static_cast<std::size_t>(ultimo) >= bytes) {
      r.motivo = "desplazamiento fuera del bloque: " + linea;
      return r;
    }
    // The width follows from the range: 020-02F is 16 bytes, so up to 32 characters are taken and
    // anything after them is ignored.
    const std::string valor = Mid(linea, 11, 2 * (ultimo - *o + 1));
    if (!EsHex(valor) || valor.size() % 2 != 0) {
      r.motivo = "valor invalido: " + linea;
      return r;
    }
    imagen.replace(static_cast<std::size_t>(2 * *o), valor.size(), valor);
    // The line of the last offset ends the parse, so later lines are not checked; without it the
    // listing counts as cut short and is refused.
    if (*o == kUltimoDesplazamiento24) {
      fin = true;
      break;
    }
  }
  if (!fin) {
    r.motivo = "falta la linea 387";
    return r;
  }
  // Skips the first 32 bytes and keeps 871, that is offsets 0x020 to 0x386.
  r.hex = imagen.substr(64, 1742);
  return r;
}

RangoVolcado24 RangoVolcado(Modelo modelo) {
  const RasgosParametrizacion& r = Parametrizacion(modelo);
  return {r.volcadoDesde, r.volcadoHasta};
}

// A cancel or a failed read in the main range returns the lines gathered so far with `completo`
// false.
Volcado24 VolcarDatos24(Enlace& e, const RelojEnMano& reloj, const std::function<bool()>& cancelado,
                        const std::function<void(int porcentaje)>& progreso, const Cancelacion& cancelar) {
  Volcado24 v;
  v.linea = AsegurarReloj(e, reloj, cancelar);
  if (!v.linea) return v;
  const int indice = reloj.indice;
  const Modelo modelo = reloj.modelo;
  auto parar = [&] { return (cancelado && cancelado()) || cancelar.Pedida(); };
  if (Parametrizacion(modelo).volcadoConBloque) {
    // Reads 0x300 bytes in 48 steps of 16. A failed read here only drops its line, unlike in the
    // main range.
    for (int64_t a = kBloqueConfiguracion24; a < kBloqueConfiguracion24 + 0x300 && !parar(); a += 16)
      if (const ResultadoEnlace r = LeerBloque24(e, indice, a, cancelar)) v.lineas.push_back(r.datos);
  }
  const RangoVolcado24 rango = RangoVolcado(modelo);
  int mostrado = -1;
  for (int64_t a = rango.desde; a <= rango.hasta; a += 16) {
    if (parar()) return v;
    const ResultadoEnlace r = LeerBloque24(e, indice, a, cancelar);
    if (!r) return v;
    // Each 16-byte read is 32 hex characters, stored as two lines of 8 bytes.
    v.lineas.push_back(r.datos.substr(0, 16));
    v.lineas.push_back(r.datos.substr(16, 16));
    const int p = static_cast<int>(100 * (a - rango.desde) / (rango.hasta - rango.desde));
    // Starting from -1 lets 0 be reported; after that only a higher percentage is.
    if (p > mostrado) {
      mostrado = p;
      if (progreso) progreso(p);
    }
    // A block of all F ends the dump early and still counts as complete; its two lines are already
    // stored.
    if (r.datos == std::string(32, 'F')) break;
  }
  v.completo = true;
  return v;
}

}  // namespace vw
