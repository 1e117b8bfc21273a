#pragma once
// The file a card-list editor has in hand (single and multi-table alike):
// its name, the frame's caption, and the two saves. "Guardar" writes to the
// name it has or, with none, goes to "Guardar como"; "Guardar como" asks a
// name in the program folder and takes it once the list is written there.
// An empty list is not saved as a file: "Guardar como" says so and deletes
// the file the name had. A failed write is said to the operator and keeps
// the name, so the editor keeps its changes. The dialogs hold nobody: what
// they lead to is handed on when the operator answers.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/texts/tabla_textos.h"
#include "lists/card_list_file.h"
#include "lists/list_file_choice.h"
#include "platform/entorno.h"

namespace vw {

class ArchivoEditado {
 public:
  ArchivoEditado(const Entorno& entorno, const TablaTextos& textos, int idioma, std::string filtro);

  // The name as handed over or chosen; "" for none.
  const std::string& Nombre() const { return nombre_; }
  // The caption of the list's frame.
  const std::string& Marco() const { return marco_; }
  // The open and save dialogs' filter.
  const std::string& Filtro() const { return filtro_; }

  // A name handed over or chosen; the frame shows it without its folder
  // (an empty name leaves the frame as it was).
  void Tomar(const std::string& nombre);
  // The name is let go; the frame keeps its caption.
  void Soltar() { nombre_.clear(); }
  // The frame of a list that has no name yet.
  void SinNombre();

  // The file under the name as its owner reads it; nothing when it cannot
  // be read.
  std::optional<ArchivoLista> Leer() const;
  // Deletes the file under the name (nothing without one).
  void Borrar() const;
  // The open dialog: the name chosen, not yet taken, handed to `elegido`
  // (wrapped by the caller in its own Vigencia).
  void ElegirParaAbrir(AlElegirArchivo elegido) const;

  // The list's lines, made only when they are written.
  using Lineas = std::function<std::vector<std::string>()>;
  // Whether the file is now what the editor holds: the list written, or (an
  // empty list on "Guardar como") the file deleted. False when the dialog
  // was cancelled or the write failed.
  using Guardado = std::function<void(bool)>;
  // A save's end for an editor: its mark of changes not saved cleared when
  // the file was written, then `hecho`.
  static Guardado LimpiarAlGuardar(bool& cambios, std::function<void()> hecho) {
    return [&cambios, hecho = std::move(hecho)](bool guardado) {
      if (guardado) cambios = false;
      if (hecho) hecho();
    };
  }
  void Guardar(bool vacia, Lineas lineas, Guardado guardado);
  void GuardarComo(bool vacia, Lineas lineas, Guardado guardado);

 private:
  bool Escribir(const std::string& nombre, const Lineas& lineas) const;

  const Entorno& entorno_;
  const TablaTextos& textos_;
  int idioma_;
  std::string filtro_;
  std::string nombre_;
  std::string marco_;
  Vigencia vida_;
};

}  // namespace vw
