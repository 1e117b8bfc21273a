#include "parameters/console_texts.h"

#include "core/texts/tabla_textos.h"

namespace vw {

std::string TextoSinFichadasParaBorrar(int idioma) {
  switch (idioma) {
    case kIdiomaPortugues: return "O rel\xF3gio n\xE3o tem batidas: n\xE3o h\xE1 nada para apagar.";
    case kIdiomaIngles: return "The clock holds no punches: there is nothing to erase.";
    default: return "El equipo no tiene fichadas: no hay nada que borrar.";
  }
}

}  // namespace vw
