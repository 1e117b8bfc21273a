/*
 * Gathers the lines each serial is configured on, then has RepartirSueltosSinBorrar settle the
 * damage in the records of serials that several lines share, tracing those where something went.
 * The whole list is read before any record is changed.
 */
#include "punches/unerased_shared_serial.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "config/configured_clock.h"
#include "core/logs.h"
#include "platform/log_text.h"
#include "platform/runtime.h"
#include "punches/punch_separator_file.h"
#include "punches/unerased_record.h"
#include "punches/unerased_record_file.h"

namespace vw {

void RepartirSinBorrarCompartidos(const Entorno& entorno, const EstadoConfiguracion& relojes) {
  // The lines each serial is configured on.
  std::map<std::string, std::vector<std::string>> lineas;
  for (int i = 1; i <= relojes.CantConfig && TablaRelojes::IndiceValido(i); ++i) {
    const RelojConfigurado r = LeerReloj(relojes.ConfiguracionArchivo[i]);
    const std::string serie = Trim(r.serie);
    // One such serial ends the whole pass, for the other clocks too: the lines per serial would be
    // incomplete.
    if (serie.empty() || serie.find('_') != std::string::npos) return;
    std::vector<std::string>& suyas = lineas[SerieCincoDigitos(serie)];
    // A repeated line counts once: lines A, A and B under one serial give two, while A and A give
    // one and are passed over below.
    if (std::find(suyas.begin(), suyas.end(), r.linea) == suyas.end()) suyas.push_back(r.linea);
  }
  const std::vector<std::string> conRegistro = SeriesSinBorrar(entorno);
  for (const auto& [serie, suyas] : lineas) {
    // The search matches only if SeriesSinBorrar gives serials in the form SerieCincoDigitos gave
    // these keys.
    if (suyas.size() < 2 || std::find(conRegistro.begin(), conRegistro.end(), serie) == conRegistro.end()) continue;
    if (RepartirSueltosSinBorrar(entorno, serie, suyas))
      GrabarTrace(entorno, "Registro da\xF1" "ado de fichadas guardadas sin borrar de " + TextoDeLog(serie) +
                               " que no dice de cu\xE1l de los " + std::to_string(suyas.size()) +
                               " relojes con ese n\xFAmero de serie es: quitado; cada uno sin registro propio "
                               "avisar\xE1 que sus fichadas pueden escribirse dos veces");
  }
}

}  // namespace vw
