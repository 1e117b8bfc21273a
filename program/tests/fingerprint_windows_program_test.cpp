// The fingerprint windows of both generations, as the program opens them,
// after a session ran while they were open: one that reached another
// clock, and one that reached the window's own clock. The session closed
// the line the window relayed on; the window's next send connects and
// identifies its clock again, has it relay to the sensor again, and reaches
// its module. The other clock is sent nothing. The same when the window's
// clock restarted while the window sat idle: its connection dropped, and
// the next press takes the clock again. And when the clock restarts under
// the older window's save of a person: the window takes its line again at
// once and finds out what the module stored before it goes on.
#include <QAction>
#include <QCoreApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fingerprint/older_packet.h"
#include "fingerprint/person_data.h"
#include "fingerprint/person_files.h"
#include "fingerprint/template_file.h"
#include "fingerprint/ui/abm_huellas_old_window.h"
#include "fingerprint/ui/abm_huellas_window.h"
#include "program/tests/clocks_in_program.h"
#include "tools/fingersim/module.h"

namespace vw::prueba {
namespace {

struct CasoSesion {
  const char* nombre;
  Via via;
  bool propio;  // the session reaches the window's own clock, else the other one
  // The TCP addresses of the current and of the older window's test, their
  // last number aside.
  const char* actual;
  const char* anterior;
};

void PrintTo(const CasoSesion& c, std::ostream* os) { *os << c.nombre; }

// "Administrar huellas" with record 1 in hand.
void AbrirMenu(RelojesEnPrograma& r) {
  r.p->aplicacion->programa().relojes.RelojActual = 1;
  r.p->aplicacion->ventana().Accion(QStringLiteral("MenuABMHuellas"))->trigger();
  QCoreApplication::processEvents();
}

// The current generation's window opened on record 1's clock, its sensor 1
// answering; null otherwise.
VentanaABMHuellas* ActualEnSuReloj(RelojesEnPrograma& r) {
  AbrirMenu(r);
  auto* v = Abierta<VentanaABMHuellas>();
  if (!v) return nullptr;
  v->CBEquipos()->setCurrentIndex(0);
  v->ElegirEquipo(0);
  return v->Sensor(1)->isEnabled() ? v : nullptr;
}

// Since the marks, the window's clock (00881) was connected and identified
// again and told once to relay to its sensor, before the first packet; the
// other clock (00882) was sent nothing.
void SuRelojRetomado(RelojesEnPrograma& r, std::size_t antes, std::size_t antesOtro) {
  const std::vector<std::string> a881 = r.Desde("00881", antes);
  ASSERT_FALSE(a881.empty());
  EXPECT_EQ(a881.front(), "A");
  std::vector<std::string> pasos;
  for (const std::string& c : a881)
    if (c.rfind("W87", 0) == 0) pasos.push_back(c);
  EXPECT_EQ(pasos, std::vector<std::string>{"W8700FF00"});
  EXPECT_EQ(r.Desde("00882", antesOtro), std::vector<std::string>{});
}

// The older generation's window opened on record 1's clock, the five
// persons of its sensor 1 downloaded to disk and listed on the disk tab;
// null otherwise.
VentanaABMHuellasOld* AnteriorConSusPersonas(RelojesEnPrograma& r) {
  AbrirMenu(r);
  auto* v = Abierta<VentanaABMHuellasOld>();
  if (!v) return nullptr;
  v->CBEquipos()->setCurrentIndex(0);
  v->ElegirEquipo(0);
  v->SSTab1()->setCurrentIndex(1);
  v->BajarHuellas();
  QCoreApplication::processEvents();
  if (v->Grid(0)->rowCount() != 5) return nullptr;
  v->SSTab1()->setCurrentIndex(2);
  v->Actualizar();
  return v->Grid(1)->rowCount() == 5 ? v : nullptr;
}

// Person records the older module of 00881's sensor 1 was told to store.
std::size_t PersonasGuardadas(sim::SimuladorRelojes& s) {
  std::size_t n = 0;
  s.ConModuloAnterior("00881", 0, [&](sim::ModuloAnteriorSimulado& m) {
    for (const auto& k : m.Datos().paquetes) n += k.opcode == 0x1411;
  });
  return n;
}

struct HuellasTrasSesion : RelojesEnPrograma, ::testing::TestWithParam<CasoSesion> {
  void TearDown() override { Terminar(); }

