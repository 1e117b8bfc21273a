#pragma once
// The card-to-employee map "Crd2Leg.dat": lines "card=employee", supplied
// from outside the program. Cards compare by numeric value; when two lines
// give the same card, the first in ascending text order wins. Indexed once
// per punch-file write so that each line costs one hash look-up.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vw {

inline constexpr std::string_view kArchivoMapaLegajos = "Crd2Leg.dat";

class MapaLegajos {
 public:
  MapaLegajos() = default;
  // The lines of the map file as read (lines without "=" are no entry).
  explicit MapaLegajos(const std::vector<std::string>& lineas);

  // In use once the file gave at least one line, even without entries.
  bool EnUso() const { return enUso_; }
  // The employee number (the text after the first "=") of a card given by
  // its numeric value (ValorTarjeta); nullptr when the card has no entry.
  const std::string* Buscar(const std::string& valorTarjeta) const;
  size_t Entradas() const { return porTarjeta_.size(); }

 private:
  struct Entrada {
    std::string linea;  // decides which of two entries for one card wins
    std::string legajo;
  };
  std::unordered_map<std::string, Entrada> porTarjeta_;
  bool enUso_ = false;
};

}  // namespace vw
