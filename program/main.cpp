// VornWin: the program's entry point.
#include <QApplication>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "program/application.h"
#include "app/ui/termination_signals.h"
#include "platform/entorno.h"
#include "platform/program_folder.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_event_pump.h"
#include "platform/registry.h"
#include "platform/time_source.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("VornWin"));
  // The program ends through its exit routine only, never because its last
  // visible window closed (the language question closes before the main
  // window is up).
  QApplication::setQuitOnLastWindowClosed(false);

  const auto carpeta = vw::CarpetaProgramaPorDefecto();
  // The program folder is the working folder: names the operator writes
  // (dependent programs, files in settings) are relative to it.
  if (!vw::CrearCarpeta(carpeta) || ::chdir(carpeta.c_str()) != 0) {
    std::fprintf(stderr, "VornWin: no se puede usar la carpeta %s\n", carpeta.c_str());
    return 1;
  }

  vw::TiempoReal tiempo;
  vw::BombaQt bomba;
  vw::DialogosQt dialogos;
  vw::RegistroArchivo registro(vw::RegistroArchivo::ArchivoPorDefecto());
  vw::Entorno entorno{carpeta, tiempo, bomba, dialogos, registro};

  // The exit ends the process at once: a wait in progress in some handler
  // must not go on after the line is closed and the marker deleted. Every
  // file the program writes is complete and synced by then.
  vw::AplicacionVornWin programa(entorno, [] {
    std::fflush(nullptr);
    std::_Exit(0);
  });
  dialogos.FijarPadre(&programa.ventana());

  vw::SenalesTerminacion senales;
  QObject::connect(&senales, &vw::SenalesTerminacion::Terminar, [&programa](int) { programa.Senal(); });

  std::vector<std::string> argumentos(argv + 1, argv + argc);
  const auto r = programa.Iniciar(argumentos);
  if (r.fin != vw::FinArranque::Iniciado) return r.fin == vw::FinArranque::Declinado ? 0 : 1;
  return QApplication::exec();
}
