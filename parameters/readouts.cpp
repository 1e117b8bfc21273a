/*
 * Turns a clock's identification, status and memory answers into text for the technician. Both
 * readouts follow one path: secure the line, identify the clock, note the answers in the link's
 * shared state, decide model and card digits, ask for what that model needs, and only then format.
 * The model has to be decided before anything else is asked, because the extra status request and
 * the address of the information area depend on it. The formatting functions exchange nothing with
 * the clock, and `mostrar` turns true only once their text is complete.
 */
#include "parameters/readouts.h"

#include "link/command_engine.h"
#include "link/identification.h"
#include "link/memory.h"
#include "parameters/parameter_block.h"
#include "parameters/parameter_texts.h"
#include "parameters/technician_commands.h"
#include "platform/runtime.h"

namespace vw {

namespace {

namespace tp = texto_param;

// Keeps the last two digits, with a zero in front when needed: 7 gives "07".
std::string Dos(int n) { return Right("0" + std::to_string(n), 2); }

// Rounds to the nearest half by counting halves: 2.5 is 5 halves and prints "2.5", 3 is 6 halves
// and prints "3".
std::string UnDecimal(double v) {
  const int64_t mitades = static_cast<int64_t>(v * 2 + 0.5);
  return std::to_string(mitades / 2) + (mitades % 2 ? ".5" : "");
}

}  // namespace

std::string TextoEstado(const TablaTextos& t, std::string_view ident, std::string_view estado, bool nw,
                        std::string_view fechaNw, const FechaHora& ahora) {
  // Either source is MMddhhmm with no year, so the year shown is the PC's: "03150830" reads as
  // 15/03 at 08:30.
  const std::string d = nw ? std::string(fechaNw) : Mid(ident, 3, 8);
  const std::string crlf = "\r\n";
  std::string m = t[tp::FechaHoraEquipo] + Mid(d, 3, 2) + "/" + Mid(d, 1, 2) + "/" + Format(ahora, "yyyy") +
                  "  " + Mid(d, 5, 2) + ":" + Mid(d, 7, 2) + crlf;
  m += t[tp::FechaHoraComputador] + Format(ahora, "dd/mm/yyyy  hh:mm") + crlf;
  if (!nw) {
    const std::string fichadas = std::to_string(LeerEstado(estado).fichadas);
    // Padded on the left to four characters: 12 prints after two spaces.
    m += t[tp::FichadasAcumuladas] + Right(Space(4) + fichadas, 4) + crlf;
    const std::string b = Mid(estado, 3, 8);
    m += t[tp::UltimoBorrado] + Mid(b, 3, 2) + "/" + Mid(b, 1, 2) + " " + Mid(b, 5, 2) + ":" + Mid(b, 7, 2) + crlf;
  }
  m += crlf;
  m += t[tp::RegistroA] + std::string(ident);
  if (!nw) m += crlf + t[tp::RegistroB] + std::string(estado);
  return m;
}

std::optional<std::string> LineaHistorico(const TablaTextos& t, std::string_view registro) {
  // Event code slot and its text slot.
  static constexpr std::pair<int, int> kEventos[] = {{557, 1017}, {1018, 672}, {1019, 1020},
                                                     {697, 1021}, {1022, 674}, {1023, 1024},
                                                     {1025, 677}, {1026, 679}, {1027, 1028}};
  const std::string codigo = Left(registro, 2);
  for (const auto& [slotCodigo, slotTexto] : kEventos) {
    if (t[slotCodigo] != codigo) continue;
    const int mes = ByteBloque(registro, 1);
    // Bytes 2 and 3, low byte first, count minutes with the day of the month included: 5E 56 is 94
    // + 256 * 86 = 22110, so day 22110 / 1440 = 15 and the remaining 510 minutes are 08:30.
    const int w = ByteBloque(registro, 2) + 256 * ByteBloque(registro, 3);
    return Dos(w / 1440) + "/" + Dos(mes) + " " + Dos((w % 1440) / 60) + ":" + Dos(w % 60) + " : " + t[slotTexto];
  }
  return std::nullopt;
}

std::vector<std::string> LineasInformacion(const TablaTextos& t, std::string_view area, Modelo modelo,
                                           std::string_view serie, std::string_view ident, const FechaHora& ahora) {
  auto b = [&](int k) { return ByteBloque(area, k); };
  auto hx = [&](int k) { return Right("0" + Hex(b(k)), 2); };
  const std::string d = Mid(ident, 3, 8);
  std::vector<std::string> l;
  l.push_back(t[tp::InfoSerie] + std::string(serie));
  l.push_back(t[tp::InfoFechaHora] + Mid(d, 3, 2) + "/" + Mid(d, 1, 2) + "/" + Format(ahora, "yy") + "  " +
              Mid(d, 5, 2) + ":" + Mid(d, 7, 2));
  l.push_back(t[tp::InfoFirmware] + std::string(NombreModelo(modelo)));
  l.push_back(t[tp::InfoCacheo] + std::to_string(b(0x00)) + t[tp::Porciento]);
  // The byte counts half seconds, and its place depends on the model's area prefix: a 5 shows as
  // 2.5.
  const int abrepuerta = Parametrizacion(modelo).prefijoArea == '9' ? b(0x18) : b(0x26);
  l.push_back(t[tp::InfoApertura] + UnDecimal(abrepuerta / 2.0) + t[tp::Segundos]);
  // The low byte comes first in the area: 0x34 at 0x0E and 0x12 at 0x0F show as 1234 in hex and
  // 4660 in decimal.
  l.push_back(t[tp::InfoComienzo] + hx(0x0F) + hx(0x0E) + t[tp::InfoHEquals] + std::to_string(b(0x0F) * 256 + b(0x0E)));
  l.push_back(t[tp::InfoFin] + hx(0x0D) + hx(0x0C) + t[tp::InfoHEquals] + std::to_string(b(0x0D) * 256 + b(0x0C)));
  l.push_back(t[tp::InfoAcumuladas] + std::to_string(b(0x09) * 256 + b(0x08)));
  l.push_back(t[tp::InfoUsos] + t[tp::InfoLector1] + hx(0x20) + t[tp::InfoLector2] + hx(0x21));
  std::string teclas;
  // One bit for each text, lowest first: 0x05 adds the first and the third.
  for (int n = 0; n < 4; ++n)
    if ((b(0x2D) >> n) & 1) teclas += t[tp::InfoTecla + n];
  l.push_back(t[tp::InfoTeclas] + teclas);
  // The 1 added keeps the divisor above zero when both counters are 0. With 1 at 0x2F and 2 at
  // 0x2E the result is 1 / 4, shown as 25%.
  const int error = static_cast<int>(Int(static_cast<double>(b(0x2F)) / (b(0x2E) + b(0x2F) + 1) * 100));
  l.push_back(t[tp::InfoError] + std::to_string(error) + "%");
  l.emplace_back();
  l.push_back(t[tp::InfoHistorico]);
  l.push_back(t[tp::InfoEncabezado]);
  // The 96 records of 4 bytes run from byte 0x80 to the end of the area (128 + 384 = 512). Offsets
  // are doubled because the area is hex text, and Mid counts from 1.
  for (int r = 0; r < 96; ++r)
    if (auto h = LineaHistorico(t, Mid(area, 0x80 * 2 + r * 8 + 1, 8))) l.push_back(*h);
  return l;
}

namespace {

// Copies both answers whether or not they succeeded, so the shared state describes the latest
// attempt.
void Anotar(EstadoEnlace& s, const Identificacion& id) {
  s.IdentReloj = id.ident;
  s.EstadoReloj = id.estado;
  s.IdentOk = id.okA;
  s.EstadoOk = id.okB;
}

// The model and card digits a readout decided are the clock's from now on;
// the connection, which identified it last, keeps them too.
void Decidido(EstadoEnlace& s, RelojEnMano& reloj, const Identificacion& id, const ModeloDecidido& m) {
  reloj.modelo = m.modelo;
  reloj.digitos = m.digitos;
  // Without an identification only the clock in hand takes the decision; the connection keeps the
  // model and digits it had.
  if (!id.okA) return;
  reloj.ident = id.ident.texto;
  s.ModeloReloj = m.modelo;
  s.DigitosTarjeta = m.digitos;
}

}  // namespace

Lectura LeerEstadoReloj(Enlace& e, RelojEnMano& reloj, const Cancelacion& cancelar) {
  auto& s = e.estado;
  Lectura l;
  l.resultado = AsegurarReloj(e, reloj, cancelar);
  if (!l.resultado) return l;
  const int indice = reloj.indice;
  const Identificacion id = IdentificarEquipo(e, indice, cancelar);
  Anotar(s, id);
  l.resultado = id.resultado;
  if (!id.okA) return l;
  l.identificado = true;
  s.SerieReloj = id.ident.serie;
  Decidido(s, reloj, id, ModeloPorEstado(id.ident.texto, reloj.modelo, reloj.digitos));
  const bool nw = Rasgos(reloj.modelo).nw;
  std::string fechaNw;
  if (nw) {
    // An NW model's date comes from this second request; if it fails there is no message, though
    // `identificado` stays true.
    l.resultado = Pedir(e, indice, e.textos[texto_param::LecturaEstadoNw], kLargoRespuestaBloque,
                       ReglaRespuesta::UnaVez, cancelar);
    if (!l.resultado) return l;
    fechaNw = Mid(l.resultado.datos, 5, 8);
  }
  l.texto = TextoEstado(e.textos, id.ident.texto, id.estado.texto, nw, fechaNw, e.entorno.tiempo.Ahora());
  l.mostrar = true;
  return l;
}

Lectura LeerInformacionReloj(Enlace& e, RelojEnMano& reloj, const Cancelacion& cancelar) {
  auto& s = e.estado;
  Lectura l;
  l.resultado = AsegurarReloj(e, reloj, cancelar);
  // Only a result that means nothing was sent stops here; after other failures the identification
  // is still tried.
  if (NadaEnviado(l.resultado)) return l;
  const int indice = reloj.indice;
  const Identificacion id = IdentificarEquipo(e, indice, cancelar);
  Anotar(s, id);
  l.resultado = id.resultado;
  Decidido(s, reloj, id, ModeloPorInformacion(id.ident.texto, reloj.modelo, reloj.digitos));
  // This readout depends on the second answer, where the status readout depends on the first.
  if (!id.okB) return l;
  s.SerieReloj = id.ident.serie;
  l.identificado = true;
  const int64_t inicio = Parametrizacion(reloj.modelo).areaInformacion;
  std::string area;
  // 32 reads of 16 bytes, joined in address order. One failed read ends the readout without lines,
  // since the formatter needs the whole area.
  for (int desplazamiento = 0; desplazamiento < 512; desplazamiento += 16) {
    l.resultado = LeerBloque(e, indice, inicio + desplazamiento, cancelar);
    if (!l.resultado) return l;
    area += l.resultado.datos;
  }
  l.lineas =
      LineasInformacion(e.textos, area, reloj.modelo, id.ident.serie, id.ident.texto, e.entorno.tiempo.Ahora());
  l.mostrar = true;
  return l;
}

}  // namespace vw
