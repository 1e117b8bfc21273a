#include "clockeditor/ui/quick_actions_ui.h"

#include <optional>

#include <QPointer>
#include <QPushButton>

#include "clockeditor/actions/action_texts.h"
#include "clockeditor/actions/quick_actions.h"
#include "clockeditor/editor_texts.h"
#include "clockeditor/quick_commands.h"
#include "clockeditor/ui/sender_window.h"
#include "link/link_support.h"
#include "link/window_message.h"
#include "platform/qt/qt_text.h"

namespace vw {

namespace {

using Accion = std::function<ResultadoAccion(ContextoAcciones&, int reloj)>;

// One quick action as a button runs it: how it ended, or nothing when it
// did not run. `preparar` validates the records first (PrepararConexion
// when none is given); the record shown is lent to the program's clocks
// for the action alone.
std::optional<ResultadoAccion> Correr(VentanaConfig& v, ContextoUi& ctx, const EnlaceEditor& enlace,
                                      const Accion& accion, const std::function<bool()>& preparar = {},
                                      int avisoAceptado = 0) {
  Dialogos& dialogos = ctx.entorno.dialogos;
  // While a session or another window's command holds the line the button
  // was pressed inside that one's wait: refused before anything is asked,
  // lent or sent, and said in a notice that holds nobody's wait.
  const auto libre = [&] {
    if (enlace.ComunicacionEnCurso && enlace.ComunicacionEnCurso()) {
      dialogos.Aviso(texto_acciones::Texto(texto_acciones::Propio::SesionEnCurso, ctx.Idioma()));
      return false;
    }
    if (const ResultadoEnlace r = LineaLibre(enlace.enlace, v.Editor().RelojGuardado()); !r) {
      dialogos.Aviso(TextoLineaOcupada(r, ctx.Idioma()));
      return false;
    }
    return true;
  };
  if (!libre()) return std::nullopt;
  // Nothing reaches a clock from records that were not validated.
  if (!(preparar ? preparar() : v.Editor().PrepararConexion())) {
    v.Refrescar();
    return std::nullopt;
  }
  // The validation may have waited on a box, and a session begun meanwhile:
  // the record goes into the saved table only while the line is free, and
  // nothing runs between that and the action's taking it.
  if (!libre()) return std::nullopt;
  const int reloj = v.Editor().PrestarParaAccion();
  if (reloj == 0) {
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
  const ResultadoAccion r = accion(c, reloj);
  // Given back before anything else runs: no session or window finds the
  // edit in the program's clocks.
  v.Editor().DevolverTrasAccion();
  if (enviador) enviador->close();
  // Over the editor; while a session asked for meanwhile waits for the
  // line, a notice that holds nobody: a box that waited would let the line
  // go to the session, and hold it once it began.
  if (!r.mensaje.empty()) DecirEnVentana(dialogos, enlace.enlace, Mensaje{r.mensaje, r.titulo}, &v);
  return r;
}

using Envio = ResultadoAccion (*)(ContextoAcciones&, int, const std::string&);

// What a question before a send now asked about: the clock, by the
// identity of its record in the editor (and its name for a message), and
// the file as the box named it when the button was pressed.
struct EnvioPreguntado {
  int id = 0;
  std::string reloj;
  std::string archivo;
  int aviso = 0;
};

void EnviarArchivo(VentanaConfig& v, ContextoUi& ctx, const EnlaceEditor& enlace, Caja caja, Envio enviar,
                   const EnvioPreguntado* aceptado = nullptr);

// Why a Yes sends nothing.
void SinEnvio(ContextoUi& ctx, texto_config::Propio porque, const EnvioPreguntado& pedido) {
  ctx.entorno.dialogos.MsgBox(
      texto_acciones::ConValores(texto_config::TextoPropio(porque, ctx.Idioma()), pedido.reloj, pedido.archivo));
}

// The operator's Yes, given when it came: it sends the file it asked about
// to the clock it asked about, once the window's action under way (if any)
// ended, or says why it cannot. A session meanwhile may have laid the saved
// table under the editor's copy, and the box may name what the file holds
// now: the name asked about goes back into it and is sent.
void EnviarPreguntado(VentanaConfig& v, ContextoUi& ctx, const EnlaceEditor& enlace, Caja caja, Envio enviar,
                      const EnvioPreguntado& pedido) {
  EditorConfig& editor = v.Editor();
  // What a session saved meanwhile is laid under the editor's copy first:
  // the clock asked about is looked for there, and the name asked about is
  // then the operator's over it.
  if (editor.RevisarGuardada()) v.Refrescar();
  if (editor.IdActual() != pedido.id) {
    const bool sigue = editor.Copia().IndiceDeId(pedido.id) != 0;
    SinEnvio(ctx, sigue ? texto_config::Propio::RespuestaOtroReloj : texto_config::Propio::RespuestaSinReloj, pedido);
    return;
  }
  EnviarArchivo(v, ctx, enlace, caja, enviar, &pedido);
}

// "Enviar ahora": the file sent is the one the box names as typed when the
// button is pressed, and the box keeps that name until a send of it
// succeeds (EditorConfig::PrepararEnvioArchivo). A clock whose model warns
// first is asked once the action ended, in a box that holds nobody; Yes
// sends that file to that clock (EnviarPreguntado). `aceptado`: the warning
// the operator accepted, and what it asked about.
void EnviarArchivo(VentanaConfig& v, ContextoUi& ctx, const EnlaceEditor& enlace, Caja caja, Envio enviar,
                   const EnvioPreguntado* aceptado) {
  EditorConfig& editor = v.Editor();
  std::string archivo;
  const auto r = Correr(
      v, ctx, enlace, [&archivo, enviar](ContextoAcciones& c, int reloj) { return enviar(c, reloj, archivo); },
      [&editor, &archivo, caja, aceptado] {
        if (aceptado && editor.Texto(caja) != aceptado->archivo) editor.CambiarCaja(caja, aceptado->archivo);
        const auto nombre = editor.PrepararEnvioArchivo(caja);
        if (nombre) archivo = *nombre;
        return nombre.has_value();
      },
      aceptado ? aceptado->aviso : 0);
  editor.TrasEnvioArchivo(r && r->ok);
  if (!r || r->aviso == 0) return;
  EnvioPreguntado pedido{editor.IdActual(), "", archivo, r->aviso};
  if (const int i = editor.Copia().IndiceDeId(pedido.id); i != 0)
    pedido.reloj = texto_config::NombreReloj(editor.Copia()[i][campo::NumeroSerie], editor.Copia()[i][campo::Ubicacion]);
  // The box may outlive the editor (it belongs to the window worked in
  // when it came up): a Yes after the editor closed says so.
  QPointer<VentanaConfig> ventana(&v);
  ContextoUi* pc = &ctx;
  ctx.entorno.dialogos.Preguntar(
      PreguntaAviso(ctx.Textos(), r->aviso), [ventana, pc, enlace, caja, enviar, pedido](Respuesta respuesta) {
        if (respuesta != Respuesta::Yes) return;
        if (ventana.isNull()) {
          SinEnvio(*pc, texto_config::Propio::RespuestaSinEditor, pedido);
          return;
        }
        VentanaConfig* pv = ventana.data();
        pv->AccionarAlQuedarLibre(
            [pv, pc, enlace, caja, enviar, pedido] { EnviarPreguntado(*pv, *pc, enlace, caja, enviar, pedido); });
      });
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
    return [pv, pc, enlace, caja, enviar] { EnviarArchivo(*pv, *pc, enlace, caja, enviar); };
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
