#pragma once
// Dialogs the logic asks through; Qt answers in the program, a script of
// answers in tests. Texts are Windows-1252, as everywhere in the logic.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/initiative.h"

// A window of the program, which the logic only hands back to the windows.
class QWidget;

namespace vw {

enum class Botones { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Icono { Ninguno, Informacion, Pregunta, Exclamacion, Error };
enum class Respuesta { Ok, Cancel, Yes, No, Retry, Abort, Ignore };
// Where the keyboard is: a window of this program has it, another
// program's window has it, or no window has it.
enum class LugarDelTeclado { Programa, OtroPrograma, Ninguno };

// The second button (No of Yes/No and Yes/No/Cancel): the default of every
// question whose Yes destroys something, so that Enter keeps it.
inline constexpr int kBotonNo = 2;

struct Mensaje {
  std::string texto;
  std::string titulo;
  Botones botones = Botones::Ok;
  Icono icono = Icono::Ninguno;
  int botonPorDefecto = 1;  // 1-based, in the order the buttons show
};

struct PedidoArchivo {
  std::string titulo;
  std::string filtro;         // "Descripción|*.ext|Otra|*.x" as the logic writes it
  std::string carpetaInicial;
  std::string nombreInicial;
  // The save dialog asks before an existing file is chosen; a caller that
  // asks its own question (replace or append) turns this off.
  bool preguntarReemplazo = true;
};

// A question put up without holding anybody, while it is up: `retirar`
// takes it down, and the answer handed over is then the one closing the
// box gives; `decir` makes the box show another text (the question and
// what the asker adds to it meanwhile). Either does nothing once the box
// is gone.
struct PreguntaPuesta {
  std::function<void()> retirar = [] {};
  std::function<void(const std::string&)> decir = [](const std::string&) {};
};

class Dialogos {
 public:
  virtual ~Dialogos() = default;
  virtual Respuesta MsgBox(const Mensaje& m) = 0;
  // A message that asks nothing and holds nobody: it is put on the screen
  // and the call returns at once; the message stays until the operator
  // closes it (its buttons are not looked at). For what a window says from
  // inside another's wait: a window's command refused because a session or
  // another window's command holds the line runs inside that one's wait
  // for the line, and a box that waited for its Ok there would hold that
  // wait too, a session for as long as nobody answers.
  virtual void Aviso(const Mensaje& m) = 0;
  // The same notice, belonging to the window `ventana` and over it: a
  // window that speaks from a timer of its own, whatever window the
  // operator works in then, has its notice over itself and not behind it,
  // and the notice goes with the window. No window: as Aviso.
  virtual void AvisoSobre(const QWidget* ventana, const Mensaje& m) {
    (void)ventana;
    Aviso(m);
  }
  // A message box of the window `ventana`, standing over it whatever
  // window the operator clicked last (none: as MsgBox), that waits for its
  // answer as MsgBox's does.
  virtual Respuesta MsgBoxSobre(const QWidget* ventana, const Mensaje& m) {
    (void)ventana;
    return MsgBox(m);
  }
  // Nothing when cancelled; the text typed otherwise.
  virtual std::optional<std::string> InputBox(const std::string& pregunta,
                                              const std::string& titulo,
                                              const std::string& inicial) = 0;
  virtual std::optional<std::string> AbrirArchivo(const PedidoArchivo& p) = 0;
  virtual std::optional<std::string> GuardarArchivo(const PedidoArchivo& p) = 0;

  // The same questions without holding anybody: the box is put up and the
  // call returns at once; `alResponder` runs with the answer when the
  // operator gives it (closing the box answers as MsgBox's does, and so
  // does a box that goes unanswered with the window it belonged to). A window
  // asks this way what it may ask while a session, or another window's
  // command, waits on the line: the window's handler runs inside that one's
  // wait, and a box that waited for its answer there would hold that wait
  // for as long as nobody answers. The box keeps its own window from input
  // meanwhile, so nothing changes the window under the question; what the
  // answer acts on is what the question named, taken again when it comes.
  // An answer that comes after the object that asked went away must not
  // reach it: wrap `alResponder` in that object's Vigencia. These take the
  // answer at once here (the blocking dialogs); the program's dialogs and
  // the scripted ones of tests override them.
  virtual void Preguntar(const Mensaje& m, std::function<void(Respuesta)> alResponder) {
    const Respuesta r = MsgBox(m);
    if (alResponder) alResponder(r);
  }
  // The same question asked by the window `ventana` and standing over it,
  // whatever window the operator worked in last (none: the one Preguntar
  // chooses), which the asker may take down, or make say something more,
  // before it is answered (PreguntaPuesta). Here the answer came at once,
  // and there is nothing left to change.
  virtual PreguntaPuesta PreguntarRetirable(const QWidget* ventana, const Mensaje& m,
                                            std::function<void(Respuesta)> alResponder) {
    (void)ventana;
    Preguntar(m, std::move(alResponder));
    return {};
  }
  virtual void PedirTexto(const std::string& pregunta, const std::string& titulo, const std::string& inicial,
                          std::function<void(std::optional<std::string>)> alResponder) {
    auto r = InputBox(pregunta, titulo, inicial);
    if (alResponder) alResponder(std::move(r));
  }
  virtual void ElegirArchivoAbrir(const PedidoArchivo& p,
                                  std::function<void(std::optional<std::string>)> alResponder) {
    auto r = AbrirArchivo(p);
    if (alResponder) alResponder(std::move(r));
  }
  virtual void ElegirArchivoGuardar(const PedidoArchivo& p,
                                    std::function<void(std::optional<std::string>)> alResponder) {
    auto r = GuardarArchivo(p);
    if (alResponder) alResponder(std::move(r));
  }

