#include "app/shell/startup.h"

#include <filesystem>

#include "core/logs.h"
#include "session/restore_list.h"
#include "app/shell/command_line.h"
#include "app/shell/single_copy_marker.h"
#include "app/shell/startup_steps.h"
#include "platform/cp1252.h"
#include "platform/program_folder.h"

namespace vw {
namespace {

constexpr int kTextoHayDumps = 15;
constexpr std::string_view kSeccionVarios = "Varios";
constexpr std::string_view kClaveSupervisor = "SVK";

void Trazar(const Programa& p, const std::vector<std::string>& avisos) {
  for (const auto& a : avisos) GrabarTrace(p.entorno, a);
}

std::string CarpetaComoTexto(const Programa& p) {
  return Win1252DeUtf8(p.entorno.carpeta.string());
}

// Takes the program folder before anything in it is written.
std::optional<ResultadoArranque> TomarCarpeta(Programa& p) {
  if (!CrearCarpeta(p.entorno.carpeta))
    return ResultadoArranque{FinArranque::SinCarpeta,
                             "No se pudo crear la carpeta " + CarpetaComoTexto(p) + "."};
  p.cerrojo = CerrojoCarpeta::Tomar(p.entorno.carpeta);
  switch (p.cerrojo->Estado()) {
    case CerrojoCarpeta::Motivo::Tomado: return std::nullopt;
    case CerrojoCarpeta::Motivo::OtraCopia: {
      const auto desde = LeerMarca(p.entorno);
      p.cerrojo.reset();
      return ResultadoArranque{FinArranque::OtraCopia,
                               AvisoCopiaCorriendo(desde.value_or(""), CarpetaComoTexto(p))};
    }
    case CerrojoCarpeta::Motivo::SinAcceso: break;
  }
  std::string detalle = Win1252DeUtf8(p.cerrojo->Detalle());
  p.cerrojo.reset();
  return ResultadoArranque{FinArranque::SinCarpeta,
                           "No se puede trabajar en la carpeta " + CarpetaComoTexto(p) + ".\r\n" + detalle};
}

// The single-copy check: only with the option set and a marker present.
bool SeguirPeseAOtraCopia(Programa& p) {
  if (p.shell.ajustes.SimpleEXE != 1) return true;
  const auto desde = LeerMarca(p.entorno);
  if (!desde) return true;
  Mensaje m{PreguntaCopiaCorriendo(*desde), std::string(kTituloCopiaCorriendo), Botones::YesNo,
            Icono::Pregunta, 2};
  return p.entorno.dialogos.MsgBox(m) == Respuesta::Yes;
}

void LeerLineaComandos(Programa& p, const std::vector<std::string>& argumentos) {
  auto& a = p.arranque;
  a.LineaComandos = LineaComandosDe(argumentos);
  if (a.LineaComandos.empty()) return;
  const SwitchesLinea s = LeerSwitches(a.LineaComandos);
  if (s.ModoDemo) a.ModoDemo = true;
  if (s.Minimizado) a.Minimizado = true;
  if (s.MonitorComm) a.MonitorComm = true;
  if (s.SoloHacerDado) {
    a.HacerTodo = false;
    a.SoloHacer = s.SoloHacer;
    p.shell.EjecucionAutomatica = true;
  }
}

void AplicarGrabacion(VistaInstalar& vista, const std::optional<pasos::Grabacion>& g,
                      std::vector<std::string>& avisos) {
  if (!g) return;
  if (!g->ok && !g->mensaje.empty()) avisos.push_back(g->mensaje);
  vista.HabilitarMenusRelojes(g->menusHabilitados);
}

}  // namespace

ResultadoArranque Arrancar(Programa& p, VistaInstalar& vista, SelectorIdioma& selector,
                           Subsistemas& subsistemas, const std::vector<std::string>& argumentos) {
  auto& shell = p.shell;
  auto& a = p.arranque;
  std::vector<std::string> avisos;

  if (auto rechazo = TomarCarpeta(p)) return *rechazo;
  pasos::NombrarArchivoRelojes(p);
  GrabarTrace(p.entorno, "Inicio VornWin");
  shell.IdiomaActual = kIdiomaNinguno;
  CargarTextosFijos(shell.textos);
  pasos::ImportarAntesDeAjustes(p, avisos);
  if (auto motivo = pasos::LeerAjustes(p, selector, avisos)) {
    // The program runs on what it has; the settings file is left alone
    // (its writer refuses to replace a file it could not read).
    avisos.push_back(*motivo);
    p.entorno.dialogos.MsgBox(*motivo, Botones::Ok, "", Icono::Exclamacion);
  }
  // The language question lets events run: a termination signal may have
  // ended the program meanwhile.
  if (a.terminado) return ResultadoArranque{FinArranque::Interrumpido, ""};
  pasos::MoverResguardos(p, avisos);

  if (!SeguirPeseAOtraCopia(p)) {
    Trazar(p, avisos);
    p.cerrojo.reset();
    return ResultadoArranque{FinArranque::Declinado, ""};
  }
  if (a.terminado) return ResultadoArranque{FinArranque::Interrumpido, ""};
  a.marcaEscrita = EscribirMarca(p.entorno);
  if (!a.marcaEscrita) avisos.push_back("No se pudo escribir " + std::string(kArchivoMarca) + ".");

  if (shell.IdiomaActual == kIdiomaNinguno) {
    CargarEspanol(shell.textos);
    shell.IdiomaActual = kIdiomaEspanol;
  }
  vista.TraducirInstalar();
  vista.Mostrar();

  pasos::CrearRelojesPorDefecto(p, avisos);
  a.HacerTodo = true;
  if (shell.OperacionActual.empty()) {
    a.DireccionRedoEqui = "FFF3";
    if (shell.ajustes.DirectorioACU.empty())
      shell.ajustes.DirectorioACU = Win1252DeUtf8(p.entorno.carpeta.string()) + "\\ACU";
    LeerLineaComandos(p, argumentos);
    if (shell.EjecucionAutomatica) a.ConfiguracionElegida = 1;
    shell.OperacionActual = "BEGIN";
  }
  // An existing folder or a bad path is not an error here: the writers of
  // the daily files report their own.
  CrearCarpeta(ResolverNombre(p.entorno.carpeta, shell.ajustes.DirectorioACU));

  AplicarGrabacion(vista, pasos::CargarRelojes(p, avisos), avisos);
  subsistemas.planificador->CalcularProximaCaptura();
  if (auto mensajes = MostrarEquiposARestaurar(p.entorno, shell.textos)) {
    a.SBList = std::move(*mensajes);
    vista.MensajesEstadoCambiados();
  }
  if (a.ModoDemo) vista.MostrarModoDemo();
  if (!shell.ajustes.ComunicacionesProgramadas[0].empty()) a.Minimizado = true;
  subsistemas.fallas->CargarOculta();
  subsistemas.dependientes->Ejecutar(Disparador::AlEjecutarse);

  const std::string svk =
      p.entorno.registro.Leer(std::string(kSeccionVarios), std::string(kClaveSupervisor), "");
  if (svk == "SUP") vista.HabilitarMenusSupervisor(true);
  else if (svk == "NSP") vista.HabilitarMenusSupervisor(false);

  Trazar(p, avisos);
  a.arranqueCompleto = true;
  return ResultadoArranque{FinArranque::Iniciado, ""};
}

void Activar(Programa& p, VistaInstalar& vista, Subsistemas& subsistemas, bool claveAceptada) {
  auto& a = p.arranque;
  auto& shell = p.shell;
  if (a.terminado) return;
  vista.AplicarEstadoMenus(CalcularEstadoMenus(p.entorno, shell.ajustes.ModelosPorSerie, claveAceptada));
  if (ExisteArchivo(p.entorno.carpeta, kArchivoMonitor)) a.MonitorComm = true;
  if (a.PrimeraActivacion) return;

  a.PrimeraActivacion = true;
  vista.PintarFondo();
  if (ExisteArchivo(p.entorno.carpeta, "*.dmp")) {
    a.SBList.push_back(shell.textos[kTextoHayDumps]);
    vista.MensajesEstadoCambiados();
  }
  std::vector<std::string> avisos;
  AplicarGrabacion(vista, pasos::ConvertirFormatosViejos(p, avisos), avisos);
  Trazar(p, avisos);
  if (shell.EjecucionAutomatica) {
    shell.EjecucionAutomatica = false;
    a.ConfiguracionElegida = 1;
    vista.Comunicar();
  }
  if (a.Minimizado) vista.Minimizar();
  subsistemas.planificador->CalcularProximaCaptura();
  vista.IniciarTemporizadores();
  vista.AplicarEstadoMenus(CalcularEstadoMenus(p.entorno, shell.ajustes.ModelosPorSerie, claveAceptada));
}

bool CambioDeEstadoVentana(Programa& p, bool minimizada) {
  p.arranque.Minimizado = minimizada;
  return !minimizada;
}

void AlternarRedoEqui(ValoresAjustes& v) {
  if (v.RedoEquiValor == 1) {
    v.RedoEquiValor = 0;
    v.RedoEqui = false;
  } else {
    v.RedoEquiValor = 1;
    v.RedoEqui = true;
  }
}

void AlternarOptiIPMem(ValoresAjustes& v) { v.OptiIPMem = !v.OptiIPMem; }

}  // namespace vw
