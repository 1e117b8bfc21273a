/*
 * Keeps the menu lock and the supervisor password's hash as values of a Registro.
 * EntradaSupervisor checks an entry and records the lock that LeerBloqueo later reads back.
 * CambiarClaveSupervisor asks for a new password twice and stores it through
 * GuardarClaveSupervisor. Checking and storing both upper-case the text first, so they must change
 * together.
 */
#include "app/password_supervisor.h"

#include <sodium.h>

#include "platform/cp1252.h"

namespace vw {
namespace {

// The default supervisor password, as its salted hash: the
// password itself is not kept in the program.
constexpr std::string_view kHashSupervisorPorDefecto =
    "$argon2id$v=19$m=65536,t=2,p=1$ZruiyxLQWvBGbZUoqm51Xw$"
    "qIxlpB7tulVOep2JYm3atTtzK+cfrbpe02RSMgFX9RI";

// sodium_init gives 1 when the library is already initialized, so repeated calls also count as
// success.
bool SodioListo() { return sodium_init() >= 0; }

}  // namespace

Bloqueo LeerBloqueo(Registro& registro) {
  const std::string valor =
      registro.Leer(std::string(kSeccionVarios), std::string(kClaveBloqueo), "");
  if (valor == kBloqueoNo) return Bloqueo::Desbloqueado;
  if (valor == kBloqueoSi) return Bloqueo::Bloqueado;
  return Bloqueo::SinValor;
}

// A lock value that is absent or unknown counts as not locked here, whereas MenusSegunBloqueo
// returns nothing for it and leaves the choice to its caller.
bool MenusBloqueados(Registro& registro) { return LeerBloqueo(registro) == Bloqueo::Bloqueado; }

std::optional<bool> MenusSegunBloqueo(Registro& registro) {
  switch (LeerBloqueo(registro)) {
    case Bloqueo::Desbloqueado:
      return true;
    case Bloqueo::Bloqueado:
      return false;
    case Bloqueo::SinValor:
      break;
  }
  return std::nullopt;
}

bool ClaveSupervisorCorrecta(Registro& registro, std::string_view entrada) {
  // A store that cannot be read says nothing about the password: the
  // default must not come back through it.
  if (registro.Ilegible() || !SodioListo()) return false;
  std::string valor = registro.Leer(std::string(kSeccionVarios),
                                    std::string(kClaveHashSupervisor), "");
  if (valor.empty()) valor = std::string(kHashSupervisorPorDefecto);
  // A hash string with its final zero fits in crypto_pwhash_STRBYTES, so a longer value cannot be
  // one.
  if (valor.size() >= crypto_pwhash_STRBYTES) return false;
  const std::string clave = UCase(entrada);
  // The salt and cost limits are read from the stored string itself, so hashes made with other
  // limits still verify.
  return crypto_pwhash_str_verify(valor.c_str(), clave.data(), clave.size()) == 0;
}

ResultadoSupervisor EntradaSupervisor(Registro& registro, std::string_view entrada) {
  ResultadoSupervisor r;
  r.aceptada = ClaveSupervisorCorrecta(registro, entrada);
  r.habilitarMenus = r.aceptada;
  // A refused entry also writes the lock, so a wrong password locks menus that were unlocked.
  // `guardado` tells apart a failed write from a refused password.
  r.guardado = registro.Guardar(std::string(kSeccionVarios), std::string(kClaveBloqueo),
                                std::string(r.aceptada ? kBloqueoNo : kBloqueoSi));
  return r;
}

bool GuardarClaveSupervisor(Registro& registro, std::string_view nueva) {
  if (!SodioListo()) return false;
  const std::string clave = UCase(nueva);
  char hash[crypto_pwhash_STRBYTES];
  // Each call draws a new salt, so the same password gives a different string every time. It fails
  // when the memory it needs cannot be had.
  if (crypto_pwhash_str(hash, clave.data(), clave.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return false;
  return registro.Guardar(std::string(kSeccionVarios), std::string(kClaveHashSupervisor), hash);
}

int CambiarClaveSupervisor(Registro& registro, const LectorClave& leer, std::string& mensajes) {
  const auto nueva = leer("Nueva clave de supervisor: ");
  if (!nueva) {
    mensajes = "No se cambi\xF3 la clave de supervisor.\n";
    return 1;
  }
  if (nueva->empty()) {
    // The literal is split after \xED because the "a" that follows would be read as another
    // hexadecimal digit.
    mensajes = "La clave de supervisor no puede quedar vac\xED" "a; no se cambi\xF3.\n";
    return 1;
  }
  const auto repetida = leer("Rep\xEDtala: ");
  // Compared as typed, before upper-casing: "Abc" and "abc" are different here.
  if (!repetida || *repetida != *nueva) {
    mensajes = "Las claves son diferentes; no se cambi\xF3 la clave de supervisor.\n";
    return 1;
  }
  // An unreadable store is refused before anything is hashed or written.
  if (registro.Ilegible() || !GuardarClaveSupervisor(registro, Win1252DeUtf8(*nueva))) {
    mensajes = "No se pudo guardar la clave de supervisor.\n";
    return 1;
  }
  mensajes = "Clave de supervisor cambiada.\n";
  return 0;
}

}  // namespace vw
