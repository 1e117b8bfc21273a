#include "program/application.h"

#include <QApplication>
#include <QThread>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include "app/manual.h"
#include "app/shell/shutdown.h"
#include "app/ui/about_box.h"
#include "app/ui/configuraciones_window.h"
#include "app/ui/language_question.h"
#include "app/ui/main_window_captions.h"
#include "app/ui/options_dialog.h"
#include "app/ui/user_key_dialog.h"
#include "app/ui/windows_at_exit.h"
#include "clockeditor/ui/clock_editor_window.h"
#include "clockeditor/ui/ethernet_window.h"
#include "clockeditor/ui/quick_actions_ui.h"
#include "core/wait_notice.h"
#include "program/send_now_failures.h"
#include "clockeditor/ui/translation_window.h"
#include "platform/local_addresses.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_event_pump.h"
#include "canteen/ui/canteen_captions.h"
#include "canteen/ui/menu_editor_window.h"
#include "app/ui/banner_window.h"
#include "link/line_control.h"
#include "lists/ui/list_windows.h"
#include "link/link_support.h"
#include "masterdata/ui/master_data_menu.h"
#include "masterdata/ui/master_data_ui.h"
#include "parameters/safe_erase.h"
#include "parameters/ui/parame_captions.h"
#include "parameters/ui/parame_window.h"
#include "punches/ui/separator_window.h"
#include "reports/ui/access_window.h"
#include "reports/ui/lists_captions.h"
#include "app/ui/keyboard_owner.h"
#include "app/ui/raw_keys_x.h"
#include "reports/ui/present_now_window.h"
#include "reports/ui/report_window.h"
#include "punches/writer_services.h"
#include "scheduler/seasonal_clock_pass.h"

