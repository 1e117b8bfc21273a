#pragma once
// Where the lines of one punch-file write go and how the write ends: the
// name rules ("/TMP" side file, "???" numbered names, "XLS" workbooks), the
// SAGE header records, the lock file, the locked all-or-nothing append, the
// cipher hand-over, and the result the caller acts on.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/waits.h"
#include "platform/date_time.h"
#include "platform/entorno.h"
#include "punches/locked_append.h"
#include "punches/unerased_record.h"

namespace vw {

inline constexpr std::string_view kRutinaEscritor = "Pasar_A_Archivo_De_Proceso";
inline constexpr std::string_view kSufijoArchivoLateral = "/TMP";
inline constexpr std::string_view kTerminacionArchivoLateral = "TMP.TMP";
inline constexpr std::string_view kMarcaNumeracion = "???";
inline constexpr std::string_view kArchivoSage = "ASIST2.RAF";
inline constexpr std::string_view kArchivoPerdidas = "Perdidas.txt";
inline constexpr std::string_view kTextoEnUso = " in use";
// Failures of the locked append allowed per write, one second apart.
inline constexpr int kMaxFallosAgregado = 15;
// Numbered names tried: the name's "???" becomes 000 to 999.
inline constexpr int kMaxNumerados = 1000;

// EncriptarArchivo: appends the block, enciphered, to the enciphered file
// `destino` (created when missing), replacing it whole. False when it could
// not; the file is then as it was.
using CifrarArchivo = std::function<bool(const std::filesystem::path& destino, std::string_view bloque)>;

// Why a write failed.
enum class FalloEscritura {
  Ninguno,
  EscrituraEnCurso,     // the writer was called again while it ran
  FormatoRegistro,      // field 12 cannot be parsed
  DemasiadosLiterales,  // more than 20 literals in the template
  LecturaArchivo,       // the capture file or the map could not be read
  PrimeraYUltima,       // the first-and-last filter could not rewrite the capture
  NombresAgotados,      // all 1000 numbered names exist
  ArchivoOcupado,       // the punch file stayed locked or unwritable
  Cifrado,              // the cipher could not encipher the punch file
  LibroExcel,           // the workbook could not be written
  ServicioFaltante,     // a hand-over the clock's options need is not wired
};

// The outcome of one write. When it failed, the capture lines are not in
// the punch file (nothing of them is), and `capturaPendiente` tells the
// caller to keep them, in the lost-punch file (capture_files.h).
struct ResultadoEscritura {
  bool ok = false;
  FalloEscritura fallo = FalloEscritura::Ninguno;
  std::string detalle;
  std::optional<std::string> OpcionesReloj;  // the clock's option text, once parsed
  int lineasEscritas = 0;
  int lineasOmitidas = 0;  // capture lines that were no punch: skipped and logged
  bool capturaPendiente = false;
};

// Step 1: removes "/TMP" (exact case) and everything after it, trimming the
// rest. True when the name asked for side-file mode.
bool QuitarSufijoLateral(std::string& nombre);
// A name whose last three characters are "XLS" in any case.
bool EsLibroExcel(std::string_view nombre);
// The side file of a clock: its serial as stored, "TMP.TMP".
std::string NombreArchivoLateral(std::string_view serie);
// A name ending in "???" becomes the first of name000 to name999 that does
// not exist in the program folder; another name stays as it is. Nothing
// when all 1000 exist.
std::optional<std::string> ElegirNombreNumerado(const Entorno& entorno, std::string_view nombre);
// The SAGE punch file, whose writes start with the two header records.
bool EsArchivoSage(std::string_view nombre);
// "*", the first header with its second character made "0", "*", the second
// header; no line end, so they run into the first record.
std::string EncabezadosSage(std::string_view identificacion, std::string_view estado);
// Records written without line end run together; the block as the punch
// file gets it ends with CR LF unless it is empty.
std::string CerrarBloque(std::string bloque);

// Everything the output step needs besides the lines.
struct SalidaFichadas {
  const Entorno& entorno;
  EstadoEspera& espera;
  std::string_view ArchivoFlagWriting;  // "" when no lock file is wanted
  bool cifrado = false;                 // option bit 7
  const CifrarArchivo* EncriptarArchivo = nullptr;
  FuncionEscritura escribir = nullptr;  // nullptr: the system's write
  // Told of the append before it is made (not of an enciphered file, which
  // is replaced whole); an append it knows as made already is not repeated.
  AnunciosDeAgregado* anuncios = nullptr;
};

// Appends the block to the punch file `nombre` under its lock (retrying a
// busy or unwritable file once a second, at most kMaxFallosAgregado
// failures), announcing the write through the lock file; with the cipher,
// the punch file is replaced by its enciphered form with the block added
// (retried the same way).
// Either all of the block reaches the punch file or none of it. In
// side-file mode (`objetivo` not empty) `nombre` is the side file, and the
// target is re-created from it when missing.
ResultadoEscritura EntregarBloque(const SalidaFichadas& salida, const std::string& nombre,
                                  const std::string& objetivo, std::string_view bloque);

}  // namespace vw
