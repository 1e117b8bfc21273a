#pragma once
// A person of template files for the tests: `n` templates of 384 bytes
// ('a', 'b', ... each) with qualities 56, 57, ... and fingers 0, 1, ...
#include <cstdint>
#include <string>

#include "fingerprint/template_file.h"
#include "platform/runtime.h"

namespace vw::huella {

inline std::string Template(char c) { return std::string(384, c) + "\n"; }

inline IdeEnMemoria Persona(int n, int64_t ide = 0, const std::string& nombre = "PEREZ JUAN") {
  IdeEnMemoria p;
  p.Ide = ide;
  p.Nombre = NombreDeArchivo(nombre);
  p.Cantidad = Right("00" + std::to_string(n), 2);
  p.LargoRegistro = "385";
  for (int i = 0; i < n; ++i) {
    p.Calidades += CampoCalidad(57 + i);
    p.Dedos += static_cast<char>('0' + i);
    p.Templates += Template(static_cast<char>('a' + i));
  }
  return p;
}

}  // namespace vw::huella
