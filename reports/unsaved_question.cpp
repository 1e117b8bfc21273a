/*
 * Settles a sheet's pending corrections before a command replaces it or its window closes. The
 * flag `pendiente` decides: while it is false nothing is asked and the caller goes on. The
 * question answered at once and the one answered later both end in TrasRespuesta, which turns the
 * answer into one bool.
 */
#include "reports/unsaved_question.h"

#include "core/wait_notice.h"
#include "core/wait_questions.h"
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
  // The separator goes in only once a name is there, so two failures read "a.txt, b.txt".
  for (const auto& ruta : r.fallidos) archivos += (archivos.empty() ? "" : ", ") + ruta.filename().string();
  cx.entorno.dialogos.MsgBox(TextoInformes(MensajeInformes::CorreccionesNoGuardadas, cx.idioma, archivos),
                             Botones::Ok, "", Icono::Exclamacion);
  return false;
}

namespace {

// Yes saves the pending corrections, No drops them: true when the caller
// must stop (Cancel, or a save that failed, told).
bool TrasRespuesta(Planilla& p, const ContextoInformes& cx, Respuesta r) {
  switch (r) {
    case Respuesta::Yes:
      // A late answer may find nothing pending any more; the save is then skipped and the caller
      // goes on.
      return p.pendiente && !GuardarYAvisar(p, cx);
    case Respuesta::No:
      // Only the flag is cleared; the sheet's contents are not restored here.
      p.pendiente = false;
      return false;
    default:
      return true;
  }
}

}  // namespace

bool ResolverPendientes(Planilla& p, const ContextoInformes& cx, const Mensaje& pregunta) {
  if (!p.pendiente) return false;
  if (NoPreguntarEnEspera(cx.entorno.dialogos, cx.idioma)) return true;
  return TrasRespuesta(p, cx, cx.entorno.dialogos.MsgBox(pregunta));
}

bool HuboModi(Planilla& p, const ContextoInformes& cx) {
  return ResolverPendientes(
      p, cx, Mensaje{cx.textos[kTextoGuardarlas], cx.textos[kTextoModificadas], Botones::YesNoCancel});
}

void PreguntarAlSalir(Planilla& p, const ContextoInformes& cx, const Vigencia& vida, std::function<void(bool)> luego) {
  if (!p.pendiente) return luego(false);
  // `p` is held by reference under the guard of `vida`; the copied `cx` still refers to `entorno`
  // and `textos`, which must outlive the question.
  Consultar(cx.entorno.dialogos,
            Mensaje{cx.textos[kTextoSalvar], cx.textos[kTextoAtencion], Botones::YesNoCancel, Icono::Pregunta},
            vida.Mientras([&p, cx, luego](Respuesta r) { luego(TrasRespuesta(p, cx, r)); }));
}

}  // namespace vw
