#pragma once
// The rules of the multi-table card-list editors: SusHabMul (tables 0 to 3)
// and SusHabOcto (tables 1 to 8). One design; the layout says which. Its
// questions and file dialogs hold nobody: a command that asks goes on when
// the operator answers and says it is done through the function it was
// handed (at once when nothing was asked).
#include <functional>
#include <optional>
#include <string>

#include "core/settings_values.h"
#include "core/texts/tabla_textos.h"
#include "lists/card_list_file.h"
#include "lists/edited_list_file.h"
#include "lists/single_list_editor.h"
#include "platform/entorno.h"

namespace vw {

class EditorTablasMultiples {
 public:
  EditorTablasMultiples(const Entorno& entorno, const TablaTextos& textos, int idioma, TipoLista tipo,
                        DisenoLista diseno);

  // The first activation, with the name handed over ("" for none: the
  // window stays disabled until New or Open).
  void Iniciar(const std::string& archivo);

  TipoLista Tipo() const { return tipo_; }
  const ListaMultiple& Lista() const { return lista_; }
  int Primera() const { return lista_.primera; }
  int Ultima() const { return lista_.Ultima(); }
  const TablaTarjetas& Tabla(int numero) const;
  // An entry as its table shows it: right-aligned in 10 characters.
  std::string Entrada(int numero, int indice) const;
  std::optional<int> Seleccionada() const { return seleccionada_; }
  const std::string& Archivo() const { return archivo_.Nombre(); }
  const std::string& Titulo() const { return titulo_; }
  const std::string& Marco() const { return archivo_.Marco(); }
  const std::string& Filtro() const { return archivo_.Filtro(); }
  bool Modificada() const { return aplicar_; }  // Aplicar enabled
  bool GuardarHabilitado() const { return guardar_; }
  bool AgregarHabilitado() const { return agregar_; }
  bool EliminarHabilitado() const { return eliminar_; }
  bool EntradaHabilitada() const { return entrada_; }
  bool AceptarHabilitado() const { return aceptar_; }
  bool TablasHabilitadas() const { return tablas_; }
  bool RelacionarVisible() const;

  // Clicking a table's title.
  void Seleccionar(int numero);
  // Enter in the card box (a table is selected first when none is): true
  // when the box keeps its text.
  bool Agregar(const std::string& texto);
  // Delete on entry `indice` of table `numero`: the entry to select next.
  std::optional<int> Eliminar(int numero, int indice);

  using Hecho = std::function<void()>;
  using Decidido = std::function<void(bool)>;

  void Aplicar(Hecho hecho = {});
  // Aplicar, then the window may close (true) unless a save did not happen.
  void Aceptar(Decidido decidido);
  // Cancelar, Salir, Esc, the close box: true when the window may close.
  void Cerrar(Decidido decidido);
  void Nuevo(Hecho hecho = {});
  void Abrir(Hecho hecho = {});
  void Guardar(Hecho hecho = {});
  void GuardarComo(Hecho hecho = {});
  // "No relacionar legajos" (to the single-table editor) and "Relacionar
  // legajos" (to the employee-linked one): UsaLegaSH follows.
  void Traspasar(EditorLista destino, ValoresAjustes& ajustes, Decidido decidido);

 private:
  void Leer();
  void AsegurarSeleccion();
  void CerrarArchivo(Hecho hecho);
  void ArchivoCerrado();
  ArchivoEditado::Lineas Lineas() const;
  void Vaciar();

  const Entorno& entorno_;
  const TablaTextos& textos_;
  int idioma_;
  TipoLista tipo_;
  ListaMultiple lista_;
  std::optional<int> seleccionada_;
  ArchivoEditado archivo_;
  std::string titulo_;
  bool aplicar_ = false;
  bool guardar_ = false;
  bool agregar_ = false;
  bool eliminar_ = false;
  bool entrada_ = false;
  bool aceptar_ = false;
  bool tablas_ = false;
  Vigencia vida_;
};

}  // namespace vw
