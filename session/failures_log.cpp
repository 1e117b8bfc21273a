/*
 * Keeps the failures log as rows in memory and turns them to and from fixed-column text lines.
 * Loading fills the rows, and adding an entry or saving loads them first if that was not done. A
 * new entry goes both to the rows and to a queue of lines awaiting append, while marks and purges
 * change the rows alone until a save rewrites the file.
 */
#include "session/failures_log.h"

#include <algorithm>

#include "platform/log_text.h"
#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw {

// Cuts by fixed 1-based columns: "05/03/2024X08:15 : text" gives the key 202403050815, year first
// so that comparing keys as text orders them by time.
FilaFalla FilaDeLinea(std::string_view linea) {
  FilaFalla f;
  f.fecha = Mid(linea, 1, 10);
  f.hora = Mid(linea, 12, 5);
  f.motivo = Mid(linea, 20);
  f.visto = Mid(linea, 11, 1);
  f.clave = Mid(linea, 7, 4) + Mid(linea, 4, 2) + Mid(linea, 1, 2) + Mid(linea, 12, 2) +
            Mid(linea, 15, 2);
  return f;
}

// Any mark but "X" is written as one blank, which keeps the time at column 12 where FilaDeLinea
// looks for it.
std::string LineaDeFila(const FilaFalla& fila) {
  return fila.fecha + (fila.visto == "X" ? "X" : " ") + fila.hora + " : " + fila.motivo;
}

RegistroFallas::RegistroFallas(std::filesystem::path archivo)
    : archivo_(std::move(archivo)), filas_(1), textoAnteriores_(kAnterioresTodas) {}

void RegistroFallas::Cargar() {
  filas_.assign(1, FilaFalla{});
  if (auto lineas = LeerLineas(archivo_)) {
    for (const std::string& linea : *lineas) {
      // A blank line leaves an empty row, which the next line reuses.
      if (!filas_.back().Vacia()) filas_.emplace_back();
      filas_.back() = FilaDeLinea(linea);
      if (filas_.back().visto == "X") filas_.back().oculta = true;
    }
  }
  // Entries of the same minute have equal keys; a stable sort keeps them in file order.
  std::stable_sort(filas_.begin(), filas_.end(),
                   [](const FilaFalla& a, const FilaFalla& b) { return a.clave < b.clave; });
  sinGrabar_.clear();
  cargado_ = true;
}

bool RegistroFallas::AgregarFalla(std::string_view linea) {
  if (!cargado_) Cargar();
  if (!filas_.back().Vacia()) filas_.emplace_back();
  // A line end in what a clock sent would split the entry in two.
  filas_.back() = FilaDeLinea(TextoDeLog(linea));
  // The entry is appended to the file in the form a save writes it, after
  // any entry whose append failed before.
  const FilaFalla& nueva = filas_.back();
  if (!nueva.Vacia()) sinGrabar_.push_back(LineaDeFila(nueva));
  // An empty entry queues nothing itself, but lines left from a failed append are still tried.
  if (sinGrabar_.empty()) return true;
  if (!AgregarLineas(archivo_, sinGrabar_)) return false;
  sinGrabar_.clear();
  return true;
}

void RegistroFallas::AlternarVisto(size_t fila) {
  if (fila >= filas_.size()) return;
  std::string& v = filas_[fila].visto;
  v = (v == "X") ? "" : "X";
}

void RegistroFallas::Anteriores() {
  // The caption names what the next click does, not the view now shown.
  if (textoAnteriores_ == kAnterioresSoloSinVer) {
    for (FilaFalla& f : filas_)
      if (f.visto == "X") f.oculta = true;
    textoAnteriores_ = std::string(kAnterioresTodas);
  } else {
    for (FilaFalla& f : filas_) f.oculta = false;
    textoAnteriores_ = std::string(kAnterioresSoloSinVer);
  }
}

FechaHora RegistroFallas::FechaDepurar(const FechaHora& hoy) {
  FechaHora d = SumarDias(hoy, -30);
  d.hora = d.minuto = d.segundo = 0;
  return d;
}

bool RegistroFallas::DepuracionPermitida(const FechaHora& elegida, const FechaHora& hoy) {
  // Whole days are compared, so today is accepted whatever its hour.
  return NumeroDia(elegida.anio, elegida.mes, elegida.dia) <= NumeroDia(hoy.anio, hoy.mes, hoy.dia);
}

size_t RegistroFallas::Depurar(const FechaHora& desde) {
  const std::string limite = Format(desde, "yyyyMMdd");
  const size_t antes = filas_.size();
  // With a limit of 20240305, key 202403042359 goes and 202403050000 stays.
  std::erase_if(filas_, [&](const FilaFalla& f) { return Left(f.clave, 8) < limite; });
  const size_t quitadas = antes - filas_.size();
  if (filas_.empty()) filas_.emplace_back();
  return quitadas;
}

std::vector<std::string> RegistroFallas::LineasGrid() const {
  std::vector<std::string> lineas;
  for (const FilaFalla& f : filas_)
    if (!f.Vacia()) lineas.push_back(LineaDeFila(f));
  return lineas;
}

bool RegistroFallas::Grabar() {
  // Without this load, saving would replace the file with the empty starting grid.
  if (!cargado_) Cargar();
  if (!EscribirLineas(archivo_, LineasGrid())) return false;
  sinGrabar_.clear();  // they were in the grid
  return true;
}

}  // namespace vw
