/*
 * Builds the caption rows that tie the object names and grid columns of the two canteen windows to
 * slots of the text table, and hands them to the registry. The rows carry slots, not texts, so one
 * set serves whichever language is loaded.
 */
#include "canteen/ui/canteen_captions.h"

#include "canteen/canteen_texts.h"

namespace vw {

namespace tc = textos_comedor;

std::vector<FilaTitulo> FilasTitulosComedor() {
  return {
      Titulo("", tc::kTituloEditor),
      Titulo("Agregar", tc::kAgregar),
      Titulo("Eliminar", tc::kEliminar),
      Titulo("Aceptar", tc::kAceptar),
      Titulo("Cancelar", tc::kCancelar),
      Titulo("Aplicar", tc::kAplicar),
      Encabezado("Grid", 0, {Slot(tc::kCodigo)}),
      Encabezado("Grid", 1, {Slot(tc::kDesde)}),
      Encabezado("Grid", 2, {Slot(tc::kHasta)}),
      Encabezado("Grid", 3, {Slot(tc::kDescripcion)}),
  };
}

// The menu and date label names have to match the object names the window sets in Construir; a
// control renamed there needs its row renamed here.
std::vector<FilaTitulo> FilasTitulosComeProc() {
  return {
      Titulo("", tc::kTituloProceso),
      Titulo("Archivos", tc::kMenuArchivos),
      Titulo("Menues", tc::kMenuMenues),
      Titulo("Parametros", tc::kMenuParametros),
      Titulo("Imprimir", tc::kMenuImprimir),
      Titulo("GenerarTexto", tc::kMenuGenerarTexto),
      Titulo("Salir", tc::kMenuSalir),
      Titulo("Procesar", tc::kMenuProcesar),
      Titulo("LbDesde", tc::kDesde),
      Titulo("LbHasta", tc::kHasta),
      Titulo("Label2", tc::kMenuParametros),
      Titulo("AceptarTitulo", tc::kAceptar),
      Titulo("AgregarTitulo", tc::kAgregarTitulo),
      Titulo("EliminarTitulo", tc::kEliminarTitulo),
      Titulo("CancelarTitulo", tc::kCancelar),
      Titulo("AplicarTitulo", tc::kAplicarTitulo),
      Encabezado("GridTPC", 0, {Slot(tc::kColumna)}),
      Encabezado("GridTPC", 1, {Slot(tc::kTitulo)}),
  };
}

// Runs each time a processing window is built, so a window whose rows are already present is
// skipped rather than registered twice.
void RegistrarTitulosComedor(RegistroTitulos& registro) {
  if (registro.Filas(kVentanaComedor).empty()) registro.Registrar(kVentanaComedor, FilasTitulosComedor());
  if (registro.Filas(kVentanaComeProc).empty()) registro.Registrar(kVentanaComeProc, FilasTitulosComeProc());
}

}  // namespace vw
