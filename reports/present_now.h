#pragma once
// The present-now list (`PresentesYa`): every employee of every company,
// marked present when the punches of his current work day are odd in
// number (each punch toggles), with the time of the last punch of those
// who came and left, or "Ausente" for those without a punch.
//
// The current work day is the one whose window (the window the month
// sheet places punches by, from the employee's schedule) holds the moment
// of the refresh: a night worker who came in yesterday at 22:00 and left
// at 06:05 is not present, since both punches are his; the window's
// punches are read from yesterday's file too when it began yesterday. An
// employee without a schedule counts today's punches.
//
// Each refresh takes the work day current at its moment: when a row's work
// day changes (a night worker's at 14:00, a day worker's at midnight and a
// half), its "Hora" starts afresh, as in a list opened at that moment.
//
// The list follows the daily files as they grow: each refresh reads only
// the bytes appended since the last one and applies the complete lines
// among them. A file replaced, cut back or changed in place (its time of
// change moved while its size did not) is read again from its start, and
// a new day starts afresh.
#include <climits>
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
// program folder (any case, in name order), read as the master data reads
// it (core/legajo.h, UTF-8 included): the card from characters 1-10, the
// name from 11-40, the schedule by the code of characters 51-60 from the
// schedule file; sorted by name. A folder without employee files gives
// one row with an empty card and name.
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

  // One refresh (`LeerFichadasDelDia` after column "P" is emptied) at
  // `segundoDelDia` of day `hoy`, with the file of that day ("MN" + yyMMdd
  // + ".ACU" in the daily folder) and, for employees whose work day began
  // yesterday, yesterday's. No file for today: nobody without a schedule
  // is present and "Hora" keeps what it shows. A file of today that cannot
  // be read changes nothing (see `legible`).
  ResultadoRefresco Refrescar(const Entorno& entorno, std::string_view directorioACU, int64_t hoy,
                              int segundoDelDia = 0);

  int Filas() const { return static_cast<int>(filas_.size()); }
  const FilaPresente& Fila(int i) const { return filas_[static_cast<size_t>(i)]; }
  bool Presente(int i) const { return presente_[static_cast<size_t>(i)]; }
  const HoraPresente& Hora(int i) const { return horas_[static_cast<size_t>(i)]; }

 private:
  // One punch of a row: its instant (seconds; -1 when its date or time is
  // none) and its time as written.
  struct Marca {
    int64_t instante = -1;
    std::string hora;
  };
  // One daily file followed by its tail, and the punches read from it.
  struct Seguimiento {
    bool siguiendo = false;
    bool existe = false;
    bool legible = true;
    IdentidadArchivo identidad;
    int64_t modificado = 0;
    uint64_t largoVisto = 0;
    uint64_t leido = 0;   // bytes of complete lines applied
    std::string cola;     // the last bytes applied, to tell an append from a rewrite
    std::vector<std::vector<Marca>> marcas;          // by row, in file order
    std::optional<std::pair<int, Marca>> pendiente;  // a last line without its end
  };

  void Reiniciar(Seguimiento& s) const;
  // Reads what the file gained; fills `r` when given (today's file).
  void Seguir(Seguimiento& s, const std::filesystem::path& ruta, ResultadoRefresco* r) const;
  // A punch line: its row (0-based) and punch, or nothing.
  std::optional<std::pair<int, Marca>> Fichada(std::string_view linea) const;
  // Where the row's current work-day window starts; nothing without a schedule.
  std::optional<int64_t> InicioVentana(int fila, int64_t hoy, int64_t ahora) const;
  void Mostrar(int64_t hoy, int64_t ahora, ResultadoRefresco& r);

  std::vector<FilaPresente> filas_;
  std::unordered_map<std::string, int> filaDeTarjeta_;  // the first row of each card
  std::vector<bool> presente_;
  std::vector<HoraPresente> horas_;
  // Where each row's work day of the last refresh began (its window's
  // start, or the calendar day's for a row without a schedule).
  static constexpr int64_t kSinDiaDeTrabajo = INT64_MIN;
  std::vector<int64_t> diaDeTrabajo_;
  bool conHorarios_ = false;  // some row has a schedule

  int64_t dia_ = -1;
  Seguimiento hoy_;
  Seguimiento ayer_;
};

}  // namespace vw
