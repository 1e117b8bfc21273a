#include "app/shell/startup.h"

#include <filesystem>

#include "core/logs.h"
#include "session/pending_moves.h"
#include "session/restore_list.h"
#include "app/shell/command_line.h"
#include "app/shell/single_copy_marker.h"
#include "app/shell/startup_steps.h"
#include "core/settings_file.h"
#include "platform/cp1252.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "punches/capture_leftovers.h"
#include "punches/unerased_leftovers.h"
#include "punches/unerased_migration.h"
#include "punches/unerased_module_carryover.h"
#include "punches/unerased_shared_serial.h"

namespace vw {
namespace {

constexpr int kTextoHayDumps = 15;
constexpr std::string_view kSeccionVarios = "Varios";
constexpr std::string_view kClaveSupervisor = "SVK";

void Trazar(const NucleoPrograma& p, const std::vector<std::string>& avisos) {
  for (const auto& a : avisos) GrabarTrace(p.entorno, a);
}

// A message of several lines as one line of the trace log.
std::string UnaLinea(std::string texto) {
  std::string linea;
  for (char c : texto) {
    if (c == '\r') continue;
    linea += c == '\n' ? ' ' : c;
  }
  return linea;
}

std::string CarpetaComoTexto(const NucleoPrograma& p) {
  return Win1252DeUtf8(p.entorno.carpeta.string());
}

// How long a start waits for a copy that is itself starting (it holds the
// folder alone until its start-up is done) before taking it for a copy that
// must run alone.
constexpr int64_t kEsperaCopiaArrancandoMs = 5000;
constexpr int64_t kPausaCopiaArrancandoMs = 100;

ResultadoArranque OtraCopiaCorriendo(NucleoPrograma& p) {
  const auto desde = LeerMarca(p.entorno);
  p.cerrojo.reset();
  return ResultadoArranque{FinArranque::OtraCopia,
                           AvisoCopiaCorriendo(desde.value_or(""), CarpetaComoTexto(p))};
}

// Takes the program folder before anything in it is written: alone, or
// beside other copies that let more copies run (whether this one may is
// known once the settings are read).
std::optional<ResultadoArranque> TomarCarpeta(NucleoPrograma& p) {
  if (!CrearCarpeta(p.entorno.carpeta))
    return ResultadoArranque{FinArranque::SinCarpeta,
                             "No se pudo crear la carpeta " + CarpetaComoTexto(p) + "."};
  p.cerrojo = CerrojoCarpeta::Abrir(p.entorno.carpeta);
  if (p.cerrojo->Estado() == CerrojoCarpeta::Motivo::SinAcceso) {
    std::string detalle = Win1252DeUtf8(p.cerrojo->Detalle());
    p.cerrojo.reset();
    return ResultadoArranque{FinArranque::SinCarpeta,
                             "No se puede trabajar en la carpeta " + CarpetaComoTexto(p) + ".\r\n" + detalle};
  }
  for (int64_t esperado = 0;; esperado += kPausaCopiaArrancandoMs) {
    if (p.cerrojo->TomarCopia() != CerrojoCarpeta::Copia::Ocupada) return std::nullopt;
    if (esperado >= kEsperaCopiaArrancandoMs) return OtraCopiaCorriendo(p);
    p.entorno.tiempo.Dormir(kPausaCopiaArrancandoMs);
  }
}

// The single-copy check, once the settings are read: with the option set,
// a copy that found others running ends; one alone asks about a marker left
// behind, unless nobody is there to answer (the lock proves that no copy
// runs, so the start goes on and says so in the trace log).
std::optional<ResultadoArranque> ComprobarCopiaUnica(NucleoPrograma& p, bool desatendido,
                                                     std::vector<std::string>& avisos) {
  if (p.shell.ajustes.SimpleEXE != 1) return std::nullopt;
  if (!p.cerrojo->Sola()) return OtraCopiaCorriendo(p);
  const auto desde = LeerMarca(p.entorno);
  if (!desde) return std::nullopt;
  if (desatendido) {
    avisos.push_back("VWActive de una copia que ya no corre (desde " + *desde + "): se sigue.");
    return std::nullopt;
  }
  Mensaje m{PreguntaCopiaCorriendo(*desde), std::string(kTituloCopiaCorriendo), Botones::YesNo,
            Icono::Pregunta, 2};
  if (p.entorno.dialogos.MsgBox(m) == Respuesta::Yes) return std::nullopt;
  p.cerrojo.reset();
  return ResultadoArranque{FinArranque::Declinado, ""};
}

// Nobody can answer the language question of a first start: the program
// takes Spanish, its language when none was chosen, and says so.
class IdiomaSinPregunta : public SelectorIdioma {
 public:
  IdiomaSinPregunta(SelectorIdioma& selector, std::vector<std::string>& avisos)
      : selector_(selector), avisos_(avisos) {}
  int ElegirIdioma() override {
    avisos_.push_back("Primer inicio sin nadie que elija el idioma: se usa el castellano.");
    return kIdiomaEspanol;
  }
  void AplicarIdioma() override { selector_.AplicarIdioma(); }

