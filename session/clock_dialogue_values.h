#pragma once
// The working values of one clock dialogue, shared by its steps, and the
// small helpers every step uses: sending through the link with the
// operator's abort remembered, the blocking pause, the common step ending.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "link/connection.h"
#include "link/line_control.h"
#include "platform/date_time.h"
#include "punches/capture_files.h"
#include "punches/module_image_decoder.h"
#include "punches/unerased_record.h"
#include "punches/vorn_ring_decoder.h"
#include "session/clock_dialogue_context.h"

namespace vw {

// The NW punch ring as the opening read it from 0x1E00.
struct AnilloNwAbierto {
  bool leido = false;
  int64_t fin = 0;          // end pointer: the next punch goes there
  int64_t transmision = 0;  // transmit pointer: the first punch not taken
  std::string anio;         // bytes 3 and 4, two hex digits each
  std::string mes;
};

// A VORN ring as its read took it from memory, for the erase to know what
// it may take.
struct AnilloVornLeido {
  bool leido = false;
  PunterosAnilloVorn p;  // the pointers the read began with
  int64_t fin = 0;       // the end pointer it read up to
  std::string datos;     // its records from p.transmision to `fin`, in ring order
  EstadoAnilloVorn final;  // what its records leave for the next one
  // Per punch decoded from them: its record's distance from p.transmision
  // (-1 for those read from behind it: TomadasSinLeer).
  std::vector<int64_t> desplazamientos;
};

// Punches an earlier session's erase took without their being read, read
// from behind a ring's transmit pointer (a VORN ring's, or the start
// pointer of a module's image) and saved first, with where that session's
// read stood (kept in the record of punches saved until they are) and the
// address they began at.
struct TomadasSinLeer {
  std::vector<FichadaLeida> fichadas;  // in ring order, each as its read hands it over
  int contadas = 0;                    // of them, counted as punches as the read counts its own
  std::optional<AnilloSinBorrar> lectura;
  std::string desde;
};

// The clock a dialogue works with: its saved record's values as the dialogue
// read them when it began (CargarVariablesEquipo), and what the dialogue
// itself identified of it, taken from its own connection the moment that
// returned and from its own commands after. Everything the dialogue sends,
// writes or keys (lists, events, punch lines, its record of punches saved,
// backups, report, trace lines) comes from here: the link's state describes
// whatever clock was connected last, and a window pumped during the
// dialogue's waits may choose another clock meanwhile.
struct EquipoDelDialogo : VariablesEquipo, IdentificacionConexion {};

// Its own serial: behind a module the one the module holds, otherwise the
// one it reported (or its record's, before it answered).
std::string SerieDelReloj(const EquipoDelDialogo& equipo);

struct DialogoReloj {
  ContextoSesion& cx;
  ResultadoEquipo& resultado;
  int indice = 0;

  bool ok = false;                  // the dialogue's result so far
  bool abortado = false;            // the operator's abort, once seen
  // The last exchange with the clock succeeded: every step's guard tests
  // it, so a failed exchange stops the steps after it.
  bool RespuestaOk = false;
  ResultadoEnlace ultimo;           // the last exchange, and why it failed
  std::string EstadoMemoria;        // "2": memory fault
  bool TarjetaPartida = false;
  bool ForzarBorrado = false;
  bool DumpPendiente = false;
  std::string MotivoDump;
  std::string BloqueAnilloNW;       // 32 hex digits
  AnilloNwAbierto anilloNw;
  AnilloVornLeido anilloVorn;
  TomadasSinLeer tomadasSinLeer;
  // A module's image as the read decoded it, for the erase to know which of
  // its punches it took: its entries are the read's punches, in order.
  std::optional<ResultadoDecodificacion> imagenModulo;
  std::string memoriaModulo;        // the image's bytes, 0x8000-0xFFFF
  std::string RespaldoNuevo;
  std::string RespaldoAnterior;
  // The clock's backups, RespaldoAnterior first, newest first: a memory
  // fault writes back the first whole one.
  std::vector<std::string> RespaldosAnteriores;
  // Behind a module, without a backup of its own: RespaldoAnterior is one
  // an earlier version kept under the modules' common address, which can
  // only be this clock's; or that file, which may be another clock's.
  bool RespaldoHeredado = false;
  // Without a backup of its own, the newest that may be another clock's
  // (of its serial, or the common address's: RespaldoAjenoComun).
  std::string RespaldoAjeno;
  bool RespaldoAjenoComun = false;
  FechaHora FechaUltimoBorrado;
  // The PC's count (Milisegundos) when the clock's time FechaHoraReloj was
  // taken, and when its punch read last looked at where its ring ends (a
  // ring's pointers before the erase, the start of a module's image): the
  // clock's own time at the read's end and at the erase follow from them.
  int64_t msHoraReloj = 0;
  int64_t msFinLectura = -1;
  int CantidadLeida = 0;
  std::string AnioFichada;          // NW: year and month the read reached
  std::string MesFichada;
  int reidentificaciones = 0;       // NW pointer fault: new identifications made
  std::string OpcionesReloj;        // the number before the first blank of field 12
  bool identificacionFallida = false;  // the close sends no second "-"
  bool omitirEmergencia = false;    // the clock is not one this build talks to
  bool sinCuentaDeFichadas = false; // the status command went unanswered: no count