  // The program's language changed: the dialogs (and every calendar) follow
  // it from now on. Nothing to do for dialogs nobody sees.
  virtual void ActualizarIdioma() {}

  // The window events run now from inside a wait: a session's, or a window
  // command's, on the line. A handler running now runs inside that wait, and
  // a box that waited for its answer here would hold it for as long as
  // nobody answers: ask with Preguntar and the like, or say that the action
  // waits for the end (core/wait_notice.h). The program tells it from its
  // event pump; false when nobody told.
  void FijarDentroDeEspera(std::function<bool()> dentro) { dentroDeEspera_ = std::move(dentro); }
  bool DentroDeEspera() const { return dentroDeEspera_ && dentroDeEspera_(); }

  // Where the keyboard is now: in a window of this program, in another
  // program's, or in none. The program tells it once it is started;
  // nobody told (the start-up, and a program with nobody to see it): in
  // none, and boxes take the keyboard as any window does.
  void FijarLugarDelTeclado(std::function<LugarDelTeclado()> lugar) { lugarDelTeclado_ = std::move(lugar); }
  LugarDelTeclado DondeEstaElTeclado() const {
    return lugarDelTeclado_ ? lugarDelTeclado_() : LugarDelTeclado::Ninguno;
  }
  bool TecladoEnOtroPrograma() const { return DondeEstaElTeclado() == LugarDelTeclado::OtroPrograma; }

  // Whether the program acts by itself now (initiative.h): a road it takes
  // by itself marks itself there.
  Iniciativa& IniciativaPropia() const { return iniciativa_; }

  // A box or a window that opens now leaves the keyboard where it is, and
  // asks for attention instead: while another program has the keyboard,
  // whatever opens the box; and while a window of this program has it, a
  // box or a window the program opens by itself (a scheduled capture and
  // what it shows), never the keyboard from the window the operator types
  // in. The operator's keys never reach a box he has not seen. With the
  // keyboard in no window, a box takes it.
  bool DejarTeclado() const {
    switch (DondeEstaElTeclado()) {
      case LugarDelTeclado::OtroPrograma: return true;
      case LugarDelTeclado::Programa: return iniciativa_.PorSiMisma();
      case LugarDelTeclado::Ninguno: return false;
    }
    return false;
  }

  Respuesta MsgBox(const std::string& texto, Botones b = Botones::Ok,
                   const std::string& titulo = "", Icono i = Icono::Ninguno, int porDefecto = 1) {
    return MsgBox(Mensaje{texto, titulo, b, i, porDefecto});
  }
  void Aviso(const std::string& texto, const std::string& titulo = "", Icono i = Icono::Ninguno) {
    Aviso(Mensaje{texto, titulo, Botones::Ok, i, 1});
  }

 private:
  std::function<bool()> dentroDeEspera_;
  std::function<LugarDelTeclado()> lugarDelTeclado_;
  mutable Iniciativa iniciativa_;
};

// The life of an object that asked a question which holds nobody
// (Dialogos::Preguntar and the like): the answer is handed to the object
// through Mientras, and one that comes after the object went is dropped.
// A copy of an object is another object: it gets a life of its own.
class Vigencia {
 public:
  Vigencia() : vivo_(std::make_shared<char>()) {}
  Vigencia(const Vigencia&) : Vigencia() {}
  Vigencia& operator=(const Vigencia&) { return *this; }
  template <typename F>
  auto Mientras(F f) const {
    return [vivo = std::weak_ptr<char>(vivo_), f = std::move(f)](auto&&... a) {
      if (vivo.lock()) f(std::forward<decltype(a)>(a)...);
    };
  }

