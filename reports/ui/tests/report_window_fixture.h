/*
 * Sets up a temporary program state and drives the report window over it as an operator would. The
 * constructor writes the company, schedule, clocks and daily files before a test opens the window.
 * Abrir runs the menu command that creates the window, and Mes goes on to a processed month; the
 * static helpers then tick employees, read cells and move the cursor. Answers and file names for
 * dialogs are queued beforehand, so a test must supply them before the action that asks.
 */
#pragma once
// The report window over a company of two employees on 08:00-12:00 and
// 13:00-17:00 every day, their punches of March 2018 in the daily files,
// today 25 March 2018, and the window's commands connected.
#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ui/tests/dialog_test_context.h"
#include "masterdata/legajo.h"
#include "masterdata/ui/companies_window.h"
#include "masterdata/ui/employees_window.h"
#include "masterdata/ui/holidays_window.h"
#include "masterdata/ui/master_data_menu.h"
#include "masterdata/ui/master_data_ui.h"
#include "masterdata/ui/schedule_window.h"
#include "platform/qt/qt_text.h"
#include "platform/text_file.h"
#include "reports/tests/report_fixture.h"
#include "reports/ui/report_window.h"

namespace vw {


struct Listados : ContextoPrueba {
  ImpresionGrabadora impresion;

  explicit Listados(int idioma = kIdiomaEspanol) : ContextoPrueba(idioma) {
    ConectarDatosMaestros(contextos.maestros, titulos, menus);
    programa.relojes.ArchivoConfiguracion = p.entorno.Archivo("VornW.cfg");
    // The proposed dates depend on this day: the month listing starts on mar/2018 and the period
    // runs from 01/03/2018 to 25/03/2018.
    p.tiempo.FijarFechaHora({2018, 3, 25, 10, 0, 0});
    auto& a = programa.shell.ajustes;
    a.DirectorioACU = "ACU\\";
    a.TablaEmpresas.Fijar(1, "EMPRESA S.A.\\Calle 1\\Emples00.dat");
    a.TablaEmpresas.Fijar(2, "OTRA\\Calle 2\\Emples01.dat");
    // Written out of name order on purpose of the list: it shows GOMEZ ANA at row 0 and PEREZ JUAN
    // at row 1.
    p.Escribir("Emples00.TXT", LineaLegajo({"PEREZ JUAN", "7", "12345", "H1"}) + "\r\n" +
                                   LineaLegajo({"GOMEZ ANA", "5", "777", "H1"}) + "\r\n");
    p.Escribir("Emples01.TXT", LineaLegajo({"ZAPATA", "9", "999", "H1"}) + "\r\n");
    p.Escribir("Horarios.Txt", prueba::TodosLosDias("0800120013001700").Registro() + "\r\n");
    // Four punches fill both shifts, 08:00 normal hours; the line of card 777 lets a test check
    // that saving one employee keeps another's punches.
    Diario("05", {prueba::Linea("12345", "05/03/18", "08:00", "00001", "E1"), prueba::Linea("12345", "05/03/18", "12:00"),
                  prueba::Linea("12345", "05/03/18", "13:00"), prueba::Linea("12345", "05/03/18", "17:00"),
                  prueba::Linea("777", "05/03/18", "09:00")});
    // A lone entry leaves column 2 of the 6th empty, where tests type the missing exit.
    Diario("06", {prueba::Linea("12345", "06/03/18", "08:10")});
    Relojes("3");
  }
  ~Listados() {
    // Collected first and deleted afterwards, through QPointer: a window destroyed along with an
    // earlier one reads as null, and deleting null does nothing. This body runs before impresion
    // and the base are destroyed.
    std::vector<QPointer<QWidget>> ventanas;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<VentanaListados*>(w) || qobject_cast<VentanaEmpresas*>(w) ||
          qobject_cast<VentanaLegajos1*>(w) || qobject_cast<VentanaFeriados*>(w) ||
          qobject_cast<VentanaDefHorario*>(w))
        ventanas.emplace_back(w);
    for (auto& w : ventanas) delete w.data();
  }
  // Takes the day as two digits: "05" gives ACU/MN180305.ACU. It returns void because ASSERT_TRUE
  // needs that.
  void Diario(const std::string& dia, const std::vector<std::string>& lineas) {
    std::filesystem::create_directories(p.temporal.Ruta() / "ACU");
    ASSERT_TRUE(EscribirLineas(p.temporal.Ruta() / "ACU" / ("MN1803" + dia + ".ACU"), lineas));
  }
  // A file that can't be read gives an empty vector, so check before using back().
  std::vector<std::string> LeerDiario(const std::string& dia) {
    return LeerLineas(p.temporal.Ruta() / "ACU" / ("MN1803" + dia + ".ACU")).value_or(std::vector<std::string>{});
  }
  // The clocks file: one clock with these options.
  void Relojes(const std::string& opciones) {
    p.Escribir("VornW.cfg", "00001^IP^9600^127.0.0.1:3001^REGIS.TXT^^^0^0^PORTON^1^" + opciones +
                                " 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n");
  }
  void Respuestas(std::vector<Respuesta> r) {
    for (auto x : r) p.dialogos.respuestas.push_back(x);
  }
  void Archivos(std::vector<std::optional<std::string>> a) {
    for (auto& x : a) p.dialogos.archivos.push_back(std::move(x));
  }
  VentanaListados& Abrir() {
    MenuProcesos(contextos.listados, impresion);
    auto* v = VentanaDeTipo<VentanaListados>();
    EXPECT_NE(v, nullptr);
    QApplication::setActiveWindow(v);
    QCoreApplication::processEvents();
    return *v;
  }
  // The month listing with `nombres` ticked, processed.
  VentanaListados& Mes(const std::vector<std::string>& nombres) {
    // The order matters: ProceseFich refuses with a message when nobody is ticked.
    VentanaListados& v = Abrir();
    v.ProcesarMesCompleto();
    Marcar(v, nombres);
    v.ProceseFich();
    return v;
  }
  // Sets each item, so employees not in `nombres` lose their tick.
  static void Marcar(VentanaListados& v, const std::vector<std::string>& nombres) {
    for (int i = 0; i < v.Emple()->count(); ++i) {
      QListWidgetItem* it = v.Emple()->item(i);
      const bool marcar = std::find(nombres.begin(), nombres.end(), Win1252DeQString(it->text())) != nombres.end();
      it->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
    }
  }
  // Rows count from 1, so in a month listing the row is the day: 5 reads grid row 4, "lun 05" in
  // column 0. A cell without an item reads as empty text.
  static std::string Celda(VentanaListados& v, int fila, int columna) {
    QTableWidgetItem* it = v.GridFM()->item(fila - 1, columna);
    return it ? Win1252DeQString(it->text()) : std::string();
  }
  static void Ir(VentanaListados& v, int fila, int columna) { v.GridFM()->setCurrentCell(fila - 1, columna); }
};

}  // namespace vw
