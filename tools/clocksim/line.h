#pragma once
// One line as the clocks on it see it: a transport, an optional modem, the
// frame reader, the clocks that share the line (each answers only to its own
// address) and the queue of what goes back, paced at the line's speed. The
// faults that belong to the wire (silence, NAK, late ACK, damaged answers,
// dropped connection, foreign sender) are applied here.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/time_source.h"
#include "tools/clocksim/clock.h"
#include "tools/clocksim/endpoint.h"
#include "tools/clocksim/frame.h"
#include "tools/clocksim/modem.h"
#include "tools/clocksim/throttle.h"

namespace vw::sim {

enum class Transporte { Memoria, Tcp, Udp, Pty };
std::string_view NombreTransporte(Transporte t);

struct ConfiguracionLinea {
  Transporte transporte = Transporte::Memoria;
  int puerto = 0;     // TCP and UDP; 0 takes any free port
  // TCP and UDP: the loopback address to listen on (127.x.y.z); empty is
  // 127.0.0.1. Tests running side by side each take their own address, so
  // each can listen on the port 3001 that makes VornWin choose TCP.
  std::string anfitrion;
  int velocidad = 0;  // bits per second, 10 bits a byte; 0: no limit
  // The first clock of the line also answers the address "_____", as a
  // clock answers a PC that does not know its serial yet (VornWin's default
  // clocks file starts so, and takes the serial the clock answers with).
  bool atiendeSinSerie = true;
  std::optional<ConfiguracionModem> modem;  // a modem in front of the clocks
  std::vector<ConfiguracionReloj> relojes;
  // Fingerprint modules wired to the line itself, with no clock relaying:
  // an enroller on the PC's serial port, or the module of a PX clock.
  std::vector<ConfiguracionModulo> modulos;
  // Older-generation modules wired to the line (an enroller).
  std::vector<ConfiguracionModuloAnterior> modulosAnteriores;
};

// A TCP line on a loopback address of the caller's own, at the port (3001)
// that makes VornWin speak TCP to a clock.
inline ConfiguracionLinea LineaTcp(std::string anfitrion, int puerto = 3001) {
  ConfiguracionLinea c;
  c.transporte = Transporte::Tcp;
  c.anfitrion = std::move(anfitrion);
  c.puerto = puerto;
  return c;
}

using Bitacora = std::function<void(const std::string&)>;

// How often the clock sends the same answer again after a NAK before it
// gives the answer up.
inline constexpr int kMaximoReenvios = 10;

class LineaSimulada {
 public:
  LineaSimulada(const ConfiguracionLinea& c, std::unique_ptr<Extremo> extremo, FuenteTiempo& tiempo,
                const Bitacora* bitacora);

  // Takes what arrived, answers it and sends what is due.
  void Procesar();
  // The same at a moment given in microseconds of the time source's
  // monotonic count, for a caller with a finer clock than milliseconds: a
  // paced line then lets each byte out when it has crossed, not at the next
  // millisecond.
  void ProcesarEn(int64_t ahoraUs);
  // How long the caller may sleep before this line has something to send
  // (at most a millisecond), in microseconds; the caller wakes on input by
  // itself (Extremo::Descriptores).
  int64_t PausaSugeridaUs(int64_t ahoraUs) const;
  RelojSimulado* Reloj(std::string_view serie);
  ModuloSimulado* ModuloDirecto(size_t i) { return i < modulos_.size() ? modulos_[i].get() : nullptr; }
  ModuloAnteriorSimulado* ModuloAnteriorDirecto(size_t i) {
    return i < anteriores_.size() ? anteriores_[i].get() : nullptr;
  }
  const std::vector<std::unique_ptr<RelojSimulado>>& Relojes() const { return relojes_; }
  Extremo& ExtremoLinea() { return *extremo_; }
  ExtremoMemoria* Memoria() { return memoria_; }
  ModemSimulado* Modem() { return modem_ ? &*modem_ : nullptr; }
  Transporte TransporteLinea() const { return transporte_; }
  // Drops a TCP connection (or, on other lines, forgets what was in course).
  void CortarConexion();
  // A clock of the line restarts (RelojSimulado::Reiniciar); a TCP
  // connection, the clock's own network interface, drops with it.
  void ReiniciarReloj(RelojSimulado& reloj);

