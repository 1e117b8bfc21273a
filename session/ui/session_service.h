#pragma once
// The communication sessions as the rest of the program reaches them: the
// session window `Comunica` that the main window's "Comunicar" (and the
// scheduler, and the start-up with /SOLOHACER=) opens, the program-wide
// ComunicacionEnCurso, and the failures log `FrmFallas` with its file.
// One object for the whole run, built by the program next to its windows.
#include <QPointer>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>

#include "core/subsystem_hooks.h"
#include "session/ui/session_context.h"
#include "link/link_context.h"
#include "punches/punch_writer.h"
#include "session/clock_dialogue_context.h"
#include "session/failures_log.h"
#include "session/session_window_state.h"
#include "session/ui/failures_window.h"
#include "session/ui/session_window.h"

namespace vw {

class ServicioComunicaciones : public VentanaFallas, public Comunicaciones {
 public:
  explicit ServicioComunicaciones(ContextoSesionUi& contexto);
  ~ServicioComunicaciones() override;
  ServicioComunicaciones(const ServicioComunicaciones&) = delete;
  ServicioComunicaciones& operator=(const ServicioComunicaciones&) = delete;

  // How each session reaches its clocks. Until one is given every clock of
  // a session fails with "sin enlace con los relojes".
  void FijarFabrica(FabricaComunicador fabrica) { fabrica_ = std::move(fabrica); }
  // The program's one: the clock dialogue over the program's link and
  // punch-file writer (which must outlive this object). `servicios` gives
  // the writer's services afresh for each session (the settings they read
  // may have been reloaded since).
  // `separar` splits a punch file named for separation (missing: such a
  // file is left whole and the report says so). `huellas` reads, erases
  // and sets MH fingerprint terminals (missing: an MH clock fails).
  void UsarDialogo(Enlace& enlace, EstadoEscritor& escritor,
                   std::function<ServiciosEscritor()> servicios = {},
                   SepararDelReloj separar = {},
                   TerminalHuellas* huellas = nullptr);

  // --- What the main window's "Comunicar" needs ---
  // A session window is open: the communicate command, the group buttons
  // and the scheduler must not start another one.
  bool ComunicacionEnCurso() const override { return ctx_.comunicaciones.ComunicacionEnCurso; }
  // The session in hand is one nobody at the PC started.
  bool ComunicacionDesatendida() const { return ComunicacionEnCurso() && ctx_.sesion.Desatendida; }
  // Opens the session window for ConfiguracionElegida with a countdown of
  // `segundosParaComenzar` (11 from the menu, 1 from the scheduler); a
  // window of an ended session still loaded is closed first. Does nothing
  // while a session runs. While another window's command holds the
  // program's line (LineaOcupada; the request then comes from inside that
  // command's wait) the session waits for it: opened there, it would run
  // inside that wait, take the line from the command under way and cut
  // it, and fail its clock for what the command was doing. The operator is
  // told, without a box that waits; the window opens once the line is free.
  // `desatendida`: a scheduled capture or the automatic start, which
  // nobody at the PC asked for: the session asks nobody.
  void AbrirComunica(int segundosParaComenzar, bool desatendida = false);
  // Since when (monotonic ms) a session asked for waits so for the line;
  // none while none waits.
  std::optional<int64_t> EnEsperaDesde() const;
  // Ends the session in hand as its window's close box does (the clock in
  // hand is abandoned once the punches it already saved are erased) and
  // calls `despues` once it has ended, from the event loop. False, and
  // `despues` not kept, when no session runs.
  bool TerminarSesion(std::function<void()> despues);

  // --- The failures log ---
  // Start-up: the log loaded into its window, which stays hidden.
  void CargarOculta() override;
  // The menu "Fallas" and the end of a session with a failure.
  void MostrarFallas();
  // `AgregarFalla`: an entry added to the log and saved to its file at once.
  void AgregarFalla(const std::string& linea);

  EstadoComunicaciones& Comunicaciones() { return ctx_.comunicaciones; }
  RegistroFallas& Fallas() { return ctx_.fallas; }
  // The open session window, or null.
  VentanaComunica* Comunica() const { return comunica_.data(); }
  VentanaFrmFallas* FrmFallas() const { return frmFallas_.data(); }

 private:
  VentanaFrmFallas& AsegurarFrmFallas();
  void Descartar(VentanaComunica* v);
  // Another window's command holds the program's line.
  bool LineaDeOtraVentana() const;
  void RevisarEspera();

  ContextoSesionUi& ctx_;
  FabricaComunicador fabrica_;
  QPointer<VentanaComunica> comunica_;
  QPointer<VentanaFrmFallas> frmFallas_;
  std::function<void()> alTerminarSesion_;
  Enlace* enlace_ = nullptr;
  // The countdown of a session that waits for the line, and the look at
  // the line while it does.
  struct Pendiente {
    int segundos = 0;
    bool desatendida = false;
    int64_t desdeMs = 0;
  };
  std::optional<Pendiente> pendiente_;
  QTimer espera_;
};

// Connects the service to the program: the start-up loads the failures log
// through it (Subsistemas::fallas), the exit asks it whether a session runs
// (Subsistemas::comunicaciones) and the menu "Fallas" shows it. The
// communicate command reaches it through ComunicacionEnCurso and
// AbrirComunica.
void ConectarComunicaciones(ServicioComunicaciones& servicio, Subsistemas& subsistemas,
                            ManejadoresMenu& menus);

}  // namespace vw
