/*
 * Builds time-stamped lines and appends them to the trace log or the error log. Each trace line is
 * preceded by a size check that may shorten the file, while error lines are simply added. Text
 * from the caller goes through TextoDeLog before it joins a line.
 */
#include "core/logs.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/error_texts.h"
#include "platform/date_time.h"
#include "platform/log_text.h"
#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw {

namespace {

std::string MarcaDeTiempo(FuenteTiempo& tiempo) {
  return Format(tiempo.Ahora(), "dd/MM/yyyy HH:nn:ss");
}

// Drops the oldest lines of an over-long trace log. A log that cannot be
// measured, read or replaced is left as it is; the new line is still added.
void RecortarTrace(const std::filesystem::path& archivo) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(archivo, error)) return;
  const auto largo = std::filesystem::file_size(archivo, error);
  // A log of exactly kLimiteTrace bytes is still left whole.
  if (error || static_cast<long long>(largo) <= kLimiteTrace) return;

  const auto contenido = LeerArchivo(archivo);
  if (!contenido) return;
  std::vector<std::string> lineas = PartirLineas(*contenido);

  size_t descartadas = 0;
  long long caracteres = 0;
  // Lines are dropped whole, so the total may pass kRecorteTrace: with lines of 60 characters, 83
  // make 4980 and the 84th, making 5040, goes too. The size check counts bytes of the file, line
  // ends included, but this sum does not.
  while (descartadas < lineas.size() && caracteres < kRecorteTrace) {
    caracteres += static_cast<long long>(lineas[descartadas].size());
    ++descartadas;
  }
  lineas.erase(lineas.begin(), lineas.begin() + static_cast<std::ptrdiff_t>(descartadas));
  EscribirLineas(archivo, lineas);
}

}  // namespace

bool GrabarTrace(const Entorno& entorno, std::string_view texto) {
  const std::filesystem::path archivo = entorno.Archivo(kArchivoTrace);
  RecortarTrace(archivo);
  std::string linea = MarcaDeTiempo(entorno.tiempo);
  linea += ": ";
  linea += TextoDeLog(texto);
  return AgregarLinea(archivo, linea);
}

// Looks up the description and leaves the line itself to the overload below, so both forms write
// the same layout.
bool GrabarError(const Entorno& entorno, std::string_view rutina, int numero) {
  return GrabarError(entorno, rutina, numero, DescripcionError(numero));
}

bool GrabarError(const Entorno& entorno, std::string_view rutina, int numero,
                 std::string_view descripcion) {
  std::string linea = MarcaDeTiempo(entorno.tiempo);
  linea += " >> Error:";
  linea += Str(static_cast<int64_t>(numero));
  linea += " = ";
  linea += TextoDeLog(descripcion);
  linea += ", en rutina: ";
  linea += TextoDeLog(rutina);
  return AgregarLinea(entorno.Archivo(kArchivoErrores), linea);
}

}  // namespace vw
