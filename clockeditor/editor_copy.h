#pragma once
// The clocks editor's own copy of the saved clock table. The operator's
// edits live here and nowhere else until Aplicar commits them; a session
// meanwhile reads and writes only the saved table. Each record of the copy
// carries the identity of the saved record it came from, and the copy keeps
// that saved record as it took it (its base), so that the saved table as it
// stands later can be laid under the copy field by field: what the operator
// changed stays, what the operator left alone follows the saved table. A
// quick action lends the record it talks to to the saved table while it
// talks to the clock, and gives it back when it ends: the edit stays the
// operator's change, to apply or drop.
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
  // A quick action lends the record `indice` of the copy, and nothing else,
  // to the saved table for as long as it talks to the clock: its values go
  // over its saved record, or after the saved clocks when it was added
  // here, so that the action reaches the clock as the editor shows it. The
  // place of the record in the saved table, or 0 when the saved table holds
  // 500 clocks and it was added here (nothing lent).
  int Prestar(EstadoConfiguracion& estado, int indice);
  // The action ended: what was lent leaves the saved table, which holds
  // the clocks as before it, with what another window changed meanwhile
  // and what the action learnt of the clock (a value changed since it was
  // lent stays), the serial and type letter the connection learnt only
  // when the lent record reached the saved clock (its serial and line
  // unchanged). The copy keeps every edit as a change, still to be applied
  // or dropped. True when the clocks file, as the program last read or
  // wrote it, holds the clock added here, or holds in a value given back
  // something other than what was given back (another window wrote the
  // saved table meanwhile): the file is to be written again, for nothing
  // the operator never applied to stay in it.
  bool Devolver(EstadoConfiguracion& estado);
  // Aplicar wrote the copy (Tomar after a commit): a record lent
  // meanwhile is applied, and nothing is given back when its action ends.
  void Aplicada(EstadoConfiguracion& estado);
  // Records of the copy a validation emptied leave it, the ones after them
  // moving up; a saved one among them is deleted.
  void QuitarLibres();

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
  // (lent to a quick action or not: what was never written is still a
  // change).
  bool Cambiado(int indice) const;
  bool Agregado(int indice) const;
  // Anything to apply: a record changed, added, or a saved one deleted.
  // `agregadoSinTocar`: a clock added and left as it was added is nothing.
  bool HayCambios(const ConfiguracionReloj& agregadoSinTocar) const;

  // The saved table differs from what the copy last took, lent or laid
  // under itself (a reading of the file, a session's write, another
  // window's).
  bool GuardadaCambio(const EstadoConfiguracion& estado) const;
  // Lays the saved table as it now stands under the copy:
  // - a field the operator changed keeps the operator's value; one left
  //   alone takes the saved value (field 12 in its three parts);
  // - a field both changed, to different values, keeps the operator's and
  //   is told;
  // - a value a quick action lent stays the operator's, whether the saved
  //   table still holds it or it was given back; a clock added here and
  //   lent stays added;
  // - a record the operator deleted stays deleted until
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
  // Per identity, the saved record the copy's record came from: what the
  // operator's edits are changes from.
  std::map<int, ConfiguracionReloj> base_;
  // Saved records the operator deleted.
  std::set<int> eliminados_;
  // The saved table (its records in use, identities included) as last
  // taken, lent to or merged: a saved value still as it was then is
  // nothing new, whoever put it there.
  std::vector<ConfiguracionReloj> vista_;
  // What a quick action lent the saved table and has not given back.
  struct Prestamo {
    int id = 0;
    bool agregado = false;        // added here: not in the saved table before
    ConfiguracionReloj antes;     // the saved record before it was lent
    ConfiguracionReloj puesto;    // what was lent
  };
  std::vector<Prestamo> prestados_;

  void Ver(const EstadoConfiguracion& estado);
  // The file's record of `id` holds, where the give-back turned `antes`
  // into `despues`, something other than `despues`.
  static bool ArchivoConPrestado(const EstadoConfiguracion& estado, int id, const ConfiguracionReloj& antes,
                                 const ConfiguracionReloj& despues);
};

}  // namespace vw
