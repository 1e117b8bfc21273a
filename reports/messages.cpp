/*
 * Turns a message code, a language number and an optional argument into one Windows-1252 text.
 * TextoInformes gets the three translations from Plantilla, picks one by index and then puts the
 * argument in place of the marker. The order Spanish, Portuguese, English in each row must match
 * the language numbers 0, 1 and 2, because nothing else ties a text to its language. No state is
 * kept between calls.
 */
#include "reports/messages.h"

#include <array>

namespace vw {
namespace {

using Textos = std::array<const char*, 3>;  // Spanish, Portuguese, English

// Each row needs exactly three texts separated by commas, since literals with no comma between
// them join into one. A lost comma would leave the last pointer null, and building a std::string
// from that is undefined behaviour.
Textos Plantilla(MensajeInformes m) {
  switch (m) {
    // Some literals are cut right after a hex escape because the escape takes in every hex digit
    // that follows: \xF5es would be read as \xF5e and then s, too large for a char. Letters such
    // as n or r end the escape by themselves, so \xF3n needs no cut.
    case MensajeInformes::CorreccionesNoGuardadas:
      return {"No se pudieron guardar las correcciones en %1; ese archivo qued\xF3 como estaba. "
              "Las correcciones siguen pendientes: vuelva a aplicarlas.",
              "N\xE3o foi poss\xEDvel gravar as corre\xE7\xF5" "es em %1; esse arquivo ficou como estava. "
              "As corre\xE7\xF5" "es continuam pendentes: aplique-as novamente.",
              "The corrections could not be saved to %1; that file was left as it was. "
              "The corrections are still pending: apply them again."};
    case MensajeInformes::ObservacionInvalida:
      return {"La observaci\xF3n no puede contener saltos de l\xEDnea ni caracteres de control.",
              "A observa\xE7\xE3o n\xE3o pode conter quebras de linha nem caracteres de controle.",
              "The observation cannot contain line breaks or control characters."};
    case MensajeInformes::DiariosIlegibles:
      return {"No se pudieron leer los archivos de fichadas %1; sus fichadas no se muestran.",
              "N\xE3o foi poss\xEDvel ler os arquivos de marca\xE7\xF5" "es %1; suas marca\xE7\xF5" "es n\xE3o s\xE3o mostradas.",
              "The punch files %1 could not be read; their punches are not shown."};
    case MensajeInformes::ArchivoNoGrabado:
      return {"No se pudo grabar el archivo %1.", "N\xE3o foi poss\xEDvel gravar o arquivo %1.",
              "The file %1 could not be written."};
    case MensajeInformes::ImpresionFallida:
      return {"No se pudo imprimir: %1", "N\xE3o foi poss\xEDvel imprimir: %1", "Printing failed: %1"};
    case MensajeInformes::TodosLosRelojes:
      return {"La lista del d\xED" "a cuenta las fichadas de todos los relojes.",
              "A lista do dia conta as marca\xE7\xF5" "es de todos os rel\xF3gios.",
              "The day list counts the punches of every clock."};
    case MensajeInformes::RelojesDePresentismo:
      return {"La lista del d\xED" "a cuenta solo las fichadas de los equipos de presentismo.",
              "A lista do dia conta s\xF3 as marca\xE7\xF5" "es dos equipamentos de presen\xE7" "a.",
              "The day list counts the punches of the attendance clocks only."};
    case MensajeInformes::PeriodoLargo:
      return {"Ha seleccionado un per\xEDodo mayor a 31 d\xED" "as", "Selecionou um per\xEDodo maior que 31 dias",
              "You have chosen a period longer than 31 days"};
    case MensajeInformes::EsperandoDiarios:
      return {"Esperando que otra copia de VornWin termine de escribir los archivos diarios...",
              "Esperando que outra c\xF3pia do VornWin termine de gravar os arquivos di\xE1rios...",
              "Waiting for another copy of VornWin to finish writing the daily files..."};
    case MensajeInformes::HoraInvalida:
      return {"Hora inv\xE1lida: %1. Escriba la hora como hh:mm, de 00:00 a 23:59.",
              "Hora inv\xE1lida: %1. Escreva a hora como hh:mm, de 00:00 a 23:59.",
              "Invalid time: %1. Type the time as hh:mm, from 00:00 to 23:59."};
    case MensajeInformes::SinHorario:
      return {"%1 no tiene horario (Archivos > Legajos): sus fichadas no se muestran ni se calculan horas.",
              "%1 n\xE3o tem hor\xE1rio (Arquivos > Funcion\xE1rios): suas marca\xE7\xF5" "es n\xE3o s\xE3o "
              "mostradas nem as horas calculadas.",
              "%1 has no schedule (Files > Employees): his punches are not shown and no hours are computed."};
    case MensajeInformes::NadieMarcado:
      return {"No hay ning\xFAn empleado marcado en la lista de legajos: marque los que desea listar (cada "
              "listado los desmarca al terminar). No se grab\xF3 nada.",
              "N\xE3o h\xE1 nenhum funcion\xE1rio marcado na lista: marque os que deseja listar (cada "
              "listagem os desmarca ao terminar). Nada foi gravado.",
              "No employee is ticked in the employee list: tick the ones to list (each listing unticks them "
              "when it ends). Nothing was written."};
  }
  // Reached only by a value outside the cases above; the result is then an empty text in each
  // language.
  return {"", "", ""};
}

}  // namespace

std::string TextoInformes(MensajeInformes m, int idioma, std::string_view a1) {
  const Textos t = Plantilla(m);
  // Language 7 or -1 takes index 0, Spanish; the range test comes before the cast, which would
  // turn -1 into a huge index.
  std::string texto = t[idioma >= 0 && idioma <= 2 ? static_cast<size_t>(idioma) : 0];
  const size_t i = texto.find("%1");
  // Only the first marker is replaced and the inserted argument is not searched again, so a file
  // name containing "%1" stays as it is. A text with no marker ignores the argument.
  if (i != std::string::npos) texto.replace(i, 2, a1);
  return texto;
}

}  // namespace vw
