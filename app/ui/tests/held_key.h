#pragma once
// A key held down as a desktop sends it: one press, then the keyboard's
// own repeats, then the release, with the modifier keys pressed before and
// released after. Each event comes from the window system, as the
// platform's own events do (the key's code on the keyboard and a time
// stamp in ms with it), to the window that has the keyboard at that moment
// (an open menu has it to itself), and goes through Qt's shortcuts before
// any widget sees it.
//
// The repeats come in each of the ways a desktop sends them: marked as
// repeats; as an X server sends them, a release and a press with one time
// stamp, which the toolkit marks only when it has both in hand at once;
// as presses after a press with no release; and mixed, as a busy PC gets
// them from an X server.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace vw::prueba {

enum class FormaDeRepetir {
  Marcada,           // a release and a press, both marked as repeats
  ParSinMarca,       // a release and a press with one time stamp, unmarked
  PresionSinSoltar,  // a press after the press, no release in between, unmarked
  Mezclada,          // an X server's pairs on a busy PC: some marked, most not
};

inline const FormaDeRepetir kFormasDeRepetir[] = {FormaDeRepetir::Marcada, FormaDeRepetir::ParSinMarca,
                                                  FormaDeRepetir::PresionSinSoltar, FormaDeRepetir::Mezclada};

inline const char* Nombre(FormaDeRepetir f) {
  switch (f) {
    case FormaDeRepetir::Marcada: return "marked";
    case FormaDeRepetir::ParSinMarca: return "unmarked pairs";
    case FormaDeRepetir::PresionSinSoltar: return "presses without release";
    case FormaDeRepetir::Mezclada: return "mixed";
  }
  return "?";
}
// For a test's name.
inline std::string NombreDeForma(const ::testing::TestParamInfo<FormaDeRepetir>& i) {
  switch (i.param) {
    case FormaDeRepetir::Marcada: return "Marcada";
    case FormaDeRepetir::ParSinMarca: return "ParSinMarca";
    case FormaDeRepetir::PresionSinSoltar: return "PresionSinSoltar";
    case FormaDeRepetir::Mezclada: return "Mezclada";
  }
  return "Otra";
}
inline std::ostream& operator<<(std::ostream& o, FormaDeRepetir f) { return o << Nombre(f); }

// The window system's clock, in ms: a keyboard's first repeat comes 660 ms
// after the press, the next ones every 33 ms.
inline std::uint64_t& InstanteDeTeclado() {
  static std::uint64_t instante = 5'000'000;
  return instante;
}
inline std::uint64_t Avanzar(std::uint64_t ms) { return InstanteDeTeclado() += ms; }

// The key's code on the keyboard: one of its own for each key.
inline quint32 CodigoDeTecla(int tecla) {
  static std::map<int, quint32> codigos;
  auto [it, nueva] = codigos.try_emplace(tecla, static_cast<quint32>(codigos.size() + 9));
  return it->second;
}

// The text the window system sends with a letter, a digit, Enter, Delete,
// Backspace, Escape or Space: Shift makes a letter a capital, Alt changes
// nothing in it.
inline QString TextoDeTecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores) {
  if (tecla >= Qt::Key_A && tecla <= Qt::Key_Z) {
    const QChar letra(static_cast<char16_t>(u'a' + (tecla - Qt::Key_A)));
    return (modificadores & Qt::ShiftModifier) ? QString(letra.toUpper()) : QString(letra);
  }
  if (tecla >= Qt::Key_0 && tecla <= Qt::Key_9) return QString(QChar(static_cast<char16_t>(u'0' + (tecla - Qt::Key_0))));
  if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) return QStringLiteral("\r");
  if (tecla == Qt::Key_Delete) return QStringLiteral("\x7f");
  if (tecla == Qt::Key_Backspace) return QStringLiteral("\b");
  if (tecla == Qt::Key_Escape) return QStringLiteral("\x1b");
  if (tecla == Qt::Key_Space) return QStringLiteral(" ");
  return QString();
}

