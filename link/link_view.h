#pragma once
// What the windows show while the link works, kept behind small interfaces
// so the logic runs without windows: the beep of a failed attempt, the modem
// dialog (PorModem), the progress line of the 24-bit configuration console
// (ParamePX), and the operator's answer to the question of a module that
// holds an unknown serial. The link shows no banner and no message of its
// own: it returns its failures, and the window or the session that called
// it decides what to show. The waiting box (Esperand) is here for the
// windows that read a clock's parameters; the link itself never opens it.
// The shell gives Qt versions; tests and headless runs use the recorder
// below.
#include <deque>
#include <string>
#include <vector>

namespace vw {

// The modem dialog PorModem. The link runs the dialling and writes here;
// the dialog's buttons call PulsarContinuarModem / PulsarCancelarModem
// (link/modem.h) from within the link's waits.
class VentanaModem {
 public:
  virtual ~VentanaModem() = default;
  // Opens the dialog (minimised while the main window runs so).
  virtual void Abrir() = 0;
  virtual void Cerrar() = 0;
  // The status line (Label1), repainted at once.
  virtual void FijarTexto(const std::string& texto) = 0;
  virtual void MostrarContinuar(bool visible) = 0;
  virtual void MostrarCancelar(bool visible) = 0;
  // A manual dial not continued within a minute: whether to wait another
  // minute (`pregunta` is the question's text).
  virtual bool PreguntarOtraEspera(const std::string& pregunta) = 0;
};

class VistaEnlace {
 public:
  virtual ~VistaEnlace() = default;
  virtual void Pitido() = 0;
  // The waiting box "Aguarde un instante...", shown without waiting.
  virtual void MostrarEspera() = 0;
  virtual void CerrarEspera() = 0;
  // Label1 of the 24-bit configuration console.
  virtual void TextoConsola(const std::string& texto) = 0;
  virtual VentanaModem& Modem() = 0;
  // A module holds a serial no configured clock has: whether to go on with
  // it (`pregunta` is the question's text).
  virtual bool AceptarModulo(const std::string& pregunta) = 0;
};

// Records everything; for tests and for running without windows. With no
// answer given, the questions are answered No.
class VistaEnlaceGrabada : public VistaEnlace, public VentanaModem {
 public:
  void Pitido() override { ++pitidos; }
  void MostrarEspera() override { esperaVisible = true; ++esperasMostradas; }
  void CerrarEspera() override { esperaVisible = false; }
  void TextoConsola(const std::string& texto) override { consola.push_back(texto); }
  VentanaModem& Modem() override { return *this; }
  bool AceptarModulo(const std::string& pregunta) override;

  void Abrir() override;
  void Cerrar() override { modemAbierto = false; }
  void FijarTexto(const std::string& texto) override { textosModem.push_back(texto); }
  void MostrarContinuar(bool visible) override { continuarVisible = visible; }
  void MostrarCancelar(bool visible) override { cancelarVisible = visible; }
  bool PreguntarOtraEspera(const std::string& pregunta) override;

  int pitidos = 0;
  bool esperaVisible = false;
  int esperasMostradas = 0;
  std::vector<std::string> consola;
  bool modemAbierto = false;
  int modemAperturas = 0;
  std::vector<std::string> textosModem;
  bool continuarVisible = false;
  bool cancelarVisible = false;
  // The questions asked and the answers to give, in order.
  std::vector<std::string> preguntas;
  std::deque<bool> respuestas;
};

}  // namespace vw
