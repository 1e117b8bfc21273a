#include "reports/unsaved_question.h"

#include "reports/messages.h"

namespace vw {
namespace {

constexpr int kTextoAtencion = 434;
constexpr int kTextoGuardarlas = 1073;
constexpr int kTextoModificadas = 1074;
constexpr int kTextoSalvar = 1206;

}  // namespace

bool GuardarYAvisar(Planilla& p, const ContextoInformes& cx) {
  const ResultadoGuardadoCorrecciones r = GuardarCorrecciones(p, cx.entorno, cx.directorioACU, cx.escribir, cx.esperando);
  if (r.ok) return true;
  std::string archivos;
  for (const auto& ruta : r.fallidos) archivos += (archivos.empty() ? "" : ", ") + ruta.filename().string();
  cx.entorno.dialogos.MsgBox(TextoInformes(MensajeInformes::CorreccionesNoGuardadas, cx.idioma, archivos),
                             Botones::Ok, "", Icono::Exclamacion);
  return false;
}

bool ResolverPendientes(Planilla& p, const ContextoInformes& cx, const Mensaje& pregunta) {
  if (!p.pendiente) return false;
  switch (cx.entorno.dialogos.MsgBox(pregunta)) {
    case Respuesta::Yes:
      return !GuardarYAvisar(p, cx);
    case Respuesta::No:
      p.pendiente = false;
      return false;
    default:
      return true;
  }
}

bool HuboModi(Planilla& p, const ContextoInformes& cx) {
  return ResolverPendientes(
      p, cx, Mensaje{cx.textos[kTextoGuardarlas], cx.textos[kTextoModificadas], Botones::YesNoCancel});
}

bool PreguntarAlSalir(Planilla& p, const ContextoInformes& cx) {
  return ResolverPendientes(
      p, cx, Mensaje{cx.textos[kTextoSalvar], cx.textos[kTextoAtencion], Botones::YesNoCancel, Icono::Pregunta});
}

}  // namespace vw
