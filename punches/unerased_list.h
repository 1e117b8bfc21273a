#pragma once
// The list of the clocks that have a record of punches saved and not yet
// erased ("SinBorrar.idx", beside the records' folder "SinBorrar";
// punches/unerased_record.h). It is kept apart so that a record lost with
// its file (deleted, or replaced by a folder) is known to be missing: a
// listed clock without a whole record may have its punches written twice.
//
// One serial a line, as the first form had it, between a first line that
// names the form and a last line with a digest of all the others, so that
// a list with a byte changed, cut short or replaced by other bytes is known
// for damaged. A list that cannot be read, or is damaged, may have named
// any clock: each one without a whole record is told that its punches may
// be written twice. At the next change the list is written anew, saying
// that an earlier one was lost and why, and then names, besides the clocks
// with a record, those whose state is known since (a record made, or its
// clock erased), so that each clock is told once, not at every session.
// A list without its digest (the first form, serials alone, among them)
// cannot be shown whole, and counts as damaged: it is written anew in the
// form with a digest at the next change.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/entorno.h"

namespace vw {

inline constexpr std::string_view kArchivoSeriesSinBorrar = "SinBorrar.idx";

struct ListaSinBorrar {
  bool existe = false;
  bool legible = true;  // there, read, and whole (or not there at all)
  // Why it cannot be used: the system's words when it cannot be read, ""
  // when what it holds is damaged.
  std::string porque;
  std::vector<std::string> series;  // clocks that have a record
  // An earlier list was lost (why, as `porque`): any clock may have had a
  // record, but those listed or seen since.
  std::optional<std::string> perdida;
  std::vector<std::string> vistas;  // clocks whose state is known since it was lost

  bool Listada(std::string_view serie) const;
  // The list says whether the clock had a record (listed or not); false
  // when it cannot be used, or when an earlier one that was lost may have
  // named it.
  bool Sabe(std::string_view serie) const;
  // Why it cannot say it, as `porque`: the list's own, or the lost one's.
  std::string PorQueNoSabe() const;
};

// The list as it is on disk; a missing list is an empty one (`existe`
// false).
ListaSinBorrar LeerListaSinBorrar(const Entorno& entorno);

// The clock is listed (it has a record now) or leaves the list (it has
// none). A list that cannot be read or is damaged is written anew as one
// that says an earlier list was lost; one that cannot be replaced (a
// folder) stays as it is. False when the list could not be written.
bool ListarSinBorrar(const Entorno& entorno, std::string_view serie, bool listada);

// Once every configured clock (`series`) is listed or seen since a list was
// lost, nothing of that loss is left to tell: the list goes back to naming
// the clocks with a record alone.
void CerrarListaPerdida(const Entorno& entorno, const std::vector<std::string>& series);

}  // namespace vw
