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
                                      const Accion& accion, const std::function<bool()>& preparar = {},
                                      int avisoAceptado = 0) {
  Dialogos& dialogos = ctx.entorno.dialogos;
  // While a session or another window's command holds the line the button
  // was pressed inside that one's wait: refused before anything is asked,
  // committed or sent, and said in a notice that holds nobody's wait.
  if (enlace.ComunicacionEnCurso && enlace.ComunicacionEnCurso()) {
    dialogos.Aviso(texto_acciones::Texto(texto_acciones::Propio::SesionEnCurso, ctx.Idioma()));
    return std::nullopt;
  }
  if (const ResultadoEnlace libre = LineaLibre(enlace.enlace, v.Editor().RelojGuardado()); !libre) {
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
  c.avisoAceptado = avisoAceptado;
  const ResultadoAccion r = accion(c, v.Editor().RelojActual());
  if (enviador) enviador->close();
  if (!r.mensaje.empty()) dialogos.MsgBox(r.mensaje, Botones::Ok, r.titulo);
  return r;
}

using Envio = ResultadoAccion (*)(ContextoAcciones&, int, const std::string&);

// "Enviar ahora": the file sent is the one the box names as typed when the
// button is pressed, and the box keeps that name until a send of it
// succeeds (EditorConfig::PrepararEnvioArchivo). A clock whose model warns
// first is asked once the action ended, in a box that holds nobody; Yes
// sends the file to the clock asked about, if it is still the one shown.
void EnviarArchivo(VentanaConfig& v, ContextoUi& ctx, const EnlaceEditor& enlace, Caja caja, Envio enviar,
                   int avisoAceptado) {
  EditorConfig& editor = v.Editor();
  std::string archivo;
  const auto r = Correr(
      v, ctx, enlace, [&archivo, enviar](ContextoAcciones& c, int reloj) { return enviar(c, reloj, archivo); },
      [&editor, &archivo, caja] {
        const auto nombre = editor.PrepararEnvioArchivo(caja);
        if (nombre) archivo = *nombre;
        return nombre.has_value();
      },
      avisoAceptado);
  editor.TrasEnvioArchivo(r && r->ok);
  if (!r || r->aviso == 0) return;
  VentanaConfig* pv = &v;
  ContextoUi* pc = &ctx;
  ctx.entorno.dialogos.Preguntar(
      PreguntaAviso(ctx.Textos(), r->aviso),
      v.Vida().Mientras([pv, pc, enlace, caja, enviar, id = editor.IdActual(), aviso = r->aviso](Respuesta respuesta) {
        if (respuesta != Respuesta::Yes || pv->Editor().IdActual() != id) return;
        const auto otraVez = [pv, pc, enlace, caja, enviar, aviso] {
          EnviarArchivo(*pv, *pc, enlace, caja, enviar, aviso);
        };
        // An answer given at once comes while the first run still counts as
        // the window's action.
        if (pv->Ocupado())
          otraVez();
        else
          pv->Accionar(otraVez);
      }));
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
  auto enviarArchivo = [pv, pc, enlace](Caja caja, Envio enviar) {
    return [pv, pc, enlace, caja, enviar] { EnviarArchivo(*pv, *pc, enlace, caja, enviar, 0); };
  };
  a.ExcepcionesAhora = enviarArchivo(Caja::Excepciones, &EnviarListaTarjetas);
  a.EventosAhora = enviarArchivo(Caja::Eventos, &EnviarEventos);
  a.GetParm = boton([](ContextoAcciones& c, int reloj) { return ConseguirParametros(c, reloj); });
  a.SendParm = boton([](ContextoAcciones& c, int reloj) { return EnviarParametrosReloj(c, reloj); });
  Enlace* e = &enlace.enlace;
  a.HoraReloj = [pv, e]() -> std::string {
    const int reloj = pv->Editor().RelojGuardado();
    if (reloj < 1 || reloj > kMaxRelojes) return {};
    return HoraDelReloj(e->entorno.tiempo.Ahora(), e->estado.DiferenciaHora[static_cast<size_t>(reloj)],
                        e->estado.DiferenciaFecha[static_cast<size_t>(reloj)]);
  };
}

}  // namespace vw
