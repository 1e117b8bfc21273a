#pragma once
// The daily files of one command, each read and parsed once and indexed by
// card: a month for every employee costs one pass over the month's files,
// however many employees and days ask for them.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/entorno.h"
#include "punches/daily_line.h"

namespace vw {

struct ArchivoDiarioLeido {
  std::filesystem::path ruta;
  bool existe = false;
  bool legible = true;  // false when the file exists and could not be read
  // Every line in file order (empty ones too, so an index is a line number).
  std::vector<std::string> lineas;
  std::vector<LineaDiaria> leidas;
  // Card -> its placeable lines (any class but SinFormato), in file order.
  std::unordered_map<std::string, std::vector<int>> porTarjeta;

  // The card's lines; empty when it has none here.
  const std::vector<int>& DeTarjeta(const std::string& tarjeta) const;
};

// The attendance daily file of a day: "MN" + yyMMdd + ".ACU" in the daily
// folder, found without regard to case. The name comes from the day number.
std::filesystem::path RutaDiario(const Entorno& entorno, std::string_view directorioACU, int64_t dia);

// Reads one daily file; a missing file is an empty one.
ArchivoDiarioLeido LeerArchivoDiario(const std::filesystem::path& ruta);

class LecturaDiarios {
 public:
  LecturaDiarios(const Entorno& entorno, std::string directorioACU)
      : entorno_(entorno), directorioACU_(std::move(directorioACU)) {}

  // The file of that day, read on the first request.
  const ArchivoDiarioLeido& Archivo(int64_t dia);

  int ArchivosLeidos() const { return static_cast<int>(archivos_.size()); }
  int64_t LineasLeidas() const { return lineasLeidas_; }
  // Files that exist and could not be read, in the order met.
  const std::vector<std::filesystem::path>& Ilegibles() const { return ilegibles_; }

 private:
  const Entorno& entorno_;
  std::string directorioACU_;
  std::unordered_map<int64_t, ArchivoDiarioLeido> archivos_;
  int64_t lineasLeidas_ = 0;
  std::vector<std::filesystem::path> ilegibles_;
};

}  // namespace vw
