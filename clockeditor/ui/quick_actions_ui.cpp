#include "clockeditor/ui/quick_actions_ui.h"

#include <optional>

#include <QPointer>
#include <QPushButton>

#include "clockeditor/actions/action_texts.h"
#include "clockeditor/actions/quick_actions.h"
#include "clockeditor/quick_commands.h"
#include "clockeditor/ui/sender_window.h"
#include "link/link_support.h"
#include "platform/qt/qt_text.h"

namespace vw {

namespace {

using Accion = std::function<ResultadoAccion(ContextoAcciones&, int reloj)>;

// One quick action as a button runs it: how it ended, or nothing when it
// did not run. `preparar` validates and commits the records first
// (PrepararConexion when none is given).
std::optional<ResultadoAccion> Correr(VentanaConfig& v, ContextoUi& ctx, const EnlaceEditor& enlace,
                                      const Accion& accion, const std::function<bool()>& preparar = {}) {
  Dialogos& dialogos = ctx.entorno.dialogos;
  // While a session or another window's command holds the line the button
  // was pressed inside that one's wait: refused before anything is asked,
  // committed or sent, and said in a notice that holds nobody's wait.
  if (enlace.ComunicacionEnCurso && enlace.ComunicacionEnCurso()) {
    dialogos.Aviso(texto_acciones::Texto(texto_acciones::Propio::SesionEnCurso, ctx.Idioma()));
    return std::nullopt;
  }
  if (const ResultadoEnlace libre = LineaLibre(enlace.enlace, v.Editor().RelojActual()); !libre) {
    dialogos.Aviso(TextoLineaOcupada(libre, ctx.Idioma()));
    return std::nullopt;
  }
  // Nothing reaches a clock from records that were not validated.
  if (!(preparar ? preparar() : v.Editor().PrepararConexion())) {
    v.Refrescar();
    return std::nullopt;
  }
  Cancelacion& cancelar = v.CancelacionEnvio();
  cancelar.Reiniciar();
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
                     },
                     enlace.AnotarFallas};
  const ResultadoAccion r = accion(c, v.Editor().RelojActual());
  if (enviador) enviador->close();
  if (!r.mensaje.empty()) dialogos.MsgBox(r.mensaje, Botones::Ok, r.titulo);
  return r;
}

}  // namespace

void ConectarAccionesRapidas(VentanaConfig& v, ContextoUi& ctx, EnlaceEditor enlace) {
  AccionesConfig& a = v.Acciones();
  v.Editor().sesionEnCurso = enlace.ComunicacionEnCurso;
  VentanaConfig* pv = &v;
  ContextoUi* pc = &ctx;
  auto boton = [pv, pc, enlace](Accion accion) {
    return [pv, pc, enlace, accion] { Correr(*pv, *pc, enlace, accion); };
  };
  a.Conecte = [pv, pc, enlace] {
    std::string serie;
    Correr(*pv, *pc, enlace, [&serie](ContextoAcciones& c, int reloj) { return ProbarConexion(c, reloj, serie); });
    if (!serie.empty()) pv->Editor().CambiarCaja(Caja::Serie, serie);
  };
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
    b->repaint();
    Correr(*pv, *pc, enlace, [pc](ContextoAcciones& c, int reloj) {
      return BorrarMensajes(c, reloj, pc->shell.ajustes.MensajesReloj);
    });
    b->setText(titulo);
  };
  // The file sent is the one the box names as typed when the button is
  // pressed, and the box keeps that name until a send of it succeeds
  // (EditorConfig::PrepararEnvioArchivo).
  using Envio = ResultadoAccion (*)(ContextoAcciones&, int, const std::string&);
  auto enviarArchivo = [pv, pc, enlace](Caja caja, Envio enviar) {
    return [pv, pc, enlace, caja, enviar] {
      EditorConfig& editor = pv->Editor();
      std::string archivo;
      const auto r = Correr(
          *pv, *pc, enlace, [&archivo, enviar](ContextoAcciones& c, int reloj) { return enviar(c, reloj, archivo); },
          [&editor, &archivo, caja] {
            const auto nombre = editor.PrepararEnvioArchivo(caja);
            if (nombre) archivo = *nombre;
            return nombre.has_value();
          });
      editor.TrasEnvioArchivo(r && r->ok);
    };
  };
  a.ExcepcionesAhora = enviarArchivo(Caja::Excepciones, &EnviarListaTarjetas);
  a.EventosAhora = enviarArchivo(Caja::Eventos, &EnviarEventos);
  a.GetParm = boton([](ContextoAcciones& c, int reloj) { return ConseguirParametros(c, reloj); });
  a.SendParm = boton([](ContextoAcciones& c, int reloj) { return EnviarParametrosReloj(c, reloj); });
  Enlace* e = &enlace.enlace;
  a.HoraReloj = [pv, e]() -> std::string {
    const int reloj = pv->Editor().RelojActual();
    if (reloj < 1 || reloj > kMaxRelojes) return {};
    return HoraDelReloj(e->entorno.tiempo.Ahora(), e->estado.DiferenciaHora[static_cast<size_t>(reloj)],
                        e->estado.DiferenciaFecha[static_cast<size_t>(reloj)]);
  };
}

}  // namespace vw
