// The fingerprint windows of both generations, as the program opens them,
// after a session ran while they were open: one that reached another
// clock, and one that reached the window's own clock. The session closed
// the line the window relayed on; the window's next send connects and
// identifies its clock again, has it relay to the sensor again, and reaches
// its module. The other clock is sent nothing. The same when the window's
// clock restarted while the window sat idle: its connection dropped, and
// the next press takes the clock again. And when the clock restarts under
// a command of the older window that changes the module (a person's save,
// the data that end an enrolment, a deletion, a data change): the window
// takes its line again at once, finds out what the module holds before it
// goes on, and says what came of the command once; a send whose line
// cannot be taken again says so once, in its end message.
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

#include "fingerprint/fingerprint_texts.h"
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

// The older generation's window opened on record 1's clock; null
// otherwise.
VentanaABMHuellasOld* AnteriorEnSuReloj(RelojesEnPrograma& r) {
  AbrirMenu(r);
  auto* v = Abierta<VentanaABMHuellasOld>();
  if (!v) return nullptr;
  v->CBEquipos()->setCurrentIndex(0);
  v->ElegirEquipo(0);
  return v;
}

// That window, the five persons of its sensor 1 downloaded to disk and
// listed on the disk tab; null otherwise.
VentanaABMHuellasOld* AnteriorConSusPersonas(RelojesEnPrograma& r) {
  auto* v = AnteriorEnSuReloj(r);
  if (!v) return nullptr;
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
std::string NombreDeCaida(const ::testing::TestParamInfo<CasoCaida>& i) { return i.param.nombre; }
// The three ways, each on the TCP addresses given.
auto TresCaidas(const char* perdido, const char* hecho, const char* acusado) {
  return ::testing::Values(CasoCaida{"perdido", sim::FallasReloj::ReinicioBajoPaquete::Perdido, perdido},
                           CasoCaida{"hecho", sim::FallasReloj::ReinicioBajoPaquete::Hecho, hecho},
                           CasoCaida{"acusado", sim::FallasReloj::ReinicioBajoPaquete::Acusado, acusado});
}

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

// The older window's clock 00881 (record 1, the module of its sensor 1
// holding five persons) and a KORA 00882, each on a TCP address of its
// own; the clock made to restart under a packet it relays to its module.
struct AnteriorEnPrograma : RelojesEnPrograma {
  void IniciarAnterior(const char* anfitrion) {
    Equipo anterior{sim::Modelo::Vorn, "00881", "1", "131075 0\\ttttt dd/mm/yy hh:mm rrrrr cc"};
    anterior.anteriores = 1;
    Iniciar(Via::Separadas, anfitrion, {anterior, {sim::Modelo::Kora, "00882"}});
  }
  // The older window on the clock with its five persons downloaded.
  VentanaABMHuellasOld* Abrir(const char* anfitrion) {
    IniciarAnterior(anfitrion);
    return p ? AnteriorConSusPersonas(*this) : nullptr;
  }
  // The older window on the clock, its disk tab listing the files of
  // persons 31, 32 and 33, none of them in the module.
  VentanaABMHuellasOld* ConArchivos(const char* anfitrion) {
    IniciarAnterior(anfitrion);
    if (!p) return nullptr;
    for (uint16_t id : {31, 32, 33})
      if (!huella::anterior::GrabarArchivoPersona(p->carpeta.Ruta(), id, RegistroAnterior(id))) return nullptr;
    auto* v = AnteriorEnSuReloj(*this);
    if (!v) return nullptr;
    v->SSTab1()->setCurrentIndex(2);
    v->Actualizar();
    return v->Grid(1)->rowCount() == 3 ? v : nullptr;
  }
  // The clock restarts under the next packet `opcode` (and the `veces` - 1
  // packets `opcode` after it), as `bajo` says.
  bool CaidaBajo(uint16_t opcode, sim::FallasReloj::ReinicioBajoPaquete bajo, int veces = 1) {
    return simulador.CambiarFallas("00881", [opcode, bajo, veces](sim::FallasReloj& f) {
      f.reiniciarBajoPaquete = opcode;
      f.bajoPaquete = bajo;
      f.reiniciosBajoPaquete = veces;
    });
  }
  sim::DatosModuloAnterior Modulo() {
    sim::DatosModuloAnterior d;
    simulador.ConModuloAnterior("00881", 0, [&](sim::ModuloAnteriorSimulado& m) { d = m.Datos(); });
    return d;
  }
  // Packets `opcode` the module took.
  int Tomados(uint16_t opcode) {
    const auto d = Modulo();
    return static_cast<int>(std::count_if(d.paquetes.begin(), d.paquetes.end(),
                                          [opcode](const auto& k) { return k.opcode == opcode; }));
  }
};

struct HuellasCaidaBajoGuardado : AnteriorEnPrograma, ::testing::TestWithParam<CasoCaida> {
  void TearDown() override { Terminar(); }
};

// "Todas las huella del archivo" with persons 31, 32 and 33 on disk, none
// of them in the module: the window takes its clock's line again (the
// clock connected, identified and told to relay once more), finds out
// whether the module stored person 31, and goes on. Each person reaches
// the module once, the count is true, and nothing else is said.
TEST_P(HuellasCaidaBajoGuardado, the_older_window_takes_its_line_again_and_stores_every_person_once) {
  VentanaABMHuellasOld* v = ConArchivos(GetParam().anfitrion);
  ASSERT_NE(v, nullptr);
  const std::vector<uint16_t> ids{31, 32, 33};
  ASSERT_TRUE(CaidaBajo(0x1411, GetParam().bajo));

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

// A command of the older window that changes the module, the clock
// restarting under it: the packet lost on its way, or done by the module
// with nothing of its answer let out, or with its acknowledgement alone.
// The window takes its line again once, reads back what the module holds,
// sends the command once more only where the module does not hold it, and
// says what came of it once.
struct EnrolamientoConRespuestaPerdida : AnteriorEnPrograma, ::testing::TestWithParam<CasoCaida> {
  void TearDown() override { Terminar(); }
};

// "Enrolar nueva huella" for person 7's finger 6, the clock restarting
// under the person's data (1403), which end the enrolment and store the
// person: one message, "Enrolamiento exitoso"; the person listed on the
// sensor tab with the record the module holds; the LEDs end green; the
// module holds the person once.
TEST_P(EnrolamientoConRespuestaPerdida, an_enrolment_whose_store_answer_is_lost_is_said_once_as_the_module_holds_it) {
  VentanaABMHuellasOld* v = Abrir(GetParam().anfitrion);
  ASSERT_NE(v, nullptr);
  v->SSTab1()->setCurrentIndex(0);
  v->PerId()->setText(QStringLiteral("7"));
  v->PerData(0)->setText(QStringLiteral("SIETE"));
  v->MarcarDedo(6);
  ASSERT_TRUE(simulador.ConModuloAnterior("00881", 0, [](sim::ModuloAnteriorSimulado& m) {
    m.Colocar({7, 6, {}});
    m.Colocar({7, 6, {}});
  }));
  ASSERT_TRUE(CaidaBajo(0x1403, GetParam().bajo));
  const std::size_t antes = Marca("00881"), antesOtro = Marca("00882");
  const std::size_t leds = Modulo().leds.size();
  p->dialogos.preguntas.clear();
  v->Boton("Enrolar")->click();

  // The prompt for the finger is a question that keeps only its window
  // waiting; every other word is a message.
  std::vector<std::string> dichos;
  for (const auto& q : p->dialogos.preguntas)
    if (q.tipo == "MsgBox" || q.tipo == "Preguntar") dichos.push_back(q.texto);
  EXPECT_EQ(dichos, (std::vector<std::string>{"Coloque el dedo en el sensor", "Coloque el dedo en el sensor",
                                              "Enrolamiento exitoso"}));
  const sim::DatosModuloAnterior d = Modulo();
  ASSERT_EQ(d.personas.count(7), 1u);
  huella::anterior::CamposPersona campos;
  campos[0] = "SIETE";
  EXPECT_EQ(d.personas.at(7).datos, huella::anterior::ArmarDatosPersona(7, campos));
  EXPECT_EQ(d.personas.at(7).huellas.size(), 1u);
  EXPECT_EQ(d.personas.at(7).huellas.count(6), 1u);
  EXPECT_EQ(Tomados(0x1403), 1) << "the module took the person's data once";
  const auto fila = v->Administracion().sensor.Buscar("7");
  ASSERT_TRUE(fila) << "the person is listed on the sensor tab";
  const huella::anterior::FilaPersona& f = v->Administracion().sensor.Fila(*fila);
  EXPECT_FALSE(f.sinLeer);
  EXPECT_EQ(huella::anterior::LeerRegistroPersona(f.registro).datosPersona, d.personas.at(7).datos);
  // The result's LEDs: the right one off, green, off, then both red (idle).
  ASSERT_GE(d.leds.size(), leds + 5);
  EXPECT_EQ(std::vector<sim::LedAnterior>(d.leds.end() - 5, d.leds.end()),
            (std::vector<sim::LedAnterior>{{0, 0, 0}, {0, 0, 2}, {0, 0, 0}, {0, 0, 1}, {1, 0, 1}}));
  SuRelojRetomado(*this, antes, antesOtro);
  v->Cerrar();
}

// "Borrar las huellas de esta persona" (person 2), "Borrar todas las
// huellas del sensor" and "Cambiar datos de la persona" (person 2), the
// clock restarting under the command: nothing said but the question, the
// sensor tab, its list and the person files as the module holds them.
struct CasoOrden {
  const char* nombre;
  const char* orden;  // "una", "todas" or "datos"
  sim::FallasReloj::ReinicioBajoPaquete bajo;
  const char* anfitrion;
};
void PrintTo(const CasoOrden& c, std::ostream* os) { *os << c.nombre; }

struct OrdenConRespuestaPerdida : AnteriorEnPrograma, ::testing::TestWithParam<CasoOrden> {
  void TearDown() override { Terminar(); }
};

TEST_P(OrdenConRespuestaPerdida, a_deletion_or_data_change_whose_answer_is_lost_is_done_as_the_module_holds_it) {
  const std::string orden = GetParam().orden;
  const uint16_t opcode = orden == "datos" ? 0x1414 : 0x1413;
  VentanaABMHuellasOld* v = Abrir(GetParam().anfitrion);
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(CaidaBajo(opcode, GetParam().bajo));
  const std::size_t antes = Marca("00881"), antesOtro = Marca("00882");
  p->dialogos.preguntas.clear();
  std::vector<std::string> preguntas;
  if (orden == "una") {
    v->SSTab1()->setCurrentIndex(1);
    v->Id2Clear()->setText(QStringLiteral("2"));
    p->dialogos.respuestas = {Respuesta::Yes};
    preguntas = {T()[2027]};
    v->Boton("BorrarUnaPersona")->click();
  } else if (orden == "todas") {
    v->SSTab1()->setCurrentIndex(1);
    p->dialogos.respuestas = {Respuesta::Yes};
    preguntas = {T()[2020]};
    v->Boton("BorrarTodas")->click();
  } else {
    v->SSTab1()->setCurrentIndex(0);
    v->PerId()->setText(QStringLiteral("2"));
    v->PerData(0)->setText(QStringLiteral("NUEVO"));
    v->Boton("ChangePersonData")->click();
  }

  EXPECT_EQ(Mensajes(), preguntas) << "nothing said but the question";
  const sim::DatosModuloAnterior d = Modulo();
  const huella::anterior::AdministracionHuellasAnterior& a = v->Administracion();
  if (orden == "una") {
    EXPECT_EQ(d.personas.count(2), 0u);
    EXPECT_EQ(d.personas.size(), 4u);
    EXPECT_EQ(a.sensor.Ids(), (std::vector<std::string>{"1", "3", "4", "5"}));
    EXPECT_EQ(p->Leer("FPA00881.TXT"), "Person-1.imd\r\nPerson-3.imd\r\nPerson-4.imd\r\nPerson-5.imd\r\n");
  } else if (orden == "todas") {
    EXPECT_TRUE(d.personas.empty());
    EXPECT_EQ(a.sensor.Personas(), 0);
    EXPECT_EQ(p->Leer("FPA00881.TXT"), "");
    EXPECT_EQ(a.Label6, T()[2022]);
  } else {
    huella::anterior::CamposPersona campos;
    campos[0] = "NUEVO";
    const std::string datos = huella::anterior::ArmarDatosPersona(2, campos);
    ASSERT_EQ(d.personas.count(2), 1u);
    EXPECT_EQ(d.personas.at(2).datos, datos);
    const auto archivo = huella::anterior::LeerArchivoPersona(p->carpeta.Ruta(), "Person-2.imd");
    ASSERT_TRUE(archivo);
    EXPECT_EQ(huella::anterior::LeerRegistroPersona(*archivo).datosPersona, datos);
  }
  EXPECT_EQ(Tomados(opcode), 1) << "the module took the command once";
  SuRelojRetomado(*this, antes, antesOtro);
  v->Cerrar();
}

INSTANTIATE_TEST_SUITE_P(
    Ordenes, OrdenConRespuestaPerdida,
    ::testing::Values(
        CasoOrden{"una_perdido", "una", sim::FallasReloj::ReinicioBajoPaquete::Perdido, "127.0.242."},
        CasoOrden{"una_hecho", "una", sim::FallasReloj::ReinicioBajoPaquete::Hecho, "127.0.243."},
        CasoOrden{"una_acusado", "una", sim::FallasReloj::ReinicioBajoPaquete::Acusado, "127.0.244."},
        CasoOrden{"todas_hecho", "todas", sim::FallasReloj::ReinicioBajoPaquete::Hecho, "127.0.245."},
        CasoOrden{"datos_perdido", "datos", sim::FallasReloj::ReinicioBajoPaquete::Perdido, "127.0.246."},
        CasoOrden{"datos_hecho", "datos", sim::FallasReloj::ReinicioBajoPaquete::Hecho, "127.0.232."}),
    [](const ::testing::TestParamInfo<CasoOrden>& i) { return std::string(i.param.nombre); });

INSTANTIATE_TEST_SUITE_P(Casos, EnrolamientoConRespuestaPerdida, TresCaidas("127.0.236.", "127.0.237.", "127.0.238."),
                         NombreDeCaida);

// "Todas las huella del archivo" with persons 31, 32 and 33 on disk, the
// older window's clock on TCP.
struct HuellasEnvioCortado : AnteriorEnPrograma, ::testing::Test {
  void TearDown() override { Terminar(); }
  std::size_t EnModulo() {
    const auto personas = Modulo().personas;
    return personas.count(31) + personas.count(32) + personas.count(33);
  }
};

// The clock restarts under person 31's store and under its second send,
// each time losing the packet: the module never holds 31, the send ends
// there and its one message names 31 among the persons not sent.
TEST_F(HuellasEnvioCortado, two_drops_under_one_person_name_it_among_those_not_sent) {
  VentanaABMHuellasOld* v = ConArchivos("127.0.239.");
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(CaidaBajo(0x1411, sim::FallasReloj::ReinicioBajoPaquete::Perdido, 2));
  p->dialogos.preguntas.clear();
  v->Boton("EnviarTodasLasHuellas")->click();

  const std::vector<std::string> m = Mensajes();
  ASSERT_EQ(m.size(), 1u) << ::testing::PrintToString(m);
  EXPECT_EQ(m[0].rfind("Se agregaron 0 personas con sus huellas\r\n", 0), 0u) << m[0];
  EXPECT_NE(m[0].find("\r\nNo se enviaron las personas 31, 32, 33"), std::string::npos) << m[0];
  EXPECT_EQ(m[0].find("No se supo"), std::string::npos) << m[0];
  EXPECT_EQ(EnModulo(), 0u);
  v->Cerrar();
}

// The clock restarted while the window sat idle and now drops every
// connection at its first frame: the window cannot take its line again.
// That is said once, in the send's end message, in the program's language.
struct HuellasEnvioSinLinea : HuellasEnvioCortado, ::testing::WithParamInterface<const char*> {};

TEST_P(HuellasEnvioSinLinea, a_line_that_cannot_be_taken_again_is_said_once_in_the_end_message) {
  idioma = GetParam();
  VentanaABMHuellasOld* v = ConArchivos(idioma == "SP" ? "127.0.240." : "127.0.241.");
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(simulador.ReiniciarReloj("00881"));
  ASSERT_TRUE(simulador.CambiarFallas("00881", [](sim::FallasReloj& f) { f.cortarConexion = 1000; }));
  p->dialogos.preguntas.clear();
  v->Boton("EnviarTodasLasHuellas")->click();

  const std::vector<std::string> m = Mensajes();
  ASSERT_EQ(m.size(), 1u) << ::testing::PrintToString(m);
  const std::string inicio = "Se agregaron 0 personas con sus huellas\r\nEnv\xEDo interrumpido: ";
  ASSERT_EQ(m[0].rfind(inicio, 0), 0u) << m[0];
  const std::string porque = m[0].substr(inicio.size(), m[0].find("\r\n", inicio.size()) - inicio.size());
  EXPECT_TRUE(porque.rfind(T()[texto_huella::SinConexion], 0) == 0 ||
              porque.rfind(T()[texto_huella::SinIdentificacion], 0) == 0)
      << porque;
  EXPECT_EQ(m[0], inicio + porque + "\r\nNo se enviaron las personas 31, 32, 33");
  EXPECT_EQ(EnModulo(), 0u);
  ASSERT_TRUE(simulador.CambiarFallas("00881", [](sim::FallasReloj& f) { f.cortarConexion = 0; }));
  v->Cerrar();
}

INSTANTIATE_TEST_SUITE_P(Idiomas, HuellasEnvioSinLinea, ::testing::Values("SP", "PT"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

INSTANTIATE_TEST_SUITE_P(Casos, HuellasCaidaBajoGuardado, TresCaidas("127.0.201.", "127.0.202.", "127.0.203."),
                         NombreDeCaida);

INSTANTIATE_TEST_SUITE_P(
    Casos, HuellasTrasSesion,
    ::testing::Values(CasoSesion{"tcp_sesion_de_otro_reloj", Via::Separadas, false, "127.0.173.", "127.0.175."},
                      CasoSesion{"tcp_sesion_del_propio_reloj", Via::Separadas, true, "127.0.174.", "127.0.176."},
                      CasoSesion{"linea_compartida_sesion_de_otro_reloj", Via::Compartida, false, "", ""},
                      CasoSesion{"linea_compartida_sesion_del_propio_reloj", Via::Compartida, true, "", ""}),
    [](const ::testing::TestParamInfo<CasoSesion>& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace vw::prueba
