#pragma once
// The punch-file writer: turns a capture file into lines of the clock's
// punch file in the clock's layout, keeping the codes its option bits ask
// for, mapping cards to employees, adding canteen texts, translating codes
// and applying the SAP columns; then hands the lines to the output step.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/settings_list.h"
#include "core/waits.h"
#include "config/clock_model.h"
#include "config/clock_record.h"
#include "platform/entorno.h"
#include "punches/punch_output.h"

namespace vw {

// DejarPrimeraYUltima: rewrites the capture file in place keeping the first
// and last punch of each card and day. False when the file could not be
// rewritten (it must then be left whole).
using FiltroPrimeraYUltima = std::function<bool(const std::filesystem::path& captura)>;

// PasarAExcel: writes the punches of the capture file into the workbook
// named (the name may come back with the program folder in front). False
// when the workbook could not be written.
using ExportarExcel =
    std::function<bool(std::string& libro, const std::filesystem::path& captura)>;

// The parts of the punch files that live elsewhere, handed in by the caller.
struct ServiciosEscritor {
  FiltroPrimeraYUltima DejarPrimeraYUltima;
  CifrarArchivo EncriptarArchivo;
  ExportarExcel PasarAExcel;
  FuncionEscritura escribir = nullptr;  // the append's write(2); tests only
};

// Set while a write runs: the writer's waits keep the windows alive, and a
// second write started from them is refused instead of interleaving.
struct EstadoEscritor {
  bool EscrituraEnCurso = false;
};

// What one write works with.
struct ContextoEscritor {
  const Entorno& entorno;
  EstadoEspera& espera;
  EstadoEscritor& estado;
  // The saved record of the clock whose punches these are, as its caller
  // holds it: field 1 (serial) and field 12 (options and layout; the
  // default stands for an empty or unusable one, and the record is not
  // changed).
  const ConfiguracionReloj& reloj;
  const TablaDeCambios& TablaCambioCodigos;  // the translation pairs of every clock
  std::string ArchivoFlagWriting;  // "" when no lock file is wanted
  ServiciosEscritor servicios;
  // Told of the append before it is made (the record of punches saved and
  // not yet erased); none: the write is told to nobody.
  AnunciosDeAgregado* anuncios = nullptr;
};

// Writes the capture file `archivoCaptura` into the punch file named by
// `archivoFichadas`, which comes back as the name actually written ("/TMP"
// removed, "???" numbered, the side file's name in side-file mode).
// `modelo` is the clock's model; the two headers are the clock's
// identification and status answers, written only into the SAGE file.
//
// ok is true when the write ended normally, also when there was nothing to
// write. When it is false none of the lines reached the punch file and
// `capturaPendiente` is set: the caller keeps them in the lost-punch file.
// A capture line that is no punch is skipped and logged, never failing the
// write. A call made while a write runs fails with EscrituraEnCurso.
ResultadoEscritura Pasar_A_Archivo_De_Proceso(ContextoEscritor& contexto,
                                              std::string_view archivoCaptura,
                                              std::string& archivoFichadas,
                                              Modelo modelo,
                                              std::string_view encabezado1,
                                              std::string_view encabezado2);

}  // namespace vw
