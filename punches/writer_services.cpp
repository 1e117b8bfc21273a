/*
 * Builds the set of functions the punch-file writer calls, binding the cipher's constants and
 * random source when the set is made.
 */
#include "punches/writer_services.h"

#include "punches/excel_export.h"
#include "punches/first_last_filter.h"

namespace vw {

ConstantesCifrado ConstantesDeAjustes(const std::array<int, 4>& valores) {
  // Only the low eight bits are kept: 300 becomes 44.
  auto byte = [](int v) { return static_cast<uint8_t>(v & 0xFF); };
  return ConstantesCifrado{byte(valores[0]), byte(valores[1]), byte(valores[2]), byte(valores[3])};
}

ServiciosEscritor ServiciosEscritorPrograma(const Entorno& entorno,
                                            const std::array<int, 4>& constantesCifrado) {
  ServiciosEscritor s;
  s.DejarPrimeraYUltima = [](const std::filesystem::path& captura) {
    return DejarPrimeraYUltima(captura);
  };
  // Both are captured by value, so the function does not depend on constantesCifrado outliving
  // this call.
  s.EncriptarArchivo = [constantes = ConstantesDeAjustes(constantesCifrado),
                        azar = AzarDelSistema()](const std::filesystem::path& destino, std::string_view bloque) {
    return EncriptarArchivo(destino, bloque, constantes, azar);
  };
  s.PasarAExcel = ServicioExcel(entorno);
  return s;
}

}  // namespace vw
