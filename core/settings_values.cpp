/*
 * Overwrites seven report parameters in place; ComedorDiariosAsistencia and the two "[Procesos]"
 * flags keep their values.
 */
#include "core/settings_values.h"

namespace vw {

void FijarProcesosPorDefecto(ValoresAjustes& v) {
  v.MinimoExcedente = 30;
  v.ModuloExcedente = 30;
  v.ToleranciaModulo = 5;
  v.SoloPrimeraYUltima = 0;
  v.ComedorComoPresencia = 0;
  v.ValeCodigoFichada = 0;
  v.ToleranciaTarde = 5;
}

}  // namespace vw
