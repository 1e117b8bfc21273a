#include "app/password_supervisor.h"

#include <random>

#include "app/password_sha256.h"
#include "platform/cp1252.h"

namespace vw {
namespace {

constexpr std::string_view kPrefijoHash = "sha256:";
// The built-in supervisor password, as its salted hash: the password itself
// is not kept in the program.
constexpr std::string_view kHashSupervisorPorDefecto =
    "sha256:5b1e9a0c7d3f24e86a90c1d2b7e4f053:"
    "95b8118aad6716c240c2f6204c60e9e62c4be927a52424e8396ad9be609572c1";
constexpr size_t kLargoSal = 16;

std::string Resumen(std::string_view sal, std::string_view entrada) {
  const ResumenSha256 r = Sha256(std::string(sal) + UCase(entrada));
  return std::string(r.begin(), r.end());
}

bool IgualesEnTiempoFijo(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char diferencia = 0;
  for (size_t i = 0; i < a.size(); ++i) diferencia |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diferencia == 0;
}

}  // namespace

Bloqueo LeerBloqueo(Registro& registro) {
  const std::string valor =
      registro.Leer(std::string(kSeccionVarios), std::string(kClaveBloqueo), "");
  if (valor == kBloqueoNo) return Bloqueo::Desbloqueado;
  if (valor == kBloqueoSi) return Bloqueo::Bloqueado;
  return Bloqueo::SinValor;
}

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
  std::string valor = registro.Leer(std::string(kSeccionVarios),
                                    std::string(kClaveHashSupervisor), "");
  if (valor.empty()) valor = std::string(kHashSupervisorPorDefecto);
  if (valor.rfind(kPrefijoHash, 0) != 0) return false;
  const std::string_view resto = std::string_view(valor).substr(kPrefijoHash.size());
  const size_t dosPuntos = resto.find(':');
  if (dosPuntos == std::string_view::npos) return false;
  std::string sal, resumen;
  if (!DesdeHexadecimal(resto.substr(0, dosPuntos), sal) ||
      !DesdeHexadecimal(resto.substr(dosPuntos + 1), resumen) || resumen.size() != 32) {
    return false;
  }
  return IgualesEnTiempoFijo(Resumen(sal, entrada), resumen);
}

ResultadoSupervisor EntradaSupervisor(Registro& registro, std::string_view entrada) {
  ResultadoSupervisor r;
  r.bloqueo = LeerBloqueo(registro);
  if (!ClaveSupervisorCorrecta(registro, entrada)) return r;
  r.aceptada = true;
  r.bloqueo = r.bloqueo == Bloqueo::Bloqueado ? Bloqueo::Desbloqueado : Bloqueo::Bloqueado;
  const bool abierto = r.bloqueo == Bloqueo::Desbloqueado;
  registro.Guardar(std::string(kSeccionVarios), std::string(kClaveBloqueo),
                   std::string(abierto ? kBloqueoNo : kBloqueoSi));
  r.habilitarMenus = abierto;
  return r;
}

void GuardarClaveSupervisor(Registro& registro, std::string_view nueva) {
  std::random_device azar;
  std::string sal;
  for (size_t i = 0; i < kLargoSal; ++i) sal += static_cast<char>(azar() & 0xFF);
  registro.Guardar(std::string(kSeccionVarios), std::string(kClaveHashSupervisor),
                   std::string(kPrefijoHash) + Hexadecimal(sal) + ":" +
                       Hexadecimal(Resumen(sal, nueva)));
}

}  // namespace vw
