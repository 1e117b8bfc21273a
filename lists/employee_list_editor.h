#pragma once
// The rules of the employee-linked enabled-card editor (SusHabNew): every
// employee of the companies' files with a mark, the marked ones' cards
// written as the list. Its questions and file dialogs hold nobody: a
// command that asks goes on when the operator answers and says it is done
// through the function it was handed (at once when nothing was asked).
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/settings_values.h"
#include "core/texts/tabla_textos.h"
#include "lists/card_list_file.h"
#include "lists/single_list_editor.h"
#include "platform/entorno.h"

namespace vw {

struct FilaLegajo {
  uint64_t tarjeta = 0;
  std::string nombre;
  bool marca = false;
};

class EditorListaLegajos {
 public:
  EditorListaLegajos(const Entorno& entorno, const TablaTextos& textos, int idioma);

  // The window's load, with the name handed over ("" for none).
  void Iniciar(const std::string& archivo);

  // The employee rows; none when there is no employee file (the grid then
  // shows one empty row, which holds no card and takes no mark).
  const std::vector<FilaLegajo>& Filas() const { return filas_; }
  const std::string& Archivo() const { return archivo_; }
  // The file's path, or "Sin nombre".
  std::string Rotulo() const;
  bool Modificada() const { return modificada_; }
  bool GuardarHabilitado() const { return guardar_; }
  bool GcomoHabilitado() const { return gcomo_; }

  // A double click on the mark of row `fila` (0-based).
  void Marcar(int fila);
  // A click on the title of column 0 (card), 1 (name) or 2 (mark):
  // ascending, then descending, and so on; marks move with their rows.
  void Ordenar(int columna);

  using Hecho = std::function<void()>;
  using Decidido = std::function<void(bool)>;

  void Nuevo(Hecho hecho = {});
  void Abrir(Hecho hecho = {});
  void Guardar(Hecho hecho = {});
  void GuardarComo(Hecho hecho = {});
  // Salir and the close box: true when the window may close.
  void Cerrar(Decidido decidido);
  // "No relacionar legajos" (UsaLegaSH cleared, to the single-table editor)
  // and "Múltiples tablas de habilitados".
  void Traspasar(EditorLista destino, ValoresAjustes& ajustes, Decidido decidido);

 private:
  void CargarTodosLosLegajos();
  void Leer();
  void HayModis();
  bool Escribir(const std::string& archivo);
  // False when the operator answered Cancel.
  void CerrarArchivo(Decidido decidido);

  const Entorno& entorno_;
  const TablaTextos& textos_;
  int idioma_;
  std::vector<FilaLegajo> filas_;
  std::array<bool, 3> descendente_{};
  std::string archivo_;
  bool modificada_ = false;
  bool guardar_ = false;
  bool gcomo_ = false;
  Vigencia vida_;
};

}  // namespace vw
