#pragma once
// The price titles (TitulosComedor, CantTitulosComedor, settings values)
// and the rules of the titles panel of the processing window: ten rows, one
// per price level, each with its label ("Precio 3") while in use and its
// title. The panel changes the settings values in memory only; the settings
// file takes them at its next save.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "canteen/menu_prices.h"
#include "core/settings_values.h"
#include "core/texts/tabla_textos.h"
#include "platform/dialogs.h"

namespace vw {

struct FilaTituloPrecio {
  std::string etiqueta;  // "Precio 3" while the row is in use, else ""
  std::string titulo;
  bool operator==(const FilaTituloPrecio&) const = default;
};

enum class CierrePanel { Oculto, Abierto };

class PanelTitulos {
 public:
  PanelTitulos(ValoresAjustes& ajustes, const TablaTextos& textos, Dialogos& dialogos);

  // At each activation of the processing window: a count of 0 becomes 1;
  // rows 1 to the count show their label and their title, or the label when
  // the title is empty. Clean afterwards.
  void Preparar();

  // Rows 1 to 10 (index 0 unused).
  const std::array<FilaTituloPrecio, kNivelesPrecio + 1>& Filas() const { return filas_; }
  // The panel's "Aplicar" is enabled exactly while this is set.
  bool Modificado() const { return modificado_; }

  // Enter in the edit box on row `fila`: the text as typed becomes the
  // row's title; an empty text deletes the title. The rows are packed.
  void TomarTitulo(int fila, const std::string& texto);
  // Delete or "Eliminar", without a question: the titles below move up.
  void Eliminar(int fila);
  // "Agregar": the first row without a label, or nothing (after text 1203)
  // when all ten are in use.
  std::optional<int> FilaParaAgregar();
  // "Aplicar": titles 1 to 10 take the rows' titles.
  void Aplicar();
  // "Cancelar": with changes asks text 1207 (as core/wait_questions.h
  // asks: inside a wait on the line, in a box that holds nobody); at the
  // answer Yes applies and hides, No hides and keeps the changes, Cancel
  // keeps the panel open. `hecho` gets which; an answer that comes after
  // the panel went is dropped.
  void Cancelar(std::function<void(CierrePanel)> hecho);

  // The titles of the price levels in use (1 to CantTitulosComedor), as
  // the settings hold them, and as the panel's rows show them.
  std::vector<std::string> TitulosEnUso() const;
  std::vector<std::string> TitulosDelPanel() const;

 private:
  std::string Etiqueta(int fila) const;
  // CompactarTitulos: the non-empty titles packed from row 1 on, with their
  // labels; CantTitulosComedor becomes their number at once.
  void Compactar();

  ValoresAjustes& ajustes_;
  const TablaTextos& textos_;
  Dialogos& dialogos_;
  std::array<FilaTituloPrecio, kNivelesPrecio + 1> filas_{};
  bool modificado_ = false;
  Vigencia vida_;
};

}  // namespace vw
