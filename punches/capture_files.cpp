#include "punches/capture_files.h"

#include <algorithm>
#include <system_error>
#include <unordered_map>

#include "platform/log_text.h"
#include "platform/program_folder.h"
#include "platform/runtime.h"
#include "platform/text_file.h"
#include "punches/capture_line.h"
#include "punches/punch_output.h"

namespace vw {

namespace {

bool DosDigitos(std::string_view t, size_t p) {
  return p + 2 <= t.size() && t[p] >= '0' && t[p] <= '9' && t[p + 1] >= '0' && t[p + 1] <= '9';
}

int Numero(std::string_view t, size_t p) { return (t[p] - '0') * 10 + (t[p + 1] - '0'); }

// Writes the lines, or deletes the file when none is left.
bool Reescribir(const std::filesystem::path& archivo, const std::vector<std::string>& lineas) {
  if (!lineas.empty()) return EscribirLineas(archivo, lineas);
  std::error_code ec;
  std::filesystem::remove(archivo, ec);
  return !ec;
}

}  // namespace

std::filesystem::path RutaHistorico(const Entorno& entorno, std::string_view directorioACU) {
  std::string dir(directorioACU);
  if (dir.empty()) dir = "ACU\\";
  if (dir.back() != '\\' && dir.back() != '/') dir += '\\';
  return entorno.Archivo(dir + std::string(kArchivoHistorico));
}

bool AgregarHistorico(const Entorno& entorno, std::string_view directorioACU,
                      const std::vector<std::string>& lineas) {
  const auto ruta = RutaHistorico(entorno, directorioACU);
  CrearCarpeta(ruta.parent_path());
  std::error_code ec;
  if (std::filesystem::exists(ruta, ec))
    std::filesystem::permissions(ruta, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ec);
  if (lineas.empty()) return true;
  return AgregarLineas(ruta, lineas);
}

bool ValidarFyH(std::string_view t) {
  if (t.size() < 14 || t[2] != '/' || t[5] != '/' || t[8] != ' ' || t[11] != ':') return false;
  for (size_t p : {0u, 3u, 6u, 9u, 12u})
    if (!DosDigitos(t, p)) return false;
  return FechaValida(2000 + Numero(t, 6), Numero(t, 3), Numero(t, 0)) &&
         HoraValida(Numero(t, 9), Numero(t, 12), 0);
}

bool GuardarBadFichadas(const Entorno& entorno, std::string_view serie, const FechaHora& ahora,
                        const std::vector<std::string>& rechazadas) {
  if (rechazadas.empty()) return true;
  std::vector<std::string> bloque;
  bloque.push_back("-- Serie: " + TextoDeLog(serie));
  bloque.push_back("-- Comunicaci\xF3n: " + Format(ahora, "dd/MM/yyyy hh:nn:ss"));
  for (const std::string& l : rechazadas) bloque.push_back(TextoDeLog(l));
  bloque.emplace_back();
  return AgregarLineas(entorno.Archivo(kArchivoBadRegis), bloque);
}

std::vector<std::string> UnificarFichadas(const std::vector<std::string>& lineas,
                                          int digitosTarjeta) {
  std::vector<std::string> salida;
  std::string pendiente;
  bool unida = false;
  auto soltar = [&] {
    // A punch line that got no continuation is kept as it is rather than
    // lost: its card is incomplete, but the punch is there.
    if (!pendiente.empty() && !unida) salida.push_back(pendiente);
  };
  for (const std::string& linea : lineas) {
    const std::string codigo = Right(linea, 2);
    if (codigo != "26" && codigo != "27") {
      soltar();
      pendiente = linea;
      unida = false;
      continue;
    }
    if (pendiente.empty()) continue;
    const int64_t b = InStr(pendiente, " ");
    if (b < 1) continue;
    const std::string continuacion = Mid(linea, b - digitosTarjeta);
    salida.push_back(Right(Left(pendiente, b - 1), digitosTarjeta) +
                     Left(continuacion, static_cast<int64_t>(continuacion.size()) - 2) +
                     Right(pendiente, 2));
    unida = true;
  }
  soltar();
  return salida;
}

bool LineaDelReloj(std::string_view linea, std::string_view serie) {
  const auto campos = LeerLineaCaptura(linea);
  if (!campos || !CapturaCompleta(*campos)) return false;
  const std::string reloj = Trim(campos->reloj);
  const std::string propio = Trim(serie);
  if (reloj.empty() || propio.empty()) return false;
  if (SonDigitos(reloj) && SonDigitos(propio)) return ValorTarjeta(reloj) == ValorTarjeta(propio);
  return reloj == propio;
}

namespace {

// What "Perdidas.txt" holds: first the lines of clocks known by their
// serial alone (those whose serial no other configured clock reported when
// they were kept, and every line an earlier version wrote), then, for each
// clock that shares its serial with another, a line "*serial<TAB>line" and
// that clock's lines. Two clocks of one serial write the same clock field:
// only the line they are configured on tells whose a lost punch is.
constexpr char kMarcaGrupo = '*';

struct ContenidoPerdidas {
  struct Grupo {
    std::string serie, linea;
    std::vector<std::string> lineas;
  };
  std::vector<std::string> sueltas;
  std::vector<Grupo> grupos;
};

ContenidoPerdidas Interpretar(std::vector<std::string> lineas) {
  ContenidoPerdidas c;
  for (std::string& l : lineas) {
    const size_t tab = !l.empty() && l.front() == kMarcaGrupo ? l.find('\t') : std::string::npos;
    if (tab != std::string::npos) {
      c.grupos.push_back({l.substr(1, tab - 1), l.substr(tab + 1), {}});
      continue;
    }
    (c.grupos.empty() ? c.sueltas : c.grupos.back().lineas).push_back(std::move(l));
  }
  return c;
}

// The file's lines; a clock's mark goes once its lines are gone.
std::vector<std::string> Lineas(ContenidoPerdidas c) {
  std::vector<std::string> r = std::move(c.sueltas);
  for (ContenidoPerdidas::Grupo& g : c.grupos) {
    if (g.lineas.empty()) continue;
    r.push_back(std::string(1, kMarcaGrupo) + g.serie + "\t" + g.linea);
    r.insert(r.end(), std::make_move_iterator(g.lineas.begin()), std::make_move_iterator(g.lineas.end()));
  }
  return r;
}

// A line kept is the clock's when it names the clock's number and, kept
// for a clock of a shared serial, that clock was on the clock's line (or
// moved from it since: MudarPerdidas). Lines kept under a line no
// configured clock has stay, also for a clock now alone with its serial:
// they were kept under that line while another clock reported the serial,
// so the line is all that tells whose they are, and they may be those of a
// clock taken out for a while, to be given back when it is put back
// (PerdidasSinDueno says them meanwhile).
bool DeSuLinea(const ContenidoPerdidas::Grupo* g, const RelojSinBorrar& reloj) {
  return g == nullptr || reloj.linea.empty() || g->linea == reloj.linea;
}
bool DelReloj(const ContenidoPerdidas::Grupo* g, std::string_view linea, const RelojSinBorrar& reloj) {
  return DeSuLinea(g, reloj) && LineaDelReloj(linea, reloj.serie);
}

// The clock's lines, in the file's order.
std::vector<std::string> Propias(const ContenidoPerdidas& c, const RelojSinBorrar& reloj) {
  std::vector<std::string> r;
  for (const std::string& l : c.sueltas)
    if (DelReloj(nullptr, l, reloj)) r.push_back(l);
  for (const ContenidoPerdidas::Grupo& g : c.grupos)
    for (const std::string& l : g.lineas)
      if (DelReloj(&g, l, reloj)) r.push_back(l);
  return r;
}

// The clock's lines without one occurrence of each of `quitar` (the first
// ones, as the clock's lines were taken in the file's order), in one pass:
// a clock's list is counted once, and each line of the file is looked up.
void Quitar(ContenidoPerdidas& c, const RelojSinBorrar& reloj, const std::vector<std::string>& quitar) {
  std::unordered_map<std::string_view, size_t> porQuitar;
  porQuitar.reserve(quitar.size());
  for (const std::string& q : quitar) ++porQuitar[q];
  // A line that is one of the clock's own names its number: only where it
  // stands tells whether it is this clock's copy.
  const auto quitarDe = [&](const ContenidoPerdidas::Grupo* g, std::vector<std::string>& lineas) {
    std::erase_if(lineas, [&](const std::string& l) {
      const auto it = porQuitar.find(l);
      if (it == porQuitar.end() || it->second == 0 || !DeSuLinea(g, reloj)) return false;
      --it->second;
      return true;
    });
  };
  quitarDe(nullptr, c.sueltas);
  for (ContenidoPerdidas::Grupo& g : c.grupos) quitarDe(&g, g.lineas);
}

// The lines naming the clock's number kept under each line that may be
// its own but that no capture takes (DeSuLinea): a line no configured clock
// has, or none.
std::vector<PerdidasDeOtraLinea> SinDueno(const ContenidoPerdidas& c, const RelojSinBorrar& reloj) {
  std::vector<PerdidasDeOtraLinea> r;
  if (reloj.linea.empty()) return r;
  for (const ContenidoPerdidas::Grupo& g : c.grupos) {
    const DeQuienEs de = DeQuienEsLoGuardado(g.linea, reloj.linea, reloj.otras);
    if (de != DeQuienEs::SoloConSuSerie && de != DeQuienEs::Incierto) continue;
    const auto n = std::count_if(g.lineas.begin(), g.lineas.end(),
                                 [&](const std::string& l) { return LineaDelReloj(l, reloj.serie); });
    if (n == 0) continue;
    auto ya = std::find_if(r.begin(), r.end(), [&](const PerdidasDeOtraLinea& p) { return p.linea == g.linea; });
    if (ya == r.end()) r.push_back({g.linea, static_cast<int>(n)});
    else ya->lineas += static_cast<int>(n);
  }
  return r;
}

}  // namespace

Perdidas LeerPerdidas(const Entorno& entorno, const RelojSinBorrar& reloj) {
  Perdidas p;
  auto lineas = LeerLineas(entorno.Archivo(kArchivoPerdidas));
  if (!lineas) return p;
  const ContenidoPerdidas c = Interpretar(std::move(*lineas));
  p.propias = Propias(c, reloj);
  p.sinDueno = SinDueno(c, reloj);
  return p;
}

std::string ResumenPerdidas(const std::vector<std::string>& propias) { return ResumenBytes(UnirLineas(propias)); }

bool QuitarDePerdidas(const Entorno& entorno, const RelojSinBorrar& reloj, const std::vector<std::string>& propias) {
  if (propias.empty()) return true;
  const auto ruta = entorno.Archivo(kArchivoPerdidas);
  std::error_code ec;
  if (!std::filesystem::exists(ruta, ec)) return true;
  auto lineas = LeerLineas(ruta);
  if (!lineas) return false;
  ContenidoPerdidas c = Interpretar(std::move(*lineas));
  Quitar(c, reloj, propias);
  return Reescribir(ruta, Lineas(std::move(c)));
}

bool GuardarEnPerdidas(const Entorno& entorno, const RelojSinBorrar& reloj, const std::vector<std::string>& propias,
                       const std::vector<std::string>& captura,
                       const std::function<void(const std::vector<std::string>&)>& antes) {
  const auto ruta = entorno.Archivo(kArchivoPerdidas);
  std::error_code ec;
  ContenidoPerdidas c;
  if (std::filesystem::exists(ruta, ec)) {
    auto leidas = LeerLineas(ruta);
    // A file that exists but cannot be read must not be replaced by what
    // little this capture holds.
    if (!leidas) return false;
    c = Interpretar(std::move(*leidas));
    Quitar(c, reloj, propias);
  }
  std::vector<std::string>* destino = &c.sueltas;
  if (!reloj.otras.empty() && !reloj.linea.empty()) {
    auto g = std::find_if(c.grupos.begin(), c.grupos.end(), [&](const ContenidoPerdidas::Grupo& x) {
      return x.serie == reloj.serie && x.linea == reloj.linea;
    });
    if (g == c.grupos.end()) g = c.grupos.insert(c.grupos.end(), {reloj.serie, reloj.linea, {}});
    destino = &g->lineas;
  }
  destino->insert(destino->end(), captura.begin(), captura.end());
  if (antes) antes(Propias(c, reloj));
  return Reescribir(ruta, Lineas(std::move(c)));
}

std::vector<PerdidasDeOtraLinea> PerdidasSinDueno(const Entorno& entorno, const RelojSinBorrar& reloj) {
  if (reloj.linea.empty()) return {};
  auto lineas = LeerLineas(entorno.Archivo(kArchivoPerdidas));
  if (!lineas) return {};
  return SinDueno(Interpretar(std::move(*lineas)), reloj);
}

bool MudarPerdidas(const Entorno& entorno, const std::vector<CambioDeLinea>& cambios) {
  if (cambios.empty()) return true;
  const auto ruta = entorno.Archivo(kArchivoPerdidas);
  std::error_code ec;
  if (!std::filesystem::exists(ruta, ec)) return !ec;
  auto lineas = LeerLineas(ruta);
  if (!lineas) return false;
  ContenidoPerdidas c = Interpretar(std::move(*lineas));
  bool cambio = false;
  for (ContenidoPerdidas::Grupo& g : c.grupos)
    if (const auto mudada = LineaMudada(cambios, g.serie, g.linea)) {
      g.linea = *mudada;
      cambio = true;
    }
  return !cambio || Reescribir(ruta, Lineas(std::move(c)));
}

std::string LineaFueraDeSecuencia(int posicion, std::string_view datos) {
  return Cero(posicion, 4) + " : " + TextoDeLog(datos);
}

}  // namespace vw
