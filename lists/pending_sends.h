#pragma once
// The marks of list sends that did not end ("EnvPend.dat"): one line per
// clock and list, "serial LIST line", the line being where the clock is
// configured (RelojConfigurado::linea: port, speed and address as
// written), since two clocks may report one serial. A send writes its
// clock's mark before its first command and takes it off only once the
// list went whole, so a list cut short (a command the clock did not take,
// the operator's Cancelar, the program stopped) goes whole at that clock's
// next session, whatever the file's date says, and another clock's whole
// send of the same list leaves it. A mark stays while nothing took it off,
// also while its clock is out of the clocks file. The session's sends and
// the clocks editor's "Enviar ahora" keep the same marks.
//
// A line tells clocks of one serial apart only while their cables stay
// where they were: a send that finds its clock's mark still there (an
// earlier send on that line was cut short) cannot tell that the clock now
// on the line is the one that was cut. It hands a mark "serial LIST* line"
// to each other configured clock that may report the serial, which then
// sends that list whole once; a handed mark hands nothing on.
//
// A clock's line is edited when it is moved: what it left marked is found
// again as config/kept_for_clock.h tells. A mark of a line no configured
// clock has counts for each clock of its serial that may be its own (the
// only clock of the serial, or each of several); the first of them that
// sends the list whole hands a mark to each other, and the mark stays as
// "serial LIST+ line" for the clock that was cut, which may be out of the
// clocks file then and come back later on any line. It counts as that
// line's own mark, and for each other clock of the serial that may be its
// own and has not taken that list whole since: the lines of those that
// have (the sender, and each clock handed the list then) are kept as
// "serial LIST= line" while a '+' mark of the list stays. So the clock that
// was cut gets the list wherever it comes back, and no list goes back and
// forth between clocks that have it whole. A '+' mark an earlier version
// left, with no '=' lines, counts once for each clock of its serial. The
// clocks editor moves the marks of a clock whose line it changed to its
// new line (MudarMarcas), its '=' lines with them.
//
// Earlier versions wrote "serial LIST" alone. Such a mark cannot tell
// which clock of the serial it was for, so it counts for every one of
// them; the first of them that sends that list whole hands in its place a
// mark to each other configured clock that may report the serial (its
// serial, or one not known yet, on another line), and so each of them
// still sends it whole once. A clock that is not in the clocks file then
// is not among them.
#include <string>
#include <string_view>
#include <vector>

#include "config/clock_tables.h"
#include "config/kept_for_clock.h"
#include "platform/entorno.h"
#include "punches/unerased_record.h"

namespace vw {

enum class EnvioLista { Tarjetas, Eventos, Mensajes, Asignaciones, Menues };
inline constexpr const char* kArchivoEnviosPendientes = "EnvPend.dat";
// The address every Ethernet module answers at. Earlier versions kept the
// marks of a clock behind a module under it, where they cannot tell one
// such clock from another.
inline constexpr std::string_view kSerieComunModulos = "99999";

// Where a send keeps its mark: the program folder of `entorno`, under the
// clock's serial and line. Without a folder the send keeps no mark.
struct MarcaEnvio {
  const Entorno* entorno = nullptr;
  std::string serie{};
  std::string linea{};  // "": not known; the mark is then the serial's alone
  // The lines of the other configured clocks that may report the serial:
  // where a serial-only mark goes once this clock took the list.
  std::vector<std::string> otras{};
  bool detrasDeModulo = false;  // a mark under kSerieComunModulos counts as the clock's too
};

// The marks of the clock `reloj` (its own serial, behind a module the one
// the module holds, never the common address; its line; the others of its
// serial), as its record of punches saved knows it. For a clock behind a
// module, each mark an earlier version kept under the common address first
// becomes a serial-only mark of every clock behind a module in the clocks
// file, and of this one: which of them it was for cannot be told, so each
// sends that list whole once rather than one of them never. While that
// cannot be written the old mark stays, and counts for each of them.
MarcaEnvio MarcaDeReloj(const Entorno& entorno, const EstadoConfiguracion& config, const RelojSinBorrar& reloj,
                        bool detrasDeModulo);

// The clock's list is marked: its own mark, its serial's alone, or (behind
// a module) the common address's. A marks file that is there but cannot be
// read counts as marking every list: a list goes once too often rather
// than never.
bool EnvioPendiente(const MarcaEnvio& marca, EnvioLista lista);
// Writes the clock's mark, or takes it off (with a serial-only mark, as
// above). False when that could not be written (the file is left as it
// was; one that cannot be read is not rewritten, so no other mark is lost).
bool MarcarEnvioPendiente(const MarcaEnvio& marca, EnvioLista lista, bool pendiente);

// The marks kept under a moved clock's old line go to its new one. False
// when the marks file could not be read or written (it is left as it was).
bool MudarMarcas(const Entorno& entorno, const std::vector<CambioDeLinea>& cambios);

// What became of a send's mark.
struct EstadoMarca {
  bool noAnotada = false;  // not written: were the send cut short, it would not go again whole
  bool noQuitada = false;  // not taken off: the list goes again, whole, at the next session
};

// The mark of a send of `lista`: Anotar before its first command,
// Terminar once it went whole.
class MarcaDeEnvio {
 public:
  MarcaDeEnvio(const MarcaEnvio& marca, EnvioLista lista) : marca_(marca), lista_(lista) {}
  void Anotar();
  void Terminar();
  const EstadoMarca& Estado() const { return estado_; }

 private:
  const MarcaEnvio& marca_;
  EnvioLista lista_;
  EstadoMarca estado_;
};

}  // namespace vw
