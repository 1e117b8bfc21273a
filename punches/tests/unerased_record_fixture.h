#pragma once
// A whole record of punches saved and not yet erased, as the tests of the
// record and of its carrying over make one.
#include <string>

#include "punches/unerased_record.h"

namespace vw {

// `registros` punches, all of them in the history and the punch file.
inline FichadasSinBorrar RegistroDePrueba(const std::string& serie, int registros) {
  FichadasSinBorrar r;
  r.serie = serie;
  r.registros = registros;
  r.resumen = std::string(64, 'A');
  r.enHistorico = registros;
  r.enArchivo = registros;
  return r;
}

}  // namespace vw
