#pragma once
// The session runner: the state machine behind the session window's timer.
// It counts down to each pass, works through the checked clocks one at a
// time (one clock per tick), has each clock's report block written, retries
// the failed clocks after a countdown up to the maximum number of passes,
// closes the report into its history and ends the session.
//
// The window owns one runner per session and calls it from its timer and
// its buttons; the runner tells the window what to show through
// VistaCorrida and which timer to run through Temporizador1(). Everything
// here is plain C++: tests drive it with a fake communicator and a fake
// view, on a fake clock.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/subsystem_hooks.h"
#include "core/shell_state.h"
#include "config/clock_tables.h"
#include "platform/entorno.h"
#include "session/clock_dialogue_context.h"
#include "session/session_report.h"
#include "session/session_window_state.h"

namespace vw {

// What the runner needs of one clock's dialogue. The program's is
// ComunicadorDialogo (runner_communicator.h); tests give a fake.
class ComunicadorEquipo {
 public:
  virtual ~ComunicadorEquipo() = default;

  struct Comunicacion {
    ResultadoEquipo resultado;  // result.ok is ComunicacionOk
    ArchivosReloj archivos;     // what the report prints of the clock's record
  };
  // The whole dialogue with clock record `indice`. The operator's Cancelar
  // may arrive meanwhile (Abortar), from the event pump of the device waits.
  virtual Comunicacion Comunicar(int indice) = 0;
  // The operator abandons the clock in hand (the session's cancel).
  virtual void Abortar() = 0;
  // No line counts as open any more and no abort is pending
  // (RelojConectado = 0, the session's cancel cleared).
  virtual void OlvidarLinea() = 0;
  // After every pass: expired card-message assignments are dropped.
  virtual void DespuesDePasada() {}
  // The PC's time of day minus the clock's (seconds) and date minus the
  // clock's (days), for the time display; none while the clock has not
  // answered its identification in this dialogue (its time is not known).
  virtual std::optional<std::pair<int64_t, int64_t>> Diferencias(int /*indice*/) { return std::nullopt; }
};

// What the runner shows. Every method does nothing by default.
class VistaCorrida {
 public:
  virtual ~VistaCorrida() = default;
  virtual void MostrarEleccion(bool /*visible*/) {}  // SoloUno and Todos
  virtual void MostrarLista(bool /*visible*/) {}     // ListRel
  virtual void Marcas(const std::vector<bool>& /*marcas*/) {}  // ListRel's check marks
  // Accionar: enabled or not, and its caption (text-table slot).
  virtual void Accionar(bool /*habilitado*/, int /*texto*/) {}
  virtual void Cancelar(int /*texto*/) {}             // its caption slot
  virtual void Estado(const std::string&) {}          // Explain
  virtual void Archivo(const std::string&) {}         // the label Archivo
  // The panel of the clock in hand: captions cleared and panel hidden.
  virtual void LimpiarPanel() {}
  virtual void OcultarCaptura() {}
  virtual void ApagarHoraReloj() {}                   // Timer2 off
  virtual void TextoReporte(const std::string&) {}    // reportext's content
  virtual void MostrarReporte() {}                    // reportext over the window
  virtual void MostrarFallas() {}                     // FrmFallas, without waiting
  virtual bool Minimizada() { return false; }
  virtual void Repintar() {}
  // The session is ending (its window was closed during a pass): `texto`
  // stays in Explain, whatever else is written there, and the buttons are
  // off until the window closes.
  virtual void Terminando(const std::string& /*texto*/) {}
  // The session ended: the window closes (the runner asks once).
  virtual void Cerrar() {}
};

struct ContextoCorrida {
  const Entorno& entorno;
  EstadoShell& shell;                 // texts, OperacionActual, settings
  EstadoConfiguracion& relojes;       // the clock tables, CantConfig, RelojActual
  EstadoComunicaciones& comunicaciones;
  EstadoSesion& sesion;               // per-clock members, HuboFalla, OptConPc
  ProgramasDependientes& dependientes;
  Planificador& planificador;
  ComunicadorEquipo& comunicador;
  // Adds a line to the failures log (saved to its file at once).
  std::function<void(const std::string&)> AgregarFalla;
  VistaCorrida& vista;
};

enum class FaseCorrida {
  SinCargar,   // before the load
  Cuenta,      // counting down to a pass
  Eligiendo,   // the operator chooses clocks; the countdown stands
  Pasada,      // the checked clocks, one a tick
  Reporte,     // the report shown after a pass without failure
  Cerrada,     // Terminar has run
};

struct EstadoTemporizador {
  bool activo = false;
  int intervaloMs = 0;
};

class CorridaSesion {
 public:
  explicit CorridaSesion(ContextoCorrida cx);
  ~CorridaSesion();
  CorridaSesion(const CorridaSesion&) = delete;
  CorridaSesion& operator=(const CorridaSesion&) = delete;

