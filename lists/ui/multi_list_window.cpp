/*
 * Shows several card tables side by side and lets one of them at a time be edited. Each action
 * calls `editor_` and then Mostrar, which refills every list and sets every enabled state from the
 * editor, so the widgets hold no rules of their own. Clicking a title chooses the table, and
 * Agregar and Eliminar then work on it. The file is not read on construction but on the first
 * show. The Archivo menu can also hand over to another editor layout, which closes this window
 * before the next one opens.
 */
#include "lists/ui/multi_list_window.h"

#include <QAction>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/captions.h"
#include "lists/ui/list_captions.h"
#include "lists/ui/list_window_parts.h"
#include "lists/ui/list_windows.h"
#include "platform/qt/qt_text.h"

namespace vw {

VentanaSusHabMul::VentanaSusHabMul(ContextoUi& contexto, TipoLista tipo, DisenoLista diseno, std::string archivo,
                                   QWidget* padre)
    : VentanaListaTarjetas(padre), ctx_(contexto),
      editor_(contexto.entorno, contexto.Textos(), contexto.Idioma(), tipo, diseno),
      archivoInicial_(std::move(archivo)) {
  setObjectName(diseno == DisenoLista::OchoTablas ? kVentanaSusHabOcto : kVentanaSusHabMul);
  PrepararVentanaLista(*this, contexto);

  // MenuArchivoLista receives this pointer along with the window; the layout below uses it as the
  // menu bar.
  QMenuBar* barra = nullptr;
  QMenu* menu = MenuArchivoLista(*this, barra);
  auto accion = [menu](const char* nombre, std::function<void()> hacer) { AccionArchivo(menu, nombre, std::move(hacer)); };
  accion("Nuevo", [this] {
    editor_.Nuevo([this] {
      Mostrar();
      tarjeta_->setFocus();
    });
  });
  accion("Abrir", [this] { editor_.Abrir([this] { Mostrar(); }); });
  AccionesGuardar(menu, editor_, [this] { Mostrar(); });
  menu->addSeparator();
  accion("menuNoRelacionarLegajos", [this] { Traspasar(EditorLista::TablaUnica); });
  accion("menuRelacionarLegajos", [this] { Traspasar(EditorLista::Legajos); });
  menu->addSeparator();
  accion("Salir", [this] { close(); });

  QFont fija = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fija.setBold(true);
  auto* rejilla = new QGridLayout;
  // Both ends count: tables 0 to 3 make 4, and 1 to 8 make 8. Vector positions start at 0 in
  // either case, so table number and index differ by Primera().
  const int cantidad = editor_.Ultima() - editor_.Primera() + 1;
  for (int i = 0; i < cantidad; ++i) {
    const int numero = editor_.Primera() + i;
    auto* titulo = new QLabel(QStringLiteral("Tabla %1").arg(numero), this);
    titulo->setObjectName(QStringLiteral("Label2_%1").arg(numero));
    titulo->installEventFilter(this);
    auto* lista = new QListWidget(this);
    lista->setObjectName(QStringLiteral("TarList%1").arg(numero));
    lista->setFont(fija);
    lista->setUniformItemSizes(true);
    lista->installEventFilter(this);
    // Each band of four tables takes two grid rows, titles above lists: i = 5 gives row 2, column
    // 1 for the title and row 3 for its list.
    const int fila = (i / 4) * 2;
    rejilla->addWidget(titulo, fila, i % 4);
    rejilla->addWidget(lista, fila + 1, i % 4);
    titulos_.push_back(titulo);
    tablas_.push_back(lista);
  }
  tarjeta_ = new QLineEdit(this);
  tarjeta_->setObjectName("Tarjeta");
  QFont grande = fija;
  grande.setPointSizeF(12);
  tarjeta_->setFont(grande);
  tarjeta_->installEventFilter(this);
  marco_ = new QLabel(this);
  marco_->setObjectName("FrSusHab");
  auto* aviso = new QLabel(this);
  aviso->setObjectName("Label1");
  aviso->setWordWrap(true);
  auto* estado = new QLabel(this);
  estado->setObjectName("StatusBar1");
  estado->setWordWrap(true);

  auto* botones = new QHBoxLayout;
  for (const char* nombre : {"Agregar", "Eliminar", "Aceptar", "Cancelar", "Aplicar"}) {
    auto* b = new QPushButton(this);
    b->setObjectName(nombre);
    b->setAutoDefault(false);
    botones->addWidget(b);
  }
  connect(Boton("Agregar"), &QPushButton::clicked, this, &VentanaSusHabMul::Agregar);
  connect(Boton("Eliminar"), &QPushButton::clicked, this, &VentanaSusHabMul::Eliminar);
  connect(Boton("Aceptar"), &QPushButton::clicked, this, &VentanaSusHabMul::Aceptar);
  connect(Boton("Cancelar"), &QPushButton::clicked, this, &VentanaSusHabMul::reject);
  connect(Boton("Aplicar"), &QPushButton::clicked, this, &VentanaSusHabMul::Aplicar);

  auto* raiz = new QVBoxLayout(this);
  raiz->setMenuBar(barra);
  raiz->addWidget(marco_);
  raiz->addLayout(rejilla);
  raiz->addWidget(tarjeta_);
  raiz->addLayout(botones);
  raiz->addWidget(aviso);
  raiz->addWidget(estado);
  resize(diseno == DisenoLista::OchoTablas ? 640 : 620, diseno == DisenoLista::OchoTablas ? 620 : 420);

  TraducirVentana(*this, ctx_);
  // Set after the captions are applied, so the title the editor composes is the one that stays.
  setWindowTitle(QStringDeWin1252(editor_.Titulo()));
  Accion("menuRelacionarLegajos")->setVisible(editor_.RelacionarVisible());
}

// Turns a table number into a vector index, and gives null for a number this layout does not have.
// When numbering starts at 1, table 8 is index 7 and table 0 gives null.
QListWidget* VentanaSusHabMul::Tabla(int numero) const {
  const int i = numero - editor_.Primera();
  return i >= 0 && i < static_cast<int>(tablas_.size()) ? tablas_[static_cast<size_t>(i)] : nullptr;
}

QLabel* VentanaSusHabMul::TituloTabla(int numero) const {
  const int i = numero - editor_.Primera();
  return i >= 0 && i < static_cast<int>(titulos_.size()) ? titulos_[static_cast<size_t>(i)] : nullptr;
}

QPushButton* VentanaSusHabMul::Boton(const char* nombre) const {
  return findChild<QPushButton*>(QString::fromLatin1(nombre));
}

QAction* VentanaSusHabMul::Accion(const char* nombre) const {
  return findChild<QAction*>(QString::fromLatin1(nombre));
}

// Loads the initial file once per opening. `activada_` also makes Archivo() answer with the
// editor's file instead of the initial one, and AlCerrarse clears it so that the next show starts
// afresh.
void VentanaSusHabMul::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (activada_) return;
  activada_ = true;
  editor_.Iniciar(archivoInicial_);
  Mostrar();
}

