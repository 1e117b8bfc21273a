#pragma once
// What the master-data windows share: the editors' context built from the
// program's, twips to pixels, and the one window of a kind, shown.
#include <QApplication>
#include <QTableWidget>
#include <QWidget>

#include "app/ui/windows_at_exit.h"
#include "masterdata/ui/masterdata_context.h"
#include "masterdata/editing.h"

namespace vw {

inline EdicionMaestros EdicionDe(ContextoMaestrosUi& ctx) {
  return EdicionMaestros{ctx.maestros, ctx.entorno.dialogos, ctx.Textos(), ctx.Idioma(),
                         ctx.entorno.carpeta};
}

// The master data are loaded once, at the first window that needs them.
void AsegurarDatosMaestros(ContextoMaestrosUi& ctx);

inline int PxDe(const QWidget& w, int twips) { return twips * w.logicalDpiX() / 1440; }

// The open window of that type, or nullptr.
template <typename T>
T* VentanaDeTipo() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* t = qobject_cast<T*>(w)) return t;
  return nullptr;
}

// The shown window of that type closed as its close box closes it, brought
// to the front first so that its question stands over it: false when it
// stays on screen (its question answered Cancel keeps an edit).
template <typename T>
bool CerrarSiVisible() {
  T* v = VentanaDeTipo<T>();
  if (v == nullptr || !v->isVisible()) return true;
  TraerParaPreguntar(*v);
  v->close();
  return !v->isVisible();
}

// Shows the one window of that type, built on first use.
template <typename T>
T* MostrarUnica(ContextoMaestrosUi& ctx) {
  T* v = VentanaDeTipo<T>();
  if (v == nullptr) v = new T(ctx, ctx.Padre());
  v->show();
  v->raise();
  v->activateWindow();
  return v;
}

// A cell that shows text and cannot be edited in place.
QTableWidgetItem* CeldaFija(const std::string& texto, Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter);

}  // namespace vw
