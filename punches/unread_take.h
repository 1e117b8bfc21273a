#pragma once
// What an erase took from a punch ring without its being read, judged by
// the clock's own times. The erase only moves the ring's transmit pointer,
// so what it took after the last read stays in the memory behind it; but a
// pointer moved by other hands (a ring laid out again, pointers set back, a
// memory cleared) leaves memory there that the erase never took. What the
// erase can have taken unread is what the clock stamped between the read's
// end and the erase, in ring order from where the read ended: punches
// stamped in that window, no more of them than the clock can stamp in that
// time. A record that cannot be read is passed over (it may have been one
// of them, damaged); a punch stamped outside the window, or of card 0 (a
// cleared memory holds nothing else), is memory the erase never took, and
// the records from it on are not recovered.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/date_time.h"
#include "punches/unerased_record.h"

namespace vw {

// The quickest a clock takes a card and answers it: no two punches of one
// clock come closer than this.
inline constexpr int64_t kSegundosPorFichada = 2;

// A clock's time MMddhhmm moved on by `segundos` (back, when negative), in
// the calendar of the year nearest to `cerca` (the PC's date). Empty when
// it is no date.
std::string SelloMasSegundos(std::string_view sello, int64_t segundos, const FechaHora& cerca);

// The time a ring's records leave in force (their month and minute count)
// as MMddhhmm; empty when it is no date (a module's short records keep no
// minute count).
std::string SelloDeContador(int mes, int64_t contador);

// Whether `sello` (MMddhhmm) lies from `desde` to `hasta`, going forward in
// the calendar (round the new year). False for a stamp that is no date.
bool SelloEntre(std::string_view desde, std::string_view sello, std::string_view hasta);

// The window of an erase: none of what it took unread was stamped before
// `desde` or after `hasta` (MMddhhmm; empty: not known), nor are there more
// than `maximo` records of it (-1: no bound).
struct VentanaBorrado {
  std::string desde;
  std::string hasta;
  int64_t maximo = -1;
  // Kept by an earlier version, which noted none of the clock's times.
  bool sinHoraDeBorrado = false;
};
// The window a record's ring position keeps, `relojAhora` (the clock's time
// now, MMddhhmm) standing for the erase's time where it keeps none (an
// earlier version's record, a clock that gave no time).
VentanaBorrado VentanaDe(const AnilloSinBorrar& a, std::string_view relojAhora);

// Of records decoded from behind the pointer, in ring order (a punch has its
// capture line, one that could not be read has none), those the erase took
// and can be saved, those that may have been punches it took, and those it
// never took. The clock wrote what the erase took one after the other from
// where the read ended: the first record that shows it is no punch of the
// window ends it, and nothing after it was taken.
struct TomaDelBorrado {
  std::vector<size_t> recuperadas;  // indices, in ring order
  // Unreadable records before that end: each may be a punch the erase
  // took, damaged; not saved.
  size_t ilegibles = 0;
  size_t ajenos = 0;  // from that end on: memory the erase never took (no punch of the window, or past its bound)
};
TomaDelBorrado ElegirTomadas(const std::vector<FichadaLeida>& registros, const VentanaBorrado& v);

}  // namespace vw
