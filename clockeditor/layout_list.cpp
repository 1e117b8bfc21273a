/*
 * Keeps the list of punch layouts filled, and applies a chosen layout to a record's field. The
 * list is packed from entry 1: filling and adding both treat the first empty entry as its end.
 */
#include "clockeditor/layout_list.h"

#include "clockeditor/editor_texts.h"
#include "platform/cp1252.h"
#include "platform/runtime.h"

namespace vw {

std::vector<std::string> LlenarListaFormatos(ListaFormatos& lista, const TablaTextos& textos, bool* agregados) {
  if (agregados != nullptr) *agregados = false;
  if (lista[1].empty()) {
    int n = 1;
    for (int slot : kFormatosPredefinidos) lista.Fijar(n++, textos[slot]);
    if (agregados != nullptr) *agregados = true;
  }
  std::vector<std::string> r;
  for (int i = 1; i <= ListaFormatos::kUltimo && !lista[i].empty(); ++i) r.push_back(lista[i]);
  return r;
}

bool AgregarFormato(ListaFormatos& lista, const std::string& formato) {
  for (int i = 1; i <= ListaFormatos::kUltimo; ++i) {
    // Testing equality before emptiness makes an empty `formato` match the first free entry and
    // return false.
    if (lista[i] == formato) return false;
    if (lista[i].empty()) return lista.Fijar(i, formato);
  }
  return false;
}

std::string FormatoConPlantilla(std::string_view formato, std::string_view plantilla) {
  const size_t barra = formato.find('\\');
  if (barra == std::string_view::npos) return std::string(plantilla);
  return std::string(formato.substr(0, barra + 1)) + std::string(plantilla);
}

std::optional<std::string> ArchivoDeFormato(std::string_view plantilla, const TablaTextos& textos) {
  namespace t = texto_config;
  const std::string p = UCase(plantilla);
  // The file name starts after "SAGE=", at character 6 counting from 1. Only `plantilla` is raised
  // to upper case, so the slot's text has to be in capitals to match.
  if (InStr(p, textos[t::Sage]) > 0) return Mid(textos[t::Sage], 6);
  if (InStr(p, textos[t::Cronos]) > 0) return Mid(textos[t::Cronos], 8);
  return std::nullopt;
}

}  // namespace vw
