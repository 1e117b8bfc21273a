#include "config/clock_model.h"

#include <array>

namespace vw {

namespace {

using L = LecturaFichadas;
using R = Respaldo;
using V = Volcado;

// One row per model. Columns in the order of RasgosModelo:
// name, nw | parameter block, time, packed, information |
// parameters of the identification, address, bytes, 24-bit, backup |
// status with "B", reading, ring in memory, canteen, state block,
// settings by command, full search command, events, access schedules,
// rehabilitable, dump | entry/exit codes, X codes | module block, ring, long records |
// card capacity, settings block, enabled-cards clearing, its card digits,
// card prefix, question before a list.
constexpr std::array<RasgosModelo, 12> kModelos{{
    {Modelo::Ninguno, "", false, 0, 0, false, false, false, 0, 0, false, R::Vacio,
     false, L::Ninguna, false, false, 0, true, "", true, false, true, V::Encabezado, false, false, 0, 0, false,
     2300, 0x9000, "6", 0, "", 0},
    {Modelo::Kora, "KORA", false, 0xA000, 0x8173, false, false, true, 0, 0, false, R::Kora,
     true, L::RegistroPorRegistro, false, false, 0xA080, true, "WA00064", true, false, true, V::Anillo,
     false, false, 0xA000, 0xA300, false,
     2300, 0xA000, "6", 0, "", 0},
    {Modelo::KoraXl, "KORAXL", false, 0xA000, 0x8173, false, false, true, 0, 0, false, R::Kora,
     true, L::RegistroPorRegistro, false, false, 0xA080, true, "WA00064", true, true, true, V::Anillo,
     false, false, 0xA000, 0xD000, false,
     2300, 0xA000, "6", 0, "", 1441},
    {Modelo::Vorn, "VORN", false, 0x9000, 0x8173, false, true, true, 0, 0, false, R::Vorn,
     true, L::RegistroPorRegistro, true, true, 0x9080, true, "W900064", true, false, true, V::Anillo,
     false, false, 0x9000, 0xB000, true,
     2300, 0x9000, "6", 0, "", 1440},
    {Modelo::Vrn8, "VRN8", false, 0x9000, 0x8173, false, true, true, 0, 0, false, R::Vorn,
     true, L::RegistroPorRegistro, false, false, 0x9080, true, "", true, false, true, V::Encabezado,
     false, false, 0x9000, 0xB000, true,
     2300, 0x9000, "6", 0, "", 1440},
    {Modelo::Px, "PX", false, 0, 0, false, false, false, 0xFFF000, 64, true, R::SinArchivo,
     true, L::RegistroPorRegistro, false, false, 0, false, "", false, false, false, V::Encabezado,
     true, false, 0, 0, false,
     2300, 0x9000, "X3", 10, "", 0},
    {Modelo::Pz, "PZ", false, 0, 0, false, false, false, 0xFFF000, 1024, true, R::Vacio,
     false, L::Ninguna, false, false, 0, true, "", true, false, true, V::Encabezado, false, false, 0, 0, false,
     2300, 0x9000, "6", 0, "", 0},
    // The 16-bit reader reads its block: the commands carry only the low
    // four digits, 9F000 ... 9F070.
    {Modelo::R57, "R57", false, 0xFFF000, 0, false, true, false, 0xFFF000, 1024, true, R::Vacio,
     true, L::RegistroPorRegistro, false, false, 0, false, "", false, false, false, V::Encabezado,
     false, false, 0, 0, false,
     2300, 0x9000, "X3T0", 10, "X+T0", 0},
    {Modelo::Mh, "MH", false, 0, 0, false, false, false, 0, 0, false, R::SinArchivo,
     true, L::EventosHuella, false, false, 0, false, "", false, false, false, V::Encabezado, false, false, 0, 0, false,
     2300, 0x9000, "6", 0, "", 0},
    {Modelo::Nwc1, "NWC1", true, 0x1E00, 0x707B, true, false, false, 0x1E00, 32, false, R::Nw,
     false, L::AnilloNw, false, false, 0, true, "", true, false, false, V::Nw, true, true, 0, 0, false,
     100, 0x9000, "6", 0, "", 0},
    {Modelo::Nwl1, "NWL1", true, 0x1E00, 0x707B, true, false, false, 0x1E00, 32, false, R::Nw,
     false, L::AnilloNw, false, false, 0, true, "", true, false, false, V::Nw, true, true, 0, 0, false,
     50, 0x9000, "6", 0, "", 0},
    {Modelo::Nwm1, "NWM1", true, 0x1E00, 0x707B, true, false, false, 0x1E00, 32, false, R::Nw,
     false, L::AnilloNw, false, false, 0, true, "", true, false, false, V::Nw, true, true, 0, 0, false,
     1000, 0x9000, "6", 0, "", 0},
}};

}  // namespace

const RasgosModelo& Rasgos(Modelo modelo) {
  for (const auto& r : kModelos)
    if (r.modelo == modelo) return r;
  return kModelos[0];
}

std::string_view NombreModelo(Modelo modelo) { return Rasgos(modelo).nombre; }

Modelo ModeloDeNombre(std::string_view nombre) {
  if (nombre.empty()) return Modelo::Ninguno;
  for (const auto& r : kModelos)
    if (r.nombre == nombre) return r.modelo;
  return Modelo::Ninguno;
}

namespace {

// One row per model: prefix, console page, information area, door-opener
// byte, door written, special cards, VORN-only fields, F keys and sensors,
// canteen, T.M.E.F. address, status letter, 24-bit console.
constexpr std::array<RasgosParametrizacion, 12> kParametrizacion{{
    {Modelo::Ninguno, '\0', "", 0x9000, 0, false, {0, 0, 0, 0}, false, false, false, "9025", '\0', false},
    {Modelo::Kora, 'A', "A0", 0xA000, 0x26, true, {0, 0, 0, 0}, false, false, false, "A025", '\0', false},
    {Modelo::KoraXl, 'A', "A0", 0xA000, 0x26, true, {0, 0, 0, 0}, false, false, false, "A025", '\0', false},
    {Modelo::Vorn, '9', "90", 0x9000, 0x18, true, {0x12, 0x15, 0x19, 0x1C}, true, true, true, "9025", '\0',
     false},
    {Modelo::Vrn8, '9', "90", 0x9000, 0x18, false, {0x40, 0x44, 0x48, 0x4C}, false, true, true, "9025", '\0',
     false},
    {Modelo::Px, '\0', "", 0x9000, 0x26, false, {0, 0, 0, 0}, false, false, false, "9025", '\0', false},
    {Modelo::Pz, '\0', "", 0x9000, 0x26, false, {0, 0, 0, 0}, false, false, false, "9025", '\0', false},
    {Modelo::R57, '\0', "", 0x9000, 0x26, false, {0, 0, 0, 0}, false, false, false, "9025", '\0', true},
    {Modelo::Mh, '\0', "", 0x9000, 0x26, false, {0, 0, 0, 0}, false, false, false, "9025", '\0', false},
    {Modelo::Nwc1, '\0', "1E", 0x9000, 0x26, false, {0, 0, 0, 0}, false, false, false, "", 'C', false},
    {Modelo::Nwl1, '\0', "1E", 0x9000, 0x26, false, {0, 0, 0, 0}, false, false, false, "", 'L', false},
    {Modelo::Nwm1, '\0', "1E", 0x9000, 0x26, false, {0, 0, 0, 0}, false, false, false, "", 'M', false},
}};

}  // namespace

const RasgosParametrizacion& Parametrizacion(Modelo modelo) {
  for (const auto& r : kParametrizacion)
    if (r.modelo == modelo) return r;
  return kParametrizacion[0];
}

Modelo ModeloNwPorLetra(char letra) {
  if (letra == '\0') return Modelo::Ninguno;
  for (const auto& r : kParametrizacion)
    if (r.letraEstado == letra) return r.modelo;
  return Modelo::Ninguno;
}

void PrintTo(Modelo modelo, std::ostream* os) {
  const std::string_view n = NombreModelo(modelo);
  *os << (n.empty() ? std::string_view("(ninguno)") : n);
}

}  // namespace vw
