#pragma once
// The one road by which a clock's punches become safe. The download hands
// over the capture lines it decoded; this puts them, each durable before it
// returns, in the history file, in the clock's punch file (or, when that
// cannot be written, in the lost-punch file), in the daily files, and hands
// a punch file named for separation to the separator. The result says what
// went where and what failed; the clock may be erased only when it says the
// lines are safe. The capture file the writer reads is a detail of this
// road.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/clock_model.h"
#include "config/clock_record.h"
#include "core/settings_list.h"
#include "core/waits.h"
#include "platform/entorno.h"
#include "punches/capture_files.h"
#include "punches/daily_files.h"
#include "punches/punch_writer.h"
#include "punches/unerased_record.h"

namespace vw {

// What the separator did with a punch file named for separation.
struct ResultadoSeparacionSesion {
  bool terminada = false;
  std::string motivo;
};

// Splits a punch file named for separation by company, with the
// separation file of `serie` ("SEP" serial ".SEP").
using SepararSesion =
    std::function<ResultadoSeparacionSesion(const std::string& archivoFichadas, const std::string& serie)>;

// Where the punches go and the services that take them there.
struct ContextoCaptura {
  const Entorno& entorno;
  EstadoEspera& espera;
  EstadoEscritor& escritor;              // one busy flag for every road to the punch files
  const TablaDeCambios& TablaCambioCodigos;
  std::string ArchivoFlagWriting;        // "" when no lock file is wanted
  std::string DirectorioACU;             // the history and daily files' folder
  ServiciosEscritor servicios;           // filter, cipher, spreadsheet
  // Missing: a punch file named for separation stays whole and the result
  // says so.
  SepararSesion Separar;
};

// One clock's capture, as its download gathered it.
struct CapturaReloj {
  explicit CapturaReloj(const ConfiguracionReloj& r) : registro(r) {}
  // The clock.
  const ConfiguracionReloj& registro;  // its saved record (serial, layout, options)
  // Its own serial, five characters (behind a module, the one the module
  // holds): its lost lines, separation file.
  std::string SerieReloj;
  // Reached through an Ethernet module: a punch file an earlier version
  // named for separation by the modules' common address is split as before.
  bool detrasDeModulo = false;
  // The clock its record is kept for: its own serial and its line. No
  // serial: SerieReloj alone.
  RelojSinBorrar sinBorrar;
  RelojSinBorrar RelojDelRegistro() const { return sinBorrar.serie.empty() ? RelojSinBorrar(SerieReloj) : sinBorrar; }
  Modelo modelo = Modelo::Ninguno;
  std::string identificacion;          // its answers to "A" and "B" (the SAGE headers)
  std::string estado;
  int64_t opciones = 0;                // its option bits (clock_options.h): the daily files' layout
  // What the read gave, in clock order.
  bool completa = false;               // every punch the clock announced was read
  std::vector<FichadaLeida> leidas;
  bool tarjetaPartida = false;         // long cards come in two records: joined first
  int digitosTarjeta = 0;
  // Per punch read: made before the read began, by the clock's own time.
  std::vector<bool> anteriores;
  // A punch ring read from memory: where the read stood, kept in the record.
  std::optional<AnilloSinBorrar> anillo;
  // The punches first in `leidas` were taken from behind the ring's pointer,
  // where the earlier read `anillo` ended: the clock's memory showed that
  // the record keeping that read is its own, whatever punches it keeps.
  bool anilloProbado = false;
  // The clock was already sent the program's erase of the punches saved
  // before (punches read from its memory after it): the record says so.
  bool borradoPropio = false;
};

struct ResultadoCaptura {
  bool historico = true;          // the history lines were written
  // Every capture line is on disk: in the punch file, or in the lost-punch
  // file when the punch file could not be written. Only then may the clock
  // be erased.
  bool seguro = false;
  bool enPerdidas = false;        // the punch file failed; the lines are in Perdidas.txt
  std::string archivoFichadas;    // the punch file as written
  std::string falloArchivo;       // why the punch file could not be written
  bool capturaNoEscrita = false;  // the capture file for the writer could not be written
  int lineas = 0;                 // capture lines handed over, lost ones put back included
  int perdidasRepuestas = 0;      // of those, lines taken back from Perdidas.txt
  bool perdidasActualizadas = true;  // the lines put back left Perdidas.txt
  // What Perdidas.txt keeps of the clock's serial under lines no capture
  // takes (PerdidasSinDueno), from the read that took the clock's lines
  // back: what the capture writes there is the clock's own lines alone, so
  // it holds after the capture too. Nothing when the capture did not read
  // the file, or could not.
  std::optional<std::vector<PerdidasDeOtraLinea>> perdidasSinDueno;
  int rechazadas = 0;
  bool rechazadasGuardadas = true;   // BadRegis.txt took them
  // BadRegis.txt could not take them: they went to the history file instead.
  bool rechazadasAlHistorico = false;
  ResultadoAcumulacion diarios;
  bool separacion = false;        // the punch file is named for separation
  std::string serieSeparacion;    // the serial of the separation file that splits it
  bool separacionAnteriorBorrada = false;  // a punch file left from an earlier separation was deleted
  bool separacionDisponible = true;
  ResultadoSeparacionSesion separado;
  // The record of punches saved and not yet erased (punches/unerased_record.h).
  int yaGuardadas = 0;            // the clock's first punches, saved by an earlier session: skipped
  // A record that did not match the clock was dropped, or, alone with its
  // serial and not erased by the program, kept for a clock that may hold it.
  bool registroDescartado = false;
  // The clock's first punches that are equal to saved ones it may have made
  // again (during the read that saved them, or after its time was set back
  // over them): written, though they may be those saved.
  int igualesEscritas = 0;
  // The clock's first punches that are those a record dropped while they
  // could come back kept (and the drop was said): written again, they may
  // be written twice. The drop keeps it until it is said
  // (SueltoDescartado::vuelta).
  int descartadasEscritas = 0;
  bool registroNoGrabado = false;   // the record could not be written: a stop may repeat these punches
  // The clock's record could not be used (missing, damaged, or its file
  // unreadable): punches an earlier session saved may be written again.
  DanoSinBorrar registroDanado = DanoSinBorrar::Ninguno;
  std::string porQueDanado;       // the system's words, for a file that cannot be read
  // The clock's first punches are those a record of punches saved kept
  // under this line, which no configured clock has: the clock came from
  // it. Its lost lines kept there are its own, moved to its line; what
  // else was kept for it there is the session's to move.
  std::string vinoDeLinea;
  // The file the record's warnings name: the clock's record file, or the
  // file that stood in its way (ConsultaSinBorrar::archivo).
  std::string archivoRegistro;
};

// Makes a capture safe. An incomplete capture (the read failed or was cut)
// only reaches the history file: nothing is written for it elsewhere, and
// the clock must not be erased. The rejected lines are filed first: when
// neither BadRegis.txt nor the history file takes them, nothing else is
// written and the capture is not safe.
// Every write is first told to the clock's record of punches saved and not
// yet erased. When a record is there and the clock's first punches are the
// ones it speaks of, what an earlier session saved of them is not written
// again (a step it left half done is finished first); when they are not,
// nothing is skipped, the record is dropped and the trace log says so; a
// record that cannot be read skips nothing either. The result tells both,
// so that the report can say the punches may be written twice. The record
// stays until the erase is confirmed (BorradoConfirmado).
// Every way of reading a clock comes here with its punches in clock order.
ResultadoCaptura AsegurarCaptura(ContextoCaptura& cx, const CapturaReloj& captura);

// The program's erase of the clock's punches saved is about to be sent:
// its record says so before it goes, so that a stop right after it cannot
// leave the next read taking the clock for one erased by other means. False
// when the record could not be written (it stays as it was). Where it keeps
// a ring read's position, `horas` (when given) puts the clock's time at the
// erase into it: what the erase takes unread is bounded by it.
bool BorradoPorEnviar(const Entorno& entorno, const RelojSinBorrar& reloj,
                      const std::function<void(AnilloSinBorrar&)>& horas = {});

// The clock acknowledged the erase of what it held: its record goes. False
// when the record could not be removed (the next download then finds the
// clock's punches do not match it, and drops it).
bool BorradoConfirmado(const Entorno& entorno, const RelojSinBorrar& reloj);

// The clock was sent the erase of the punches `leidas` (its read, every
// one saved) and did it, or may have (its answer did not come). It may
// still hold those from `desde` on first: a clock that erases only what it
// saw acknowledged, or did not erase at all, keeps the last ones; what it
// says it still holds is no proof of how many. The record keeps them, for
// the next read to skip as far as its first punches are those;
// `anteriores[i]`: punch i was made before the read began, or is known to
// be still in its place. With none kept (`desde` past the last) the record
// goes, unless `anillo` says where a ring read stood whose erase may have
// taken records it had not read. `motivo` tells the trace log what the
// clock showed. `acusado`: the clock acknowledged the erase, and none of
// them is known to be still in its place; the record then goes, rather than
// stay loose, once the clock on its line shows it holds none of them while
// no other configured clock is known to report its serial, unless the clock
// said after the erase that it still held records (`conservadas`): then it
// may be away with the last of them, and the record stays, loose, until a
// clock that holds them takes it. False when the record could not be
// written.
bool TrasBorrado(const Entorno& entorno, const RelojSinBorrar& reloj, const std::vector<FichadaLeida>& leidas,
                 const std::vector<bool>& anteriores, size_t desde, const std::string& motivo,
                 const std::optional<AnilloSinBorrar>& anillo = std::nullopt, bool acusado = false,
                 const std::optional<ConservadasTrasBorrado>& conservadas = std::nullopt);

// Whether a whole read shows that its clock held none of the saved punches
// after the acknowledged erase at which it said it still held records
// (`k`): its first punches, as many as it said, are no saved ones (the
// caller knows) and were all stamped while that session ran, from its
// read's start to its erase (punches made meanwhile, which it counted).
// `cerca`: the PC's date, for the year those stamps name none of.
bool ConservadasDisipadas(const ConservadasTrasBorrado& k, const std::vector<FichadaLeida>& leidas,
                          const FechaHora& cerca);

// How many of `leidas`' first punches are punches `quedadas` speaks of: the
// clock kept a run of them that ends with the last, and the read gives as
// much of it as it holds (all of it, or its first ones when the read is
// shorter). The run that skips most whose first punch was made before the
// read that saved it (a later punch may be a real double punch of it);
// `dudosas`: how many punches more a longer run refused only for that
// would have skipped (they are written, and may be written twice).
int QuedadasAlComienzo(const std::vector<FichadaQuedada>& quedadas, const std::vector<FichadaLeida>& leidas,
                       int& dudosas);

// Whether the punch was made before the clock's own time `reloj`
// (MMddhhmm, as its identification gave it when the read began), both in
// the clock's own terms: its stamp, or the line's date and time when the
// read gave none. A punch dated later in the calendar by more than half a
// year is last year's. Not so when either cannot be read, nor for one made
// in that very minute.
bool HechaAntes(const FichadaLeida& f, std::string_view reloj);
// The same for a stamp (MMddhhmm) against a clock's time (MMddhhmm).
bool SelloAntes(std::string_view sello, std::string_view reloj);

// The clock was set to the time `hora` (MMddhhmm, as the clock will show
// it), or may have been (its answer did not come). Once a clock's time is
// set, the minutes from `hora` on come again, and a saved punch it may
// still hold that was made in one of them can be made again, the very same
// record: such a punch no longer counts as made before the read that saved
// it, so that one equal to it is written, not skipped as saved (and the
// report says it may be written twice). `conocidas` are punches whose
// stamps are known (the session's read); of the others only a set before
// `relojAntes` (the clock's own time as the session found it, MMddhhmm;
// empty: unknown) may make them again. False when the record could not be
// written.
// The time (MMddhhmm) a clock's time command "1yyMMddwhhmmss" sets; empty
// when the text is no such command.
std::string HoraDeComando(std::string_view comando);
bool PuestaEnHoraSinBorrar(const Entorno& entorno, const RelojSinBorrar& reloj, std::string_view hora,
                           std::string_view relojAntes, const std::vector<FichadaLeida>& conocidas);

// The clock's ring shows it holds no punch: a record of earlier punches
// speaks of punches the clock no longer holds, and is dropped with a trace
// line. (A count of none is no proof of it.)
void SinFichadasEnReloj(const Entorno& entorno, const RelojSinBorrar& reloj);

// The serial whose separation file splits a clock's punch file: its own
// when the name holds "SEP" and it (in any case); for a clock behind a
// module, the modules' common address when the name holds "SEP" and that,
// as earlier versions named such a clock's. "" when the punch file is not
// named for separation.
std::string SerieDeSeparacion(std::string_view archivoFichadas, std::string_view serieReloj, bool detrasDeModulo);

}  // namespace vw
