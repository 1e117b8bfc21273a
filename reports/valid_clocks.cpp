#include "reports/valid_clocks.h"

#include <algorithm>

#include "punches/daily_line.h"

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
  if (relojesValidos.find(palabra) != std::string_view::npos) return true;
  // A download writes the clock's number right-aligned with blanks ("  123")
  // where the list holds the serial with zeros ("00123"): a clock field
  // that is a number counts when a word of the list is the same number.
  size_t desde = 0;
  while (desde < relojesValidos.size()) {
    const size_t fin = std::min(relojesValidos.find(' ', desde), relojesValidos.size());
    if (fin > desde && MismoReloj(campoReloj, relojesValidos.substr(desde, fin - desde))) return true;
    desde = fin + 1;
  }
  return false;
}

}  // namespace vw
