/*
 * Keeps, in Spanish, Portuguese and English, the wording for what a session found out about an
 * earlier erase of a punch ring, and gives one text for a note and a language. The table is
 * constant and the function keeps no state, so calls may come in any order. The rows keep apart
 * outcomes that ask different things of the operator: punches recovered and saved, records gone
 * for good, records that erase never took, and records left unsaved that may be lost punches. Two
 * more tell of limits: the ring's start moved, so a loss cannot be known, or the erase's time was
 * not noted, so recovered punches deserve checking.
 */
#include "session/recovery_notes.h"
#include "session/session_note_texts.h"


namespace vw {

namespace {

// {1} and {2} stand for the note's values.
constexpr FilaNota kNotasRecuperacion[] = {
    {Nota::FichadasRecuperadas,
     {"se recuperaron {1} fichadas que el borrado anterior se llev\xF3 sin leer: estaban en la memoria del reloj, "
      "detr\xE1s de su puntero de transmisi\xF3n, desde la direcci\xF3n {2}, y se guardaron",
      "foram recuperadas {1} marca\xE7\xF5" "es que o apagamento anterior levou sem ler: estavam na mem\xF3ria do "
      "rel\xF3gio, atr\xE1s do seu ponteiro de transmiss\xE3o, a partir do endere\xE7o {2}, e foram guardadas",
      "{1} punches the previous erase took unread were recovered: they were in the clock's memory, behind its "
      "transmit pointer, from address {2}, and were saved"}},
    {Nota::RegistrosIrrecuperables,
     {"el borrado anterior se llev\xF3 {1} registros del anillo sin leer, desde la direcci\xF3n {2}, y la memoria "
      "del reloj ya no los tiene (el anillo dio la vuelta sobre ellos, o su memoria se borr\xF3): no se pueden "
      "recuperar",
      "o apagamento anterior levou {1} registros do anel sem ler, a partir do endere\xE7o {2}, e a mem\xF3ria do "
      "rel\xF3gio j\xE1 n\xE3o os tem (o anel deu a volta sobre eles, ou a sua mem\xF3ria foi apagada): n\xE3o "
      "podem ser recuperados",
      "the previous erase took {1} ring records unread, from address {2}, and the clock's memory no longer holds "
      "them (the ring came round over them, or its memory was cleared): they cannot be recovered"}},
    {Nota::TrasPunteroSinSaber,
     {"anillo de fichadas: ya no empieza donde empezaba en la lectura anterior: no se puede saber si el "
      "borrado anterior se llev\xF3 registros sin leer; si se llev\xF3 fichadas, pueden haberse perdido",
      "anel de marca\xE7\xF5" "es: j\xE1 n\xE3o come\xE7" "a onde come\xE7" "ava na leitura anterior: "
      "n\xE3o se pode saber se o apagamento anterior levou registros sem ler; se levou marca\xE7\xF5" "es, "
      "podem ter-se perdido",
      "punch ring: it no longer starts where it did at the previous read: whether the previous erase took "
      "records unread cannot be known; if it took punches, they may have been lost"}},
    {Nota::TrasPunteroAjeno,
     {"la memoria del reloj detr\xE1s de su puntero de transmisi\xF3n, desde la direcci\xF3n {2}, tiene {1} "
      "registros que el borrado anterior no se llev\xF3, desde el primero que no es una fichada hecha entre la "
      "lectura anterior y ese borrado (fechada fuera de ese tiempo o de la tarjeta 0 de una memoria borrada), "
      "como tras un anillo dispuesto de nuevo, sus punteros vueltos atr\xE1s o su memoria borrada: no se "
      "guardaron",
      "a mem\xF3ria do rel\xF3gio atr\xE1s do seu ponteiro de transmiss\xE3o, a partir do endere\xE7o {2}, "
      "tem {1} registros que o apagamento anterior n\xE3o levou, a partir do primeiro que n\xE3o \xE9 uma "
      "marca\xE7\xE3o feita entre a leitura anterior e esse apagamento (datada fora desse tempo ou do "
      "cart\xE3o 0 de uma mem\xF3ria apagada), como ap\xF3s um anel disposto de novo, os seus ponteiros "
      "voltados atr\xE1s ou a sua mem\xF3ria apagada: n\xE3o foram gravados",
      "the clock's memory behind its transmit pointer, from address {2}, holds {1} records the previous erase "
      "did not take, from the first that is no punch made between the previous read and that erase on (dated "
      "outside that time or of card 0 of a cleared memory), as after a ring laid out again, its pointers set "
      "back or its memory cleared: they were not saved"}},
    {Nota::TrasPunteroIlegibles,
     {"la memoria del reloj detr\xE1s de su puntero de transmisi\xF3n, desde la direcci\xF3n {2}, tiene {1} "
      "registros ilegibles entre lo que el borrado anterior se llev\xF3 sin leer: pueden ser fichadas "
      "da\xF1" "adas, no se guardaron, y pueden haberse perdido",
      "a mem\xF3ria do rel\xF3gio atr\xE1s do seu ponteiro de transmiss\xE3o, a partir do endere\xE7o {2}, "
      "tem {1} registros ileg\xEDveis entre o que o apagamento anterior levou sem ler: podem ser "
      "marca\xE7\xF5" "es danificadas, n\xE3o foram gravados, e podem ter-se perdido",
      "the clock's memory behind its transmit pointer, from address {2}, holds {1} unreadable records among "
      "what the previous erase took unread: they may be damaged punches, they were not saved, and they may "
      "have been lost"}},
    {Nota::TrasPunteroDudosos,
     {"la memoria del reloj detr\xE1s de su puntero de transmisi\xF3n, desde la direcci\xF3n {2}, tiene {1} "
      "registros que no parecen fichadas hechas entre la lectura anterior y el borrado anterior (fechados "
      "despu\xE9s de la hora que se anot\xF3 de ese borrado, m\xE1s de las que el reloj pudo hacer en ese "
      "tiempo, o detr\xE1s de uno de otro tiempo), pero pueden ser fichadas que ese borrado se llev\xF3 sin "
      "leer: no se guardaron, y pueden haberse perdido",
      "a mem\xF3ria do rel\xF3gio atr\xE1s do seu ponteiro de transmiss\xE3o, a partir do endere\xE7o {2}, "
      "tem {1} registros que n\xE3o parecem marca\xE7\xF5" "es feitas entre a leitura anterior e o apagamento "
      "anterior (datados depois da hora que se anotou desse apagamento, al\xE9m das que o rel\xF3gio p\xF4" "de "
      "fazer nesse tempo, ou atr\xE1s de um de outro tempo), mas podem ser marca\xE7\xF5" "es que esse "
      "apagamento levou sem ler: n\xE3o foram gravados, e podem ter-se perdido",
      "the clock's memory behind its transmit pointer, from address {2}, holds {1} records that do not look like "
      "punches made between the previous read and the previous erase (dated after the time noted for that "
      "erase, more than the clock can have made in that time, or behind one of another time), but may be "
      "punches that erase took unread: they were not saved, and they may have been lost"}},
    {Nota::TomadasSinHoraDeBorrado,
     {"el registro de las fichadas guardadas lo dej\xF3 una versi\xF3n anterior del programa, que no "
      "anotaba la hora del reloj al borrar: de su memoria detr\xE1s del puntero de transmisi\xF3n solo se "
      "tomaron las fichadas hechas entre la \xFAltima de la lectura anterior y la hora actual del reloj; "
      "conviene revisar las recuperadas",
      "o registro das marca\xE7\xF5" "es gravadas foi deixado por uma vers\xE3o anterior do programa, que "
      "n\xE3o anotava a hora do rel\xF3gio ao apagar: da sua mem\xF3ria atr\xE1s do ponteiro de "
      "transmiss\xE3o s\xF3 foram tomadas as marca\xE7\xF5" "es feitas entre a \xFAltima da leitura "
      "anterior e a hora atual do rel\xF3gio; conv\xE9m rever as recuperadas",
      "the record of punches saved was left by an earlier version of the program, which did not note the "
      "clock's time at the erase: of its memory behind the transmit pointer only the punches made between "
      "the previous read's last one and the clock's time now were taken; the recovered ones are worth "
      "checking"}},
};

}  // namespace

// The text comes back as a template, its marks still to be filled: with 3 and 1A40, the English
// FichadasRecuperadas opens "3 punches the previous erase took unread were recovered" and goes on
// to "from address 1A40". In every row that has marks, {1} is a count and {2} an address. The
// number in the mark ties it to its value, not its place in the sentence: TrasPunteroAjeno names
// {2} before {1}, yet the count is still the first value. TrasPunteroSinSaber and
// TomadasSinHoraDeBorrado have no marks, so they carry no values. A reworded or translated text
// must keep the same marks.
std::string_view TextoDeRecuperacion(Nota clave, int idioma) {
  // Each row lists its texts as Spanish, Portuguese, English, and nothing but that place tells the
  // language, so two texts swapped would still compile. Accented letters are one-byte escapes
  // (\xF3 for an accented o), so the text is not UTF-8 and must not be shown as such. A hex escape
  // takes in every hex digit after it, hence the literals closed and reopened before a, d or e:
  // "\xF5" "es" written as one would read F5E, too large for a char. The table lasts as long as
  // the program, so a view into it stays valid after the call.
  return TextoEnFilas(kNotasRecuperacion, clave, idioma);
}

}  // namespace vw
