#include "scheduler/editor_close.h"

namespace vw {

CierreEditor PreguntarCierre(Dialogos& dialogos, const Mensaje& pregunta,
                             const std::function<std::string()>& aplicar) {
  switch (dialogos.MsgBox(pregunta)) {
    case Respuesta::Yes: {
      const std::string motivo = aplicar();
      if (motivo.empty()) return CierreEditor::Cerrar;
      dialogos.MsgBox(motivo, Botones::Ok, pregunta.titulo, Icono::Error);
      return CierreEditor::Quedarse;
    }
    case Respuesta::No: return CierreEditor::Cerrar;
    default: return CierreEditor::Quedarse;
  }
}

}  // namespace vw
