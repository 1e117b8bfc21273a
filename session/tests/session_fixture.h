#pragma once
// A session over the clock simulator, all on the test's thread and a fake
// clock: the event pump steps the simulator, so a wait of the link is the
// simulator's chance to answer. The line is the simulator's in-memory line,
// a TCP socket on loopback or a pseudo-terminal.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>
#include "core/settings_values.h"
#include "core/texts/tabla_textos.h"
#include "core/waits.h"
#include "config/clock_tables.h"
#include "link/link_context.h"
#include "platform/lines/line_factory.h"
#include "platform/testing/entorno_prueba.h"
#include "session/clock_dialogue.h"
#include "tools/clocksim/pc_line.h"
#include "tools/clocksim/simulator.h"

namespace vw {

// The window as a recorder; a test may act when a text appears.
class VistaSesionGrabada : public VistaSesion {
 public:
  void Estado(const std::string& t) override;
  void Archivo(const std::string& t) override;
  void Accion(const std::string& t) override;
  void Acumuladas(const std::string& t) override { acumuladas.push_back(t); }
  void PonerEnHoraMarcado() override { ++ponerEnHora; }
  std::vector<std::string> estados, archivos, acciones, acumuladas;
  int ponerEnHora = 0;
  // Called with every status, file and action text, before it is recorded.
  std::function<void(const std::string&)> alTexto;
};

// A line that hands every call to another: a test's line changes only
// what it overrides.
class LineaEnvuelta : public Linea {
 public:
  explicit LineaEnvuelta(std::unique_ptr<Linea> l) : l_(std::move(l)) {}
  EstadoLinea Estado() override { return l_->Estado(); }
  void Cerrar() override { l_->Cerrar(); }
  bool Escribir(std::string_view bytes) override { return l_->Escribir(bytes); }
  std::size_t BytesEsperando() override { return l_->BytesEsperando(); }
  std::string Leer(std::size_t maximo) override { return l_->Leer(maximo); }
  std::string Mirar(std::size_t maximo) override { return l_->Mirar(maximo); }
  void Vaciar() override { l_->Vaciar(); }
  bool FijarDtr(bool activo) override { return l_->FijarDtr(activo); }
  ErrorLinea UltimoError() const override { return l_->UltimoError(); }

 private:
  std::unique_ptr<Linea> l_;
};

// What the PC's end of a line wrote and took. Against the simulator's count
// of the clock's end (sim::Trafico) it tells whether bytes are still on
// their way through the system.
struct CuentaPc {
  std::string destino;  // the simulator's line it leads to: "host:port", or "serie"
  int generacion = 0;   // the simulator's count it is matched with
  uint64_t escritos = 0;
  uint64_t tomados = 0;  // read, emptied, or dropped with the line
};

// A system line that counts what it writes and takes.
class LineaObservada : public LineaEnvuelta {
 public:
  LineaObservada(std::unique_ptr<Linea> l, std::set<LineaObservada*>& vivas, std::shared_ptr<CuentaPc> cuenta,
                 std::function<int()> generacion = {});
  ~LineaObservada() override;
  void Cerrar() override;
  bool Escribir(std::string_view bytes) override;
  std::string Leer(std::size_t maximo) override;
  void Vaciar() override;
  // Bytes under way between this end and the clock's end counted `t`: a
  // connection being made, the PC's bytes not yet read by the simulator,
  // or the simulator's not yet arrived here.
  bool EnTransito(const sim::Trafico& t);
  const std::string& Destino() const { return cuenta_->destino; }

 private:
  void Soltar();
  std::set<LineaObservada*>& vivas_;
  std::shared_ptr<CuentaPc> cuenta_;
  // A UDP socket becomes the simulator's next sender at its first write.
  std::function<int()> generacion_;
  bool soltada_ = false;
};

// What the simulator's line a destination leads to ("host:port", or "serie")
// counted; none for a destination no simulated line serves.
using TraficoDe = std::function<std::optional<sim::Trafico>(const std::string& destino)>;

// The system's lines, each counted as the simulator counts its end: the
// serial ports as one (a pseudo-terminal reopened is the same end), each
// TCP connection and each UDP socket apart.
class FabricaObservada : public FabricaLineas {
 public:
  explicit FabricaObservada(AjustesLineas a) : sistema_(std::move(a)) {}
  std::unique_ptr<Linea> AbrirSerie(int puerto, int velocidad, ErrorLinea& error) override;
  std::unique_ptr<Linea> ConectarTcp(const std::string& host, int puerto, ErrorLinea& error) override;
  std::unique_ptr<Linea> AbrirUdp(const std::string& host, int puerto, AvisoDescarte aviso,
                                  ErrorLinea& error) override;
  // True while any line the link holds has bytes under way.
  bool EnTransito(const TraficoDe& trafico);