namespace vw {

AplicacionVornWin::AplicacionVornWin(const Entorno& entorno, std::function<void()> terminarProceso)
    : programa_(entorno),
      contextos_(programa_, subsistemas_, titulos_, menus_, std::move(terminarProceso)),
      recupera_{programa_.escritor, {}, [this] { return programa_.enlace.ModeloReloj; }} {
  if (QCoreApplication::instance() != nullptr) {
    QCoreApplication::instance()->installEventFilter(&ubicador_);
    QCoreApplication::instance()->installEventFilter(&teclasDeBotones_);
    QCoreApplication::instance()->installNativeEventFilter(&teclasDeBotones_);
    if (ConexionX() != nullptr) {
      teclasCrudas_ = std::make_unique<TeclasCrudasX>([this] { return teclasDeBotones_.TeclasAbajo(); });
      if (const auto extension = teclasCrudas_->Extension()) teclasDeBotones_.TomarTeclasCrudas(*extension);
    }
    if (TecleoAnticipadoX::Disponible()) {
      tecleoAnticipado_ = std::make_unique<TecleoAnticipadoX>();
      // Placed last, it sees the server's events first: a key it holds is
      // judged when it comes back.
      QCoreApplication::instance()->installNativeEventFilter(tecleoAnticipado_.get());
      tecladoAlCerrar_ = std::make_unique<TecladoAlCerrarX>();
    }
  }
  // Each window of the program adds its caption rows here, and each part
  // that provides menu commands or subsystems connects them here, before
  // the main window is built.
  ArmarShell();
  ArmarRegistradores();
  ArmarListados();
  ArmarRecupera();
  ArmarComedor();
  ArmarParametros();
  // The lists the session sends: card lists, events, display messages and
  // access schedules, edited from the Archivos menu.
  ConectarListasReloj(contextos_.ui, titulos_, menus_);
  ArmarComunicaciones();
  // A session holds the line for as long as its window runs it: no other
  // window's command goes on the line meanwhile.
  programa_.enlace.SesionEnCurso = [this] { return comunicaciones_ && comunicaciones_->ComunicacionEnCurso(); };
  // A capture nobody at the PC started asks nobody: the link's question
  // would hold it, and every clock after it, until somebody came.
  programa_.enlace.SesionDesatendida = [this] { return comunicaciones_ && comunicaciones_->ComunicacionDesatendida(); };
  ArmarPlanificador();
  // A session asked for from the menu, or a capture due on the schedule,
  // waiting for a window's command to let the line go: since the first of
  // them began to wait.
  programa_.enlace.SesionEnEspera = [this]() -> std::optional<SesionesEnEspera> {
    const std::optional<int64_t> pedida = comunicaciones_ ? comunicaciones_->EnEsperaDesde() : std::nullopt;
    const std::optional<int64_t> captura =
        planificador_ ? planificador_->Planificador().CapturaEnEsperaDesde() : std::nullopt;
    if (!pedida && !captura) return std::nullopt;
    SesionesEnEspera s;
    s.desdeMs = pedida && captura ? std::min(*pedida, *captura) : pedida ? *pedida : *captura;
    s.comunicacion = pedida.has_value();
    if (captura) s.captura = planificador_->Planificador().HoraDeCapturaEnEspera();
    return s;
  };
  subsistemas_.linea = &lineaConectada_;
  ventana_ = std::make_unique<VentanaInstalar>(contextos_.shell);
  // With Qt's own dialogs the print preview follows the same owner as they
  // do: a preview opened right after a question belongs to the question's
  // window.
  if (auto* dialogosQt = dynamic_cast<DialogosQt*>(&entorno.dialogos))
    impresion_.CompartirDuenios(dialogosQt->Duenios());
  // A window's handler that runs inside a session's wait (or another
  // window's command's) on the line asks nothing there in a box that waits
  // for its answer, and says what it says in one nobody has to close
  // first. Other waits (a window kept up by a loop of its own) are no
  // line's: their boxes are as ever.
  if (auto* bomba = dynamic_cast<BombaQt*>(&entorno.bomba)) {
    entorno.dialogos.FijarDentroDeEspera(
        [bomba, this] { return bomba->DentroDeEspera() && !LineaLibre(enlace_, 0); });
    // What runs inside an event loop or a wait's pass over the events
    // (a key the operator typed meanwhile) runs deeper than the road that
    // waits: not the program's doing by itself (platform/initiative.h).
    entorno.dialogos.IniciativaPropia().FijarProfundidad(
        [bomba] { return QThread::currentThread()->loopLevel() + bomba->PasadasEnCurso(); });
  }
  // The print preview holds nobody; its Print, pressed inside such a wait,
  // says that the paper waits for the end (Qt's print dialog opens dialogs
  // of its own that would hold it), and the preview stays.
  impresion_.FijarNoImprimirAhora(
      [this] { return NoPreguntarEnEspera(programa_.entorno.dialogos, contextos_.ui.Idioma()); });
  impresion_.FijarPadre(ventana_.get());
}

AplicacionVornWin::~AplicacionVornWin() = default;

void AplicacionVornWin::ArmarShell() {
  RegistrarTitulosShell(titulos_);
  RegistrarTitulosUserKey(titulos_);
  RegistrarTitulosConfiguraciones(titulos_);
  RegistrarTitulosOpciones(titulos_);
  RegistrarTitulosAcerca(titulos_);

  menus_.PuertaClave = [this] { return PuertaClaveUi(contextos_.ui, programa_.claves); };
  menus_.ClaveAceptada = [this] { return programa_.claves.ClaveAceptada != 0; };
  menus_.MenuCambioDeClave = [this] { MenuCambioDeClave(contextos_.ui, programa_.claves); };
  menus_.SupervisorKey = [this](const std::string& t) { SupervisorKey(contextos_.ui, t); };
  menus_.MenuConfiguraciones = [this] { MenuConfiguraciones(contextos_.shell); };
  // Before the program ends at the operator's request, every window still
  // open closes as its own close box closes it: editors ask about what they
  // hold unapplied (the report window about its corrections and the
  // employees edited), and one the operator keeps open keeps the program.
  menus_.AntesDeSalir = [this] { return CerrarVentanasParaSalir(*ventana_); };
}

void AplicacionVornWin::ArmarRegistradores() {
  // The clocks editor, with the separation editor of the punch files behind
  // its "Editar archivo de separación".
  RegistrarTitulosConfig(titulos_);
  // Its quick actions talk to the clock in hand over the program's link;
  // its buttons open the separation editor of the punch files, the
  // punch-code translation and the Ethernet module programmer, whose
  // outside programs run through the machine's processes.
  RegistrarTitulosTraduCod(titulos_);
  menus_.MenuRegistradores = [this] {
    PrepararEnlace();
    MenuRegistradores(contextos_.config, [this](VentanaConfig& ventana) {
      ConectarAccionesRapidas(ventana, contextos_.ui,
                              EnlaceEditor{enlace_,
                                           [this] { return comunicaciones_ && comunicaciones_->ComunicacionEnCurso(); },
                                           [this](int reloj, const InformeEnvio& informe) {
                                             AnotarFallasEnvioAhora(reloj, informe);
                                           }});
      return AccionesEditor(ventana);
    });
  };
  menus_.MenuChangeCodes = [this] { AbrirTraduCod(contextos_.config, 0); };
  menus_.MenuOpcionesVornwin = [this] { MenuOpcionesVornwin(contextos_.ui); };
  menus_.MenuAcercaDe = [this] { MenuAcercaDe(contextos_.ui); };
  // The manual: the README the build puts beside the executable.
  menus_.MenuManual = [this] {
    const auto manual = RutaManual(QCoreApplication::applicationDirPath().toStdString());
    const ResultadoManual r = AbrirManual(procesos_, manual);
    if (!r.abierto)
      programa_.entorno.dialogos.MsgBox(TextoManualNoAbierto(programa_.shell.textos, r, manual), Botones::Ok, "",
                                        Icono::Exclamacion);
  };
  menus_.RepintarOpciones = [this] { RepintarOpciones(contextos_.ui); };
}

AccionesConfig AplicacionVornWin::AccionesEditor(VentanaConfig& ventana) {
  AccionesConfig a = ventana.Acciones();
  a.EditSep = [this, &ventana](const std::string& serie) {
    EditarSeparacion(contextos_.ui, programa_.separador, serie, &ventana);
  };
  a.VerTraduCod = [this, &ventana] { AbrirTraduCod(contextos_.config, ventana.Editor().RelojGuardado(), &ventana); };
  a.InicializarModulo = [this, &ventana] { AbrirInitEth(ventana); };
  // The clock's card list and events file in their editors.
  a.EditExcepciones = [this](const std::string& archivo) { EditarListaDelReloj(contextos_.ui, archivo); };
  a.EditEventos = [this](const std::string& archivo) { MenuEventos(contextos_.ui, archivo); };
  return a;
}

void AplicacionVornWin::AbrirInitEth(VentanaConfig& ventana) {
  // One programmer: each writes InitEth.Ini and the editor's address as it
  // closes, the last one over what the other wrote.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* abierta = qobject_cast<VentanaInitEth*>(w); abierta && abierta->isVisible()) {
      abierta->raise();
      abierta->activateWindow();
      return;
    }
  }
  programa_.enlace.RelojConectado = 0;
  QPointer<VentanaConfig> editor(&ventana);
  auto* initEth = new VentanaInitEth(
      contextos_.ui,
      EnlaceInitEth{[editor] { return editor ? editor->Editor().Texto(Caja::Telefono) : std::string(); },
                    [editor](const std::string& telefono) {
                      if (!editor) return;
                      editor->Editor().CambiarCaja(Caja::Telefono, telefono);
                      editor->Refrescar();
                    },
                    &procesos_, [] { return DireccionesIPv4Locales(); }},
      &ventana);
  initEth->show();
}

