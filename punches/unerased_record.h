#pragma once
// The program's own record of a clock's punches that are saved but not yet
// erased from the clock. A clock is erased only after its punches are safe
// on disk; a session that stops between the two leaves them in the clock,
// and the next download reads them again. This record says which of the
// clock's first punches were saved already, and where, so that the next
// download skips them there and goes on with the new ones.
//
// One record per clock, in a file of its serial in the folder "SinBorrar"
// of the program folder (ArchivoSinBorrar), readable by its owner only and
// always replaced whole (atomic and synced): a clock's save reads and
// writes its serial's file alone, whatever the other clocks hold. Two
// clocks may report one serial (on two lines): the file then holds a
// record for each, each naming its clock's line. Which is a clock's is
// told by what it holds: the record whose saved punches are its first ones,
// whatever line it names (lines swapped, a clock moved or put on another's
// line); the line only breaks a tie, and tells which record a clock reads
// before its punches are in. A record no clock holds the punches of stays
// (its clock may be taken out for a while, or another clock of its serial
// put on its line), within a bound, unless the clock of its line
// acknowledged their erase while no other clock is known to report its
// serial: a record whose clock acknowledged their erase, and said after it
// that it held none, speaks of punches that clock holds none of, and it
// goes, or stays only while another clock of its serial may be its own
// (one whose clock said it still held some stays, for the clock that may
// be away with them). No other program reads them. Each
// record ends with a digest of its own
// lines, so that one truncated, with bytes flipped or edited by hand is
// known for what it is; the serials that have a record are also listed
// apart, in "SinBorrar.idx" (punches/unerased_list.h), so that a record
// that is lost with its file (deleted, or replaced by a folder) is known to
// be missing, and a list that cannot be used means that any clock's record
// may be missing. The list is read only when a clock's own file cannot
// tell (missing or damaged), and written only when a clock joins or leaves
// it. A record that cannot be read
// saves nothing from being written again: whoever reads a clock's record
// learns that, and why. It holds:
//   - how many of the clock's first punches it speaks of, and a digest of
//     them in clock order (what the clock sent for each);
//   - how many of those are in the history file, and how many in the punch
//     file (or the lost-punch file), the daily files and the separation;
//   - the appends of the step under way, each announced before it is made
//     (file, length before, length and digest of the bytes), so that a run
//     that stopped in the middle of a step can tell which of them happened;
//   - lines to take out of the lost-punch file once the punch file has them;
//   - for a punch ring read from memory (a VORN ring, a module's image),
//     where the read stood, so that what an erase took unread can be taken
//     from behind the ring's transmit pointer later;
//   - whether the program's own erase of them was sent (or about to be).
// A confirmed erase removes the clock's record once the clock shows it
// holds none of its punches any more (a ring's pointers, an acknowledged
// write of them); a count it gives is no proof. While it may still hold
// some (a clock that kept a punch whose acknowledgement it never saw), the
// record becomes the tail of what was saved: the punches the clock may
// still hold first, each by a digest of its own, for the next read to skip
// as far as its first punches are those.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/clock_tables.h"
#include "config/kept_for_clock.h"
#include "platform/entorno.h"
#include "punches/unerased_list.h"

