/*
 * Turns a clock's layout text into field positions once, then builds each punch line by
 * overwriting a copy of the prepared template at those positions. LeerFormatoRegistro splits the
 * field, UbicarCampos finds the runs and FormatearLinea fills them in; literals, the variable card
 * and the line end are later steps. Positions are 1-based with 0 for absent and hold only while
 * the line keeps its length, so the card must be shrunk after FormatearLinea, and the count that
 * returns must reach FinDeLinea.
 */
#include "punches/layout_template.h"

#include "config/clock_settings.h"
#include "platform/cp1252.h"
#include "platform/runtime.h"

namespace vw {

namespace {

// The first run of one letter between `minimo` and `maximo` long, from
// `desde`: the longest length found, at the first place it occurs.
TramoPlantilla UbicarTramo(std::string_view t, char letra, int64_t minimo, int64_t maximo,
                           int64_t desde = 1) {
  TramoPlantilla tramo;
  for (int64_t k = minimo; k <= maximo; ++k) {
    const int64_t p = InStr(desde, t, String(k, letra));
    // A longer run would contain this one, so the first length not found ends the search. In
    // "ttttt dd" with a minimum of 3, lengths 3, 4 and 5 are found at 1 and 6 fails, giving {1,
    // 5}; a run shorter than `minimo` counts as absent.
    if (p == 0) break;
    tramo = {p, k};
  }
  return tramo;
}

struct Patron {
  std::string_view texto;
  int64_t desplazamiento1;  // month; or hour
  int64_t desplazamiento2;  // minute (times only)
};

// "mm" stands for months and minutes alike, and only the "dd" or "hh" beside it tells which. The
// offset leads from the match to the month: "dd/mm" found at 7 puts the month at 10.
constexpr std::array<Patron, 6> kPatronesMes{{{"mmdd", 0, 0},
                                              {"ddmm", 2, 0},
                                              {"mm/dd", 0, 0},
                                              {"dd/mm", 3, 0},
                                              {"mm-dd", 0, 0},
                                              {"dd-mm", 3, 0}}};
constexpr std::array<Patron, 4> kPatronesHora{
    {{"hhmm", 0, 2}, {"mmhh", 2, 0}, {"hh:mm", 0, 3}, {"mm:hh", 3, 0}}};

// The first pattern of the list found from `desde`, in list order.
template <size_t N>
const Patron* BuscarPatron(std::string_view t, const std::array<Patron, N>& patrones,
                           int64_t desde, int64_t& pos) {
  for (const auto& p : patrones) {
    pos = InStr(desde, t, p.texto);
    if (pos > 0) return &p;
  }
  pos = 0;
  return nullptr;
}

// Two digits with a leading zero, as Format(n, "00").
std::string DosDigitos(int n) {
  if (n < 0) return "-" + DosDigitos(-n);
  std::string s = std::to_string(n);
  return s.size() < 2 ? "0" + s : s;
}

void PonerDosDigitos(std::string& linea, int64_t pos, std::string_view campo) {
  if (pos > 0) PonerEn(linea, pos, DosDigitos(ValorCampo(campo)), 2);
}

void PonerAnio(std::string& linea, const CamposFormato& f, int64_t pos, std::string_view campo) {
  if (pos == 0) return;
  const int anio = ValorCampo(campo);
  // Two-digit years split at 99: 99 becomes "1999", while 24 becomes "2024" and 98 becomes "2098".
  if (f.anioCuatroCifras)
    PonerEn(linea, pos, (anio > 98 ? "19" : "20") + DosDigitos(anio), 4);
  else
    PonerEn(linea, pos, DosDigitos(anio), 2);
}

void PonerReloj(std::string& linea, const TramoPlantilla& t, std::string_view reloj) {
  if (t.Presente()) PonerEn(linea, t.pos, AlinearDerecha(reloj, t.largo, ' '), t.largo);
}

void PonerTarjeta(std::string& linea, const TramoPlantilla& t, const std::string& valor) {
  if (t.Presente()) PonerEn(linea, t.pos, AlinearDerecha(valor, t.largo, '0'), t.largo);
}

}  // namespace

std::optional<FormatoRegistroLeido> LeerFormatoRegistro(std::string& campo12) {
  if (campo12.empty()) campo12 = kFormatoRegistroCompleto;
  int64_t blanco = InStr(2, campo12, " ");
  if (blanco == 0) {
    campo12 = kFormatoRegistroCompleto;
    blanco = 2;
  }
  const std::string_view f = campo12;
  const int64_t barra = InStr(2, f, "\\");
  // Refuses both a missing backslash (0) and one that comes before the blank; past this point the
  // length given to Mid for the type is zero or more.
  if (barra <= blanco) return std::nullopt;

  FormatoRegistroLeido r;
  r.OpcionesReloj = Left(f, blanco - 1);
  r.opciones = OpcionesDelRegistro(r.OpcionesReloj).value_or(0);
  r.TipoEquipo = Mid(f, blanco + 1, barra - blanco - 1);
  const std::string diseno = Mid(f, barra + 1);
  const int64_t finPlantilla = InStr(diseno, kAperturaNombreFormato);
  r.plantilla = finPlantilla > 0 ? Left(diseno, finPlantilla - 1) : diseno;
  const int64_t nombre = InStr(f, kAperturaNombreFormato);
  r.NombreFormato = nombre > 0 ? Trim(Mid(f, nombre)) : std::string();
  return r;
}

std::optional<CamposFormato> UbicarCampos(std::string_view plantilla) {
  CamposFormato f;
  std::string t(plantilla);

  // Literals: each quoted text becomes as many "^" as it has characters.
  for (;;) {
    const int64_t abre = InStr(t, "'");
    if (abre == 0) break;
    const int64_t cierra = InStr(abre + 1, t, "'");
    if (cierra == 0) break;  // a quote without partner stays as a character
    if (static_cast<int>(f.literales.size()) == kMaxLiterales) return std::nullopt;
    std::string literal = Mid(t, abre + 1, cierra - abre - 1);
    // The quotes go and one "^" per character stays, so letters inside a literal cannot be taken
    // for fields and the positions found later match the finished line. Each pass removes a pair
    // of quotes, which ends the loop.
    t = Left(t, abre - 1) + String(static_cast<int64_t>(literal.size()), '^') + Mid(t, cierra + 1);
    f.literales.push_back(std::move(literal));
  }

  // The card is variable in width when an upper-case T stands outside quotes.
  const std::string& escrita = t;
  // Must run before the lower-casing, which erases the difference between T and t. In "TTttt" the
  // three small letters give the minimum width 3, while the whole run of five becomes the card
  // field.
  if (escrita.find('T') != std::string::npos) {
    f.tarjetaVariable = true;
    f.anchoMinimoTarjeta = UbicarTramo(escrita, 't', 1, 16).largo;
  }

  f.plantilla = LCase(t);
  const std::string_view p = f.plantilla;

  f.legajo = UbicarTramo(p, 'l', 3, 16);
  f.tarjeta = UbicarTramo(p, 't', 3, 16);
  if (f.tarjeta.Presente()) f.tarjeta2 = UbicarTramo(p, 't', 3, 16, f.tarjeta.pos + f.tarjeta.largo);
  f.reloj = UbicarTramo(p, 'r', 1, 5);
  if (f.reloj.Presente()) f.reloj2 = UbicarTramo(p, 'r', 1, 5, f.reloj.pos + f.reloj.largo);
  f.codigo = UbicarTramo(p, 'c', 1, 16);

  f.dia = InStr(p, "dd");
  if (f.dia > 0) f.dia2 = InStr(f.dia + 2, p, "dd");

  int64_t pos = 0;
  if (const Patron* m = BuscarPatron(p, kPatronesMes, 1, pos)) {
    f.mes = pos + m->desplazamiento1;
    if (const Patron* m2 = BuscarPatron(p, kPatronesMes, f.mes + 2, pos))
      f.mes2 = pos + m2->desplazamiento1;
  }

  f.anio = InStr(p, "yy");
  // Starting 3 further on skips the rest of a "yyyy", whose third and fourth letters would
  // otherwise pass for a second year; with "yyyy" at 8 the search goes on from 11.
  if (f.anio > 0) f.anio2 = InStr(f.anio + 3, p, "yy");
  f.anioCuatroCifras = InStr(p, "yyyy") > 0;

  if (const Patron* h = BuscarPatron(p, kPatronesHora, 1, pos)) {
    f.hora = pos + h->desplazamiento1;
    f.minuto = pos + h->desplazamiento2;
    if (const Patron* h2 = BuscarPatron(p, kPatronesHora, f.hora + 4, pos)) {
      f.hora2 = pos + h2->desplazamiento1;
      f.minuto2 = pos + h2->desplazamiento2;
    }
  }

  f.sinFinDeLinea = !p.empty() && p.back() == ';';
  return f;
}

void PonerEn(std::string& linea, int64_t pos, std::string_view valor, int64_t largo) {
  if (pos < 1 || pos > static_cast<int64_t>(linea.size()) || largo <= 0) return;
  const auto desde = static_cast<size_t>(pos - 1);
  // Replaces exactly as many characters as it puts in, so positions to the right stay valid. A
  // value shorter than its run leaves template letters standing, which is why callers pad first.
  size_t n = std::min(valor.size(), static_cast<size_t>(largo));
  n = std::min(n, linea.size() - desde);
  linea.replace(desde, n, valor.substr(0, n));
}

std::string AlinearDerecha(std::string_view texto, int64_t ancho, char relleno) {
  if (ancho <= 0) return {};
  const auto a = static_cast<size_t>(ancho);
  if (texto.size() >= a) return std::string(texto.substr(texto.size() - a));
  return std::string(a - texto.size(), relleno) + std::string(texto);
}

std::string FormatearLinea(const CamposFormato& f, const CamposCaptura& c, bool legajoComoTarjeta) {
  std::string linea = f.plantilla;
  const std::string tarjeta = ValorTarjeta(c.tarjeta);

  PonerDosDigitos(linea, f.dia, c.dia);
  PonerDosDigitos(linea, f.mes, c.mes);
  PonerAnio(linea, f, f.anio, c.anio);
  PonerDosDigitos(linea, f.hora, c.hora);
  PonerDosDigitos(linea, f.minuto, c.minuto);
  PonerReloj(linea, f.reloj, c.reloj);
  PonerTarjeta(linea, f.tarjeta, tarjeta);
  if (f.codigo.Presente()) {
    std::string codigo(c.codigo);
    // Zeros go behind the code, not in front as for the card, so the run is filled whatever the
    // code's length: "7" in "cc" gives "70".
    codigo.append(static_cast<size_t>(f.codigo.largo), '0');
    PonerEn(linea, f.codigo.pos, codigo, f.codigo.largo);
  }

  PonerDosDigitos(linea, f.dia2, c.dia);
  PonerDosDigitos(linea, f.mes2, c.mes);
  PonerAnio(linea, f, f.anio2, c.anio);
  PonerDosDigitos(linea, f.hora2, c.hora);
  PonerDosDigitos(linea, f.minuto2, c.minuto);
  PonerReloj(linea, f.reloj2, c.reloj);
  PonerTarjeta(linea, f.tarjeta2, tarjeta);

  if (legajoComoTarjeta) PonerTarjeta(linea, f.legajo, tarjeta);
  return linea;
}

void RestaurarLiterales(std::string& linea, const CamposFormato& f) {
  for (const auto& literal : f.literales) {
    if (literal.empty()) continue;
    // Relies on the literals being in template order: each one put back uses up its marks, so the
    // next search moves on to the following placeholder.
    const size_t pos = linea.find(std::string(literal.size(), '^'));
    if (pos != std::string::npos) linea.replace(pos, literal.size(), literal);
  }
}

int64_t HacerTarjetaVariable(std::string& linea, const CamposFormato& f) {
  if (!f.tarjetaVariable || !f.tarjeta.Presente()) return 0;
  const std::string campo = Mid(linea, f.tarjeta.pos, f.tarjeta.largo);
  const std::string d = ValorTarjeta(campo);
  // With a minimum of 3, a value of "42" becomes "042", and a five-wide field loses 2 characters.
  const std::string nuevo = static_cast<int64_t>(d.size()) > f.anchoMinimoTarjeta
                                ? d
                                : AlinearDerecha(d, f.anchoMinimoTarjeta, '0');
  const size_t antes = linea.size();
  linea = Left(linea, f.tarjeta.pos - 1) + nuevo + Mid(linea, f.tarjeta.pos + f.tarjeta.largo);
  return static_cast<int64_t>(antes) - static_cast<int64_t>(linea.size());
}

std::string FinDeLinea(std::string_view linea, const CamposFormato& f, int64_t acortado) {
  // The template "*20mmddhhmmttttt;" is 17 long, so 16 characters stay, or 14 when the card lost
  // 2.
  if (f.sinFinDeLinea)
    return Left(linea, static_cast<int64_t>(f.plantilla.size()) - 1 - acortado);
  std::string salida(linea);
  salida += "\r\n";
  return salida;
}

}  // namespace vw
