/*
 * Holds the wording, in three languages, of the notes about stored data whose clock is in doubt,
 * and finds a text by note and language. The marks {1} and {2} are left in the text returned, for
 * whoever builds the note to fill in.
 */
#include "session/kept_for_clock_notes.h"
#include "session/session_note_texts.h"


namespace vw {

namespace {

// Each row gives Spanish, Portuguese and English, in that order. Accented letters are single
// Latin-1 bytes written as hex escapes. A literal is split where the next letter is also a hex
// digit, as in "f\xE1" "brica": unsplit, the escape would swallow the b and no longer fit one
// character. Translations must keep the same meaning for each mark, since the values are the same
// in every language; in PerdidasSinDueno {1} is the count and {2} the line.
constexpr FilaNota kNotas[] = {
    {Nota::RespaldoIndistintoNoRepuesto,
     {"no se repuso {1}: puede ser de otro reloj con el n\xFAmero de serie {2} (no dice de qu\xE9 reloj es, o la "
      "l\xEDnea y la ubicaci\xF3n que dice no son las de un solo reloj configurado); el reloj recibe sus "
      "par\xE1metros de f\xE1" "brica",
      "{1} n\xE3o foi reposto: pode ser de outro rel\xF3gio com o n\xFAmero de s\xE9rie {2} (n\xE3o diz de que "
      "rel\xF3gio \xE9, ou a linha e a localiza\xE7\xE3o que diz n\xE3o s\xE3o as de um s\xF3 rel\xF3gio "
      "configurado); o rel\xF3gio recebe seus par\xE2metros de f\xE1" "brica",
      "{1} was not written back: it may be another clock's with the serial {2} (it names no clock, or the line "
      "and location it names are not those of one configured clock); the clock gets its factory parameters"}},
    {Nota::PerdidasSinDueno,
     {"Perdidas.txt guarda {1} fichadas de este n\xFAmero de serie bajo la l\xEDnea {2}, que ning\xFAn reloj "
      "configurado tiene: pueden ser de este reloj o de otro con su n\xFAmero de serie, y no se escriben en "
      "ning\xFAn archivo de fichadas hasta que se sepa de cu\xE1l son",
      "Perdidas.txt guarda {1} marca\xE7\xF5" "es deste n\xFAmero de s\xE9rie sob a linha {2}, que nenhum "
      "rel\xF3gio configurado tem: podem ser deste rel\xF3gio ou de outro com seu n\xFAmero de s\xE9rie, e n\xE3o "
      "s\xE3o gravadas em nenhum arquivo de marca\xE7\xF5" "es at\xE9 que se saiba de qual s\xE3o",
      "Perdidas.txt keeps {1} punches of this serial under the line {2}, which no configured clock has: they may "
      "be this clock's or another's of its serial, and go to no punch file until it is known whose they are"}},
    {Nota::EmpleadosBaseComun,
     {"los empleados que ya no est\xE1n en {2} no se quitan del reloj: una versi\xF3n anterior guard\xF3 en {1} lo "
      "enviado a un reloj detr\xE1s de un m\xF3" "dulo Ethernet, que puede ser otro",
      "os empregados que j\xE1 n\xE3o est\xE3o em {2} n\xE3o s\xE3o retirados do rel\xF3gio: uma vers\xE3o "
      "anterior guardou em {1} o que enviou a um rel\xF3gio atr\xE1s de um m\xF3" "dulo Ethernet, que pode ser "
      "outro",
      "the employees no longer in {2} are not taken off the clock: an earlier version kept in {1} what it sent to "
      "a clock behind an Ethernet module, which may be another"}},
};

}  // namespace

// Searches only this table, so a note added here needs its own row to get a text.
std::string_view TextoDeLoGuardado(Nota clave, int idioma) {
  return TextoEnFilas(kNotas, clave, idioma);
}

}  // namespace vw