// Refills the existing list widgets rather than replacing them, so pointers to the lists stay
// valid across a call, but their items do not.
void VentanaSusHabMul::Mostrar() {
  const auto sel = editor_.Seleccionada();
  for (int n = editor_.Primera(); n <= editor_.Ultima(); ++n) {
    QListWidget* l = Tabla(n);
    const int actual = l->currentRow();
    l->setUpdatesEnabled(false);
    l->clear();
    QStringList entradas;
    for (int i = 0; i < editor_.Tabla(n).Cantidad(); ++i) entradas << QString::fromStdString(editor_.Entrada(n, i));
    l->addItems(entradas);
    // Keeps the row as near as it can: row 5 in a list now holding 5 entries becomes 4, and no row
    // (-1) becomes 0. An empty list is skipped, because clamp needs its upper bound not to be
    // below the lower one.
    if (l->count() > 0) l->setCurrentRow(std::clamp(actual, 0, l->count() - 1));
    l->setUpdatesEnabled(true);
    // With no table selected the optional equals no number, so every list is disabled and no title
    // is bold.
    l->setEnabled(editor_.TablasHabilitadas() && sel == n);
    QFont f = TituloTabla(n)->font();
    f.setBold(sel == n);
    TituloTabla(n)->setFont(f);
  }
  tarjeta_->setEnabled(editor_.EntradaHabilitada());
  Boton("Agregar")->setEnabled(editor_.AgregarHabilitado());
  Boton("Eliminar")->setEnabled(editor_.EliminarHabilitado());
  Boton("Aceptar")->setEnabled(editor_.AceptarHabilitado());
  Boton("Aplicar")->setEnabled(editor_.Modificada());
  Accion("Guardar")->setEnabled(editor_.GuardarHabilitado());
  Accion("Gcomo")->setEnabled(editor_.GuardarHabilitado());
  setWindowTitle(QStringDeWin1252(editor_.Titulo()));
  marco_->setText(QStringDeWin1252(editor_.Marco()));
}

