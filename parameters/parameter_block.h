#pragma once
// The parameter block of the KORA, KORAXL, VORN and VRN8 clocks (128 bytes)
// and the NW clocks' 32 bytes, as hexadecimal text: which menus a model
// gets, and the decoding of the block into the menus and values.
#include <string>
#include <string_view>
#include <vector>

#include "config/clock_model.h"
#include "config/nw_parameter_block.h"
#include "parameters/parameter_menus.h"

namespace vw {

// Offsets of the fields this program reads and writes.
namespace byte_parametro {
inline constexpr int Cacheo = 0x00;
inline constexpr int Opciones = 0x01;
inline constexpr int TipoTarjeta = 0x06;
inline constexpr int Sensores = 0x07;
inline constexpr int AbrepuertaVorn = 0x18;
inline constexpr int UsoLector1 = 0x20;
inline constexpr int UsoLector2 = 0x21;
inline constexpr int Tmef = 0x25;
inline constexpr int ModoTeclas = 0x26;
inline constexpr int LargoLiteral = 0x28;   // 28-2C: literal length and place, digits and place, image length
inline constexpr int TeclasImpresora = 0x2D;
inline constexpr int Literal = 0x30;        // 16 characters
inline constexpr int LargoMaximoLiteral = 16;
inline constexpr int AltoLector1 = 0x48;
inline constexpr int AltoLector2 = 0x49;
inline constexpr int PuertaAbierta = 0x4A;
inline constexpr int Tabla1 = 0x4D;         // 2 bytes, little-endian
inline constexpr int MarcaDobleTabla = 0x4F;
inline constexpr int Display = 0x50;        // 20 characters
inline constexpr int LargoDisplay = 20;
}  // namespace byte_parametro

// The NW ring's block, whose bytes 0x10-0x1F are the NW parameter block
// (config/nw_parameter_block.h).
inline constexpr int64_t kBloqueAnilloNw = 0x1E00;

// Byte k of a block held as hex text; 0 when the text does not reach it or
// the pair is not hexadecimal.
int ByteBloque(std::string_view hex, int k);

// The card types in menu order and the character each writes.
inline constexpr std::string_view kCaracteresTipoTarjeta = "01234E56789x";
// The enabled-card tables: 5000 cards with bit 4 of byte 01, else 2000.
int TotalHabilitados(std::string_view hex);
// The sizes the double table's two lists offer, ascending: 0 to the total
// in steps (1000 of a 5000 total, 500 of a 2000 one) and the sizes the
// block holds for the two tables, so that each list can show what the block
// says and what the other list's choice leaves.
std::vector<int> TamanosTablas(int total, int tabla1, int tabla2);

// The menus a model enables once its block was read (the NW models and the
// four parametrizable ones; the others only get "Misceláneos").
void HabilitarMenus(Modelo modelo, MenusParametros& m);

// Decodes the block into the menus and values. False when there is
// nothing to decode (an empty block, a model without options, or a block
// that is not hexadecimal): the menus then keep their checks.
// `digitosTarjeta` gets byte 2A; `tarjetaBorrado` the erase-table card.
bool DecodificarBloque(std::string_view hex, Modelo modelo, int totalHabilitados, MenusParametros& m,
                       VariablesParametros& v, int& digitosTarjeta, std::string& tarjetaBorrado);

// The card image of the format bytes: "_" for each position, the literal
// from its place, "*" for each card digit from its place; what would fall
// past the image is dropped.
std::string ImagenTarjeta(int largoImagen, std::string_view literal, int posicionLiteral, int digitos,
                          int posicionTarjeta);

}  // namespace vw
