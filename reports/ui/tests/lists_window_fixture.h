/*
 * Builds the same small world in memory and on disk, so that a window finds matching data
 * whichever of the two it reads. The constructor loads the employees, writes both companies' files
 * and reads the clocks file back into the program's state. A test then adds the day's punches with
 * Hoy, before it lists or refreshes, and opens its window. The destructor deletes the windows
 * still open while the state they refer to is alive.
 */
#pragma once
// A program state for the access listing and the present-now list: two
// companies' employee files (the first one current), three clocks in the
// clocks file, a fake clock on 17/05/2024 10:30 and a recorder for paper.
#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ui/tests/dialog_test_context.h"
#include "config/clocks_file.h"
#include "platform/text_file.h"
#include "reports/ui/access_window.h"
#include "reports/ui/present_now_window.h"

namespace vw {

// Fields are separated by "^": the serial number is the first and the place name the tenth. The
// doubled backslash puts a single one in the file.
inline std::string RelojDeAcceso(const std::string& serie, const std::string& ubicacion) {
  return serie + "^1^9600^^REGIS.TXT^^^0^0^" + ubicacion + "^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n";
}

// A daily line of May 17th, 2024.
inline std::string Punch(const std::string& tarjeta, const std::string& hora, const std::string& reloj = "00001",
                         const std::string& codigo = "20") {
  // Pads the card with zeros to ten digits: "7" at "08:00" gives "0000000007 17/05/24 08:00 00001
  // 20". The card may have ten characters at most, or the unsigned subtraction wraps round. The
  // date stays the same whatever file the line goes to.
  return std::string(10 - tarjeta.size(), '0') + tarjeta + " 17/05/24 " + hora + " " + reloj + " " + codigo;
}

struct PruebaListas : ContextoPrueba {
  ImpresionGrabadora impresion;

  explicit PruebaListas(int idioma = kIdiomaEspanol) : ContextoPrueba(idioma) {
    for (const Legajo& l : std::vector<Legajo>{{"PEREZ JUAN", "100", "12", ""}, {"ALVAREZ ANA", "101", "7", ""},
                                               {"GOMEZ LUIS", "102", "33", ""}})
      programa.maestros.legajos.Agregar(l);
    // The employees were added with PEREZ first; sorting gives ALVAREZ, GOMEZ, PEREZ, the order
    // the tests count on when they name rows by number.
    programa.maestros.legajos.Ordenar();
    programa.maestros.cargados = true;
    p.Escribir("Emples00.TXT", "0000000012PEREZ JUAN                    100       \r\n"
                               "0000000007ALVAREZ ANA                   101       \r\n"
                               "0000000033GOMEZ LUIS                    102       \r\n");
    p.Escribir("Emples01.TXT", "0000000501BENITEZ ROSA                  900       \r\n");
    p.tiempo.FijarFechaHora(FechaHora{2024, 5, 17, 10, 30, 0});
    programa.shell.ajustes.DirectorioACU = "ACU\\";
    programa.relojes.ArchivoConfiguracion = p.entorno.Archivo(kArchivoRelojes);
    p.Escribir("VornW.cfg", RelojDeAcceso("00001", "Puerta norte") + RelojDeAcceso("00002", "Puerta sur") +
                                RelojDeAcceso("00003", "Comedor"));
    // The path and the file it reads must both be in place by now.
    LeerConfiguraciones(programa.relojes);
  }
  ~PruebaListas() {
    std::vector<QPointer<QWidget>> ventanas;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<VentanaCtrlList*>(w) || qobject_cast<VentanaPresentesYa*>(w)) ventanas.emplace_back(w);
    for (auto& w : ventanas) delete w.data();
  }

  // Appends, so a second call adds later punches to the same day. It returns nothing because
  // ASSERT_TRUE needs a void function.
  void Hoy(const std::vector<std::string>& lineas) const {
    std::filesystem::create_directories(p.temporal.Ruta() / "ACU");
    ASSERT_TRUE(AgregarLineas(p.entorno.Archivo("ACU/MN240517.ACU"), lineas));
  }
};

}  // namespace vw
