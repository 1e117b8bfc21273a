#include "reports/valid_clocks.h"

#include "reports/daily_line.h"

namespace vw {

std::string GetRelPresentismo(const ListaFija<500>& relojesPresentismo, const TablaAnormalidades& anormalidades) {
  std::string r = " ";
  for (int i = ListaFija<500>::kPrimero; i <= ListaFija<500>::kUltimo && !relojesPresentismo[i].empty(); ++i)
    r += relojesPresentismo[i] + " ";
  r += std::string(kRelojSerie) + " ";
  for (const Anormalidad& a : anormalidades.registros) {
    std::string codigo = a.Codigo.substr(0, 5);
    codigo.resize(5, ' ');
    r += codigo + " ";
  }
  return r;
}

bool RelojCuenta(std::string_view relojesValidos, std::string_view campoReloj, std::string_view valorTLR) {
  if (campoReloj == kMarcaBorrada || campoReloj == kMarcaObservacion) return false;
  if (campoReloj == kMarcaAgregada || campoReloj == kMarcaModificada) return true;
  if (valorTLR == "Yes") return true;
  const std::string palabra = " " + std::string(campoReloj) + " ";
  return relojesValidos.find(palabra) != std::string_view::npos;
}

}  // namespace vw