 private:
  struct Pendiente {
    RelojSimulado* reloj = nullptr;
    std::string datos;  // the answer frame's data, to send again after a NAK
    bool flujo = false;
    bool ajeno = false;
    int reenvios = 0;
  };

  // Moments inside the line are ticks of its queue (ColaSalida::Ticks).
  void Entrada(std::string_view bytes, int64_t ahoraMs, int64_t recibido);
  void AtenderEventos(std::vector<EventoEntrada>& eventos, int64_t recibido);
  // A module packet: to every module the line reaches now. Bytes the PC
  // sends that start with the packet's start byte while no frame is half
  // read are a packet, when any module listens.
  void EntradaPaquete(const std::string& paquete, int64_t recibido);
  bool HayModuloEscuchando();
  // The same for the older generation's packets (start byte 0x55); a
  // clock that restarts under one (FallasReloj::reiniciarBajoPaquete) lets
  // out only what the fault says of its module's answer.
  std::vector<ModuloAnteriorSimulado*> ModulosAnteriores();
  void EntradaPaqueteAnterior(const std::string& paquete, int64_t ahoraMs, int64_t recibido);
  size_t LargoPaquete() const;
  void AtenderTrama(const std::string& trama, int64_t recibido);
  // The clock a command frame is addressed to, none when no clock here is.
  RelojSimulado* Destinatario(const TramaComandoLeida& leida);
  // A lossy line lost this frame of the PC on its way: the clock never saw it.
  bool TramaPerdida(const std::string& trama);
  // What `reloj` sends, unless a lossy line loses it.
  void Encolar(RelojSimulado& reloj, std::string bytes, int64_t cuando, bool ajeno);
  void EnviarRespuesta(int64_t cuando);
  // The tick at which a reply of `reloj` to what arrived at `recibido` may
  // leave (a slow clock's replies leave late); each reply takes the next
  // delay of a clock that slows down for a while.
  int64_t Demorado(RelojSimulado& reloj, int64_t recibido);
  // The PC's bytes cross the line at its pace too: the tick at which the
  // last of `bytes` bytes seen at `ahora` has arrived.
  int64_t FinRecepcion(size_t bytes, int64_t ahora);
  void Reiniciar();
  // Restarts the clocks whose moment came (FallasReloj::reiniciarTras,
  // reiniciarBajoPaquete), once the line has sent everything before.
  void Reinicios(int64_t ahoraMs);
  void Anotar(const std::string& texto);

  Transporte transporte_;
  std::unique_ptr<Extremo> extremo_;
  ExtremoMemoria* memoria_ = nullptr;
  FuenteTiempo& tiempo_;
  const Bitacora* bitacora_;
  std::optional<ModemSimulado> modem_;
  std::vector<std::unique_ptr<RelojSimulado>> relojes_;
  LectorTramas lector_;
  int velocidad_ = 0;
  bool atiendeSinSerie_ = true;
  ColaSalida cola_;
  int64_t entradaLibreTicks_ = INT64_MIN;  // the PC-to-clock direction
  std::optional<Pendiente> pendiente_;
  std::vector<std::unique_ptr<ModuloSimulado>> modulos_;
  std::vector<std::unique_ptr<ModuloAnteriorSimulado>> anteriores_;
  std::string paquete_;  // a module packet half received
  // Copies of frames sent twice that the line delivers later, apart from
  // the queue (FallasReloj::demoraCopiaMs).
  struct Copia {
    std::string bytes;
    int64_t noAntesTicks = 0;
    bool ajeno = false;
  };
  std::vector<Copia> copias_;
  // A clock that is to restart once what it sent has left, and from when
  // (the time source's milliseconds).
  struct Reinicio {
    RelojSimulado* reloj = nullptr;
    int64_t desdeMs = 0;
  };
  std::vector<Reinicio> reinicios_;
};

}  // namespace vw::sim
