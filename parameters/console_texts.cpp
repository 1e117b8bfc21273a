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

std::string TextoNoAseguradasParaBorrar(int idioma) {
  switch (idioma) {
    case kIdiomaPortugues:
      return "As batidas n\xE3o puderam ser lidas e guardadas inteiras: o rel\xF3gio n\xE3o foi apagado.";
    case kIdiomaIngles: return "The punches could not all be read and saved: the clock was not erased.";
    default: return "Las fichadas no se pudieron leer y guardar enteras: el equipo no se borr\xF3.";
  }
}

}  // namespace vw
