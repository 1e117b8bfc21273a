/*
 * Shows a tick list of clocks over the report window and hands the ticked ones to the shell's
 * settings. The frame is built once and stays hidden; each opening refills the list from the
 * context's clocks and ticks it from the settings. From then on the check boxes hold the pending
 * choice, and the settings are touched only when it is applied. Accepting applies and then closes,
 * while cancelling merely hides the frame.
 */
#include "reports/ui/report_window.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <set>

#include "app/shell/date_names.h"
#include "app/ui/captions.h"
#include "app/ui/wait_cursor.h"
#include "config/clocks_file.h"
#include "core/logs.h"
#include "masterdata/ui/companies_window.h"
#include "masterdata/ui/employees_window.h"
#include "masterdata/ui/holidays_window.h"
#include "masterdata/ui/master_data_ui.h"
#include "platform/qt/qt_text.h"
#include "platform/runtime.h"
#include "reports/day_hours.h"
#include "reports/day_list_output.h"
#include "reports/listing_output.h"
#include "reports/messages.h"
#include "reports/period_choice.h"
#include "reports/presence_clocks.h"
#include "reports/processing.h"
#include "reports/semicolon_file.h"
#include "reports/sheet_marks.h"
#include "reports/ui/day_panel.h"
#include "reports/status_line.h"
#include "reports/time_entry.h"
#include "reports/ui/report_window_support.h"

// The presence-clock chooser.
namespace vw {

using namespace listados;

// The chooser, over whatever is shown.
void VentanaListados::CrearSelectorRelojes(QWidget* centro) {
  setRelojes_ = new QFrame(centro);
  setRelojes_->setObjectName(QStringLiteral("SetRelojes"));
  setRelojes_->setFrameShape(QFrame::Box);
  setRelojes_->setAutoFillBackground(true);
  // The selector names the frame itself, so the grey background does not spread to the list and
  // buttons inside it.
  setRelojes_->setStyleSheet(QStringLiteral("QFrame#SetRelojes { background: #808080; }"));
  auto* sr = new QVBoxLayout(setRelojes_);
  auto* labelRelojes = new QLabel(setRelojes_);
  labelRelojes->setObjectName(QStringLiteral("LabelRelojes"));
  labelRelojes->setStyleSheet(QStringLiteral("QLabel { color: #C0FFFF; }"));
  sr->addWidget(labelRelojes);
  listRelojes_ = new QListWidget(setRelojes_);
  listRelojes_->setObjectName(QStringLiteral("ListRelojes"));
  // The lambda reads lrAplicar_ when it runs, so connecting before that button exists is fine as
  // long as no item is added in between.
  connect(listRelojes_, &QListWidget::itemChanged, this, [this] { lrAplicar_->setEnabled(true); });
  connect(listRelojes_, &QListWidget::itemClicked, this, [this] { lrAplicar_->setEnabled(true); });
  sr->addWidget(listRelojes_, 1);
  auto* lrBotones = new QHBoxLayout;
  QPushButton* lrAceptar = NuevoBoton(setRelojes_, "LRAceptar");
  QPushButton* lrCancelar = NuevoBoton(setRelojes_, "LRCancelar");
  lrAplicar_ = NuevoBoton(setRelojes_, "LRAplicar");
  connect(lrAceptar, &QPushButton::clicked, this, [this] { LRAceptar(); });
  connect(lrCancelar, &QPushButton::clicked, this, [this] { LRCancelar(); });
  connect(lrAplicar_, &QPushButton::clicked, this, [this] { LRAplicar(); });
  lrBotones->addWidget(lrAceptar);
  lrBotones->addWidget(lrCancelar);
  lrBotones->addWidget(lrAplicar_);
  sr->addLayout(lrBotones);
  setRelojes_->hide();
}

void VentanaListados::SeleccionarEquipos() {
  const ListaRelojesPresentismo& lista = ctx_.shell.ajustes.RelojesPresentismo;
  // Filling the list and setting check states would emit itemChanged for each item; the blocker
  // holds until the method returns.
  QSignalBlocker b(listRelojes_);
  listRelojes_->clear();
  for (const std::string& item : ItemsRelojes(ctx_.relojes)) {
    auto* it = new QListWidgetItem(TextoVisible(item), listRelojes_);
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    it->setCheckState(ItemMarcado(item, lista) ? Qt::Checked : Qt::Unchecked);
  }
  const QSize tam(PxDe(*this, 4800), PxDe(*this, 4200));
  setRelojes_->resize(tam);
  // Centred across, with a third of the spare height above: 600 spare pixels give a top of 200.
  // The max keeps the top left corner visible when the window is smaller than the frame.
  setRelojes_->move(std::max(0, (centralWidget()->width() - tam.width()) / 2),
                    std::max(0, (centralWidget()->height() - tam.height()) / 3));
  setRelojes_->show();
  setRelojes_->raise();
  if (listRelojes_->count() > 0) {
    listRelojes_->setCurrentRow(0);
    listRelojes_->setFocus();
  }
  // The ticks now mirror the settings, so nothing is left to apply; the button may still be
  // enabled from an earlier opening that was cancelled.
  lrAplicar_->setEnabled(false);
}

void VentanaListados::LRAplicar() {
  std::vector<std::string> marcados;
  // The item's text is the clock's only key here, so it must convert back to the same Windows-1252
  // string it was made from. With nothing ticked, an empty list is passed on.
  for (int i = 0; i < listRelojes_->count(); ++i)
    if (listRelojes_->item(i)->checkState() == Qt::Checked)
      marcados.push_back(Win1252DeQString(listRelojes_->item(i)->text()));
  AplicarRelojes(ctx_.shell.ajustes.RelojesPresentismo, marcados);
  lrAplicar_->setEnabled(false);
}

void VentanaListados::LRAceptar() {
  LRAplicar();
  LRCancelar();
}

// Ticks applied earlier stay in the settings; unapplied ones vanish when the next opening refills
// the list.
void VentanaListados::LRCancelar() { setRelojes_->hide(); }

}  // namespace vw