  // The download ran in this dialogue and every announced punch is safe on
  // disk: the only state in which the erase may be sent.
  bool descargaEjecutada = false;
  bool descargaSegura = false;
  // The punches of that download, in clock order: what the erase takes.
  std::vector<FichadaLeida> leidasAseguradas;
  // What the download's last capture read of the lost lines of the clock's
  // serial that no capture takes (ResultadoCaptura::perdidasSinDueno): said
  // at the download's end without reading Perdidas.txt again. Nothing: the
  // file is read then.
  std::optional<std::vector<PerdidasDeOtraLinea>> perdidasSinDueno;
  // The erase of punches already safe is under way: the operator's cancel
  // no longer stops its exchanges, which end by their own timeouts.
  bool sinCancelar = false;
  bool borradoEnviado = false;      // the erase was sent in this dialogue
  // The record of punches saved knows the program's erase goes: what is
  // saved after it says so too.
  bool borradoAnotado = false;
  // The link's counts of exchanges that did not go clean and of replies
  // that came late, as the dialogue began (IrregularEnDialogo,
  // RespuestaTardiaEnDialogo).
  int64_t irregularesAlComenzar = 0;
  int64_t tardiasAlComenzar = 0;
  // Frames each command of the dialogue gets on a serial line: raised while
  // a card list goes, back to the line's own at the common step ending. A
  // network clock always gets the network's.
  int intentosSerie = kIntentosComandoSerie;

  // The clock's saved record as the dialogue began (`indice` must be a
  // record of the tables), and its values.
  DialogoReloj(ContextoSesion& c, ResultadoEquipo& r, int i)
      : cx(c),
        resultado(r),
        indice(i),
        irregularesAlComenzar(c.enlace.estado.tardias.irregulares),
        tardiasAlComenzar(c.enlace.estado.tardias.llegadas),
        registro(c.enlace.config.ConfiguracionArchivo[i]) {
    static_cast<VariablesEquipo&>(equipo) = CargarVariablesEquipo(c.enlace.config, i);
  }

  Enlace& e() { return cx.enlace; }
  // The clock the dialogue holds (EquipoDelDialogo).
  EquipoDelDialogo& s() { return equipo; }
  const EquipoDelDialogo& s() const { return equipo; }
  const TablaTextos& t() { return cx.enlace.textos; }
  MiembrosReloj& m() { return cx.sesion.relojes[static_cast<size_t>(indice)]; }
  // Its saved record as the dialogue began, its serial as the dialogue
  // identified it.
  const ConfiguracionReloj& guardado() const { return registro; }
  bool EsNw() const;
  bool EsModulo() const { return !equipo.DireccionModulo.empty(); }
  int64_t Opciones() const;
  // The clock as its record of punches saved and not yet erased knows it:
  // the serial it reports and its configured line; its steps share what
  // they read and wrote of the record's file.
  RelojSinBorrar SinBorrar();
  std::shared_ptr<ConocidoSinBorrar> sinBorrarConocido = std::make_shared<ConocidoSinBorrar>();

