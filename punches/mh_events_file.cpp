#include "punches/mh_events_file.h"

#include <algorithm>
#include <filesystem>

#include "platform/text_file.h"
#include "punches/mh_event_decoder.h"

namespace vw {

namespace {

// The clock text of an event line: after the user id, the date and the
// time ("0000001234 31/12/24 08:05 "), up to the blank before the code.
constexpr std::size_t kInicioCampoReloj = 26;

bool DeEsteReloj(std::string_view linea, std::string_view campoReloj) {
  const std::size_t fin = kInicioCampoReloj + campoReloj.size();
  return linea.size() > fin && linea.substr(kInicioCampoReloj, campoReloj.size()) == campoReloj && linea[fin] == ' ';
}

}  // namespace

std::size_t EventosYaEnArchivo(const std::vector<std::string>& archivo, const std::vector<std::string>& eventos,
                               std::string_view campoReloj) {
  if (eventos.empty()) return 0;
  std::vector<const std::string*> propias;
  for (const std::string& l : archivo)
    if (DeEsteReloj(l, campoReloj)) propias.push_back(&l);
  // The longest k: the first k events are this clock's last k lines. Only
  // the places where the first event stands are tried.
  const std::size_t maximo = std::min(propias.size(), eventos.size());
  for (std::size_t k = maximo; k > 0; --k) {
    const std::size_t desde = propias.size() - k;
    if (*propias[desde] != eventos[0]) continue;
    bool iguales = true;
    for (std::size_t i = 1; i < k && iguales; ++i) iguales = *propias[desde + i] == eventos[i];
    if (iguales) return k;
  }
  return 0;
}

bool GuardarEventosMH(const Entorno& entorno, const std::vector<std::string>& eventos, std::string_view campoReloj,
                      bool anteriorSinBorrar) {
  if (eventos.empty()) return true;
  const std::filesystem::path ruta = entorno.Archivo(kArchivoEventosMH);
  std::size_t ya = 0;
  if (anteriorSinBorrar) {
    std::error_code ec;
    if (std::filesystem::exists(ruta, ec)) {
      const auto archivo = LeerLineas(ruta);
      if (!archivo) return false;
      ya = EventosYaEnArchivo(*archivo, eventos, campoReloj);
    }
  }
  if (ya == eventos.size()) return true;
  return AgregarLineas(ruta, std::vector<std::string>(eventos.begin() + static_cast<std::ptrdiff_t>(ya), eventos.end()));
}

}  // namespace vw