  // The window's clock (record 1, with fingerprint modules) and a KORA
  // (record 2); the session of group 1 reaches one of them alone.
  void Relojes(Equipo conHuellas, const char* anfitrion) {
    conHuellas.grupo = GetParam().propio ? "1" : "2";
    ASSERT_NO_FATAL_FAILURE(Iniciar(GetParam().via, anfitrion,
                                    {conHuellas, {sim::Modelo::Kora, "00882", GetParam().propio ? "2" : "1"}}));
  }
  // Since the marks: the session left the line closed, so the window's
  // clock was identified again and told to relay to its sensor before the
  // first packet; the other clock was sent nothing.
  void SoloSuReloj(std::size_t antes, std::size_t antesOtro) { SuRelojRetomado(*this, antes, antesOtro); }
};

constexpr const char* kCampo12 = "3 0\\ttttt dd/mm/yy hh:mm rrrrr cc";

// Person 10's two templates, and its file on disk with them.
const std::vector<std::string>& Plantillas10() {
  static const std::vector<std::string> t{sim::TemplateDePrueba(301), sim::TemplateDePrueba(302)};
  return t;
}
void Persona10(const std::filesystem::path& carpeta) {
  huella::IdeEnMemoria h;
  h.Nombre = huella::NombreDeArchivo("DIEZ");
  h.Cantidad = "02";
  h.LargoRegistro = "385";
  h.Calidades = "0000";
  h.Dedos = "01";
  for (const std::string& t : Plantillas10()) h.Templates += t + "\n";
  ASSERT_TRUE(huella::ArchivosHuella(carpeta).GuardarIdeEnDisco(10, h));
}

// "Enviar huellas seleccionadas al sensor" with every disk person marked
// (person 10): what the window said, once the module holds person 10's
// templates (nothing said when it does not).
std::vector<std::string> Persona10Enviada(RelojesEnPrograma& r, VentanaABMHuellas& v) {
  v.SSTab1()->setCurrentIndex(2);
  QCoreApplication::processEvents();
  v.Boton("SelAllDisco")->click();
  r.p->dialogos.preguntas.clear();
  v.Boton("HuellasSelec")->click();
  const auto modulo = r.simulador.DatosDeModulo("00881", 0);
  const bool tiene =
      modulo && modulo->usuarios == std::map<uint32_t, std::vector<std::string>>{{10, Plantillas10()}};
  EXPECT_TRUE(tiene) << "the module holds person 10's templates alone";
  return r.Mensajes();
}

// "Enviar huellas seleccionadas al sensor" with person 10's file (two
// templates) marked.
TEST_P(HuellasTrasSesion, the_current_window_s_send_reaches_its_module_and_nothing_else) {
  ASSERT_NO_FATAL_FAILURE(Relojes({sim::Modelo::Vorn, "00881", "", kCampo12, "", "", 1}, GetParam().actual));
  VentanaABMHuellas* v = ActualEnSuReloj(*this);
  ASSERT_NE(v, nullptr);
  ASSERT_NO_FATAL_FAILURE(Persona10(p->carpeta.Ruta()));

  ASSERT_NO_FATAL_FAILURE(Sesion());
  v->activateWindow();
  const std::size_t antes = Marca("00881"), antesOtro = Marca("00882");
  EXPECT_EQ(Persona10Enviada(*this, *v), std::vector<std::string>{"Se agregaron 1 personas con sus huellas"});
  SoloSuReloj(antes, antesOtro);
  v->Cerrar();
}

// "Todas las huella del archivo" with the five persons downloaded before
// the session.
TEST_P(HuellasTrasSesion, the_older_window_s_send_reaches_its_module_and_nothing_else) {
  Equipo anterior{sim::Modelo::Vorn, "00881", "", "131075 0\\ttttt dd/mm/yy hh:mm rrrrr cc"};
  anterior.anteriores = 1;
  ASSERT_NO_FATAL_FAILURE(Relojes(anterior, GetParam().anterior));
  VentanaABMHuellasOld* v = AnteriorConSusPersonas(*this);
  ASSERT_NE(v, nullptr);

  ASSERT_NO_FATAL_FAILURE(Sesion());
  v->activateWindow();
  const std::size_t antes = Marca("00881"), antesOtro = Marca("00882");
  p->dialogos.preguntas.clear();
  v->Boton("EnviarTodasLasHuellas")->click();

  EXPECT_EQ(Mensajes(), std::vector<std::string>{"Se agregaron 5 personas con sus huellas"});
  EXPECT_EQ(PersonasGuardadas(simulador), 5u);
  SoloSuReloj(antes, antesOtro);
  v->Cerrar();
}

struct HuellasDuranteSesion : RelojesEnPrograma, ::testing::Test {
  void TearDown() override { Terminar(); }
};

// A session's window is open, counting down to its start: "Enviar huellas
// seleccionadas al sensor" sends nothing to the module nor to any clock,
// and says that a session holds the line, in a notice that waits for
// nobody. Once the session is over the same send goes.
TEST_F(HuellasDuranteSesion, a_send_while_a_session_holds_the_line_sends_nothing_and_says_why) {
  ASSERT_NO_FATAL_FAILURE(Iniciar(Via::Separadas, "127.0.179.",
                                  {{sim::Modelo::Vorn, "00881", "2", kCampo12, "", "", 1}, {sim::Modelo::Kora, "00882"}}));
  VentanaABMHuellas* v = ActualEnSuReloj(*this);
  ASSERT_NE(v, nullptr);
  ASSERT_NO_FATAL_FAILURE(Persona10(p->carpeta.Ruta()));
  v->SSTab1()->setCurrentIndex(2);
  QCoreApplication::processEvents();

  VentanaComunica* sesion = AbrirSesion();
  ASSERT_NE(sesion, nullptr);
  const std::size_t antes = Marca("00881"), antesOtro = Marca("00882");
  const std::size_t paquetes = simulador.DatosDeModulo("00881", 0)->paquetes.size();
  v->Boton("SelAllDisco")->click();
  p->dialogos.preguntas.clear();
  v->Boton("HuellasSelec")->click();
  ASSERT_EQ(p->dialogos.preguntas.size(), 1u);
  EXPECT_EQ(p->dialogos.preguntas[0].tipo, "Aviso");
  EXPECT_EQ(p->dialogos.preguntas[0].texto,
            "Hay una sesi\xF3n de comunicaciones en curso: no se envi\xF3 nada al equipo. Reintente cuando termine.");
  EXPECT_EQ(simulador.DatosDeModulo("00881", 0)->paquetes.size(), paquetes);
  EXPECT_EQ(Desde("00881", antes), std::vector<std::string>{});
  EXPECT_EQ(Desde("00882", antesOtro), std::vector<std::string>{});

  ASSERT_NO_FATAL_FAILURE(Comenzar(sesion));
  p->dialogos.preguntas.clear();
  v->Boton("HuellasSelec")->click();
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"Se agregaron 1 personas con sus huellas"});
  v->Cerrar();
}

