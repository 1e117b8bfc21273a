// The manual's walk for network clocks, taken as a new user takes it: the
// first start leaves the clock `_____` on serial port 1, the walk makes it
// the first network clock and adds the second, the clocks file is then the
// manual's sample, and the session that follows reaches both clocks of the
// simulator at its first pass and shows its report.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "clockeditor/ui/clock_editor_window.h"
#include "platform/qt/qt_text.h"
#include "program/tests/clock_editor_typing.h"
#include "platform/testing/source_folder.h"
#include "platform/text_file.h"
#include "program/tests/real_program_fixture.h"
#include "session/ui/session_service.h"
#include "tools/clocksim/simulator.h"

namespace vw::prueba {
namespace {

// The address the manual gives the simulator; this test's simulator takes
// a loopback address of its own.
constexpr const char* kDireccionManual = "127.0.0.7:3001";

sim::ConfiguracionReloj Reloj(sim::Modelo modelo, const std::string& serie, int fichadas) {
  sim::ConfiguracionReloj r;
  r.modelo = modelo;
  r.serie = serie;
  r.fichadas.cantidad = fichadas;
  return r;
}

// The lines of the sample `VornW.cfg` the manual shows after the walk: its
// indented lines that begin with a serial and "^", on the address `direccion`.
std::vector<std::string> LineasDelManual(const std::string& direccion) {
  const auto manual = LeerArchivo(CarpetaDelFuente(__FILE__) / ".." / ".." / "README.md");
  std::vector<std::string> lineas;
  if (!manual) return lineas;
  std::istringstream texto(*manual);
  for (std::string l; std::getline(texto, l);) {
    if (l.rfind("    00", 0) != 0 || l.find('^') != 9) continue;
    std::string linea = l.substr(4);
    linea.replace(linea.find(kDireccionManual), std::string(kDireccionManual).size(), direccion);
    lineas.push_back(linea);
  }
  return lineas;
}

void ElegirRed(VentanaConfig& v) {
  QComboBox* puerto = v.CajaCombo(Caja::Puerto);
  puerto->setCurrentIndex(0);
  emit puerto->activated(0);
  ASSERT_EQ(puerto->currentText(), QStringLiteral("IP"));
}

// One clock's boxes as the manual's walk fills them.
void Llenar(VentanaConfig& v, const char* serie, const char* ubicacion, const std::string& direccion) {
  Escribir(v, Caja::Serie, serie);
  Escribir(v, Caja::Ubicacion, ubicacion);
  ElegirRed(v);
  Escribir(v, Caja::Telefono, direccion.c_str());
  Escribir(v, Caja::Registraciones, "REGIS.TXT");
}

TEST(ProgramaManual, the_network_clocks_walk_gives_the_manual_s_clocks_file_and_a_session_that_reaches_both) {
  sim::SimuladorRelojes simulador;
  sim::ConfiguracionLinea linea = sim::LineaTcp("");
  linea.relojes = {Reloj(sim::Modelo::Vorn, "00123", 20), Reloj(sim::Modelo::Kora, "00124", 5)};
  const sim::LineaAbierta abierta = simulador.AgregarLineaPropia(linea);
  ASSERT_TRUE(abierta.ok) << abierta.error;
  const std::string direccion = linea.anfitrion + ":3001";
  simulador.Iniciar();

  // The first start, Spanish chosen: the program writes its one clock.
  ProgramaReal p;
  p.Escribir("VornWin.ini", "[Idioma]\r\nSP\r\n\r\n");
  ASSERT_EQ(p.aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  ASSERT_EQ(p.Leer("VornW.cfg"),
            "_____^1^9600^^VORN.TXT^^^0^0^Registrador de personal^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n");

  // Archivos > Registradores opens on that clock; the walk makes it the
  // first network clock, then adds the second.
  p.aplicacion->menus().MenuRegistradores();
  QCoreApplication::processEvents();
  VentanaConfig* v = Abierta<VentanaConfig>();
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->ComboRel()->count(), 1);
  EXPECT_EQ(v->CajaTexto(Caja::Serie)->text(), QStringLiteral("_____"));
  ASSERT_NO_FATAL_FAILURE(Llenar(*v, "00123", "Reloj uno", direccion));
  QTest::mouseClick(v->Boton("Aplicar"), Qt::LeftButton);
  QTest::mouseClick(v->Boton("Agregar"), Qt::LeftButton);
  ASSERT_NO_FATAL_FAILURE(Llenar(*v, "00124", "Reloj dos", direccion));
  QTest::mouseClick(v->Boton("Aplicar"), Qt::LeftButton);
  EXPECT_TRUE(p.dialogos.preguntas.empty()) << p.dialogos.preguntas.front().texto;
  QTest::mouseClick(v->Boton("Aceptar"), Qt::LeftButton);

  // The clocks file is the manual's sample, and holds nothing else.
  const std::vector<std::string> muestra = LineasDelManual(direccion);
  ASSERT_EQ(muestra.size(), 2u) << "the manual's sample VornW.cfg";
  ASSERT_EQ(p.Leer("VornW.cfg"), muestra[0] + "\r\n" + muestra[1] + "\r\n");

  // Comunicación > Comunicar, "Ver reporte" ticked, "Comenzar": both clocks
  // answer at the first pass and the report shows.
  p.aplicacion->menus().MenuComunicar();
  VentanaComunica* sesion = Abierta<VentanaComunica>();
  ASSERT_NE(sesion, nullptr);
  sesion->OptVerReporte()->setChecked(true);
  sesion->BotonAccionar()->click();
  ASSERT_TRUE(p.Esperar([&] { return sesion->Reportext()->isVisible(); }, 60000))
      << "no report: the session did not end at its first pass";
  EXPECT_FALSE(std::filesystem::exists(p.entorno.Archivo("FaultLog.log")));
  const std::string reporte = Win1252DeQString(sesion->Reportext()->toPlainText());
  EXPECT_NE(reporte.find("00123"), std::string::npos);
  EXPECT_NE(reporte.find("00124"), std::string::npos);
  EXPECT_EQ(sesion->windowTitle(), QStringLiteral("VORNWIN - Subsistema de comunicaciones"));
  EXPECT_EQ(LeerLineas(p.entorno.Archivo("ACU/Historic.txt")).value_or(std::vector<std::string>{}).size(), 25u);
  EXPECT_EQ(p.Leer("VornW.cfg"), muestra[0] + "\r\n" + muestra[1] + "\r\n") << "the session keeps the clocks file";
  QTest::keyClick(sesion->Reportext(), Qt::Key_Escape);
  simulador.Detener();
  EXPECT_EQ(simulador.Datos("00123")->borrados, 1);
  EXPECT_EQ(simulador.Datos("00124")->borrados, 1);
}

}  // namespace
}  // namespace vw::prueba