void AplicacionVornWin::ArmarListados() {
  // The attendance master data (companies, employees, schedules,
  // holidays), edited from the report window's menus, and the report window
  // behind "Listados", which prints through Qt's printing.
  ConectarDatosMaestros(contextos_.maestros, titulos_, menus_);
  RegistrarTitulosListados(titulos_);
  menus_.MenuProcesos = [this] { MenuProcesos(contextos_.listados, impresion_); };
  // The report window's access-control listing and present-now list; the
  // list pauses while a communication session runs.
  RegistrarTitulosListas(titulos_);
  menus_.ProcesarAccesos = [this] { AbrirCtrlList(contextos_.listados, impresion_); };
  menus_.ListarPresentesYa = [this] {
    AbrirPresentesYa(contextos_.ui, [this] { return comunicaciones_ && comunicaciones_->ComunicacionEnCurso(); });
  };
}

void AplicacionVornWin::ArmarRecupera() {
  RegistrarTitulosRecupera(titulos_);
  menus_.MenuRecuperar = [this] {
    // The cipher constants are read at each use: the settings may have
    // been reloaded since the program started.
    recupera_.servicios = ServiciosEscritorPrograma(
        programa_.entorno, programa_.shell.ajustes.ConstantesCifrado);
    MenuRecuperar(contextos_.fichadas, recupera_);
  };
}

