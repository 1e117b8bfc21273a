/*
 * Reads the recent tail of a dated text log: lines are skipped until DiaDeLinea yields a day
 * inside the window, and from there on they are copied without looking at their dates.
 */
#include "app/shell/audit_file.h"

#include <optional>

#include "platform/text_file.h"

namespace vw {
namespace {

bool EsDigito(char c) { return c >= '0' && c <= '9'; }

// "dd-mm-yyyy" at the start of the line, a date that exists.
std::optional<int64_t> DiaDeLinea(const std::string& linea) {
  if (linea.size() < 10 || linea[2] != '-' || linea[5] != '-') return std::nullopt;
  // All eight positions must be digits before std::stoi sees them, since it throws on text that
  // holds no number.
  for (size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u})
    if (!EsDigito(linea[i])) return std::nullopt;
  const int dia = std::stoi(linea.substr(0, 2));
  const int mes = std::stoi(linea.substr(3, 2));
  const int anio = std::stoi(linea.substr(6, 4));
  if (!FechaValida(anio, mes, dia)) return std::nullopt;
  return NumeroDia(anio, mes, dia);
}

}  // namespace

std::string LeerAuditoriaReciente(const std::filesystem::path& archivo, const FechaHora& hoy) {
  const auto lineas = LeerLineas(archivo);
  if (!lineas) return "";
  // With 01-03-2023 as today the limit is 31-12-2022, and a line of that very day still counts.
  const int64_t limite = NumeroDia(hoy.anio, hoy.mes, hoy.dia) - kDiasAuditoria;
  std::string texto;
  bool desde = false;
  for (const auto& linea : *lineas) {
    if (!desde) {
      const auto dia = DiaDeLinea(linea);
      if (!dia || *dia < limite) continue;
      desde = true;
      texto = linea;
    } else {
      texto += "\r\n" + linea;
    }
  }
  return texto;
}

}  // namespace vw
