// The windows that act on a clock they name, as the program opens them,
// after another clock was reached meanwhile (by a session, by "Probar
// conexión" in the clocks editor, by the parametrization window): what
// they send goes to their own clock only, in that clock's form, on its own
// line. Two clocks of different models share a serial line (a
// pseudo-terminal), or each has a TCP address of its own.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "clockeditor/ui/clock_editor_window.h"
#include "fingerprint/ui/abm_huellas_window.h"
#include "parameters/technician_code.h"
#include "parameters/ui/console24_window.h"
#include "parameters/ui/parame_window.h"
#include "platform/qt/qt_text.h"
#include "program/tests/clock_editor_typing.h"
#include "program/tests/clocks_in_program.h"
#include "punches/capture_safekeeping.h"
#include "punches/unerased_record.h"
#include "session/ui/session_service.h"
#include "tools/clocksim/simulator.h"

namespace vw::prueba {
namespace {

enum class Alcance { Sesion, Conecte, Parame };

struct Caso {
  const char* nombre;
  Via via;
  Alcance alcance;
  const char* anfitrion;  // the TCP addresses of the test, its last number aside
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

struct TrasOtroReloj : RelojesEnPrograma, ::testing::TestWithParam<Caso> {
  void TearDown() override { Terminar(); }
  void Alcanzar(int fila) {
    switch (GetParam().alcance) {
      case Alcance::Sesion: return Sesion();
      case Alcance::Conecte: return Conecte(fila);
      case Alcance::Parame: return LeidoEnParame(fila);
    }
  }
};

// A saved-once record with one punch the clock may still hold.
void RegistroGuardado(const Entorno& entorno, const std::string& serie) {
  FichadasSinBorrar r;
  r.serie = serie;
  FichadaLeida f;
  f.identidad = serie + " 14/06/24 08:00 00042 20";
  f.sello = "06140800";
  r.quedadas.push_back({ResumenFichada(f), true});
  ASSERT_TRUE(GuardarSinBorrar(entorno, r));
}

bool PuedeVolver(const Entorno& entorno, const std::string& serie) {
  const auto r = SinBorrarDe(entorno, serie);
  return r && !r->quedadas.empty() && !r->quedadas.front().anterior;
}

using ConsolaTrasOtroReloj = TrasOtroReloj;

constexpr const char* kCampo12 = "3 0\\ttttt dd/mm/yy hh:mm rrrrr cc";

// The console on KORA 00851; a VORN with ten card digits, 00852, is
// reached. The console's
// minimum time goes to 00851 at the KORA's address, a card in its five
// digits, and its date and time marks 00851's record of punches saved
// alone, named by its own serial.
TEST_P(ConsolaTrasOtroReloj, sends_to_its_own_clock_in_its_form_on_its_line) {
  ASSERT_NO_FATAL_FAILURE(Iniciar(GetParam().via, GetParam().anfitrion,
                                  {{sim::Modelo::Kora, "00851", "2"},
                                   {sim::Modelo::Vorn, "00852", "1", kCampo12, "AX"}}));
  VentanaParame* v = Consola(0);
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(v->ModoTecnico());
  ASSERT_NO_FATAL_FAILURE(Alcanzar(1));
  v->activateWindow();
  RegistroGuardado(p->entorno, "00851");
  RegistroGuardado(p->entorno, "00852");

  const std::size_t antes1 = Marca("00851"), antes2 = Marca("00852");
  p->dialogos.textos = {std::string("5")};
  v->Boton(QStringLiteral("TMEF"))->click();
  EXPECT_EQ(Mensajes().back(), T()[991]);
  p->dialogos.textos = {std::string("123")};
  v->Boton(QStringLiteral("Habili1"))->click();
  p->dialogos.textos = {std::string("01/06/2024 08:00")};
  v->Boton(QStringLiteral("FecHor"))->click();
  EXPECT_EQ(Mensajes().back(), T()[896]);

  const std::vector<std::string> a851 = Desde("00851", antes1);
  EXPECT_NE(std::find(a851.begin(), a851.end(), "WA02505"), a851.end());
  EXPECT_NE(std::find(a851.begin(), a851.end(), "500123"), a851.end());
  EXPECT_EQ(std::count_if(a851.begin(), a851.end(), [](const std::string& c) { return c.rfind("124", 0) == 0; }), 1);
  EXPECT_EQ(std::find(a851.begin(), a851.end(), "W902505"), a851.end());
  EXPECT_EQ(Desde("00852", antes2), std::vector<std::string>{});

  EXPECT_TRUE(PuedeVolver(p->entorno, "00851"));
  EXPECT_FALSE(PuedeVolver(p->entorno, "00852"));
  const std::string trace = p->Leer("Trace.Txt");
  EXPECT_NE(trace.find("Reloj 00851 puesto en hora"), std::string::npos) << trace;
  EXPECT_EQ(trace.find("Reloj 00852 puesto en hora"), std::string::npos) << trace;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ConsolaTrasOtroReloj,
    ::testing::Values(Caso{"linea_compartida_tras_sesion", Via::Compartida, Alcance::Sesion, ""},
                      Caso{"linea_compartida_tras_conecte", Via::Compartida, Alcance::Conecte, ""},
                      Caso{"tcp_separados_tras_sesion", Via::Separadas, Alcance::Sesion, "127.0.52."},
                      Caso{"tcp_separados_tras_conecte", Via::Separadas, Alcance::Conecte, "127.0.53."}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

struct ConsolaTrasReemplazo : RelojesEnPrograma, ::testing::TestWithParam<Caso> {
  void TearDown() override { Terminar(); }
};

// The console on KORA 00851; then a VORN answers at that number (the clock
// was replaced), and "Probar conexión" of the clocks editor reaches 00851
// and leaves the connection identified as the VORN. The
// console's command, built for the KORA it read, is sent nothing, and the
// console says which clock answers there.
TEST_P(ConsolaTrasReemplazo, a_command_after_its_clock_answered_as_another_model_elsewhere_is_sent_nothing) {
  ASSERT_NO_FATAL_FAILURE(
      Iniciar(GetParam().via, GetParam().anfitrion, {{sim::Modelo::Kora, "00851"}, {sim::Modelo::Vorn, "00852"}}));
  VentanaParame* v = Consola(0);
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(v->ModoTecnico());
  ASSERT_TRUE(simulador.ConReloj("00851", [](sim::RelojSimulado& r) { r.CambiarIdentificacion("A5"); }));
  ASSERT_NO_FATAL_FAILURE(Conecte(0));
  v->activateWindow();

  const std::size_t antes = Marca("00851");
  p->dialogos.textos = {std::string("5")};
  v->Boton(QStringLiteral("TMEF"))->click();
  ASSERT_FALSE(Mensajes().empty());
  EXPECT_NE(Mensajes().back().find("contesta el equipo 00851 (A5)"), std::string::npos) << Mensajes().back();
  EXPECT_EQ(Desde("00851", antes), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ConsolaTrasReemplazo,
    ::testing::Values(Caso{"linea_compartida", Via::Compartida, Alcance::Conecte, ""},
                      Caso{"tcp_separados", Via::Separadas, Alcance::Conecte, "127.0.177."}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

using Consola24TrasOtroReloj = TrasOtroReloj;

// Each PX's configuration block told apart by its bytes.
std::string Bloque(char byte) { return std::string(64, byte); }

// The 24-bit console on PX 00701 (type "1"); PX 00703 is reached. "Enviar
// Configuracion desde Pantalla" with the listing as read gives 00701 its
// own block back, and 00703 nothing.
TEST_P(Consola24TrasOtroReloj, sends_back_its_own_clocks_block) {
  ASSERT_NO_FATAL_FAILURE(Iniciar(GetParam().via, GetParam().anfitrion,
                                  {{sim::Modelo::Px, "00701", "2", "3 1\\ttttt dd/mm/yy hh:mm rrrrr cc"},
                                   {sim::Modelo::Px, "00703", "1"}}));
  ASSERT_TRUE(simulador.EscribirMemoria("00701", 0xFFF000, Bloque('\x11')));
  ASSERT_TRUE(simulador.EscribirMemoria("00703", 0xFFF000, Bloque('\x33')));
  VentanaParamePX* px = Consola24(0);
  ASSERT_NE(px, nullptr);
  ASSERT_EQ(px->Listado()->toPlainText().split(QLatin1Char('\n')).size(), 9);

  ASSERT_NO_FATAL_FAILURE(Alcanzar(1));
  const std::size_t antes3 = Marca("00703");
  px->Boton(QStringLiteral("Bgc"))->click();
  EXPECT_EQ(px->Estado()->text(), QStringLiteral("Comunicacion lograda"));
  EXPECT_EQ(simulador.Memoria("00701", 0xFFF000, 64), Bloque('\x11'));
  EXPECT_EQ(simulador.Memoria("00703", 0xFFF000, 64), Bloque('\x33'));
  for (const std::string& c : Desde("00703", antes3)) EXPECT_NE(c.substr(0, 1), "W") << c;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Consola24TrasOtroReloj,
    ::testing::Values(Caso{"linea_compartida_tras_parame", Via::Compartida, Alcance::Parame, ""},
                      Caso{"linea_compartida_tras_conecte", Via::Compartida, Alcance::Conecte, ""},
                      Caso{"tcp_separados_tras_parame", Via::Separadas, Alcance::Parame, "127.0.54."},
                      Caso{"tcp_separados_tras_conecte", Via::Separadas, Alcance::Conecte, "127.0.55."}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

using AccionesTrasOtroReloj = TrasOtroReloj;

// The clocks editor on KORA 00851, connected; then the technician console,
// open on a VORN with ten card digits, 00852, reads its information (the
// connection identifies 00852). The editor's buttons send 00851 its
// minimum time at the KORA's address, its time (marking its own record of
// punches saved) and its card list in its five digits, without the
// question a VORN's list is sent with.
TEST_P(AccionesTrasOtroReloj, the_clocks_editor_sends_to_its_clock_in_its_form_on_its_line) {
  ASSERT_NO_FATAL_FAILURE(Iniciar(GetParam().via, GetParam().anfitrion,
                                  {{sim::Modelo::Kora, "00851", "1", kCampo12, "", "A.HAB"},
                                   {sim::Modelo::Vorn, "00852", "1", kCampo12, "AX"}}));
  p->Escribir("A.HAB", "123\r\n");
  VentanaParame* consola = Consola(1);
  ASSERT_NE(consola, nullptr);
  ASSERT_TRUE(consola->ModoTecnico());
  VentanaConfig* editor = Editor(0);
  ASSERT_NE(editor, nullptr);
  QTest::mouseClick(editor->Boton("Conecte"), Qt::LeftButton);
  ASSERT_EQ(Mensajes().back(), T()[356]);
  consola->Boton(QStringLiteral("Variables"))->click();
  ASSERT_TRUE(consola->Log()->toPlainText().contains(QStringLiteral("00852")))
      << consola->Log()->toPlainText().toStdString();
  RegistroGuardado(p->entorno, "00851");
  RegistroGuardado(p->entorno, "00852");

  const std::size_t antes1 = Marca("00851"), antes2 = Marca("00852");
  Escribir(*editor, Caja::Tmef, "15");
  QTest::mouseClick(editor->Boton("EnviarTmef"), Qt::LeftButton);
  EXPECT_EQ(Mensajes().back(), T()[991]);
  QTest::mouseClick(editor->Boton("PonerEnHora"), Qt::LeftButton);
  EXPECT_EQ(Mensajes().back(), T()[896]);
  const std::size_t preguntas = p->dialogos.preguntas.size();
  QTest::mouseClick(editor->Boton("ExcepcionesAhora"), Qt::LeftButton);
  EXPECT_EQ(Mensajes().back(), T()[1424]);
  for (std::size_t i = preguntas; i < p->dialogos.preguntas.size(); ++i)
    EXPECT_EQ(p->dialogos.preguntas[i].texto.find(T()[1440]), std::string::npos);

  const std::vector<std::string> a851 = Desde("00851", antes1);
  EXPECT_NE(std::find(a851.begin(), a851.end(), "WA0250F"), a851.end());
  EXPECT_EQ(std::find(a851.begin(), a851.end(), "W90250F"), a851.end());
  auto hora = [](const std::string& c) { return c.rfind("1", 0) == 0 && c.size() == 14; };
  EXPECT_EQ(std::count_if(a851.begin(), a851.end(), hora), 1);
  EXPECT_NE(std::find(a851.begin(), a851.end(), "500123"), a851.end());
  EXPECT_EQ(Desde("00852", antes2), std::vector<std::string>{});
  EXPECT_TRUE(PuedeVolver(p->entorno, "00851"));
  EXPECT_FALSE(PuedeVolver(p->entorno, "00852"));
  editor->close();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, AccionesTrasOtroReloj,
    ::testing::Values(Caso{"linea_compartida_tras_parame", Via::Compartida, Alcance::Parame, ""},
                      Caso{"tcp_separados_tras_parame", Via::Separadas, Alcance::Parame, "127.0.56."}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

using RelevoTrasOtroReloj = TrasOtroReloj;

// The fingerprint window relays VORN 00861's line to its sensor; another
// clock, KORA 00862, is reached. The keep-alive goes to 00861 on a line
// they share, and takes no line opened to 00862's address; closing the
// window gives 00861 back its line, on 00861's own line. 00862 is sent
// nothing.
TEST_P(RelevoTrasOtroReloj, closing_the_fingerprint_window_restores_its_own_clock) {
  ASSERT_NO_FATAL_FAILURE(Iniciar(GetParam().via, GetParam().anfitrion,
                                  {{sim::Modelo::Vorn, "00861", "1", kCampo12, "", "", 1},
                                   {sim::Modelo::Kora, "00862", "1"}}));
  p->aplicacion->ventana().Accion(QStringLiteral("MenuABMHuellas"))->trigger();
  QCoreApplication::processEvents();
  auto* huellas = Abierta<VentanaABMHuellas>();
  ASSERT_NE(huellas, nullptr);
  huellas->CBEquipos()->setCurrentIndex(0);
  huellas->ElegirEquipo(0);
  ASSERT_TRUE(huellas->Sensor(1)->isEnabled());
  ASSERT_NO_FATAL_FAILURE(Alcanzar(1));

  const std::size_t antes1 = Marca("00861"), antes2 = Marca("00862");
  const std::size_t mensajes = Mensajes().size();
  huellas->MantenerVivo();
  EXPECT_EQ(Desde("00861", antes1),
            GetParam().via == Via::Compartida ? std::vector<std::string>{"W000000"} : std::vector<std::string>{});
  huellas->Cerrar();
  QCoreApplication::processEvents();
  std::vector<std::string> pasos;
  for (const std::string& c : Desde("00861", antes1))
    if (c.rfind("W87", 0) == 0) pasos.push_back(c);
  EXPECT_EQ(pasos, (std::vector<std::string>{"W8700FF000000", "W870000000000"}));
  EXPECT_EQ(Desde("00862", antes2), std::vector<std::string>{});
  EXPECT_EQ(Mensajes().size(), mensajes) << Mensajes().back();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RelevoTrasOtroReloj,
    ::testing::Values(Caso{"linea_compartida_tras_conecte", Via::Compartida, Alcance::Conecte, ""},
                      Caso{"tcp_separados_tras_conecte", Via::Separadas, Alcance::Conecte, "127.0.57."},
                      Caso{"tcp_separados_tras_parame", Via::Separadas, Alcance::Parame, "127.0.58."}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

struct ParametrosDeModulos : RelojesEnPrograma, ::testing::Test {
  void TearDown() override { Terminar(); }
};

// Two VORN clocks behind Ethernet modules, each on its own address: the
// clocks editor keeps each one's parameter sets under its own serial (not
// the modules' common address, which would give one clock's set to the
// other), and sends each its own set back.
TEST_F(ParametrosDeModulos, each_clock_behind_a_module_gets_its_own_parameter_set_back) {
  Equipo a{sim::Modelo::Vorn, "00871"}, b{sim::Modelo::Vorn, "00872"};
  a.modulo = b.modulo = true;
  ASSERT_NO_FATAL_FAILURE(Iniciar(Via::Separadas, "127.0.59.", {a, b}));
  p->Escribir("ParametrosASalvartipo1.dat", "9018        2\r\n");
  p->Escribir("ParametrosASalvartipo2.dat", "9020        2\r\n");
  ASSERT_TRUE(simulador.EscribirMemoria("00871", 0x9018, "\x0A\x0B"));
  ASSERT_TRUE(simulador.EscribirMemoria("00872", 0x9018, "\x1A\x1B"));
  for (int fila : {0, 1}) {
    VentanaConfig* editor = Editor(fila);
    ASSERT_NE(editor, nullptr);
    editor->Boton("GetParm")->click();
    editor->close();
  }
  EXPECT_EQ(p->Leer("S00871.pr1"), "90180A0B\r\n");
  EXPECT_EQ(p->Leer("S00872.pr1"), "90181A1B\r\n");

  ASSERT_TRUE(simulador.EscribirMemoria("00871", 0x9018, std::string(2, '\0')));
  VentanaConfig* editor = Editor(0);
  ASSERT_NE(editor, nullptr);
  editor->Boton("SendParm")->click();
  EXPECT_EQ(Mensajes().back(), T()[1424]);
  EXPECT_EQ(simulador.Memoria("00871", 0x9018, 2), std::string("\x0A\x0B"));
  EXPECT_EQ(simulador.Memoria("00872", 0x9018, 2), std::string("\x1A\x1B"));
  editor->close();
}

// Parameter sets an earlier version saved under the modules' common
// address (S99999.pr1, .pr2) are sent back to the only clock behind a
// module, as its own. With two such clocks they may be either's: the
// clock is sent nothing, and the message names the file and says how to
// send it when it is known to be this clock's, which then works.
struct ParametrosComunesDeModulos : RelojesEnPrograma, ::testing::TestWithParam<int> {
  void TearDown() override { Terminar(); }
};

TEST_P(ParametrosComunesDeModulos, the_set_kept_under_the_modules_address_goes_only_to_the_only_clock_behind_a_module) {
  const bool uno = GetParam() == 1;
  Equipo a{sim::Modelo::Vorn, "00873"}, b{sim::Modelo::Vorn, "00874"};
  a.modulo = b.modulo = true;
  ASSERT_NO_FATAL_FAILURE(Iniciar(Via::Separadas, uno ? "127.0.131." : "127.0.132.",
                                  uno ? std::vector<Equipo>{a} : std::vector<Equipo>{a, b}));
  p->Escribir("S99999.pr1", "90180A0B\r\n");
  p->Escribir("S99999.pr2", "90200C\r\n");
  VentanaConfig* editor = Editor(0);
  ASSERT_NE(editor, nullptr);
  const std::size_t antes = Marca("00873");
  editor->Boton("SendParm")->click();
  std::vector<std::string> escrituras;
  for (const std::string& c : Desde("00873", antes))
    if (c.rfind("W90", 0) == 0) escrituras.push_back(c);
  if (uno) {
    EXPECT_EQ(Mensajes().back(), T()[1424]);
    EXPECT_EQ(escrituras, (std::vector<std::string>{"W90180A0B", "W90200C"}));
  } else {
    EXPECT_NE(Mensajes().back().find("No existe el archivo S00873.pr1. S99999.pr1,"), std::string::npos)
        << Mensajes().back();
    EXPECT_NE(Mensajes().back().find("Si sabe que es de este reloj, c\xF3pielo con el nombre S00873.pr1 y "
                                     "env\xED" "elo otra vez."),
              std::string::npos)
        << Mensajes().back();
    EXPECT_TRUE(escrituras.empty());
    for (const char* n : {"1", "2"})
      std::filesystem::copy_file(p->entorno.Archivo(std::string("S99999.pr") + n),
                                 p->entorno.Archivo(std::string("S00873.pr") + n));
    const std::size_t luego = Marca("00873");
    editor->Boton("SendParm")->click();
    escrituras.clear();
    for (const std::string& c : Desde("00873", luego))
      if (c.rfind("W90", 0) == 0) escrituras.push_back(c);
    EXPECT_EQ(Mensajes().back(), T()[1424]);
    EXPECT_EQ(escrituras, (std::vector<std::string>{"W90180A0B", "W90200C"}));
  }
  editor->close();
}

INSTANTIATE_TEST_SUITE_P(Relojes, ParametrosComunesDeModulos, ::testing::Values(1, 2));

// A session of the session window with a clock behind a module whose punch
// file is named for separation by its own serial: the separator splits it
// by that serial's separation file.
using SeparacionDeModulos = ParametrosDeModulos;

TEST_F(SeparacionDeModulos, a_session_splits_the_punch_file_of_a_clock_behind_a_module_by_its_own_serial) {
  Equipo a{sim::Modelo::Vorn, "00875"};
  a.modulo = true;
  a.archivo = "SEP00875.TXT";
  ASSERT_NO_FATAL_FAILURE(Iniciar(Via::Separadas, "127.0.133.", {a}));
  for (uint64_t tarjeta : {500, 501, 502})
    ASSERT_TRUE(simulador.AgregarFichada("00875", sim::Fichada{tarjeta, 2024, 6, 14, 8, 0, "20"}));
  p->Escribir("SEP00875.SEP", "File:EMPRESA.TXT\r\n500\r\n501\r\n");
  ASSERT_NO_FATAL_FAILURE(Sesion());
  auto lineas = [&](const std::string& nombre) {
    return LeerLineas(p->entorno.Archivo(nombre)).value_or(std::vector<std::string>{});
  };
  EXPECT_EQ(lineas("EMPRESA.TXT").size(), 2u);
  EXPECT_EQ(lineas("SEP00875.SIN").size(), 1u);
  EXPECT_TRUE(simulador.Datos("00875")->fichadas.empty());
}

}  // namespace
}  // namespace vw::prueba
