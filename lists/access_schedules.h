#pragma once
// Access-time schedules (HorarioAcceso): 99 numbered schedules, each a
// caption and, per weekday, nothing or 4 or 8 marks "HH:MM" (2 or 4 windows
// in which a clock accepts punches), kept in "Horarios.dat"; and the schedule
// of each card, cards 1 to 4095, kept in "HorXCard.dat".
#include <array>
#include <bitset>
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

// The schedules of "Horarios.dat": defaults for what the file does not
// hold; a blank caption line keeps the default caption; days as read.
TablaHorariosAcceso LeerHorarios(const Entorno& entorno, const TablaTextos& textos);
// The assignments of "HorXCard.dat": schedule from character 12, card from
// characters 1 to 11; lines outside the table are passed over.
TarjetasPorHorario LeerHorXCard(const Entorno& entorno);

// Free schedules take their default caption (in the table too), then the 99
// blocks are written, captions and days trimmed. Atomic; false when the file
// could not be written (the old one stays).
bool GuardarHorarios(const Entorno& entorno, const TablaTextos& textos, TablaHorariosAcceso& tabla);
// One 13-character line per assignment, by schedule then card.
bool GuardarHorXCard(const Entorno& entorno, const TarjetasPorHorario& tarjetas);

// A day line of "Horarios.dat" as it goes to a clock: each of its eight
// marks (columns 6k-5 to 6k-1) blank or a time of day "HH:MM".
DefectoLinea DefectoDiaHorario(std::string_view linea);
// A line of "HorXCard.dat" as it goes to a clock: the card in columns 1
// to 11 and the schedule in columns 12 and 13, blanks dropped.
struct CamposHorXCard {
  std::string tarjeta;
  std::string horario;
};
CamposHorXCard LeerCamposHorXCard(std::string_view linea);
// Sound when the card is digits and the schedule one of 1 to 99.
DefectoLinea DefectoLineaHorXCard(std::string_view linea);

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