// The X server's event of a key, as the X connection hands each event it
// reads to the program's native event filters, before the toolkit finds
// the window it goes to (and drops it when that window is gone).
inline void DelServidorX(bool presionada, int tecla, std::uint64_t instante) {
  unsigned char evento[32] = {};
  evento[0] = presionada ? 2 : 3;
  evento[1] = static_cast<unsigned char>(CodigoDeTecla(tecla));
  const auto hora = static_cast<std::uint32_t>(instante);
  std::memcpy(evento + 4, &hora, sizeof hora);
  qintptr resultado = 0;
  if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance())
    d->filterNativeEvent(QByteArrayLiteral("xcb_generic_event_t"), evento, &resultado);
}

// The window with the keyboard: an open menu has it to itself.
inline QWindow* VentanaConTeclado() {
  QWidget* menu = QApplication::activePopupWidget();
  return menu != nullptr ? menu->windowHandle() : QGuiApplication::focusWindow();
}

// The toolkit's event of a key, to `destino`, queued: as the window
// system hands it over.
inline void AlToolkit(QWindow* destino, bool presionada, int tecla, Qt::KeyboardModifiers modificadores,
                      const QString& texto, bool repetida, std::uint64_t instante) {
  QWindowSystemInterface::handleExtendedKeyEvent(
      destino, static_cast<ulong>(instante), presionada ? QEvent::KeyPress : QEvent::KeyRelease, tecla, modificadores,
      CodigoDeTecla(tecla), 0, 0, texto, repetida);
}

// One key event, stamped `instante`, to the window with the keyboard, as
// an X server sends it; false when none has it.
inline bool EventoDeTecla(bool presionada, int tecla, Qt::KeyboardModifiers modificadores, const QString& texto,
                          bool repetida, std::uint64_t instante) {
  QWindow* destino = VentanaConTeclado();
  if (destino == nullptr) return false;
  DelServidorX(presionada, tecla, instante);
  AlToolkit(destino, presionada, tecla, modificadores, texto, repetida, instante);
  QWindowSystemInterface::flushWindowSystemEvents();
  return true;
}
// The same, a moment after the event before it.
inline bool EventoDeTecla(bool presionada, int tecla, Qt::KeyboardModifiers modificadores, const QString& texto,
                          bool repetida) {
  return EventoDeTecla(presionada, tecla, modificadores, texto, repetida, Avanzar(20));
}

// The `i`-th repeat (from 0) of `tecla` held down, sent the `forma` way.
inline void Repeticion(int tecla, Qt::KeyboardModifiers modificadores, const QString& texto, FormaDeRepetir forma,
                       int i) {
  const std::uint64_t instante = Avanzar(i == 0 ? 660 : 33);
  bool marcada = forma == FormaDeRepetir::Marcada;
  if (forma == FormaDeRepetir::Mezclada) marcada = i % 3 == 2;
  if (forma != FormaDeRepetir::PresionSinSoltar) EventoDeTecla(false, tecla, modificadores, texto, marcada, instante);
  EventoDeTecla(true, tecla, modificadores, texto, marcada, instante);
}

// What the desktop sends for `tecla` with `modificadores` held down long
// enough for `repeticiones` repeats, the `forma` way, one step at a time.
// `texto`, when given, is what the key types (a key of AltGr). The
// modifier keys go down one by one, as fingers press them, and come up the
// other way round; each press carries the modifiers already down, each
// release its own key's too.
inline std::vector<std::function<void()>> PasosDeTeclaSostenida(Qt::Key tecla, Qt::KeyboardModifiers modificadores,
                                                                 int repeticiones, FormaDeRepetir forma,
                                                                 QString texto) {
  if (texto.isNull()) texto = TextoDeTecla(tecla, modificadores);
  static const std::pair<Qt::KeyboardModifier, Qt::Key> teclasModificadoras[] = {
      {Qt::ShiftModifier, Qt::Key_Shift}, {Qt::ControlModifier, Qt::Key_Control}, {Qt::AltModifier, Qt::Key_Alt}};
  std::vector<std::function<void()>> pasos;
  Qt::KeyboardModifiers abajo;
  for (const auto& [modificador, suya] : teclasModificadoras)
    if (modificadores & modificador) {
      pasos.push_back([suya = suya, abajo] { EventoDeTecla(true, suya, abajo, QString(), false); });
      abajo |= modificador;
    }
  pasos.push_back([=] { EventoDeTecla(true, tecla, modificadores, texto, false); });
  for (int i = 0; i < repeticiones; ++i)
    pasos.push_back([=] { Repeticion(tecla, modificadores, texto, forma, i); });
  pasos.push_back([=] { EventoDeTecla(false, tecla, modificadores, texto, false); });
  for (auto it = std::rbegin(teclasModificadoras); it != std::rend(teclasModificadoras); ++it)
    if (modificadores & it->first) {
      pasos.push_back([suya = it->second, abajo] { EventoDeTecla(false, suya, abajo, QString(), false); });
      abajo &= ~it->first;
    }
  return pasos;
}

