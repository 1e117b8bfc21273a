#pragma once
// The supervisor lock: the supervisor password unlocks the four top menus
// "Archivos", "Comunicaciones", "Avanzado" and "Varios", and any other entry
// locks them, which is how a supervisor locks the menus before leaving the
// PC. The choice is kept in the per-user store (section "Varios", value
// "SVK": "SUP" unlocked, "NSP" locked) and applied again at every start.
//
// The supervisor password is a setting of the same store ("ClaveSupervisor")
// kept only as a salted hash of the upper-cased password, in libsodium's
// password-hash string form (Argon2id, "$argon2id$..."). While the setting
// is absent the program's default password is in force, through
// its hash. A value that is present but not such a hash matches no entry
// (remove it to go back to the default); so does a store that exists but
// cannot be read.
#include <array>
#include <functional>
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

// The entry is upper-cased (Windows-1252) and checked against the setting.
bool ClaveSupervisorCorrecta(Registro& registro, std::string_view entrada);

// An entry in the supervisor box (Enter): the right password unlocks, any
// other entry locks; the new state is stored at once.
struct ResultadoSupervisor {
  bool aceptada = false;     // the entry was the supervisor password
  bool habilitarMenus = false;  // the four menus become enabled
  bool guardado = true;      // the state reached the store
};
ResultadoSupervisor EntradaSupervisor(Registro& registro, std::string_view entrada);

// Replaces the supervisor password by `nueva`, stored as a fresh salted
// hash. False when it could not be computed or stored (the old one stays).
bool GuardarClaveSupervisor(Registro& registro, std::string_view nueva);

// The administrator's way to change the supervisor password, from a shell
// ("vornwin --clave-supervisor"): the new password is asked twice through
// `leer` (UTF-8, as a terminal gives it) and stored for the user who runs
// the command. Returns the process's exit status (0 when stored); what went
// wrong is written to `mensajes`.
inline constexpr std::string_view kOpcionClaveSupervisor = "--clave-supervisor";
using LectorClave = std::function<std::optional<std::string>(std::string_view pregunta)>;
int CambiarClaveSupervisor(Registro& registro, const LectorClave& leer, std::string& mensajes);

}  // namespace vw