namespace vw {

// The folder of the records, in the program folder.
inline constexpr std::string_view kCarpetaSinBorrar = "SinBorrar";
// The one file in which earlier versions kept every clock's record; its
// records are carried over to the folder (punches/unerased_migration.h).
inline constexpr std::string_view kArchivoSinBorrarAnterior = "SinBorrar.dat";

// The clock's record file as the program folder names it: the folder, and
// the serial with anything but plain letters and digits written as "_" and
// its two hex digits (a serial too long for a file name by a digest of it),
// ".dat".
std::string ArchivoSinBorrar(std::string_view serie);

// One punch (or record that stands in a punch's place) as a clock's read
// gave it, in clock order, and the lines it becomes. A line left empty is
// not written there.
struct FichadaLeida {
  std::string identidad;  // what the clock sent for it: the record, or its line
  std::string historico;  // line for the history file
  std::string captura;    // capture line (punch file, daily files)
  std::string rechazada;  // what cannot be a punch: line for BadRegis.txt
  // When it was made in the clock's own terms, MMddhhmm, as its record gave
  // it (before any rule put it in a year); empty when the read gives none,
  // and the line's date and time stand for it.
  std::string sello;
};

// When the punch was made in the clock's own terms, MMddhhmm: its stamp, or
// its line's date and time (the history line's, else the capture line's).
// Empty when neither tells.
std::string SelloDeFichada(const FichadaLeida& f);

// Digest of the identities of the first `cantidad` punches, in order.
std::string ResumenFichadas(const std::vector<FichadaLeida>& fichadas, size_t cantidad);
// Digest of bytes, as the record keeps it for an append.
std::string ResumenBytes(std::string_view bytes);

// An append, told to the record before it is made.
struct AgregadoAnunciado {
  std::string archivo;  // the file, as the program resolved it
  uint64_t desde = 0;   // its length before the append
  uint64_t largo = 0;
  std::string resumen;  // ResumenBytes of what is appended
};

// The append is in the file: the bytes from `desde` on are those announced.
bool AgregadoHecho(const AgregadoAnunciado& a);

// Appends a capture makes, told to the record before they are made. The
// punch-file writer and the daily files take one; without it they append
// as they always did.
class AnunciosDeAgregado {
 public:
  virtual ~AnunciosDeAgregado() = default;
  // This exact append was made by a run that stopped before it could record
  // it: it must not be made again.
  virtual bool YaHecho(const std::filesystem::path& archivo, std::string_view bytes) = 0;
  // The appends about to be made (each file's length is taken now), durable
  // in the record when this returns.
  struct Agregado {
    std::filesystem::path archivo;
    std::string_view bytes;
  };
  virtual void Anunciar(const std::vector<Agregado>& agregados) = 0;
};

// The step of a capture under way when the record was written.
enum class EtapaSinBorrar { Ninguna, Historico, Archivo };

// A punch saved from a clock that an erase may have left in it.
struct FichadaQuedada {
  std::string resumen;  // ResumenFichada of it
  // Made before the read that saved it began, by the clock's time: no punch
  // made since can be the same record, so one the clock gives first that
  // is this one is this one, not a real double punch made later. A punch
  // ring's record found still in its place after the erase is as sure.
  bool anterior = false;
  bool operator==(const FichadaQuedada&) const = default;
};
// Digest of one punch's identity, as a tail of saved punches keeps it.
std::string ResumenFichada(const FichadaLeida& f);

// What a clock said it still held after an erase it acknowledged: how many
// records, and the clock's own times (MMddhhmm) from its read's start to
// the latest the erase can have taken effect, when the punches made since
// the read began were stamped. A clock whose first punches after it are no
// saved ones, as many as it said, all stamped then, held none of the saved
// ones (ConservadasDisipadas).
struct ConservadasTrasBorrado {
  int cantidad = 0;
  std::string desde;
  std::string hasta;
  bool operator==(const ConservadasTrasBorrado&) const = default;
};

// Where a read of a punch ring in the clock's memory stood when its
// punches were saved, so that records an erase took without them being
// read (made between the last look at the pointers and the erase) can be
// read from the memory later, where they stay until the ring comes round
// again.
struct AnilloSinBorrar {
  int64_t inicio = 0;        // the ring's start
  int64_t desde = 0;         // the transmit pointer the read began at
  int64_t hasta = 0;         // the end pointer it read up to
  // What the records up to `hasta` leave for the next one: the month and
  // minute counter, and a code (and canteen suffix) still to be given.
  int mes = 0;
  int64_t contador = 0;
  std::string codigo;
  std::string sufijo;
  std::string ultimo;        // the last record read (4 bytes), to know the memory still holds it
  // A module's image: what a record that could not be decoded left unsure
  // for the records after `hasta` (kDudaCodigo, kDudaHora).
  int dudas = 0;
  static constexpr int kDudaCodigo = 1;  // the next punch's code
  static constexpr int kDudaHora = 2;    // the date and time, until a month or date record
  // What an erase that followed the read can have taken unread is what the
  // clock stamped after the read's end and before the erase: the clock's own
  // time (MMddhhmm) at the read's end (at the latest, its last look at the
  // pointers), and the latest it can have been when the erase took effect;
  // `segundos`, how long that was by the PC's count (-1: not known, as when
  // a later read's erase went on from this one). Empty, and -1, in a record
  // an earlier version kept.
  std::string relojLectura = {};
  std::string relojBorrado = {};
  int64_t segundos = -1;
  bool operator==(const AnilloSinBorrar&) const = default;
};
// The same read's end, whatever the clock's times noted with it.
inline bool MismaLectura(const AnilloSinBorrar& a, const AnilloSinBorrar& b) {
  return a.inicio == b.inicio && a.desde == b.desde && a.hasta == b.hasta && a.ultimo == b.ultimo;
}

// What a clock's next read is to say once of its record (which is then
// written anew without it).
enum class AvisoSinBorrar {
  Ninguno,
  // A single file of an earlier version was found beside the folder and
  // carried over after this record was written, or as a stopped carrying
  // over left it, which cannot be told apart: that version may have read
  // the clock without knowing the record, and written its saved punches
  // again.
  VersionAnterior,
  // A record that named no clock's line could not be told whose, of the
  // clocks that report its serial: this clock's saved punches may be
  // written again. It keeps nothing else.
  Indistinto,
  // The record an earlier version kept under the address every clock behind
  // a module answers at, for all of them, handed over to this clock among
  // several: whose its punches were cannot be told. It keeps nothing else.
  Modulos,
  // The serial's file was gone while the list of serials named it, and
  // another clock of the serial saved first: this clock's record may have
  // gone with it. It keeps nothing else.
  Falta,
};

// A read gave first punches of a drop said (SueltoDescartado) and wrote
// them again: how many, when, and the clock they came back at.
struct VueltaDeDescarte {
  int escritas = 0;     // the clock's first punches written again
  std::string momento;  // yyyyMMddhhmmss
  // The clock: its line, and its location ("": none).
  std::string linea;
  std::string ubicacion;
  bool operator==(const VueltaDeDescarte&) const = default;
};

// A record of no known clock that its serial's file could not keep (there
// were too many: punches/unerased_loose.h) while its clock may still hold
// punches of it: the clock it came from (the line it was on, "": not
// known, and its location, "": not known, as a record an earlier version
// kept does not tell it), how many of its punches may come back, and when
// it went (yyyyMMddhhmmss). The file keeps it, written with the drop
// itself, until a report and the failures log have said it; then, while it
// knows the punches that may come back (`quedadas`), until a read gives
// them first or newer drops push it out (kSueltosPorSerie). Given first,
// they are written again: the drop then keeps that instead (`vuelta`),
// written with the punches' own record as it notes them written, until
// the report and the failures log of the clock they came back at have
// said it, as they say the drop.
struct SueltoDescartado {
  std::string serie;
  std::string linea;
  int fichadas = 0;
  std::string momento;
  std::string ubicacion = {};
  std::vector<FichadaQuedada> quedadas = {};  // the punches that may come back, as the record kept them
  bool dicho = false;                         // the report and the failures log said it
  std::optional<VueltaDeDescarte> vuelta = {};  // they came back; not said yet
  bool operator==(const SueltoDescartado&) const = default;
};
// A change to the drops a serial's file keeps; true when it changed any.
using CambioDeDescartes = std::function<bool(std::vector<SueltoDescartado>&)>;

// What the record's code last read or wrote of a clock's serial's file,
// shared by the copies of that clock's RelojSinBorrar (its dialogue's, its
// capture's): a later read takes it from here while the file is the very
// one it read or wrote (the same file, size and times), so that a clock's
// steps in one session read its file once, as a save that read nothing did.
class ConocidoSinBorrar {
 public:
  ConocidoSinBorrar();
  ~ConocidoSinBorrar();
  struct Archivo;
  std::unique_ptr<Archivo> archivo;
  // The records (ClaveSinBorrar) the clock's saves made loose after an
  // erase their clock acknowledged: while its session lasts they wait for
  // the other clocks of the serial to show whether one is theirs, and no
  // save of this clock counts them against the bound.
  std::vector<std::string> sueltosEnEspera;
};

// Which clock a record is of: the serial it reports, and the line it is
// configured on, as two clocks may report one serial.
struct RelojSinBorrar {
  RelojSinBorrar() = default;
  // A clock known by its serial alone: its line is not known (its record
  // names none), and no other clock reports that serial.
  RelojSinBorrar(std::string_view s) : serie(s) {}
  RelojSinBorrar(const std::string& s) : serie(s) {}
  RelojSinBorrar(const char* s) : serie(s) {}
  std::string serie;
  std::string linea;  // RelojConfigurado::linea; "": not known
  // Its location as the clocks file names it (trimmed); "": not known. A
  // record keeps it, with the serial and the line, to tell which clock it
  // came from.
  std::string ubicacion;
  // The lines of the other configured clocks that may report this serial
  // (those whose serial is not known yet among them). With none, a record
  // of this serial that names no line, or a line no configured clock has,
  // is this clock's to read (where an earlier read of its ring stood, say)
  // while it has none of its own; only what the clock holds makes it its
  // own to replace.
  std::vector<std::string> otras;
  // Of those, the lines of the clocks known to report this serial (the
  // clocks file gives it). Only they may be the clock of a record of this
  // clock's line whose erase was acknowledged, lines swapped or a clock
  // moved: a clock whose serial is not known yet keeps no such record
  // loose (FichadasSinBorrar::vistoPor).
  std::vector<std::string> deSuSerie;
  // The locations (trimmed) of the other configured clocks that may report
  // this serial, whatever their line: a record of another line names this
  // clock by its location only when no other one has it (DeSuReloj).
  std::vector<std::string> ubicacionesDeOtras;
  // Which record of its serial's file the clock's read showed to be its
  // own (ClaveSinBorrar of it), or "" for none: a save then replaces that
  // one, whatever line it names, and a record of this clock's line that
  // keeps punches it did not show stays loose (FichadasSinBorrar::suelto),
  // as it may be another clock's. Unset: the record of its line.
  std::optional<std::string> tomado;
  std::shared_ptr<ConocidoSinBorrar> conocido;  // none: the file is read each time
};
// The clock the saved record `indice` configures, reporting `serie`.
RelojSinBorrar RelojSinBorrarDe(const EstadoConfiguracion& config, int indice, std::string_view serie);

struct FichadasSinBorrar {
  std::string serie;
  // The line of the clock it is of; "": it names none (an earlier
  // version's record).
  std::string linea;
  // The location of the clock that saved it, as the clocks file named it
  // then (with the serial and the line it was on, what tells that clock
  // apart when the clocks file changes since: another clock of the serial
  // put on its line, it taken out); "": not known (a record an earlier
  // version kept, or one of a clock known by its serial alone).
  std::string ubicacion;
  // Carried over from a single file of an earlier version found beside the
  // folder: written after the records of its serial that were there.
  bool posterior = false;
  // Whose it is is not known: the clock on the line it named took another
  // record as its own, or showed none of its punches while another clock
  // may report its serial (lines swapped, a clock moved or taken out), or,
  // alone with its serial, after an erase it did not acknowledge (it may be
  // another clock put on that line). It names no line, and only a clock
  // whose first punches are its saved ones takes it.
  bool suelto = false;
  // Loose because the clock of its line showed none of its punches after
  // an erase that clock acknowledged (borradoAcusado): the lines of the
  // clocks whose whole read showed so (that one first). It was most likely
  // that clock's own, its punches erased since, and goes once every clock
  // known to report its serial has shown so (RelojSinBorrar::deSuSerie).
  // Until then its clock may be away with the last of its punches, whose
  // acknowledgement it never saw, and another clock on its line: when the
  // bound drops it, that is said.
  // (One whose erase was not acknowledged may be that of a clock away with
  // its memory whole, whose line another clock took; one loose because its
  // line's clock took another record is some other clock's. Both stay while
  // their clock may come back, within a bound: punches/unerased_loose.h.)
  std::vector<std::string> vistoPor;
  // Loose: the line it named then ("": not known), and when it became
  // loose (yyyyMMddhhmmss; "": not known, as an earlier version's).
  std::string sueltoDe;
  std::string sueltoDesde;
  AvisoSinBorrar aviso = AvisoSinBorrar::Ninguno;
  int registros = 0;         // punches the digest speaks of
  std::string resumen;       // ResumenFichadas of them
  int enHistorico = 0;       // the first ones in the history file
  int enArchivo = 0;         // the first ones in the punch (or lost-punch) file and the daily files
  EtapaSinBorrar etapa = EtapaSinBorrar::Ninguna;
  int hasta = 0;             // where the step under way takes its count
  std::vector<AgregadoAnunciado> agregados;  // of the step under way
  std::vector<std::string> perdidasPorQuitar;  // lines that must leave Perdidas.txt
  // Each punch saved, in clock order. After an erase (the other counts then
  // 0): the punches the clock may still hold first, as far as it kept them.
  // Before it, with the counts above: every punch the digest speaks of, so
  // that a clock that erased the first of them (its answer, or the stop
  // after it, never recorded) is known by the rest.
  std::vector<FichadaQuedada> quedadas;
  // A punch ring read from memory: where the read stood.
  std::optional<AnilloSinBorrar> anillo;
  // The program's own erase of these punches was sent, or was about to be:
  // a clock whose first punches are then none of them holds none of them.
  bool borradoPropio = false;
  // And the clock acknowledged it: it holds none of them, but for one
  // whose acknowledgement it never saw. (Without it the clock may hold them
  // all: the erase may not have been done.)
  bool borradoAcusado = false;
  // After that acknowledged erase the clock said it still held records:
  // the last punches saved, whose acknowledgement it never saw, or punches
  // made after its read began. None (as in a record an earlier version
  // kept, or when the clock did not say): it said it held none, and holds
  // none of them.
  std::optional<ConservadasTrasBorrado> conservadas;
  // The punch file's step was putting the capture's lines in the lost-punch
  // file: the digest of the clock's lines there once written, so that the
  // next run can tell whether a run stopped before the step's end was
  // recorded had put them there.
  std::string enPerdidas;
};

// Every whole record; none when there is none. A file that cannot be read
// or a record that cannot be understood counts as no record: nothing is
// then skipped, which may write a punch twice but never loses one.
std::vector<FichadasSinBorrar> LeerSinBorrar(const Entorno& entorno);
std::optional<FichadasSinBorrar> SinBorrarDe(const Entorno& entorno, const RelojSinBorrar& reloj);

// Why a clock's record is not there to be used.
enum class DanoSinBorrar {
  Ninguno,   // there is a whole record, or the clock has none
  Ilegible,  // the clock's file, or what stands in its way, cannot be read (`detalle`: the system's words)
  Falta,     // the clock had a record, and it is missing or damaged
  // The clock has no whole record, and the list of the clocks that have
  // one cannot say whether it had one: the list (or an earlier one, lost
  // since the clock was last seen) cannot be read (`detalle`: the system's
  // words), or is damaged.
  ListaIlegible,
  ListaDanada,
  // What its record says once (AvisoSinBorrar): a record that may be the
  // clock's cannot be told from another clock's of the same serial; a
  // single file of an earlier version was carried over after it (the
  // record, when there is one, is still used).
  Indistinto,
  VersionAnterior,
  // The record handed over from the modules' common address
  // (AvisoSinBorrar::Modulos): it may have been this clock's.
  SinDueno,
};
struct ConsultaSinBorrar {
  std::optional<FichadasSinBorrar> registro;  // the clock's whole record, as its line gives it
  std::string clave;                          // ClaveSinBorrar of it
  // The serial's other whole records that keep punches (other clocks', of
  // no line, loose): what the clock holds first tells whether one of them
  // is its own.
  std::vector<FichadasSinBorrar> otros;
  DanoSinBorrar dano = DanoSinBorrar::Ninguno;
  std::string detalle;
  // The file its damage is about, as the program folder names it: the
  // clock's own, or the single file of an earlier version that could not
  // be read (and so not carried over).
  std::string archivo;
  // Records of the serial dropped, and said, while punches of them may
  // come back (SueltoDescartado::quedadas): a read that gives them first
  // writes them again, and says so.
  std::vector<SueltoDescartado> descartados;
};
// The clock's record, or why it cannot be used. A clock that the list of
// serials names, or any clock while that list cannot say whether it names
// it, has a record that is missing when its serial's file is not there
// (or holds nothing whole).
ConsultaSinBorrar ConsultarSinBorrar(const Entorno& entorno, const RelojSinBorrar& reloj);

// What tells a record apart in its serial's file: the digest that closes it.
std::string ClaveSinBorrar(const FichadasSinBorrar& registro);

// Replaces the clock's record (RelojSinBorrar::tomado, or the one of its
// line) or adds it, durably, in its serial's file; every other record
// there stays (other clocks', those of no line or of a line no clock has
// now, whose clock may come back). A serial that had no file joins the
// list of serials; when the list named it, its file was lost, and each
// other clock that may report the serial is left a word that its record
// may be missing (AvisoSinBorrar::Falta). `descartes`, when given, changes
// the drops the file keeps in the same write. False when the record could
// not be written: the old file is whole.
bool GuardarSinBorrar(const Entorno& entorno, const RelojSinBorrar& reloj, const FichadasSinBorrar& registro,
                      const CambioDeDescartes& descartes = {});
// The same for the record's own serial and line.
bool GuardarSinBorrar(const Entorno& entorno, const FichadasSinBorrar& registro);
// Changes in place the record the clock reads as its own (ConsultarSinBorrar):
// `cambio` edits it and says whether it changed anything. Its line stays as
// it was. True when nothing was to change or the change is on disk.
bool CambiarSinBorrar(const Entorno& entorno, const RelojSinBorrar& reloj,
                      const std::function<bool(FichadasSinBorrar&)>& cambio);
// Removes the clock's record (the one a save would replace); the serial's
// file goes with the last record, and the serial from the list. True when
// there is no record of the clock afterwards.
bool OlvidarSinBorrar(const Entorno& entorno, const RelojSinBorrar& reloj);
// The clock showed it holds none of the punches the record of its line
// speaks of. After an erase the clock acknowledged, that record goes when
// no other configured clock is known to report the serial (it can only be
// this clock's). Otherwise it may be another's (lines swapped, or a clock of
// the serial put on this line while its own is away with its memory whole)
// and stays loose, for the clock whose first punches they are. True when
// the clock has no record afterwards.
bool SoltarSinBorrar(const Entorno& entorno, const RelojSinBorrar& reloj);
// The clock's whole read showed it holds none of the punches of the loose
// records `claves` (ClaveSinBorrar): each learns it, and one every clock
// known to report its serial has shown so goes (FichadasSinBorrar::vistoPor).
// Among them, one whose clock said after the acknowledged erase that it
// still held records, that clock's read showing those were punches made
// while that session ran (ConservadasDisipadas), has that doubt cleared:
// none of its punches can come back. A record of a line no configured
// clock has among them (one that names this clock: DeSuReloj) is then
// loose, as its clock on its line leaves one. False when the file could
// not be read or written.
bool NoLasTieneSinBorrar(const Entorno& entorno, const RelojSinBorrar& reloj, const std::vector<std::string>& claves);
// The records of the clock's serial's file that went while their clock may
// still hold punches of them (SueltoDescartado), not said yet, whichever
// clock's save dropped them, and the drops whose punches came back at this
// clock (SueltoDescartado::vuelta; DeSuReloj tells the clock), not said
// yet: a session stopped before its report said them leaves them for the
// next.
std::vector<SueltoDescartado> DescartesPorDecir(const Entorno& entorno, const RelojSinBorrar& reloj);
// Those were said: the file keeps of each drop only the punches that may
// come back, to say it when a read gives them first, and of those the
// kSueltosPorSerie newest (it goes with the last of what it kept); a return
// said goes. False when it could not be written.
bool DescartesDichos(const Entorno& entorno, const RelojSinBorrar& reloj,
                     const std::vector<SueltoDescartado>& dichos);
// The punches of the drops `vueltos` came back first at the clock `reloj`,
// and `escritas` of its first punches were written again, as was said: the
// first of those drops keeps that (SueltoDescartado::vuelta), to be said,
// in place of the punches, and the others go; with none written again (all
// were saved before) they all go. Made in the write that notes those
// punches written (GuardarSinBorrar's `descartes`), so that a stop
// anywhere leaves both or neither.
CambioDeDescartes VueltaDeDescartes(const Entorno& entorno, const RelojSinBorrar& reloj,
                                    const std::vector<SueltoDescartado>& vueltos, int escritas);
// The same in a write of its own. False when it could not be written.
bool DescartesVueltos(const Entorno& entorno, const RelojSinBorrar& reloj,
                      const std::vector<SueltoDescartado>& vueltos, int escritas);
// Whether the record came from the clock `reloj`: its serial, the line it
// was on, and its location when the record tells it (one an earlier
// version kept, or one of a clock without a location, does not). A
// location that is this clock's and no other configured clock's that may
// report the serial names it wherever its line went (edited by hand, or
// another clock of the serial put on its old line since), as the clocks
// file keeps a clock's identity across an edit of its line. A record that
// tells no location is the clock's when it names its line, or a line no
// configured clock has while no other configured clock may report the
// serial. A record of this clock's line under another location (another
// clock of the serial put on it, or the clock renamed by hand: which
// cannot be told), or under a location two configured clocks of the
// serial share and another line, is not its own.
bool DeSuReloj(const FichadasSinBorrar& registro, const RelojSinBorrar& reloj);
// The same for the clock a record or a drop names by its serial, line and
// location.
bool DeSuReloj(std::string_view serie, const std::string& linea, const std::string& ubicacion,
               const RelojSinBorrar& reloj);
// Each clock the clocks editor moved or renamed (CambioDeLinea) takes the
// records of punches it saved with it, all at once: a record its clock was
// on `antes` when it saved it (the line it names, or, loose, the one it
// named), under the location `ubicacionAntes` when the record tells one,
// gets the clock's new location, and its new line, as do the clocks that
// showed they do not hold a loose one's punches (FichadasSinBorrar::
// vistoPor). A record that names a line, not loose, keeps its own when
// another record that names a line would name the same one after the
// moves. A return of a drop still to be said (SueltoDescartado::vuelta)
// follows the clock it came back at the same way. The names of the
// serials' files (ArchivoSinBorrar) that could not be rewritten: what they
// keep stays as it was.
std::vector<std::string> MudarSinBorrar(const Entorno& entorno, const std::vector<CambioDeLinea>& cambios);
// The serials of which something is kept: whole records, damaged ones
// whose serial can be read, and the list of serials.
std::vector<std::string> SeriesSinBorrar(const Entorno& entorno);

}  // namespace vw
