#include "lists/pending_sends.h"

#include <algorithm>
#include <filesystem>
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

std::string LineaPendiente(std::string_view serie, EnvioLista lista) {
  return std::string(serie) + " " + std::string(NombreEnvio(lista));
}

// `serie` and the serials of the clocks behind a module in the clocks file.
std::vector<std::string> SeriesDetrasDeModulo(const EstadoConfiguracion& config, const std::string& serie) {
  std::vector<std::string> series;
  if (serie != kSerieComunModulos) series.push_back(serie);
  for (int i = 1; i <= config.CantConfig && TablaRelojes::IndiceValido(i); ++i) {
    const RelojConfigurado r = LeerReloj(config.ConfiguracionArchivo[i]);
    if (r.detrasDeModulo && !r.serie.empty() && r.serie != kSerieComunModulos &&
        std::find(series.begin(), series.end(), r.serie) == series.end())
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
      if (std::find(nuevas.begin(), nuevas.end(), suya) == nuevas.end()) nuevas.push_back(suya);
    }
  }
  if (habia) EscribirLineas(ruta, nuevas);
}

}  // namespace

bool EnvioPendiente(const Entorno& entorno, std::string_view serie, EnvioLista lista) {
  const auto ruta = entorno.Archivo(kArchivoEnviosPendientes);
  const auto lineas = LeerLineas(ruta);
  if (!lineas) {
    std::error_code ec;
    return std::filesystem::exists(ruta, ec) || ec;
  }
  return std::find(lineas->begin(), lineas->end(), LineaPendiente(serie, lista)) != lineas->end();
}

bool MarcarEnvioPendiente(const Entorno& entorno, std::string_view serie, EnvioLista lista, bool pendiente) {
  const auto ruta = entorno.Archivo(kArchivoEnviosPendientes);
  std::vector<std::string> lineas;
  if (auto leidas = LeerLineas(ruta)) {
    lineas = std::move(*leidas);
  } else {
    std::error_code ec;
    if (std::filesystem::exists(ruta, ec) || ec) return false;
  }
  const std::string linea = LineaPendiente(serie, lista);
  const bool esta = std::find(lineas.begin(), lineas.end(), linea) != lineas.end();
  if (esta == pendiente) return true;
  if (pendiente) {
    lineas.push_back(linea);
  } else {
    std::erase(lineas, linea);
  }
  if (lineas.empty()) {
    std::error_code ec;
    std::filesystem::remove(ruta, ec);
    return !ec;
  }
  return EscribirLineas(ruta, lineas);
}

MarcaEnvio MarcaDeReloj(const Entorno& entorno, const EstadoConfiguracion& config, std::string serie,
                        bool detrasDeModulo) {
  if (detrasDeModulo) RepartirMarcasComunes(entorno, SeriesDetrasDeModulo(config, serie));
  return MarcaEnvio{&entorno, std::move(serie), detrasDeModulo};
}

bool EnvioPendiente(const MarcaEnvio& marca, EnvioLista lista) {
  if (!marca.entorno) return false;
  return EnvioPendiente(*marca.entorno, marca.serie, lista) ||
         (marca.detrasDeModulo && EnvioPendiente(*marca.entorno, kSerieComunModulos, lista));
}

void MarcaDeEnvio::Anotar() {
  if (marca_.entorno && !MarcarEnvioPendiente(*marca_.entorno, marca_.serie, lista_, true)) estado_.noAnotada = true;
}

void MarcaDeEnvio::Terminar() {
  if (marca_.entorno && !MarcarEnvioPendiente(*marca_.entorno, marca_.serie, lista_, false)) estado_.noQuitada = true;
}

}  // namespace vw
