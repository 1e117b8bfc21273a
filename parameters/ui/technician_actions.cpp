/*
 * Carries out three console actions on the clock held in a ConsolaReloj: reading its state,
 * setting its date and time, and erasing its punches. Each action first checks that the line is
 * free, asks the operator where an answer is needed, runs the call under ConEspera and ends by
 * saying the outcome. Refusals go through AvisarSinSuReloj, which words a busy line apart from a
 * clock that can't be reached as its own.
 */
#include "parameters/ui/technician_actions.h"

#include "parameters/console_texts.h"
#include "parameters/parameter_texts.h"
#include "parameters/readouts.h"
#include "parameters/safe_erase.h"
#include "parameters/technician_commands.h"
#include "platform/date_time.h"
#include "link/link_support.h"
#include "link/request_outcome.h"
#include "link/window_message.h"
#include "punches/capture_safekeeping.h"
#include "session/session_notes.h"

namespace vw {

namespace tp = texto_param;

namespace {

void Avisar(const ConsolaReloj& c, const std::string& texto) {
  DecirEnVentana(c.ctx.entorno.dialogos, c.e, Mensaje{texto, ""}, c.ventana);
}

}  // namespace

std::string TextoSinSuReloj(const ConsolaReloj& c, const ResultadoEnlace& r) {
  if (r.motivo == MotivoFallo::LineaOcupada) return TextoLineaOcupada(r, c.ctx.Idioma());
  return TextoSinSuReloj(c.ctx.Textos(), c.reloj, !SigueEnSuRegistro(c.e.config, c.reloj), r.detalle);
}

// A busy line goes out through Aviso, a notice that holds nobody, so the session holding the line
// isn't kept waiting; other reasons go over the console's window.
void AvisarSinSuReloj(const ConsolaReloj& c, const ResultadoEnlace& r) {
  if (r.motivo == MotivoFallo::LineaOcupada) c.ctx.entorno.dialogos.Aviso(TextoSinSuReloj(c, r));
  else Avisar(c, TextoSinSuReloj(c, r));
}

bool LineaParaConsola(const ConsolaReloj& c) {
  const ResultadoEnlace libre = LineaLibre(c.e, c.reloj.indice);
  if (!libre) AvisarSinSuReloj(c, libre);
  return static_cast<bool>(libre);
}

void AccionEstado(ConsolaReloj& c) {
  if (!LineaParaConsola(c)) return;
  const Lectura l = ConEspera(c, [&] { return LeerEstadoReloj(c.e, c.reloj, c.cancelar); });
  // A result with nothing to show is reported only if nothing was sent; otherwise the action ends
  // silently.
  if (l.mostrar) Avisar(c, l.texto);
  else if (NadaEnviado(l.resultado)) AvisarSinSuReloj(c, l.resultado);
}

void AccionFechaHora(ConsolaReloj& c) {
  if (!LineaParaConsola(c)) return;
  const TablaTextos& t = c.ctx.Textos();
  const FechaHora ahora = c.e.entorno.tiempo.Ahora();
  const auto respuesta =
      c.ctx.entorno.dialogos.InputBox(t[tp::PideFechaHora], t[tp::TituloFechaHora], Format(ahora, "dd/MM/yyyy hh:mm"));
  // The prompt's format stops at minutes, so the seconds are read from the PC after the box
  // closes, not from `ahora`, which is as old as the prompt.
  const Entrada comando = ComandoFechaHora(respuesta, c.e.entorno.tiempo.Ahora().segundo);
  if (comando.estado == Entrada::Nada) return;
  if (comando.estado == Entrada::Invalida) {
    Avisar(c, t[tp::IngresoInvalido]);
    return;
  }
  const ResultadoEnlace r = ConEspera(c, [&] { return EnviarAlReloj(c.e, c.reloj, comando.valor, c.cancelar); });
  if (NadaEnviado(r)) {
    AvisarSinSuReloj(c, r);
    return;
  }
  std::string aviso = t[r ? tp::FechaHoraCorregidas : tp::NoContesta] + (r ? "" : "\r\n" + r.detalle);
  // The time set back is the clock's own: its own record of punches saved
  // learns it, under its own serial and line.
  const std::string serie = SerieDelReloj(c.reloj);
  // The note hangs on PudoHacerse(r), not on r, which picks the wording above. If it can't be
  // written, the message gains a line and the clock's outcome stays as reported.
  if (PudoHacerse(r) && !PuestaEnHoraSinBorrar(c.e.entorno, RelojSinBorrarDe(c.e.config, c.reloj.indice, serie),
                                               HoraDeComando(comando.valor), "", {}))
    aviso += "\r\n" + TextoHoraNoAnotada(c.ctx.Idioma(), serie);
  Avisar(c, aviso);
}

void AccionBorrar(ConsolaReloj& c, const std::function<ResultadoEquipo(int, Cancelacion&)>& borrar) {
  const TablaTextos& t = c.ctx.Textos();
  if (!LineaParaConsola(c)) return;
  if (c.ctx.entorno.dialogos.MsgBox(
          "\xBF" "Borrar las fichadas del equipo? Antes se leen y se guardan como en una comunicaci\xF3n.",
          Botones::YesNo, t[tp::Atencion], Icono::Pregunta, 2) != Respuesta::Yes)
    return;
  if (!borrar) return;
  // The session's erase connects and identifies the clock its record
  // holds: only while that is still the console's clock.
  if (!SigueEnSuRegistro(c.e.config, c.reloj)) {
    Avisar(c, TextoSinSuReloj(c, {}));
    return;
  }
  // Checked again because the line may have been taken while the question was open.
  if (!LineaParaConsola(c)) return;
  const ResultadoEquipo r = ConEspera(c, [&] { return borrar(c.reloj.indice, c.cancelar); });
  Avisar(c, TextoDelBorrado(r, t, c.ctx.Idioma()));
}

}  // namespace vw
