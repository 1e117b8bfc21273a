#pragma once
// A line in memory, for tests: what the program writes is recorded, and the
// far end is a function the test gives (a scripted clock). Bytes can be
// delivered at once or from a later moment of a time source, so timeouts
// run on a fake clock.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "platform/lines/line.h"
#include "platform/time_source.h"

namespace vw {

class LineaMemoria : public Linea {
 public:
  // Without a time source every delivery is immediate.
  explicit LineaMemoria(FuenteTiempo* tiempo = nullptr) : tiempo_(tiempo) {}

  EstadoLinea Estado() override { return estado; }
  void Cerrar() override;
  bool Escribir(std::string_view bytes) override;
  std::size_t BytesEsperando() override;
  std::string Leer(std::size_t maximo) override;
  std::string Mirar(std::size_t maximo) override;
  void Vaciar() override;
  bool FijarDtr(bool activo) override;
  ErrorLinea UltimoError() const override { return error; }

  // The far end sends bytes now, or `ms` milliseconds from now.
  void Entregar(std::string_view bytes);
  void EntregarEn(int64_t ms, std::string_view bytes);

  // Called after each write with the bytes written; the scripted clock.
  std::function<void(LineaMemoria&, std::string_view)> alEscribir;

  EstadoLinea estado = EstadoLinea::Abierta;
  std::vector<std::string> escrituras;  // each write, in order
  std::vector<bool> cambiosDtr;         // each DTR change, in order
  bool dtr = false;
  bool tieneDtr = true;                 // false: FijarDtr fails, as on a pseudo-terminal
  bool fallarEscritura = false;         // the next writes fail (a broken line)
  int vaciados = 0;                     // Vaciar calls
  ErrorLinea error;

  // Everything written, joined.
  std::string Escrito() const;

 private:
  void Madurar();
  struct Pendiente {
    int64_t desde;
    std::string bytes;
  };
  FuenteTiempo* tiempo_;
  std::string entrada_;
  std::vector<Pendiente> pendientes_;
};

}  // namespace vw