  enum class Carga {
    SoloTitulos,  // loaded for its captions: nothing of a session
    SinRelojes,   // no clock configured: the session ended, text 687 shown
    Lista,        // the countdown runs
  };
  // The window's load: the session runs from here (ComunicacionEnCurso),
  // the clocks file is read again and the clock list built; the first tick
  // comes 0.1 s later. `segundosParaComenzar`: 11 from the menu, 1 from
  // the scheduler.
  Carga Cargar(int segundosParaComenzar);
  // The first activation: the clocks of `grupo` are checked; MaxIntentos 0
  // becomes 3. Returns the text of the attempts box.
  std::string PrimeraActivacion(int grupo);

  // One tick of Timer1 (the window switches it off before calling).
  void Tick();

  // Buttons.
  void SoloUno();
  void Todos();
  void Accionar();
  void Cancelar();
  // The operator checks or unchecks line `linea` (0-based) of ListRel.
  void Marcar(size_t linea, bool marcado);
  // Esc in the report box: the session ends.
  void EscReporte() { Cancelar(); }
  // An arrow of the attempts box; returns its new text.
  std::string FlechaIntentos(std::string_view texto, bool arriba);

  // The close box (or any other closing of the window). True when the
  // window may close now. During a pass it takes the road of Cancelar: the
  // clock in hand is abandoned at once (nothing that is not safe on disk is
  // erased), and the session ends as soon as its line is closed; meanwhile
  // the status line says that the session is ending.
  bool PedirCierre();

  FaseCorrida Fase() const { return fase_; }
  const EstadoTemporizador& Temporizador1() const { return timer1_; }
  int SegundosParaComenzar() const { return SegundosParaComenzar_; }
  int IntentoActual() const { return IntentoActual_; }
  const std::vector<bool>& Marcas() const { return marcas_; }
  const std::vector<std::string>& Lineas() const { return lineas_; }
  bool RelojEnCurso() const { return relojEnCurso_; }
  // The clock record the panel shows: the one the runner communicated with
  // last (0 before the first). Its own, whatever a window makes the
  // program's clock in hand meanwhile.
  int RelojDelPanel() const { return relojDelPanel_; }
  bool CierrePendiente() const { return cierrePendiente_; }
  bool OptVerReporte = false;  // "Ver reporte", read when a pass ends

 private:
  const TablaTextos& T() const { return cx_.shell.textos; }
  int& MaxIntentos() { return cx_.shell.ajustes.MaxIntentos; }
  void Temporizador(bool activo, int intervaloMs);
  void Trace(const std::string& texto);
  void IniciarPasada();
  void ComunicarReloj(int n);
  void FinDePasada();
  void CerrarReporte();
  void AvisarMarcas();
  // Settings the file gave out of range, replaced by their defaults when it
  // was read: said in the failures log, once.
  void AvisarAjustesCorregidos();
  // A lost list of the clocks with a record of punches saved and not yet
  // erased is done with once every configured clock was seen since (never
  // while a configured clock's serial is not known), the modules' common
  // record among them until it was handed over (`comunRepartido`). The
  // records of clocks no longer configured stay.
  void CerrarListaSinBorrar(bool comunRepartido);
  bool HayParaReintentar() const;
  void Terminar();
  // The session ends at the operator's word (Cancelar, its window closed)
  // before it reached some of the clocks it was to reach: each of them is
  // said in the failures log, as a clock he abandoned is, so that nobody
  // takes its punches for read.
  void AnotarNoComunicados();
  // The folder's session lock before a pass: true when held (or there is
  // none); otherwise the runner waits for the other copy's session, or has
  // given up and ended this one.
  bool CerrojoDeSesion();

  ContextoCorrida cx_;
  FaseCorrida fase_ = FaseCorrida::SinCargar;
  EstadoTemporizador timer1_;
  int SegundosParaComenzar_ = 0;
  int IntentoActual_ = 1;
  std::vector<std::string> lineas_;
  std::vector<bool> marcas_;
  // The clocks a pass of this session reached (or began to).
  std::vector<bool> intentados_;
  // The pass in hand.
  int siguiente_ = 1;           // next record to look at
  int cantidadPasada_ = 0;      // CantConfig when the pass started
  bool pasadaConFalla_ = false;
  bool relojEnCurso_ = false;   // inside the clock's dialogue
  int relojDelPanel_ = 0;
  bool abandono_ = false;       // Cancelar pressed during the clock in hand
  bool cierrePendiente_ = false;
  // The report of the pass in hand, block by block ("Reportes.lst" holds
  // the last one written whole).
  std::vector<std::string> reporte_;
  // Since when the session waits for another copy's session (ms of the time
  // source's monotonic count), while it does.
  std::optional<int64_t> esperandoCerrojoDesde_;
};

// Whether a clock's dialogue counts as a communication: the dialogue said
// so, the operator did not abandon the clock before its punches were safe,
// and when punches were read they are safe on disk in the punch file (not
// only in the lost-punch file).
bool ComunicacionLograda(const ResultadoEquipo& r, bool abandonado);

}  // namespace vw
