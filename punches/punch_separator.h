#pragma once
// The punch separator: splits the punch file of one clock into its
// companies' files, by the card each line carries, as the clock's
// separation file says (punch_separator_file.h). A line goes to every
// company whose list holds its card. A line whose card is in no list is
// never dropped: it goes to a file of its own beside the punch file,
// "SEP" + serial + ".SIN", and the run reports it. The punch file is
// deleted only when every one of its lines is safe in some file.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/entorno.h"

namespace vw {

inline constexpr std::string_view kExtensionSinEmpresa = ".SIN";
inline constexpr std::string_view kRutinaSeparador = "Separado";

// Where the card stands in every line of a punch file, from the clock's
// field 12: the first "ttt" (lower case, as written) of the layout text
// (after the field's first "\", or the whole field without one), counted
// from 1; its width is the longest run of "t" or "T" anywhere in the field,
// 3 to 16 (a longer run counts 16). Nothing when the layout has no "ttt".
struct UbicacionTarjeta {
  int64_t posicion = 0;
  int64_t ancho = 0;
};
std::optional<UbicacionTarjeta> UbicarTarjeta(std::string_view formatoRegistro);

// "SEP01234.SIN" for serial 1234: the lines of cards that no company takes.
std::string NombreArchivoSinEmpresa(std::string_view serie);

// Program-wide values of the separator window: who opened it, and the end
// of an automatic run, which the session waits for.
struct EstadoSeparador {
  int ModoSeparador = 0;  // 0 automatic split, 1 editing
  bool SeparacionTerminada = false;
};

enum class EstadoSeparacion {
  Separado,              // the punch file was split (and deleted when not empty)
  SinFichadas,           // no punch file: nothing to split
  SinArchivoSeparacion,  // the clock has no separation file: punch file kept
  SinPosicionTarjeta,    // the layout has no card field: punch file kept
  ErrorLectura,          // the punch file could not be read: kept
  ErrorEscritura,        // some lines reached no file at all: punch file kept
};

struct ResultadoSeparacion {
  EstadoSeparacion estado = EstadoSeparacion::Separado;
  bool ok = false;            // split, or nothing to split
  int lineas = 0;             // lines of the punch file
  int lineasSinEmpresa = 0;   // lines written to the file of their own
  std::filesystem::path archivoSinEmpresa;  // that file, when it got lines
  int empresasIgnoradas = 0;  // company lines past the fourth (their cards take no part)
  std::vector<std::string> salidasFallidas;  // outputs that could not be written
  bool fichadasBorradas = false;
  std::string motivo;         // what went wrong, Windows-1252; "" when nothing did
};

// What one automatic run splits.
struct PedidoSeparacion {
  std::string serie;            // the clock's serial (SerieReloj)
  std::string archivoFichadas;  // the punch file as the writer left its name
  std::string formatoRegistro;  // field 12 of the clock's record (its layout)
};

// Splits the punch file of `pedido` by the clock's separation file.
// Outputs are appended to (created when missing); lines of cards in no
// list, and lines an output refused, are appended to the file of their
// own. Outputs of the run's companies that end empty are deleted, as the
// split always did. `progreso` gets 0 to 100.
ResultadoSeparacion SepararFichadas(const Entorno& entorno, const PedidoSeparacion& pedido,
                                    const std::function<void(int)>& progreso = {});

}  // namespace vw
