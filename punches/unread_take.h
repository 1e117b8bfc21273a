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
// of them, damaged); from the first punch outside the window, or of card 0
// (a cleared memory holds nothing else), or past that number, nothing is
// recovered, and what the records not recovered may be is told apart: a
// punch the erase took, which may now be lost, or memory it never took.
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

// The calendar year that puts a clock's time MMddhhmm, which names none,
// nearest to `cerca` (the PC's date): of two months more than half a year
// apart, the other year. 0 when it is no date.
int AnioDelSello(std::string_view sello, const FechaHora& cerca);

// A clock's time MMddhhmm moved on by `segundos` (back, when negative), in
// the calendar of the year nearest to `cerca` (the PC's date). Empty when
// it is no date.
std::string SelloMasSegundos(std::string_view sello, int64_t segundos, const FechaHora& cerca);

// The time a ring's records leave in force (their month and minute count)
// as MMddhhmm; empty when it is no date (a module's short records keep no
// minute count).
std::string SelloDeContador(int mes, int64_t contador);

// Whether `sello` (MMddhhmm) lies from `desde` to `hasta`, going forward in
// the calendar (round the new year); `anio` is the year of `hasta` (of
// `desde` when `hasta` is not known). False for a stamp that is no date,
// or no day of the year it would fall in.
bool SelloEntre(std::string_view desde, std::string_view sello, std::string_view hasta, int anio);

// The window of an erase: none of what it took unread was stamped before
// `desde` or after `hasta` (MMddhhmm; empty: not known), nor are there more
// than `maximo` records of it (-1: no bound).
struct VentanaBorrado {
  std::string desde;
  std::string hasta;
  int64_t maximo = -1;
  // The calendar year of `hasta` (of `desde` when `hasta` is not known):
  // the clock's times name none, and the minutes from one to another across
  // a month's end, February or the new year are counted on the calendar.
  int anio = 0;
  // Kept by an earlier version, which noted none of the clock's times.
  bool sinHoraDeBorrado = false;
};
// The window a record's ring position keeps, `relojAhora` (the clock's time
// now, MMddhhmm) standing for the erase's time where it keeps none (an
// earlier version's record, a clock that gave no time); its year is the
// one nearest to `cerca` (the PC's date).
VentanaBorrado VentanaDe(const AnilloSinBorrar& a, std::string_view relojAhora, const FechaHora& cerca);

// Of records decoded from behind the pointer, in ring order (a punch has its
// capture line, one that could not be read has none), those the erase took
// and can be saved, and what each of the others may be. The walk stops at
// the first punch that is no punch of the window; nothing from there on is
// saved. In a ring whose pointers no other hands moved, the whole stretch
// is what the erase took, so a record the guard refused (stamped a little
// after the time noted for the erase, more than the clock can stamp in that
// time) may still be a punch it took: the clock's time the program went by
// can lag behind the clock's own (a module's copy of it), and a clock can
// stamp faster than the program allows. A record that was never a punch of
// the window (stamped before the read, or more than a day after the erase
// by the calendar: an earlier round a year before reads as days ahead;
// card 0, all a cleared memory holds) shows memory the erase never took
// (a ring laid out again, pointers set back, a cleared memory): the clock
// wrote what the erase took one record after the other from where the read
// ended, so it ended where the walk stopped, but for a record further on
// that may itself be one it took, with all before it: a punch of the
// window, or one stamped a little after the erase with no such record
// after it. Only a record after that late one shows it was never taken; one
// before it does not (its own stamp may mislead as the late one's may).
struct TomaDelBorrado {
  std::vector<size_t> recuperadas;  // indices, in ring order
  // Unreadable records before the walk stopped: each may be a punch the
  // erase took, damaged; not saved.
  size_t ilegibles = 0;
  // From where it stopped on, records that may be punches the erase took;
  // not saved.
  size_t dudosos = 0;
  // The rest: memory the erase never took.
  size_t ajenos = 0;
};
TomaDelBorrado ElegirTomadas(const std::vector<FichadaLeida>& registros, const VentanaBorrado& v);

}  // namespace vw
