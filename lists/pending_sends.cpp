#include "lists/pending_sends.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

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

void MarcaDeEnvio::Anotar() {
  if (marca_.entorno && !MarcarEnvioPendiente(*marca_.entorno, marca_.serie, lista_, true)) estado_.noAnotada = true;
}

void MarcaDeEnvio::Terminar() {
  if (marca_.entorno && !MarcarEnvioPendiente(*marca_.entorno, marca_.serie, lista_, false)) estado_.noQuitada = true;
}

}  // namespace vw
