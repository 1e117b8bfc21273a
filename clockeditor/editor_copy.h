#pragma once
// The clocks editor's own copy of the saved clock table. The operator's
// edits live here and nowhere else until Aplicar commits them; a session
// meanwhile reads and writes only the saved table. Each record of the copy
// carries the identity of the saved record it came from, and the copy keeps
// that saved record as it took it (its base), so that the saved table as it
// stands later can be laid under the copy field by field: what the operator
// changed stays, what the operator left alone follows the saved table. A
// quick action commits the record it talks to into the saved table without
// writing the file: the base stays the record as it was without that commit, so the
// commit is no less the operator's change, to apply or drop.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/clock_tables.h"

namespace vw {

// What a merge could not lay under the operator's edits as it is, for the
// operator to be told.
struct NotaFusion {
  enum class Tipo {
    // A field the operator changed was changed in the saved table too, to
    // another value: the operator's value stays.
    Conflicto,
    // A record the operator changed is no longer in the saved table: it
    // stays in the copy, to be written as a new clock.
    Desaparecido,
    // A clock of the saved table finds no room in the copy (500 clocks with
    // those added in the editor): a commit would drop it.
    SinLugar,
  };
  Tipo tipo = Tipo::Conflicto;
  std::string serie;      // the record, as the copy (or the saved table) holds it
  std::string ubicacion;
  int campo = 0;          // Conflicto: the field, 1 to 12
  int parte = 0;          // of field 12: 1 options, 2 type, 3 layout (0: the whole field)
  std::string suyo;       // Conflicto: the operator's value
  std::string guardado;   // Conflicto: the saved table's value
  bool operator==(const NotaFusion&) const = default;
};

// Field 12 in the parts a merge keeps apart: the option number with the
// blank after it, the type letter before the first "\", and the layout
// after it (the session rewrites the type letter, while the operator may
// change the layout or the options). A field without a "\" after its first
// character is one part.
struct PartesFormato {
  bool partido = false;
  std::string opciones;   // up to the type letter
  std::string tipo;       // one character
  std::string plantilla;  // after the "\"
};
PartesFormato PartirFormato(const std::string& formato);

class CopiaRelojes {
 public:
  // The saved table as it stands becomes the copy, nothing changed in it;
  // every saved record gets an identity first.
  void Tomar(EstadoConfiguracion& estado);
  // A quick action's commit, without writing the file: the record
  // `indice` of the copy, and nothing else, goes into the saved table (its
  // values over its saved record, or after the saved clocks when it was
  // added here), for the action to talk to the clock as the editor shows
  // it. The copy's other edits, its deletions above all, stay in the copy
  // alone: whatever writes the saved table before Aplicar (another window,
  // a session) cannot write them. What was committed stays the operator's,
  // still to be applied or dropped: a later reading of the file, which puts
  // the file's values back in the saved table, does not take it away. The
  // place of the record in the saved table, or 0 when the saved table holds
  // 500 clocks and it was added here (nothing committed).
  int ConfirmarRegistro(EstadoConfiguracion& estado, int indice);
  // Records of the copy a validation emptied leave it, the ones after them
  // moving up; a saved one among them is deleted.
  void QuitarLibres();
  // Cancelar's No: what the copy committed and never wrote leaves the
  // saved table, which holds the clocks as it would without those commits
  // (a clock deleted here back at its place, one added here gone, each
  // value the commit changed as it was), and the copy is taken anew. True
  // when the clocks file, as the program last read or wrote it, holds a
  // committed record otherwise than the saved table now does (another
  // window wrote the saved table meanwhile): the file is to be written
  // again, for nothing dropped to stay in it.
  bool Descartar(EstadoConfiguracion& estado);

  const TablaRelojes& Tabla() const { return tabla_; }
  // Records 1 to Cantidad() are the copy's clocks, in order.
  int Cantidad() const { return cantidad_; }
  ConfiguracionReloj& operator[](int indice) { return tabla_[indice]; }
  const ConfiguracionReloj& operator[](int indice) const { return tabla_[indice]; }
  // The record of the copy with this identity (0: none).
  int IndiceDeId(int id) const;

  // A clock added by the operator, after the others; false when the copy
  // holds 500 already. It needs an identity of its own (no saved record
  // has it): its place is found by it.
  bool Agregar(const ConfiguracionReloj& registro);
  // The record leaves the copy, the ones after it move up; a saved one
  // stays deleted whatever the saved table does with it meanwhile.
  void Eliminar(int indice);

  // The record differs from the saved one it came from, or was added
  // (committed or not: what was never written is still a change).
  bool Cambiado(int indice) const;
  bool Agregado(int indice) const;
  // Anything to apply: a record changed, added, or a saved one deleted.
  // `agregadoSinTocar`: a clock added and left as it was added is nothing.
  bool HayCambios(const ConfiguracionReloj& agregadoSinTocar) const;

  // The saved table differs from what the copy last took, committed or
  // laid under itself (a reading of the file, a session's write, another
  // window's).
  bool GuardadaCambio(const EstadoConfiguracion& estado) const;
  // Lays the saved table as it now stands under the copy:
  // - a field the operator changed keeps the operator's value; one left
  //   alone takes the saved value (field 12 in its three parts);
  // - a field both changed, to different values, keeps the operator's and
  //   is told;
  // - a value committed (ConfirmarRegistro) stays the operator's, whether the
  //   saved table still holds it or a reading of the file put the file's
  //   value back; a clock added here and committed stays added;
  // - a record the operator deleted stays deleted, committed or not, until
  //   neither the saved table nor the file holds it;
  // - a saved record the copy never had joins it, after the clock that
  //   comes before it in the saved table;
  // - a record gone from the saved table leaves the copy when the operator
  //   left it alone, and stays (to be written as a new clock) and is told
  //   when the operator changed it.
  std::vector<NotaFusion> Fusionar(const EstadoConfiguracion& estado);
  // What a connection read of a clock's own search percentage and minutes
  // between punches goes into the copy's record of that clock where the
  // operator left the field alone. The values are consumed. True when a
  // record changed.
  bool TomarLeidos(std::map<int, EstadoConfiguracion::ValoresDelReloj>& leidos);

 private:
  TablaRelojes tabla_;
  int cantidad_ = 0;
  // Per identity, the saved record the copy's record came from as the
  // saved table would hold it without this copy's commits: what the
  // operator's edits are changes from, and what Descartar gives back.
  std::map<int, ConfiguracionReloj> base_;
  // Saved records the operator deleted.
  std::set<int> eliminados_;
  // The saved table (its records in use, identities included) as last
  // taken, committed or merged: a saved value still as it was then is
  // nothing new, whoever put it there.
  std::vector<ConfiguracionReloj> vista_;
  // The copy was committed since it was last taken: the saved table may
  // hold what the operator never applied.
  bool confirmada_ = false;
  // The identities of the records committed since the copy was last taken.
  std::set<int> confirmados_;

  void Ver(const EstadoConfiguracion& estado);
  // The saved table without what this copy committed and never wrote.
  void DeshacerConfirmada(EstadoConfiguracion& estado) const;
};

}  // namespace vw