struct HuellasTrasReinicio : RelojesEnPrograma, ::testing::Test {
  void TearDown() override { Terminar(); }
};

// "Enviar huellas seleccionadas al sensor" at the first press after the
// window's clock restarted while the window sat idle: its TCP connection
// dropped, and it relays to no sensor any more.
TEST_F(HuellasTrasReinicio, the_current_window_sends_at_the_next_press) {
  ASSERT_NO_FATAL_FAILURE(Iniciar(Via::Separadas, "127.0.191.",
                                  {{sim::Modelo::Vorn, "00881", "1", kCampo12, "", "", 1}, {sim::Modelo::Kora, "00882"}}));
  VentanaABMHuellas* v = ActualEnSuReloj(*this);
  ASSERT_NE(v, nullptr);
  ASSERT_NO_FATAL_FAILURE(Persona10(p->carpeta.Ruta()));
  ASSERT_TRUE(simulador.ReiniciarReloj("00881"));
  const std::size_t antes = Marca("00881"), antesOtro = Marca("00882");
  EXPECT_EQ(Persona10Enviada(*this, *v), std::vector<std::string>{"Se agregaron 1 personas con sus huellas"});
  SuRelojRetomado(*this, antes, antesOtro);
  v->Cerrar();
}

// "Todas las huella del archivo" at the first press after the clock
// restarted.
TEST_F(HuellasTrasReinicio, the_older_window_sends_at_the_next_press) {
  Equipo anterior{sim::Modelo::Vorn, "00881", "1", "131075 0\\ttttt dd/mm/yy hh:mm rrrrr cc"};
  anterior.anteriores = 1;
  ASSERT_NO_FATAL_FAILURE(Iniciar(Via::Separadas, "127.0.192.", {anterior, {sim::Modelo::Kora, "00882"}}));
  VentanaABMHuellasOld* v = AnteriorConSusPersonas(*this);
  ASSERT_NE(v, nullptr);

  ASSERT_TRUE(simulador.ReiniciarReloj("00881"));
  const std::size_t antes = Marca("00881"), antesOtro = Marca("00882");
  p->dialogos.preguntas.clear();
  v->Boton("EnviarTodasLasHuellas")->click();

  EXPECT_EQ(Mensajes(), std::vector<std::string>{"Se agregaron 5 personas con sus huellas"});
  EXPECT_EQ(PersonasGuardadas(simulador), 5u);
  SuRelojRetomado(*this, antes, antesOtro);
  v->Cerrar();
}

