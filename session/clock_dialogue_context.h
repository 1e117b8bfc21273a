#pragma once
// What one clock dialogue of a session works with, and what it leaves for
// the session window, the runner and the session report.
//
// The runner calls ComunicarConEquipo (clock_dialogue.h) once per checked
// clock; everything the dialogue needs from the program arrives here by
// reference, so a test builds one over fakes.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "config/clock_tables.h"
#include "link/connection.h"
#include "link/link_context.h"
#include "punches/capture_safekeeping.h"
#include "punches/punch_writer.h"
#include "session/fingerprint_terminal.h"
#include "session/session_notes.h"

namespace vw {

// Step bits of SoloHacer (bit value 1 is not used).
namespace paso {
inline constexpr int64_t Descarga = 2;
inline constexpr int64_t Borrado = 4;
inline constexpr int64_t Tarjetas = 8;
inline constexpr int64_t Empleados = 16;
inline constexpr int64_t Eventos = 32;
inline constexpr int64_t Menues = 64;
inline constexpr int64_t Horarios = 128;
inline constexpr int64_t Cacheo = 256;
inline constexpr int64_t TiempoMinimo = 512;
}  // namespace paso

// Per-clock members of the session window, read by the session report.
struct MiembrosReloj {
  double FichadasEnReloj = 0;           // announced, or counted (NW, module)
  int64_t MinutosTransmision = 0;
  int64_t SegundosTransmision = 0;
  std::string UltimoBorrado;            // MMddhhmm
  std::string FechaHoraComunicacion;    // "mm/dd/yyyy" then "hh:mm:ss"
  std::string FechaHoraReloj;           // MMddhhmm
  std::string EventosReloj;             // state block, one character per byte
};

// The session's values the dialogue reads and writes, kept by the program
// and started afresh by each session. The switches of the run (HacerTodo,
// SoloHacer, ModoDemo, Minimizado) are the program's, read through the
// link's (Enlace::interruptores).
struct EstadoSesion {
  bool VentanaMinimizada = false;     // the session window: no blocking pauses
  bool HayCapturasProgramadas = false;  // no beep at the end of a read
  // Started by nobody at the PC (a scheduled capture, the automatic start):
  // nothing is asked of the operator (EstadoEnlace::SesionDesatendida).
  bool Desatendida = false;
  bool OptConPc = false;              // "Poner en hora con PC"
  bool HuboFalla = false;             // a failures-log row was added
  std::array<MiembrosReloj, kMaxRelojes + 1> relojes{};
};

// Where the session marks a clock after reading when the settings name no
// other address.
inline constexpr std::string_view kDireccionRedoEquiPorDefecto = "FFF3";

// What one dialogue did, for the runner (ComunicacionOk), the report and
// the operator.
struct ResultadoEquipo {
  int indice = 0;               // clock record
  bool ok = false;              // ComunicacionOk
  bool abortado = false;        // the operator abandoned the clock
  NotaSesion motivo;            // why it failed; none when ok
  bool conectado = false;
  bool identificado = false;
  // The clock's record as the dialogue read it when it began: the report
  // prints its telephone, punch file and settings from it.
  VariablesEquipo variables;
  std::string serie;            // as the panel showed it
  std::string ubicacion;
  std::string puerto;
  std::string velocidad;
  std::string modelo;
  double fichadasAnunciadas = 0;
  bool descargaEjecutada = false;  // the read ran in this dialogue
  int fichadasLeidas = 0;          // read and decoded; 0 unless they are safe on disk
  int64_t registrosLeidos = -1;    // records the read took, whatever became of them; -1: no read
  bool ningunaEscrita = false;     // every punch read was saved by an earlier session: none written
  bool fichadasAseguradas = false; // history, and punch or lost-punch file, on disk
  bool enPerdidas = false;         // the punch file failed; lines kept in Perdidas.txt
  int fichadasRechazadas = 0;      // impossible dates: kept in BadRegis.txt
  bool borrado = false;            // the clock acknowledged the erase
  std::vector<NotaSesion> pasosOmitidos;  // steps the dialogue did not do, and why
  std::vector<NotaSesion> avisos;         // what went wrong without failing the clock
  std::vector<NotaSesion> envios;         // the lists the clock took
  std::vector<std::string> fallas;  // failures-log lines added (dumps)
  MiembrosReloj miembros;
};

// The window's controls the dialogue fills. Every method does nothing by
// default, so a run without windows needs no view of its own.
class VistaSesion {
 public:
  virtual ~VistaSesion() = default;
  virtual void Titulo(const std::string& /*ubicacion*/) {}
  virtual void MostrarPanelReloj(bool /*visible*/) {}
  // Address, Puerto, Velocidad (with its label, hidden for a network
  // clock), Ubicacion.
  virtual void DatosReloj(const std::string& /*serie*/, const std::string& /*puerto*/,
                          const std::string& /*velocidad*/, bool /*mostrarVelocidad*/,
                          const std::string& /*ubicacion*/) {}
  virtual void Estado(const std::string& /*texto*/) {}    // Explain
  virtual void Archivo(const std::string& /*texto*/) {}
  virtual void Accion(const std::string& /*texto*/) {}
  virtual void Acumuladas(const std::string& /*texto*/) {}
  virtual void Horas(const std::string& /*reloj*/, const std::string& /*pc*/) {}  // RelTime, PCTime
  virtual void MostrarCaptura(bool /*visible*/) {}
  virtual void Progreso(int /*porcentaje*/) {}             // Porcent, 0..100
  virtual void PasanDatos(int64_t /*cuanto*/, int /*medida*/, int /*sentido*/) {}
  virtual void MostrarEnvio(bool /*visible*/) {}
  virtual void IniciarHoraReloj() {}            // Timer2 on
  virtual void PonerEnHoraMarcado() {}          // OptConPc checked by the clock's options
  virtual void Repintar() {}
};

// The separator's run for one clock's punch file: its name as written, the
// serial whose separation file splits it, the clock's layout field.
using SepararDelReloj = std::function<ResultadoSeparacionSesion(
    const std::string& archivoFichadas, const std::string& serie, const std::string& formatoRegistro)>;

// Parts of the program the dialogue hands work to; each may be missing.
struct ServiciosSesion {
  ServiciosEscritor escritor;  // the punch-file writer's hand-overs
  // Splits the punch file by company (the separator) with the separation
  // file of the serial given, finding each line's card by the layout given
  // (field 12 of the clock's record as the dialogue read it). Missing: the
  // file is left whole and the result says so.
  SepararDelReloj Separar;
  // Adds a line in the failures-log format to the failures-log window.
  std::function<void(const std::string& linea)> AgregarFalla;
  // The status-bar messages of the clocks to restore, after their list changed.
  std::function<void(const std::vector<std::string>& mensajes)> MostrarEquiposARestaurar;
  // The banner: a failure of the line or of the network shown for some
  // seconds while the windows keep running.
  std::function<void(const std::string& texto, int segundos)> MostrarCartel;
  // The language of the texts the dialogue shows (IdiomaActual).
  int idioma = kIdiomaEspanol;
  // The MH fingerprint terminals' events, erase and time. Missing: an MH
  // clock fails, said so (the fingerprint administration is not part of
  // the program that runs the session).
  TerminalHuellas* huellas = nullptr;
};

struct ContextoSesion {
  Enlace& enlace;
  EstadoSesion& sesion;
  VistaSesion& vista;
  EstadoEscritor& escritor;
  ServiciosSesion servicios;
  // The operator's cancel of the session window: every wait of the
  // dialogue reads it; only its owner clears it.
  Cancelacion& cancelar;
};

}  // namespace vw
