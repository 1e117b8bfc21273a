#pragma once
// Window captions as data. Each window registers, under its name, the rows
// that say which of its controls (by object name) takes which text: one or
// more text-table slots, or a fixed text in each language for the few
// controls the text table has no slot for. The windows apply their rows
// when they are built and again whenever the language changes; a later
// window only adds its own rows.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/texts/tabla_textos.h"

namespace vw {

// Which property of the control the row writes.
enum class PropiedadTitulo {
  Texto,       // caption: window title, menu, button, label, frame title
  Sugerencia,  // tool tip
  Pestana,     // title of tab page `indice`
  Encabezado,  // header of column `indice` of a grid
};

// One piece of a caption: a slot of the text table, or a fixed text per
// language (Spanish, Portuguese, English; Windows-1252).
struct PiezaTitulo {
  int slot = -1;
  std::array<std::string, 3> fijo{};
};

struct FilaTitulo {
  // Object name of the control; "" is the window itself (its title).
  std::string objeto;
  PropiedadTitulo propiedad = PropiedadTitulo::Texto;
  int indice = 0;
  // Joined without separator.
  std::vector<PiezaTitulo> piezas;
};

// Builders for the rows of the tables.
PiezaTitulo Slot(int n);
PiezaTitulo Fijo(std::string_view es, std::string_view pt, std::string_view en);
PiezaTitulo Fijo(std::string_view mismo);  // the same in every language
FilaTitulo Titulo(std::string objeto, int slot);
FilaTitulo Titulo(std::string objeto, std::vector<PiezaTitulo> piezas);
FilaTitulo Sugerencia(std::string objeto, int slot);
FilaTitulo Pestana(std::string objeto, int indice, int slot);
FilaTitulo Encabezado(std::string objeto, int columna, std::vector<PiezaTitulo> piezas);

// The text of a row in the current language. A slot that holds no text
// gives an empty piece; a fixed piece without the language's wording takes
// the Spanish one.
std::string TextoFila(const FilaTitulo& fila, const TablaTextos& textos, int idioma);

class RegistroTitulos {
 public:
  struct Ventana {
    std::string nombre;
    std::vector<FilaTitulo> filas;
  };

  // Adds the window's rows (after any it already has). Windows are kept in
  // the order of their first registration, which is the order in which a
  // change of language reaches them.
  void Registrar(std::string_view ventana, std::vector<FilaTitulo> filas);
  // The rows of a window; empty when it registered none.
  const std::vector<FilaTitulo>& Filas(std::string_view ventana) const;
  const std::vector<Ventana>& Ventanas() const { return ventanas_; }

 private:
  std::vector<Ventana> ventanas_;
};

}  // namespace vw
