/*
 * Keeps a one-line file whose presence tells the next start that a copy ran and did not end
 * normally; its text is only quoted in the messages built here, not parsed as a date.
 */
#include "app/shell/single_copy_marker.h"

#include <filesystem>

#include "platform/date_time.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"

namespace vw {

std::optional<std::string> LeerMarca(const Entorno& entorno) {
  const auto ruta = entorno.Archivo(kArchivoMarca);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(ruta, ec)) return std::nullopt;
  const auto lineas = LeerLineas(ruta);
  // An empty or unreadable marker still counts as present, so the single-copy check does not skip
  // it.
  if (!lineas || lineas->empty()) return std::string();
  return lineas->front();
}

bool EscribirMarca(const Entorno& entorno) {
  const std::string linea = Format(entorno.tiempo.Ahora(), "dd/mm/yyyy hh:nn:ss");
  return EscribirLineas(entorno.Archivo(kArchivoMarca), {linea});
}

void BorrarMarca(const Entorno& entorno) {
  std::error_code ec;
  // With the error code, a missing or locked file raises no exception.
  std::filesystem::remove(entorno.Archivo(kArchivoMarca), ec);
}

std::string PreguntaCopiaCorriendo(std::string_view desde) {
  return "Ya existe una copia de VornWin corriendo\r\ndesde " + std::string(desde) +
         "\r\nDesea ejecutarlo de cualquier manera ?";
}

std::string AvisoCopiaCorriendo(std::string_view desde, std::string_view carpeta) {
  std::string texto = "Ya existe una copia de VornWin corriendo";
  // Without a start time the "desde" line is dropped whole.
  if (!desde.empty()) texto += "\r\ndesde " + std::string(desde);
  texto += "\r\nen la carpeta " + std::string(carpeta) + ".";
  return texto;
}

}  // namespace vw
