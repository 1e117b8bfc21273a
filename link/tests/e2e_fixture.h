#pragma once
// The link layer end to end against the clock simulator: one fixture that
// starts a simulator with one line of clocks and builds an Enlace whose
// records point at them, over the transport under test.
//
// Two ways to run it:
//  - in memory: the simulator and the link share a fake clock and the
//    simulator is stepped from the event pump, so every timeout runs at
//    once and the same case always gives the same bytes. The link's lines
//    (serial, TCP or UDP, as the record says) all lead to the simulator's
//    in-memory line, so the network rules (4 attempts, 3-second waits,
//    bytes kept behind the acknowledgement) are exercised too;
//  - on real lines: a pseudo-terminal as the serial port, or TCP and UDP
//    on a loopback address of the test's own (TCP must be port 3001, the
//    port that makes the link choose TCP), with the simulator on its own
//    thread and both sides on the machine's own time, counted from a fixed
//    date. Every wait is the program's own, the fixed pauses of the
//    protocol included: a clock that a loaded machine holds back answers
//    late within them, as at a site, and never turns an answer the program
//    waits for into a repeat that a fast machine would not make.
#include <cerrno>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings_values.h"
#include "core/texts/tabla_textos.h"
#include "core/waits.h"
#include "config/clock_tables.h"
#include "link/link_context.h"
#include "platform/lines/line_factory.h"
#include "platform/testing/entorno_prueba.h"
#include "tools/clocksim/pc_line.h"
#include "tools/clocksim/simulator.h"

namespace vw::e2e {

// A line of the link that is the simulator's in-memory line.
using sim::LineaHaciaSimulador;

enum class Via { Serie, Tcp, Udp };
enum class Modo { Memoria, Real };

struct Transporte {
  Via via;
  Modo modo;
};
std::string Nombre(const Transporte& t);
// The transport by its name in a test's parameters.
inline void PrintTo(const Transporte& t, std::ostream* os) { *os << Nombre(t); }

// Every transport: the three in memory and the three on real lines.
std::vector<Transporte> TodosLosTransportes();
std::vector<Transporte> TransportesEnMemoria();
std::vector<Transporte> TransportesReales();

// The machine's clock, read from a fixed date on: the waits and sleeps are
// the machine's (a wait may block on its line), the date a test's own.
class TiempoDeMaquinaDesde : public FuenteTiempo {
 public:
  explicit TiempoDeMaquinaDesde(FechaHora inicio = FechaHora{2024, 3, 15, 8, 30, 0});
  FechaHora Ahora() override;
  int64_t Milisegundos() override { return maquina_.Milisegundos(); }
  void Dormir(int64_t milisegundos) override { maquina_.Dormir(milisegundos); }
  bool FijarFechaHora(const FechaHora&) override { return false; }
  bool EsRelojDeMaquina() const override { return true; }

 private:
  TiempoReal maquina_;
  const int64_t inicioSegundos_;
  const int64_t origenMs_;
};

// A clock of the simulator as a test asks for it.
sim::ConfiguracionReloj Reloj(sim::Modelo modelo, std::string serie = "00123");

class BancoEnlace {
 public:
  // The clocks share one line; record i (from 1) is clock i - 1, with its
  // serial, the line's port or address, and "/MODULO" in its location when
  // it sits behind a module.
  BancoEnlace(Transporte t, std::vector<sim::ConfiguracionReloj> relojes, int velocidad = 0);
  ~BancoEnlace();
  BancoEnlace(const BancoEnlace&) = delete;
  BancoEnlace& operator=(const BancoEnlace&) = delete;

  bool Listo() const { return error.empty(); }
  std::string error;  // why the simulator could not be set up

  // RelojActual = indice, then ConectarEquipo; its result (also in `ultimo`).
  bool Conectar(int indice = 1);
  // "-" to the connected clock (or the current one) and no clock connected.
  void Cerrar();
  // A command to the current clock, as the callers send them.
  bool Comando(std::string_view texto);

  // Lines of the monitor log in one direction ("OUT", "IN ", "---"), the
  // data only; `desde` skips the lines before a mark taken with Marca().
  std::vector<std::string> Monitor(std::string_view sentido, std::size_t desde = 0) const;
  std::size_t Marca() const;  // lines in the monitor log so far
  // What the simulator's clocks were sent, how they answered, and its log.
  std::vector<sim::ComandoRecibido> Recibidos(std::string_view serie = "00123");
  std::vector<std::string> Bitacora();
  // Waits (real lines) until the simulator's log holds `texto`.
  bool EsperarBitacora(std::string_view texto);
  bool Fallas(std::string_view serie, const std::function<void(sim::FallasReloj&)>& cambio);
  std::string MemoriaHex(std::string_view serie, uint32_t direccion, std::size_t largo);
  int64_t Ms() { return tiempo->Milisegundos(); }
  const std::string& Direccion() const { return direccion_; }  // host:port of a network line

  Transporte transporte;
  std::unique_ptr<FuenteTiempo> tiempo;
  CarpetaTemporal carpeta;
  BombaGuionada bomba;
  DialogosGuionados dialogos;
  RegistroMemoria registro;
  Entorno entorno{carpeta.Ruta(), *tiempo, bomba, dialogos, registro};
  sim::SimuladorRelojes sim{*tiempo};
  int linea = -1;

  TablaTextos textos;
  EstadoConfiguracion config;
  ValoresAjustes ajustes;
  // Before the state: the state's lines may belong to the factory.
  std::unique_ptr<FabricaLineas> fabrica;
  EstadoEnlace estado;
  EstadoEspera espera;
  VistaEnlaceGrabada vista;
  Interruptores interruptores;
  Enlace e{entorno, textos, config, ajustes, estado, espera, *fabrica, vista, interruptores};
  Cancelacion cancelar;
  ResultadoEnlace ultimo;  // of the last Conectar or Comando

 private:
  std::string direccion_;
  std::mutex mutexBitacora_;
  std::vector<std::string> bitacora_;
};

}  // namespace vw::e2e
