#pragma once
// The words the quick actions use that the text table has no slot for, in
// the three languages, and the failure of an exchange told in words.
#include <string>

#include "link/link_context.h"

namespace vw::texto_acciones {

enum class Propio {
  ListaSinExtension,  // a card list not named .HAB or .SUS
  ListaVaciada,       // "%1": a card list with nothing in it, sent as the clear alone
  EventosVaciados,    // "%1": an events file with nothing in it, sent as the clear alone
  // "%1": an events file none of whose events is one an NW clock keeps in
  // its table (bell 1): the table was written empty.
  EventosSinTimbreUno,
  // A send cut short: "%1" the file, "%2" what the clock took, "%3" what
  // the file sends.
  TarjetasCortadas,
  EventosCortados,
  // What a send cut short left in the clock: something of the file may have
  // gone (the clock took a command, or may have done the one in course), or
  // nothing did.
  ListaIncompleta,
  EventosIncompletos,
  ListaConservada,
  EventosConservados,
  SinAcuse,           // "%1": the command the clock refused (NAK)
  SinRespuesta,       // "%1": the command the clock did not answer
  FalloComando,       // "%1": the command that failed otherwise
  Cancelado,          // the operator's Cancelar
  ParametrosGuardados,  // "%1" and "%2": the two files written
  ArchivoNoExiste,    // "%1": a file to send that is missing
  // "%1": a clock's own parameter set that is missing; "%2": the set an
  // earlier version kept under the modules' common address, which may be
  // another clock's behind a module.
  ArchivoComunAjeno,
  SesionEnCurso,      // a communication session holds the line
};
std::string Texto(Propio clave, int idioma);
// The text with each "%1" (a file's name), "%2" and "%3" in place, in one
// pass, so that nothing in the values is taken for a mark.
std::string ConValores(std::string t, const std::string& uno, const std::string& dos = "",
                       const std::string& tres = "");

// Why an exchange failed, in the operator's words: the link's own words
// for a line or an address, otherwise the command and what the clock did
// (or did not do) with it; who holds the line when it was held. "" for a
// success.
std::string ExplicarFallo(const Enlace& e, const ResultadoEnlace& r, int idioma);

// A connection that failed: the operator's cancel (text 251), a line held
// by a session or another window (nothing was tried), or the connection
// test's words (texts 274 and 275) and why.
std::string NoConectado(const Enlace& e, const Cancelacion& cancelar, const ResultadoEnlace& r, int idioma);

}  // namespace vw::texto_acciones