  ConfiguracionReloj registro;
  EquipoDelDialogo equipo;
};

// What the dialogue's connection identified, taken over as the dialogue's
// own the moment ConectarEquipo returned: the link's state is left to
// whatever comes next.
void TomarConexion(DialogoReloj& d);

// True once the operator asked to abandon the clock.
bool Abortado(DialogoReloj& d);

// An exchange of this dialogue did not go clean (a silence, part of a
// frame, a NAK, a frame sent again, refused or of the wrong length, a late
// reply dropped): a reply may have been taken for another request's, or a
// record sent twice, so what was read is checked before anything is
// erased.
bool IrregularEnDialogo(DialogoReloj& d);
// A reply of this dialogue really came late (part of a frame when its wait
// ended, or bytes dropped after it): what the report says a failed check
// came after.
bool RespuestaTardiaEnDialogo(DialogoReloj& d);

// The cancel the dialogue's exchanges read: the operator's, or none while
// the erase of saved punches is under way.
const Cancelacion& CancelacionDialogo(DialogoReloj& d);

// Every exchange of the dialogue goes through one of these: false (and
// nothing sent) after an abort; the result is also kept in RespuestaOk and
// `ultimo`.
// One command to the clock.
bool Enviar(DialogoReloj& d, const std::string& comando);
// One command the clock must not do twice: sent again only when the clock
// refused it, not when nothing came back (its answer may only be late).
bool EnviarSinRepetir(DialogoReloj& d, const std::string& comando);
// One command and its answer frame of `largo` bytes; `respuesta` gets the
// frame's data.
bool PedirDialogo(DialogoReloj& d, const std::string& comando, int largo, std::string& respuesta);
// One answer frame of `largo` bytes that follows `comando` (the records of
// a punch transfer).
bool RecibirDialogo(DialogoReloj& d, const std::string& comando, int largo, std::string& respuesta);
// One 16-byte block at a 16-bit address; false after an abort or a failed
// read (hex32 then unchanged).
bool LeerBloqueDialogo(DialogoReloj& d, int64_t direccion, std::string& hex32);
// `largo` bytes at a 16-bit address, as hex; the result kept as above.
bool LeerMemoriaDialogo(DialogoReloj& d, int64_t direccion, int64_t largo, std::string& hex);
// A memory write through the link's writer (at most 8 bytes a command).
bool EscribirDialogo(DialogoReloj& d, int64_t direccion, const std::string& hex);
// Keeps the result of an exchange made through another link call; a failed
// one is shown (MostrarFalloEnlace).
bool Anotar(DialogoReloj& d, const ResultadoEnlace& r);

// A failure the operator is shown at once: the line's or the system's error,
// a network address that does not answer. The others reach the report.
void MostrarFalloEnlace(DialogoReloj& d, const ResultadoEnlace& r);

// The dialogue's blocking pause: no window event runs; skipped while the
// session window is minimised.
void EsperaComunica(DialogoReloj& d, double segundos);
// A wait that keeps the windows alive (the two-second retries).
void EsperarVivo(DialogoReloj& d, double segundos);

// The common step ending: transfer indicator hidden, the line's own
// attempts per command again, file label and status line emptied.
void FinPaso(DialogoReloj& d);

// Whether the step with this bit is selected (HacerTodo, or SoloHacer has it).
bool PasoElegido(const DialogoReloj& d, int64_t bit);


// A failures-log row for the failures-log window, kept in the result too.
void AnotarFalla(DialogoReloj& d, const std::string& linea);

// A note about the clock in hand; with `deEnlace`, the last exchange's
// failure goes with it.
NotaSesion NotaReloj(DialogoReloj& d, Nota clave, bool deEnlace = false, std::string dato = {},
                     std::string dato2 = {});
// The note's text in the session's language.
std::string TextoNota(const DialogoReloj& d, const NotaSesion& n);

// The dialogue fails: ok False and the reason kept (the first one wins).
void Fallar(DialogoReloj& d, NotaSesion motivo);
// A warning for the report.
void Avisar(DialogoReloj& d, NotaSesion aviso);

}  // namespace vw
