#pragma once
// The rules of the single-table card-list editor (SusHab): the list of
// cards, the card box, the file it keeps its own name of, the questions
// before New, Open and closing, and the hand-overs to the other editors.
// The window shows what this says and passes the operator's commands. The
// questions and file dialogs hold nobody: a command that asks goes on when
// the operator answers, and says it is done through the function it was
// handed (at once when nothing was asked).
#include <functional>
#include <optional>
#include <string>

#include "core/settings_values.h"
#include "core/texts/tabla_textos.h"
#include "lists/card_list_file.h"
#include "lists/edited_list_file.h"
#include "platform/entorno.h"

namespace vw {

// The card-list editors, for the hand-overs between them.
enum class EditorLista { Ninguno, TablaUnica, Legajos, CuatroTablas, OchoTablas };

class EditorTablaUnica {
 public:
  EditorTablaUnica(const Entorno& entorno, const TablaTextos& textos, int idioma, TipoLista tipo);

  // The first activation, with the name handed over ("" for none). When the
  // file has table headers, the four-table editor must take it (the window
  // closes without a question).
  EditorLista Iniciar(const std::string& archivo);

  TipoLista Tipo() const { return tipo_; }
  const TablaTarjetas& Lista() const { return lista_; }
  // The entry as the list shows it: right-aligned in 12 characters.
  std::string Entrada(int indice) const;
  const std::string& Archivo() const { return archivo_.Nombre(); }
  bool Modificada() const { return modificada_; }
  std::string Titulo() const;
  const std::string& Filtro() const { return archivo_.Filtro(); }
  const std::string& Marco() const { return archivo_.Marco(); }
  bool GuardarHabilitado() const { return guardar_; }
  bool GcomoHabilitado() const { return gcomo_; }
  bool EliminarHabilitado() const { return eliminar_ && !lista_.Vacia(); }
  bool EntradaHabilitada() const { return entrada_; }
  // Menu entries shown by list kind.
  bool RelacionarVisible() const;
  bool MultiplesVisible() const { return tipo_ != TipoLista::Suspendidos; }

  // Enter or Agregar with the card box's text. True when the box keeps its
  // text (a card of more than 12 digits, selected for correction); the
  // window empties it otherwise.
  bool Agregar(const std::string& texto);
  // Delete on entry `indice`: the entry to select next, or nothing when the
  // list is empty.
  std::optional<int> Eliminar(int indice);

  using Hecho = std::function<void()>;
  using Decidido = std::function<void(bool)>;

  void Nuevo(Hecho hecho = {});
  // The open dialog; `leido` gets the four-table editor when the file has
  // table headers (Ninguno otherwise, a cancelled dialog included).
  void Abrir(std::function<void(EditorLista)> leido);
  void Guardar(Hecho hecho = {});
  void GuardarComo(Hecho hecho = {});
  // Salir, Esc or the close box: true when the window may close.
  void Cerrar(Decidido decidido);
  // A hand-over from the menu: closes through Cerrar (false: the operator
  // stayed) and says which editor opens with no file; "Relacionar legajos"
  // sets UsaLegaSH.
  void Traspasar(EditorLista destino, ValoresAjustes& ajustes, Decidido decidido);

 private:
  EditorLista Leer();
  void HayModis();
  void CerrarArchivo(Hecho hecho);
  void ArchivoCerrado();
  ArchivoEditado::Lineas Lineas() const;

  const Entorno& entorno_;
  const TablaTextos& textos_;
  int idioma_;
  TipoLista tipo_;
  TablaTarjetas lista_{12};
  ArchivoEditado archivo_;
  bool modificada_ = false;
  bool guardar_ = false;
  bool gcomo_ = false;
  bool eliminar_ = false;
  bool entrada_ = true;
  Vigencia vida_;
};

}  // namespace vw