// The clock restarts under the save of person 31 (command 1411): the
// packet lost on its way, or taken and done by the module with nothing of
// its answer let out, or with its acknowledgement alone.
struct CasoCaida {
  const char* nombre;
  sim::FallasReloj::ReinicioBajoPaquete bajo;
  const char* anfitrion;
};
void PrintTo(const CasoCaida& c, std::ostream* os) { *os << c.nombre; }

struct HuellasCaidaBajoGuardado : RelojesEnPrograma, ::testing::TestWithParam<CasoCaida> {
  void TearDown() override { Terminar(); }
};

// Person `id`'s record: two fields and one fingerprint of finger 3.
std::string RegistroAnterior(uint16_t id) {
  huella::anterior::CamposPersona campos;
  campos[0] = "NOMBRE" + std::to_string(id);
  campos[1] = "APELLIDO" + std::to_string(id);
  const std::string t = sim::TemplateAnterior(id);
  const std::string bio = huella::anterior::BytesPalabra(1) +
                          huella::anterior::BytesPalabra(static_cast<uint16_t>(t.size() + 2)) +
                          huella::anterior::BytesPalabra(3) + t;
  return huella::anterior::ArmarRegistroPersona(huella::anterior::ArmarDatosPersona(id, campos), bio);
}

// "Todas las huella del archivo" with persons 31, 32 and 33 on disk, none
// of them in the module: the window takes its clock's line again (the
// clock connected, identified and told to relay once more), finds out
// whether the module stored person 31, and goes on. Each person reaches
// the module once, the count is true, and nothing else is said.
TEST_P(HuellasCaidaBajoGuardado, the_older_window_takes_its_line_again_and_stores_every_person_once) {
  Equipo anterior{sim::Modelo::Vorn, "00881", "1", "131075 0\\ttttt dd/mm/yy hh:mm rrrrr cc"};
  anterior.anteriores = 1;
  ASSERT_NO_FATAL_FAILURE(Iniciar(Via::Separadas, GetParam().anfitrion, {anterior, {sim::Modelo::Kora, "00882"}}));
  const std::vector<uint16_t> ids{31, 32, 33};
  for (uint16_t id : ids)
    ASSERT_TRUE(huella::anterior::GrabarArchivoPersona(p->carpeta.Ruta(), id, RegistroAnterior(id)));
  AbrirMenu(*this);
  auto* v = Abierta<VentanaABMHuellasOld>();
  ASSERT_NE(v, nullptr);
  v->CBEquipos()->setCurrentIndex(0);
  v->ElegirEquipo(0);
  v->SSTab1()->setCurrentIndex(2);
  v->Actualizar();
  ASSERT_EQ(v->Grid(1)->rowCount(), 3);
  ASSERT_TRUE(simulador.CambiarFallas("00881", [bajo = GetParam().bajo](sim::FallasReloj& f) {
    f.reiniciarBajoPaquete = 0x1411;
    f.bajoPaquete = bajo;
  }));

  const std::size_t antes = Marca("00881"), antesOtro = Marca("00882");
  p->dialogos.preguntas.clear();
  v->Boton("EnviarTodasLasHuellas")->click();

  EXPECT_EQ(Mensajes(), std::vector<std::string>{"Se agregaron 3 personas con sus huellas"});
  EXPECT_EQ(p->dialogos.preguntas.size(), 1u) << "no notice besides";
  std::map<uint16_t, int> guardados;
  std::map<uint16_t, sim::PersonaAnterior> personas;
  ASSERT_TRUE(simulador.ConModuloAnterior("00881", 0, [&](sim::ModuloAnteriorSimulado& m) {
    const sim::DatosModuloAnterior d = m.Datos();
    personas = d.personas;
    for (const auto& k : d.paquetes)
      if (k.opcode == 0x1411)
        ++guardados[huella::anterior::LeerDatosPersona(huella::anterior::LeerRegistroPersona(k.datos).datosPersona).id];
  }));
  EXPECT_EQ(guardados, (std::map<uint16_t, int>{{31, 1}, {32, 1}, {33, 1}})) << "each person reached the module once";
  for (uint16_t id : ids) {
    ASSERT_EQ(personas.count(id), 1u) << id;
    const auto registro = huella::anterior::LeerRegistroPersona(RegistroAnterior(id));
    EXPECT_EQ(personas.at(id).datos, registro.datosPersona) << id;
    EXPECT_EQ(personas.at(id).huellas, (std::map<uint16_t, std::string>{{3, sim::TemplateAnterior(id)}})) << id;
  }
  SuRelojRetomado(*this, antes, antesOtro);
  v->Cerrar();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, HuellasCaidaBajoGuardado,
    ::testing::Values(CasoCaida{"perdido", sim::FallasReloj::ReinicioBajoPaquete::Perdido, "127.0.201."},
                      CasoCaida{"hecho", sim::FallasReloj::ReinicioBajoPaquete::Hecho, "127.0.202."},
                      CasoCaida{"acusado", sim::FallasReloj::ReinicioBajoPaquete::Acusado, "127.0.203."}),
    [](const ::testing::TestParamInfo<CasoCaida>& i) { return std::string(i.param.nombre); });

INSTANTIATE_TEST_SUITE_P(
    Casos, HuellasTrasSesion,
    ::testing::Values(CasoSesion{"tcp_sesion_de_otro_reloj", Via::Separadas, false, "127.0.173.", "127.0.175."},
                      CasoSesion{"tcp_sesion_del_propio_reloj", Via::Separadas, true, "127.0.174.", "127.0.176."},
                      CasoSesion{"linea_compartida_sesion_de_otro_reloj", Via::Compartida, false, "", ""},
                      CasoSesion{"linea_compartida_sesion_del_propio_reloj", Via::Compartida, true, "", ""}),
    [](const ::testing::TestParamInfo<CasoSesion>& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace vw::prueba
