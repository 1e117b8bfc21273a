#pragma once
// The canteen menus file "Comedor.dat" in the program folder: one menu a
// line (punches/canteen_menu_line.h) in ascending order of code. Read and
// written here for every part that uses it: the session (the price a
// downloaded canteen punch carries and the menus it sends), the punch-file
// writer (the canteen text of a punch line) and the canteen windows. Only
// the menu editor writes it.
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/entorno.h"
#include "punches/canteen_menu_line.h"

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

// Rewrites "Comedor.dat" from the menus whose code is not empty, in the
// order given, each line ended by CR LF; atomically, so a failed write
// leaves the old file whole. Always whole: an empty list is an empty file,
// never a deleted one. False when it could not be written.
bool GrabarArchivoMenus(const Entorno& entorno, const std::vector<LineaMenuComedor>& menus);

// The menu lines looked up by the code a canteen punch carries.
class MenusComedor {
 public:
  MenusComedor() = default;
  // The first `maximo` lines of the menu file.
  explicit MenusComedor(const std::vector<std::string>& lineas,
                        size_t maximo = std::numeric_limits<size_t>::max());

  bool Vacio() const { return lineas_.empty(); }
  // The first menu line whose code is `codigo`; nullptr when none.
  const std::string* Buscar(std::string_view codigo) const;

 private:
  std::vector<std::string> lineas_;
  std::unordered_map<std::string, size_t> porCodigo_;
};

}  // namespace vw
