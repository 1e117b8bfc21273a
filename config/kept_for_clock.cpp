#include "config/kept_for_clock.h"

#include <algorithm>

#include "config/configured_clock.h"
#include "platform/runtime.h"

namespace vw {

DeQuienEs DeQuienEsLoGuardado(std::string_view guardadoEn, std::string_view linea,
                              const std::vector<std::string>& otras) {
  if (!guardadoEn.empty() && guardadoEn == linea) return DeQuienEs::DeSuLinea;
  if (!guardadoEn.empty() && std::find(otras.begin(), otras.end(), guardadoEn) != otras.end())
    return DeQuienEs::DeOtro;
  return otras.empty() ? DeQuienEs::SoloConSuSerie : DeQuienEs::Incierto;
}

namespace {

bool Contiene(const std::vector<std::string>& v, std::string_view t) {
  return std::find(v.begin(), v.end(), t) != v.end();
}

bool SerieConocida(const std::string& serie) { return !serie.empty() && serie.find('_') == std::string::npos; }

// The record of `tabla` that the clocks file gave from its clock line
// `lugar`; none when no record or several do.
const ConfiguracionReloj* DelLugar(const TablaRelojes& tabla, int lugar) {
  const ConfiguracionReloj* hallado = nullptr;
  for (int i = 1; TablaRelojes::IndiceValido(i); ++i) {
    const ConfiguracionReloj& r = tabla[i];
    if (r.Libre() || r.lineaEnArchivo != lugar) continue;
    if (hallado != nullptr) return nullptr;
    hallado = &r;
  }
  return hallado;
}

// No record of `tabla` but `suyo` that may report `serie` (its serial, or
// one not known yet) has the location `ubicacion`.
bool UbicacionSola(const TablaRelojes& tabla, const ConfiguracionReloj& suyo, const std::string& serie,
                   const std::string& ubicacion) {
  if (ubicacion.empty()) return false;
  for (int i = 1; TablaRelojes::IndiceValido(i); ++i) {
    const ConfiguracionReloj& r = tabla[i];
    if (r.Libre() || &r == &suyo) continue;
    const RelojConfigurado otro = LeerReloj(r);
    const std::string s = Trim(otro.serie);
    if ((!SerieConocida(s) || s == serie) && Trim(otro.ubicacion) == ubicacion) return false;
  }
  return true;
}

}  // namespace

DeQuienEs DeQuienEsLoGuardado(const GuardadoPara& g, const RelojYOtros& r) {
  const bool deOtro = !g.ubicacion.empty() && Contiene(r.ubicacionesDeOtras, g.ubicacion);
  if (!g.ubicacion.empty() && g.ubicacion == r.ubicacion && !deOtro)
    return !g.linea.empty() && g.linea == r.linea ? DeQuienEs::DeSuLinea : DeQuienEs::DeSuUbicacion;
  if (deOtro && g.ubicacion != r.ubicacion) return DeQuienEs::DeOtro;
  const DeQuienEs porLinea = DeQuienEsLoGuardado(g.linea, r.linea, r.otras);
  if ((r.otras.empty() && !r.lineaCompartida) || porLinea == DeQuienEs::DeOtro) return porLinea;
  // Of its line, while another clock may report the serial: the clock's
  // only when nothing it tells names another clock, and no other is on
  // that line.
  const bool suyaONinguna = g.ubicacion.empty() || g.ubicacion == r.ubicacion;
  if (porLinea == DeQuienEs::DeSuLinea && suyaONinguna && !r.lineaCompartida) return DeQuienEs::DeSuLinea;
  return DeQuienEs::Incierto;
}

std::vector<CambioDeLinea> CambiosDeLinea(const TablaRelojes& antes, const TablaRelojes& despues, int cantidad) {
  std::vector<CambioDeLinea> cambios;
  for (int i = 1; i <= cantidad && TablaRelojes::IndiceValido(i); ++i) {
    const ConfiguracionReloj& nuevo = despues[i];
    if (nuevo.Libre() || nuevo.lineaEnArchivo <= 0) continue;
    // Two records of the new table from one line of the file: which of
    // them is the clock that was there cannot be told.
    if (DelLugar(despues, nuevo.lineaEnArchivo) != &nuevo) continue;
    const ConfiguracionReloj* viejo = DelLugar(antes, nuevo.lineaEnArchivo);
    if (viejo == nullptr) continue;
    const RelojConfigurado a = LeerReloj(*viejo);
    const RelojConfigurado d = LeerReloj(nuevo);
    const std::string serie = Trim(d.serie);
    const std::string ubicacionAntes = Trim(a.ubicacion), ubicacionDespues = Trim(d.ubicacion);
    if (!SerieConocida(serie) || Trim(a.serie) != serie || (a.linea == d.linea && ubicacionAntes == ubicacionDespues))
      continue;
    cambios.push_back({serie, a.linea, d.linea, ubicacionAntes, ubicacionDespues,
                       UbicacionSola(antes, *viejo, serie, ubicacionAntes)});
  }
  return cambios;
}

std::optional<std::string> LineaMudada(const std::vector<CambioDeLinea>& cambios, std::string_view serie,
                                       std::string_view linea) {
  const std::string s = Trim(serie);
  for (const CambioDeLinea& c : cambios)
    if (c.serie == s && c.antes == linea && c.antes != c.despues) return c.despues;
  return std::nullopt;
}

const CambioDeLinea* CambioDe(const std::vector<CambioDeLinea>& cambios, std::string_view serie,
                              const GuardadoPara& g) {
  const std::string s = Trim(serie);
  const CambioDeLinea* porUbicacion = nullptr;
  int porUbicacionVeces = 0;
  for (const CambioDeLinea& c : cambios) {
    if (c.serie != s) continue;
    if (!g.linea.empty() && c.antes == g.linea && (g.ubicacion.empty() || g.ubicacion == c.ubicacionAntes)) return &c;
    if (c.ubicacionSola && !g.ubicacion.empty() && g.ubicacion == c.ubicacionAntes) {
      porUbicacion = &c;
      ++porUbicacionVeces;
    }
  }
  return porUbicacionVeces == 1 ? porUbicacion : nullptr;
}

}  // namespace vw
