// Where the keyboard is (a window of the program, another program's, none),
// from what the X server says of the window with it and what the toolkit
// says of the program.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/ui/keyboard_owner.h"

namespace vw {
namespace {

constexpr VentanaDelFoco kNuestra{true, true};         // one of the program's top-level windows
constexpr VentanaDelFoco kHijaNuestra{true, false};    // a window inside one of them
constexpr VentanaDelFoco kDeOtro{false, true};         // another program's top-level window
constexpr VentanaDelFoco kHijaDeOtro{false, false};    // a window inside it, as any other: not ours
constexpr VentanaDelFoco kMarco{false, false};         // the window manager's frame around a window

struct Caso {
  const char* nombre;
  std::optional<std::vector<VentanaDelFoco>> foco;
  bool activa;
  LugarDelTeclado lugar;
};

constexpr LugarDelTeclado kPrograma = LugarDelTeclado::Programa;
constexpr LugarDelTeclado kOtro = LugarDelTeclado::OtroPrograma;
constexpr LugarDelTeclado kNinguno = LugarDelTeclado::Ninguno;

TEST(DondeEstaElTeclado, the_servers_word_counts_where_it_names_a_programs_window_the_toolkits_elsewhere) {
  const std::vector<Caso> casos = {
      // No X server: nobody's keyboard to keep; windows open as ever.
      {"sin servidor, inactiva", std::nullopt, false, kNinguno},
      {"sin servidor, activa", std::nullopt, true, kNinguno},
      // The server names a window of the program, even before the toolkit
      // heard of it.
      {"en una nuestra", std::vector<VentanaDelFoco>{kNuestra, kMarco}, false, kPrograma},
      {"en una hija de una nuestra", std::vector<VentanaDelFoco>{kHijaNuestra, kNuestra, kMarco}, false, kPrograma},
      // Another program's window, even while the toolkit still counts one of
      // its own as active (the operator switched a moment ago).
      {"en otro programa", std::vector<VentanaDelFoco>{kDeOtro, kMarco}, true, kOtro},
      {"dentro de otro programa", std::vector<VentanaDelFoco>{kHijaDeOtro, kDeOtro, kMarco}, true, kOtro},
      {"en otro programa sin gestor", std::vector<VentanaDelFoco>{kDeOtro}, false, kOtro},
      // No program's window (no window, the root, the window manager's own
      // frame as a window of the program just went): the toolkit's word.
      {"en ninguna, activa", std::vector<VentanaDelFoco>{}, true, kPrograma},
      {"en ninguna, inactiva", std::vector<VentanaDelFoco>{}, false, kNinguno},
      {"en un marco, activa", std::vector<VentanaDelFoco>{kMarco}, true, kPrograma},
      {"en un marco, inactiva", std::vector<VentanaDelFoco>{kMarco}, false, kNinguno},
  };
  for (const Caso& c : casos) EXPECT_EQ(DondeEstaElTeclado(c.foco, c.activa), c.lugar) << c.nombre;
}

}  // namespace
}  // namespace vw
