#include "punches/unerased_list.h"

#include <algorithm>
#include <system_error>

#include "platform/hex_digits.h"
#include "platform/text_file.h"
#include "punches/unerased_record.h"

namespace vw {

namespace {

// The first line of the form with its digest. The first form had none:
// serials alone; such a list cannot be shown whole.
constexpr std::string_view kCabecera = "SinBorrar lista 2";
// The last line: "C" and the digest of every line before it.
constexpr std::string_view kPrefijoResumen = "C ";
// What else a line of the body may say. A "?" is in no serial a clock gives.
constexpr std::string_view kPrefijoPerdida = "?PERDIDA ";  // and why, or "-" when it was damaged
constexpr std::string_view kPrefijoVista = "?VISTA ";      // and the serial
constexpr size_t kLargoResumen = 64;

bool Contiene(const std::vector<std::string>& v, std::string_view x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

bool EmpiezaCon(std::string_view t, std::string_view prefijo) { return t.substr(0, prefijo.size()) == prefijo; }

// The digest of the lines, each ended by a line feed.
std::string ResumenLineas(const std::vector<std::string>& lineas, size_t cuantas) {
  std::string texto;
  for (size_t i = 0; i < cuantas; ++i) texto += lineas[i] + "\n";
  return ResumenBytes(texto);
}

std::optional<std::string> ResumenDeLinea(std::string_view linea) {
  if (!EmpiezaCon(linea, kPrefijoResumen) || linea.size() != kPrefijoResumen.size() + kLargoResumen)
    return std::nullopt;
  const std::string_view hex = linea.substr(kPrefijoResumen.size());
  for (char c : hex)
    if (ValorDigitoHex(c) < 0) return std::nullopt;
  return std::string(hex);
}

// Text that fits in one line of the list.
std::string EnUnaLinea(std::string_view t) {
  std::string r;
  for (char c : t) r += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
  return r;
}

ListaSinBorrar Danada(std::string porque) {
  ListaSinBorrar l;
  l.existe = true;
  l.legible = false;
  l.porque = std::move(porque);
  return l;
}

// The body of the form with a digest: its lines between the first and the
// last.
ListaSinBorrar Cuerpo(const std::vector<std::string>& lineas) {
  ListaSinBorrar l;
  l.existe = true;
  for (size_t i = 1; i + 1 < lineas.size(); ++i) {
    const std::string& t = lineas[i];
    if (EmpiezaCon(t, kPrefijoPerdida)) {
      const std::string porque = t.substr(kPrefijoPerdida.size());
      l.perdida = porque == "-" ? std::string() : porque;
    } else if (EmpiezaCon(t, kPrefijoVista)) {
      if (!Contiene(l.vistas, t.substr(kPrefijoVista.size()))) l.vistas.push_back(t.substr(kPrefijoVista.size()));
    } else if (!t.empty() && !Contiene(l.series, t)) {
      l.series.push_back(t);
    }
  }
  return l;
}

ListaSinBorrar Interpretar(const std::vector<std::string>& lineas) {
  // No program writes an empty list (it goes when it names nobody).
  if (lineas.empty()) return Danada({});
  if (const auto resumen = ResumenDeLinea(lineas.back())) {
    if (lineas.front() != kCabecera || *resumen != ResumenLineas(lineas, lineas.size() - 1)) return Danada({});
    return Cuerpo(lineas);
  }
  // Without its digest nothing shows the list whole: cut short, replaced
  // by other text, naming other clocks, or written in the first form
  // (serials alone), it cannot say that a clock had no record.
  return Danada({});
}

std::vector<std::string> Lineas(const ListaSinBorrar& l) {
  std::vector<std::string> r{std::string(kCabecera)};
  if (l.perdida) {
    r.push_back(std::string(kPrefijoPerdida) + (l.perdida->empty() ? "-" : EnUnaLinea(*l.perdida)));
    for (const std::string& s : l.vistas) r.push_back(std::string(kPrefijoVista) + s);
  }
  r.insert(r.end(), l.series.begin(), l.series.end());
  r.push_back(std::string(kPrefijoResumen) + ResumenLineas(r, r.size()));
  return r;
}

// Writes the list, or removes it when it has nothing to say.
bool Grabar(const Entorno& entorno, const ListaSinBorrar& l) {
  const auto ruta = entorno.Archivo(kArchivoSeriesSinBorrar);
  if (l.series.empty() && !l.perdida) {
    std::error_code ec;
    std::filesystem::remove(ruta, ec);
    return !ec;
  }
  return EscribirLineasSecretas(ruta, Lineas(l));
}

}  // namespace

bool ListaSinBorrar::Listada(std::string_view serie) const { return legible && Contiene(series, serie); }

bool ListaSinBorrar::Sabe(std::string_view serie) const {
  return legible && (!perdida || Contiene(series, serie) || Contiene(vistas, serie));
}

std::string ListaSinBorrar::PorQueNoSabe() const { return legible ? perdida.value_or(std::string()) : porque; }

ListaSinBorrar LeerListaSinBorrar(const Entorno& entorno) {
  const auto ruta = entorno.Archivo(kArchivoSeriesSinBorrar);
  std::error_code ec;
  if (!std::filesystem::exists(ruta, ec) && !ec) return {};
  const auto lineas = LeerLineas(ruta);
  if (!lineas) return Danada(PorQueNoSeLee(ruta));
  return Interpretar(*lineas);
}

bool ListarSinBorrar(const Entorno& entorno, std::string_view serie, bool listada) {
  ListaSinBorrar l = LeerListaSinBorrar(entorno);
  if (!l.legible) {
    // Whatever it named, any clock may have been among them: the new list
    // says so, until each clock's state is known again.
    ListaSinBorrar nueva;
    nueva.existe = true;
    nueva.perdida = l.porque;
    l = std::move(nueva);
  } else if (Contiene(l.series, serie) == listada && (listada || !l.perdida || Contiene(l.vistas, serie))) {
    return true;
  }
  if (listada) {
    if (!Contiene(l.series, serie)) l.series.emplace_back(serie);
  } else {
    std::erase(l.series, std::string(serie));
    if (l.perdida && !Contiene(l.vistas, serie)) l.vistas.emplace_back(serie);
  }
  return Grabar(entorno, l);
}

void CerrarListaPerdida(const Entorno& entorno, const std::vector<std::string>& series) {
  ListaSinBorrar l = LeerListaSinBorrar(entorno);
  if (!l.legible || !l.perdida) return;
  for (const std::string& s : series)
    if (!l.Sabe(s)) return;
  l.perdida.reset();
  l.vistas.clear();
  Grabar(entorno, l);
}

}  // namespace vw
