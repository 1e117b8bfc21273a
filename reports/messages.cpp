#include "reports/messages.h"

#include <array>

namespace vw {
namespace {

using Textos = std::array<const char*, 3>;  // Spanish, Portuguese, English

Textos Plantilla(MensajeInformes m) {
  switch (m) {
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
  }
  return {"", "", ""};
}

}  // namespace

std::string TextoInformes(MensajeInformes m, int idioma, std::string_view a1) {
  const Textos t = Plantilla(m);
  std::string texto = t[idioma >= 0 && idioma <= 2 ? static_cast<size_t>(idioma) : 0];
  const size_t i = texto.find("%1");
  if (i != std::string::npos) texto.replace(i, 2, a1);
  return texto;
}

}  // namespace vw
