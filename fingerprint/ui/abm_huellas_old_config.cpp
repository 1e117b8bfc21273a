// The module-configuration tab of the window ABMHuellasOld, shown and
// hidden by a right click on the hidden spot, and the captions of the ten
// person-data fields, edited in place by a double-click.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

#include "fingerprint/ui/abm_huellas_old_look.h"
#include "fingerprint/ui/abm_huellas_old_window.h"

namespace vw {

using namespace huella::anterior;
using namespace abm_anterior;

void VentanaABMHuellasOld::Titulos() {
  for (int g = 0; g < 2; ++g) {
    QStringList cabecera{QStringLiteral("Id")};
    for (int i = 1; i <= 10; ++i) cabecera << Q(admin_->Titulo(i));
    cabecera << QStringLiteral("Huella");
    grids_[static_cast<std::size_t>(g)]->setHorizontalHeaderLabels(cabecera);
  }
  for (int i = 0; i < 10; ++i) label2_[static_cast<std::size_t>(i)]->setText(Q(admin_->Titulo(i + 1)));
}

void VentanaABMHuellasOld::GetModCfg() {
  if (Ocupada()) return;  // one operation at a time
  const LlamadasVentana::Llamada llamada(llamadas_);
  LeerConfiguracion();
}

void VentanaABMHuellasOld::LeerConfiguracion() {
  const auto leida = admin_->GetModCfg();
  // The password is the module's: whether there is one shows, never what it is.
  modCfg_->setText(leida && leida->hayClave ? QStringLiteral("********") : QString());
  for (std::size_t i = 0; i < mcCombo_.size(); ++i)
    mcCombo_[i]->setEditText(QString::number(leida ? leida->valores[i] : 0));
}

void VentanaABMHuellasOld::SendModCfg() {
  if (Ocupada()) return;  // one operation at a time
  const LlamadasVentana::Llamada llamada(llamadas_);
  // A write starts from a block read from the module, shown first.
  if (!admin_->HayConfiguracion()) LeerConfiguracion();
  if (!admin_->HayConfiguracion()) return;
  std::array<std::string, kValoresConfiguracion> textos;
  for (std::size_t i = 0; i < textos.size(); ++i) textos[i] = C(mcCombo_[i]->currentText());
  admin_->SendModCfg(textos);
}

void VentanaABMHuellasOld::AlternarTabConfiguracion() {
  if (TabConfiguracionVisible()) {
    tabs_->removeTab(tabs_->indexOf(tabConfiguracion_));
    tabConfiguracion_->hide();
  } else {
    tabs_->addTab(tabConfiguracion_, QStringLiteral("Uso t\u00E9" "cnico Quorvane"));
  }
}

void VentanaABMHuellasOld::EditarTitulo(int indice) {
  QLabel* l = label2_[static_cast<std::size_t>(indice)];
  const QPoint p = l->mapTo(txt2_->parentWidget(), QPoint(0, 0));
  txt2_->setGeometry(p.x(), p.y() - Px(this, 30), l->width(), l->height() + Px(this, 30));
  txt2_->setText(l->text());
  txt2_->show();
  txt2_->raise();
  txt2_->setFocus();
  txt2_->selectAll();
  datoEnEdicion_ = indice;
}

void VentanaABMHuellasOld::TerminarTitulo() {
  if (datoEnEdicion_ < 0) return;
  admin_->CambiarTitulo(datoEnEdicion_ + 1, C(txt2_->text()));
  label2_[static_cast<std::size_t>(datoEnEdicion_)]->setText(txt2_->text());
  for (QTableWidget* g : grids_)
    g->horizontalHeaderItem(datoEnEdicion_ + 1)->setText(txt2_->text());
  txt2_->hide();
  datoEnEdicion_ = -1;
}

}  // namespace vw
