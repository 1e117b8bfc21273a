#pragma once
// Dialogs the logic asks through; Qt answers in the program, a script of
// answers in tests. Texts are Windows-1252, as everywhere in the logic.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vw {

enum class Botones { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Icono { Ninguno, Informacion, Pregunta, Exclamacion, Error };
enum class Respuesta { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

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
  // Nothing when cancelled; the text typed otherwise.
  virtual std::optional<std::string> InputBox(const std::string& pregunta,
                                              const std::string& titulo,
                                              const std::string& inicial) = 0;
  virtual std::optional<std::string> AbrirArchivo(const PedidoArchivo& p) = 0;
  virtual std::optional<std::string> GuardarArchivo(const PedidoArchivo& p) = 0;
  // The program's language changed: the dialogs (and every calendar) follow
  // it from now on. Nothing to do for dialogs nobody sees.
  virtual void ActualizarIdioma() {}

  Respuesta MsgBox(const std::string& texto, Botones b = Botones::Ok,
                   const std::string& titulo = "", Icono i = Icono::Ninguno, int porDefecto = 1) {
    return MsgBox(Mensaje{texto, titulo, b, i, porDefecto});
  }
  void Aviso(const std::string& texto, const std::string& titulo = "", Icono i = Icono::Ninguno) {
    Aviso(Mensaje{texto, titulo, Botones::Ok, i, 1});
  }
};

// The answer of a message box's default button.
Respuesta RespuestaPorDefecto(const Mensaje& m);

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
  std::optional<std::string> InputBox(const std::string& pregunta, const std::string& titulo,
                                      const std::string& inicial) override;
  std::optional<std::string> AbrirArchivo(const PedidoArchivo& p) override;
  std::optional<std::string> GuardarArchivo(const PedidoArchivo& p) override;
  using Dialogos::Aviso;
  using Dialogos::MsgBox;
};

}  // namespace vw
