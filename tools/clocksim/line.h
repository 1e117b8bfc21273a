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
  int velocidad = 0;  // bits per second, 10 bits a byte; 0: no limit
  std::optional<ConfiguracionModem> modem;  // a modem in front of the clocks
  std::vector<ConfiguracionReloj> relojes;
};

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
  RelojSimulado* Reloj(std::string_view serie);
  const std::vector<std::unique_ptr<RelojSimulado>>& Relojes() const { return relojes_; }
  Extremo& ExtremoLinea() { return *extremo_; }
  ExtremoMemoria* Memoria() { return memoria_; }
  ModemSimulado* Modem() { return modem_ ? &*modem_ : nullptr; }
  Transporte TransporteLinea() const { return transporte_; }
  // Drops a TCP connection (or, on other lines, forgets what was in course).
  void CortarConexion();

 private:
  struct Pendiente {
    RelojSimulado* reloj = nullptr;
    std::string datos;  // the answer frame's data, to send again after a NAK
    bool flujo = false;
    bool ajeno = false;
    int reenvios = 0;
  };

  void Entrada(std::string_view bytes, int64_t ahora);
  void AtenderTrama(const std::string& trama, int64_t ahora);
  void EnviarRespuesta(int64_t cuando);
  void Reiniciar();
  void Anotar(const std::string& texto);

  Transporte transporte_;
  std::unique_ptr<Extremo> extremo_;
  ExtremoMemoria* memoria_ = nullptr;
  FuenteTiempo& tiempo_;
  const Bitacora* bitacora_;
  std::optional<ModemSimulado> modem_;
  std::vector<std::unique_ptr<RelojSimulado>> relojes_;
  LectorTramas lector_;
  ColaSalida cola_;
  std::optional<Pendiente> pendiente_;
};

}  // namespace vw::sim
