#include "lists/pending_sends.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "config/configured_clock.h"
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

// A mark handed to a clock by another of its serial (below): it makes the
// clock send the list whole once, and hands nothing on itself.
std::string LineaEntregada(std::string_view serie, EnvioLista lista, std::string_view linea) {
  return std::string(serie) + " " + std::string(NombreEnvio(lista)) + "* " + std::string(linea);
}

bool Contiene(const std::vector<std::string>& lineas, const std::string& l) {
  return std::find(lineas.begin(), lineas.end(), l) != lineas.end();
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

// The clock's mark taken off. A mark of its serial alone, which may have
// been another clock's of that serial, becomes the mark of each of those.
void QuitarMarca(std::vector<std::string>& lineas, const MarcaEnvio& marca, EnvioLista lista) {
  std::erase(lineas, LineaPendiente(marca.serie, lista, marca.linea));
  if (!marca.linea.empty()) std::erase(lineas, LineaEntregada(marca.serie, lista, marca.linea));
  const std::string deLaSerie = LineaPendiente(marca.serie, lista);
  if (!Contiene(lineas, deLaSerie)) return;
  std::erase(lineas, deLaSerie);
  EntregarAOtras(lineas, marca, lista);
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
  return Contiene(*lineas, LineaPendiente(marca.serie, lista, marca.linea)) ||
         (!marca.linea.empty() && Contiene(*lineas, LineaEntregada(marca.serie, lista, marca.linea))) ||
         Contiene(*lineas, LineaPendiente(marca.serie, lista)) ||
         (marca.detrasDeModulo && Contiene(*lineas, LineaPendiente(kSerieComunModulos, lista)));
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

void MarcaDeEnvio::Anotar() {
  if (!MarcarEnvioPendiente(marca_, lista_, true)) estado_.noAnotada = true;
}

void MarcaDeEnvio::Terminar() {
  if (!MarcarEnvioPendiente(marca_, lista_, false)) estado_.noQuitada = true;
}

}  // namespace vw
