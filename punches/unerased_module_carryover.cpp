#include "punches/unerased_module_carryover.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "config/configured_clock.h"
#include "core/logs.h"
#include "platform/log_text.h"
#include "platform/runtime.h"
#include "punches/unerased_list.h"
#include "punches/unerased_record.h"

namespace vw {

namespace {

bool Contiene(const std::vector<std::string>& v, std::string_view x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

// The configured serials of the clocks behind a module; none while one of
// them has no serial yet.
std::optional<std::vector<std::string>> SeriesDetrasDeModulo(const EstadoConfiguracion& relojes) {
  std::vector<std::string> series;
  for (int i = 1; i <= relojes.CantConfig && TablaRelojes::IndiceValido(i); ++i) {
    const RelojConfigurado r = LeerReloj(relojes.ConfiguracionArchivo[i]);
    if (!r.detrasDeModulo) continue;
    const std::string serie = Trim(r.serie);
    if (serie.empty() || serie.find('_') != std::string::npos) return std::nullopt;
    if (serie != kSerieSinBorrarModulos && !Contiene(series, serie)) series.push_back(serie);
  }
  return series;
}

// The clock behind the module takes the common record as its own.
bool Tomar(const Entorno& entorno, FichadasSinBorrar registro, const std::string& serie) {
  registro.serie = serie;
  if (!GuardarSinBorrar(entorno, registro)) return false;
  GrabarTrace(entorno, "Registro de fichadas guardadas sin borrar de los relojes detr\xE1s de m\xF3" "dulo pasado "
                       "al reloj " + TextoDeLog(serie));
  return true;
}

// Each clock without a record of its own gets one that says the common
// record may have been its: its next read says that its punches may be
// written twice, and why.
bool Perder(const Entorno& entorno, const std::vector<std::string>& series) {
  const std::vector<std::string> conRegistro = SeriesSinBorrar(entorno);
  for (const std::string& serie : series) {
    if (Contiene(conRegistro, serie)) continue;
    FichadasSinBorrar sinDueno;
    sinDueno.serie = serie;
    sinDueno.sinDueno = true;
    if (!GuardarSinBorrar(entorno, sinDueno)) return false;
  }
  GrabarTrace(entorno, "Registro de fichadas guardadas sin borrar de los relojes detr\xE1s de m\xF3" "dulo sin "
                       "reloj propio: cada uno avisar\xE1 que sus fichadas pueden escribirse dos veces");
  return true;
}

}  // namespace

bool RepartirSinBorrarDeModulos(const Entorno& entorno, const EstadoConfiguracion& relojes) {
  if (!Contiene(SeriesSinBorrar(entorno), kSerieSinBorrarModulos)) return true;
  const std::optional<std::vector<std::string>> series = SeriesDetrasDeModulo(relojes);
  if (!series) return false;
  if (series->empty()) return true;
  const ConsultaSinBorrar comun = ConsultarSinBorrar(entorno, kSerieSinBorrarModulos);
  // A clock that has a record of its own already keeps it: the common one
  // may not be laid over it.
  const bool unoSinPropio = series->size() == 1 && !Contiene(SeriesSinBorrar(entorno), series->front());
  const bool tomado = unoSinPropio && comun.registro && Tomar(entorno, *comun.registro, series->front());
  if (!tomado && !Perder(entorno, *series)) return false;
  return OlvidarSinBorrar(entorno, kSerieSinBorrarModulos);
}

}  // namespace vw
