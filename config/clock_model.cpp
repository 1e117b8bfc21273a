/*
 * Holds two constant tables with one row per model and answers lookups in them by model or by
 * name. Rasgos and Parametrizacion scan their table from the top and hand out a reference to the
 * row found; NombreModelo and PrintTo go through Rasgos, while ModeloDeNombre searches the same
 * table by its name column. Both tables are constexpr, so they are ready before any dynamic
 * initialisation and nothing changes them at run time. A new model needs its enumerator, a row in
 * each table here and in clock_list_traits.cpp, and the array sizes raised from 12.
 */
#include "config/clock_model.h"

#include <array>

namespace vw {

namespace {

using L = LecturaFichadas;
using R = Respaldo;
using V = Volcado;
using H = HuellaModelo;

// One row per model; a column a row does not name has its default.
constexpr std::array<RasgosModelo, 12> kModelos{{
    {.modelo = Modelo::Ninguno, .respaldo = R::Vacio, .ajustesPorComando = true, .eventos = true,
     .rehabilitable = true},
    {.modelo = Modelo::Kora, .nombre = "KORA", .bloqueParametros = 0xA000, .horaReloj = 0x8173,
     .parametrosDeIdentificacion = true, .respaldo = R::Kora,
     .leeEstado = true, .lectura = L::RegistroPorRegistro, .bloqueEstado = 0xA080, .ajustesPorComando = true,
     .cacheoCompleto = "WA00064", .eventos = true, .rehabilitable = true, .volcado = V::Anillo,
     .moduloBloque = 0xA000, .moduloAnillo = 0xA300},
    {.modelo = Modelo::KoraXl, .nombre = "KORAXL", .bloqueParametros = 0xA000, .horaReloj = 0x8173,
     .parametrosDeIdentificacion = true, .respaldo = R::Kora,
     .leeEstado = true, .lectura = L::RegistroPorRegistro, .bloqueEstado = 0xA080, .ajustesPorComando = true,
     .cacheoCompleto = "WA00064", .eventos = true, .horariosAcceso = true, .rehabilitable = true,
     .volcado = V::Anillo, .avisoLista = 1441, .moduloBloque = 0xA000, .moduloAnillo = 0xD000},
    {.modelo = Modelo::Vorn, .nombre = "VORN", .bloqueParametros = 0x9000, .horaReloj = 0x8173,
     .bloqueInformacion = true, .parametrosDeIdentificacion = true, .respaldo = R::Vorn,
     .leeEstado = true, .lectura = L::RegistroPorRegistro, .anilloEnMemoria = true, .comedor = true,
     .bloqueEstado = 0x9080, .ajustesPorComando = true, .cacheoCompleto = "W900064", .eventos = true,
     .rehabilitable = true, .volcado = V::Anillo, .avisoLista = 1440, .mensajes = true,
     .huella = H::DetrasDelReloj,
     .moduloBloque = 0x9000, .moduloAnillo = 0xB000, .moduloRegistrosLargos = true},
    {.modelo = Modelo::Vrn8, .nombre = "VRN8", .bloqueParametros = 0x9000, .horaReloj = 0x8173,
     .bloqueInformacion = true, .parametrosDeIdentificacion = true, .respaldo = R::Vorn,
     .leeEstado = true, .lectura = L::RegistroPorRegistro, .bloqueEstado = 0x9080, .ajustesPorComando = true,
     .eventos = true, .rehabilitable = true, .avisoLista = 1440, .moduloBloque = 0x9000,
     .moduloAnillo = 0xB000, .moduloRegistrosLargos = true},
    {.modelo = Modelo::Px, .nombre = "PX", .direccionParametros = 0xFFF000, .bytesParametros = 64,
     .parametros24 = true, .respaldo = R::SinArchivo, .leeEstado = true, .lectura = L::RegistroPorRegistro,
     .borrarHabilitados = "X3", .digitosHabilitados = 10, .cierreLista = "WFFF027FF", .huella = H::EnLinea,
     .codigosEntradaSalida = true},
    {.modelo = Modelo::Pz, .nombre = "PZ", .direccionParametros = 0xFFF000, .bytesParametros = 1024,
     .parametros24 = true, .respaldo = R::Vacio, .ajustesPorComando = true, .eventos = true,
     .rehabilitable = true},
    // The 16-bit reader reads its block: the commands carry only the low
    // four digits, 9F000 ... 9F070.
    {.modelo = Modelo::R57, .nombre = "R57", .bloqueParametros = 0xFFF000, .bloqueInformacion = true,
     .direccionParametros = 0xFFF000, .bytesParametros = 1024, .parametros24 = true, .respaldo = R::Vacio,
     .leeEstado = true, .lectura = L::RegistroPorRegistro, .borrarHabilitados = "X3T0",
     .digitosHabilitados = 10, .prefijoTarjeta = "X+T0", .cierreLista = "WFFF027FF", .huella = H::EnLinea},
    {.modelo = Modelo::Mh, .nombre = "MH", .respaldo = R::SinArchivo, .leeEstado = true,
     .lectura = L::EventosHuella, .huella = H::Terminal},
    {.modelo = Modelo::Nwc1, .nombre = "NWC1", .nw = true, .bloqueParametros = 0x1E00, .horaReloj = 0x707B,
     .horaEmpaquetada = true, .direccionParametros = 0x1E00, .bytesParametros = 32, .respaldo = R::Nw,
     .lectura = L::AnilloNw, .ajustesPorComando = true, .eventos = true, .volcado = V::Nw,
     .listaTarjetas = ListaTarjetas::HabilitadosEnMemoria, .capacidadTarjetas = 100,
     .codigosEntradaSalida = true, .codigosRechazoX = true},
    {.modelo = Modelo::Nwl1, .nombre = "NWL1", .nw = true, .bloqueParametros = 0x1E00, .horaReloj = 0x707B,
     .horaEmpaquetada = true, .direccionParametros = 0x1E00, .bytesParametros = 32, .respaldo = R::Nw,
     .lectura = L::AnilloNw, .ajustesPorComando = true, .eventos = true, .volcado = V::Nw,
     .listaTarjetas = ListaTarjetas::HabilitadosEnMemoria, .capacidadTarjetas = 50,
     .codigosEntradaSalida = true, .codigosRechazoX = true},
    {.modelo = Modelo::Nwm1, .nombre = "NWM1", .nw = true, .bloqueParametros = 0x1E00, .horaReloj = 0x707B,
     .horaEmpaquetada = true, .direccionParametros = 0x1E00, .bytesParametros = 32, .respaldo = R::Nw,
     .lectura = L::AnilloNw, .ajustesPorComando = true, .eventos = true, .volcado = V::Nw,
     .listaTarjetas = ListaTarjetas::HabilitadosEnMemoria, .capacidadTarjetas = 1000,
     .codigosEntradaSalida = true, .codigosRechazoX = true},
}};

}  // namespace

// The reference points into the static table, so it can be kept for the whole run. Rows use
// designated initialisers, which must follow the order of the struct's members: moving a member in
// the header means moving it in the rows too. Changing a default there changes every row that does
// not name the column; capacidadTarjetas, for one, is named only by the three NW rows.
const RasgosModelo& Rasgos(Modelo modelo) {
  for (const auto& r : kModelos)
    if (r.modelo == modelo) return r;
  // Reached only by a value that has no row. The Ninguno row it returns is not a row of plain
  // "no": eventos, ajustesPorComando and rehabilitable are true in it, so a model whose row was
  // forgotten would be treated as taking events and setting commands.
  return kModelos[0];
}

// The view looks at a string literal of the table and so outlives the call. Ninguno gives an empty
// view, which ModeloDeNombre turns back into Ninguno, so the two are inverses for each model.
std::string_view NombreModelo(Modelo modelo) { return Rasgos(modelo).nombre; }

// Whole names are compared, case included: "VORN" passes the rows "", "KORA" and "KORAXL" and
// stops at the fourth, while "vorn" matches none. "KORA" cannot be taken for "KORAXL" or the
// reverse. Names must stay unique, since the first match wins.
Modelo ModeloDeNombre(std::string_view nombre) {
  // The Ninguno row has an empty name and would match as well; testing first keeps the result
  // independent of row order and of a row that names no `nombre`.
  if (nombre.empty()) return Modelo::Ninguno;
  for (const auto& r : kModelos)
    if (r.nombre == nombre) return r.modelo;
  // Unknown text and empty text give the same answer, so a caller that must tell them apart has to
  // look at the text itself.
  return Modelo::Ninguno;
}

namespace {

// One row per model; a column a row does not name has its default.
constexpr std::array<RasgosParametrizacion, 12> kParametrizacion{{
    {.modelo = Modelo::Ninguno, .byteAbrepuerta = 0, .aplicar = AplicarParametros::SinIdentificar},
    {.modelo = Modelo::Kora, .prefijoArea = 'A', .paginaConsola = "A0", .areaInformacion = 0xA000,
     .escribeAbrepuerta = true, .direccionTmef = "A025"},
    {.modelo = Modelo::KoraXl, .prefijoArea = 'A', .paginaConsola = "A0", .areaInformacion = 0xA000,
     .escribeAbrepuerta = true, .direccionTmef = "A025"},
    {.modelo = Modelo::Vorn, .prefijoArea = '9', .paginaConsola = "90", .byteAbrepuerta = 0x18,
     .escribeAbrepuerta = true, .tarjetasEspeciales = {0x12, 0x15, 0x19, 0x1C}, .areaExtendida = true,
     .teclasYSensores = true, .comedor = true},
    {.modelo = Modelo::Vrn8, .prefijoArea = '9', .paginaConsola = "90", .byteAbrepuerta = 0x18,
     .tarjetasEspeciales = {0x40, 0x44, 0x48, 0x4C}, .teclasYSensores = true, .comedor = true},
    {.modelo = Modelo::Px, .listadoConsola24 = ListadoConsola24::Valores},
    {.modelo = Modelo::Pz, .listadoConsola24 = ListadoConsola24::Descripcion},
    {.modelo = Modelo::R57, .consola24 = true, .listadoConsola24 = ListadoConsola24::Descripcion,
     .volcadoConBloque = true, .volcadoDesde = 0x1A0000, .volcadoHasta = 0x1FFFF0},
    {.modelo = Modelo::Mh},
    {.modelo = Modelo::Nwc1, .paginaConsola = "1E", .direccionTmef = "", .aplicar = AplicarParametros::Nada},
    {.modelo = Modelo::Nwl1, .paginaConsola = "1E", .direccionTmef = "", .aplicar = AplicarParametros::Nada},
    {.modelo = Modelo::Nwm1, .paginaConsola = "1E", .direccionTmef = "", .aplicar = AplicarParametros::Nada},
}};

}  // namespace

// Several columns of a row describe one memory area and have to change together: for KORA the
// prefix 'A', the page "A0", areaInformacion 0xA000 and the address "A025" all lie in the area at
// 0xA000. The VORN row names only '9' and "90", because the defaults of the other two, 0x9000 and
// "9025", already fit it.
const RasgosParametrizacion& Parametrizacion(Modelo modelo) {
  for (const auto& r : kParametrizacion)
    if (r.modelo == modelo) return r;
  // For a model without a row, prefijoArea stays '\0' and aplicar is SinIdentificar, so it is
  // handled as a clock not yet identified.
  return kParametrizacion[0];
}

// Being in the namespace of Modelo lets GoogleTest find it by argument-dependent lookup; moved
// elsewhere, failed comparisons would no longer show the model's name. The stream pointer must not
// be null.
void PrintTo(Modelo modelo, std::ostream* os) {
  const std::string_view n = NombreModelo(modelo);
  *os << (n.empty() ? std::string_view("(ninguno)") : n);
}

}  // namespace vw
