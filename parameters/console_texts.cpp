#include "parameters/console_texts.h"

#include "core/texts/tabla_textos.h"
#include "parameters/parameter_texts.h"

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

std::string TextoSinSuReloj(const TablaTextos& t, const RelojEnMano& reloj, bool registroCambiado,
                            const std::string& detalle) {
  std::string m = t[texto_param::SinEquipo];
  if (reloj.indice == 0) return m;
  if (registroCambiado)
    return m + "\r\nEl registro del equipo " + reloj.serie +
           " cambi\xF3 en la configuraci\xF3n de relojes: el\xEDjalo de nuevo en Equipo.";
  return m + "\r\nEn la l\xEDnea del equipo " + SerieDelReloj(reloj) + " " + detalle +
         ": el\xEDjalo de nuevo en Equipo.";
}

}  // namespace vw
