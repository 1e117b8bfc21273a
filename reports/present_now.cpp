#include "reports/present_now.h"

#include <algorithm>
#include <system_error>

#include "masterdata/employee_table.h"
#include "platform/runtime.h"
#include "platform/text_file.h"
#include "punches/capture_line.h"
#include "reports/daily_index.h"
#include "punches/daily_line.h"

namespace vw {
namespace {

// Bytes kept of what was applied last: a file whose bytes there differ
// was rewritten, not appended to.
constexpr size_t kCola = 64;

bool ArchivoDeLegajos(const std::string& nombre) {
  if (nombre.size() != 12) return false;
  std::string minusculas = nombre;
  for (char& c : minusculas)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return minusculas.starts_with("emples") && minusculas.ends_with(".txt");
}

}  // namespace

std::vector<FilaPresente> CargarTodosLosLegajos(const std::filesystem::path& carpeta) {
  std::vector<std::string> nombres;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(carpeta, ec)) {
    const std::string nombre = e.path().filename().string();
    if (ArchivoDeLegajos(nombre) && e.is_regular_file(ec)) nombres.push_back(nombre);
  }
  std::sort(nombres.begin(), nombres.end());

  std::vector<FilaPresente> filas;
  for (const std::string& nombre : nombres) {
    const auto lineas = LeerLineas(carpeta / nombre);
    if (!lineas) continue;
    for (const std::string& linea : *lineas) filas.push_back({ValorTarjeta(Mid(linea, 1, 10)), Trim(Mid(linea, 11, 30)), ""});
  }
  std::stable_sort(filas.begin(), filas.end(),
                   [](const FilaPresente& a, const FilaPresente& b) { return NombreAntes(a.nombre, b.nombre); });
  if (filas.empty()) filas.emplace_back();
  return filas;
}

PresentesAhora::PresentesAhora(std::vector<FilaPresente> filas) : filas_(std::move(filas)) {
  if (filas_.empty()) filas_.emplace_back();
  for (size_t i = 0; i < filas_.size(); ++i) filaDeTarjeta_.emplace(filas_[i].tarjeta, static_cast<int>(i));
  cuentas_.resize(filas_.size());
  presente_.assign(filas_.size(), false);
  horas_.resize(filas_.size());
}

void PresentesAhora::Reiniciar() {
  for (Cuenta& c : cuentas_) c = Cuenta{};
  siguiendo_ = false;
  identidad_ = {};
  leido_ = 0;
  cola_.clear();
}

std::optional<std::pair<int, std::string>> PresentesAhora::Fichada(std::string_view linea) const {
  const LineaDiaria l = LeerLineaDiaria(linea);
  if (!l.campos || l.tarjeta == "0") return std::nullopt;
  const std::string_view reloj = RelojDe(linea, l);
  if (reloj == kMarcaBorrada || reloj == kMarcaObservacion) return std::nullopt;
  const auto fila = filaDeTarjeta_.find(l.tarjeta);
  if (fila == filaDeTarjeta_.end()) return std::nullopt;
  return std::pair{fila->second, std::string(HoraDe(linea, l))};
}

size_t PresentesAhora::AplicarCompletas(std::string_view datos, int& aplicadas) {
  size_t desde = 0;
  while (desde < datos.size()) {
    const size_t fin = datos.find_first_of("\r\n", desde);
    if (fin == std::string_view::npos) break;
    size_t siguiente = fin + 1;
    if (datos[fin] == '\r') {
      // A CR at the very end may be the first half of a CR LF.
      if (siguiente == datos.size()) break;
      if (datos[siguiente] == '\n') ++siguiente;
    }
    if (const auto f = Fichada(datos.substr(desde, fin - desde))) {
      Cuenta& c = cuentas_[static_cast<size_t>(f->first)];
      ++c.fichadas;
      c.ultima = f->second;
      ++aplicadas;
    }
    desde = siguiente;
  }
  return desde;
}

ResultadoRefresco PresentesAhora::Refrescar(const Entorno& entorno, std::string_view directorioACU, int64_t hoy) {
  ResultadoRefresco r;
  if (hoy != dia_) {
    // Yesterday's times are not today's: the column starts empty.
    if (dia_ != -1)
      for (HoraPresente& h : horas_) h = HoraPresente{};
    dia_ = hoy;
    Reiniciar();
  }
  const std::filesystem::path ruta = RutaDiario(entorno, directorioACU, hoy);
  r.ruta = ruta;
  const uint64_t desde = siguiendo_ ? leido_ - cola_.size() : 0;
  TramoArchivo tramo = LeerDesde(ruta, desde);
  const bool continua = siguiendo_ && tramo.existe && tramo.legible && tramo.identidad == identidad_ &&
                        tramo.largo >= leido_ && std::string_view(tramo.datos).starts_with(cola_);
  if (!continua) {
    Reiniciar();
    r.desdeElPrincipio = true;
    if (desde != 0) tramo = LeerDesde(ruta, 0);
  }
  r.archivo = tramo.existe;
  r.legible = tramo.legible;
  r.bytesLeidos = tramo.datos.size();
  // A file that is there and cannot be read changes nothing on screen;
  // the caller tells the operator. The next refresh reads it from its start.
  if (!tramo.legible) return r;
  if (!tramo.existe) {
    Mostrar(std::nullopt, false, r);
    return r;
  }

  std::string_view nuevos(tramo.datos);
  if (continua) nuevos.remove_prefix(cola_.size());
  const size_t usados = AplicarCompletas(nuevos, r.lineasAplicadas);
  siguiendo_ = true;
  identidad_ = tramo.identidad;
  leido_ += usados;
  cola_ = (cola_ + std::string(nuevos.substr(0, usados)));
  if (cola_.size() > kCola) cola_.erase(0, cola_.size() - kCola);

  // A last line without its line end counts as it stands, but is read
  // again at the next refresh, when it may have grown.
  std::optional<std::pair<int, std::string>> pendiente;
  const std::string_view resto = nuevos.substr(usados);
  if (!resto.empty() && resto != "\r") pendiente = Fichada(resto.back() == '\r' ? resto.substr(0, resto.size() - 1) : resto);
  Mostrar(pendiente, true, r);
  return r;
}

void PresentesAhora::Mostrar(std::optional<std::pair<int, std::string>> pendiente, bool hayArchivo,
                             ResultadoRefresco& r) {
  for (size_t i = 0; i < filas_.size(); ++i) {
    bool presente = false;
    HoraPresente hora = horas_[i];
    if (hayArchivo) {
      int n = cuentas_[i].fichadas;
      std::string ultima = cuentas_[i].ultima;
      if (pendiente && pendiente->first == static_cast<int>(i)) {
        ++n;
        ultima = pendiente->second;
      }
      presente = n % 2 == 1;
      if (n > 0)
        hora = HoraPresente{false, presente ? std::string() : ultima};
      else if (!hora.ausente && hora.hora.empty())
        hora.ausente = true;
    }
    if (presente != presente_[i] || !(hora == horas_[i])) {
      presente_[i] = presente;
      horas_[i] = std::move(hora);
      r.cambiadas.push_back(static_cast<int>(i));
    }
  }
}

}  // namespace vw
