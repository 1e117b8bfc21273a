#include "lists/list_texts.h"

#include "core/texts/tabla_textos.h"

namespace vw {

std::string TextoNoSeGrabo(int idioma, const std::string& archivo) {
  switch (idioma) {
    case kIdiomaPortugues: return "N\xE3o foi poss\xEDvel gravar " + archivo + ". Os dados continuam na janela.";
    case kIdiomaIngles: return archivo + " could not be written. The data stay in the window.";
    default: return "No se pudo grabar " + archivo + ". Los datos siguen en la ventana.";
  }
}

std::string TextoHoraInvalida(int idioma) {
  switch (idioma) {
    case kIdiomaPortugues: return "Hora inv\xE1lida: digite hh:mm, de 00:00 a 23:59.";
    case kIdiomaIngles: return "Invalid time: type hh:mm, from 00:00 to 23:59.";
    default: return "Hora inv\xE1lida: escriba hh:mm, de 00:00 a 23:59.";
  }
}

std::string TextoTablaLlena(int idioma, int capacidad) {
  const std::string n = std::to_string(capacidad);
  switch (idioma) {
    case kIdiomaPortugues: return "A tabela admite at\xE9 " + n + " cart\xF5" "es. Nada foi adicionado.";
    case kIdiomaIngles: return "The table holds up to " + n + " cards. Nothing was added.";
    default: return "La tabla admite hasta " + n + " tarjetas. No se agreg\xF3 nada.";
  }
}

}  // namespace vw
