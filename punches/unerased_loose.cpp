#include "punches/unerased_loose.h"

#include <algorithm>
#include <cstdio>

#include "core/logs.h"
#include "platform/log_text.h"
#include "punches/unerased_record_file.h"

namespace vw {

namespace {

// How many punches a record speaks of: those saved, or those the clock may
// still hold after an erase.
int Fichadas(const FichadasSinBorrar& r) {
  return std::max(r.registros, static_cast<int>(r.quedadas.size()));
}

}  // namespace

const std::string& LineaDeSuReloj(const FichadasSinBorrar& r) { return r.suelto ? r.sueltoDe : r.linea; }

std::vector<FichadaQuedada> QuedadasQuePuedenVolver(const FichadasSinBorrar& r) {
  const size_t n = std::min(r.quedadas.size(), static_cast<size_t>(std::max(0, FichadasQuePuedenVolver(r))));
  return std::vector<FichadaQuedada>(r.quedadas.end() - static_cast<std::ptrdiff_t>(n), r.quedadas.end());
}

int FichadasQuePuedenVolver(const FichadasSinBorrar& r) {
  if (!r.borradoAcusado) return Fichadas(r);
  return r.conservadas ? std::min(r.conservadas->cantidad, Fichadas(r)) : 0;
}

bool DeNingunReloj(const FichadasSinBorrar& r, const RelojSinBorrar& reloj) {
  if (r.serie != reloj.serie || !ConFichadas(r)) return false;
  if (r.suelto) return true;
  if (reloj.linea.empty()) return false;
  return r.linea.empty() ||
         (r.linea != reloj.linea && std::find(reloj.otras.begin(), reloj.otras.end(), r.linea) == reloj.otras.end());
}

std::vector<FichadasSinBorrar> AcotarSueltos(std::vector<FichadasSinBorrar>& registros, const RelojSinBorrar& reloj,
                                             const std::vector<size_t>& enEspera) {
  std::vector<size_t> sueltos;
  for (size_t i = 0; i < registros.size(); ++i)
    if (DeNingunReloj(registros[i], reloj) && std::find(enEspera.begin(), enEspera.end(), i) == enEspera.end())
      sueltos.push_back(i);
  if (sueltos.size() <= kSueltosPorSerie) return {};
  // The order in which they go: first those whose clock acknowledged the
  // erase of their punches and said it held none of them after it (those
  // some clock showed it does not hold first), then the oldest; one made
  // loose by an earlier version, or of a line no clock has, tells no moment
  // and counts as the oldest.
  const auto ninguna = [](const FichadasSinBorrar& r) { return r.borradoAcusado && FichadasQuePuedenVolver(r) == 0; };
  std::stable_sort(sueltos.begin(), sueltos.end(), [&](size_t a, size_t b) {
    const FichadasSinBorrar& x = registros[a];
    const FichadasSinBorrar& y = registros[b];
    if (ninguna(x) != ninguna(y)) return ninguna(x);
    if (x.vistoPor.empty() != y.vistoPor.empty()) return !x.vistoPor.empty();
    return x.sueltoDesde < y.sueltoDesde;
  });
  sueltos.resize(sueltos.size() - kSueltosPorSerie);
  std::sort(sueltos.begin(), sueltos.end());
  std::vector<FichadasSinBorrar> van;
  for (auto i = sueltos.rbegin(); i != sueltos.rend(); ++i) {
    van.insert(van.begin(), std::move(registros[*i]));
    registros.erase(registros.begin() + static_cast<std::ptrdiff_t>(*i));
  }
  return van;
}

bool CambiarSueltosSinBorrar(const Entorno& entorno, const RelojSinBorrar& reloj,
                             const std::function<bool(FichadasSinBorrar&)>& cambio) {
  return CambiarArchivoSinBorrar(entorno, reloj, [&](ContenidoSinBorrar& c) {
    bool cambiado = false;
    for (FichadasSinBorrar& r : c.registros)
      if (DeNingunReloj(r, reloj)) cambiado = cambio(r) || cambiado;
    return cambiado;
  });
}

std::string MomentoSuelto(const Entorno& entorno) {
  const FechaHora f = entorno.tiempo.Ahora();
  char t[24];
  std::snprintf(t, sizeof t, "%04d%02d%02d%02d%02d%02d", f.anio, f.mes, f.dia, f.hora, f.minuto, f.segundo);
  return t;
}

void AnotarSueltosDescartados(const Entorno& entorno, const RelojSinBorrar& reloj,
                              const std::vector<FichadasSinBorrar>& descartados) {
  for (const FichadasSinBorrar& r : descartados) {
    const std::string& linea = LineaDeSuReloj(r);
    const std::string cual = "el registro de " + std::to_string(Fichadas(r)) + " fichadas guardadas sin borrar " +
                             (linea.empty() ? std::string("que no dice su l\xEDnea")
                                            : "de la l\xEDnea " + TextoDeLog(linea));
    const std::string porque = "su n\xFAmero de serie tiene m\xE1s de " + std::to_string(kSueltosPorSerie) +
                               " de relojes que no est\xE1n en su l\xEDnea";
    // Its clock acknowledged their erase and said it held none of them
    // after it (or it keeps none, only where a ring's read stood): none can
    // be written twice, and there is nothing to say. One its clock may
    // still hold punches of is said, with how many, from the file that keeps
    // the drop until then.
    const int pueden = FichadasQuePuedenVolver(r);
    if (pueden == 0) {
      GrabarTrace(entorno, "Reloj " + reloj.serie + ": se quita " + cual +
                               (r.borradoAcusado ? ", cuyo borrado su reloj confirm\xF3: " : ": ") + porque);
      continue;
    }
    GrabarTrace(entorno, "Reloj " + reloj.serie + ": se descarta " + cual +
                             ", de un reloj que no est\xE1 en ella: " + porque + "; si ese reloj a\xFAn tiene " +
                             std::to_string(pueden) + " de ellas, se escribir\xE1n otra vez");
  }
}

}  // namespace vw
