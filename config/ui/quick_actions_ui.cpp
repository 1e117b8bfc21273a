/*
 * Connects the configuration window's quick-action buttons to the functions that talk to a clock.
 * Each button that sends or asks something goes through Correr, which refuses while a session is
 * running, validates the records, opens the progress window, runs the action and shows its
 * message. The clock's time display is the exception: it is computed from stored differences
 * without contacting the clock.
 */
#include "config/ui/quick_actions_ui.h"

#include <QPointer>
#include <QPushButton>

#include "config/actions/action_texts.h"
#include "config/actions/quick_actions.h"
#include "config/quick_commands.h"
#include "config/ui/sender_window.h"
#include "platform/qt/qt_text.h"

namespace vw {

namespace {

using Accion = std::function<ResultadoAccion(ContextoAcciones&, int reloj)>;

// One quick action as a button runs it.
void Correr(VentanaConfig& v, ContextoUi& ctx, const EnlaceEditor& enlace, const Accion& accion) {
  Dialogos& dialogos = ctx.programa.entorno.dialogos;
  // The function is optional; when none was supplied, the check is skipped.
  if (enlace.ComunicacionEnCurso && enlace.ComunicacionEnCurso()) {
    dialogos.MsgBox(texto_acciones::Texto(texto_acciones::Propio::SesionEnCurso, ctx.Idioma()));
    return;
  }
  // Nothing reaches a clock from records that were not validated.
  if (!v.Editor().PrepararConexion()) {
    // Redraws the window, so it shows the editor as the failed validation left it.
    v.Refrescar();
    return;
  }
  Cancelacion& cancelar = v.CancelacionEnvio();
  // The cancellation object belongs to the window and serves every run, so a cancel left from an
  // earlier action has to be cleared before this one starts.
  cancelar.Reiniciar();
  // The progress window deletes itself on closing, which can happen while the action still runs.
  // The QPointer then turns null, and the callbacks, each holding a copy of it, do nothing.
  QPointer<VentanaEnviador> enviador = new VentanaEnviador(ctx, cancelar, &v);
  enviador->setAttribute(Qt::WA_DeleteOnClose);
  ContextoAcciones c{enlace.enlace, cancelar, ctx.Idioma(),
                     [enviador](const std::string& rotulo) {
                       if (enviador) enviador->Mostrar(rotulo);
                     },
                     [enviador](int p) {
                       if (enviador) enviador->Avance(p);
                     },
                     [enviador] {
                       if (enviador) enviador->Descargar();
                     }};
  const ResultadoAccion r = accion(c, v.Editor().RelojActual());
  // Closed before the message is shown, so the progress window does not stay open behind it.
  if (enviador) enviador->close();
  if (!r.mensaje.empty()) dialogos.MsgBox(r.mensaje, Botones::Ok, r.titulo);
}

}  // namespace

// The stored functions keep pointers to the window and the context, so both have to outlive the
// buttons' use; the link is copied into each of them.
void ConectarAccionesRapidas(VentanaConfig& v, ContextoUi& ctx, EnlaceEditor enlace) {
  AccionesConfig& a = v.Acciones();
  VentanaConfig* pv = &v;
  ContextoUi* pc = &ctx;
  auto boton = [pv, pc, enlace](Accion accion) {
    return [pv, pc, enlace, accion] { Correr(*pv, *pc, enlace, accion); };
  };
  a.Conecte = [pv, pc, enlace] {
    std::string serie;
    // Capturing serie by reference is sound because Correr returns only after the action has
    // finished.
    Correr(*pv, *pc, enlace, [&serie](ContextoAcciones& c, int reloj) { return ProbarConexion(c, reloj, serie); });
    // A run that was refused, or that gave no serial number, leaves the box as it was.
    if (!serie.empty()) pv->Editor().CambiarCaja(Caja::Serie, serie);
  };
  // The text is read inside the action, after Correr has validated the records, so what is sent is
  // the box as the validation left it. EnviarTmef does the same.
  a.EnviarCacheo = boton([pv](ContextoAcciones& c, int reloj) {
    return EnviarCacheo(c, reloj, pv->Editor().Texto(Caja::Cacheo));
  });
  a.EnviarTmef = boton([pv](ContextoAcciones& c, int reloj) {
    return EnviarTmef(c, reloj, pv->Editor().Texto(Caja::Tmef));
  });
  a.PonerEnHora = boton([](ContextoAcciones& c, int reloj) { return PonerEnHora(c, reloj); });
  a.ClearMsg = [pv, pc, enlace] {
    QPushButton* b = pv->Boton("ClearMsg");
    const QString titulo = b->text();
    b->setText(QStringLiteral("Borrando..."));
    // Paints the new caption before Correr takes over; the old one is put back below whichever way
    // Correr returns.
    b->repaint();
    Correr(*pv, *pc, enlace, [pc](ContextoAcciones& c, int reloj) {
      return BorrarMensajes(c, reloj, pc->programa.shell.ajustes.MensajesReloj);
    });
    b->setText(titulo);
  };
  // The file sent is the one the box names when the button is pressed: the
  // validation before the send may give the record's name another
  // extension, but that names another file.
  using Envio = ResultadoAccion (*)(ContextoAcciones&, int, const std::string&);
  auto enviarArchivo = [pv, pc, enlace](Caja caja, Envio enviar) {
    return [pv, pc, enlace, caja, enviar] {
      const std::string archivo = pv->Editor().Texto(caja);
      Correr(*pv, *pc, enlace,
             [&archivo, enviar](ContextoAcciones& c, int reloj) { return enviar(c, reloj, archivo); });
    };
  };
  a.ExcepcionesAhora = enviarArchivo(Caja::Excepciones, &EnviarListaTarjetas);
  a.EventosAhora = enviarArchivo(Caja::Eventos, &EnviarEventos);
  a.GetParm = boton([](ContextoAcciones& c, int reloj) { return ConseguirParametros(c, reloj); });
  a.SendParm = boton([](ContextoAcciones& c, int reloj) { return EnviarParametrosReloj(c, reloj); });
  Enlace* e = &enlace.enlace;
  a.HoraReloj = [pv, e]() -> std::string {
    const int reloj = pv->Editor().RelojActual();
    // The number indexes the per-clock differences, so anything outside 1 to kMaxRelojes gives an
    // empty text instead of a read past them.
    if (reloj < 1 || reloj > kMaxRelojes) return {};
    return HoraDelReloj(e->entorno.tiempo.Ahora(), e->estado.DiferenciaHora[static_cast<size_t>(reloj)],
                        e->estado.DiferenciaFecha[static_cast<size_t>(reloj)]);
  };
}

}  // namespace vw