// `tecla` held down, each step sent once the one before it is done and
// the windows took what it did.
inline void TeclaSostenida(Qt::Key tecla, Qt::KeyboardModifiers modificadores, int repeticiones,
                           FormaDeRepetir forma = FormaDeRepetir::Marcada, QString texto = QString()) {
  for (const auto& paso : PasosDeTeclaSostenida(tecla, modificadores, repeticiones, forma, texto)) {
    paso();
    QCoreApplication::processEvents();
  }
}

// `tecla` held down while the program goes on: each step comes in a turn
// of whatever loop runs then, a box's that waits for its answer too, as a
// desktop's events do. A step that put up such a box does not hold up the
// next: the next is due before it is sent. The key repeats `repeticiones`
// times, and then on while `mientras` holds (at most 10,000 times).
class TeclaQueSeSostiene {
 public:
  TeclaQueSeSostiene(Qt::Key tecla, Qt::KeyboardModifiers modificadores, int repeticiones, FormaDeRepetir forma,
                     std::function<bool()> mientras = {})
      : tecla_(tecla),
        modificadores_(modificadores),
        texto_(TextoDeTecla(tecla, modificadores)),
        forma_(forma),
        repeticiones_(repeticiones),
        mientras_(std::move(mientras)) {
    auto pasos = PasosDeTeclaSostenida(tecla, modificadores, 0, forma, texto_);
    // The modifiers' presses and the key's, then its release and the
    // modifiers'.
    const std::size_t antes = pasos.size() / 2;
    antes_.assign(pasos.begin(), pasos.begin() + static_cast<std::ptrdiff_t>(antes));
    despues_.assign(pasos.begin() + static_cast<std::ptrdiff_t>(antes), pasos.end());
    Siguiente();
  }
  // Every step sent (the release too).
  bool Soltada() const { return soltada_; }
  int Repeticiones() const { return repetidas_; }

 private:
  std::function<void()> Paso() {
    if (enviados_ < antes_.size()) return antes_[enviados_++];
    if (repetidas_ < repeticiones_ || (mientras_ && repetidas_ < 10000 && mientras_())) {
      const int i = repetidas_++;
      return [this, i] { Repeticion(tecla_, modificadores_, texto_, forma_, i); };
    }
    const std::size_t d = enviados_++ - antes_.size();
    if (d + 1 == despues_.size()) soltada_ = true;
    return despues_[d];
  }
  void Siguiente() {
    QTimer::singleShot(2, &contexto_, [this] {
      const std::function<void()> paso = Paso();
      if (!soltada_) Siguiente();
      paso();
    });
  }
  Qt::Key tecla_;
  Qt::KeyboardModifiers modificadores_;
  QString texto_;
  FormaDeRepetir forma_;
  int repeticiones_;
  std::function<bool()> mientras_;
  std::vector<std::function<void()>> antes_, despues_;
  std::size_t enviados_ = 0;
  int repetidas_ = 0;
  bool soltada_ = false;
  QObject contexto_;
};

