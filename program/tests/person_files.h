#pragma once
// Persons' fingerprint files on the program's disk, for the fingerprint
// windows to send: persons 10, 11, ... with two test templates each.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fingerprint/template_file.h"
#include "tools/fingersim/module.h"

namespace vw::prueba {

// Persons 10 to 10 + n - 1 written in `carpeta`; their templates, as a
// module that took them all holds them (empty when a file could not be
// written).
inline std::map<uint32_t, std::vector<std::string>> Personas(const std::filesystem::path& carpeta, int n) {
  std::map<uint32_t, std::vector<std::string>> r;
  for (int i = 0; i < n; ++i) {
    const uint32_t id = static_cast<uint32_t>(10 + i);
    huella::IdeEnMemoria h;
    h.Nombre = huella::NombreDeArchivo("PERSONA " + std::to_string(id));
    h.Cantidad = "02";
    h.LargoRegistro = "385";
    h.Calidades = "0000";
    h.Dedos = "01";
    r[id] = {sim::TemplateDePrueba(300 + 2 * i), sim::TemplateDePrueba(301 + 2 * i)};
    for (const std::string& t : r[id]) h.Templates += t + "\n";
    if (!huella::ArchivosHuella(carpeta).GuardarIdeEnDisco(id, h)) return {};
  }
  return r;
}

}  // namespace vw::prueba
