#pragma once
// A program folder of its own (a fresh temporary folder, removed at the end)
// and fake services, for a test.
#include <filesystem>
#include <string>
#include <string_view>
#include "platform/entorno.h"

namespace vw {

class CarpetaTemporal {
 public:
  CarpetaTemporal();
  ~CarpetaTemporal();
  CarpetaTemporal(const CarpetaTemporal&) = delete;
  CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;
  const std::filesystem::path& Ruta() const { return ruta_; }

 private:
  std::filesystem::path ruta_;
};

struct EntornoPrueba {
  CarpetaTemporal temporal;
  TiempoFalso tiempo;
  BombaGuionada bomba;
  DialogosGuionados dialogos;
  RegistroMemoria registro;
  Entorno entorno{temporal.Ruta(), tiempo, bomba, dialogos, registro};

  // Helpers for fixtures: write bytes to a file of the folder, read it back.
  void Escribir(std::string_view nombre, std::string_view contenido) const;
  std::string Leer(std::string_view nombre) const;  // "" when missing
  bool Existe(std::string_view nombre) const;
};

}  // namespace vw
