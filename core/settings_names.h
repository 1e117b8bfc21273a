#pragma once
// Names of the settings file: its file name, section lines and keys, in
// Windows-1252. Those the text table also holds as constant slots carry the
// slot number; a test checks that both agree, so the file keeps reading and
// writing the names the program has always used.
#include <array>
#include <string_view>

namespace vw {

inline constexpr std::string_view kArchivoAjustes = "VornWin.ini";

// Sections, in the order the file is written; Resguardos only ever comes from
// older files (see settings_writer.h for when it is written back).
enum class Seccion {
  Ninguna,
  Automatico,
  Idioma,
  Procesos,
  RPEquipos,
  Firmware,
  ComedorValues,
  PosFReg,
  Empresas,
  ModemCmnd,
  Mensajes,
  ChCode,
  SchedulP,
  Huellas,
  ComuProg,
  Resguardos,
};
inline constexpr int kCantidadSecciones = 16;  // Ninguna included

inline constexpr std::string_view kSeccionAutomatico = "[Autom\xE1tico]";
// The same name as an editor that re-saved the file in UTF-8 leaves it.
inline constexpr std::string_view kSeccionAutomaticoUtf8 = "[Autom\xC3\xA1tico]";
inline constexpr std::string_view kSeccionIdioma = "[Idioma]";
inline constexpr std::string_view kSeccionProcesos = "[Procesos]";            // text 1328
inline constexpr std::string_view kSeccionRPEquipos = "[RPEquipos]";          // text 1526
inline constexpr std::string_view kSeccionFirmware = "[Firmware]";            // text 2002
inline constexpr std::string_view kSeccionComedorValues = "[ComedorValues]";  // text 229
inline constexpr std::string_view kSeccionPosFReg = "[PosFReg]";              // text 312
inline constexpr std::string_view kSeccionEmpresas = "[Empresas]";            // text 1237
inline constexpr std::string_view kSeccionModemCmnd = "[ModemCmnd]";          // text 1239
inline constexpr std::string_view kSeccionMensajes = "[Mensajes]";            // text 1102
inline constexpr std::string_view kSeccionChCode = "[Ch_Code]";
inline constexpr std::string_view kSeccionSchedulP = "[SchedulP]";            // text 2003
inline constexpr std::string_view kSeccionHuellas = "[Huellas]";
inline constexpr std::string_view kSeccionComuProg = "[ComuProg]";
inline constexpr std::string_view kSeccionResguardos = "[Resguardos]";

inline constexpr std::string_view kEmpresaVacia = "\\\\";  // text 1238

// Keys of "[Automático]".
inline constexpr std::string_view kClaveEjecucion = "Ejecucion=";
inline constexpr std::string_view kClaveReloj = "Reloj=";  // text 1305
inline constexpr std::string_view kClaveTerminacion = "Terminacion=";
inline constexpr std::string_view kClaveSimpleExe = "SimpleEXE:";
inline constexpr std::string_view kClaveRedoEqui = "RedoEqui=";
inline constexpr std::string_view kClaveIntentos = "Intentos=";  // text 1444
inline constexpr std::string_view kClaveConstComm = "ConstComm=";
inline constexpr std::string_view kClaveRTimerRS = "RTimerRS=";
inline constexpr std::string_view kClaveRTimerIP = "RTimerIP=";
inline constexpr std::string_view kClaveLimiteHis = "LimiteHis=";
inline constexpr std::string_view kClaveUsoHorario = "UsoHorari=";
inline constexpr std::string_view kClaveUsaLegaSH = "UsaLegaSH";
inline constexpr std::string_view kClaveFlagWrit = "FlagWrit=";
// Keys of this system's own: written only when they differ from their
// defaults, so a file written by an earlier version is written back as it was.
inline constexpr std::string_view kClaveCifrado = "Cifrado=";   // four bytes, "167,60,213,157"
inline constexpr std::string_view kClavePuerto = "Puerto";      // "Puerto1=/dev/ttyUSB0"
// The Ethernet module programmer's outside programs.
inline constexpr std::string_view kClaveProgRuta = "ProgRuta=";
inline constexpr std::string_view kClaveProgBcast = "ProgBcast=";
inline constexpr std::string_view kClaveProgPing = "ProgPing=";
inline constexpr std::string_view kProgRutaPorDefecto = "route";
inline constexpr std::string_view kProgBcastPorDefecto = "BcastV2";
inline constexpr std::string_view kProgPingPorDefecto = "ping";

// Keys of "[Procesos]".
inline constexpr std::string_view kClaveMinModP = "MinModP=";
inline constexpr std::string_view kClaveMinWrkT = "MinWrkT=";
inline constexpr std::string_view kClaveTolRedo = "TolRedo=";
inline constexpr std::string_view kClavePriYUlt = "PriYUlt=";
inline constexpr std::string_view kClaveComedRH = "ComedRH=";
inline constexpr std::string_view kClaveValeCod = "ValeCod=";
inline constexpr std::string_view kClaveToleTar = "ToleTar=";
// This system's own, written only when set.
inline constexpr std::string_view kClaveComedMN = "ComedMN=";
inline constexpr std::string_view kClaveOptiIPMem = "OptiIPMem";
inline constexpr std::string_view kClaveNRCorrex = "NRCorrex";

// "[Huellas]" lines: "TituloH" & n & ":" & title.
inline constexpr std::string_view kPrefijoTituloHuella = "TituloH";

// Text-table slots of the names above (the test compares them).
struct NombreEnTabla {
  int slot;
  std::string_view texto;
};
inline constexpr std::array<NombreEnTabla, 12> kNombresEnTabla = {{
    {229, kSeccionComedorValues},
    {312, kSeccionPosFReg},
    {1102, kSeccionMensajes},
    {1237, kSeccionEmpresas},
    {1238, kEmpresaVacia},
    {1239, kSeccionModemCmnd},
    {1305, kClaveReloj},
    {1328, kSeccionProcesos},
    {1444, kClaveIntentos},
    {1526, kSeccionRPEquipos},
    {2002, kSeccionFirmware},
    {2003, kSeccionSchedulP},
}};

// Text 1992 "Para siempre": the report-history limit taken when none is set.
inline constexpr int kTextoParaSiempre = 1992;

// The section line of a section (its name).
std::string_view NombreSeccion(Seccion s);

}  // namespace vw
