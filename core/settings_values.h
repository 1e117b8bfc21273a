#pragma once
// Every value the settings file "VornWin.ini" holds, as the program keeps it
// in memory. Subsystems read and change these fields directly; the file is
// written from them (SaveParametrosIni) and read back into them
// (LoadParametrosIni). Texts are Windows-1252.
#include <array>
#include <map>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#include "core/settings_list.h"
#include "core/settings_names.h"
#include "platform/date_time.h"

namespace vw {

// Modification time and size of the settings file at its last complete
// reading: a file whose time or size differs is read again.
struct MarcaArchivo {
  std::filesystem::file_time_type fecha{};
  std::uintmax_t tamano = 0;
  bool operator==(const MarcaArchivo&) const = default;
};

// Lines of the file that no value holds, kept so that writing the file back
// never leaves out what it held: lines of a section that its rules do not
// take (unknown keys, entries beyond a full table, entries without their
// separator), and whole blocks outside the known sections (unknown sections,
// lines after a section's closing empty line). Blocks are written back after
// the section they followed in the file.
struct LineasConservadas {
  // Per section: lines written back after the section's own lines.
  std::array<std::vector<std::string>, kCantidadSecciones> enSeccion{};
  // Per section: verbatim blocks written back after that section's closing
  // empty line; index Seccion::Ninguna holds what came before any section.
  std::array<std::vector<std::string>, kCantidadSecciones> despues{};

  bool Vacias() const {
    for (const auto& v : enSeccion)
      if (!v.empty()) return false;
    for (const auto& v : despues)
      if (!v.empty()) return false;
    return true;
  }
  bool operator==(const LineasConservadas&) const = default;
};

inline constexpr std::array<int, 4> kConstantesCifradoPorDefecto{167, 60, 213, 157};
inline constexpr int kMaxPuertoSerie = 19;

// The acknowledgement waits (seconds) and the passes of a session: 0 stands
// for the default, and a value the file gives outside 0 to 99 takes it
// too, so that a hand-written "1e10" makes no wait and no session that never
// ends. The older program read two characters of these lines: 99 at most.
inline constexpr int kMaximoAjusteAutomatico = 99;
inline constexpr int kRTimerRSPorDefecto = 2;
inline constexpr int kRTimerIPPorDefecto = 3;
// Passes a session makes when the settings hold none.
inline constexpr int kIntentosPorDefecto = 3;

// A number of "[Automático]" that the file gave out of its range and that
// its default replaced: the line as the file had it and the value used.
struct AjusteCorregido {
  std::string linea;
  int usado = 0;
  bool operator==(const AjusteCorregido&) const = default;
};

struct ValoresAjustes {
  // "[Automático]"
  int Ejecucion = 0;          // 1: start a capture when the program starts
  int RelojCadaHora = 0;      // "Reloj="
  bool ConReloj = false;      // on exactly when "Reloj=" read 1
  int Terminacion = 0;        // end the program after a session
  int SimpleEXE = 0;          // "SimpleEXE:", single running copy
  int RedoEquiValor = 0;      // "RedoEqui="
  bool RedoEqui = false;      // switched on when "RedoEqui=" reads 1
  int MaxIntentos = 0;        // "Intentos="; written as 3 when 0; 0 to 99
  int ConstComm = 0;
  int RTimerRS = 0;           // seconds, 0 to 99; 0 after a reading becomes 2
  int RTimerIP = 0;           // seconds, 0 to 99; 0 after a reading becomes 3
  std::string RetencionReportes;  // "LimiteHis=", one of texts 1992-1999
  std::string UsoHorario;         // "UsoHorari=", written when not empty
  bool UsaLegaSH = false;         // bare line "UsaLegaSH"
  std::string ArchivoFlagWriting; // "FlagWrit=", written when not empty
  // The four constants of the punch-file cipher ("Cifrado="). A file can
  // only be deciphered with the constants it was written with.
  std::array<int, 4> ConstantesCifrado = kConstantesCifradoPorDefecto;
  // Serial port number -> device ("Puerto<n>="); a port not listed is
  // /dev/ttyS<n-1>.
  std::map<int, std::string> DispositivosSerie;
  // The programs the Ethernet module programmer runs ("ProgRuta=",
  // "ProgBcast=", "ProgPing="): a name looked up on the PATH, or a path.
  std::string ProgramaRuta{kProgRutaPorDefecto};
  std::string ProgramaDifusion{kProgBcastPorDefecto};
  std::string ProgramaPing{kProgPingPorDefecto};

  // "[Procesos]" (report parameters)
  int MinimoExcedente = 0;       // "MinModP=", minutes
  int ModuloExcedente = 0;       // "MinWrkT=", minutes
  int ToleranciaModulo = 0;      // "TolRedo=", minutes
  int SoloPrimeraYUltima = 0;    // "PriYUlt="
  int ComedorComoPresencia = 0;  // "ComedRH="
  int ValeCodigoFichada = 0;     // "ValeCod="
  int ToleranciaTarde = 0;       // "ToleTar=", minutes
  // "ComedMN=", this system's own: the canteen count reads the attendance
  // daily files ("MN") instead of the canteen clocks' ("MC").
  int ComedorDiariosAsistencia = 0;
  bool OptiIPMem = false;
  bool NoResaltarCorrecciones = false;  // bare line "NRCorrex"

  // The lists.
  ListaFija<500> RelojesPresentismo;     // "[RPEquipos]", 5-character clock ids
  ListaFija<500> ModelosPorSerie;        // "[Firmware]", serial "=" model
  ListaFija<10> TitulosComedor;          // "[ComedorValues]"
  int CantTitulosComedor = 0;
  ListaFija<50> ListaFormatosRegistro;   // "[PosFReg]"
  ListaFija<100> TablaEmpresas;          // "[Empresas]", name\line 2\employee file
  ListaFija<10> ComandosModem;           // "[ModemCmnd]"
  ListaFija<15> MensajesReloj;           // "[Mensajes]"
  FechaHora FechaMensajes{};             // date and time on the "[Mensajes]" line
  TablaDeCambios TablaCambioCodigos;      // "[Ch_Code]"; CantCambioCodigos = Cantidad()
  ListaFija<100> ProgramasDependientes;  // "[SchedulP]"
  ListaFija<10> TitulosHuella;           // "[Huellas]"
  ListaFija<1440, 0> ComunicacionesProgramadas;  // "[ComuProg]", 0..1439

  // Folder of the daily punch files, ending with "\"; set by "[Resguardos]"
  // of older files, otherwise the program's own "ACU" folder.
  std::string DirectorioACU;

  // The file at its last complete reading; none before the first.
  std::optional<MarcaArchivo> FechaIni;
  // True while the file exists but could not be read: the writer then
  // refuses to replace what it could not see.
  bool lecturaFallida = false;
  // The file as it was when a reading while the program ran last failed:
  // the failure is written to the trace log once, not at every check.
  std::optional<MarcaArchivo> marcaFallida;
  // The file as the program's own last save left it.
  std::optional<MarcaArchivo> marcaGuardada;
  // Values the readings replaced by their defaults, not yet said in the
  // failures log: the next session says them there, once.
  std::vector<AjusteCorregido> ajustesCorregidos;

  LineasConservadas conservadas;
};

// The report-parameter defaults of a first start (no settings file).
void FijarProcesosPorDefecto(ValoresAjustes& v);

}  // namespace vw
