/*
 * Writes captions, hints, tab names and column headers into windows from rows of text, in the
 * language in use. AplicarTitulos finds the object each row names and hands the text to the writer
 * for the row's property, which checks the object's class and leaves alone what it doesn't handle.
 * TraducirVentana does this for one window, while AplicarIdioma does it for the top-level windows
 * after a language change, using the mark MarcarVentana left to pass over windows of another
 * program.
 */
#include "app/ui/captions.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVariant>

#include "platform/qt/qt_text.h"

namespace vw {
namespace {

constexpr int kTextoOperacionCarga = 113;  // "CL"
constexpr const char* kPropiedadContexto = "vornwinContexto";

// The program a window belongs to, by its shell state: one per program,
// and the same in every part's context over it.
quintptr MarcaDe(const ContextoUi& ctx) { return reinterpret_cast<quintptr>(&ctx.shell); }

// A window with no mark counts as this program's, so it is still translated.
bool DeOtroContexto(const QWidget& w, const ContextoUi& ctx) {
  const QVariant marca = w.property(kPropiedadContexto);
  return marca.isValid() && marca.value<quintptr>() != MarcaDe(ctx);
}

// QMenu is tested before the last branch because a menu is itself a window to Qt, and would get a
// window title instead of its own.
void EscribirTexto(QObject* objeto, const QString& texto, bool esVentana) {
  if (esVentana) {
    static_cast<QWidget*>(objeto)->setWindowTitle(texto);
  } else if (auto* menu = qobject_cast<QMenu*>(objeto)) {
    menu->setTitle(texto);
  } else if (auto* accion = qobject_cast<QAction*>(objeto)) {
    accion->setText(texto);
  } else if (auto* boton = qobject_cast<QAbstractButton*>(objeto)) {
    boton->setText(texto);
  } else if (auto* etiqueta = qobject_cast<QLabel*>(objeto)) {
    etiqueta->setText(texto);
  } else if (auto* marco = qobject_cast<QGroupBox*>(objeto)) {
    marco->setTitle(texto);
  } else if (auto* widget = qobject_cast<QWidget*>(objeto); widget && widget->isWindow()) {
    widget->setWindowTitle(texto);
  }
}

void EscribirSugerencia(QObject* objeto, const QString& texto) {
  if (auto* accion = qobject_cast<QAction*>(objeto)) accion->setToolTip(texto);
  else if (auto* widget = qobject_cast<QWidget*>(objeto)) widget->setToolTip(texto);
}

void EscribirPestana(QObject* objeto, int indice, const QString& texto) {
  if (auto* pestanas = qobject_cast<QTabWidget*>(objeto); pestanas && indice < pestanas->count())
    pestanas->setTabText(indice, texto);
}

void EscribirEncabezado(QObject* objeto, int columna, const QString& texto) {
  if (auto* tabla = qobject_cast<QTableWidget*>(objeto)) {
    if (columna >= tabla->columnCount()) return;
    // A header cell has no item until one is set; the table owns the new one.
    if (auto* item = tabla->horizontalHeaderItem(columna)) item->setText(texto);
    else tabla->setHorizontalHeaderItem(columna, new QTableWidgetItem(texto));
  } else if (auto* arbol = qobject_cast<QTreeWidget*>(objeto)) {
    // The column is checked first because writing past the last one on the header item would add
    // columns to the tree.
    if (columna < arbol->columnCount()) arbol->headerItem()->setText(columna, texto);
  }
}

}  // namespace

void AplicarTitulos(QWidget& ventana, const std::vector<FilaTitulo>& filas, const TablaTextos& textos,
                    int idioma) {
  for (const auto& fila : filas) {
    const bool esVentana = fila.objeto.empty();
    QObject* objeto = esVentana ? &ventana
                                : ventana.findChild<QObject*>(QString::fromStdString(fila.objeto));
    if (objeto == nullptr) continue;
    const QString texto = TextoVisible(TextoFila(fila, textos, idioma));
    switch (fila.propiedad) {
      case PropiedadTitulo::Texto: EscribirTexto(objeto, texto, esVentana); break;
      case PropiedadTitulo::Sugerencia: EscribirSugerencia(objeto, texto); break;
      case PropiedadTitulo::Pestana: EscribirPestana(objeto, fila.indice, texto); break;
      case PropiedadTitulo::Encabezado: EscribirEncabezado(objeto, fila.indice, texto); break;
    }
  }
}

void MarcarVentana(QWidget& ventana, const ContextoUi& contexto) {
  ventana.setProperty(kPropiedadContexto, QVariant::fromValue(MarcaDe(contexto)));
}

// The rows are looked up by object name, so the window needs its name and its children before this
// call.
void TraducirVentana(QWidget& ventana, const ContextoUi& contexto) {
  AplicarTitulos(ventana, contexto.titulos.Filas(ventana.objectName().toStdString()), contexto.Textos(),
                 contexto.Idioma());
}

void AplicarIdioma(ContextoUi& contexto) {
  contexto.entorno.dialogos.ActualizarIdioma();
  auto& operacion = contexto.shell.OperacionActual;
  // A copy, since operacion is a reference into the shell state: the loading text stands there
  // while the windows are rewritten.
  const std::string anterior = operacion;
  operacion = contexto.Textos()[kTextoOperacionCarga];
  const QWidgetList abiertas = QApplication::topLevelWidgets();
  for (const auto& v : contexto.titulos.Ventanas()) {
    const QString nombre = QString::fromStdString(v.nombre);
    // No stop at the first match, so several open windows of one name are all rewritten.
    for (QWidget* w : abiertas) {
      if (w->objectName() != nombre || DeOtroContexto(*w, contexto)) continue;
      AplicarTitulos(*w, v.filas, contexto.Textos(), contexto.Idioma());
      QEvent cambio(QEvent::LanguageChange);
      // Sent after the titles, and handled before the call returns, so the window's own handler
      // finds the new texts in place.
      QCoreApplication::sendEvent(w, &cambio);
    }
  }
  operacion = anterior;
}

}  // namespace vw
