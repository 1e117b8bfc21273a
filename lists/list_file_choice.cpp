/*
 * Opens the dialogs through the Entorno it is given, with both entry points sharing one request
 * builder and one wrapper around the caller's callback.
 */
#include "lists/list_file_choice.h"

namespace vw {
namespace {

PedidoArchivo Pedido(const Entorno& entorno, const std::string& filtro) {
  PedidoArchivo p;
  p.filtro = filtro;
  p.carpetaInicial = entorno.carpeta.string();
  return p;
}

// The returned function owns the callback, so it can run after the opening call has returned. An
// unset callback is skipped, since calling it would throw.
AlElegirArchivo SinVacio(AlElegirArchivo elegido) {
  return [elegido = std::move(elegido)](std::optional<std::string> nombre) {
    if (nombre && nombre->empty()) nombre.reset();
    if (elegido) elegido(std::move(nombre));
  };
}

}  // namespace

void ElegirArchivoParaAbrir(const Entorno& entorno, const std::string& filtro, AlElegirArchivo elegido) {
  entorno.dialogos.ElegirArchivoAbrir(Pedido(entorno, filtro), SinVacio(std::move(elegido)));
}

void ElegirArchivoParaGuardar(const Entorno& entorno, const std::string& filtro, AlElegirArchivo elegido) {
  entorno.dialogos.ElegirArchivoGuardar(Pedido(entorno, filtro), SinVacio(std::move(elegido)));
}

}  // namespace vw
