#pragma once
// The program's end of a simulator line in memory: a line of the link
// whose writes go to the simulator and whose reads take what its clocks
// sent, and a factory whose every line (serial, TCP or UDP, as the clock
// record asks) leads there. For tests and benchmarks that run the
// program's link against the simulator on a fake clock, stepping the
// simulator from the event pump.
#include <memory>
#include <string>

#include "platform/lines/line.h"
#include "platform/lines/line_factory.h"
#include "tools/clocksim/simulator.h"

namespace vw::sim {

class LineaHaciaSimulador : public Linea {
 public:
  LineaHaciaSimulador(SimuladorRelojes& s, int linea) : sim_(s), linea_(linea) {}
  ~LineaHaciaSimulador() override { Cerrar(); }
  EstadoLinea Estado() override { return abierta_ ? EstadoLinea::Abierta : EstadoLinea::Cerrada; }
  void Cerrar() override;
  bool Escribir(std::string_view bytes) override;
  std::size_t BytesEsperando() override;
  std::string Leer(std::size_t maximo) override;
  std::string Mirar(std::size_t maximo) override;
  void Vaciar() override;
  bool FijarDtr(bool) override { return true; }
  ErrorLinea UltimoError() const override;

 private:
  SimuladorRelojes& sim_;
  int linea_;
  bool abierta_ = true;
  std::string entrada_;
};

class FabricaHaciaSimulador : public FabricaLineas {
 public:
  // `linea` is read at each opening: the caller may add the simulator's
  // line after building the factory.
  FabricaHaciaSimulador(SimuladorRelojes& s, const int& linea) : sim_(s), linea_(linea) {}
  std::unique_ptr<Linea> AbrirSerie(int, int, ErrorLinea&) override { return Nueva(); }
  std::unique_ptr<Linea> ConectarTcp(const std::string&, int, ErrorLinea&) override { return Nueva(); }
  std::unique_ptr<Linea> AbrirUdp(const std::string&, int, AvisoDescarte, ErrorLinea&) override {
    return Nueva();
  }
  int aperturas = 0;

 private:
  std::unique_ptr<Linea> Nueva() {
    ++aperturas;
    return std::make_unique<LineaHaciaSimulador>(sim_, linea_);
  }
  SimuladorRelojes& sim_;
  const int& linea_;
};

}  // namespace vw::sim
