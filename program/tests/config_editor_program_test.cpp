// The clocks editor as the program opens it, against the clock simulator on
// a loopback address: its buttons reach the clock in hand over the
// program's own link, and open the punch-code translation, the separation
// editor and the Ethernet module programmer without losing the editor's work.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "app/ui/configuraciones_window.h"
#include "app/ui/tests/dialog_test_context.h"
#include "clockeditor/ui/clock_editor_window.h"
#include "clockeditor/ui/ethernet_window.h"
#include "clockeditor/ui/translation_window.h"
#include "platform/qt/qt_text.h"
#include "program/tests/clock_editor_typing.h"
#include "program/tests/groups_window_typing.h"
#include "program/tests/real_program_fixture.h"
#include "punches/ui/separator_window.h"
#include "reports/ui/report_window.h"
#include "session/ui/session_service.h"
#include "tools/clocksim/simulator.h"

namespace vw::prueba {
namespace {

constexpr const char* kAjustes = "[Idioma]\r\nSP\r\n\r\n";

sim::ConfiguracionReloj Reloj(sim::Modelo modelo, const std::string& serie) {
  sim::ConfiguracionReloj r;
  r.modelo = modelo;
  r.serie = serie;
  return r;
}

struct EditorEnPrograma : ::testing::Test {
  sim::SimuladorRelojes simulador;
  std::unique_ptr<ProgramaReal> p;
  std::string anfitrion;