 private:
  SelectorIdioma& selector_;
  std::vector<std::string>& avisos_;
};

void LeerLineaComandos(NucleoPrograma& p, const std::vector<std::string>& argumentos) {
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

// A copy stopped between an Aplicar's clocks file and the moves of what
// is kept for the clocks it moved left them noted: they are carried out
// before anything reads what is kept, or dropped when that clocks file
// never landed. A copy in the middle of an Aplicar holds the session lock
// and carries out its own.
void RetomarMudanza(NucleoPrograma& p, std::vector<std::string>& avisos) {
  QuitarTemporalesAbandonados(p.entorno.carpeta, kArchivoMudanzas);
  const bool sola = !p.cerrojo || p.cerrojo->Sola();
  if (!sola && !p.cerrojo->TomarSesion()) return;
  std::string fallidos;
  for (const std::string& f : CumplirMudanzaPendiente(p.entorno, p.relojes.ArchivoConfiguracion)) {
    if (f == kArchivoMudanzas)
      avisos.push_back(std::string(kArchivoMudanzas) +
                       " no se puede leer: lo que el programa guarda para los relojes que un Aplicar anterior "
                       "movi\xF3 o a los que dio otra ubicaci\xF3n puede no haber pasado a su l\xEDnea y "
                       "ubicaci\xF3n nuevas.");
    else
      fallidos += (fallidos.empty() ? "" : ", ") + f;
  }
  if (!sola) p.cerrojo->SoltarSesion();
  if (!fallidos.empty())
    avisos.push_back("Lo que el programa guardaba para los relojes movidos o con otra ubicaci\xF3n en el editor de "
                     "relojes no pudo pasar a su l\xEDnea y ubicaci\xF3n nuevas en " + fallidos + ".");
}

void AplicarGrabacion(VistaInstalar& vista, const std::optional<pasos::Grabacion>& g,
                      std::vector<std::string>& avisos) {
  if (!g) return;
  if (!g->ok && !g->mensaje.empty()) avisos.push_back(g->mensaje);
  vista.HabilitarMenusRelojes(g->menusHabilitados);
}

}  // namespace

ResultadoArranque Arrancar(NucleoPrograma& p, VistaInstalar& vista, SelectorIdioma& selector,
                           Subsistemas& subsistemas, const std::vector<std::string>& argumentos,
                           bool sinOperador) {
  auto& shell = p.shell;
  auto& a = p.arranque;
  std::vector<std::string> avisos;
  // A scheduled task or a shortcut that communicates at once may run with
  // nobody at the PC: the start-up asks nothing then.
  const bool desatendido = sinOperador || LeerSwitches(LineaComandosDe(argumentos)).SoloHacerDado;
  shell.logs.desatendido = desatendido;

  if (auto rechazo = TomarCarpeta(p)) {
    rechazo->desatendido = desatendido;
    if (desatendido && rechazo->fin == FinArranque::OtraCopia)
      GrabarTrace(p.entorno, "No inicia: " + UnaLinea(rechazo->mensaje));
    return *rechazo;
  }
  pasos::NombrarArchivoRelojes(p);
  GrabarTrace(p.entorno, "Inicio VornWin");
  shell.IdiomaActual = kIdiomaNinguno;
  CargarTextosFijos(shell.textos);
  pasos::ImportarAntesDeAjustes(p, avisos);
  IdiomaSinPregunta sinPregunta(selector, avisos);
  if (auto motivo = pasos::LeerAjustes(p, desatendido ? sinPregunta : selector, avisos)) {
    // The program runs on what it has; the settings file is left alone
    // (its writer refuses to replace a file it could not read).
    avisos.push_back(*motivo);
    if (!desatendido) p.entorno.dialogos.MsgBox(*motivo, Botones::Ok, "", Icono::Exclamacion);
  }
  // The language question lets events run: a termination signal may have
  // ended the program meanwhile.
  if (a.terminado) return ResultadoArranque{FinArranque::Interrumpido, ""};
  pasos::MoverResguardos(p, avisos);

  if (auto rechazo = ComprobarCopiaUnica(p, desatendido, avisos)) {
    rechazo->desatendido = desatendido;
    if (desatendido && !rechazo->mensaje.empty()) avisos.push_back("No inicia: " + UnaLinea(rechazo->mensaje));
    Trazar(p, avisos);
    return *rechazo;
  }
  if (a.terminado) return ResultadoArranque{FinArranque::Interrumpido, ""};
  a.marcaEscrita = EscribirMarca(p.entorno);
  if (!a.marcaEscrita) avisos.push_back("No se pudo escribir " + std::string(kArchivoMarca) + ".");
  // A record file of punches saved and not erased that an earlier version
  // wrote becomes the clocks' own files before anything reads it.
  MigrarSinBorrar(p.entorno);
  // What a copy stopped in the middle of saving such a record, or the
  // lost-punch or capture file, left.
  QuitarTemporalesSinBorrar(p.entorno);
  QuitarTemporalesDeCaptura(p.entorno);
  RetomarMudanza(p, avisos);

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
  // Before a time set outside a session (the clocks editor, the technician,
  // the seasonal change) writes a clock behind a module's own record.
  RepartirSinBorrarDeModulos(p.entorno, p.relojes);
  RepartirSinBorrarCompartidos(p.entorno, p.relojes);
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

void Activar(NucleoPrograma& p, VistaInstalar& vista, Subsistemas& subsistemas, bool claveAceptada) {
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
  // The start-up's own work on the folder is done: a copy that may share
  // the folder lets other copies start from here on.
  if (p.cerrojo && p.cerrojo->Sola() && shell.ajustes.SimpleEXE != 1 && !p.cerrojo->CompartirCopia())
    avisos.push_back("No se pudo compartir la carpeta con otras copias de VornWin.");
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

bool CambioDeEstadoVentana(NucleoPrograma& p, bool minimizada) {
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
