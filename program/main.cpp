// VornWin: the program's entry point.
#include <QApplication>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/password_supervisor.h"
#include "app/ui/termination_signals.h"
#include "core/logs.h"
#include "platform/cp1252.h"
#include "platform/entorno.h"
#include "platform/program_folder.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_display.h"
#include "platform/qt/qt_event_pump.h"
#include "platform/registry.h"
#include "platform/terminal.h"
#include "platform/time_source.h"
#include "program/application.h"

namespace {

// "vornwin --clave-supervisor": the PC's administrator sets the supervisor
// password of the user who runs it, from a shell, without windows.
int CambiarClaveSupervisorDesdeTerminal() {
  vw::RegistroArchivo registro(vw::RegistroArchivo::ArchivoPorDefecto());
  std::string mensajes;
  const int estado = vw::CambiarClaveSupervisor(
      registro,
      [](std::string_view pregunta) { return vw::LeerClaveTerminal(vw::Utf8DeWin1252(pregunta)); },
      mensajes);
  std::cerr << vw::Utf8DeWin1252(mensajes);
  return estado;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::vector<std::string> argumentos(argv + 1, argv + argc);
  if (std::find(argumentos.begin(), argumentos.end(), vw::kOpcionClaveSupervisor) != argumentos.end())
    return CambiarClaveSupervisorDesdeTerminal();

  // Without a graphical session Qt would abort; the operator gets one line
  // that says what to do instead.
  if (!vw::HayPantallaDisponible()) {
    std::fwrite(vw::kMensajeSinPantalla.data(), 1, vw::kMensajeSinPantalla.size(), stderr);
    return 1;
  }
  vw::VigilarFaltaDePantalla(true);
  QApplication app(argc, argv);
  vw::VigilarFaltaDePantalla(false);
  QApplication::setApplicationName(QStringLiteral("VornWin"));
  // The program ends through its exit routine only, never because its last
  // visible window closed (the language question closes before the main
  // window is up).
  QApplication::setQuitOnLastWindowClosed(false);
  const bool sinOperador = vw::NadiePuedeResponder();

  const auto carpeta = vw::CarpetaProgramaPorDefecto();
  // The program folder is the working folder: names the operator writes
  // (dependent programs, files in settings) are relative to it.
  if (!vw::CrearCarpeta(carpeta) || ::chdir(carpeta.c_str()) != 0) {
    const std::string texto = "VornWin: no se puede usar la carpeta " + carpeta.string();
    std::fprintf(stderr, "%s\n", texto.c_str());
    if (!sinOperador) {
      vw::DialogosQt aviso;
      aviso.FijarIdioma([] { return 0; });  // no language chosen yet: the program's Spanish
      aviso.MsgBox(vw::Win1252DeUtf8(texto), vw::Botones::Ok, "", vw::Icono::Error);
    }
    return 1;
  }

  vw::TiempoReal tiempo;
  vw::BombaQt bomba;
  vw::DialogosQt dialogosQt;
  vw::RegistroArchivo registro(vw::RegistroArchivo::ArchivoPorDefecto());
  // With nobody to see the windows, a question takes its default answer at
  // once and goes to the trace log, so the program never waits for it.
  const vw::Entorno* entornoTrace = nullptr;
  vw::DialogosSinOperador dialogosSinOperador([&entornoTrace](const std::string& texto) {
    if (entornoTrace != nullptr) vw::GrabarTrace(*entornoTrace, texto);
  });
  vw::Dialogos& dialogos = sinOperador ? static_cast<vw::Dialogos&>(dialogosSinOperador)
                                       : static_cast<vw::Dialogos&>(dialogosQt);
  vw::Entorno entorno{carpeta, tiempo, bomba, dialogos, registro};
  entornoTrace = &entorno;

  // The exit ends the process at once: a wait in progress in some handler
  // must not go on after the line is closed and the marker deleted. Every
  // file the program writes is complete and synced by then.
  // Its status says whether a run with nobody to see it could write its
  // logs.
  vw::AplicacionVornWin* aplicacion = nullptr;
  vw::AplicacionVornWin programa(entorno, [&aplicacion] {
    std::fflush(nullptr);
    std::_Exit(aplicacion != nullptr ? vw::EstadoDeSalida(aplicacion->programa().shell.logs) : 0);
  });
  aplicacion = &programa;
  programa.programa().shell.logs.errorEstandar = [](const std::string& linea) {
    std::cerr << vw::Utf8DeWin1252(linea) << std::endl;
  };
  dialogosQt.FijarPadre(&programa.ventana());
  // Qt's own words (Yes, No, Cancel) in the program's language; Spanish
  // while none is loaded yet, as the program's texts are.
  dialogosQt.FijarIdioma([&programa] { return std::max(0, programa.programa().shell.IdiomaActual); });

  vw::SenalesTerminacion senales;
  QObject::connect(&senales, &vw::SenalesTerminacion::Terminar, [&programa](int) { programa.Senal(); });

  const auto r = programa.Iniciar(argumentos, sinOperador);
  if (r.fin != vw::FinArranque::Iniciado) return r.fin == vw::FinArranque::Declinado ? 0 : 1;
  dialogosQt.ActualizarIdioma();
  return QApplication::exec();
}