void AplicacionVornWin::ArmarComedor() {
  // The canteen: the menus editor behind Archivos > Menúes de comedor, and
  // the processing window behind the report window's "Comedor", shown while
  // a clock is a canteen clock.
  RegistrarTitulosComedor(titulos_);
  menus_.MenuComedor = [this] { MenuComedor(contextos_.ui); };
  menus_.Comedor = [this] { AbrirComeProc(contextos_.comedor, impresion_); };
}

void AplicacionVornWin::ArmarParametros() {
  // Device parametrization: the parametrization window behind Avanzado >
  // Parametrizar equipos, over the program's link; its erase of punches
  // goes through the session's own dialogue.
  RegistrarTitulosParame(titulos_);
  menus_.MenuParametros = [this] {
    programa_.shell.OperacionActual = "ENTPAR";
    PrepararEnlace();
    ServiciosParame s;
    s.enlace = &enlace_;
    s.estado = &parametrizacion_;
    s.borrarFichadas = [this](int indice, Cancelacion& cancelar) { return BorrarFichadas(indice, cancelar); };
    AbrirParame(contextos_.ui, std::move(s));
  };
}

void AplicacionVornWin::AnotarFallasEnvioAhora(int reloj, const InformeEnvio& informe) {
  // A list sent now that did not go whole is logged as a session's would
  // be: the operator who closes the box still finds it in the log.
  if (!comunicaciones_ || reloj < 1 || reloj > kMaxRelojes) return;
  for (const std::string& linea :
       LineasFallaEnvioAhora(programa_.shell.textos, programa_.entorno.tiempo.Ahora(),
                             programa_.relojes.ConfiguracionArchivo[reloj], informe,
                             programa_.shell.IdiomaActual))
    comunicaciones_->AgregarFalla(linea);
}

ResultadoEquipo AplicacionVornWin::BorrarFichadas(int indice, Cancelacion& cancelar) {
  EstadoSesion sesion;
  VistaSesion vista;
  ServiciosSesion servicios;
  servicios.escritor = ServiciosEscritorPrograma(programa_.entorno, programa_.shell.ajustes.ConstantesCifrado);
  servicios.MostrarCartel = [this](const std::string& texto, int segundos) { MostrarCartel(contextos_.ui, texto, segundos); };
  servicios.idioma = programa_.shell.IdiomaActual;
  // Punches kept in Perdidas.txt, and the like, reach the failures log as
  // a session's would.
  if (comunicaciones_) servicios.AgregarFalla = [this](const std::string& linea) { comunicaciones_->AgregarFalla(linea); };
  ContextoSesion cx{enlace_, sesion, vista, programa_.escritor, servicios, cancelar};
  return BorrarFichadasComoSesion(cx, indice);
}

void AplicacionVornWin::ArmarComunicaciones() {
  // Communication sessions: the session window behind "Comunicar", the
  // failures log, and the clock dialogue over the program's link.
  comunicaciones_ = std::make_unique<ServicioComunicaciones>(contextos_.sesion);
  ConectarComunicaciones(*comunicaciones_, subsistemas_, menus_);
  comunicaciones_->UsarDialogo(
      enlace_, programa_.escritor,
      [this] {
        return ServiciosEscritorPrograma(programa_.entorno, programa_.shell.ajustes.ConstantesCifrado);
      },
      [this](const std::string& archivoFichadas, const std::string& serie, const std::string& formato) {
        const PedidoSeparacion pedido{serie, archivoFichadas, formato};
        const ResultadoSeparacion r = SepararConVentana(contextos_.ui, programa_.separador, pedido);
        return ResultadoSeparacionSesion{true, r.motivo};
      },
      &terminalesMH_);
  // Fingerprint administration, over the program's link.
  menus_.MenuABMHuellas = [this] {
    PrepararEnlace();
    MenuAdministrarHuellas(contextos_.huellas, enlace_, huellas_);
  };
  const InicioSesion sesion{[this] { return comunicaciones_->ComunicacionEnCurso(); },
                            [this](int segundos) {
                              PrepararEnlace();
                              comunicaciones_->AbrirComunica(segundos);
                            }};
  menus_.MenuComunicar = [this, sesion] { ComunicarUi(contextos_.shell, sesion); };
  // The automatic start ("/SOLOHACER=", "Ejecucion=1") opens its session
  // as the menu does, for nobody at the PC.
  const InicioSesion automatica{sesion.ComunicacionEnCurso, [this](int segundos) {
                                  PrepararEnlace();
                                  comunicaciones_->AbrirComunica(segundos, true);
                                }};
  menus_.ComunicarAutomatica = [this, automatica] { ComunicarUi(contextos_.shell, automatica); };
  menus_.SelCFG = [this, sesion](int indice) { SelCFGUi(contextos_.shell, indice, sesion); };
}

