#pragma once
// The supervisor lock: the supervisor password locks or unlocks the four
// top menus "Archivos", "Comunicaciones", "Avanzado" and "Varios"; the
// choice is kept in the per-user store (section "Varios", value "SVK":
// "SUP" unlocked, "NSP" locked) and applied again at every start.
//
// The supervisor password is a setting of the same store ("ClaveSupervisor")
// kept only as a salted SHA-256: "sha256:" salt ":" digest, both in
// hexadecimal, the digest taken over the salt followed by the upper-cased
// password. While the setting is absent the program's built-in password is
// in force, through its hash. A value that is present but malformed matches
// no entry (remove it to go back to the built-in password).
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/registry.h"

namespace vw {

inline constexpr std::string_view kSeccionVarios = "Varios";
inline constexpr std::string_view kClaveBloqueo = "SVK";
inline constexpr std::string_view kBloqueoNo = "SUP";
inline constexpr std::string_view kBloqueoSi = "NSP";
inline constexpr std::string_view kClaveHashSupervisor = "ClaveSupervisor";

// The top menus the lock governs (control names of the main window).
// "Listados" is not one of them.
inline constexpr std::array<std::string_view, 4> kMenusDelSupervisor = {
    "MenuArchivos", "MenuComunicacion", "MenuAvanzado", "MenuVarios"};

enum class Bloqueo {
  SinValor,      // no value, or one the program does not know: menus left as they are
  Desbloqueado,  // "SUP"
  Bloqueado,     // "NSP"
};

Bloqueo LeerBloqueo(Registro& registro);

// True while the supervisor lock holds: every routine that enables one of
// kMenusDelSupervisor leaves it disabled then.
bool MenusBloqueados(Registro& registro);

// The start-up step: true enables the four menus, false disables them,
// nothing leaves them as the rest of the start made them.
std::optional<bool> MenusSegunBloqueo(Registro& registro);

// The entry is upper-cased (Windows-1252) and compared with the setting.
bool ClaveSupervisorCorrecta(Registro& registro, std::string_view entrada);

// An entry in the supervisor box (Enter). Only the right password changes
// anything: it switches the lock (locked -> unlocked, otherwise -> locked)
// and stores the new state at once. A wrong entry changes nothing, so a
// stray entry can neither lock the menus for everybody nor open them.
struct ResultadoSupervisor {
  bool aceptada = false;
  Bloqueo bloqueo = Bloqueo::SinValor;  // the state now in force
  // When the password was right: whether the four menus become enabled.
  std::optional<bool> habilitarMenus;
};
ResultadoSupervisor EntradaSupervisor(Registro& registro, std::string_view entrada);

// Replaces the supervisor password by `nueva`, stored as a fresh salted hash.
void GuardarClaveSupervisor(Registro& registro, std::string_view nueva);

}  // namespace vw