// How the release of a key pressed and let go at once comes after its
// press off the X connection.
enum class SueltaDeLector {
  Juntas,         // with the press, before the toolkit handed either on
  TrasSuVentana,  // once the press did what it does: if it closed its window, the toolkit drops the release
};
inline const SueltaDeLector kSueltasDeLector[] = {SueltaDeLector::Juntas, SueltaDeLector::TrasSuVentana};
inline std::ostream& operator<<(std::ostream& o, SueltaDeLector s) {
  return o << (s == SueltaDeLector::Juntas ? "released together" : "released after its window");
}

// `tecla` pressed and let go at once, as a reader of cards, an on-screen
// keyboard, a remote desktop or `xdotool key` send it: the press and its
// release carry one time stamp, `despues` ms on the keyboard's clock after
// the key event before them, and go to the window that has the keyboard
// at the press. Sent from a timer, in a turn of whatever loop runs then,
// once a window has the keyboard.
class TeclaDeLector {
 public:
  TeclaDeLector(Qt::Key tecla, SueltaDeLector suelta, std::uint64_t despues = 20)
      : tecla_(tecla), texto_(TextoDeTecla(tecla, Qt::NoModifier)), suelta_(suelta), despues_(despues) {
    QTimer::singleShot(2, &contexto_, [this] { Presion(); });
  }
  // Both sent.
  bool Enviada() const { return enviada_; }
  // The release came when the window it went to was gone: only the
  // program's native event filters saw it.
  bool SueltaSinVentana() const { return sinVentana_; }

 private:
  void Presion() {
    destino_ = VentanaConTeclado();
    if (destino_.isNull()) {
      QTimer::singleShot(2, &contexto_, [this] { Presion(); });
      return;
    }
    instante_ = Avanzar(despues_);
    DelServidorX(true, tecla_, instante_);
    if (suelta_ == SueltaDeLector::Juntas) {
      DelServidorX(false, tecla_, instante_);
      AlToolkit(destino_, true, tecla_, Qt::NoModifier, texto_, false, instante_);
      AlToolkit(destino_, false, tecla_, Qt::NoModifier, texto_, false, instante_);
      enviada_ = true;
      QWindowSystemInterface::flushWindowSystemEvents();
      return;
    }
    AlToolkit(destino_, true, tecla_, Qt::NoModifier, texto_, false, instante_);
    // What the press closed goes at the loop's next turn; the release comes
    // after it.
    QTimer::singleShot(30, &contexto_, [this] { Suelta(); });
    QWindowSystemInterface::flushWindowSystemEvents();
  }
  void Suelta() {
    DelServidorX(false, tecla_, instante_);
    sinVentana_ = destino_.isNull();
    if (!sinVentana_) AlToolkit(destino_, false, tecla_, Qt::NoModifier, texto_, false, instante_);
    enviada_ = true;
    QWindowSystemInterface::flushWindowSystemEvents();
  }

  Qt::Key tecla_;
  QString texto_;
  SueltaDeLector suelta_;
  std::uint64_t despues_;
  std::uint64_t instante_ = 0;
  QPointer<QWindow> destino_;
  bool enviada_ = false;
  bool sinVentana_ = false;
  QObject contexto_;
};

// The window manager of a desktop: when the window with the keyboard goes,
// the keyboard goes to the window it stood over, or else to the main
// window (the offscreen platform leaves that to the program).
class GestorDeVentanas : public QObject {
 public:
  explicit GestorDeVentanas(QWidget& principal) : principal_(principal) { qApp->installEventFilter(this); }
  ~GestorDeVentanas() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* objeto, QEvent* e) override {
    if (e->type() != QEvent::Hide || !objeto->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(objeto);
    if (!w->isWindow() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) return false;
    if (QGuiApplication::focusWindow() != nullptr && QGuiApplication::focusWindow() != w->windowHandle()) return false;
    QWidget* debajo = w->parentWidget() != nullptr ? w->parentWidget()->window() : nullptr;
    while (debajo != nullptr && !debajo->isVisible())
      debajo = debajo->parentWidget() != nullptr ? debajo->parentWidget()->window() : nullptr;
    if (debajo == nullptr && principal_.isVisible() && w != &principal_) debajo = &principal_;
    if (debajo != nullptr) debajo->activateWindow();
    return false;
  }

 private:
  QWidget& principal_;
};

}  // namespace vw::prueba
