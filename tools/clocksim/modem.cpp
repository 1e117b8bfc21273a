/*
 * Plays the modem in front of the simulated clocks, with time supplied by the caller instead of
 * real waiting. Recibir echoes the PC's bytes and gathers them in linea_ until CR; Comando then
 * answers at once or starts a dial. Avanzar has to be called again and again with the current
 * time, as it is what ends a dial and moves estado_ to connected or back to commands. Colgar
 * returns to command mode from any state.
 */
#include "tools/clocksim/modem.h"

#include "platform/cp1252.h"

namespace vw::sim {
namespace {

constexpr size_t kLargoMaximoComando = 256;  // longer lines are noise
const std::string kFinLinea = "\r\n";

}  // namespace

std::string_view TextoResultado(ResultadoMarcado r) {
  switch (r) {
    case ResultadoMarcado::Conecta:
      return "CONNECT";
    case ResultadoMarcado::Ocupado:
      return "BUSY";
    case ResultadoMarcado::SinTono:
      return "NO DIALTONE";
    case ResultadoMarcado::SinPortadora:
      return "NO CARRIER";
    case ResultadoMarcado::Mudo:
    case ResultadoMarcado::Ruido:
      return "";
  }
  return "";
}

void ModemSimulado::Recibir(std::string_view bytes, int64_t ahoraMs, std::string& salida) {
  for (char c : bytes) {
    // While dialling the modem listens to nothing.
    if (estado_ != Estado::Comandos) continue;
    if (eco_) salida += c;
    if (c == '\r') {
      std::string linea;
      // Empties linea_ before the command runs, so the next one starts from nothing.
      linea.swap(linea_);
      Comando(linea, ahoraMs, salida);
    } else if (c != '\n' && linea_.size() < kLargoMaximoComando) {
      linea_ += c;
    }
  }
}

void ModemSimulado::Comando(const std::string& linea, int64_t ahoraMs, std::string& salida) {
  const std::string comando = UCase(linea);
  const size_t at = comando.find("AT");
  if (at == std::string::npos) return;
  const std::string resto = comando.substr(at + 2);
  if (resto.substr(0, 1) == "D") {
    // Cut from the line as typed, not from the upper-case copy: "ATDT123" keeps "T123".
    ultimoNumero_ = linea.substr(at + 3);
    ++llamadas_;
    estado_ = Estado::Marcando;
    finMarcadoMs_ = ahoraMs + config_.demoraMarcadoMs;
    proximoRuidoMs_ = ahoraMs + kRuidoCadaMs;
    return;
  }
  // Only the echo setting matters to the simulation; the rest is accepted.
  for (size_t i = 0; i + 1 < resto.size(); ++i) {
    // An E after & belongs to another command, so "AT&E1" leaves the echo alone.
    if (resto[i] == 'E' && (resto[i + 1] == '0' || resto[i + 1] == '1') &&
        (i == 0 || resto[i - 1] != '&')) {
      eco_ = resto[i + 1] == '1';
    }
  }
  salida += kFinLinea + "OK" + kFinLinea;
}

SalidaModem ModemSimulado::Avanzar(int64_t ahoraMs) {
  // Tested before the deadline, so finMarcadoMs_ never ends a noisy dial.
  if (estado_ == Estado::Marcando && config_.resultado == ResultadoMarcado::Ruido) {
    if (ahoraMs < proximoRuidoMs_) return {};
    proximoRuidoMs_ = ahoraMs + kRuidoCadaMs;
    return {"~", ahoraMs};
  }
  if (estado_ != Estado::Marcando || ahoraMs < finMarcadoMs_) return {};
  if (config_.resultado == ResultadoMarcado::Conecta) {
    estado_ = Estado::Conectado;
    return {kFinLinea + "CONNECT " + config_.velocidad + kFinLinea, ahoraMs};
  }
  // Comes before the silent case, so a mute modem takes commands again too.
  estado_ = Estado::Comandos;
  if (config_.resultado == ResultadoMarcado::Mudo) return {};
  return {kFinLinea + std::string(TextoResultado(config_.resultado)) + kFinLinea, ahoraMs};
}

void ModemSimulado::Colgar() {
  estado_ = Estado::Comandos;
  eco_ = true;
  linea_.clear();
}

}  // namespace vw::sim
