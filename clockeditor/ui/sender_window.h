#pragma once
// The progress window `Enviador` ("Enviando archivo") of the clocks editor's
// sends: what is being sent and its file, a progress bar, and a Cancelar
// that asks the send in course to stop (the editor's cancel token).
#include <QDialog>
#include <string>

#include "app/shell/caption_registry.h"
#include "app/ui/ui_context.h"
#include "link/link_result.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace vw {

inline constexpr const char* kVentanaEnviador = "Enviador";

// Caption rows: title 1425 (written by the editor's caption routine) and
// its Cancelar 1213.
void RegistrarTitulosEnviador(RegistroTitulos& registro);

class VentanaEnviador : public QDialog {
  Q_OBJECT

 public:
  VentanaEnviador(ContextoUi& contexto, Cancelacion& cancelar, QWidget* padre = nullptr);

  // Shown without blocking, painted at once.
  void Mostrar(const std::string& rotulo);
  void Avance(int porciento);
  void Descargar();

  QLabel* Rotulo() const { return label_; }
  QProgressBar* Porcent() const { return porcent_; }
  QPushButton* BotonCancelar() const { return cancelar_; }

 public slots:
  void reject() override;  // Esc and the close box: as Cancelar

 private:
  ContextoUi& ctx_;
  Cancelacion& cancelacion_;
  QLabel* label_ = nullptr;
  QProgressBar* porcent_ = nullptr;
  QPushButton* cancelar_ = nullptr;
};

}  // namespace vw
