#pragma once
// The canteen menus file "Comedor.dat" in the program folder: one menu a
// line in ascending order of code (code in columns 1-2, the time band, the
// description and prices from column 19). Read here for every part that
// uses it: the session (the price a downloaded canteen punch carries and
// the menus it sends), the punch-file writer (the canteen text of a punch
// line) and the canteen windows. Only the menu editor writes it.
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/entorno.h"

namespace vw {

inline constexpr std::string_view kArchivoMenusComedor = "Comedor.dat";

enum class EstadoArchivoMenus {
  Leido,     // the lines are the file's
  Ausente,   // no file: nothing to read
  Ilegible,  // the file is there but could not be read
};

struct ArchivoMenus {
  EstadoArchivoMenus estado = EstadoArchivoMenus::Ausente;
  std::vector<std::string> lineas;  // in file order, without line ends
};

// The lines of "Comedor.dat" (found in any case of its name).
ArchivoMenus LeerArchivoMenus(const Entorno& entorno);

// The menu lines looked up by the code a canteen punch carries.
class MenusComedor {
 public:
  MenusComedor() = default;
  // The first `maximo` lines of the menu file.
  explicit MenusComedor(const std::vector<std::string>& lineas,
                        size_t maximo = std::numeric_limits<size_t>::max());

  bool Vacio() const { return lineas_.empty(); }
  // The first menu line whose first two characters are `codigo`; nullptr
  // when none.
  const std::string* Buscar(std::string_view codigo) const;

 private:
  std::vector<std::string> lineas_;
  std::unordered_map<std::string, size_t> porCodigo_;
};

}  // namespace vw
