#pragma once
// The canteen text a canteen clock's punch-file lines carry: the prices
// and/or the description of the menu whose code the punch has, taken from
// the canteen menu file "Comedor.dat".
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vw {

inline constexpr std::string_view kArchivoMenusComedor = "Comedor.dat";
// The writer reads at most this many menu lines.
inline constexpr size_t kMaxMenusComedor = 100;

class MenusComedor {
 public:
  MenusComedor() = default;
  // The first kMaxMenusComedor lines of the menu file.
  explicit MenusComedor(const std::vector<std::string>& lineas);

  bool Vacio() const { return cantidad_ == 0; }
  // The first menu line whose first two characters are `codigo`; nullptr
  // when none.
  const std::string* Buscar(std::string_view codigo) const;

 private:
  std::vector<std::string> lineas_;
  std::unordered_map<std::string, size_t> porCodigo_;
  size_t cantidad_ = 0;
};

// What a punch-file line gets appended for its menu line, by option bits 11
// (prices) and 12 (description): nothing; " " and the text from the first
// "$"; " " and characters 19 up to the first "$"; or " " and everything
// from character 19. Bits 11 or 12 alone add nothing to a line without "$".
std::string SufijoComedor(std::string_view lineaMenu, int64_t opciones);

}  // namespace vw
