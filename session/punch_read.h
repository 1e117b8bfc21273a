#pragma once
// One read of a clock's punches, whatever its road (records, rings, a
// module's image, a terminal's events): what it gathered in clock order,
// and the ways it ends. Its punches are handed to the punch files' road
// (punches/capture_safekeeping.h), whole, or only what is sure of them when
// the read fails; the dialogue then fails, or is abandoned, and says why;
// a read that one pass cannot show whole is confirmed by a second one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "punches/capture_safekeeping.h"
#include "punches/unerased_record.h"
#include "session/clock_dialogue_values.h"

namespace vw {

// What one read of a clock's punches gathered, in clock order.
struct LecturaReloj {
  int cantidad = 0;                  // the count of the read
  std::vector<FichadaLeida> leidas;  // each punch (or rejected record) and its lines
  // A fingerprint terminal's events that are no punches (for the events
  // file), in its order.
  std::vector<std::string> eventos;
  bool registroPorRegistro = false;
  // The first record (or event) come identical to one before it, by its
  // number in the read (0: none).
  int64_t primeraRepetida = 0;
  // Where the read stops being sure, as an index of `leidas`: a record come
  // identical to one before it, or one taken for the clock's sending again
  // of the one before.
  size_t dudosaDesde = SIZE_MAX;
  // Records taken for the clock's sending again of the one before.
  int reenvios = 0;
  // Record by record: the longest a record took to come, when the last one
  // came (the time source's milliseconds), and whether the clock sent more
  // once the last announced one was in.
  int64_t respuestaMasLentaMs = 0;
  int64_t ultimoMs = 0;
  bool fueraDePaso = false;
  // Record by record: each record out of sequence, by its index in
  // `leidas`, as "Errores.dat" takes it.
  struct FueraDeOrden {
    size_t indice = 0;
    std::string linea;
  };
  std::vector<FueraDeOrden> fueraDeOrden;
  // The read already handed to the punch files' road, while the line was
  // watched after its last record.
  std::optional<ResultadoCaptura> guardada;
  void Dudar() { dudosaDesde = std::min(dudosaDesde, leidas.size()); }
};

// A record come identical to one before it that the read's exchanges
// (`limpia`: all went clean) do not show to be a real double punch: a
// fingerprint terminal's event comes from the reply naming it, so only an
// exchange that did not go clean makes it doubtful; a record frame carries
// no number, and a frame the clock sent twice may come in a later receive,
// after the first was answered, every exchange clean.
bool RepeticionDudosa(const LecturaReloj& l, bool limpia);

// A punch whose date and time are possible goes to the history and the
// capture; one that is not goes to the rejected-lines log only, unless the
// way of reading keeps it in the history too.
FichadaLeida FichadaLeidaDe(std::string identidad, const std::string& linea, const std::string& fechaHora,
                            const std::string& sufijoCaptura = "", bool rechazadaEnHistorico = false);

// Per punch: made before the read began, by the clock's own time as its
// identification gave it (HechaAntes).
std::vector<bool> AnterioresALaLectura(DialogoReloj& d, const std::vector<FichadaLeida>& leidas);

// What of a read is sure. From a doubtful record come identical to one
// before it (RepeticionDudosa) on, every record may be one place late: only
// the punches before it are.
LecturaReloj ParteSegura(DialogoReloj& d, const LecturaReloj& l);

// Two reads agree: the same records (or events) in the same order.
bool MismaLectura(const LecturaReloj& a, const LecturaReloj& b);

// Hands what was read to the punch files' road; `completa`: every punch
// the clock announced was read.
ResultadoCaptura AsegurarLectura(DialogoReloj& d, const LecturaReloj& l, bool completa);

// The count of a read whose punches are saved (`contadas`, as its road
// counts them): the clock's, and the result's with the punches taken from
// behind the transmit pointer before it.
void AnotarLeidas(DialogoReloj& d, int contadas);

// The download's common ending.
void FinDescarga(DialogoReloj& d);

// A read that cannot go on: the dialogue fails, what is sure of the read
// goes to the history file, nothing else is written and nothing will be
// erased.
void FallarDescarga(DialogoReloj& d, const LecturaReloj& l, NotaSesion motivo);
// The operator's abort: what is sure of the read goes to the history file.
void AbandonarDescarga(DialogoReloj& d, const LecturaReloj& l);
// The read stops short: abandoned when the operator aborted, failed with
// `motivo` otherwise.
void InterrumpirDescarga(DialogoReloj& d, const LecturaReloj& l, NotaSesion motivo);
// Looked at before each exchange of the read: false, and the read
// abandoned, once the operator aborted.
bool SigueLectura(DialogoReloj& d, const LecturaReloj& l);
// A check of the read after an exchange that did not go clean
// (late_reply_checks.h): true when it adds up; otherwise the read fails,
// or is abandoned, and says why.
bool LecturaCuadra(DialogoReloj& d, const LecturaReloj& l, const std::optional<NotaSesion>& motivo);

// A read holding a doubtful record come identical to one before it
// (RepeticionDudosa): a real double punch (the same card twice in one
// minute) or a record taken twice, which one read cannot tell apart. The
// clock is read once more (`releer`, which says itself why it failed): a
// second read that gives the same records confirms the first; one whose
// exchanges all went clean and that holds no doubtful record of its own is
// the read. A second read whose exchanges did not all go clean must also
// add up by itself (`cuadra`). Otherwise nothing is erased, and the report
// says why (`nota`).
bool LecturaConfirmada(DialogoReloj& d, LecturaReloj& l, Nota nota,
                       const std::function<bool(LecturaReloj&)>& releer,
                       const std::function<bool(const LecturaReloj&)>& cuadra);

}  // namespace vw
