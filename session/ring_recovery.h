#pragma once
// Records an erase took from a punch ring without their being read: made
// between the last look at the pointers and the erase, when what the erase
// took could not be shown and saved after it (its pointers not read, or the
// records beyond the read not read or saved). The erase only moves the
// ring's transmit pointer, so they stay in the memory behind it until the
// ring comes round over them. The record of punches saved keeps where the
// read stood; the next read takes them from there first, or says they
// cannot be taken. So for a VORN ring read from memory, and for the ring
// of a clock behind its module, read in its image (session/module_recovery.h),
// whose start pointer is its transmit pointer.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "punches/unerased_record.h"
#include "punches/vorn_ring_decoder.h"
#include "session/clock_dialogue_values.h"
#include "session/ring_reader.h"

namespace vw {

// Where the dialogue's ring read stands, for the record of punches saved:
// the read's own, or, while punches read from behind the pointer are being
// saved, the earlier one they came after (so that a stop before they are
// saved reads them again). Nothing when no ring was read.
std::optional<AnilloSinBorrar> AnilloParaElRegistro(const DialogoReloj& d);
// The dialogue's own ring read (a VORN ring's, a module's image), whatever
// came before it, with the clock's times: at the read's end, and the latest
// an erase sent now can take effect.
std::optional<AnilloSinBorrar> PosicionLeida(const DialogoReloj& d);

// The clock's own time (MMddhhmm) when the PC's count (Milisegundos) stood
// at `ms`: the earliest it can have been or, with `tarde`, the latest (the
// clock gave its time to the minute, and something goes on unseen between
// the two). Empty when the clock gave no time that is a date.
std::string HoraDelReloj(const DialogoReloj& d, int64_t ms, bool tarde);
// The ring position a clock's record keeps (`a`) learns the clock's time
// at the erase about to go: this read's end, or an earlier read's whose
// recovered punches this session saves, from which the memory now runs up
// to this erase.
void HorasDelBorrado(const DialogoReloj& d, AnilloSinBorrar& a);

// The records of the clock's serial that keep where a read of its ring
// stood, the one of its line first: after lines were swapped, or a clock
// was put on the line of one taken out, the clock's own names another line
// or none, and only what its memory holds where that read ended tells. One
// left loose because the clock of its line showed it holds none of its
// punches (its punches erased since) is no read to go on from.
struct RegistrosConLectura {
  std::vector<FichadasSinBorrar> registros;
  bool deSuLinea = false;  // the first is the record of the clock's line
};
RegistrosConLectura LeerRegistrosConLectura(const Entorno& entorno, const RelojSinBorrar& reloj);

// A ring as its pointers stand now, and how its memory is taken and its
// records decoded.
struct AnilloActual {
  PunterosAnilloVorn p;
  // Its memory from `desde` to the end pointer `hasta`, in ring order.
  std::function<LecturaVerificada(int64_t desde, int64_t hasta)> leer;
  // The records from where the earlier read `a` ended up to the transmit
  // pointer (`datos`: their bytes), decoded from what the records before
  // them left, into `t`'s punches and count. Nothing, or why they cannot
  // be decoded soundly.
  std::function<std::optional<NotaSesion>(const AnilloSinBorrar& a, std::string_view datos, TomadasSinLeer& t)>
      decodificar;
};

// Before the ring's punches are taken: when the clock's record says where
// an earlier read stood and the transmit pointer has passed it, the records
// between are taken from the memory and decoded (kept in the dialogue, to
// be saved first with the read), or the report says why they cannot be.
// The clock's record is the one whose read's last record its memory still
// holds where that read ended (LeerRegistrosConLectura): one of another line
// is then taken as the clock's own.
// The punches that record kept are then known to be gone from the clock.
// False when the memory could not be read or decoded: the download has
// failed, saying why, nothing is erased and the record stays.
bool RecuperarTrasPuntero(DialogoReloj& d, const AnilloActual& anillo);
// A VORN ring read from memory, from the pointers the opening read.
bool RecuperarTrasPuntero(DialogoReloj& d);

}  // namespace vw
