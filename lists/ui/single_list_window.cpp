/*
 * Builds a dialog that edits one list of cards through editor_, which holds the list, the file and
 * the rules, while the widgets only show its state. The file is read at the first showing, not in
 * the constructor, and the result goes to Leido. Later changes go to editor_ first and then
 * through Mostrar, which refills the list and sets what is enabled. When a list needs another
 * layout, this window closes and AbrirEditorLista opens the one that takes over.
 */
#include "lists/ui/single_list_window.h"

#include <QAction>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/ui/captions.h"
#include "lists/ui/list_captions.h"
#include "lists/ui/list_window_parts.h"
#include "lists/ui/list_windows.h"
#include "platform/qt/qt_text.h"

namespace vw {

namespace {

QFont Fija(int puntos) {
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setPointSizeF(puntos);
  f.setBold(true);
  return f;
}

}  // namespace

VentanaSusHab::VentanaSusHab(ContextoUi& contexto, TipoLista tipo, std::string archivo, QWidget* padre)
    : VentanaListaTarjetas(padre), ctx_(contexto),
      editor_(contexto.entorno, contexto.Textos(), contexto.Idioma(), tipo), archivoInicial_(std::move(archivo)) {
  setObjectName(kVentanaSusHab);
  PrepararVentanaLista(*this, contexto);

  QMenuBar* barra = nullptr;
  QMenu* menu = MenuArchivoLista(*this, barra);
  auto accion = [menu](const char* nombre, std::function<void()> hacer) { AccionArchivo(menu, nombre, std::move(hacer)); };
  accion("Nuevo", [this] {
    editor_.Nuevo([this] {
      Mostrar(-1);
      tarjeta_->setFocus();
    });
  });
  accion("Abrir", [this] { editor_.Abrir([this](EditorLista otro) { Leido(otro); }); });
  // A save under a new name changes the frame's title, so the window is redrawn; the current row
  // is read before Mostrar clears the list, and so survives.
  AccionesGuardar(menu, editor_, [this] { Mostrar(lista_->currentRow()); });
  menu->addSeparator();
  accion("menuRelacionarLegajos", [this] { Traspasar(EditorLista::Legajos); });
  accion("menuMultiplesTablas", [this] { Traspasar(EditorLista::CuatroTablas); });
  accion("MOctoduvo", [this] { Traspasar(EditorLista::OchoTablas); });
  menu->addSeparator();
  accion("Salir", [this] { close(); });

  marco_ = new QGroupBox(this);
  marco_->setObjectName("FrSusHab");
  lista_ = new QListWidget(marco_);
  lista_->setObjectName("TarList");
  lista_->setFont(Fija(10));
  lista_->setUniformItemSizes(true);
  lista_->installEventFilter(this);
  tarjeta_ = new QLineEdit(marco_);
  tarjeta_->setObjectName("Tarjeta");
  tarjeta_->setFont(Fija(12));
  tarjeta_->installEventFilter(this);
  agregar_ = new QPushButton(this);
  agregar_->setObjectName("Agregar");
  // Buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in another
  // widget could then click one of them.
  agregar_->setAutoDefault(false);
  eliminar_ = new QPushButton(this);
  eliminar_->setObjectName("Eliminar");
  eliminar_->setAutoDefault(false);
  connect(agregar_, &QPushButton::clicked, this, &VentanaSusHab::Agregar);
  connect(eliminar_, &QPushButton::clicked, this, &VentanaSusHab::Eliminar);
  auto* ayuda = new QLabel(this);
  ayuda->setObjectName("Label1");
  ayuda->setWordWrap(true);

  auto* enMarco = new QVBoxLayout(marco_);
  enMarco->addWidget(lista_);
  enMarco->addWidget(tarjeta_);
  auto* botones = new QHBoxLayout;
  botones->addWidget(agregar_);
  botones->addWidget(eliminar_);
  auto* raiz = new QVBoxLayout(this);
  raiz->setMenuBar(barra);
  raiz->addWidget(marco_);
  raiz->addLayout(botones);
  raiz->addWidget(ayuda);
  resize(360, 460);

  TraducirVentana(*this, ctx_);
  setWindowTitle(QStringDeWin1252(editor_.Titulo()));
  Accion("menuRelacionarLegajos")->setVisible(editor_.RelacionarVisible());
  Accion("menuMultiplesTablas")->setVisible(editor_.MultiplesVisible());
}

// Gives null for a name that no child action has; the callers here use the result at once, so the
// names must match those given when the menu was built.
QAction* VentanaSusHab::Accion(const char* nombre) const { return findChild<QAction*>(QString::fromLatin1(nombre)); }

void VentanaSusHab::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Qt sends a show event at each showing, but the file is read once per opening: AlCerrarse
  // resets the flag, so a window shown again after closing starts over.
  if (activada_) return;
  activada_ = true;
  Leido(editor_.Iniciar(archivoInicial_));
}

