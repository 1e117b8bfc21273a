/*
 * Keeps drawn text and lines in memory, page by page, and queues each print job's callbacks until
 * Terminar draws the oldest and reports how it ended.
 */
#include "platform/printer.h"

namespace vw {

void ImpresoraGrabadora::Texto(int64_t x, int64_t y, std::string_view texto) {
  paginas.back().push_back({ElementoImpreso::Tipo::Texto, x, y, 0, 0, std::string(texto), fuente_});
}

void ImpresoraGrabadora::Linea(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  paginas.back().push_back({ElementoImpreso::Tipo::Linea, x1, y1, x2, y2, {}, fuente_});
}

void ImpresionGrabadora::Imprimir(const std::string& titulo, std::function<void(Impresora&)> dibujar,
                                  std::function<void(ResultadoImpresion)> alTerminar) {
  titulos.push_back(titulo);
  abiertos.push_back({std::move(dibujar), std::move(alTerminar)});
  if (!retener) Terminar();
}

bool ImpresionGrabadora::Terminar() {
  if (abiertos.empty()) return false;
  // The job leaves the queue before its callbacks run, so one that calls Imprimir or Terminar
  // never meets this job again.
  Abierto a = std::move(abiertos.front());
  abiertos.pop_front();
  ResultadoImpresion r{FinImpresion::Cancelada, {}};
  // A cancelled job stays in titulos but adds nothing to documentos, so their indexes can differ.
  if (!cancelar) {
    documentos.emplace_back(ancho, alto);
    a.dibujar(documentos.back());
    r = fallar.empty() ? ResultadoImpresion{FinImpresion::Impresa, {}} : ResultadoImpresion{FinImpresion::Fallida, fallar};
  }
  if (a.alTerminar) a.alTerminar(r);
  return true;
}

}  // namespace vw
