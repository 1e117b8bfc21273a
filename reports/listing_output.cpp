/*
 * Walks the employees of a listing, builds each one's sheet and passes it to a callback, and
 * writes finished lines to disk. RecorrerListado wraps RecorrerEmpleados for a listing taken
 * earlier and stores the last sheet and the unreadable files back in it. GrabarSalida writes in a
 * given mode, which ModoTextoElegido can pick from whether the file exists.
 */
#include "reports/listing_output.h"

#include <system_error>

#include "platform/text_file.h"
#include "punches/locked_append.h"
#include "reports/daily_index.h"
#include "reports/processing.h"

namespace vw {

ResultadoRecorrido RecorrerEmpleados(const Entorno& entorno, const PedidoListado& pedido, const std::vector<int>& filas,
                                     const std::function<void(const Planilla&, size_t)>& salida) {
  // Built once outside the loop, so the unreadable files it reports at the end cover all the
  // employees.
  LecturaDiarios lectura(entorno, pedido.directorioACU);
  for (size_t i = 0; i < filas.size(); ++i) {
    const Planilla p = ProcesarEmpleado(pedido.maestros.legajos[filas[i]], pedido.periodo, pedido.maestros,
                                        pedido.opciones, lectura, pedido.nombres);
    salida(p, i);
  }
  return {lectura.Ilegibles()};
}

void RecorrerListado(const Entorno& entorno, ListadoTomado& l,
                     const std::function<void(const Planilla&, size_t)>& salida) {
  // With no rows, `ultima` and `recorrido` keep what an earlier walk left in them.
  if (l.filas.empty()) {
    salida(l.grilla, 0);
    return;
  }
  const PedidoListado pedido{l.maestros, l.periodo, l.opciones, l.nombres, l.directorioACU};
  l.recorrido = RecorrerEmpleados(entorno, pedido, l.filas, [&](const Planilla& p, size_t i) {
    salida(p, i);
    if (i + 1 == l.filas.size()) l.ultima = p;
  });
}

bool HayFichadasParaListar(const Planilla& p) {
  for (int fila = 1; fila <= p.Filas(); ++fila)
    for (int c = 1; c <= 8; ++c)
      if (!p.Celda(fila, c)->Vacia()) return true;
  return false;
}

ModoArchivoSalida ModoTextoElegido(const std::filesystem::path& archivo) {
  std::error_code ec;
  // If existence cannot be determined, `exists` returns false without throwing and the mode is to
  // append.
  return std::filesystem::exists(archivo, ec) ? ModoArchivoSalida::Reemplazar : ModoArchivoSalida::Agregar;
}

bool GrabarSalida(const std::filesystem::path& archivo, const std::vector<std::string>& lineas, ModoArchivoSalida modo) {
  if (modo == ModoArchivoSalida::Reemplazar) return EscribirLineas(archivo, lineas);
  auto a = ArchivoBloqueado::Abrir(archivo);
  if (!a) return false;
  const bool ok = a->Agregar(UnirLineas(lineas));
  a->Cerrar(!ok);
  return ok;
}

}  // namespace vw
