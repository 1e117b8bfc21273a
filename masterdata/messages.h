#pragma once
// Messages of the master-data editors that the text table has no slot for,
// in the three languages of the program. "%1" and "%2" stand for the
// arguments.
#include <string>
#include <string_view>

#include "core/texts/tabla_textos.h"

namespace vw {

enum class MensajeMaestros {
  ArchivoLegajosInvalido,  // %1 the name
  ArchivoLegajosNoLeido,   // %1
  ArchivoLegajosNoGrabado, // %1
  EmpresasLlenas,          // %1 the capacity
  EmpresaConBarra,
  ArchivoCompartido,       // %1 the file, %2 the other company
  ArchivoNoEliminado,      // %1
  HorariosLlenos,          // %1 the capacity
  HorariosSobrantes,       // %1 the capacity, %2 the lines left out
  HorariosNoGrabados,      // %1 the file
  FeriadosNoGrabados,      // %1 the file
  ArchivoIlegible,         // %1 the file: it is there but could not be read
};

std::string TextoMaestros(MensajeMaestros m, int idioma, std::string_view a1 = {}, std::string_view a2 = {});

// Text 1144 ("... more than 1000 employees") with the editor's real limit.
std::string TextoCapacidadLegajos(const TablaTextos& textos, int capacidad);

}  // namespace vw
