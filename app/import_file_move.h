#pragma once
// Moving a file of an older version to its new place without ever losing
// it: the source is deleted only after the copy reads back byte for byte the
// same, and a current file is never replaced by an older one.
#include <filesystem>
#include <string>

namespace vw {

enum class SiDestinoExiste {
  NoReemplazar,            // a different file already there is kept; the source stays
  ReemplazarSiNoEsMasNuevo,  // replaced unless it was changed after the source
};

struct ResultadoTraslado {
  bool movido = false;  // the destination holds the source's bytes and the source is gone
  std::string motivo;   // why not, for the trace
};

// Copies `origen` onto `destino` (atomically, a second time when the first
// copy does not read back the same), checks size and content, and deletes
// `origen`. A destination that already holds the same bytes only gets the
// source deleted.
ResultadoTraslado MoverVerificado(const std::filesystem::path& origen,
                                  const std::filesystem::path& destino, SiDestinoExiste politica);

// Writes `contenido` to `destino` and reads it back: true when the file now
// holds exactly those bytes. Tried twice.
bool GrabarVerificado(const std::filesystem::path& destino, const std::string& contenido);

}  // namespace vw
