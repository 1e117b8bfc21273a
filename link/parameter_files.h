#pragma once
// Parameter backups of a clock, parameter-set files (.pr1, .pr2) with their
// range lists, and the configuration files (.mcf) of the 24-bit models.
#include <string>
#include <string_view>
#include <vector>
#include "link/link_context.h"

namespace vw {

// What a file operation did, for the caller to report.
struct ResultadoArchivo {
  bool ok = true;
  std::string motivo;       // why it failed
  int lineas = 0;           // lines written or items sent
  int itemsOmitidos = 0;    // items refused (not hexadecimal)
};

// The ranges a backup holds for a model, in file order: label (texts 490 to
// 521) and byte count. Empty for models without a backup.
struct RangoRespaldo {
  int texto;     // text-table slot of the 4-digit label
  int64_t direccion;
  int bytes;
  // Part of the clock's parameter block, which a restore writes back; the
  // common first range (0x00F6) is kept in the file but never written.
  bool bloque = true;
};
std::vector<RangoRespaldo> RangosRespaldo(Modelo modelo, bool modoModulo);

// Writes the backup file: one line per range, label and the bytes read as
// hex. PX and MH: no file at all; models without ranges: an empty file.
// Reads are not tested: a failed range keeps the digits read before it.
ResultadoArchivo GrabarRespaldoParametros(Enlace& e, int indice, std::string_view archivo,
                                          Modelo modelo, const Cancelacion& cancelar);

// Items of a list or parameter-set file: each line, also split at commas;
// empty items are skipped.
std::vector<std::string> ItemsArchivo(const std::vector<std::string>& lineas);

// For each item of the list file (address in hex in characters 1-4, byte
// count in decimal in 5-14) reads that memory and writes a line: the
// address in 4 hex digits and the bytes. The output is created (empty) even
// when the list cannot be read. Counts are limited to the 64 KiB a 16-bit
// address reaches.
ResultadoArchivo SalvarParametros(Enlace& e, int indice, std::string_view archivoSalida,
                                  std::string_view archivoLista, const Cancelacion& cancelar);

// Sends every item of a parameter set as "W" & item, whatever the previous
// result; ok is the last one's. Items that are not hexadecimal digits are
// not sent (a hand-edited file cannot turn into another command).
ResultadoArchivo EnviarParametros(Enlace& e, int indice, std::string_view archivo,
                                  const Cancelacion& cancelar);

// Writes the first item of the file at 0xFFF020 (EscribirMemoriaLarga) and
// tells the console "Comunicacion lograda" or "Problemas de comunicacion".
ResultadoArchivo EnviarArchivoMcf(Enlace& e, int indice, std::string_view archivo,
                                  const Cancelacion& cancelar);

// The file with `texto` as its only line.
ResultadoArchivo GrabarArchivoTexto(const Enlace& e, std::string_view archivo, std::string_view texto);

}  // namespace vw
