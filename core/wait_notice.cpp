/*
 * Refuses a question during a wait, telling the operator why in the program's language.
 */
#include "core/wait_notice.h"

#include "core/texts/tabla_textos.h"

namespace vw {

std::string TextoEsperaFinDeLinea(int idioma) {
  switch (idioma) {
    case kIdiomaPortugues:
      // Accented letters are written as Windows-1252 byte escapes, such as \xE7 for the c with a
      // cedilla.
      return "Esta a\xE7\xE3o precisa de uma resposta e h\xE1 uma comunica\xE7\xE3o ou um comando em curso na "
             "linha: nada foi feito. Tente novamente quando terminar.";
    case kIdiomaIngles:
      return "This action needs an answer and a communication or a command is under way on the line: nothing "
             "was done. Try again when it ends.";
    // Spanish also serves any language number without a case above.
    default:
      return "Esta acci\xF3n necesita una respuesta y hay una comunicaci\xF3n o un comando en curso en la "
             "l\xEDnea: no se hizo nada. Reintente cuando termine.";
  }
}

bool NoPreguntarEnEspera(Dialogos& dialogos, int idioma) {
  if (!dialogos.DentroDeEspera()) return false;
  // The notice is given here, so a caller that gets true only has to return.
  dialogos.Aviso(TextoEsperaFinDeLinea(idioma), "", Icono::Exclamacion);
  return true;
}

}  // namespace vw
