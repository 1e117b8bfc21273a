/*
 * Moves a file by copying it, reading the copy back and only then deleting the source, so a
 * failure at any step leaves the source in place. MoverVerificado first settles what to do with a
 * file already at the destination, then writes through GrabarVerificado. Refusals come back as a
 * text for the caller.
 */
#include "app/import_file_move.h"

#include <system_error>

#include "platform/text_file.h"

namespace fs = std::filesystem;

namespace vw {

bool GrabarVerificado(const fs::path& destino, const std::string& contenido) {
  for (int intento = 0; intento < 2; ++intento) {
    if (!ReemplazarArchivo(destino, contenido)) continue;
    std::error_code ec;
    const auto tamano = fs::file_size(destino, ec);
    const auto leido = LeerArchivo(destino);
    // A copy that can't be read back counts as a failed attempt, just like a wrong size or
    // different bytes.
    if (!ec && tamano == contenido.size() && leido && *leido == contenido) return true;
  }
  return false;
}

ResultadoTraslado MoverVerificado(const fs::path& origen, const fs::path& destino,
                                  SiDestinoExiste politica) {
  const std::string nombre = origen.filename().string();
  const auto datos = LeerArchivo(origen);
  if (!datos) return {false, "No se pudo leer " + nombre + "; se deja donde est\xE1."};

  std::error_code ec;
  if (fs::exists(destino, ec)) {
    const auto actual = LeerArchivo(destino);
    if (actual && *actual == *datos) {
      // Already copied (an earlier start stopped before deleting).
      if (!fs::remove(origen, ec) || ec)
        return {false, nombre + " ya estaba copiado pero no se pudo borrar."};
      return {true, {}};
    }
    const std::string otro = destino.filename().string();
    if (politica == SiDestinoExiste::NoReemplazar)
      return {false, otro + " ya existe con otro contenido; no se reemplaza y " + nombre +
                         " se deja donde est\xE1."};
    std::error_code e1, e2;
    const auto tDestino = fs::last_write_time(destino, e1);
    const auto tOrigen = fs::last_write_time(origen, e2);
    // A time that can't be read counts like a newer destination, which is kept. Equal times let
    // the source replace it.
    if (e1 || e2 || tDestino > tOrigen)
      return {false, otro + " es m\xE1s nuevo que " + nombre + "; no se reemplaza y " + nombre +
                         " se deja donde est\xE1."};
  }

  if (!GrabarVerificado(destino, *datos))
    return {false, "No se pudo copiar " + nombre + " a " + destino.filename().string() +
                       "; se deja donde est\xE1."};
  // fs::remove gives false without an error when the file is already gone, so both results are
  // tested.
  if (!fs::remove(origen, ec) || ec)
    return {false, nombre + " se copi\xF3 pero no se pudo borrar."};
  return {true, {}};
}

}  // namespace vw
