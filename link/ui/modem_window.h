#pragma once
// The modem dialog `PorModem`: while the link dials a clock it shows the
// status line the link writes, "Continuar" for a call dialled by hand and
// "Cancelar" (or Esc) to give up. The link runs the whole sequence
// (EjecutarPorModem) and opens and closes the dialog; the buttons act from
// within the link's waits.
#include <QDialog>
#include <string>
#include <vector>

#include "app/shell/caption_registry.h"
#include "app/ui/ui_context.h"
#include "link/link_context.h"
#include "link/link_view.h"

class QLabel;
class QPushButton;

namespace vw {

inline constexpr const char* kVentanaPorModem = "PorModem";

// Caption rows of the dialog: title 1212, Cancelar 1213, Continuar 1214.
std::vector<FilaTitulo> FilasTitulosPorModem();
// Registers them once (the dialog registers them itself when built first).
void RegistrarTitulosPorModem(RegistroTitulos& registro);

class VentanaPorModem : public QDialog, public VentanaModem {
  Q_OBJECT

 public:
  // `enlace` is the link whose dialling the buttons act on.
  VentanaPorModem(ContextoUi& contexto, Enlace& enlace, QWidget* padre = nullptr);

  // VentanaModem.
  void Abrir() override;
  void Cerrar() override;
  void FijarTexto(const std::string& texto) override;
  void MostrarContinuar(bool visible) override;
  void MostrarCancelar(bool visible) override;
  bool PreguntarOtraEspera(const std::string& pregunta) override;

  bool Abierta() const { return abierta_; }
  QLabel* Estado() const { return label1_; }
  QPushButton* BotonContinuar() const { return continuar_; }
  QPushButton* BotonCancelar() const { return cancelar_; }

 public slots:
  void Continuar();
  void Cancelar();
  // Esc presses "Cancelar".
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void AjustarTamano();
  void Centrar();

  ContextoUi& ctx_;
  Enlace& enlace_;
  QLabel* picture1_ = nullptr;
  QLabel* label1_ = nullptr;
  QPushButton* continuar_ = nullptr;
  QPushButton* cancelar_ = nullptr;
  bool abierta_ = false;   // between the link's Abrir and Cerrar
  bool pulsando_ = false;  // a button's action is running
};

}  // namespace vw
