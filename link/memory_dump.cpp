/*
 * Picks a dump's file name, builds its heading and turns a memory range into text lines.
 * VolcarRango reaches memory only through the reader it is given and appends to the caller's list,
 * so lines already there are kept.
 */
#include "link/memory_dump.h"

#include "link/identification.h"
#include "link/memory.h"
#include "platform/program_folder.h"
#include "platform/runtime.h"

namespace vw {

std::string NombreDump(const Entorno& entorno, std::string_view serie) {
  if (!SerieAceptable(serie)) return {};
  for (int n = 1; n <= kMaximoDumps; ++n) {
    // Numbers freed by deleted dumps are reused: with 001 and 003 present, the name gets 002.
    std::string nombre = std::string(serie) + Cero(n, 3) + ".DMP";
    if (!ExisteArchivo(entorno.carpeta, nombre)) return nombre;
  }
  return {};
}

std::vector<std::string> EncabezadoDump(const FechaHora& ahora, const std::string& modelo,
                                        const std::string& motivo, const ConfiguracionReloj& guardado) {
  std::vector<std::string> l{Format(ahora, "dd/MM/yyyy hh:mm:ss"), modelo, motivo};
  for (int c = 1; c <= kCamposReloj; ++c) l.push_back("R" + Cero(c, 2) + ":" + guardado[c]);
  return l;
}

bool VolcarRango(const LectorBloqueDump& leer, int64_t desde, int64_t hasta, const OpcionesVolcado& opciones,
                 std::vector<std::string>& lineas) {
  const int intentos = opciones.intentosPorBloque < 1 ? 1 : opciones.intentosPorBloque;
  auto cancelado = [&] { return opciones.cancelado && opciones.cancelado(); };
  int fallos = 0;
  // The address advances only after a good read, so a failed block is read again.
  for (int64_t a = desde; a < hasta;) {
    if (cancelado()) return false;
    if (const auto hex = leer(a)) {
      // Failures count per block, not over the range.
      fallos = 0;
      lineas.push_back(DireccionHex16(a) + *hex);
      if (opciones.leido) opciones.leido(a);
      a += 16;
    } else {
      // With 3 attempts, `trasFallo` runs after the first two failures and the third gives up.
      if (cancelado() || ++fallos >= intentos) return false;
      if (opciones.trasFallo) opciones.trasFallo();
    }
    if (opciones.vuelta) opciones.vuelta(a);
  }
  return true;
}

}  // namespace vw
