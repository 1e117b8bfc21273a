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

// The clocks behind a module, as their records know them (each configured
// clock of a serial and line once); none while one of them has no serial
// yet.
std::optional<std::vector<RelojSinBorrar>> RelojesDetrasDeModulo(const EstadoConfiguracion& relojes) {
  std::vector<RelojSinBorrar> r;
  for (int i = 1; i <= relojes.CantConfig && TablaRelojes::IndiceValido(i); ++i) {
    const RelojConfigurado c = LeerReloj(relojes.ConfiguracionArchivo[i]);
    if (!c.detrasDeModulo) continue;
    const std::string serie = Trim(c.serie);
    if (serie.empty() || serie.find('_') != std::string::npos) return std::nullopt;
    if (serie == kSerieSinBorrarModulos) continue;
    RelojSinBorrar reloj = RelojSinBorrarDe(relojes, i, serie);
    const bool visto = std::any_of(r.begin(), r.end(), [&](const RelojSinBorrar& x) {
      return x.serie == reloj.serie && x.linea == reloj.linea;
    });
    if (!visto) r.push_back(std::move(reloj));
  }
  return r;
}

// The clock behind the module takes the common record as its own.
bool Tomar(const Entorno& entorno, const FichadasSinBorrar& registro, const RelojSinBorrar& reloj) {
  if (!GuardarSinBorrar(entorno, reloj, registro)) return false;
  GrabarTrace(entorno, "Registro de fichadas guardadas sin borrar de los relojes detr\xE1s de m\xF3" "dulo pasado "
                       "al reloj " + TextoDeLog(reloj.serie));
  return true;
}

// Each clock without a record of its own keeps a word instead: its next
// read says that its punches may be written twice, and why.
bool Perder(const Entorno& entorno, const std::vector<RelojSinBorrar>& relojes) {
  for (const RelojSinBorrar& reloj : relojes) {
    const ConsultaSinBorrar propio = ConsultarSinBorrar(entorno, reloj);
    if (propio.registro || propio.dano != DanoSinBorrar::Ninguno) continue;
    FichadasSinBorrar aviso;
    aviso.aviso = AvisoSinBorrar::Modulos;
    if (!GuardarSinBorrar(entorno, reloj, aviso)) return false;
  }
  GrabarTrace(entorno, "Registro de fichadas guardadas sin borrar de los relojes detr\xE1s de m\xF3" "dulo sin "
                       "reloj propio: cada uno avisar\xE1 que sus fichadas pueden escribirse dos veces");
  return true;
}

}  // namespace

bool RepartirSinBorrarDeModulos(const Entorno& entorno, const EstadoConfiguracion& relojes) {
  if (!Contiene(SeriesSinBorrar(entorno), kSerieSinBorrarModulos)) return true;
  const std::optional<std::vector<RelojSinBorrar>> detras = RelojesDetrasDeModulo(relojes);
  if (!detras) return false;
  if (detras->empty()) return true;
  const ConsultaSinBorrar comun = ConsultarSinBorrar(entorno, kSerieSinBorrarModulos);
  // A clock that has a record of its own already keeps it: the common one
  // may not be laid over it.
  bool unoSinPropio = detras->size() == 1;
  if (unoSinPropio) {
    const ConsultaSinBorrar propio = ConsultarSinBorrar(entorno, detras->front());
    unoSinPropio = !propio.registro && propio.dano == DanoSinBorrar::Ninguno;
  }
  const bool tomado = unoSinPropio && comun.registro && Tomar(entorno, *comun.registro, detras->front());
  if (!tomado && !Perder(entorno, *detras)) return false;
  return OlvidarSinBorrar(entorno, kSerieSinBorrarModulos);
}

}  // namespace vw
