/*
 * Plays both ends of a line without a device. Deliveries wait in a queue with the time they fall
 * due, and each look at the input first moves the due ones into the read buffer; writes are
 * recorded and then shown to the test's callback.
 */
#include "platform/lines/memory_line.h"

#include <algorithm>
#include <cerrno>

namespace vw {

void LineaMemoria::Cerrar() {
  estado = EstadoLinea::Cerrada;
  dtr = false;
}

bool LineaMemoria::Escribir(std::string_view bytes) {
  if (estado != EstadoLinea::Abierta || fallarEscritura) {
    error = ErrorLinea{EIO, "Error de escritura en la l\xEDnea de prueba"};
    return false;
  }
  // Recorded before the callback runs, so the callback finds this write in the list and can answer
  // it with Entregar.
  escrituras.emplace_back(bytes);
  if (alEscribir) alEscribir(*this, bytes);
  return true;
}

// Due entries join the buffer in the order they were queued, not by due time. Bytes beyond
// kMaximoBufferLinea are dropped with their entry.
void LineaMemoria::Madurar() {
  int64_t ahora = tiempo_ ? tiempo_->Milisegundos() : 0;
  auto listo = [&](const Pendiente& p) { return p.desde <= ahora; };
  for (auto& p : pendientes_) {
    if (listo(p) && entrada_.size() < kMaximoBufferLinea) {
      entrada_ += p.bytes.substr(0, kMaximoBufferLinea - entrada_.size());
    }
  }
  pendientes_.erase(std::remove_if(pendientes_.begin(), pendientes_.end(), listo),
                    pendientes_.end());
}

std::size_t LineaMemoria::BytesEsperando() {
  Madurar();
  return entrada_.size();
}

std::string LineaMemoria::Leer(std::size_t maximo) {
  Madurar();
  std::size_t n = std::min(maximo, entrada_.size());
  std::string tomado = entrada_.substr(0, n);
  entrada_.erase(0, n);
  return tomado;
}

std::string LineaMemoria::Mirar(std::size_t maximo) {
  Madurar();
  return entrada_.substr(0, std::min(maximo, entrada_.size()));
}

void LineaMemoria::Vaciar() {
  // Bytes already due are discarded too; those due later still arrive.
  Madurar();
  entrada_.clear();
  ++vaciados;
}

bool LineaMemoria::FijarDtr(bool activo) {
  if (!tieneDtr) return false;
  dtr = activo;
  cambiosDtr.push_back(activo);
  return true;
}

void LineaMemoria::Entregar(std::string_view bytes) { EntregarEn(0, bytes); }

void LineaMemoria::EntregarEn(int64_t ms, std::string_view bytes) {
  int64_t ahora = tiempo_ ? tiempo_->Milisegundos() : 0;
  pendientes_.push_back(Pendiente{ahora + ms, std::string(bytes)});
}

std::string LineaMemoria::Escrito() const {
  std::string todo;
  for (const auto& e : escrituras) todo += e;
  return todo;
}

}  // namespace vw
