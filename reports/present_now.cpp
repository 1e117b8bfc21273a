#include "reports/present_now.h"

#include <algorithm>

#include "masterdata/legajo.h"
#include "masterdata/employee_table.h"
#include "masterdata/schedule_table.h"
#include "platform/program_folder.h"
#include "punches/capture_line.h"
#include "punches/daily_line.h"
#include "reports/daily_index.h"
#include "reports/work_day.h"

namespace vw {
namespace {

// Bytes kept of what was applied last: a file whose bytes there differ
// was rewritten, not appended to.
constexpr size_t kCola = 64;

}  // namespace

std::vector<FilaPresente> CargarTodosLosLegajos(const std::filesystem::path& carpeta) {
  TablaHorarios horarios;
  CargarHorarios(horarios, carpeta);
  std::vector<FilaPresente> filas;
  for (const std::string& nombre : ListarArchivos(carpeta, "emples??.txt")) {
    auto legajos = LeerLegajos(carpeta / nombre);
    if (!legajos) continue;
    for (Legajo& legajo : *legajos) {
      const std::string* horario = horarios.Horario(legajo.Horario);
      filas.push_back({ValorTarjeta(legajo.Tarjeta), std::move(legajo.Nombre), horario ? *horario : ""});
    }
  }
  std::stable_sort(filas.begin(), filas.end(),
                   [](const FilaPresente& a, const FilaPresente& b) { return NombreAntes(a.nombre, b.nombre); });
  if (filas.empty()) filas.emplace_back();
  return filas;
}

PresentesAhora::PresentesAhora(std::vector<FilaPresente> filas) : filas_(std::move(filas)) {
  if (filas_.empty()) filas_.emplace_back();
  for (size_t i = 0; i < filas_.size(); ++i) {
    filaDeTarjeta_.emplace(filas_[i].tarjeta, static_cast<int>(i));
    conHorarios_ = conHorarios_ || !filas_[i].horario.empty();
  }
  presente_.assign(filas_.size(), false);
  horas_.resize(filas_.size());
  diaDeTrabajo_.assign(filas_.size(), kSinDiaDeTrabajo);
  Reiniciar(hoy_);
  Reiniciar(ayer_);
}

void PresentesAhora::Reiniciar(Seguimiento& s) const {
  s = Seguimiento{};
  s.marcas.resize(filas_.size());
}

std::optional<std::pair<int, PresentesAhora::Marca>> PresentesAhora::Fichada(std::string_view linea) const {
  const LineaDiaria l = LeerLineaDiaria(linea);
  if (!l.campos || l.tarjeta == "0") return std::nullopt;
  const std::string_view reloj = RelojDe(linea, l);
  if (reloj == kMarcaBorrada || reloj == kMarcaObservacion) return std::nullopt;
  const auto fila = filaDeTarjeta_.find(l.tarjeta);
  if (fila == filaDeTarjeta_.end()) return std::nullopt;
  Marca m;
  m.hora = std::string(HoraDe(linea, l));
  if (l.clase == ClaseLinea::Fichada && l.minuto >= 0) m.instante = Instante(l.dia, l.minuto);
  return std::pair{fila->second, std::move(m)};
}

void PresentesAhora::Seguir(Seguimiento& s, const std::filesystem::path& ruta, ResultadoRefresco* r) const {
  const uint64_t desde = s.siguiendo ? s.leido - s.cola.size() : 0;
  TramoArchivo tramo = LeerDesde(ruta, desde);
  // A file changed in place keeps its size but not its time of change.
  const bool cambiadoEnSuLugar = tramo.modificado != s.modificado && tramo.largo == s.largoVisto;
  const bool continua = s.siguiendo && tramo.existe && tramo.legible && tramo.identidad == s.identidad &&
                        tramo.largo >= s.leido && !cambiadoEnSuLugar &&
                        std::string_view(tramo.datos).starts_with(s.cola);
  if (!continua) {
    Reiniciar(s);
    if (r) r->desdeElPrincipio = true;
    if (desde != 0) tramo = LeerDesde(ruta, 0);
  }
  s.existe = tramo.existe;
  s.legible = tramo.legible;
  if (r) {
    r->archivo = tramo.existe;
    r->legible = tramo.legible;
    r->bytesLeidos = tramo.datos.size();
  }
  // A file that is there and cannot be read is read from its start next time.
  if (!tramo.existe || !tramo.legible) {
    Reiniciar(s);
    s.existe = tramo.existe;
    s.legible = tramo.legible;
    return;
  }

  std::string_view nuevos(tramo.datos);
  if (continua) nuevos.remove_prefix(s.cola.size());
  size_t usados = 0;
  while (usados < nuevos.size()) {
    const size_t fin = nuevos.find_first_of("\r\n", usados);
    if (fin == std::string_view::npos) break;
    size_t siguiente = fin + 1;
    if (nuevos[fin] == '\r') {
      // A CR at the very end may be the first half of a CR LF.
      if (siguiente == nuevos.size()) break;
      if (nuevos[siguiente] == '\n') ++siguiente;
    }
    if (auto f = Fichada(nuevos.substr(usados, fin - usados))) {
      s.marcas[static_cast<size_t>(f->first)].push_back(std::move(f->second));
      if (r) ++r->lineasAplicadas;
    }
    usados = siguiente;
  }
  s.siguiendo = true;
  s.identidad = tramo.identidad;
  s.modificado = tramo.modificado;
  s.largoVisto = tramo.largo;
  s.leido += usados;
  s.cola = s.cola + std::string(nuevos.substr(0, usados));
  if (s.cola.size() > kCola) s.cola.erase(0, s.cola.size() - kCola);

  // A last line without its line end counts as it stands, but is read
  // again at the next refresh, when it may have grown.
  s.pendiente.reset();
  const std::string_view resto = nuevos.substr(usados);
  if (!resto.empty() && resto != "\r") s.pendiente = Fichada(resto.back() == '\r' ? resto.substr(0, resto.size() - 1) : resto);
}

std::optional<int64_t> PresentesAhora::InicioVentana(int fila, int64_t hoy, int64_t ahora) const {
  const std::string& horario = filas_[static_cast<size_t>(fila)].horario;
  if (horario.empty()) return std::nullopt;
  // The latest work day whose window has begun: tomorrow's begins today
  // for a schedule that starts early in the morning.
  for (int64_t d = hoy + 1; d >= hoy - 1; --d) {
    const VentanaDia v = VentanaDeDia(horario, d);
    if (v.vacia) return std::nullopt;
    if (v.desde <= ahora) return v.desde;
  }
  return std::nullopt;
}

ResultadoRefresco PresentesAhora::Refrescar(const Entorno& entorno, std::string_view directorioACU, int64_t hoy,
                                           int segundoDelDia) {
  ResultadoRefresco r;
  if (hoy != dia_) {
    if (dia_ == hoy - 1) {
      ayer_ = std::move(hoy_);
    } else {
      Reiniciar(ayer_);
    }
    Reiniciar(hoy_);
    dia_ = hoy;
  }
  r.ruta = RutaDiario(entorno, directorioACU, hoy);
  Seguir(hoy_, r.ruta, &r);
  // A file that is there and cannot be read changes nothing on screen; the
  // caller tells the operator.
  if (!r.legible) return r;
  if (conHorarios_) Seguir(ayer_, RutaDiario(entorno, directorioACU, hoy - 1), nullptr);
  Mostrar(hoy, Instante(hoy, 0) + segundoDelDia, r);
  return r;
}

void PresentesAhora::Mostrar(int64_t hoy, int64_t ahora, ResultadoRefresco& r) {
  const int64_t inicioDeHoy = Instante(hoy, 0);
  for (size_t i = 0; i < filas_.size(); ++i) {
    const int fila = static_cast<int>(i);
    // The work day of this refresh: the window of the schedule that holds
    // this moment, or today without a schedule.
    const std::optional<int64_t> inicio = InicioVentana(fila, hoy, ahora);
    const int64_t diaDeTrabajo = inicio.value_or(inicioDeHoy);
    // A new work day starts without the last one's time, as the list of a
    // window opened now would show it.
    HoraPresente hora = horas_[i];
    if (diaDeTrabajo != diaDeTrabajo_[i]) {
      if (diaDeTrabajo_[i] != kSinDiaDeTrabajo) hora = HoraPresente{};
      diaDeTrabajo_[i] = diaDeTrabajo;
    }
    int n = 0;
    std::string ultima;
    auto contar = [&](const Seguimiento& s) {
      auto tomar = [&](const Marca& m) {
        if (inicio && (m.instante < 0 || m.instante < *inicio)) return;
        ++n;
        ultima = m.hora;
      };
      for (const Marca& m : s.marcas[i]) tomar(m);
      if (s.pendiente && s.pendiente->first == fila) tomar(s.pendiente->second);
    };
    bool hayDatos = hoy_.existe;
    if (inicio && *inicio < inicioDeHoy && ayer_.existe && ayer_.legible) {
      hayDatos = true;
      contar(ayer_);
    }
    if (hoy_.existe) contar(hoy_);

    bool presente = false;
    if (hayDatos) {
      presente = n % 2 == 1;
      if (n > 0)
        hora = HoraPresente{false, presente ? std::string() : ultima};
      else if (!hora.ausente && hora.hora.empty())
        hora.ausente = true;
    }
    if (presente != presente_[i] || !(hora == horas_[i])) {
      presente_[i] = presente;
      horas_[i] = std::move(hora);
      r.cambiadas.push_back(fila);
    }
  }
}

}  // namespace vw
