/*
 * Builds the caption tables of the two session windows and enters each in the registry under its
 * window's name.
 */
#include "session/ui/session_captions.h"

namespace vw {

// The names repeat the object names VentanaComunica gives its widgets. Accionar and Cancelar
// change during a session, so the window sets their current texts over these after translating.
std::vector<FilaTitulo> FilasTitulosComunica() {
  return {
      Titulo("", kTextoTituloComunica), Titulo("Label1", 372),   Titulo("Label2", 373),
      Titulo("Label3", 612),    Titulo("Label4", 613),   Titulo("Label5", 614),
      Titulo("Label6", 615),    Titulo("Label7", 616),   Titulo("Label8", 375),
      Titulo("Label9", 1443),   Titulo("OptVerReporte", 617), Titulo("OptConPc", 618),
      Titulo("SoloUno", 619),   Titulo("Todos", 621),    Titulo("Cancelar", 622),
      Titulo("Accionar", 624),
  };
}

// Rows made with Fijo carry literal text instead of a text number; grid columns count from 0.
std::vector<FilaTitulo> FilasTitulosFrmFallas() {
  return {
      Titulo("", 1604),
      Titulo("Aceptar", 1225),
      Titulo("Cancelar", {Fijo("Cancelar")}),
      Titulo("Anteriores", {Fijo("Todas")}),
      Titulo("Depurar", {Fijo("Depurar")}),
      Encabezado("Grid", 0, {Slot(595)}),
      Encabezado("Grid", 1, {Slot(1409)}),
      Encabezado("Grid", 2, {Fijo("Motivo")}),
      Encabezado("Grid", 3, {Fijo("Visto")}),
  };
}

// Every VentanaComunica built calls this, so rows already present are left alone.
void RegistrarTitulosSesion(RegistroTitulos& registro) {
  if (registro.Filas(kVentanaComunica).empty()) registro.Registrar(kVentanaComunica, FilasTitulosComunica());
  if (registro.Filas(kVentanaFrmFallas).empty()) registro.Registrar(kVentanaFrmFallas, FilasTitulosFrmFallas());
}

}  // namespace vw