 private:
  std::shared_ptr<char> vivo_;
};

// The answer of a message box's default button.
Respuesta RespuestaPorDefecto(const Mensaje& m);
// The answer of a box closed without a button: Cancel where it has one,
// else its last button (No of Yes/No).
Respuesta RespuestaAlCerrar(Botones b);

// The dialogs of a program that nobody can see (no display): a question
// takes its default button at once, an input or a file choice is
// cancelled, and each is handed to `anotar` (the trace log), so the program
// never waits for an answer that nobody can give.
class DialogosSinOperador : public Dialogos {
 public:
  explicit DialogosSinOperador(std::function<void(const std::string&)> anotar)
      : anotar_(std::move(anotar)) {}
  Respuesta MsgBox(const Mensaje& m) override;
  void Aviso(const Mensaje& m) override;
  std::optional<std::string> InputBox(const std::string& pregunta, const std::string& titulo,
                                      const std::string& inicial) override;
  std::optional<std::string> AbrirArchivo(const PedidoArchivo& p) override;
  std::optional<std::string> GuardarArchivo(const PedidoArchivo& p) override;
  using Dialogos::Aviso;
  using Dialogos::MsgBox;

 private:
  void Anotar(const std::string& texto) const;
  std::function<void(const std::string&)> anotar_;
};

// Answers from a script, in order; records every question. A question with
// no scripted answer gets the default button's answer (Ok / first button) or
// a cancelled input, so an unexpected question never hangs a test. A
// notice (Aviso) is recorded as "Aviso" and takes no answer.
class DialogosGuionados : public Dialogos {
 public:
  struct Pregunta {
    std::string tipo;  // "MsgBox", "Aviso", "InputBox", "Abrir", "Guardar"
    std::string texto;
    std::string inicial;  // InputBox: the text offered
    const QWidget* ventana = nullptr;  // AvisoSobre, MsgBoxSobre: the window it belongs to
  };
  std::deque<Respuesta> respuestas;
  std::deque<std::optional<std::string>> textos;   // for InputBox
  std::deque<std::optional<std::string>> archivos; // for open and save
  std::vector<Pregunta> preguntas;
  // Runs as each message box or notice is shown (a test looks at the
  // screen then).
  std::function<void(const Pregunta&)> alPreguntar;

  Respuesta MsgBox(const Mensaje& m) override;
  void Aviso(const Mensaje& m) override;
  // Recorded as "Aviso", with its window.
  void AvisoSobre(const QWidget* ventana, const Mensaje& m) override;
  // Recorded as "MsgBox", with its window.
  Respuesta MsgBoxSobre(const QWidget* ventana, const Mensaje& m) override;
  std::optional<std::string> InputBox(const std::string& pregunta, const std::string& titulo,
                                      const std::string& inicial) override;
  std::optional<std::string> AbrirArchivo(const PedidoArchivo& p) override;
  std::optional<std::string> GuardarArchivo(const PedidoArchivo& p) override;

  // The questions that hold nobody are recorded as "Preguntar",
  // "PedirTexto", "ElegirAbrir" and "ElegirGuardar". They take their answer
  // from the script at once, unless `retener` is set: then they stay open
  // (abiertas) until the test answers them, as an operator who leaves the
  // box on the screen.
  bool retener = false;
  struct Abierta {
    std::string tipo;
    std::string texto;
    std::function<void(Respuesta)> respuesta;                      // Preguntar
    std::function<void(std::optional<std::string>)> alElegir;     // the others
    int ficha = 0;                                                 // tells a box taken down apart
  };
  std::deque<Abierta> abiertas;
  void Preguntar(const Mensaje& m, std::function<void(Respuesta)> alResponder) override;
  // Recorded as "Preguntar", with its window; taken down, a box left open
  // answers as closing it does; what it is made to say replaces its text in
  // `abiertas`.
  PreguntaPuesta PreguntarRetirable(const QWidget* ventana, const Mensaje& m,
                                    std::function<void(Respuesta)> alResponder) override;
  void PedirTexto(const std::string& pregunta, const std::string& titulo, const std::string& inicial,
                  std::function<void(std::optional<std::string>)> alResponder) override;
  void ElegirArchivoAbrir(const PedidoArchivo& p,
                          std::function<void(std::optional<std::string>)> alResponder) override;
  void ElegirArchivoGuardar(const PedidoArchivo& p,
                            std::function<void(std::optional<std::string>)> alResponder) override;
  // Answers the oldest box left open (false: none is); a question takes
  // the Respuesta, the others the text or file name (nothing: cancelled).
  bool Responder(Respuesta r);
  bool Responder(std::optional<std::string> texto);
  using Dialogos::Aviso;
  using Dialogos::MsgBox;

 private:
  int fichas_ = 0;
};

}  // namespace vw
