#pragma once
// The one way a card list goes to a clock. The session's card-list step and
// the clocks editor's "Enviar ahora" both send through here, so a clock
// gets the same commands from either: which commands and in which order,
// the card field of each, the lines left out, where a send stops and the
// mark that has a send cut short repeated (pending_sends.h) are decided
// here. How a command travels to the clock, how a pause is taken and what
// the operator sees meanwhile belong to the caller (DestinoLista).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "config/clock_model.h"
#include "lists/card_list_file.h"
#include "lists/list_destination.h"
#include "lists/list_texts.h"
#include "lists/pending_sends.h"

namespace vw {

// The kind of list a file name sends, by its last four characters in any
// case: ".HAB" enabled cards, ".SUS" suspended cards. A clock has no
// command to clear a list of any other name, nor a card prefix for it.
std::optional<TipoLista> TipoListaEnviable(std::string_view nombre);

// Whether a clock of the model keeps its card list in memory (NW): the
// list is written there, not sent by commands.
bool GuardaListaEnMemoria(Modelo modelo);
// Whether a clock of the model takes a list of that kind: a clock that
// keeps its list in memory takes only the enabled cards.
bool TomaLista(Modelo modelo, TipoLista tipo);

struct ResultadoEnvioLista {
  FinEnvioLista fin = FinEnvioLista::Enviada;
  int64_t tarjetas = 0;   // cards the clock acknowledged
  int64_t aEnviar = 0;    // cards the list sends, when every command is taken
  int64_t sobrantes = 0;  // cards past what a clock holds in memory, not sent
  // A list in memory that stopped after a write went: the clock reads on
  // past the cards it took into what an older list left, up to that list's
  // end entry. How many cards those are, as the clock's memory read after
  // the stop gives them; -1 when that could not be read (the operator
  // stopped, the clock kept silent). 0 also when the clock took nothing and
  // kept its list.
  int64_t anteriores = 0;
  EstadoMarca marca;
};

// What to say of the cards of an older list a list in memory cut short
// leaves enabled (ListaConAnteriores, with r.anteriores, or
// ListaQuizaConAnteriores); nothing when it leaves none.
std::optional<AvisoEnvio> AvisoAnteriores(const ResultadoEnvioLista& r);

// Sends the list, of kind `tipo`, to a clock of `modelo` whose cards have
// `digitos` digits (0 counts as 5), which must take it (TomaLista).
//
// A clock that takes commands gets, after a pause of 1 s, the command that
// clears the list, then one command per card: the card prefix (the kind's,
// or "X+" and the header as written after a table header, or the model's
// own for every card) and the card's last digits, zero-filled: 10 after a
// header of table 2 or 3 ("T2...", "T3..."), the model's own width where
// it has one, otherwise `digitos`. The models that need it get their
// closing command after the last card. A clock that keeps its list in
// memory gets a 4-byte write per card from address 0, as many cards as it
// holds, and an end entry after them; a send of it that stops reads the
// clock's memory after the cards it took (anteriores).
//
// Lines that are not sound are left out (Omitida), and so are the cards
// under a table header that cannot be read, which would go to another
// table; a model that puts every card in its one table sends them all. A
// card above what a list in memory holds is left out too: cut to the
// entry, it would let another card in. A file shorter than 100 bytes
// pauses 0.2 s after each card.
//
// Every line is weighed before anything is sent: a file that holds lines
// none of which can go (EnvioAdmitido) sends nothing, not even the clear,
// says each line left out, and ends NadaEnviable. A file with no line at
// all goes as the clear alone (and an NW clock's end entry at 0).
//
// The clock's mark in the pending-sends file is written before the first
// command and taken off once the list went whole.
ResultadoEnvioLista EnviarListaAlReloj(const ArchivoLista& lista, TipoLista tipo, Modelo modelo, int digitos,
                                       DestinoLista& destino, const MarcaEnvio& marca = {});

// The highest card a clock that keeps its list in memory holds: an entry
// is 4 bytes, and FFFFFFFF ends the list.
inline constexpr uint64_t kTarjetaMaximaEnMemoria = 0xFFFFFFFEu;

// Whether the line's card can go into such a list as the card it is.
bool CabeEnMemoria(const LineaLista& linea);

// The command of one card in memory: "W", the address in 4 hex digits and
// the card's value in 8.
std::string EscrituraTarjetaNw(int64_t direccion, uint32_t tarjeta);

}  // namespace vw
