#include "app/shell/shutdown.h"

#include "core/logs.h"
#include "core/texts/tabla_textos.h"
#include "core/wait_notice.h"
#include "app/shell/single_copy_marker.h"
#include "app/shell/startup_steps.h"

namespace vw {
namespace {

constexpr int kTextoAtencion = 106;
constexpr int kTextoCapturasPendientes = 131;

// A file that could not be saved at exit is reported (in the trace log
// always; to the operator when one is there) and the exit goes on: the old
// file is whole, and keeping the program open would not make it writable.
void InformarFallo(NucleoPrograma& p, ModoSalida modo, const std::string& mensaje) {
  if (mensaje.empty()) return;
  GrabarTrace(p.entorno, mensaje);
  if (modo == ModoSalida::Preguntando)
    p.entorno.dialogos.MsgBox(mensaje, Botones::Ok, "", Icono::Exclamacion);
}

void Finalizar(NucleoPrograma& p) {
  BorrarMarca(p.entorno);
  p.arranque.marcaEscrita = false;
  GrabarTrace(p.entorno, "Fin VornWin");
  if (p.cerrojo) p.cerrojo->Soltar();
  p.arranque.terminado = true;
}

}  // namespace

std::string TextoSalidaTrasSesion(int idioma) {
  switch (idioma) {
    case kIdiomaPortugues:
      return "H\xE1 uma comunica\xE7\xE3o em curso: o programa continua aberto e nada foi fechado. Poder\xE1 "
             "sair quando a comunica\xE7\xE3o terminar.";
    case kIdiomaIngles:
      return "A communication session is under way: the program stays open and nothing was closed. It can be "
             "left when the session ends.";
    default:
      return "Hay una comunicaci\xF3n en curso: el programa sigue abierto y no se cerr\xF3 nada. Podr\xE1 "
             "salir cuando la comunicaci\xF3n termine.";
  }
}

bool MenuSalida(NucleoPrograma& p, VistaInstalar& vista, Subsistemas& subsistemas, ModoSalida modo) {
  auto& a = p.arranque;
  if (a.terminado) return true;
  a.SalidaCancelada = false;
  if (modo == ModoSalida::Preguntando) {
    // While a session runs, leaving would cut it: closing its window
    // abandons the clock it reads, and the windows' questions and the
    // files written here would come in the middle of it. Nothing is
    // touched (no window, no edit, no file); the notice holds nobody and
    // says to leave once the session ended. Its own Cancelar stops it.
    if (subsistemas.comunicaciones->ComunicacionEnCurso()) {
      p.entorno.dialogos.Aviso(TextoSalidaTrasSesion(p.shell.IdiomaActual), "", Icono::Informacion);
      a.SalidaCancelada = true;
      return false;
    }
    // Asked from inside a wait on the line (the menu runs there during a
    // window's command): the exit would close that line under it, and its
    // question would hold it. Nothing is done; the notice says to leave
    // once it ends.
    if (NoPreguntarEnEspera(p.entorno.dialogos, p.shell.IdiomaActual)) {
      a.SalidaCancelada = true;
      return false;
    }
    // Every other window closes as its close box closes it: an editor
    // holding changes asks about them, and one the operator keeps keeps
    // the program.
    if (!vista.CerrarOtrasVentanas()) {
      a.SalidaCancelada = true;
      return false;
    }
  }

  if (auto motivo = pasos::GuardarAjustes(p)) InformarFallo(p, modo, *motivo);
  const auto grabacion = pasos::GrabarRelojes(p);
  vista.HabilitarMenusRelojes(grabacion.menusHabilitados);
  if (!grabacion.ok) InformarFallo(p, modo, grabacion.mensaje);

  if (modo == ModoSalida::Preguntando && !ConfirmarSalida(p, subsistemas)) {
    a.SalidaCancelada = true;
    return false;
  }
  // From here the program ends: while the exit's programs are waited for, no
  // timer starts a capture, no menu command runs and no second exit begins.
  a.terminado = true;
  subsistemas.relojPantalla->Descargar();
  subsistemas.linea->Cerrar();
  subsistemas.dependientes->Ejecutar(Disparador::AlSalir);
  Finalizar(p);
  vista.Terminar();
  return true;
}

bool ConfirmarSalida(NucleoPrograma& p, Subsistemas& subsistemas) {
  if (!subsistemas.planificador->HayCapturasProgramadas()) return true;
  const Mensaje m{p.shell.textos[kTextoCapturasPendientes], p.shell.textos[kTextoAtencion], Botones::YesNo,
                  Icono::Pregunta, 2};
  return p.entorno.dialogos.MsgBox(m) == Respuesta::Yes;
}

void AbandonarArranque(NucleoPrograma& p) {
  if (p.arranque.terminado) return;
  p.arranque.terminado = true;
  // Before the folder is this copy's, nothing of it may be touched.
  if (!p.cerrojo || !p.cerrojo->Tomado()) return;
  // Only the marker this copy wrote: one found at start belongs to the copy
  // the operator was asked about.
  if (p.arranque.marcaEscrita) BorrarMarca(p.entorno);
  p.arranque.marcaEscrita = false;
  GrabarTrace(p.entorno, "Fin VornWin");
  p.cerrojo->Soltar();
}

}  // namespace vw
