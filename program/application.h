#pragma once
// The program as one object: its state, the caption tables, the menu
// commands, the main window, and the start-up and shut-down around them.
// main() builds one over the real services; a window test builds one over
// the test's.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/startup.h"
#include "app/ui/main_window.h"
#include "app/ui/ui_context.h"
#include "program/window_contexts.h"
#include "app/ui/button_keys.h"
#include "app/ui/keyboard_handover_x.h"
#include "app/ui/raw_keys_x.h"
#include "app/ui/type_ahead_x.h"
#include "app/ui/window_placement.h"
#include "canteen/ui/canteen_window.h"
#include "clockeditor/actions/quick_actions.h"
#include "fingerprint/mh_terminal.h"
#include "fingerprint/ui/fingerprint_windows.h"
#include "fingerprint/ui/abm_huellas_window.h"
#include "link/link_context.h"
#include "link/ui/link_view_qt.h"
#include "parameters/parameter_menus.h"
#include "platform/lines/line_factory.h"
#include "platform/qt/qt_printer.h"
#include "punches/punch_separator.h"
#include "punches/punch_writer.h"
#include "platform/processes.h"
#include "punches/ui/recovery_window.h"
#include "scheduler/ui/scheduler_service.h"
#include "session/ui/session_service.h"

namespace vw {

struct AccionesConfig;
class VentanaConfig;

class AplicacionVornWin {
 public:
  // `terminarProceso` ends the process at once (the exit routine's end).
  AplicacionVornWin(const Entorno& entorno, std::function<void()> terminarProceso);
  ~AplicacionVornWin();

  // The start-up sequence with the main window. A refused start has shown
  // its reason to the operator (or, with nobody to answer, written it to
  // the trace log) and left nothing open. `sinOperador`: no person can see
  // the windows (no display).
  ResultadoArranque Iniciar(const std::vector<std::string>& argumentos, bool sinOperador = false);

  // A termination signal: the normal shut-down without questions, once a
  // session in hand has ended as closing its window ends it; before the
  // start-up has ended, only what the start-up had taken is given back.
  // Either way the process then ends.
  void Senal();

  Programa& programa() { return programa_; }
  ContextoUi& contexto() { return contextos_.ui; }
  ContextosVentanas& contextos() { return contextos_; }
  ManejadoresMenu& menus() { return menus_; }
  Subsistemas& subsistemas() { return subsistemas_; }
  ServicioPlanificador& planificador() { return *planificador_; }
  ServicioComunicaciones& comunicaciones() { return *comunicaciones_; }
  VentanaInstalar& ventana() { return *ventana_; }

 private:
  // Copies into the link what it takes from the start-up and the settings.
  void PrepararEnlace();

  // Each part's caption rows and menu commands, connected in this order
  // before the main window is built.
  void ArmarShell();
  void ArmarRegistradores();
  void ArmarListados();
  void ArmarRecupera();
  void ArmarComedor();
  void ArmarParametros();
  void ArmarComunicaciones();
  void ArmarPlanificador();
  // The clocks editor's buttons that open other windows.
  AccionesConfig AccionesEditor(VentanaConfig& ventana);
  // The Ethernet module programmer over the editor's telephone box.
  void AbrirInitEth(VentanaConfig& ventana);
  // The technician console's punch erase, the way a session erases.
  ResultadoEquipo BorrarFichadas(int indice, Cancelacion& cancelar);
  void AnotarFallasEnvioAhora(int reloj, const InformeEnvio& informe);

  // Every window the program shows first appears sized to its content and
  // centred on the window it belongs to, with or without a window manager.
  UbicadorVentanas ubicador_;
  // A button pressed by its Alt key is clicked at once, never later under a
  // question its window put up meanwhile, and once however long the key is
  // held; Alt with a letter never types into a field.
  TeclasDeBotones teclasDeBotones_;
  // Keys typed while a prompt or a question opens go to it, on a busy PC
  // too (on an X server).
  std::unique_ptr<TecleoAnticipadoX> tecleoAnticipado_;
  // And keys typed as a prompt closes reach the program, not the window
  // under the pointer (on an X server).
  std::unique_ptr<TecladoAlCerrarX> tecladoAlCerrar_;
  // The X server's raw key events, asked for while the program has the
  // keyboard (on an X server).
  std::unique_ptr<TeclasCrudasX> teclasCrudas_;
  Programa programa_;
  Subsistemas subsistemas_;
  RegistroTitulos titulos_;
  ManejadoresMenu menus_;
  ContextosVentanas contextos_;
  ServiciosRecupera recupera_;

  // The device link over the program's state: the machine's lines and the
  // windows it shows. The view only keeps the link's address, so it is
  // built first.
  FabricaLineasSistema fabricaLineas_;
  VistaEnlaceQt vistaEnlace_{contextos_.ui, enlace_};
  Enlace enlace_{programa_.entorno,  programa_.shell.textos, programa_.relojes,
                 programa_.shell.ajustes, programa_.enlace,   programa_.espera,
                 fabricaLineas_,          vistaEnlace_,       programa_.arranque};

  // The line still open when the program ends is closed with "-".
  class LineaDelEnlace : public LineaConectada {
   public:
    explicit LineaDelEnlace(Enlace& e) : e_(e) {}
    void Cerrar() override;

   private:
    Enlace& e_;
  };
  LineaDelEnlace lineaConectada_{enlace_};

  // What the parametrization windows keep for the run (the erase-table
  // card, the technician code last accepted).
  EstadoParametrizacion parametrizacion_;

  // Paper goes through Qt's printing (the canteen's voucher report).
  ServicioImpresionQt impresion_;

  // The MH fingerprint terminals' operations the session uses, and the
  // fingerprint administration window.
  huella::TerminalesMH terminalesMH_;
  VentanasHuellas huellas_;  // the fingerprint windows of both generations

  std::unique_ptr<ServicioComunicaciones> comunicaciones_;
  // The scheduler: timers, dependent programs (run through the machine's
  // shell), seasonal change and on-screen clock.
  ProcesosSistema procesos_;
  std::unique_ptr<ServicioPlanificador> planificador_;
  std::unique_ptr<VentanaInstalar> ventana_;
};

}  // namespace vw
