#pragma once
// The dialogs the logic asks for, answered by Qt's standard dialogs. Texts
// come and go in Windows-1252; file names come back in Windows-1252 too, as
// every name in the program, and are resolved by the program folder rules.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs.h"
#include "platform/qt/qt_dialog_owner.h"
#include "platform/qt/qt_translations.h"

class QMessageBox;

namespace vw {

class DialogosQt : public Dialogos {
 public:
  // `titulo` is the title of a message box whose caller gave none (the
  // program's name, as the old message boxes showed).
  // A box that is not to take the keyboard (Dialogos::DejarTeclado)
  // shows without it (qt_show_without_keyboard.h); while another program
  // has it, a box that ends gives it to no window. A box the program asks
  // by itself belongs to the main window, unless a window asks it: never
  // to the window the operator types in, which it would hold, nor goes
  // with it.
  explicit DialogosQt(QString titulo = QStringLiteral("VornWin")) : titulo_(std::move(titulo)) {
    duenios_.FijarTecladoEnOtroPrograma([this] { return TecladoEnOtroPrograma(); });
    duenios_.FijarPorSiMisma([this] { return IniciativaPropia().PorSiMisma(); });
  }

  // Window the dialogs are centred on and kept above when no other window
  // of the program is worked in (the main window); none by default.
  void FijarPadre(QWidget* padre) { duenios_.FijarPrincipal(padre); }
  // Which window each dialog belongs to; the print preview asks it too, so
  // that a preview that follows a question belongs where the question did.
  DuenioDeDialogos& Duenios() { return duenios_; }
  // The program's language (0 Spanish, 1 Portuguese, 2 English), asked
  // before every dialog: Qt's own words in it follow it.
  void FijarIdioma(std::function<int()> idioma) { idioma_ = std::move(idioma); }
  // Qt's words follow the program's language now (the dialogs do it by
  // themselves): for a text box's own menu before any dialog was shown.
  void ActualizarIdioma() override { Idioma(); }

  Respuesta MsgBox(const Mensaje& m) override;
  Respuesta MsgBoxSobre(const QWidget* ventana, const Mensaje& m) override;
  // The same box, not modal, over the main window: shown, it returns at
  // once, and goes when the operator closes it (or at the program's end).
  // While it is up the same notice again only brings it to the front.
  void Aviso(const Mensaje& m) override;
  // The same over `ventana`, as its child: it goes with it.
  void AvisoSobre(const QWidget* ventana, const Mensaje& m) override;
  std::optional<std::string> InputBox(const std::string& pregunta, const std::string& titulo,
                                      const std::string& inicial) override;
  std::optional<std::string> AbrirArchivo(const PedidoArchivo& p) override;
  std::optional<std::string> GuardarArchivo(const PedidoArchivo& p) override;
  // The same boxes opened without a loop of their own: the window they
  // belong to, and no other, takes no input until they are answered
  // (AbrirSobreSuVentana), and the call returns at once.
  void Preguntar(const Mensaje& m, std::function<void(Respuesta)> alResponder) override;
  // Taken down, the box answers as closing it would: Cancel where it has
  // one, else its last button (RespuestaAlCerrar).
  // Made to say another text, the box keeps its place and grows or
  // shrinks to it.
  PreguntaPuesta PreguntarRetirable(const QWidget* ventana, const Mensaje& m,
                                    std::function<void(Respuesta)> alResponder) override;
  void PedirTexto(const std::string& pregunta, const std::string& titulo, const std::string& inicial,
                  std::function<void(std::optional<std::string>)> alResponder) override;
  void ElegirArchivoAbrir(const PedidoArchivo& p,
                          std::function<void(std::optional<std::string>)> alResponder) override;
  void ElegirArchivoGuardar(const PedidoArchivo& p,
                            std::function<void(std::optional<std::string>)> alResponder) override;
  // A message that only says something, asked while the window events run
  // inside a wait (DentroDeEspera), is put up as a notice (Aviso) and
  // answered Ok at once, so that nobody has to close it for the wait to go
  // on.
  using Dialogos::Aviso;
  using Dialogos::MsgBox;

 private:
  // Qt's words follow the program's language from here on.
  void Idioma();
  // A message box of `m`, a child of `ventana`, not yet shown.
  QMessageBox* Caja(const Mensaje& m, QWidget* ventana);
  // A box that waits for its answer, over the window `duenio` chose.
  Respuesta Esperada(const Mensaje& m, const DuenioDeDialogos::Dialogo& duenio);

  void ElegirSinEsperar(const PedidoArchivo& p, bool guardar,
                        std::function<void(std::optional<std::string>)> alResponder);

  // The notices put up and what each says.
  struct AvisoAbierto {
    QPointer<QMessageBox> caja;
    std::string texto;
    std::string titulo;
    Icono icono;
  };
  std::vector<AvisoAbierto> avisos_;

  QString titulo_;
  DuenioDeDialogos duenios_;
  std::function<int()> idioma_;
  TraduccionesQt traducciones_;
};

// "Descripción|*.ext|Otra|*.a;*.b" as the logic writes file filters, to
// Qt's "Descripción (*.ext *.EXT);;Otra (*.a *.A *.b *.B)". Files copied
// from the system these names come from carry any case, so each pattern is
// offered in lower and upper case too. A description without its pattern
// is dropped; an empty filter gives an empty text (every file).
QString FiltroQt(std::string_view filtro);

}  // namespace vw
