#pragma once
// The whole program over the machine's own services, as main() builds it,
// in a temporary program folder: real time, Qt's event pump, the system's
// lines. Only the dialogs answer from a script and the per-user store is
// kept in memory.
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/entorno.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_event_pump.h"
#include "platform/registry.h"
#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"
#include "platform/time_source.h"
#include "program/application.h"
#include "session/ui/session_window.h"

namespace vw::prueba {

inline QApplication& AppQt() {
  // A test that made its own (on an X server of its own) runs the program
  // on it.
  if (auto* propia = qobject_cast<QApplication*>(QCoreApplication::instance())) return *propia;
  static int argc = 1;
  static char nombre[] = "vornwin_program_tests";
  static char* argv[] = {nombre, nullptr};
  // Never destroyed: torn down among the static objects at exit, after Qt's
  // own, it would crash the test program on its way out.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// The visible window of that type, or nullptr.
template <typename V>
V* Abierta() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* v = qobject_cast<V*>(w); v && v->isVisible()) return v;
  return nullptr;
}

// The windows the program opened that stand by themselves deleted, before
// the program they show: one left behind would be found by the next test's
// program as its own. Those with a parent go with it.
inline void BorrarVentanasDelPrograma(const QWidget& principal) {
  std::vector<QPointer<QWidget>> ventanas;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != &principal && w->parentWidget() == nullptr) ventanas.emplace_back(w);
  for (const QPointer<QWidget>& w : ventanas) delete w.data();
}

// The machine's clock as the program sees it, or a date and time held
// still until the test lets it go on from there: a test brings a scheduled
// minute near at the moment it chooses, without touching the machine's
// clock. The program's waits go by the monotonic count, which always runs.
class TiempoDelPrograma : public TiempoReal {
 public:
  FechaHora Ahora() override { return detenido_ ? *detenido_ : SumarSegundos(TiempoReal::Ahora(), adelanto_); }
  int64_t Milisegundos() override { return TiempoReal::Milisegundos() + salto_ * 1000; }
  // The program's date and time set (a seasonal change): the program's
  // own, never the machine's.
  bool FijarFechaHora(const FechaHora& f) override {
    if (detenido_) *detenido_ = f;
    else adelanto_ = SegundosDesdeOrigen(f) - SegundosDesdeOrigen(TiempoReal::Ahora());
    return true;
  }
  void Detener(const FechaHora& f) { detenido_ = f; }
  void Seguir() {
    if (!detenido_) return;
    adelanto_ = SegundosDesdeOrigen(*detenido_) - SegundosDesdeOrigen(TiempoReal::Ahora());
    detenido_.reset();
  }
  // The program's time, its date and time and the count its waits go by,
  // `segundos` on at once: a wait of minutes the test does not sit
  // through. Only while nothing waits on a line, whose wait it would cut.
  void Saltar(int64_t segundos) {
    salto_ += segundos;
    if (detenido_) *detenido_ = SumarSegundos(*detenido_, segundos);
    else adelanto_ += segundos;
  }

 private:
  std::optional<FechaHora> detenido_;
  int64_t adelanto_ = 0;
  int64_t salto_ = 0;
};

struct ProgramaReal {
  ProgramaReal() : ProgramaReal(std::filesystem::path()) {}
  // Another copy of the program on the folder `carpetaDeOtro`; with
  // `conDialogosQt` the program's own message boxes, as main() gives them.
  explicit ProgramaReal(const std::filesystem::path& carpetaDeOtro, bool conDialogosQt = false)
      : entorno{carpetaDeOtro.empty() ? carpeta.Ruta() : carpetaDeOtro, tiempo, bomba,
                conDialogosQt ? static_cast<Dialogos&>(dialogosQt) : dialogos, registro} {
    AppQt();
    aplicacion = std::make_unique<AplicacionVornWin>(entorno, [this] { ++terminaciones; });
    dialogosQt.FijarPadre(&aplicacion->ventana());
    dialogosQt.FijarIdioma([this] { return std::max(0, aplicacion->programa().shell.IdiomaActual); });
  }
  ~ProgramaReal() {
    aplicacion.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

  void Escribir(const std::string& nombre, const std::string& contenido) {
    ReemplazarArchivo(entorno.Archivo(nombre), contenido);
  }
  std::string Leer(const std::string& nombre) const {
    return LeerArchivo(entorno.Archivo(nombre)).value_or("");
  }

  // Lets the program run until `listo` holds or `ms` milliseconds passed;
  // true when it held.
  bool Esperar(const std::function<bool()>& listo, int ms) {
    QElapsedTimer reloj;
    reloj.start();
    while (!listo()) {
      if (reloj.elapsed() > ms) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
  }

  // "Comunicar" and "Comenzar", as the operator does: true once the
  // session ended within `ms` milliseconds.
  bool Comunicar(int ms = 240000) {
    aplicacion->menus().MenuComunicar();
    QPointer<VentanaComunica> ventana = Abierta<VentanaComunica>();
    if (ventana.isNull()) return false;
    ventana->BotonAccionar()->click();
    return Esperar([&] { return ventana.isNull() || ventana->Terminada(); }, ms);
  }

  CarpetaTemporal carpeta;
  TiempoDelPrograma tiempo;
  BombaQt bomba;
  DialogosGuionados dialogos;
  DialogosQt dialogosQt;
  RegistroMemoria registro;
  Entorno entorno;
  std::unique_ptr<AplicacionVornWin> aplicacion;
  int terminaciones = 0;
};

}  // namespace vw::prueba
