#pragma once
// The few words of the list editors that the text table has no slot for,
// and why a line of a list did not go to a clock, in the program's three
// languages (Windows-1252).
#include <cstddef>
#include <string>
#include <vector>

#include "lists/list_line.h"

namespace vw {

// "{1}" stands for the file's name.
std::string TextoNoSeGrabo(int idioma, const std::string& archivo);
// A time of an event that is not one: what the box takes.
std::string TextoHoraInvalida(int idioma);
// A table that cannot take what was typed.
std::string TextoTablaLlena(int idioma, int capacidad);

// A line of a list file left out of a send: the file, the line's number
// and why, as the session's failures log and the clocks editor's sends
// both say it. The first kLineasNombradas lines of a file are said one by
// one, the others counted (TextoLineasNoEnviadas).
inline constexpr int kLineasNombradas = 10;
std::string TextoLineaNoEnviada(DefectoLinea defecto, const std::string& archivo, const std::string& linea,
                                int idioma);
std::string TextoLineasNoEnviadas(const std::string& archivo, const std::string& cuantas, int idioma);

// What a send of a list has to say besides the lines it left out, as the
// session's report and the clocks editor's sends both say it.
enum class AvisoEnvio {
  ListaRecortada,      // {1} the card list, {2} the cards the clock holds
  SoloHabilitados,     // {1} the card list: the clock takes only enabled cards
  EventosNwConCacheo,  // {1} the events file
  // {1} a file that holds lines none of which can go to the clock: nothing
  // was sent, and the clock keeps what it holds.
  ListaNadaEnviable,
  EventosNadaEnviable,
  // {1} the card list of a clock that keeps it in memory, cut short: after
  // the cards it took it holds {2} of an older list, still enabled; or it
  // may hold some (how many could not be read).
  ListaConAnteriores,
  ListaQuizaConAnteriores,
  // {1} the events file: the NW clock did not take the end of its table,
  // which may run on past the events it took into older bells.
  EventosTablaAbierta,
  MarcaNoAnotada,      // {1} the marks file, {2} the list: a cut send would not go again
  MarcaNoQuitada,      // {1} the marks file, {2} the list: it goes again
};
std::string TextoAvisoEnvio(AvisoEnvio aviso, const std::string& uno, const std::string& dos, int idioma);

// The left-out lines of one file said at once (the clocks editor's sends):
// the first kLineasNombradas one by one, then how many more.
struct LineaNoEnviada {
  DefectoLinea defecto;
  size_t numero;  // from 1
};
std::vector<std::string> TextosLineasNoEnviadas(const std::string& archivo, const std::vector<LineaNoEnviada>& lineas,
                                                int idioma);

}  // namespace vw