void VentanaSusHab::Leido(EditorLista otro) {
  if (otro == EditorLista::CuatroTablas) {
    // A file with table headers belongs to the four-table editor, which
    // reads it anew.
    const std::string archivo = editor_.Archivo().empty() ? archivoInicial_ : editor_.Archivo();
    PermitirCierre();
    // What the next editor needs is copied out of the members first, so that nothing after close()
    // depends on this window.
    ContextoUi& ctx = ctx_;
    const TipoLista tipo = editor_.Tipo();
    // After the event in course (the first showing, or Open): this window
    // goes and the other takes the file.
    QTimer::singleShot(0, this, [this, &ctx, tipo, archivo] {
      close();
      AbrirEditorLista(ctx, tipo, EditorLista::CuatroTablas, archivo);
    });
    return;
  }
  Mostrar(editor_.Lista().Vacia() ? -1 : 0);
  tarjeta_->setFocus();
}

// Refills the list from the editor and selects the given row. A row outside the list, such as -1
// or 6 of 6 entries, selects nothing.
void VentanaSusHab::Mostrar(int seleccion) {
  lista_->setUpdatesEnabled(false);
  lista_->clear();
  QStringList entradas;
  entradas.reserve(editor_.Lista().Cantidad());
  for (int i = 0; i < editor_.Lista().Cantidad(); ++i) entradas << QString::fromStdString(editor_.Entrada(i));
  lista_->addItems(entradas);
  if (seleccion >= 0 && seleccion < lista_->count()) lista_->setCurrentRow(seleccion);
  lista_->setUpdatesEnabled(true);
  lista_->setEnabled(editor_.EntradaHabilitada());
  tarjeta_->setEnabled(editor_.EntradaHabilitada());
  eliminar_->setEnabled(editor_.EliminarHabilitado());
  Accion("Guardar")->setEnabled(editor_.GuardarHabilitado());
  Accion("Gcomo")->setEnabled(editor_.GcomoHabilitado());
  marco_->setTitle(QStringDeWin1252(editor_.Marco()));
}

void VentanaSusHab::Agregar() {
  const std::string texto = Win1252DeQString(tarjeta_->text());
  const bool conservar = editor_.Agregar(texto);
  // The new entry selected, as the sorted list puts it.
  int seleccion = lista_->currentRow();
  // Row numbers match positions in the sorted values, so a binary search finds the row: with 5, 7
  // and 9 listed, typing 7 gives offset 1 and selects row 1. If the number isn't there, the former
  // row number stays.
  const uint64_t v = NumeroDeTarjeta(texto, 12);
  const auto& valores = editor_.Lista().Valores();
  const auto it = std::lower_bound(valores.begin(), valores.end(), v);
  if (it != valores.end() && *it == v) seleccion = static_cast<int>(it - valores.begin());
  Mostrar(seleccion);
  // Text the editor wants kept, such as a card number that is too long, is selected so that the
  // next key typed replaces it.
  if (conservar) tarjeta_->selectAll();
  else tarjeta_->clear();
  tarjeta_->setFocus();
}

void VentanaSusHab::Eliminar() {
  const int fila = lista_->currentRow();
  if (fila < 0) return;
  const auto siguiente = editor_.Eliminar(fila);
  // Without a next row the value is -1: nothing is selected, and the card box is emptied and given
  // the focus.
  Mostrar(siguiente.value_or(-1));
  if (!siguiente) {
    tarjeta_->clear();
    tarjeta_->setFocus();
  }
}

void VentanaSusHab::Traspasar(EditorLista destino) {
  editor_.Traspasar(destino, ctx_.shell.ajustes, [this, destino](bool cerrada) {
    // The editor reports through this callback whether the list could be closed; on false the
    // window stays as it was.
    if (!cerrada) return;
    PermitirCierre();
    ContextoUi& ctx = ctx_;
    const TipoLista tipo = editor_.Tipo();
    close();
    AbrirEditorLista(ctx, tipo, destino, "");
  });
}

void VentanaSusHab::PreguntarCierre(CierrePreguntado::Decidir decidir) { editor_.Cerrar(std::move(decidir)); }

// Sees the keys of the list and the card box before they do. Returning true keeps a handled key
// from the widget; others follow their normal path.
bool VentanaSusHab::eventFilter(QObject* objeto, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, e);
  const int tecla = static_cast<QKeyEvent*>(e)->key();
  if (objeto == tarjeta_ && TeclaCajaTarjeta(tecla, *tarjeta_, [this] { Agregar(); }, *this)) return true;
  if (objeto == lista_ && TeclaListaTarjetas(tecla, *tarjeta_, [this] { Eliminar(); }, *this)) return true;
  return QDialog::eventFilter(objeto, e);
}

}  // namespace vw
