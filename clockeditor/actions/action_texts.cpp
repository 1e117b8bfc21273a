/*
 * Supplies the quick actions' own messages in three languages and puts a failed exchange into
 * words. Texto looks a message up by key and language and returns it with its marks still in
 * place; Con or ConValores then fills them. ExplicarFallo goes from the most specific explanation
 * to the most general, and NoConectado wraps it for a connection that could not be made, after
 * ruling out a cancel and a busy line. Nothing here keeps state: each result depends on the
 * arguments and the constant table.
 */
#include "clockeditor/actions/action_texts.h"

#include <array>
#include <string_view>
#include <utility>

#include "link/link_support.h"

namespace vw::texto_acciones {
namespace {

// Texto picks a message by its index in textos, so the order of the languages has to match the
// column numbers there.
struct Fila {
  Propio clave;
  std::array<const char*, 3> textos;  // Spanish, Portuguese, English (Windows-1252)
};

// Rows are found by key, so their order is free, but a key without a row would give an empty
// message. Some literals are split right after an escape, as in "\xED" "a": a hex escape takes in
// every hex digit that follows, so a letter from a to f joined to it would become part of the
// character's number.
constexpr Fila kTextos[] = {
    {Propio::ListaSinExtension,
     {"Una lista de tarjetas se env\xED" "a con su nombre terminado en .HAB (habilitadas) o .SUS "
      "(suspendidas). No se envi\xF3 nada.",
      "Uma lista de cart\xF5" "es \xE9 enviada com o nome terminado em .HAB (habilitados) ou .SUS "
      "(suspensos). Nada foi enviado.",
      "A card list is sent with its name ending in .HAB (enabled) or .SUS (suspended). Nothing was "
      "sent."}},
    {Propio::ListaVaciada,
     {"%1 no tiene ninguna tarjeta: la lista del reloj qued\xF3 vac\xED" "a.",
      "%1 n\xE3o tem nenhum cart\xE3o: a lista do rel\xF3gio ficou vazia.",
      "%1 holds no card: the clock's list is now empty."}},
    {Propio::EventosVaciados,
     {"%1 no tiene ning\xFAn evento: el reloj qued\xF3 sin eventos.",
      "%1 n\xE3o tem nenhum evento: o rel\xF3gio ficou sem eventos.",
      "%1 holds no event: the clock now has no events."}},
    {Propio::EventosSinTimbreUno,
     {"%1 no tiene ning\xFAn evento del timbre 1, los \xFAnicos que el reloj guarda: el reloj qued\xF3 sin eventos.",
      "%1 n\xE3o tem nenhum evento da sirene 1, os \xFAnicos que o rel\xF3gio guarda: o rel\xF3gio ficou sem "
      "eventos.",
      "%1 holds no event of bell 1, the only ones the clock keeps: the clock now has no events."}},
    {Propio::TarjetasCortadas,
     {"El env\xEDo de %1 se cort\xF3: el reloj tom\xF3 %2 de sus %3 tarjetas.",
      "O envio de %1 foi interrompido: o rel\xF3gio recebeu %2 de seus %3 cart\xF5" "es.",
      "Sending %1 was cut short: the clock took %2 of its %3 cards."}},
    {Propio::EventosCortados,
     {"El env\xEDo de %1 se cort\xF3: el reloj tom\xF3 %2 de sus %3 eventos.",
      "O envio de %1 foi interrompido: o rel\xF3gio recebeu %2 de seus %3 eventos.",
      "Sending %1 was cut short: the clock took %2 of its %3 events."}},
    {Propio::ListaIncompleta,
     {"La lista del reloj queda incompleta hasta el pr\xF3ximo env\xEDo.",
      "A lista do rel\xF3gio fica incompleta at\xE9 o pr\xF3ximo envio.",
      "The clock's list stays incomplete until the next send."}},
    {Propio::EventosIncompletos,
     {"Los eventos del reloj quedan incompletos hasta el pr\xF3ximo env\xEDo.",
      "Os eventos do rel\xF3gio ficam incompletos at\xE9 o pr\xF3ximo envio.",
      "The clock's events stay incomplete until the next send."}},
    {Propio::ListaConservada,
     {"El reloj conserva la lista que ten\xED" "a.", "O rel\xF3gio conserva a lista que tinha.",
      "The clock keeps the list it had."}},
    {Propio::EventosConservados,
     {"El reloj conserva los eventos que ten\xED" "a.", "O rel\xF3gio conserva os eventos que tinha.",
      "The clock keeps the events it had."}},
    {Propio::SinAcuse,
     {"El reloj rechaz\xF3 el comando %1.", "O rel\xF3gio recusou o comando %1.",
      "The clock refused command %1."}},
    {Propio::SinRespuesta,
     {"El reloj no contest\xF3 al comando %1.", "O rel\xF3gio n\xE3o respondeu ao comando %1.",
      "The clock did not answer command %1."}},
    {Propio::FalloComando,
     {"Fall\xF3 el comando %1.", "Falhou o comando %1.", "Command %1 failed."}},
    {Propio::Cancelado,
     {"Cancelado por el operador.", "Cancelado pelo operador.", "Cancelled by the operator."}},
    {Propio::ParametrosGuardados,
     {"Par\xE1metros guardados en %1 y %2.", "Par\xE2metros gravados em %1 e %2.",
      "Parameters saved in %1 and %2."}},
    {Propio::ArchivoNoExiste,
     {"No existe el archivo %1. No se envi\xF3 nada.", "O arquivo %1 n\xE3o existe. Nada foi enviado.",
      "File %1 does not exist. Nothing was sent."}},
    {Propio::ArchivoComunAjeno,
     {"No existe el archivo %1. %2, que una versi\xF3n anterior guardaba para todos los relojes detr\xE1s de un "
      "m\xF3" "dulo Ethernet, puede ser de otro de ellos. No se envi\xF3 nada. Si sabe que es de este reloj, "
      "c\xF3pielo con el nombre %1 y env\xED" "elo otra vez.",
      "O arquivo %1 n\xE3o existe. %2, que uma vers\xE3o anterior gravava para todos os rel\xF3gios atr\xE1s de um "
      "m\xF3" "dulo Ethernet, pode ser de outro deles. Nada foi enviado. Se sabe que \xE9 deste rel\xF3gio, "
      "copie-o com o nome %1 e envie-o de novo.",
      "File %1 does not exist. %2, which an earlier version kept for every clock behind an Ethernet module, may be "
      "another one's. Nothing was sent. If you know it is this clock's, copy it under the name %1 and send it "
      "again."}},
    {Propio::SesionEnCurso,
     {"Hay una sesi\xF3n de comunicaciones en curso. Espere a que termine.",
      "H\xE1 uma sess\xE3o de comunica\xE7\xF5" "es em curso. Aguarde o seu fim.",
      "A communication session is running. Wait for it to end."}},
};

// Fills the first "%1" only and leaves a text without one unchanged, which is enough for the
// messages that name a command. Texts with "%2" or with "%1" twice, such as ArchivoComunAjeno,
// need ConValores.
std::string Con(std::string t, const std::string& valor) {
  const size_t p = t.find("%1");
  if (p != std::string::npos) t.replace(p, 2, valor);
  return t;
}

}  // namespace

std::string Texto(Propio clave, int idioma) {
  // Any language other than Portuguese or English falls back to Spanish.
  const size_t columna = idioma == kIdiomaPortugues ? 1 : idioma == kIdiomaIngles ? 2 : 0;
  for (const Fila& f : kTextos)
    if (f.clave == clave) return f.textos[columna];
  return {};
}

std::string ConValores(std::string t, const std::string& uno, const std::string& dos, const std::string& tres) {
  std::string r;
  for (size_t i = 0; i < t.size(); ++i) {
    // Looks one character ahead; at the end of the text there is none, so a final "%" is copied as
    // it is. So is a "%" before anything but 1, 2 or 3.
    const char n = i + 1 < t.size() && t[i] == '%' ? t[i + 1] : '\0';
    if (n != '1' && n != '2' && n != '3') {
      r += t[i];
      continue;
    }
    // The value goes straight to the result and is never scanned. "%1: %2" with "A%2.HAB" and "5"
    // gives "A%2.HAB: 5", where replacing one mark after the other would have changed the file's
    // name.
    r += n == '1' ? uno : n == '2' ? dos : tres;
    // Steps over the digit; the loop's own step passes the "%".
    ++i;
  }
  return r;
}

std::string ExplicarFallo(const Enlace& e, const ResultadoEnlace& r, int idioma) {
  if (r.RespuestaOk) return {};
  // Comes before the link's words and the switch, so a held line is told by who holds it and not
  // as a command that failed.
  if (r.motivo == MotivoFallo::LineaOcupada) return TextoLineaOcupada(r, idioma);
  // Whatever words the link has for this failure win over the switch below, which is reached only
  // when they are empty.
  if (std::string propias = TextoFalloEnlace(e, r); !propias.empty()) return propias;
  switch (r.motivo) {
    case MotivoFallo::Abortado:
      return Texto(Propio::Cancelado, idioma);
    case MotivoFallo::SinAcuse:
      // A clock that answered, and not with its acknowledgement, refused
      // the command; one that kept silent did not answer it.
      if (!r.callado) return Con(Texto(Propio::SinAcuse, idioma), r.comando);
      [[fallthrough]];
    // A reply that came but was badly framed, failed its check or was too long is told like
    // silence: the operator reads that the command was not answered.
    case MotivoFallo::SinRespuesta:
    case MotivoFallo::RespuestaMalEnmarcada:
    case MotivoFallo::RespuestaBccErroneo:
    case MotivoFallo::RespuestaSobredimensionada:
      return Con(Texto(Propio::SinRespuesta, idioma), r.comando);
    // Any other reason names the command and adds the detail, if there is one, after a blank.
    default: {
      std::string t = Con(Texto(Propio::FalloComando, idioma), r.comando);
      if (!r.detalle.empty()) t += " " + r.detalle;
      return t;
    }
  }
}

std::string NoConectado(const Enlace& e, const Cancelacion& cancelar, const ResultadoEnlace& r, int idioma) {
  constexpr int kAbortada = 251, kNoConecta = 274, kChequee = 275;
  // The cancel goes first and is looked for in both places: the result may carry another reason
  // although the operator has asked to stop, and the message should then speak of the cancel and
  // not of a fault to check.
  if (r.Cancelado() || cancelar.Pedida()) return e.textos[kAbortada];
  // Nothing was tried: there is nothing to check.
  if (r.motivo == MotivoFallo::LineaOcupada) return TextoLineaOcupada(r, idioma);
  std::string m = e.textos[kNoConecta] + "\r\n" + e.textos[kChequee];
  // The reason goes on a third line, under the two fixed ones. When ExplicarFallo has nothing to
  // say, the line break is left out too, so the message does not end in an empty line.
  if (std::string porque = ExplicarFallo(e, r, idioma); !porque.empty()) m += "\r\n" + porque;
  return m;
}

}  // namespace vw::texto_acciones
