/*
 * Turns a message identifier, a language number and up to two arguments into finished text for the
 * operator. TextoMaestros fetches a three-language row from Plantilla, picks one text by index and
 * fills its markers through Reemplazar. TextoCapacidadLegajos uses the same replacement on a text
 * from the program's table, where a plain number takes the place of a marker. No state is kept, as
 * each call works on its own copy of the text.
 */
#include "masterdata/messages.h"

#include <array>

namespace vw {
namespace {

constexpr int kTextoCapacidad = 1144;

using Textos = std::array<const char*, 3>;  // Spanish, Portuguese, English

// A text's position in the row is its language number, so the three must keep their order in every
// case. A value outside the enumerators leaves the switch and gets three empty strings.
Textos Plantilla(MensajeMaestros m) {
  switch (m) {
    case MensajeMaestros::ArchivoLegajosInvalido:
      return {"El archivo de empleados de la empresa (%1) no es un nombre de archivo de la carpeta del programa. "
              "Corr\xEDjalo en Empresas.",
              "O arquivo de funcion\xE1rios da empresa (%1) n\xE3o \xE9 um nome de arquivo da pasta do programa. "
              "Corrija-o em Empresas.",
              "The company's employee file (%1) is not a file name of the program folder. Correct it in Companies."};
    case MensajeMaestros::ArchivoLegajosNoLeido:
      return {"No se pudo leer el archivo de empleados %1.", "N\xE3o foi poss\xEDvel ler o arquivo de funcion\xE1rios %1.",
              "The employee file %1 could not be read."};
    case MensajeMaestros::ArchivoLegajosNoGrabado:
      // The Portuguese literal is cut after \xF5 because a hex escape takes in every hex digit
      // that follows: joined to "es", the e would be read as part of the character code. Adjacent
      // literals are concatenated, so the text itself is whole.
      return {"No se pudo grabar el archivo de empleados %1. Los cambios siguen sin grabar.",
              "N\xE3o foi poss\xEDvel gravar o arquivo de funcion\xE1rios %1. As altera\xE7\xF5" "es continuam sem gravar.",
              "The employee file %1 could not be written. The changes are still unsaved."};
    case MensajeMaestros::EmpresasLlenas:
      return {"No se pueden registrar m\xE1s de %1 empresas.", "N\xE3o \xE9 poss\xEDvel registrar mais de %1 empresas.",
              "No more than %1 companies can be registered."};
    case MensajeMaestros::EmpresaConBarra:
      return {"El texto no puede contener el car\xE1" "cter \\.", "O texto n\xE3o pode conter o caractere \\.",
              "The text cannot contain the character \\."};
    case MensajeMaestros::ArchivoCompartido:
      return {"El archivo de empleados %1 lo usa tambi\xE9n la empresa %2: no se elimina.",
              "O arquivo de funcion\xE1rios %1 tamb\xE9m \xE9 usado pela empresa %2: n\xE3o ser\xE1 eliminado.",
              "The employee file %1 is also used by the company %2: it is not deleted."};
    case MensajeMaestros::ArchivoNoEliminado:
      return {"No se pudo eliminar el archivo %1.", "N\xE3o foi poss\xEDvel eliminar o arquivo %1.",
              "The file %1 could not be deleted."};
    case MensajeMaestros::HorariosLlenos:
      return {"No se pueden definir m\xE1s de %1 horarios.", "N\xE3o \xE9 poss\xEDvel definir mais de %1 hor\xE1rios.",
              "No more than %1 schedules can be defined."};
    case MensajeMaestros::HorariosSobrantes:
      return {"Horarios.Txt tiene m\xE1s de %1 horarios: se muestran los primeros %1 y se dejan de lado %2. "
              "Al aplicar, el archivo queda con los que se muestran.",
              "Horarios.Txt tem mais de %1 hor\xE1rios: s\xE3o mostrados os primeiros %1 e deixados de lado %2. "
              "Ao aplicar, o arquivo fica com os mostrados.",
              "Horarios.Txt holds more than %1 schedules: the first %1 are shown and %2 are left out. "
              "Applying keeps only those shown in the file."};
    case MensajeMaestros::ArchivoIlegible:
      return {"El archivo %1 existe pero no se pudo leer: no se graba sobre \xE9l. Los cambios siguen sin grabar.",
              "O arquivo %1 existe mas n\xE3o p\xF4" "de ser lido: n\xE3o \xE9 gravado por cima. As altera\xE7\xF5" "es "
              "continuam sem gravar.",
              "The file %1 is there but could not be read: it is not written over. The changes are still unsaved."};
    case MensajeMaestros::HorariosNoGrabados:
    case MensajeMaestros::FeriadosNoGrabados:
      return {"No se pudo grabar el archivo %1. Los cambios siguen sin grabar.",
              "N\xE3o foi poss\xEDvel gravar o arquivo %1. As altera\xE7\xF5" "es continuam sem gravar.",
              "The file %1 could not be written. The changes are still unsaved."};
  }
  return {"", "", ""};
}

// The search resumes after the inserted value, so a value that contains the marker is not replaced
// again and the loop ends. marca must not be empty, since an empty string is found at every
// position.
void Reemplazar(std::string& texto, std::string_view marca, std::string_view valor) {
  for (size_t i = texto.find(marca); i != std::string::npos; i = texto.find(marca, i + valor.size()))
    texto.replace(i, marca.size(), valor);
}

}  // namespace

std::string TextoMaestros(MensajeMaestros m, int idioma, std::string_view a1, std::string_view a2) {
  const Textos t = Plantilla(m);
  // Language 2 picks the third text; -1 or 3 falls back to Spanish, which keeps the index inside
  // the array.
  std::string texto = t[idioma >= 0 && idioma <= 2 ? static_cast<size_t>(idioma) : 0];
  // Every occurrence is filled: HorariosSobrantes has %1 twice, so with "100" and "7" both
  // capacities read 100 and %2 reads 7.
  Reemplazar(texto, "%1", a1);
  Reemplazar(texto, "%2", a2);
  return texto;
}

std::string TextoCapacidadLegajos(const TablaTextos& textos, int capacidad) {
  std::string texto = textos[kTextoCapacidad];
  // With a capacity of 500, "1000" becomes "500". This relies on those digits being in the table's
  // text; without them it comes back unchanged.
  Reemplazar(texto, "1000", std::to_string(capacidad));
  return texto;
}

}  // namespace vw
