#pragma once
// The about box `Acerca`: the program's logo, name, notices, version line
// and the company line painted at its foot.
#include <QDialog>
#include <optional>
#include <vector>

#include "app/options_about.h"
#include "app/shell/caption_registry.h"
#include "app/ui/ui_context.h"

class QLabel;

namespace vw {

inline constexpr const char* kVentanaAcerca = "Acerca";

// Caption rows: the title (text 122 and text 1), Label1 (texts 2 to 5, one
// per line) and Aceptar (text 129); the version line is composed by the
// window.
std::vector<FilaTitulo> FilasTitulosAcerca();
void RegistrarTitulosAcerca(RegistroTitulos& registro);

// The date and time of the running program's file; nothing when unknown.
std::optional<FechaHora> FechaArchivoPrograma();

class VentanaAcerca : public QDialog {
  Q_OBJECT

 public:
  explicit VentanaAcerca(ContextoUi& contexto, QWidget* padre = nullptr);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void TraducirAcerca();
  int Px(int twips) const;

  ContextoUi& ctx_;
  QLabel* lbVersion_ = nullptr;
  QLabel* label1_ = nullptr;
  bool centrada_ = false;
};

// Varios > Acerca de...: the about box, shown without blocking.
void MenuAcercaDe(ContextoUi& contexto);

}  // namespace vw