// The focus moves after Mostrar, since it is Mostrar that decides whether the card box is enabled.
void VentanaSusHabMul::Seleccionar(int numero) {
  editor_.Seleccionar(numero);
  Mostrar();
  if (tarjeta_->isEnabled()) tarjeta_->setFocus();
}

// Serves both the button and the card box's keys. An empty box is only enabled and focused, ready
// for typing; otherwise its text goes to the editor.
void VentanaSusHabMul::Agregar() {
  if (!editor_.AgregarHabilitado() && !tarjeta_->isEnabled()) return;
  if (tarjeta_->text().isEmpty()) {
    tarjeta_->setEnabled(true);
    tarjeta_->setFocus();
    return;
  }
  const bool conservar = editor_.Agregar(Win1252DeQString(tarjeta_->text()));
  Mostrar();
  // When the editor asks to keep the text, it is selected so that typing replaces it; otherwise
  // the box is emptied for the next card.
  if (conservar) tarjeta_->selectAll();
  else tarjeta_->clear();
  tarjeta_->setFocus();
}

// Works on the selected table, or on the first when none is selected, and does nothing without a
// current row. The editor's next row is applied after Mostrar, because refilling the list would
// lose it.
void VentanaSusHabMul::Eliminar() {
  const auto sel = editor_.Seleccionada().value_or(editor_.Primera());
  QListWidget* l = Tabla(sel);
  if (!l || l->currentRow() < 0) return;
  const auto siguiente = editor_.Eliminar(sel, l->currentRow());
  Mostrar();
  if (siguiente) l->setCurrentRow(*siguiente);
  l->setFocus();
}

void VentanaSusHabMul::Aplicar() {
  editor_.Aplicar([this] { Mostrar(); });
}

// The close sits in the callback, so the window stays open unless the editor calls it.
void VentanaSusHabMul::Aceptar() {
  editor_.Aplicar([this] {
    Mostrar();
    close();
  });
}

// Runs only once the editor agrees to close. PermitirCierre must come before close(), or the
// changes would be asked about a second time.
void VentanaSusHabMul::Traspasar(EditorLista destino) {
  editor_.Traspasar(destino, ctx_.shell.ajustes, [this, destino](bool cerrada) {
    if (!cerrada) return;
    PermitirCierre();
    // The context and the kind are taken before close(), so nothing of this window is read after
    // it. The next editor opens with no file.
    ContextoUi& ctx = ctx_;
    // The list kind is the one this window was opened for.
    const TipoLista tipo = editor_.Tipo();
    close();
    AbrirEditorLista(ctx, tipo, destino, "");
  });
}

// A refusal refreshes the window before the answer is passed on, as the editor's state may have
// changed while it was asking.
void VentanaSusHabMul::PreguntarCierre(CierrePreguntado::Decidir decidir) {
  editor_.Cerrar([this, decidir = std::move(decidir)](bool cerrada) {
    if (!cerrada) Mostrar();
    decidir(cerrada);
  });
}

bool VentanaSusHabMul::eventFilter(QObject* objeto, QEvent* e) {
  // Labels have no click signal, so a press on a title is caught here. The index becomes a table
  // number: i = 2 is table 3 when numbering starts at 1.
  if (e->type() == QEvent::MouseButtonPress) {
    for (size_t i = 0; i < titulos_.size(); ++i)
      if (objeto == titulos_[i]) {
        Seleccionar(editor_.Primera() + static_cast<int>(i));
        return true;
      }
  }
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, e);
  const int tecla = static_cast<QKeyEvent*>(e)->key();
  // The helpers return true for the keys they handled; the rest go on to QDialog.
  if (objeto == tarjeta_ && TeclaCajaTarjeta(tecla, *tarjeta_, [this] { Agregar(); }, *this)) return true;
  for (QListWidget* l : tablas_)
    if (objeto == l && TeclaListaTarjetas(tecla, *tarjeta_, [this] { Eliminar(); }, *this)) return true;
  return QDialog::eventFilter(objeto, e);
}

}  // namespace vw