  // Each test on its own loopback address (the tests run side by side).
  void Iniciar(const std::string& opcionesPrimero = "3") {
    sim::ConfiguracionLinea linea = sim::LineaTcp("");
    linea.relojes = {Reloj(sim::Modelo::Kora, "00123"), Reloj(sim::Modelo::Vrn8, "00124")};
    const sim::LineaAbierta abierta = simulador.AgregarLineaPropia(linea);
    ASSERT_TRUE(abierta.ok) << abierta.error;
    anfitrion = linea.anfitrion;
    simulador.Iniciar();
    p = std::make_unique<ProgramaReal>();
    p->Escribir("VornWin.ini", kAjustes);
    const std::string telefono = anfitrion + ":3001";
    p->Escribir("VornW.cfg",
                "00123^IP^9600^" + telefono + "^REGIS.TXT^^^0^0^Kora^1^" + opcionesPrimero +
                    " 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n" +
                "00124^IP^9600^" + telefono + "^REGIS.TXT^^^0^0^Vrn8^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n");
    ASSERT_EQ(p->aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  }
  void TearDown() override {
    p.reset();
    simulador.Detener();
  }


  VentanaConfig* AbrirEditor() {
    p->aplicacion->menus().MenuRegistradores();
    QCoreApplication::processEvents();
    return Abierta<VentanaConfig>();
  }
  std::vector<std::string> Comandos(const std::string& serie) {
    std::vector<std::string> r;
    const auto datos = simulador.Datos(serie);
    if (datos) for (const auto& c : datos->comandos) r.push_back(c.texto);
    return r;
  }
  const std::vector<DialogosGuionados::Pregunta>& Preguntas() { return p->dialogos.preguntas; }
  std::string UltimoMensaje() { return Preguntas().empty() ? std::string() : Preguntas().back().texto; }
  const TablaTextos& T() { return p->aplicacion->programa().shell.textos; }
  void UnaLecturaConservaLosCambios(const std::function<void()>& leer);
};

void Elegir(VentanaConfig& v, int indice) {
  QComboBox* c = v.ComboRel();
  c->setCurrentIndex(indice);
  emit c->activated(indice);
}

TEST_F(EditorEnPrograma, the_settings_buttons_send_each_model_s_commands_over_the_network) {
  ASSERT_NO_FATAL_FAILURE(Iniciar());
  VentanaConfig* v = AbrirEditor();
  ASSERT_NE(v, nullptr);
  Escribir(*v, Caja::Cacheo, "100");
  QTest::mouseClick(v->Boton("EnviarCacheo"), Qt::LeftButton);
  EXPECT_EQ(UltimoMensaje(), T()[885]);
  Escribir(*v, Caja::Tmef, "15");
  QTest::mouseClick(v->Boton("EnviarTmef"), Qt::LeftButton);
  EXPECT_EQ(UltimoMensaje(), T()[991]);
  ASSERT_GE(Comandos("00123").size(), 2u);
  EXPECT_EQ(Comandos("00123").rbegin()[1], "WA00064");
  EXPECT_EQ(Comandos("00123").back(), "WA0250F");

  Elegir(*v, 1);
  Escribir(*v, Caja::Tmef, "15");
  QTest::mouseClick(v->Boton("EnviarTmef"), Qt::LeftButton);
  ASSERT_FALSE(Comandos("00124").empty());
  EXPECT_EQ(Comandos("00124").back(), "W90250F");

  // Out of range: refused with a message, nothing reaches the clock.
  const size_t antes = Comandos("00124").size();
  for (const char* malo : {"-5", "12.5", "abc"}) {
    Escribir(*v, Caja::Tmef, malo);
    QTest::mouseClick(v->Boton("EnviarTmef"), Qt::LeftButton);
    EXPECT_EQ(Comandos("00124").size(), antes) << malo;
  }
  Capturar(*v, "editor_en_programa");
  // The commits of the actions reached memory only; the file is as it was.
  EXPECT_EQ(p->Leer("VornW.cfg").find("^15^"), std::string::npos);
}

TEST_F(EditorEnPrograma, its_buttons_open_the_other_windows_and_keep_the_editor_s_work) {
  ASSERT_NO_FATAL_FAILURE(Iniciar());
  VentanaConfig* v = AbrirEditor();
  ASSERT_NE(v, nullptr);
  Escribir(*v, Caja::Ubicacion, "Sin aplicar");

  QTest::mouseClick(v->Boton("VerTraduCod"), Qt::LeftButton);
  VentanaTraduCod* traduccion = Abierta<VentanaTraduCod>();
  ASSERT_NE(traduccion, nullptr);
  EXPECT_EQ(traduccion->Grid()->currentColumn(), 1);
  Capturar(*traduccion, "traducod_en_programa");
  traduccion->close();
  EXPECT_EQ(v->CajaTexto(Caja::Ubicacion)->text(), QStringLiteral("Sin aplicar"));
  EXPECT_TRUE(v->Editor().HayCambiosConfiguracion());

  // A network port: the modem button is the module programmer, which opens
  // on the clock's address.
  QTest::mouseClick(v->Boton("EditModem"), Qt::LeftButton);
  VentanaInitEth* modulo = Abierta<VentanaInitEth>();
  ASSERT_NE(modulo, nullptr);
  EXPECT_EQ(modulo->IPAddr(0)->text(), QStringLiteral("127"));
  EXPECT_EQ(modulo->IPAddr(3)->text().toStdString(), anfitrion.substr(anfitrion.rfind('.') + 1));
  Capturar(*modulo, "initeth_en_programa");
  modulo->close();
  EXPECT_EQ(v->CajaTexto(Caja::Telefono)->text().toStdString(), anfitrion + ":3001");

  // A punch file of the clock's separation shows "Editar archivo de
  // separación", which opens the separation editor of that clock.
  Escribir(*v, Caja::Registraciones, "SEP00123.TXT");
  ASSERT_TRUE(v->Boton("EditSep")->isVisible());
  QTest::mouseClick(v->Boton("EditSep"), Qt::LeftButton);
  VentanaSeparado* separado = Abierta<VentanaSeparado>();
  ASSERT_NE(separado, nullptr);
  EXPECT_EQ(separado->Modo(), 1);
  EXPECT_EQ(separado->Serie(), "00123");
  separado->close();
  EXPECT_EQ(v->CajaTexto(Caja::Ubicacion)->text(), QStringLiteral("Sin aplicar"));
}

// A communication started, or Listados opened, while the editor is open
// reads the clocks file again (`leer`): the editor's changes not applied
// stay as they were typed, and the clocks it left alone follow the file at
// its next look (once a second), here a location another program wrote
// meanwhile.
void EditorEnPrograma::UnaLecturaConservaLosCambios(const std::function<void()>& leer) {
  ASSERT_NO_FATAL_FAILURE(Iniciar());
  VentanaConfig* v = AbrirEditor();
  ASSERT_NE(v, nullptr);
  Escribir(*v, Caja::Ubicacion, "Sin aplicar");
  std::string archivo = p->Leer("VornW.cfg");
  archivo.replace(archivo.find("^Vrn8^"), 6, "^Vrn8 norte^");
  p->Escribir("VornW.cfg", archivo);
  const std::size_t preguntas = Preguntas().size();
  leer();
  EXPECT_TRUE(p->Esperar([&] { return v->ComboRel()->itemText(1) == QStringLiteral("00124 : Vrn8 norte"); }, 60000));
  EXPECT_EQ(v->CajaTexto(Caja::Ubicacion)->text(), QStringLiteral("Sin aplicar"));
  EXPECT_EQ(v->ComboRel()->itemText(0), QStringLiteral("00123 : Sin aplicar"));
  EXPECT_TRUE(v->Editor().HayCambiosConfiguracion());
  EXPECT_EQ(Preguntas().size(), preguntas) << Preguntas().back().texto;
}

TEST_F(EditorEnPrograma, a_session_started_meanwhile_keeps_the_editor_s_changes) {
  UnaLecturaConservaLosCambios([this] { p->aplicacion->menus().MenuComunicar(); });
  if (auto* sesion = Abierta<VentanaComunica>()) sesion->BotonCancelar()->click();
}

TEST_F(EditorEnPrograma, listados_opened_meanwhile_keeps_the_editor_s_changes) {
  UnaLecturaConservaLosCambios([this] {
    p->aplicacion->menus().MenuProcesos();
    if (auto* listados = Abierta<VentanaListados>()) listados->activateWindow();
  });
  if (auto* listados = Abierta<VentanaListados>()) listados->close();
}

// The configuration groups written from Archivos > Configuraciones are this
// program's own write: the clocks editor's next save takes them for what the
// file holds, not for another copy's change.
TEST_F(EditorEnPrograma, the_groups_window_s_write_is_no_change_by_another_copy) {
  ASSERT_NO_FATAL_FAILURE(Iniciar());
  VentanaConfig* v = AbrirEditor();
  ASSERT_NE(v, nullptr);
  Escribir(*v, Caja::Ubicacion, "Puerta");

  ASSERT_TRUE(CambiarGrupo(*p, 0, 2));
  const std::string conGrupos = p->Leer("VornW.cfg");
  ASSERT_NE(conGrupos.find("^Kora^ 3^"), std::string::npos) << conGrupos;

  const size_t preguntas = Preguntas().size();
  QTest::mouseClick(v->Boton("Aplicar"), Qt::LeftButton);
  for (size_t i = preguntas; i < Preguntas().size(); ++i)
    EXPECT_EQ(Preguntas()[i].texto.find("mientras se editaba"), std::string::npos) << Preguntas()[i].texto;
  const std::string despues = p->Leer("VornW.cfg");
  EXPECT_NE(despues.find("^Puerta^ 3^"), std::string::npos) << despues;
}

// Two clocks writing one punch file, the first with options a session
// refuses: the editor says so when that clock is shown, and no box writes
// a number over them, neither its own nor the other clock's encryption box.
TEST_F(EditorEnPrograma, options_that_cannot_be_read_are_said_and_never_rewritten) {
  ASSERT_NO_FATAL_FAILURE(Iniciar("1e300"));
  VentanaConfig* v = AbrirEditor();
  ASSERT_NE(v, nullptr);
  const std::string aviso = "Las opciones del reloj 00123 (Kora) (\"1e300\") no son un n\xFAmero entero de 0 a "
                            "524287: este editor no las cambia";
  ASSERT_TRUE(p->Esperar([&] { return UltimoMensaje().rfind(aviso, 0) == 0; }, 60000)) << UltimoMensaje();
  for (int i = 0; i < kCasillasOpciones; ++i) EXPECT_FALSE(v->Filtro(i)->isChecked()) << i;
  Capturar(*v, "editor_opciones_ilegibles");

  const size_t antes = Preguntas().size();
  v->Filtro(kCasillaEncriptado)->click();
  EXPECT_FALSE(v->Filtro(kCasillaEncriptado)->isChecked());
  ASSERT_EQ(Preguntas().size(), antes + 1);
  EXPECT_EQ(UltimoMensaje().rfind(aviso, 0), 0u) << UltimoMensaje();

  Elegir(*v, 1);
  v->Filtro(kCasillaEncriptado)->click();
  EXPECT_TRUE(v->Filtro(kCasillaEncriptado)->isChecked());
  EXPECT_EQ(UltimoMensaje().rfind(aviso, 0), 0u) << "the other clock of the file is named: " << UltimoMensaje();
  QTest::mouseClick(v->Boton("Aplicar"), Qt::LeftButton);
  const std::string archivo = p->Leer("VornW.cfg");
  EXPECT_NE(archivo.find("^Kora^1^1e300 0\\ttttt dd/mm/yy hh:mm rrrrr cc^"), std::string::npos) << archivo;
  EXPECT_NE(archivo.find("^Vrn8^1^131 0\\ttttt dd/mm/yy hh:mm rrrrr cc^"), std::string::npos) << archivo;
}

}  // namespace
}  // namespace vw::prueba
