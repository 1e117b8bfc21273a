#pragma once
// The modem in front of a clock on a serial line: the AT command set
// reduced to what VornWin uses. Commands end with CR; "AT..." answers OK;
// "ATD..." dials and, after a delay, answers with the configured result.
// After CONNECT every byte goes to the clocks until the line is closed
// (DTR dropped), which hangs up.
#include <cstdint>
#include <string>
#include <string_view>

namespace vw::sim {

// Ruido: no result ever; from the dial on, the line brings a byte now and
// then (kRuidoCadaMs) until the modem hangs up, as a noisy telephone line.
enum class ResultadoMarcado { Conecta, Ocupado, SinTono, SinPortadora, Mudo, Ruido };
inline constexpr int64_t kRuidoCadaMs = 200;

std::string_view TextoResultado(ResultadoMarcado r);  // "CONNECT", "BUSY", ...

struct ConfiguracionModem {
  ResultadoMarcado resultado = ResultadoMarcado::Conecta;
  // The answer to a dial comes this long after it. VornWin discards what
  // arrives in the first seconds after a dial (an echo), so a modem that
  // answers at once is taken for silent.
  int64_t demoraMarcadoMs = 8000;
  std::string velocidad = "9600";  // shown after CONNECT
};

// One piece of what the modem says, and when.
struct SalidaModem {
  std::string bytes;
  int64_t noAntesDeMs = 0;
};

class ModemSimulado {
 public:
  explicit ModemSimulado(ConfiguracionModem c) : config_(std::move(c)) {}

  // True while bytes from the PC are modem commands (no call up).
  bool EnComandos() const { return estado_ != Estado::Conectado; }
  bool Conectado() const { return estado_ == Estado::Conectado; }
  // Takes bytes from the PC in command mode; what the modem answers goes to
  // `salida` (echo and results).
  void Recibir(std::string_view bytes, int64_t ahoraMs, std::string& salida);
  // The dial's result once its delay has passed; call on every step.
  SalidaModem Avanzar(int64_t ahoraMs);
  // DTR dropped or the line closed: the call ends.
  void Colgar();
  int Llamadas() const { return llamadas_; }
  const std::string& UltimoNumero() const { return ultimoNumero_; }

 private:
  enum class Estado { Comandos, Marcando, Conectado };
  void Comando(const std::string& linea, int64_t ahoraMs, std::string& salida);

  ConfiguracionModem config_;
  Estado estado_ = Estado::Comandos;
  bool eco_ = true;
  std::string linea_;
  int64_t finMarcadoMs_ = 0;
  int64_t proximoRuidoMs_ = 0;
  int llamadas_ = 0;
  std::string ultimoNumero_;
};

}  // namespace vw::sim
