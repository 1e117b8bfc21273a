#pragma once
// Access-time schedules (HorarioAcceso): 99 numbered schedules, each a
// caption and, per weekday, nothing or 4 or 8 marks "HH:MM" (2 or 4 windows
// in which a clock accepts punches), kept in "Horarios.dat"; and the schedule
// of each card, cards 1 to 4095, kept in "HorXCard.dat".
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/texts/tabla_textos.h"
#include "lists/list_line.h"
#include "platform/entorno.h"

namespace vw {

inline constexpr int kCantidadHorariosAcceso = 99;
inline constexpr int kTarjetasHorario = 4095;   // cards the table holds
inline constexpr int kTarjetaHorarioMaxima = 4000;  // cards the operator may enter
inline constexpr const char* kArchivoHorariosAcceso = "Horarios.dat";
inline constexpr const char* kArchivoHorXCard = "HorXCard.dat";

struct HorarioAcceso {
  std::string titulo;
  std::array<std::string, 7> dias;  // Monday to Sunday
  bool EnUso() const;
};
// Schedules 1 to 99 (index 0 is schedule 1).
using TablaHorariosAcceso = std::array<HorarioAcceso, kCantidadHorariosAcceso>;

// Flags by schedule (1 to 99) and card (1 to 4095).
class TarjetasPorHorario {
 public:
  bool Asignada(int horario, int tarjeta) const;
  void Fijar(int horario, int tarjeta, bool valor);
  void Vaciar();
  // The cards of a schedule in ascending order.
  std::vector<int> Tarjetas(int horario) const;
  static bool Valido(int horario, int tarjeta);

 private:
  std::array<std::bitset<kTarjetasHorario + 1>, kCantidadHorariosAcceso + 1> flags_{};
};

// "Horario 7": the word of text slot 6, a blank and the number.
std::string TituloPorDefecto(int numero, const TablaTextos& textos);

// The schedules of "Horarios.dat", schedule n in the n-th block of 8 lines
// (its caption, then Monday to Sunday): defaults for what the file does
// not hold; a blank caption line keeps the default caption; days as read.
// Nothing when the file does not exist or cannot be read.
std::optional<TablaHorariosAcceso> LeerArchivoHorarios(const Entorno& entorno, const TablaTextos& textos);
// The same, with every schedule free when there is no file to read.
TablaHorariosAcceso LeerHorarios(const Entorno& entorno, const TablaTextos& textos);
// The line of "Horarios.dat" that holds day `dia` (1 Monday ... 7 Sunday)
// of schedule `numero`, from 1.
size_t LineaDelDia(int numero, int dia);

// A day text as every reader takes it: mark k (1 to 8) in columns 6k-5 to
// 6k-1, blank or "HH:MM".
struct DiaHorario {
  // Each mark's minutes after midnight; nothing for a blank mark (or one
  // that is no time of day, which makes the day unsound).
  std::array<std::optional<int>, 8> marcas{};
  // To a clock a day goes with each mark blank or a time of day.
  DefectoLinea defecto = DefectoLinea::Ninguno;
};
DiaHorario LeerDiaHorario(std::string_view dia);
DefectoLinea DefectoDiaHorario(std::string_view linea);

// A line of "HorXCard.dat" as every reader takes it: the card in columns 1
// to 11 and the schedule in columns 12 and 13, blanks dropped.
struct LineaHorXCard {
  uint64_t tarjeta = 0;  // the card's value (card_value.h)
  int horario = 0;       // 0 when the columns hold no number
  // To a clock a line goes with a card of digits and a schedule of 1 to 99.
  DefectoLinea defecto = DefectoLinea::Ninguno;
  int64_t largo = 0;  // bytes of the line, without its line end
};
LineaHorXCard LeerLineaHorXCard(std::string_view linea);
DefectoLinea DefectoLineaHorXCard(std::string_view linea);
// The lines of "HorXCard.dat" in file order and the file's length in bytes;
// nothing when the file does not exist or cannot be read.
using ArchivoHorXCard = ArchivoLineas<LineaHorXCard>;
std::optional<ArchivoHorXCard> LeerArchivoHorXCard(const Entorno& entorno);
// The assignments of "HorXCard.dat" as the editor holds them: the sound
// lines whose schedule and card the table has; others are passed over.
TarjetasPorHorario LeerHorXCard(const Entorno& entorno);

// Free schedules take their default caption (in the table too), then the 99
// blocks are written, captions and days trimmed. Atomic; false when the file
// could not be written (the old one stays).
bool GuardarHorarios(const Entorno& entorno, const TablaTextos& textos, TablaHorariosAcceso& tabla);
// One 13-character line per assignment, by schedule then card.
bool GuardarHorXCard(const Entorno& entorno, const TarjetasPorHorario& tarjetas);

// A day entry as typed, turned into a day text.
enum class ResultadoDia {
  Vacio,        // nothing but blanks: the day stays as it was
  CantidadMala, // not 4 or 8 marks: `texto` is the entry with its blanks collapsed
  HoraMala,     // a mark is not a time: `texto` is the normalised entry
  Aceptado,     // `texto` is the day text to store
};
struct DiaNormalizado {
  ResultadoDia resultado = ResultadoDia::Vacio;
  std::string texto;
};
DiaNormalizado NormalizarHorarioDia(std::string_view escrito);

}  // namespace vw
