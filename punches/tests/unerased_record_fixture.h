#pragma once
// A whole record of punches saved and not yet erased, as the tests of the
// record and of its carrying over make one, and what tests of sessions look
// for among the records kept.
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

// Record `i` (1 to 9) of those a clock on `linea` leaves loose, one a
// capture, while another clock of its serial is never reached: the clock
// acknowledged the erase of its one punch, said it held none after it, and
// its next read showed none; made loose on the 1i-th of June 2024.
inline FichadasSinBorrar SueltoAcusadoDe(const std::string& serie, const std::string& linea, int i) {
  FichadasSinBorrar r;
  r.serie = serie;
  r.resumen = ResumenBytes("");
  r.quedadas = {{ResumenBytes(std::to_string(i)).substr(0, 16), true}};
  r.suelto = true;
  r.sueltoDe = linea;
  r.sueltoDesde = "2024061" + std::to_string(i) + "090000";
  r.vistoPor = {linea};
  r.borradoPropio = r.borradoAcusado = true;
  return r;
}

// The first loose record whose clock acknowledged the erase of its punches
// (ClaveSinBorrar of it); "" when there is none.
inline std::string SueltoAcusado(const Entorno& entorno) {
  for (const FichadasSinBorrar& r : LeerSinBorrar(entorno))
    if (r.suelto && r.borradoAcusado) return ClaveSinBorrar(r);
  return {};
}

// Whether the record `clave` (ClaveSinBorrar) is still kept.
inline bool SigueElRegistro(const Entorno& entorno, const std::string& clave) {
  for (const FichadasSinBorrar& r : LeerSinBorrar(entorno))
    if (ClaveSinBorrar(r) == clave) return true;
  return false;
}

}  // namespace vw
