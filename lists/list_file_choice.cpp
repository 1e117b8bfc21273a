#include "lists/list_file_choice.h"

namespace vw {
namespace {

PedidoArchivo Pedido(const Entorno& entorno, const std::string& filtro) {
  PedidoArchivo p;
  p.filtro = filtro;
  p.carpetaInicial = entorno.carpeta.string();
  return p;
}

std::optional<std::string> SinVacio(std::optional<std::string> elegido) {
  if (!elegido || elegido->empty()) return std::nullopt;
  return elegido;
}

}  // namespace

std::optional<std::string> ElegirArchivoParaAbrir(const Entorno& entorno, const std::string& filtro) {
  return SinVacio(entorno.dialogos.AbrirArchivo(Pedido(entorno, filtro)));
}

std::optional<std::string> ElegirArchivoParaGuardar(const Entorno& entorno, const std::string& filtro) {
  return SinVacio(entorno.dialogos.GuardarArchivo(Pedido(entorno, filtro)));
}

}  // namespace vw
