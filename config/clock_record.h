#pragma once
// One clock's configuration: twelve text fields, numbered 1 to 12 as the
// clocks file holds them, and the parts of field 12 (options, type, layout).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vw {

inline constexpr int kCamposReloj = 12;

// Field numbers of ConfiguracionReloj.
namespace campo {
inline constexpr int NumeroSerie = 1;            // 5 characters; "_____" not yet known; "" free record
inline constexpr int Puerto = 2;                 // "1".."19" or "IP"
inline constexpr int Velocidad = 3;              // bit/s
inline constexpr int Telefono = 4;               // modem number, or address:port for "IP"
inline constexpr int ArchivoRegistraciones = 5;  // punch file
inline constexpr int ArchivoExcepcionesCfg = 6;  // card list (.SUS / .HAB)
inline constexpr int ArchivoEventos = 7;         // programmable events (.EVN)
inline constexpr int PorcentajeCacheo = 8;       // random search, 0..100
inline constexpr int Tmef = 9;                   // minutes between two punches of a card
inline constexpr int Ubicacion = 10;             // location; "/MODULO" = behind an Ethernet module
inline constexpr int GruposConfiguracion = 11;   // bit n-1 = group n
inline constexpr int FormatoRegistro = 12;       // options, blank, type, "\", layout
}  // namespace campo

// Serial of a clock that no session has reached yet (text 1390).
inline constexpr std::string_view kSerieDesconocida = "_____";
// Field 12 of a new record and of a field 12 that lost its option number
// (text 427): options 3, type "0", the basic layout.
inline constexpr std::string_view kFormatoRegistroPorDefecto = "3 0\\ttttt dd/mm/yy hh:mm rrrrr cc";
// Each field in the clocks file is followed by this character.
inline constexpr char kSeparadorCampos = '^';

struct ConfiguracionReloj {
  std::array<std::string, kCamposReloj + 1> campos;  // [0] is never used
  // What the record's line held after its twelfth "^" (fields a newer
  // program may have added, or a field split by a stray "^"), kept as it
  // was so that rewriting the file does not destroy it. It moves with the
  // record: copy whole records, not field by field.
  std::string sobrante;
  // Where the record's line stood among the clock lines of the clocks file
  // as last read (1 for the first); 0 for a record the file did not give.
  // It moves with the record, so the lines of the file that give no clock
  // are written back beside the clocks they stood beside. It is no part
  // of the record's value.
  int lineaEnArchivo = 0;
  // Which saved clock this is, for as long as the program runs: handed out
  // by EstadoConfiguracion, kept by a new reading of the file while the
  // record's line is unchanged, and carried by a window's copy of the
  // record, so that what is learnt of a clock, or an edit made to it,
  // finds that clock again whatever moved around it. 0: none yet. Like
  // lineaEnArchivo it is no part of the record's value.
  int id = 0;

  std::string& operator[](int n) { return campos.at(static_cast<size_t>(n)); }
  const std::string& operator[](int n) const { return campos.at(static_cast<size_t>(n)); }
  // A record with an empty serial is a free record.
  bool Libre() const { return campos[campo::NumeroSerie].empty(); }
  void Vaciar() { *this = ConfiguracionReloj{}; }
  bool operator==(const ConfiguracionReloj& otro) const {
    return campos == otro.campos && sobrante == otro.sobrante;
  }
};

// The record the clocks editor adds: serial "_____", port "1", speed
// "9600", search and minutes "0", group "1", field 12 the default.
ConfiguracionReloj ConfiguracionNueva();

// The record of the clocks file written at the very first start: the new
// record with punch file "VORN.TXT" and the location given (text 1406).
ConfiguracionReloj ConfiguracionInicial(std::string_view ubicacion);

// The line of the clocks file for a record (without line end): every field
// 1 to 12 followed by "^", then what the record kept after its twelfth "^".
std::string LineaConfiguracion(const ConfiguracionReloj& r);

// Splits a line of the clocks file: the text up to each "^" is the next
// field from 1 on (two adjacent "^" give an empty field); text after the
// last "^" is no field; a line without "^" gives no field. Past the twelfth
// "^" the rest of the line is kept verbatim in `sobrante`.
struct LineaPartida {
  ConfiguracionReloj registro;
  int piezas = 0;  // "^"-ended pieces in the line (more than 12: some kept verbatim)
  bool textoFinalIgnorado = false;  // text after the last "^" that is no field
};
LineaPartida PartirLineaConfiguracion(std::string_view linea);

// A field may be written to the clocks file: it holds no "^" and no line
// break, which would split the record when read back.
bool CampoGrabable(std::string_view texto);

// Parts of field 12 ("3 0\ttttt ..."):
// OpcionesReloj: the number before the first blank (0 when none).
int64_t OpcionesReloj(std::string_view formato);
// TipoEquipo: the character before the first "\" ("0" ZEZIR, "1" MH); ""
// when there is no "\" or nothing before it.
std::string TipoEquipo(std::string_view formato);
// PlantillaFormato: the punch layout, the text after the first "\"; "" when
// there is no "\".
std::string PlantillaFormato(std::string_view formato);
}  // namespace vw
