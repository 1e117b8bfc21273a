/*
 * Supplies the caption rows of two windows and enters them in the registry under each window's
 * name. The access-control rows point to slots of the text table, while the present-now rows carry
 * their wordings themselves, taken from TextoLista. VentanaPresentesYa registers them before it
 * translates itself.
 */
#include "reports/ui/lists_captions.h"

#include "reports/list_texts.h"

namespace vw {
namespace {

// Text-table slots of the access-control listing.
constexpr int kTituloCtrlList = 1428;  // "Control de &accesos"
constexpr int kPersona = 655;
constexpr int kAcceso = 657;
constexpr int kDesde = 163;
constexpr int kHasta = 164;
constexpr int kListar = 1104;
constexpr int kImprimir = 1105;
constexpr int kSalir = 395;
constexpr int kTodos = 1426;

// Bundles the wordings of one text for language indexes 0, 1 and 2; a further language would need
// another argument here.
PiezaTitulo Lista(TextoListas t) {
  return Fijo(TextoLista(t, 0), TextoLista(t, 1), TextoLista(t, 2));
}

}  // namespace

std::vector<FilaTitulo> FilasTitulosCtrlList() {
  return {
      Titulo("", kTituloCtrlList),
      Titulo("FrPersonas", kPersona),
      Titulo("FrAccesos", kAcceso),
      Titulo("FrDesde", kDesde),
      Titulo("FrHasta", kHasta),
      Titulo("Listar", kListar),
      Titulo("Imprimir", kImprimir),
      Titulo("Salir", kSalir),
      Titulo("Todos0", kTodos),
      Titulo("Todos1", kTodos),
  };
}

std::vector<FilaTitulo> FilasTitulosPresentesYa() {
  return {
      Titulo("", {Lista(TextoListas::PresentesAhora)}),
      Titulo("LbCada", {Lista(TextoListas::ActualizarCada)}),
      Titulo("Salir", {Lista(TextoListas::Salir)}),
      FilaTitulo{"Sonido", PropiedadTitulo::Sugerencia, 0, {Lista(TextoListas::Sonido)}},
      Encabezado("Grid", 0, {Lista(TextoListas::Tarjeta)}),
      Encabezado("Grid", 1, {Lista(TextoListas::Nombre)}),
      Encabezado("Grid", 2, {Lista(TextoListas::Presente)}),
      Encabezado("Grid", 3, {Lista(TextoListas::Hora)}),
  };
}

void RegistrarTitulosListas(RegistroTitulos& registro) {
  // No rows under the name means the window is not registered yet, so a later opening of the
  // present-now window leaves the existing rows alone.
  if (registro.Filas(kVentanaCtrlList).empty()) registro.Registrar(kVentanaCtrlList, FilasTitulosCtrlList());
  if (registro.Filas(kVentanaPresentesYa).empty())
    registro.Registrar(kVentanaPresentesYa, FilasTitulosPresentesYa());
}

}  // namespace vw
