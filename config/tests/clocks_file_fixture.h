#pragma once
// A program folder with a clocks file, and the lines tests put in it.
#include <string>

#include "config/clocks_file.h"
#include "platform/testing/entorno_prueba.h"

namespace vw::prueba {

inline constexpr const char* kFormato = "3 0\\ttttt dd/mm/yy hh:mm rrrrr cc";

// A complete line of the clocks file (without line end).
inline std::string LineaReloj(const std::string& serie, const std::string& ubicacion = "Planta",
                              const std::string& archivo = "VORN.TXT") {
  return serie + "^1^9600^^" + archivo + "^^^0^0^" + ubicacion + "^1^" + kFormato + "^";
}

struct ConArchivo {
  EntornoPrueba p;
  EstadoConfiguracion e;
  ConArchivo() { e.ArchivoConfiguracion = RutaArchivoConfiguracion(p.entorno); }
  void Archivo(const std::string& contenido) { p.Escribir("VornW.cfg", contenido); }
  std::string Archivo() const { return p.Leer("VornW.cfg"); }
};

}  // namespace vw::prueba
