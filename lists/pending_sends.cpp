#include "lists/pending_sends.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "config/configured_clock.h"
#include "config/kept_for_clock.h"
#include "platform/text_file.h"

namespace vw {

namespace {

std::string_view NombreEnvio(EnvioLista l) {
  switch (l) {
    case EnvioLista::Tarjetas: return "TARJETAS";
    case EnvioLista::Eventos: return "EVENTOS";
    case EnvioLista::Mensajes: return "MENSAJES";
    case EnvioLista::Asignaciones: return "ASIGNACIONES";
    case EnvioLista::Menues: return "MENUES";
  }
  return "";
}

// A mark's line in the file: the serial's alone when the line is not known.
std::string LineaPendiente(std::string_view serie, EnvioLista lista, std::string_view linea = {}) {
  std::string l = std::string(serie) + " " + std::string(NombreEnvio(lista));
  if (!linea.empty()) l += " " + std::string(linea);
  return l;
}

// The kinds of mark a line may hold, by the character after the list's
// name.
constexpr char kPropia = ' ';     // a send to the clock on that line did not end
// A mark handed to a clock by another of its serial (below): it makes the
// clock send the list whole once, and hands nothing on itself.
constexpr char kEntregada = '*';
// A mark of a line no configured clock had when a clock that may have been
// its own sent the list whole: every other clock that may have been was
// handed the list then. It stays for the clock it was kept for, which may
// come back on that line or on any other (taken out for a while, put back
// elsewhere): it counts for each clock of the serial that may be its own
// and has not taken the list whole since (kTomada).
constexpr char kGuardada = '+';
// A line whose clock took the list whole since the serial's '+' marks of
// that list were left, or was handed it then: "serial LIST= line". The
// marks count no more for that clock, so the list does not go back and
// forth between clocks that have it whole. A version that knows no such
// line reads it as a list of another name, and keeps it.
constexpr char kTomada = '=';

std::string LineaDeTipo(std::string_view serie, EnvioLista lista, char tipo, std::string_view linea) {
  if (tipo == kPropia) return LineaPendiente(serie, lista, linea);
  return std::string(serie) + " " + std::string(NombreEnvio(lista)) + tipo + " " + std::string(linea);
}

std::string LineaEntregada(std::string_view serie, EnvioLista lista, std::string_view linea) {
  return LineaDeTipo(serie, lista, kEntregada, linea);
}

// One line of the marks file read: serial, list's name, kind and line ("":
// the serial's alone). Nothing for a line that is no mark.
struct MarcaLeida {
  std::string serie;
  std::string nombre;
  char tipo = kPropia;
  std::string linea;
};

std::optional<MarcaLeida> LeerMarca(std::string_view l) {
  const size_t a = l.find(' ');
  if (a == std::string_view::npos || a == 0) return std::nullopt;
  MarcaLeida m;
  m.serie = std::string(l.substr(0, a));
  const size_t b = l.find(' ', a + 1);
  m.nombre = std::string(l.substr(a + 1, b == std::string_view::npos ? std::string_view::npos : b - a - 1));
  if (!m.nombre.empty() &&
      (m.nombre.back() == kEntregada || m.nombre.back() == kGuardada || m.nombre.back() == kTomada)) {
    m.tipo = m.nombre.back();
    m.nombre.pop_back();
  }
  if (b != std::string_view::npos) m.linea = std::string(l.substr(b + 1));
  if (m.nombre.empty() || (m.tipo != kPropia && m.linea.empty())) return std::nullopt;
  return m;
}

std::string Escrita(const MarcaLeida& m) {
  std::string l = m.serie + " " + m.nombre;
  if (m.tipo != kPropia) l += m.tipo;
  if (!m.linea.empty()) l += " " + m.linea;
  return l;
}

bool Contiene(const std::vector<std::string>& lineas, const std::string& l) {
  return std::find(lineas.begin(), lineas.end(), l) != lineas.end();
}

// A mark of the clock's serial and list under a line not its own, none of
// another configured clock's: the clock may be the one it was kept for
// (kept_for_clock.h).
bool PuedeSerSuya(const MarcaLeida& m, const MarcaEnvio& marca) {
  const DeQuienEs de = DeQuienEsLoGuardado(m.linea, marca.linea, marca.otras);
  return de == DeQuienEs::SoloConSuSerie || de == DeQuienEs::Incierto;
}

bool DeSuSerieYLista(const MarcaLeida& m, const MarcaEnvio& marca, EnvioLista lista) {
  return m.serie == marca.serie && m.nombre == NombreEnvio(lista);
}

// Each mark of the clock's serial and list.
template <typename Accion>
void ConSusMarcas(const std::vector<std::string>& lineas, const MarcaEnvio& marca, EnvioLista lista, Accion accion) {
  for (const std::string& l : lineas) {
    const std::optional<MarcaLeida> m = LeerMarca(l);
    if (m && DeSuSerieYLista(*m, marca, lista)) accion(*m);
  }
}

// The clock took the list whole since its serial's '+' marks of it were
// left (or was handed it then).
bool YaLaTomo(const std::vector<std::string>& lineas, const MarcaEnvio& marca, EnvioLista lista) {
  return !marca.linea.empty() && Contiene(lineas, LineaDeTipo(marca.serie, lista, kTomada, marca.linea));
}

// `serie` and the serials of the clocks behind a module in the clocks file.
std::vector<std::string> SeriesDetrasDeModulo(const EstadoConfiguracion& config, const std::string& serie) {
  std::vector<std::string> series;
  if (serie != kSerieComunModulos) series.push_back(serie);
  for (int i = 1; i <= config.CantConfig && TablaRelojes::IndiceValido(i); ++i) {
    const RelojConfigurado r = LeerReloj(config.ConfiguracionArchivo[i]);
    if (r.detrasDeModulo && !r.serie.empty() && r.serie != kSerieComunModulos && !Contiene(series, r.serie))
      series.push_back(r.serie);
  }
  return series;
}

// Each mark under the common address becomes one of every serial given.
void RepartirMarcasComunes(const Entorno& entorno, const std::vector<std::string>& series) {
  const auto ruta = entorno.Archivo(kArchivoEnviosPendientes);
  const auto lineas = LeerLineas(ruta);
  if (!lineas) return;
  const std::string comun = std::string(kSerieComunModulos) + " ";
  std::vector<std::string> nuevas;
  bool habia = false;
  for (const std::string& l : *lineas)
    if (!l.starts_with(comun)) nuevas.push_back(l);
  for (const std::string& l : *lineas) {
    if (!l.starts_with(comun)) continue;
    habia = true;
    for (const std::string& serie : series) {
      const std::string suya = serie + " " + l.substr(comun.size());
      if (!Contiene(nuevas, suya)) nuevas.push_back(suya);
    }
  }
  if (habia) EscribirLineas(ruta, nuevas);
}

// The marks file's lines; nothing when it is there and cannot be read.
std::optional<std::vector<std::string>> LeerMarcas(const Entorno& entorno) {
  const auto ruta = entorno.Archivo(kArchivoEnviosPendientes);
  if (auto lineas = LeerLineas(ruta)) return lineas;
  std::error_code ec;
  if (std::filesystem::exists(ruta, ec) || ec) return std::nullopt;
  return std::vector<std::string>{};
}

bool EscribirMarcas(const Entorno& entorno, const std::vector<std::string>& lineas) {
  const auto ruta = entorno.Archivo(kArchivoEnviosPendientes);
  if (!lineas.empty()) return EscribirLineas(ruta, lineas);
  std::error_code ec;
  std::filesystem::remove(ruta, ec);
  return !ec;
}

// Each other clock that may report the serial, unless already marked, is
// handed a mark.
void EntregarAOtras(std::vector<std::string>& lineas, const MarcaEnvio& marca, EnvioLista lista) {
  for (const std::string& otra : marca.otras) {
    if (otra.empty() || Contiene(lineas, LineaPendiente(marca.serie, lista, otra))) continue;
    const std::string entregada = LineaEntregada(marca.serie, lista, otra);
    if (!Contiene(lineas, entregada)) lineas.push_back(entregada);
  }
}

// The '=' lines of the clock's serial and list after its whole send: a
// '+' mark made now counts for no clock that was configured then (this one
// took the list, each other was handed it), and no more for this one
// while one stays. With no '+' mark left they go.
void AnotarTomadas(std::vector<std::string>& lineas, const MarcaEnvio& marca, EnvioLista lista, bool guardadaAhora) {
  const auto deTipo = [&](const std::string& l, char tipo) {
    const std::optional<MarcaLeida> m = LeerMarca(l);
    return m && DeSuSerieYLista(*m, marca, lista) && m->tipo == tipo;
  };
  const bool guardadas = std::any_of(lineas.begin(), lineas.end(), [&](const std::string& l) {
    return deTipo(l, kGuardada);
  });
  if (!guardadas || guardadaAhora)
    std::erase_if(lineas, [&](const std::string& l) { return deTipo(l, kTomada); });
  if (!guardadas) return;
  std::vector<std::string> tomadas;
  if (!marca.linea.empty()) tomadas.push_back(marca.linea);
  if (guardadaAhora)
    for (const std::string& otra : marca.otras)
      if (!otra.empty()) tomadas.push_back(otra);
  for (const std::string& linea : tomadas) {
    const std::string tomada = LineaDeTipo(marca.serie, lista, kTomada, linea);
    if (!Contiene(lineas, tomada)) lineas.push_back(tomada);
  }
}

// The clock's mark taken off, with every mark of its line. A mark of its
// serial alone, which may have been another clock's of that serial,
// becomes the mark of each of those. A mark of a line no configured clock
// has that may be this clock's stays for the clock it was kept for (a
// '+' mark), and each other clock that may be its own is handed the list.
void QuitarMarca(std::vector<std::string>& lineas, const MarcaEnvio& marca, EnvioLista lista) {
  bool entregar = false;
  bool guardadaAhora = false;
  std::vector<std::string> quedan;
  for (const std::string& l : lineas) {
    const std::optional<MarcaLeida> m = LeerMarca(l);
    if (!m || !DeSuSerieYLista(*m, marca, lista) || m->tipo == kTomada) {
      quedan.push_back(l);
      continue;
    }
    if (m->linea.empty() || (!marca.linea.empty() && m->linea == marca.linea)) {
      entregar = entregar || m->linea.empty();
      continue;
    }
    if (m->tipo == kGuardada || !PuedeSerSuya(*m, marca)) {
      quedan.push_back(l);
      continue;
    }
    entregar = true;
    if (m->tipo == kPropia) {
      quedan.push_back(LineaDeTipo(m->serie, lista, kGuardada, m->linea));
      guardadaAhora = true;
    }
  }
  lineas = std::move(quedan);
  if (entregar) EntregarAOtras(lineas, marca, lista);
  AnotarTomadas(lineas, marca, lista, guardadaAhora);
  std::vector<std::string> unicas;
  for (std::string& l : lineas)
    if (!Contiene(unicas, l)) unicas.push_back(std::move(l));
  lineas = std::move(unicas);
}

}  // namespace

MarcaEnvio MarcaDeReloj(const Entorno& entorno, const EstadoConfiguracion& config, const RelojSinBorrar& reloj,
                        bool detrasDeModulo) {
  if (detrasDeModulo) RepartirMarcasComunes(entorno, SeriesDetrasDeModulo(config, reloj.serie));
  return MarcaEnvio{&entorno, reloj.serie, reloj.linea, reloj.otras, detrasDeModulo};
}

bool EnvioPendiente(const MarcaEnvio& marca, EnvioLista lista) {
  if (!marca.entorno) return false;
  const auto lineas = LeerMarcas(*marca.entorno);
  if (!lineas) return true;
  bool pendiente = marca.detrasDeModulo && Contiene(*lineas, LineaPendiente(kSerieComunModulos, lista));
  const bool yaLaTomo = YaLaTomo(*lineas, marca, lista);
  ConSusMarcas(*lineas, marca, lista, [&](const MarcaLeida& m) {
    if (m.tipo == kTomada) return;
    if (m.linea.empty() || (!marca.linea.empty() && m.linea == marca.linea)) pendiente = true;
    // A mark of a line no configured clock has goes once to each clock that
    // may be its own, rather than to none.
    else if (PuedeSerSuya(m, marca) && (m.tipo != kGuardada || (!marca.linea.empty() && !yaLaTomo)))
      pendiente = true;
  });
  return pendiente;
}

bool MarcarEnvioPendiente(const MarcaEnvio& marca, EnvioLista lista, bool pendiente) {
  if (!marca.entorno) return true;
  auto lineas = LeerMarcas(*marca.entorno);
  if (!lineas) return false;
  const std::vector<std::string> antes = *lineas;
  if (pendiente) {
    const std::string suya = LineaPendiente(marca.serie, lista, marca.linea);
    if (!Contiene(*lineas, suya)) {
      lineas->push_back(suya);
    } else if (!marca.linea.empty()) {
      // The clock's mark is still there from a send cut short or stopped.
      // The clock that was cut may have been another of the serial whose
      // line this one has taken since (cables or addresses exchanged): each
      // other clock that may report the serial sends the list whole once
      // too, rather than the cut clock never.
      EntregarAOtras(*lineas, marca, lista);
    }
  } else {
    QuitarMarca(*lineas, marca, lista);
  }
  return *lineas == antes || EscribirMarcas(*marca.entorno, *lineas);
}

bool MudarMarcas(const Entorno& entorno, const std::vector<CambioDeLinea>& cambios) {
  if (cambios.empty()) return true;
  auto lineas = LeerMarcas(entorno);
  if (!lineas) return false;
  std::vector<std::string> nuevas;
  for (const std::string& l : *lineas) {
    std::optional<MarcaLeida> m = LeerMarca(l);
    if (m && !m->linea.empty())
      if (const auto mudada = LineaMudada(cambios, m->serie, m->linea)) m->linea = *mudada;
    std::string escrita = m ? Escrita(*m) : l;
    if (!Contiene(nuevas, escrita)) nuevas.push_back(std::move(escrita));
  }
  return nuevas == *lineas || EscribirMarcas(entorno, nuevas);
}

void MarcaDeEnvio::Anotar() {
  if (!MarcarEnvioPendiente(marca_, lista_, true)) estado_.noAnotada = true;
}

void MarcaDeEnvio::Terminar() {
  if (!MarcarEnvioPendiente(marca_, lista_, false)) estado_.noQuitada = true;
}

}  // namespace vw
