#pragma once
// From the option menus back to the clock: the collection of the menus
// into the parameter values, the card-format mask and display text
// encodings, and the ordered memory writes that "Aplicar" sends.
#include <string>
#include <string_view>
#include <vector>

#include "config/clock_model.h"
#include "parameters/parameter_menus.h"

namespace vw {

// The menus into the values: card type, general flags, sensors (the bits
// the menus do not own are kept: bits 1-2 and the modem bit), function-key
// entry modes, readers' uses (bits 9-15 kept), keys, printer and canteen.
void RecogerMenus(const MenusParametros& m, VariablesParametros& v);

// A number as one byte: rounded (halves to even), the last two digits of
// its upper-case hexadecimal form.
std::string ByteHex(double valor);

// Card digits of a mask: 3, then n for n = 3..12 while n asterisks stand in
// a row.
int DigitosDeMascara(std::string_view mascara);

// The five format bytes and the literal of a mask.
struct FormatoCodificado {
  int largoLiteral = 0;
  int posicionLiteral = 0;
  int digitos = 3;
  int posicionTarjeta = 0;
  int largoMascara = 0;
  std::string literal;
};
FormatoCodificado CodificarFormato(std::string_view mascara);

// The display text as the area keeps it: centred when shorter than 19
// characters, padded with blanks and cut to 20.
std::string NormalizarDisplay(std::string_view texto);

// The largest special card the area's three bytes hold.
inline constexpr double kTarjetaEspecialMaxima = 0xFFFFFF;

// Why the writes could not be built.
enum class ErrorAplicar {
  Ninguno,
  SinEquipo,      // no clock's block was read, or its record holds another clock now
  SinArea,        // the model has no parameter area this window writes
  LiteralLargo,   // the mask's literal is longer than the 16 characters the area holds
  MascaraLarga,   // the mask is longer than a byte can say
  TarjetaGrande,  // a special card does not fit in its three bytes
};
struct ComandosAplicar {
  std::vector<std::string> comandos;  // "W", address, data, in the order they are sent
  ErrorAplicar error = ErrorAplicar::Ninguno;
  std::string detalle;                // the value refused
  int digitosTarjeta = 0;             // the card digits the mask gives
};
ComandosAplicar ArmarComandosAplicar(const VariablesParametros& v, const std::string& tarjetaBorrado,
                                     Modelo modelo);

}  // namespace vw
