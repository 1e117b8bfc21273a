#pragma once
// The persons of the older fingerprint window's two grids (the module's
// active sensor, the person files on disk): an id, the ten data fields and
// the person's record as the module stores it. A grid always keeps one row:
// without persons, a blank one, which the first person added fills.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fingerprint/person_data.h"

namespace vw::huella::anterior {

struct FilaPersona {
  std::string Id;          // decimal, as shown; empty in the blank row
  CamposPersona campos;    // the ten data fields
  std::string registro;    // the `RegistroPersona` bytes
  // A person file that could not be read: the id is its name's, nothing
  // else is known; it is never sent, saved over or exported.
  bool ilegible = false;
  // The module's record of the person changed (an enrolment) and could not
  // be read back: `registro` is not what the module holds. Never written
  // over a file.
  bool sinLeer = false;
  bool operator==(const FilaPersona&) const = default;
};

// A row from a person record (`PonerEnGrilla`): the id and the fields of
// its person data, the fields as stored (without their zero bytes). A
// record whose lengths run past it gives the fields it holds whole.
FilaPersona FilaDeRegistro(std::string_view registro);

// The text a person id from the module or a file reads as; nothing for
// text that is not a decimal number of 0 to 65535.
std::optional<uint16_t> IdDeTexto(std::string_view texto);
// A person id typed by the operator: 1 to 65000 ("Válido = 1 a 65000").
std::optional<uint16_t> IdTecleado(std::string_view texto);

class GrillaPersonas {
 public:
  GrillaPersonas() { Limpiar(); }

  // `LimpiarGrilla`: the one blank row.
  void Limpiar();
  const std::vector<FilaPersona>& Filas() const { return filas_; }
  FilaPersona& Fila(std::size_t i) { return filas_.at(i); }
  std::size_t CantidadFilas() const { return filas_.size(); }
  // A row at the end; a blank last row is filled instead.
  FilaPersona& Agregar(FilaPersona fila);
  // The first row whose id reads `id` exactly; nothing when none.
  std::optional<std::size_t> Buscar(std::string_view id) const;
  // Removes a row; the only row is blanked instead.
  void Eliminar(std::size_t i);
  // The rows that hold a person (an unreadable file's row among them).
  int Personas() const;
  int Ilegibles() const;
  std::vector<std::string> Ids() const;
  // Sorts the rows by a column (0 the id, 1 to 10 the fields) as text,
  // the blank row last.
  void Ordenar(int columna);

 private:
  std::vector<FilaPersona> filas_;
};

}  // namespace vw::huella::anterior
