#pragma once
// The present-now list (`PresentesYa`): every employee of every company,
// marked present when today's punches in the attendance daily file are odd
// in number (each punch toggles), with the time of the last punch of those
// who came and left, or "Ausente" for those without a punch.
//
// The list follows today's file as it grows: each refresh reads only the
// bytes appended since the last one and applies the complete lines among
// them. A file replaced or cut back (a correction saved in the report
// window rewrites it) is read again from its start, and a new day starts
// afresh.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/entorno.h"
#include "platform/file_tail.h"

namespace vw {

struct FilaPresente {
  std::string tarjeta;  // the card's numeric value, without leading zeros
  std::string nombre;
  // The employee's work schedule (the schedule file's line), empty when
  // none: its work-day window decides which punches count.
  std::string horario;
};

// `CargarTodosLosLegajos`: every line of every "emples??.txt" of the
// program folder (any case, in name order): the card from characters 1-10,
// the name from 11-40; sorted by name. A folder without employee files
// gives one row with an empty card and name.
std::vector<FilaPresente> CargarTodosLosLegajos(const std::filesystem::path& carpeta);

// What the "Hora" column shows for a row.
struct HoraPresente {
  bool ausente = false;  // "Ausente"
  std::string hora;      // "HH:MM" of the last punch, or empty

  bool operator==(const HoraPresente&) const = default;
};

struct ResultadoRefresco {
  std::filesystem::path ruta;    // today's file
  bool archivo = false;          // it was found
  bool legible = true;           // false when it exists and could not be read
  bool desdeElPrincipio = false; // read from its first byte (first read, new day, file replaced)
  uint64_t bytesLeidos = 0;
  int lineasAplicadas = 0;
  std::vector<int> cambiadas;    // rows (0-based) whose "P" or "Hora" changed
};

class PresentesAhora {
 public:
  explicit PresentesAhora(std::vector<FilaPresente> filas);

  // One refresh (`LeerFichadasDelDia` after column "P" is emptied) with
  // the file of day `hoy` ("MN" + yyMMdd + ".ACU" in the daily folder).
  // No file for today: nobody is present and "Hora" keeps what it shows.
  // A file that cannot be read changes nothing (see `legible`).
  ResultadoRefresco Refrescar(const Entorno& entorno, std::string_view directorioACU, int64_t hoy);

  int Filas() const { return static_cast<int>(filas_.size()); }
  const FilaPresente& Fila(int i) const { return filas_[static_cast<size_t>(i)]; }
  bool Presente(int i) const { return presente_[static_cast<size_t>(i)]; }
  const HoraPresente& Hora(int i) const { return horas_[static_cast<size_t>(i)]; }

 private:
  struct Cuenta {
    int fichadas = 0;
    std::string ultima;  // the time of the last punch
  };

  void Reiniciar();
  // The complete lines of `datos` are applied; returns the bytes they take.
  size_t AplicarCompletas(std::string_view datos, int& aplicadas);
  // A punch line: its row (0-based) and time, or nothing.
  std::optional<std::pair<int, std::string>> Fichada(std::string_view linea) const;
  void Mostrar(std::optional<std::pair<int, std::string>> pendiente, bool hayArchivo, ResultadoRefresco& r);

  std::vector<FilaPresente> filas_;
  std::unordered_map<std::string, int> filaDeTarjeta_;  // the first row of each card
  std::vector<Cuenta> cuentas_;
  std::vector<bool> presente_;
  std::vector<HoraPresente> horas_;

  // Where the reading of today's file stands.
  int64_t dia_ = -1;
  bool siguiendo_ = false;
  IdentidadArchivo identidad_;
  uint64_t leido_ = 0;   // bytes of complete lines applied
  std::string cola_;     // the last bytes applied, to tell an append from a rewrite
};

}  // namespace vw
