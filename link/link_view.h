#pragma once
// What the link shows while it works, kept behind small interfaces so the
// logic runs without windows: the banner (Cartelon), the beep, the waiting
// box (Esperand), the modem dialog (PorModem) and the progress line of the
// 24-bit configuration console (ParamePX). The shell gives Qt versions; tests
// and headless runs use the recorder below.
#include <string>
#include <vector>

namespace vw {

// The modem dialog PorModem. The link runs the dialling and writes here;
// the dialog's buttons call PulsarContinuarModem / PulsarCancelarModem
// (link/modem.h) from within the link's waits.
class VentanaModem {
 public:
  virtual ~VentanaModem() = default;
  virtual void Abrir(bool minimizado) = 0;
  virtual void Cerrar() = 0;
  // The status line (Label1), repainted at once.
  virtual void FijarTexto(const std::string& texto) = 0;
  virtual void MostrarContinuar(bool visible) = 0;
  virtual void MostrarCancelar(bool visible) = 0;
};

class VistaEnlace {
 public:
  virtual ~VistaEnlace() = default;
  // The banner: shows the text and waits the seconds (MostrarCartel).
  virtual void MostrarCartel(const std::string& texto, int segundos) = 0;
  virtual void Pitido() = 0;
  // The waiting box "Aguarde un instante...", shown without waiting.
  virtual void MostrarEspera() = 0;
  virtual void CerrarEspera() = 0;
  // Label1 of the 24-bit configuration console.
  virtual void TextoConsola(const std::string& texto) = 0;
  virtual VentanaModem& Modem() = 0;
};

// Records everything; for tests and for running without windows.
class VistaEnlaceGrabada : public VistaEnlace, public VentanaModem {
 public:
  void MostrarCartel(const std::string& texto, int segundos) override;
  void Pitido() override { ++pitidos; }
  void MostrarEspera() override { esperaVisible = true; ++esperasMostradas; }
  void CerrarEspera() override { esperaVisible = false; }
  void TextoConsola(const std::string& texto) override { consola.push_back(texto); }
  VentanaModem& Modem() override { return *this; }

  void Abrir(bool minimizado) override;
  void Cerrar() override { modemAbierto = false; }
  void FijarTexto(const std::string& texto) override { textosModem.push_back(texto); }
  void MostrarContinuar(bool visible) override { continuarVisible = visible; }
  void MostrarCancelar(bool visible) override { cancelarVisible = visible; }

  std::vector<std::string> carteles;
  int pitidos = 0;
  bool esperaVisible = false;
  int esperasMostradas = 0;
  std::vector<std::string> consola;
  bool modemAbierto = false;
  bool modemMinimizado = false;
  int modemAperturas = 0;
  std::vector<std::string> textosModem;
  bool continuarVisible = false;
  bool cancelarVisible = false;
};

}  // namespace vw
