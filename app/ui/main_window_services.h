#pragma once
// What the program's parts drive on the main window besides opening their
// windows over it: its waiting text, the time left to the next capture, the
// exit timer and the exit itself. The main window implements it; a test
// that has no main window leaves it out.
#include <optional>
#include <string>

namespace vw {

class ServiciosPrincipal {
 public:
  virtual ~ServiciosPrincipal() = default;
  // Shows the main window maximised and paints it at once.
  virtual void Maximizar() = 0;
  // The scheduler's waiting text in the middle of the window.
  virtual void FijarAyuda(const std::string& texto) = 0;
  // The time left to the next scheduled communication, or hidden.
  virtual void FijarTiempoRestante(const std::optional<std::string>& texto) = 0;
  // Comunicaciones, Listados and Avanzado, by whether clocks are configured.
  virtual void HabilitarMenusRelojes(bool habilitar) = 0;
  // The status-bar messages changed.
  virtual void MensajesEstadoCambiados() = 0;
  // The exit timer (re)started.
  virtual void IniciarTimerSalida() = 0;
  // The exit routine without any question.
  virtual void SalirSinPreguntar() = 0;
};

}  // namespace vw