void AplicacionVornWin::ArmarPlanificador() {
  // The scheduler starts its captures through the same command, with a
  // 1-second countdown instead of 11, for nobody at the PC.
  const InicioSesion programada{[this] { return comunicaciones_->ComunicacionEnCurso(); },
                                [this](int) {
                                  PrepararEnlace();
                                  comunicaciones_->AbrirComunica(1, true);
                                }};
  planificador_ = std::make_unique<ServicioPlanificador>(
      contextos_.planificador,
      EnlacesPlanificador{procesos_, [this] { return comunicaciones_->ComunicacionEnCurso(); },
                          [this, programada] { ComunicarUi(contextos_.shell, programada); },
                          [this] {
                            PrepararEnlace();
                            PasadaRelojesCambioHorario(enlace_, [this](const std::string& texto) {
                              MostrarCartel(contextos_.ui, texto, kSegundosCartelFallo);
                            });
                          },
                          [this] { return LineaOcupada(enlace_.estado); },
                          [this] { return ConfirmarSalida(programa_, subsistemas_); },
                          [this] { return enlace_.estado.esperaDelOperador; }});
  ConectarPlanificador(*planificador_, contextos_.ui, subsistemas_, menus_);
}

ResultadoArranque AplicacionVornWin::Iniciar(const std::vector<std::string>& argumentos,
                                             bool sinOperador) {
  SelectorIdiomaQt selector(contextos_.shell);
  const ResultadoArranque r =
      Arrancar(programa_, *ventana_, selector, subsistemas_, argumentos, sinOperador);
  if (r.fin != FinArranque::Iniciado) {
    // An unattended start has written its reason to the trace log: a box
    // would wait for somebody who is not there.
    if (!r.mensaje.empty() && !r.desatendido)
      programa_.entorno.dialogos.MsgBox(Mensaje{r.mensaje, "ATENCION", Botones::Ok, Icono::Exclamacion, 1});
    return r;
  }
  PrepararEnlace();
  // The first activation follows the start-up sequence, whether or not the
  // window system makes the window active.
  ventana_->Activacion();
  // From here on a window or a box that opens by itself, or while another
  // program has the keyboard, leaves the keyboard where it is
  // (app/ui/shown_by_itself.h); the start-up's own, the automatic
  // session's among them, open as they always did.
  programa_.entorno.dialogos.FijarLugarDelTeclado([] { return DondeEstaElTeclado(); });
  return r;
}

void AplicacionVornWin::PrepararEnlace() {
  // The serial devices of the settings may have changed since the last
  // session (settings reloaded from disk).
  AjustesLineas lineas;
  for (const auto& [puerto, dispositivo] : programa_.shell.ajustes.DispositivosSerie)
    lineas.dispositivos[puerto] = dispositivo;
  fabricaLineas_.Ajustes() = lineas;
}

void AplicacionVornWin::LineaDelEnlace::Cerrar() {
  const int reloj = e_.estado.RelojConectado;
  if (reloj <= 0) return;
  CerrarLinea(e_, reloj);
  e_.estado.RelojConectado = 0;
}

void AplicacionVornWin::Senal() {
  if (programa_.arranque.terminado) return;
  if (programa_.arranque.arranqueCompleto) {
    // A session in hand ends first, as closing its window ends it: the clock
    // whose punches are already saved is erased before the line is closed,
    // so that the next session does not read them again.
    if (comunicaciones_->TerminarSesion([this] { ventana_->SalirSinPreguntar(); })) return;
    ventana_->SalirSinPreguntar();
    return;
  }
  AbandonarArranque(programa_);
  if (contextos_.shell.terminarProceso) contextos_.shell.terminarProceso();
}

}  // namespace vw
