#include "session/parameter_backups.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "config/configured_clock.h"
#include "link/memory.h"
#include "platform/cp1252.h"
#include "platform/program_folder.h"
#include "platform/runtime.h"
#include "platform/text_file.h"
#include "punches/punch_separator_file.h"

namespace vw {

namespace {

constexpr char kMarcaDueno = '*';

bool Existe(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::exists(p, ec);
}

// A backup file of the folder: its name, time and the clock it names as
// its own.
struct ArchivoRespaldo {
  std::string nombre;
  std::filesystem::file_time_type fecha{};
  std::optional<GuardadoPara> dueno;  // nothing: it names none
};

// The clock a backup's first line names, if it names one: its line, and
// its location after a second tab (an earlier version wrote none).
std::optional<GuardadoPara> DuenoNombrado(const std::vector<std::string>& lineas) {
  if (lineas.empty() || lineas.front().empty() || lineas.front().front() != kMarcaDueno) return std::nullopt;
  const std::string& l = lineas.front();
  const size_t tab = l.find('\t');
  if (tab == std::string::npos) return std::nullopt;
  const size_t otro = l.find('\t', tab + 1);
  if (otro == std::string::npos) return GuardadoPara{l.substr(tab + 1)};
  return GuardadoPara{l.substr(tab + 1, otro - tab - 1), l.substr(otro + 1)};
}

// The backups of `serie`, in the folder's order.
std::vector<ArchivoRespaldo> Respaldos(const Entorno& entorno, std::string_view serie) {
  std::vector<ArchivoRespaldo> r;
  for (const std::string& a : RespaldosDeSerie(entorno, serie)) {
    std::error_code ec;
    const auto fecha = std::filesystem::last_write_time(entorno.carpeta / a, ec);
    if (ec) continue;
    const auto lineas = LeerLineas(entorno.carpeta / a);
    r.push_back({a, fecha, lineas ? DuenoNombrado(*lineas) : std::nullopt});
  }
  return r;
}

// Those of them that `tomar` takes, newest first: of two of one time, the
// first in the folder's order.
template <typename Tomar>
std::vector<std::string> DelMasNuevo(const std::vector<ArchivoRespaldo>& respaldos, Tomar tomar) {
  std::vector<const ArchivoRespaldo*> tomados;
  for (const ArchivoRespaldo& r : respaldos)
    if (tomar(r)) tomados.push_back(&r);
  std::stable_sort(tomados.begin(), tomados.end(),
                   [](const ArchivoRespaldo* a, const ArchivoRespaldo* b) { return a->fecha > b->fecha; });
  std::vector<std::string> nombres;
  for (const ArchivoRespaldo* r : tomados) nombres.push_back(r->nombre);
  return nombres;
}

// The newest of them that `tomar` takes; "" when there is none.
template <typename Tomar>
std::string MasNuevo(const std::vector<ArchivoRespaldo>& respaldos, Tomar tomar) {
  const std::vector<std::string> nombres = DelMasNuevo(respaldos, tomar);
  return nombres.empty() ? std::string() : nombres.front();
}

// The number a backup's name carries ("par" serial "." three digits, in
// any case), or nothing.
std::optional<int> NumeroDeRespaldo(std::string_view nombre, std::string_view serie) {
  const std::string prefijo = UCase("par" + std::string(serie) + ".");
  if (nombre.size() != prefijo.size() + 3 || UCase(nombre.substr(0, prefijo.size())) != prefijo) return std::nullopt;
  int numero = 0;
  for (char c : nombre.substr(prefijo.size())) {
    if (c < '0' || c > '9') return std::nullopt;
    numero = numero * 10 + (c - '0');
  }
  return numero;
}

// A name for a new backup that no file has: the number after the highest
// the serial's backups carry (999 followed by 000), the next free one when
// that is taken. Two clocks may report one serial, and the folder may have
// been copied without its files' times: a name taken by time could be
// another clock's backup, which the new one would replace. "" when every
// number is taken.
std::string NombreLibre(const Entorno& entorno, std::string_view serie, const std::vector<ArchivoRespaldo>& respaldos) {
  constexpr int kNumeros = 1000;
  std::vector<bool> tomado(kNumeros, false);
  int mayor = -1;
  for (const ArchivoRespaldo& r : respaldos)
    if (const auto numero = NumeroDeRespaldo(r.nombre, serie)) {
      tomado[static_cast<size_t>(*numero)] = true;
      mayor = std::max(mayor, *numero);
    }
  for (int k = 1; k <= kNumeros; ++k) {
    const int numero = (mayor + k) % kNumeros;
    const std::string nombre = "par" + std::string(serie) + "." + Right("00" + std::to_string(numero), 3);
    if (!tomado[static_cast<size_t>(numero)] && !Existe(entorno.Archivo(nombre))) return nombre;
  }
  return "";
}

}  // namespace

NombresRespaldo NombrarRespaldos(const Entorno& entorno, std::string_view serie, ComunDeModulos comun,
                                 const DuenoRespaldos& dueno) {
  NombresRespaldo n;
  const std::vector<ArchivoRespaldo> respaldos = Respaldos(entorno, serie);
  const auto deQuien = [&](const ArchivoRespaldo& r) {
    return DeQuienEsLoGuardado(r.dueno.value_or(GuardadoPara{}), dueno);
  };
  const auto suyo = [&](const ArchivoRespaldo& r) {
    const DeQuienEs de = deQuien(r);
    return de == DeQuienEs::DeSuLinea || de == DeQuienEs::DeSuUbicacion;
  };
  // Its own first; then, as the only clock of its serial, those of a line
  // no configured clock has, or of none.
  n.anteriores = DelMasNuevo(respaldos, suyo);
  for (std::string& a :
       DelMasNuevo(respaldos, [&](const ArchivoRespaldo& r) { return deQuien(r) == DeQuienEs::SoloConSuSerie; }))
    n.anteriores.push_back(std::move(a));
  if (!n.anteriores.empty()) n.anterior = n.anteriores.front();
  if (n.anterior.empty())
    n.ajeno = MasNuevo(respaldos, [&](const ArchivoRespaldo& r) { return deQuien(r) == DeQuienEs::Incierto; });
  n.nuevo = NombreLibre(entorno, serie, respaldos);
  if (n.nuevo.empty()) {
    // Every number is taken: the clock's own oldest backup but its newest
    // makes way, never another clock's.
    const ArchivoRespaldo* viejo = nullptr;
    for (const ArchivoRespaldo& r : respaldos)
      if (suyo(r) && r.nombre != n.anterior && (viejo == nullptr || r.fecha < viejo->fecha))
        viejo = &r;
    if (viejo != nullptr) n.nuevo = viejo->nombre;
  }
  if (n.anterior.empty() && n.ajeno.empty() && comun != ComunDeModulos::NoAplica && serie != kDireccionModulos) {
    std::vector<std::string> viejos =
        DelMasNuevo(Respaldos(entorno, kDireccionModulos), [](const ArchivoRespaldo&) { return true; });
    n.heredado = !viejos.empty() && comun == ComunDeModulos::DelReloj;
    n.ajenoComun = !viejos.empty() && !n.heredado;
    if (n.heredado) {
      n.anteriores = std::move(viejos);
      n.anterior = n.anteriores.front();
    } else if (n.ajenoComun) {
      n.ajeno = viejos.front();
    }
  }
  return n;
}

RevisionRespaldo RevisarRespaldo(const std::vector<std::string>& lineas, const std::vector<RangoRespaldo>& rangos,
                                 const TablaTextos& textos) {
  RevisionRespaldo r;
  const auto defecto = [&](DefectoRespaldo d, std::string etiqueta, int linea) {
    r.defecto = d;
    r.etiqueta = std::move(etiqueta);
    r.linea = linea;
    r.escrituras.clear();
    return r;
  };
  std::vector<bool> vista(rangos.size(), false);
  bool algo = false;
  for (size_t i = 0; i < lineas.size(); ++i) {
    const std::string& l = lineas[i];
    const int numero = static_cast<int>(i) + 1;
    if (l.empty() || (i == 0 && l.front() == kMarcaDueno)) continue;
    algo = true;
    size_t k = 0;
    while (k < rangos.size() && !(l.size() >= 4 && l.compare(0, 4, textos[rangos[k].texto]) == 0)) ++k;
    if (k == rangos.size()) return defecto(DefectoRespaldo::LineaAjena, "", numero);
    const RangoRespaldo& rango = rangos[k];
    // A range kept and never written back tells nothing of the block.
    if (!rango.bloque) continue;
    const std::string& etiqueta = textos[rango.texto];
    if (vista[k]) return defecto(DefectoRespaldo::LineaRepetida, etiqueta, numero);
    vista[k] = true;
    const std::string_view datos = std::string_view(l).substr(4);
    if (datos.size() != 2 * static_cast<size_t>(rango.bytes) || !EsHex(datos))
      return defecto(DefectoRespaldo::LineaDanada, etiqueta, numero);
    r.escrituras.push_back(l);
  }
  for (size_t k = 0; k < rangos.size(); ++k) {
    if (!rangos[k].bloque || vista[k]) continue;
    return defecto(algo ? DefectoRespaldo::FaltaLinea : DefectoRespaldo::Vacio, algo ? textos[rangos[k].texto] : "",
                   0);
  }
  return r;
}

RevisionRespaldo RevisarRespaldo(const Entorno& entorno, const std::string& archivo,
                                 const std::vector<RangoRespaldo>& rangos, const TablaTextos& textos) {
  const auto lineas = LeerLineas(entorno.Archivo(archivo));
  if (!lineas) {
    RevisionRespaldo r;
    r.defecto = DefectoRespaldo::Ilegible;
    return r;
  }
  return RevisarRespaldo(*lineas, rangos, textos);
}

std::string LineaDeDueno(std::string_view serie, std::string_view linea, std::string_view ubicacion) {
  std::string l = std::string(1, kMarcaDueno) + std::string(serie) + "\t" + std::string(linea);
  if (!ubicacion.empty()) l += "\t" + std::string(ubicacion);
  return l;
}

bool NombrarDueno(const Entorno& entorno, const std::string& archivo, std::string_view serie,
                  std::string_view linea, std::string_view ubicacion) {
  const auto ruta = entorno.Archivo(archivo);
  if (!Existe(ruta)) return true;
  auto lineas = LeerLineas(ruta);
  if (!lineas) return false;
  if (DuenoNombrado(*lineas)) lineas->erase(lineas->begin());
  lineas->insert(lineas->begin(), LineaDeDueno(serie, linea, ubicacion));
  return EscribirLineas(ruta, *lineas);
}

bool RespaldosIguales(const std::vector<std::string>& anterior, const std::vector<std::string>& nuevo) {
  std::string ultimo;
  for (size_t i = 0; i < anterior.size(); ++i) {
    if (i < nuevo.size()) ultimo = nuevo[i];
    if (anterior[i] != ultimo) return false;
  }
  return true;
}

void CompararRespaldos(const Entorno& entorno, const std::string& nuevo, const std::string& anterior,
                       const std::vector<RangoRespaldo>& rangos, const TablaTextos& textos) {
  if (nuevo.empty() || anterior.empty()) return;
  const auto rutaNuevo = entorno.Archivo(nuevo);
  const auto rutaAnterior = entorno.Archivo(anterior);
  if (!Existe(rutaNuevo) || !Existe(rutaAnterior)) return;
  // One file under two spellings says nothing new of itself, and is the
  // clock's only backup.
  std::error_code ec;
  if (std::filesystem::equivalent(rutaNuevo, rutaAnterior, ec) || ec) return;
  const auto a = LeerLineas(rutaAnterior);
  const auto n = LeerLineas(rutaNuevo);
  if (!a || !n) return;
  if (RevisarRespaldo(*a, rangos, textos).defecto != DefectoRespaldo::Ninguno) return;
  if (RespaldosIguales(*a, *n)) {
    std::error_code ec;
    std::filesystem::remove(rutaNuevo, ec);
  }
}

std::vector<std::string> RespaldosDeSerie(const Entorno& entorno, std::string_view serie) {
  return ListarArchivos(entorno.carpeta, "par" + std::string(serie) + ".*");
}

std::vector<std::string> MudarRespaldos(const Entorno& entorno, const std::vector<CambioDeLinea>& cambios,
                                        const std::function<bool(const std::string&)>& mudable) {
  std::vector<std::string> fallidos;
  std::vector<std::string> series;
  for (const CambioDeLinea& c : cambios)
    if (std::find(series.begin(), series.end(), c.serie) == series.end()) series.push_back(c.serie);
  for (const std::string& serie : series) {
    for (const ArchivoRespaldo& r : Respaldos(entorno, serie)) {
      if (!r.dueno || (mudable && !mudable(r.nombre))) continue;
      const CambioDeLinea* c = CambioDe(cambios, serie, *r.dueno);
      if (c == nullptr) continue;
      // One that named no location names its clock's from now on: under
      // the line it leaves, another clock may come to stand.
      if (GuardadoPara{c->despues, c->ubicacionDespues} == *r.dueno) continue;
      if (!NombrarDueno(entorno, r.nombre, serie, c->despues, c->ubicacionDespues)) {
        fallidos.push_back(r.nombre);
        continue;
      }
      std::error_code ec;
      std::filesystem::last_write_time(entorno.carpeta / r.nombre, r.fecha, ec);
    }
  }
  return fallidos;
}

DuenoRespaldos DuenoDeRespaldos(const EstadoConfiguracion& config, int indice, const RelojSinBorrar& suyo) {
  DuenoRespaldos d{suyo.linea, suyo.otras, suyo.ubicacion, suyo.ubicacionesDeOtras};
  // Another clock known to report the serial on this very line (one put
  // there for a while): what names the line alone may be either's.
  const std::string serie = SerieCincoDigitos(suyo.serie);
  for (int i = 1; !suyo.linea.empty() && i <= config.CantConfig && TablaRelojes::IndiceValido(i); ++i) {
    if (i == indice) continue;
    const RelojConfigurado otro = LeerReloj(config.ConfiguracionArchivo[i]);
    if (otro.linea == suyo.linea && SerieCincoDigitos(Trim(otro.serie)) == serie) d.lineaCompartida = true;
  }
  return d;
}

}  // namespace vw
