#include "app/program/application.h"

#include <QTimer>

#include "app/shell/shutdown.h"
#include "app/ui/about_box.h"
#include "app/ui/configuraciones_window.h"
#include "app/ui/language_question.h"
#include "app/ui/main_window_captions.h"
#include "app/ui/options_dialog.h"
#include "app/ui/user_key_dialog.h"
#include "punches/writer_services.h"

namespace vw {

AplicacionVornWin::AplicacionVornWin(const Entorno& entorno, std::function<void()> terminarProceso)
    : programa_(entorno),
      contexto_{programa_, subsistemas_, titulos_, menus_, std::move(terminarProceso)},
      recupera_{escritor_, {}, [] { return std::string(); }} {
  // Each window of the program adds its caption rows here, and each part
  // that provides menu commands or subsystems connects them here, before
  // the main window is built.
  RegistrarTitulosShell(titulos_);
  RegistrarTitulosUserKey(titulos_);
  RegistrarTitulosConfiguraciones(titulos_);
  RegistrarTitulosOpciones(titulos_);
  RegistrarTitulosAcerca(titulos_);

  menus_.PuertaClave = [this] { return PuertaClaveUi(contexto_, programa_.claves); };
  menus_.ClaveAceptada = [this] { return programa_.claves.ClaveAceptada != 0; };
  menus_.MenuCambioDeClave = [this] { MenuCambioDeClave(contexto_, programa_.claves); };
  menus_.SupervisorKey = [this](const std::string& t) { SupervisorKey(contexto_, t); };
  menus_.MenuConfiguraciones = [this] { MenuConfiguraciones(contexto_); };
  menus_.MenuOpcionesVornwin = [this] { MenuOpcionesVornwin(contexto_); };
  menus_.MenuAcercaDe = [this] { MenuAcercaDe(contexto_); };
  menus_.RepintarOpciones = [this] { RepintarOpciones(contexto_); };

  RegistrarTitulosRecupera(titulos_);
  menus_.MenuRecuperar = [this] {
    // The cipher constants are read at each use: the settings may have
    // been reloaded since the program started.
    recupera_.servicios = ServiciosEscritorPrograma(
        programa_.entorno, programa_.shell.ajustes.ConstantesCifrado);
    MenuRecuperar(contexto_, recupera_);
  };
  ventana_ = std::make_unique<VentanaInstalar>(contexto_);
}

AplicacionVornWin::~AplicacionVornWin() = default;

ResultadoArranque AplicacionVornWin::Iniciar(const std::vector<std::string>& argumentos) {
  SelectorIdiomaQt selector(contexto_);
  const ResultadoArranque r = Arrancar(programa_, *ventana_, selector, subsistemas_, argumentos);
  if (r.fin != FinArranque::Iniciado) {
    if (!r.mensaje.empty())
      programa_.entorno.dialogos.MsgBox(Mensaje{r.mensaje, "ATENCION", Botones::Ok, Icono::Exclamacion, 1});
    return r;
  }
  // The first activation follows the start-up sequence, whether or not the
  // window system makes the window active.
  ventana_->Activacion();
  return r;
}

void AplicacionVornWin::Senal() {
  if (programa_.arranque.terminado) return;
  if (programa_.arranque.arranqueCompleto) {
    ventana_->SalirSinPreguntar();
    return;
  }
  AbandonarArranque(programa_);
  if (contexto_.terminarProceso) contexto_.terminarProceso();
}

}  // namespace vw
