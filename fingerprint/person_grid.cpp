/*
 * Holds the persons of a grid as rows and turns ids between text and number. FilaDeRegistro makes
 * a row from a record's bytes, and GrillaPersonas keeps the rows in `filas_`. An empty Id marks a
 * blank row: Agregar fills one at the end before adding another, and searching, listing and
 * counting persons pass over it.
 */
#include "fingerprint/person_grid.h"

#include <algorithm>

#include "platform/runtime.h"

namespace vw::huella::anterior {

FilaPersona FilaDeRegistro(std::string_view registro) {
  FilaPersona f;
  // The raw bytes stay with the row beside the decoded fields. The record is not checked here, so
  // a damaged one gives whatever could be read.
  f.registro = std::string(registro);
  const RegistroLeido r = LeerRegistroPersona(registro);
  const DatosPersonaLeidos d = LeerDatosPersona(r.datosPersona);
  f.Id = std::to_string(d.id);
  f.campos = d.campos;
  return f;
}

std::optional<uint16_t> IdDeTexto(std::string_view texto) {
  // Five digits are enough for 65535, and the limit keeps stoul from overflowing; 65536 to 99999
  // fall to the next test.
  if (!SonDigitos(texto) || texto.size() > 5) return std::nullopt;
  const unsigned long v = std::stoul(std::string(texto));
  if (v > 0xFFFF) return std::nullopt;
  return static_cast<uint16_t>(v);
}

std::optional<uint16_t> IdTecleado(std::string_view texto) {
  const auto id = IdDeTexto(Trim(texto));
  // Narrower than IdDeTexto: 0 and 65001 to 65535 are accepted from a file name but not when
  // typed.
  if (!id || *id < 1 || *id > 65000) return std::nullopt;
  return id;
}

void GrillaPersonas::Limpiar() { filas_.assign(1, FilaPersona{}); }

FilaPersona& GrillaPersonas::Agregar(FilaPersona fila) {
  if (filas_.empty() || !filas_.back().Id.empty()) filas_.emplace_back();
  filas_.back() = std::move(fila);
  // The reference holds only until the rows are next added to, removed or sorted.
  return filas_.back();
}

std::optional<std::size_t> GrillaPersonas::Buscar(std::string_view id) const {
  for (std::size_t i = 0; i < filas_.size(); ++i)
    if (!filas_[i].Id.empty() && filas_[i].Id == id) return i;
  return std::nullopt;
}

void GrillaPersonas::Eliminar(std::size_t i) {
  if (i >= filas_.size()) return;
  // The only row is blanked instead of erased, so removing never leaves the grid without rows.
  if (filas_.size() > 1) filas_.erase(filas_.begin() + static_cast<std::ptrdiff_t>(i));
  else filas_[0] = FilaPersona{};
}

int GrillaPersonas::Personas() const {
  return static_cast<int>(std::count_if(filas_.begin(), filas_.end(), [](const FilaPersona& f) { return !f.Id.empty(); }));
}

int GrillaPersonas::Ilegibles() const {
  return static_cast<int>(
      std::count_if(filas_.begin(), filas_.end(), [](const FilaPersona& f) { return f.ilegible; }));
}

std::vector<std::string> GrillaPersonas::Ids() const {
  std::vector<std::string> ids;
  for (const FilaPersona& f : filas_)
    if (!f.Id.empty()) ids.push_back(f.Id);
  return ids;
}

void GrillaPersonas::Ordenar(int columna) {
  // Column 0 is the id and columns 1 to 10 are the fields, one above their index in `campos`.
  if (columna < 0 || columna > static_cast<int>(kCamposPersona)) return;
  auto texto = [columna](const FilaPersona& f) -> const std::string& {
    return columna == 0 ? f.Id : f.campos[static_cast<std::size_t>(columna - 1)];
  };
  std::stable_sort(filas_.begin(), filas_.end(), [&](const FilaPersona& a, const FilaPersona& b) {
    // Blank rows go last whatever the column; Agregar looks for a blank one only at the end.
    if (a.Id.empty() != b.Id.empty()) return b.Id.empty();
    const std::string& x = texto(a);
    const std::string& y = texto(b);
    // Numbers by their value, as the grid's own sort does.
    if (SonDigitos(x) && SonDigitos(y) && x.size() <= 18 && y.size() <= 18) return std::stoll(x) < std::stoll(y);
    return x < y;
  });
}

}  // namespace vw::huella::anterior
