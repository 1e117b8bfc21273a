/*
 * Builds the caption tables of the list windows and hands them to the registry under each window's
 * name. A row ties an object name, and for a grid heading also a column, to a numbered text, a
 * fixed text or several of them joined. The names have to agree with those the windows set through
 * setObjectName, so a widget renamed there needs its row changed here.
 */
#include "lists/ui/list_captions.h"

#include <string>

namespace vw {

namespace {

// Rows shared by the card list windows. Not every window has all the items: the employee window,
// for one, creates menuNoLegajos but not menuRelacionarLegajos.
std::vector<FilaTitulo> MenuArchivo(bool legajos) {
  std::vector<FilaTitulo> f{
      Titulo("archivo", 365), Titulo("Nuevo", 440), Titulo("Abrir", 366), Titulo("Guardar", 367),
      Titulo("Gcomo", 441),   Titulo("Salir", 371), Titulo("menuMultiplesTablas", 2326),
  };
  if (legajos) {
    f.push_back(Titulo("menuRelacionarLegajos", 2103));
    f.push_back(Titulo("menuNoRelacionarLegajos", 2102));
    // Same text as the row above under a second name, because the item is named differently in
    // another window.
    f.push_back(Titulo("menuNoLegajos", 2102));
  }
  return f;
}

std::vector<FilaTitulo> SusHab() {
  auto f = MenuArchivo(true);
  f.push_back(Titulo("Eliminar", 370));
  f.push_back(Titulo("Label1", 2042));
  f.push_back(Titulo("Agregar", {Fijo("Agregar")}));
  f.push_back(Titulo("MOctoduvo", {Fijo("Octo Duvo")}));
  return f;
}

std::vector<FilaTitulo> SusHabNew() {
  auto f = MenuArchivo(true);
  f.push_back(Titulo("", 438));
  f.push_back(Encabezado("Grid", 0, {Slot(1110)}));
  f.push_back(Encabezado("Grid", 1, {Slot(1109)}));
  f.push_back(Encabezado("Grid", 2, {Fijo("OK")}));
  return f;
}

std::vector<FilaTitulo> SusHabMul() {
  auto f = MenuArchivo(true);
  for (auto r : {Titulo("Agregar", 439), Titulo("Eliminar", 370), Titulo("StatusBar1", 2042), Titulo("Label1", 2327),
                 Titulo("Aceptar", 1225), Titulo("Cancelar", 1213), Titulo("Aplicar", 1314)})
    f.push_back(r);
  return f;
}

// The grid's fifth column is hidden and so has no heading here. The window title is missing too,
// since VentanaEventos::Mostrar sets it from the editor.
std::vector<FilaTitulo> Eventos() {
  return {
      Titulo("archivo", 365),          Titulo("Nuevo", 440),           Titulo("Abrir", 366),
      Titulo("Guardar", 367),          Titulo("Gcomo", 441),           Titulo("Salir", 371),
      Titulo("Agregar", 439),          Titulo("Eliminar", 370),        Encabezado("Grid", 0, {Slot(1419)}),
      Encabezado("Grid", 1, {Slot(1060)}), Encabezado("Grid", 2, {Slot(1409)}), Encabezado("Grid", 3, {Slot(796)}),
  };
}

std::vector<FilaTitulo> Mensajes() {
  std::vector<FilaTitulo> f{
      Titulo("", 1031),
      Titulo("Aceptar", 1225),
      Titulo("Cancelar", 1213),
      Titulo("Aplicar", 1314),
      Encabezado("MsgGrid", 0, {Fijo("#")}),
      Encabezado("MsgGrid", 1, {Slot(1302)}),
  };
  // Covers AsgGrid0 to AsgGrid14 with three headings each, 45 rows in all.
  for (int k = 0; k < 15; ++k) {
    const std::string g = "AsgGrid" + std::to_string(k);
    f.push_back(Encabezado(g, 0, {Slot(1110)}));
    f.push_back(Encabezado(g, 1, {Slot(163)}));
    f.push_back(Encabezado(g, 2, {Slot(164)}));
  }
  return f;
}

std::vector<FilaTitulo> Horarios() {
  return {
      Titulo("", 1255),          Titulo("Label2", 1355),    Titulo("FRHorario", 1356), Titulo("Agregar", 803),
      Titulo("Eliminar", 804),   Titulo("Aceptar", 1225),   Titulo("Cancelar", 1213),
      Titulo("Label1", {Slot(1257), Fijo("\n"), Slot(1258), Fijo("\n"), Slot(1259), Fijo("\n"), Slot(1260),
                        Fijo("\n"), Slot(1261)}),
  };
}

}  // namespace

void RegistrarTitulosListasReloj(RegistroTitulos& registro) {
  // Every list window calls this while it is being set up, so repeated calls must add nothing. The
  // rows of the first table stand for the whole set, as all the tables are registered together.
  if (!registro.Filas(kVentanaSusHab).empty()) return;
  registro.Registrar(kVentanaSusHab, SusHab());
  registro.Registrar(kVentanaSusHabNew, SusHabNew());
  registro.Registrar(kVentanaSusHabMul, SusHabMul());
  // Both names get the same rows, so a change in SusHabMul() reaches both.
  registro.Registrar(kVentanaSusHabOcto, SusHabMul());
  registro.Registrar(kVentanaEventos, Eventos());
  registro.Registrar(kVentanaMensajes, Mensajes());
  registro.Registrar(kVentanaHorarios, Horarios());
}

}  // namespace vw
