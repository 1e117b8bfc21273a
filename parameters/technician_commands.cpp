/*
 * Turns prompt answers into the exact digits a clock command carries, and edits NW memory blocks
 * held as hex text. The converters only check and format; sending is left to their callers, except
 * for ActualizarBloqueNw, which reads a block, applies the caller's change and writes it back.
 */
#include "parameters/technician_commands.h"

#include "link/command_engine.h"
#include "link/frame.h"
#include "link/line_control.h"
#include "link/link_support.h"
#include "link/memory.h"
#include "platform/runtime.h"

namespace vw {

namespace {

// The length is tested first because substr throws when its start is past the end.
bool Digitos(std::string_view t, size_t desde, size_t largo) {
  return t.size() >= desde + largo && SonDigitos(t.substr(desde, largo));
}

// Call it only after Digitos has accepted the same range.
int Numero(std::string_view t, size_t desde, size_t largo) {
  return static_cast<int>(Val(t.substr(desde, largo)));
}

}  // namespace

Entrada ComandoFechaHora(const std::optional<std::string>& respuesta, int segundosPc) {
  if (!respuesta || respuesta->empty()) return {};
  const std::string& r = *respuesta;
  // Fields are taken by position: day at 0, month at 3, year at 6, hour at 11, minute at 14. The
  // characters between them are not compared.
  if (!Digitos(r, 0, 2) || !Digitos(r, 3, 2) || !Digitos(r, 6, 4) || !Digitos(r, 11, 2) || !Digitos(r, 14, 2))
    return {Entrada::Invalida, ""};
  const FechaHora f{Numero(r, 6, 4), Numero(r, 3, 2), Numero(r, 0, 2), Numero(r, 11, 2), Numero(r, 14, 2), 0};
  if (!EsValida(f)) return {Entrada::Invalida, ""};
  // Friday 15/03/2024 08:30 with 7 seconds gives "12403155083007"; the 5 after the day is the
  // weekday, DiaSemana less 1.
  const std::string c = "1" + r.substr(8, 2) + r.substr(3, 2) + r.substr(0, 2) + std::to_string(DiaSemana(f) - 1) +
                        r.substr(11, 2) + r.substr(14, 2) + Cero(segundosPc, 2);
  return {Entrada::Valida, c};
}

Entrada NumeroTarjeta(const std::optional<std::string>& respuesta, int digitos) {
  if (!respuesta) return {};
  const std::string t = Trim(*respuesta);
  if (t.empty()) return {};
  if (!SonDigitos(t) || digitos <= 0) return {Entrada::Invalida, ""};
  const size_t cero = t.find_first_not_of('0');
  if (cero == std::string::npos) return {};
  // Zeros in front do not count towards the length: with 5 digits, "0000123" has 3 that matter and
  // becomes "00123".
  if (t.size() - cero > static_cast<size_t>(digitos)) return {Entrada::Invalida, ""};
  return {Entrada::Valida, Right(std::string(static_cast<size_t>(digitos), '0') + t, digitos)};
}

Entrada DigitosCacheo(const std::optional<std::string>& respuesta) {
  if (!respuesta) return {};
  const auto v = NumeroEscrito(*respuesta);
  if (!v) return {Entrada::Invalida, ""};
  // Capped before rounding, so the result fits in two digits.
  if (*v > 99) return {Entrada::Valida, "99"};
  return {Entrada::Valida, Cero(RedondeoBancario(*v), 2)};
}

Entrada DigitosTmef(const std::optional<std::string>& respuesta) {
  if (!respuesta) return {};
  const auto v = NumeroEscrito(*respuesta);
  if (!v) return {Entrada::Invalida, ""};
  // The limit is 240 in hex; below it, 15 gives "0F".
  if (*v > 240) return {Entrada::Valida, "F0"};
  return {Entrada::Valida, Right("0" + Hex(RedondeoBancario(*v)), 2)};
}

// Byte k starts at character 2k, so byte 3 is characters 6 and 7. The resize makes a short block
// long enough for the replace.
std::string FijarByteNw(std::string hex32, int byte, std::string_view dosDigitos) {
  hex32.resize(32, '0');
  hex32.replace(static_cast<size_t>(2 * byte), 2, std::string(dosDigitos).substr(0, 2));
  return hex32;
}

std::string BorrarPunterosNw(std::string hex32) {
  hex32.resize(32, '0');
  hex32.replace(10, 10, hex32.substr(0, 10));
  return hex32;
}

// Has to be the last change to a block, since the check byte covers the 30 characters before it.
std::string ConChequeoNw(std::string hex32) {
  hex32.resize(32, '0');
  hex32.replace(30, 2, ChecksumHex(hex32.substr(0, 30), 0x55));
  return hex32;
}

bool LineaDelRelojAbierta(Enlace& e, int indice) {
  if (!TablaRelojes::IndiceValido(indice)) return false;
  Linea* l = LineaAbierta(e, indice);
  return l && l->Abierta();
}

ResultadoEnlace ActualizarBloqueNw(Enlace& e, int indice, int64_t direccion,
                                   const std::function<std::string(std::string)>& cambio,
                                   const Cancelacion& cancelar) {
  const ResultadoEnlace leido = LeerBloque(e, indice, direccion, cancelar);
  if (!leido) return leido;
  return EscribirMemoria(e, indice, direccion, ConChequeoNw(cambio(leido.datos)), cancelar);
}

}  // namespace vw
