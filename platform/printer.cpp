#include "platform/printer.h"

namespace vw {

void ImpresoraGrabadora::Texto(int64_t x, int64_t y, std::string_view texto) {
  paginas.back().push_back({ElementoImpreso::Tipo::Texto, x, y, 0, 0, std::string(texto), fuente_});
}

void ImpresoraGrabadora::Linea(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  paginas.back().push_back({ElementoImpreso::Tipo::Linea, x1, y1, x2, y2, {}, fuente_});
}

ResultadoImpresion ImpresionGrabadora::Imprimir(const std::string& titulo,
                                                const std::function<void(Impresora&)>& dibujar) {
  titulos.push_back(titulo);
  if (cancelar) return {FinImpresion::Cancelada, {}};
  documentos.emplace_back(ancho, alto);
  dibujar(documentos.back());
  if (!fallar.empty()) return {FinImpresion::Fallida, fallar};
  return {FinImpresion::Impresa, {}};
}

}  // namespace vw