 private:
  std::unique_ptr<Linea> Observar(std::unique_ptr<Linea> l, std::shared_ptr<CuentaPc> cuenta,
                                  std::function<int()> generacion = {});
  FabricaLineasSistema sistema_;
  std::shared_ptr<CuentaPc> serie_ = std::make_shared<CuentaPc>(CuentaPc{"serie"});
  std::map<std::string, int> generaciones_;  // TCP connections and UDP senders, by destination
  std::set<LineaObservada*> vivas_;
};

enum class Via { Memoria, Tcp, Udp, Pty };
inline void PrintTo(Via v, std::ostream* os) {
  *os << (v == Via::Memoria ? "memoria" : v == Via::Tcp ? "tcp" : v == Via::Udp ? "udp" : "pty");
}

// A simulated clock and the punches it holds when the session starts.
struct RelojDePrueba {
  sim::ConfiguracionReloj c;
  std::vector<sim::Fichada> fichadas;
};

struct SesionPrueba {
  explicit SesionPrueba(Via via = Via::Memoria);
  ~SesionPrueba();

  EntornoPrueba ep;
  TablaTextos textos;
  EstadoConfiguracion config;
  ValoresAjustes ajustes;
  sim::SimuladorRelojes sim{ep.tiempo};
  std::unique_ptr<FabricaLineas> fabrica;
  EstadoEnlace estado;
  EstadoEspera espera;
  VistaEnlaceGrabada vistaEnlace;
  std::unique_ptr<Enlace> enlace;
  Interruptores interruptores;  // the program's switches
  EstadoSesion sesion;
  VistaSesionGrabada vista;
  EstadoEscritor escritor;
  ServiciosSesion servicios;
  Cancelacion cancelar;  // the session window's
  std::vector<std::string> fallasAgregadas;
  std::vector<std::string> bitacora;

  Via via;
  int linea = -1;
  // The system's lines of a real transport, counted (null in memory).
  FabricaObservada* observada = nullptr;
  bool transitoAtascado = false;
  // After each step of the simulator: until nothing is under way between
  // the program's lines and it (FabricaObservada), on a real transport.
  void EsperarTransito();
  // Runs at every pump step after the simulator moved.
  std::function<void()> alBombear;

  // The simulator's lines by the destination that leads to them (what the
  // link opens: "host:port", or "serie").
  std::map<std::string, int> lineasPorDestino;
  // Another network line of the simulator (TCP on 3001 or UDP), on a
  // loopback address of its own written into `c`.
  sim::LineaAbierta OtraLineaDeRed(sim::ConfiguracionLinea& c);
  // Adds the clocks on one line and points record 1.. at them. `formato`
  // replaces field 12 of every record when not empty.
  void Relojes(std::vector<RelojDePrueba> relojes, const std::string& formato = "");
  // Another network line (TCP, port 3001 on a loopback address of its own)
  // holding `relojes`: its index in the simulator; `anfitrion` gets its
  // address.
  int OtraLineaTcp(const std::vector<sim::ConfiguracionReloj>& relojes, std::string& anfitrion);
  // Two clocks, each on a network line of its own (as two clocks behind
  // modules must be), records 1 and 2. For a SesionPrueba on Via::Tcp.
  void RelojesEnDosLineas(const RelojDePrueba& primero, const RelojDePrueba& segundo);
  // The clock record of the simulated clock `i` (1-based).
  ConfiguracionReloj& Registro(int i) { return config.ConfiguracionArchivo[i]; }
  // Without the simulator: the link opens its lines from this factory.
  void UsarFabrica(std::unique_ptr<FabricaLineas> f);

  ResultadoEquipo Comunicar(int indice = 1);

  sim::DatosReloj Datos(const std::string& serie);
  bool RecibioComando(const std::string& serie, const std::string& comando);
  int ContarComandos(const std::string& serie, const std::string& prefijo);
  std::vector<std::string> Lineas(const std::string& nombre) const;  // of the program folder
  std::vector<std::string> Historico() const { return Lineas("ACU/Historic.txt"); }
};

// The failures-log entries of the clock's report block, as the runner adds
// them (the clock named `serie`, at "Planta"); the block's lines go to
// `reporte`.
std::vector<std::string> FallasDelReporte(SesionPrueba& p, const ResultadoEquipo& r, const std::string& serie,
                                          std::vector<std::string>* reporte = nullptr);

// A file of the program folder dated months before the session (the
// fixture's clocks stand in June 2024, their last erase the day before).
void Envejecer(SesionPrueba& p, const std::string& nombre);

// A punch for the simulator.
sim::Fichada Fichada(uint64_t tarjeta, int anio, int mes, int dia, int hora, int minuto,
                     const std::string& codigo = "20");

RelojDePrueba Reloj(sim::Modelo modelo, const std::string& serie,
                    std::vector<sim::Fichada> fichadas = {});

}  // namespace vw
