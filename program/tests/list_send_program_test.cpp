// Card lists as an operator sends them, against the clock simulator on a
// loopback address: "Enviar ahora" of the clocks editor and the session that
// follows, over the program's own link, then what each clock holds and what
// the session report says.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

#include <signal.h>
#include <unistd.h>
#include <utime.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "clockeditor/ui/clock_editor_window.h"
#include "clockeditor/ui/sender_window.h"
#include "lists/card_list_send.h"
#include "lists/events_send.h"
#include "platform/runtime.h"
#include "program/tests/killed_program.h"
#include "program/tests/real_program_fixture.h"
#include "session/ui/session_service.h"
#include "tools/clocksim/simulator.h"

namespace vw::prueba {
namespace {

using V = std::vector<std::string>;

constexpr const char* kAjustes = "[Idioma]\r\nSP\r\n\r\n";
constexpr const char* kFormato = "0\\ttttt dd/mm/yy hh:mm rrrrr cc";

template <typename Ventana>
Ventana* Abierta() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* v = qobject_cast<Ventana*>(w); v && v->isVisible()) return v;
  return nullptr;
}

sim::ConfiguracionReloj Reloj(sim::Modelo modelo, const std::string& serie, const std::string& letras = "") {
  sim::ConfiguracionReloj r;
  r.modelo = modelo;
  r.serie = serie;
  r.identificacion = letras;
  return r;
}

// One clock of the clocks file, on the network at `anfitrion`.
struct Registro {
  std::string serie;
  std::string lista;
  std::string eventos = "";
  std::string opciones = "3";
  std::string cacheo = "0";
};

std::string ArchivoRelojes(const std::string& anfitrion, const std::vector<Registro>& registros) {
  std::string cfg;
  for (const Registro& r : registros)
    cfg += r.serie + "^IP^9600^" + anfitrion + ":3001^REGIS.TXT^" + r.lista + "^" + r.eventos + "^" + r.cacheo +
           "^0^Reloj " + r.serie + "^1^" + r.opciones + " " + kFormato + "^\r\n";
  return cfg;
}

// The line of EnvPend.dat that marks `lista` of the clock `serie` at
// `anfitrion`, as ArchivoRelojes configures it.
std::string Marca(const std::string& serie, const std::string& lista, const std::string& anfitrion) {
  return serie + " " + lista + " IP^9600^" + anfitrion + ":3001\r\n";
}

// A list of `n` cards from 10001 on.
std::string Tarjetas(int n) {
  std::string l;
  for (int i = 1; i <= n; ++i) l += std::to_string(10000 + i) + "\r\n";
  return l;
}

// The file dated three days back, before the clock's last erase (the
// simulator's clocks were erased the day before).
void Antiguo(const std::filesystem::path& archivo) {
  const time_t antes = std::time(nullptr) - 3 * 86400;
  utimbuf u{antes, antes};
  ASSERT_EQ(::utime(archivo.c_str(), &u), 0);
}

void Escribir(VentanaConfig& v, Caja caja, const std::string& texto) {
  QLineEdit* e = v.CajaTexto(caja);
  e->setFocus();
  e->selectAll();
  QTest::keyClick(e, Qt::Key_Delete);
  QTest::keyClicks(e, QString::fromLatin1(texto.c_str()));
}

void Elegir(VentanaConfig& v, int indice) {
  QComboBox* c = v.ComboRel();
  c->setCurrentIndex(indice);
  emit c->activated(indice);
}

struct EnvioEnPrograma : ::testing::Test {
  sim::SimuladorRelojes simulador;
  std::string anfitrion;                 // of the clocks of Relojes
  std::vector<std::string> anfitriones;  // of the lines of Lineas, in turn
  std::vector<int> lineas;               // the simulator's, of the same lines

  // The clocks on one loopback address of their own (tests run side by side).
  void Relojes(std::vector<sim::ConfiguracionReloj> relojes) {
    sim::ConfiguracionLinea linea = sim::LineaTcp("");
    linea.relojes = std::move(relojes);
    const sim::LineaAbierta abierta = simulador.AgregarLineaPropia(linea);
    ASSERT_TRUE(abierta.ok) << abierta.error;
    anfitrion = linea.anfitrion;
    simulador.Iniciar();
  }
  // Clocks on several loopback addresses, one line each (two clocks behind
  // modules cannot share a line: both would answer at the modules' address).
  void Lineas(const std::vector<sim::ConfiguracionReloj>& relojes) {
    for (const sim::ConfiguracionReloj& reloj : relojes) {
      sim::ConfiguracionLinea linea = sim::LineaTcp("");
      linea.relojes = {reloj};
      const sim::LineaAbierta abierta = simulador.AgregarLineaPropia(linea);
      ASSERT_TRUE(abierta.ok) << abierta.error;
      anfitriones.push_back(linea.anfitrion);
      lineas.push_back(abierta.indice);
    }
    simulador.Iniciar();
  }
  void TearDown() override { simulador.Detener(); }

  // The program on `carpeta` (its own new folder when empty), started.
  std::unique_ptr<ProgramaReal> Programa(const std::filesystem::path& carpeta = {}) {
    auto p = std::make_unique<ProgramaReal>(carpeta);
    EXPECT_EQ(p->aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
    return p;
  }

  VentanaConfig* AbrirEditor(ProgramaReal& p) {
    p.aplicacion->menus().MenuRegistradores();
    QCoreApplication::processEvents();
    return Abierta<VentanaConfig>();
  }

  // "Comunicar" and "Comenzar", as the operator does, until the session ends.
  void Comunicar(ProgramaReal& p) {
    p.aplicacion->menus().MenuComunicar();
    QPointer<VentanaComunica> ventana = Abierta<VentanaComunica>();
    ASSERT_FALSE(ventana.isNull());
    ventana->BotonAccionar()->click();
    ASSERT_TRUE(p.Esperar([&] { return ventana.isNull() || ventana->Terminada(); }, 240000));
  }

  // The block of the clock in the last session's report.
  static V Bloque(ProgramaReal& p, const std::string& serie) {
    V bloque;
    bool dentro = false;
    for (const std::string& l : LeerLineas(p.entorno.Archivo("Reportes.lst")).value_or(V{})) {
      if (l.find("Reporte del sistema") != std::string::npos) dentro = false;
      if (l == " Registrador: " + serie) dentro = true;
      if (dentro) bloque.push_back(l);
    }
    return bloque;
  }
  static bool Tiene(const V& lineas, const std::string& linea) {
    return std::find(lineas.begin(), lineas.end(), linea) != lineas.end();
  }
  static bool Empieza(const V& lineas, const std::string& comienzo) {
    return std::any_of(lineas.begin(), lineas.end(), [&](const std::string& l) { return l.rfind(comienzo, 0) == 0; });
  }

  // The commands a clock received from the `desde`-th on that follow the
  // first one equal to `primero`.
  V Recibidos(const std::string& serie, const std::string& primero, size_t desde = 0) {
    V r;
    const auto datos = simulador.Datos(serie);
    if (!datos) return r;
    for (size_t i = desde; i < datos->comandos.size(); ++i)
      if (!r.empty() || datos->comandos[i].texto == primero) r.push_back(datos->comandos[i].texto);
    return r;
  }
  size_t CuantosRecibio(const std::string& serie) { return simulador.Datos(serie)->comandos.size(); }

  // What the clock of line `n` of Lineas holds, of two that report one serial.
  sim::DatosReloj EnLinea(size_t n, const std::string& serie) {
    sim::DatosReloj datos;
    EXPECT_TRUE(simulador.ConRelojEnLinea(lineas[n], serie, [&](sim::RelojSimulado& r) { datos = r.Datos(); }));
    return datos;
  }
};

const std::string kHabilitadosEnviado = " Archivo de habilitados enviado           : ";
const std::string kSuspendidosEnviado = " Archivo de suspendidos enviado           : ";
const std::string kEventosEnviado = " Archivo de eventos enviado               : ";

// A list of 3,000 cards, "send only when changed" (option 256) and a file
// older than the clock's last erase. "Enviar ahora" is stopped with the
// program killed after 505 cards: the clock holds those, and the mark the
// send left has the next session send the list whole all the same; the
// session after that finds it unchanged.
TEST_F(EnvioEnPrograma, a_list_cut_short_by_enviar_ahora_goes_whole_at_the_next_session) {
  ASSERT_NO_FATAL_FAILURE(Relojes({Reloj(sim::Modelo::Kora, "00123")}));
  CarpetaTemporal carpeta;
  const auto archivo = [&](const std::string& n) { return carpeta.Ruta() / n; };
  ASSERT_TRUE(ReemplazarArchivo(archivo("VornWin.ini"), kAjustes));
  ASSERT_TRUE(ReemplazarArchivo(archivo("VornW.cfg"),
                                ArchivoRelojes(anfitrion, {{.serie = "00123", .lista = "L.HAB", .opciones = "259"}})));
  ASSERT_TRUE(ReemplazarArchivo(archivo("L.HAB"), Tarjetas(3000)));
  ASSERT_NO_FATAL_FAILURE(Antiguo(archivo("L.HAB")));

  std::atomic<pid_t> programa{0};
  std::atomic<int> tarjetas{0};
  simulador.FijarBitacora([&](const std::string& t) {
    if (t.rfind("00123 <- 5", 0) == 0 && ++tarjetas == 505 && programa > 0) ::kill(programa, SIGKILL);
  });
  // The program that is killed runs in a process of its own: the test
  // below.
  ASSERT_TRUE(HijoMatado("EnvioEnProgramaHijo.enviar_ahora_of_the_card_list", carpeta.Ruta(), programa))
      << "the program was not stopped midway";
  const size_t tomadas = simulador.Datos("00123")->tarjetas["HAB"].size();
  EXPECT_GE(tomadas, 505u);
  EXPECT_LT(tomadas, 3000u);
  EXPECT_EQ(LeerArchivo(archivo("EnvPend.dat")).value_or(""), Marca("00123", "TARJETAS", anfitrion));

  {
    auto p = Programa(carpeta.Ruta());
    ASSERT_NO_FATAL_FAILURE(Comunicar(*p));
    EXPECT_EQ(simulador.Datos("00123")->tarjetas["HAB"].size(), 3000u);
    EXPECT_FALSE(std::filesystem::exists(archivo("EnvPend.dat")));
    const V bloque = Bloque(*p, "00123");
    EXPECT_TRUE(Tiene(bloque, kHabilitadosEnviado + "L.HAB"));
    EXPECT_TRUE(Tiene(bloque, " Enviado: lista de tarjetas L.HAB: 3000 tarjetas"));

    // Now whole in the clock and older than its last erase: not sent.
    const size_t antes = CuantosRecibio("00123");
    ASSERT_NO_FATAL_FAILURE(Comunicar(*p));
    EXPECT_TRUE(Recibidos("00123", "6", antes).empty());
    const V otra = Bloque(*p, "00123");
    EXPECT_FALSE(Empieza(otra, kHabilitadosEnviado));
    EXPECT_TRUE(Tiene(otra, " No realizado: L.HAB sin cambios desde el \xFAltimo borrado (ya transferido)"));
  }
}

// The child of the test above, in a process of its own: the program on the
// folder it is given, "Enviar ahora" of the card list pressed in the clocks
// editor. The parent kills it midway; run alone, it does nothing.
TEST(EnvioEnProgramaHijo, enviar_ahora_of_the_card_list) {
  const char* carpeta = CarpetaDelHijo();
  if (carpeta == nullptr) GTEST_SKIP() << "the child of a_list_cut_short_by_enviar_ahora_goes_whole_at_the_next_session";
  AppQt();
  ProgramaReal p{std::filesystem::path(carpeta)};
  if (p.aplicacion->Iniciar({}).fin != FinArranque::Iniciado) ::_exit(2);
  p.aplicacion->menus().MenuRegistradores();
  QCoreApplication::processEvents();
  if (auto* v = Abierta<VentanaConfig>()) QTest::mouseClick(v->Boton("ExcepcionesAhora"), Qt::LeftButton);
  ::_exit(0);
}

// Clocks that identify as "M5" or "M8" are R57 clocks by the connection's
// rule, and "BO" a VORN with five digits; a clock of the R57 reads no table
// header, so the cards under an unreadable one go to its table 0 too.
// "Enviar ahora" and the session that follows send each the same commands.
TEST_F(EnvioEnPrograma, each_clock_gets_its_list_in_the_form_of_the_connection_s_rule) {
  ASSERT_NO_FATAL_FAILURE(Relojes({Reloj(sim::Modelo::R57, "00201", "M5"),
                                                  Reloj(sim::Modelo::R57, "00202", "M8"),
                                                  Reloj(sim::Modelo::Vorn, "00203", "BO"),
                                                  Reloj(sim::Modelo::R57, "00204")}));
  auto p = std::make_unique<ProgramaReal>();
  p->Escribir("VornWin.ini", kAjustes);
  p->Escribir("VornW.cfg", ArchivoRelojes(anfitrion, {{.serie = "00201", .lista = "L.HAB"},
                                                      {.serie = "00202", .lista = "L.HAB"},
                                                      {.serie = "00203", .lista = "L.HAB"},
                                                      {.serie = "00204", .lista = "TX.HAB"}}));
  p->Escribir("L.HAB", "25\r\n");
  p->Escribir("TX.HAB", "TX\r\n25\r\nT1\r\n26\r\n");
  ASSERT_EQ(p->aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  const struct {
    const char* serie;
    V comandos;
    const char* tabla;
    V tarjetas;
  } casos[] = {
      {"00201", {"X3T0", "X+T00000000025", "WFFF027FF"}, "T0", {"0000000025"}},
      {"00202", {"X3T0", "X+T00000000025", "WFFF027FF"}, "T0", {"0000000025"}},
      {"00203", {"6", "500025"}, "HAB", {"00025"}},
      {"00204", {"X3T0", "X+T00000000025", "X+T00000000026", "WFFF027FF"}, "T0", {"0000000025", "0000000026"}},
  };
  VentanaConfig* v = AbrirEditor(*p);
  ASSERT_NE(v, nullptr);
  p->dialogos.respuestas.assign(4, Respuesta::Yes);  // a VORN's messages may be erased
  std::vector<size_t> antes;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(casos[i].serie);
    Elegir(*v, i);
    QTest::mouseClick(v->Boton("ExcepcionesAhora"), Qt::LeftButton);
    ASSERT_FALSE(p->dialogos.preguntas.empty());
    EXPECT_EQ(p->dialogos.preguntas.back().texto, p->aplicacion->programa().shell.textos[1424])
        << "sent whole, no line left out";
    EXPECT_EQ(Recibidos(casos[i].serie, casos[i].comandos[0]), casos[i].comandos);
    EXPECT_EQ(simulador.Datos(casos[i].serie)->tarjetas[casos[i].tabla], casos[i].tarjetas);
    antes.push_back(CuantosRecibio(casos[i].serie));
  }
  v->close();

  ASSERT_NO_FATAL_FAILURE(Comunicar(*p));
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(casos[i].serie);
    const V sesion = Recibidos(casos[i].serie, casos[i].comandos[0], antes[static_cast<size_t>(i)]);
    ASSERT_GE(sesion.size(), casos[i].comandos.size());
    EXPECT_EQ(V(sesion.begin(), sesion.begin() + static_cast<long>(casos[i].comandos.size())), casos[i].comandos);
    EXPECT_EQ(simulador.Datos(casos[i].serie)->tarjetas[casos[i].tabla], casos[i].tarjetas);
    const V bloque = Bloque(*p, casos[i].serie);
    EXPECT_FALSE(Empieza(bloque, " Aviso:")) << "nothing left out";
  }
  // A "BO" clock takes the VORN's messages with its list.
  EXPECT_FALSE(Recibidos("00203", "LM01" + std::string(20, ' '), antes[2]).empty());
}

// An NWL1 clock holds 50 cards. Before any connection the editor does not
// know it; once "Probar conexión" reached the clock ("LO"), naming a list of
// 60 cards warns at once. "Enviar ahora" says the clock took its first 50,
// as the session then says in its report.
TEST_F(EnvioEnPrograma, an_nw_clock_s_capacity_is_known_once_connected_and_said_of_each_send) {
  ASSERT_NO_FATAL_FAILURE(Relojes({Reloj(sim::Modelo::Nwl1, "00301")}));
  auto p = std::make_unique<ProgramaReal>();
  p->Escribir("VornWin.ini", kAjustes);
  p->Escribir("VornW.cfg", ArchivoRelojes(anfitrion, {{.serie = "00301", .lista = "L.HAB"}}));
  p->Escribir("L.HAB", Tarjetas(10));
  p->Escribir("N.HAB", Tarjetas(60));
  ASSERT_EQ(p->aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  const TablaTextos& t = p->aplicacion->programa().shell.textos;
  const auto avisos = [&] {
    return std::count_if(p->dialogos.preguntas.begin(), p->dialogos.preguntas.end(),
                         [&](const auto& q) { return q.texto == t[2061]; });
  };
  VentanaConfig* v = AbrirEditor(*p);
  ASSERT_NE(v, nullptr);
  Escribir(*v, Caja::Excepciones, "N.HAB");
  EXPECT_EQ(avisos(), 0) << "the clock's model is not known yet";

  QTest::mouseClick(v->Boton("Conecte"), Qt::LeftButton);
  EXPECT_EQ(p->dialogos.preguntas.back().texto, t[356]);
  EXPECT_TRUE(p->aplicacion->programa().shell.ajustes.ModelosPorSerie.Contiene("00301=NWL1"));
  Escribir(*v, Caja::Excepciones, "N.HAB");
  EXPECT_EQ(avisos(), 1);

  QTest::mouseClick(v->Boton("ExcepcionesAhora"), Qt::LeftButton);
  EXPECT_EQ(p->dialogos.preguntas.back().texto,
            t[1424] + "\r\nN.HAB: el reloj recibi\xF3 sus primeras 50 tarjetas, las que admite");
  const std::string memoria = *simulador.Memoria("00301", 0, 51 * 4);
  EXPECT_EQ(memoria.substr(49 * 4, 4), std::string("\x00\x00\x27\x42", 4)) << "card 10050";
  EXPECT_EQ(memoria.substr(50 * 4, 4), std::string(4, '\xFF'));
  // Applied: the session sends the list the editor names.
  QTest::mouseClick(v->Boton("Aceptar"), Qt::LeftButton);

  ASSERT_NO_FATAL_FAILURE(Comunicar(*p));
  const V bloque = Bloque(*p, "00301");
  EXPECT_TRUE(Tiene(bloque, kHabilitadosEnviado + "N.HAB"));
  EXPECT_TRUE(Tiene(bloque, " Aviso: N.HAB: el reloj recibi\xF3 sus primeras 50 tarjetas, las que admite"));
}

// The report's lines of the card list and the events file say what the
// clock took: nothing for a suspended list to an NW clock (said not sent),
// for a list or events file that does not exist, for a name of no kind
// (said not sent), or for events an NW clock searching personnel keeps.
TEST_F(EnvioEnPrograma, the_report_names_the_lists_a_clock_took_and_only_those) {
  ASSERT_NO_FATAL_FAILURE(Relojes({Reloj(sim::Modelo::Nwl1, "00302"), Reloj(sim::Modelo::Kora, "00303"),
                                                  Reloj(sim::Modelo::Kora, "00304"), Reloj(sim::Modelo::Kora, "00305")}));
  auto p = std::make_unique<ProgramaReal>();
  p->Escribir("VornWin.ini", kAjustes);
  p->Escribir("VornW.cfg",
              ArchivoRelojes(anfitrion, {{.serie = "00302", .lista = "S12.SUS", .eventos = "T.EVN", .cacheo = "30"},
                                         {.serie = "00303", .lista = "NOEX.HAB", .eventos = "NOEX.EVN"},
                                         {.serie = "00304", .lista = "LISTA.xSUS"},
                                         {.serie = "00305", .lista = "K.SUS", .eventos = "T.EVN"}}));
  for (const char* n : {"S12.SUS", "LISTA.xSUS", "K.SUS"}) p->Escribir(n, "12345\r\n");
  p->Escribir("T.EVN", "1A080010\r\n");
  ASSERT_EQ(p->aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  ASSERT_NO_FATAL_FAILURE(Comunicar(*p));

  for (const char* serie : {"00302", "00303", "00304"}) {
    SCOPED_TRACE(serie);
    const V bloque = Bloque(*p, serie);
    ASSERT_FALSE(bloque.empty());
    EXPECT_TRUE(Tiene(bloque, " Registraciones normales en el archivo    : REGIS.TXT"));
    EXPECT_FALSE(Empieza(bloque, kHabilitadosEnviado));
    EXPECT_FALSE(Empieza(bloque, kSuspendidosEnviado));
    EXPECT_FALSE(Empieza(bloque, kEventosEnviado));
  }
  EXPECT_TRUE(Tiene(Bloque(*p, "00302"),
                    " No realizado: S12.SUS no se envi\xF3: el reloj recibe s\xF3lo la lista de habilitadas (.HAB)"));
  EXPECT_TRUE(Tiene(Bloque(*p, "00302"), " Aviso: T.EVN no se env\xED" "a: el reloj tiene cacheo de personal"));
  EXPECT_TRUE(Tiene(Bloque(*p, "00304"), " Aviso: LISTA.xSUS no termina en .hab ni en .sus: no se envi\xF3"));
  EXPECT_EQ(simulador.Datos("00304")->tarjetas["SUS"].size(), 0u);

  // A clock that took its lists has both lines.
  const V tomo = Bloque(*p, "00305");
  EXPECT_TRUE(Tiene(tomo, kSuspendidosEnviado + "K.SUS"));
  EXPECT_TRUE(Tiene(tomo, kEventosEnviado + "T.EVN"));
}

// What "Enviar ahora" and a session do with lists a clock cannot take as
// they stand: an NW clock's cards above 32 bits are left out and named, not
// sent as other cards; an emptied list goes through "Enviar ahora" as the
// clear alone, said, while the session deletes it and sends nothing; a list
// saved in UTF-8 with its mark goes whole, first line included.
TEST_F(EnvioEnPrograma, no_card_goes_as_another_and_only_enviar_ahora_empties_a_list) {
  ASSERT_NO_FATAL_FAILURE(Relojes({Reloj(sim::Modelo::Nwl1, "00311"), Reloj(sim::Modelo::Kora, "00312"),
                                                  Reloj(sim::Modelo::Kora, "00313")}));
  auto p = std::make_unique<ProgramaReal>();
  p->Escribir("VornWin.ini", kAjustes);
  p->Escribir("VornW.cfg", ArchivoRelojes(anfitrion, {{.serie = "00311", .lista = "N.HAB"},
                                                      {.serie = "00312", .lista = "EMPTY.HAB"},
                                                      {.serie = "00313", .lista = "BOM.SUS"}}));
  p->Escribir("N.HAB", "123456789012\r\n7\r\n99999999999999999999\r\n4294967296\r\n");
  p->Escribir("EMPTY.HAB", "25\r\n");
  p->Escribir("BOM.SUS", "\xEF\xBB\xBF" "25\r\n26\r\n");
  ASSERT_EQ(p->aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  const TablaTextos& t = p->aplicacion->programa().shell.textos;
  const std::string grande = ": tarjeta mayor que las que el reloj admite (hasta 4294967294); no se envi\xF3";
  VentanaConfig* v = AbrirEditor(*p);
  ASSERT_NE(v, nullptr);
  const auto enviarAhora = [&](int indice) {
    Elegir(*v, indice);
    QTest::mouseClick(v->Boton("ExcepcionesAhora"), Qt::LeftButton);
    return p->dialogos.preguntas.empty() ? std::string() : p->dialogos.preguntas.back().texto;
  };

  EXPECT_EQ(enviarAhora(0), t[1424] + "\r\nN.HAB, l\xEDnea 1" + grande + "\r\nN.HAB, l\xEDnea 3" + grande +
                                "\r\nN.HAB, l\xEDnea 4" + grande);
  EXPECT_EQ(simulador.Datos("00311")->tarjetas["HAB"], V{"7"});

  EXPECT_EQ(enviarAhora(1), t[1424]);
  EXPECT_EQ(simulador.Datos("00312")->tarjetas["HAB"], V{"00025"});
  // The operator empties the list and saves it: a file of length 0, which
  // the button sends as the clear alone and says so.
  p->Escribir("EMPTY.HAB", "");
  const size_t antes = CuantosRecibio("00312");
  EXPECT_EQ(enviarAhora(1), t[1424] + "\r\nEMPTY.HAB no tiene ninguna tarjeta: la lista del reloj qued\xF3 vac\xED" "a.");
  EXPECT_EQ(Recibidos("00312", "6", antes), V{"6"});
  EXPECT_TRUE(simulador.Datos("00312")->tarjetas["HAB"].empty());
  // Given a card again, for the session to show it keeps it.
  p->Escribir("EMPTY.HAB", "25\r\n");
  EXPECT_EQ(enviarAhora(1), t[1424]);
  p->Escribir("EMPTY.HAB", "");

  EXPECT_EQ(enviarAhora(2), t[1424]) << "no line left out";
  EXPECT_EQ(simulador.Datos("00313")->tarjetas["SUS"], (V{"00025", "00026"}));
  v->close();

  const size_t antesSesion = CuantosRecibio("00312");
  ASSERT_NO_FATAL_FAILURE(Comunicar(*p));
  const V nw = Bloque(*p, "00311");
  EXPECT_TRUE(Tiene(nw, " Aviso: N.HAB, l\xEDnea 1" + grande));
  EXPECT_TRUE(Tiene(nw, " Aviso: N.HAB, l\xEDnea 4" + grande));
  EXPECT_TRUE(Tiene(nw, " Enviado: lista de tarjetas N.HAB: 1 tarjetas"));
  EXPECT_EQ(simulador.Datos("00311")->tarjetas["HAB"], V{"7"});
  const std::string fallas = p->Leer("FaultLog.log");
  EXPECT_NE(fallas.find("00311: Reloj 00311 - N.HAB, l\xEDnea 3" + grande), std::string::npos) << fallas;

  EXPECT_TRUE(Recibidos("00312", "6", antesSesion).empty());
  EXPECT_EQ(simulador.Datos("00312")->tarjetas["HAB"], V{"00025"});
  EXPECT_FALSE(std::filesystem::exists(p->entorno.Archivo("EMPTY.HAB")));
  EXPECT_FALSE(Empieza(Bloque(*p, "00312"), kHabilitadosEnviado));

  EXPECT_TRUE(Tiene(Bloque(*p, "00313"), " Enviado: lista de tarjetas BOM.SUS: 2 tarjetas"));
  EXPECT_EQ(fallas.find("BOM.SUS"), std::string::npos);
}

// A file that holds lines none of which can go is no list: "Enviar ahora"
// and the session send nothing of it, not even the clear, so each clock
// keeps what it holds; the box, the report and the failures log say why.
// A list saved in UTF-16 goes as the text it holds. A clock that goes
// silent partway through "Enviar ahora" is said with how far the list
// went, and logged as a session logs it.
TEST_F(EnvioEnPrograma, a_file_with_no_line_to_send_leaves_each_clock_its_own) {
  sim::ConfiguracionReloj callado = Reloj(sim::Modelo::Kora, "00344");
  callado.fallasIniciales.perderDesde = "510004";
  // The clock's replies to that card's four frames (a network clock's
  // attempts) are lost; then it answers again.
  callado.fallasIniciales.perderNumeros = {1, 3, 5, 7};
  ASSERT_NO_FATAL_FAILURE(Relojes({Reloj(sim::Modelo::Nwl1, "00341"), Reloj(sim::Modelo::Kora, "00342"),
                                                  Reloj(sim::Modelo::Kora, "00343"), callado}));
  auto p = std::make_unique<ProgramaReal>();
  p->Escribir("VornWin.ini", kAjustes);
  p->Escribir("VornW.cfg", ArchivoRelojes(anfitrion, {{.serie = "00341", .lista = "L1.HAB"},
                                                      {.serie = "00342", .lista = "L2.SUS", .eventos = "X.EVN"},
                                                      {.serie = "00343", .lista = "L3.SUS"},
                                                      {.serie = "00344", .lista = "L4.HAB"}}));
  p->Escribir("L1.HAB", "7\r\n");
  p->Escribir("L2.SUS", "25\r\n");
  p->Escribir("X.EVN", "1A080010\r\n");
  std::string utf16 = "\xFF\xFE";
  for (char ch : std::string("25\r\n26\r\n")) utf16 += std::string{ch, '\0'};
  p->Escribir("L3.SUS", utf16);
  p->Escribir("L4.HAB", Tarjetas(8));
  ASSERT_EQ(p->aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  const TablaTextos& t = p->aplicacion->programa().shell.textos;
  VentanaConfig* v = AbrirEditor(*p);
  ASSERT_NE(v, nullptr);
  const auto enviarAhora = [&](int indice, const char* boton) {
    Elegir(*v, indice);
    QTest::mouseClick(v->Boton(boton), Qt::LeftButton);
    return p->dialogos.preguntas.empty() ? std::string() : p->dialogos.preguntas.back().texto;
  };
  // What each clock holds before.
  EXPECT_EQ(enviarAhora(0, "ExcepcionesAhora"), t[1424]);
  EXPECT_EQ(enviarAhora(1, "ExcepcionesAhora"), t[1424]);
  EXPECT_EQ(enviarAhora(1, "EventosAhora"), t[1424]);
  const auto guardan = [&] {
    EXPECT_EQ(simulador.Datos("00341")->tarjetas["HAB"], V{"7"});
    EXPECT_EQ(simulador.Datos("00342")->tarjetas["SUS"], V{"00025"});
    EXPECT_EQ(simulador.Datos("00342")->eventos, V{"1A080010"});
  };
  guardan();

  p->Escribir("L1.HAB", "123456789012\r\n99999999999\r\n");
  p->Escribir("L2.SUS", "# suspendidas\r\n; planta\r\n");
  p->Escribir("X.EVN", "1A259910\r\n");
  const std::string grande = ": tarjeta mayor que las que el reloj admite (hasta 4294967294); no se envi\xF3";
  const std::string nadaL1 =
      "L1.HAB: ninguna de sus l\xEDneas puede enviarse; no se envi\xF3 nada y el reloj conserva la lista que tiene";
  const std::string nadaL2 =
      "L2.SUS: ninguna de sus l\xEDneas puede enviarse; no se envi\xF3 nada y el reloj conserva la lista que tiene";
  const std::string nadaX =
      "X.EVN: ninguna de sus l\xEDneas puede enviarse; no se envi\xF3 nada y el reloj conserva los eventos que tiene";
  const size_t antes341 = CuantosRecibio("00341"), antes342 = CuantosRecibio("00342");
  EXPECT_EQ(enviarAhora(0, "ExcepcionesAhora"),
            nadaL1 + "\r\nL1.HAB, l\xEDnea 1" + grande + "\r\nL1.HAB, l\xEDnea 2" + grande);
  EXPECT_EQ(enviarAhora(1, "ExcepcionesAhora"), nadaL2 + "\r\nL2.SUS, l\xEDnea 1: no es un n\xFAmero de tarjeta; no se "
                                                "envi\xF3\r\nL2.SUS, l\xEDnea 2: no es un n\xFAmero de tarjeta; no se envi\xF3");
  EXPECT_EQ(enviarAhora(1, "EventosAhora"), nadaX + "\r\nX.EVN, l\xEDnea 1: hora imposible; no se envi\xF3");
  EXPECT_TRUE(Recibidos("00341", "W0000", antes341).empty());
  EXPECT_TRUE(Recibidos("00342", "3", antes342).empty());
  EXPECT_TRUE(Recibidos("00342", "E0Q", antes342).empty());
  guardan();
  EXPECT_EQ(enviarAhora(2, "ExcepcionesAhora"), t[1424]) << "UTF-16 read as its text";
  EXPECT_EQ(simulador.Datos("00343")->tarjetas["SUS"], (V{"00025", "00026"}));

  // Silent from the fourth card on, through its attempts.
  EXPECT_EQ(enviarAhora(3, "ExcepcionesAhora"),
            "El env\xEDo de L4.HAB se cort\xF3: el reloj tom\xF3 3 de sus 8 tarjetas.\r\n"
            "El reloj no contest\xF3 al comando 510004.\r\n"
            "La lista del reloj queda incompleta hasta el pr\xF3ximo env\xEDo.");
  std::string fallas = p->Leer("FaultLog.log");
  EXPECT_NE(fallas.find(" : 00341: Reloj 00341 - " + nadaL1), std::string::npos) << fallas;
  EXPECT_NE(fallas.find(" : 00341: Reloj 00341 - L1.HAB, l\xEDnea 2" + grande), std::string::npos) << fallas;
  EXPECT_NE(fallas.find(" : 00342: Reloj 00342 - " + nadaX), std::string::npos) << fallas;
  // It answered three cards: its communication failed.
  EXPECT_NE(fallas.find("Falla en la comunicaci\xF3n con 00344: Reloj 00344 - el env\xEDo de la lista de tarjetas "
                        "L4.HAB se cort\xF3: el reloj no contest\xF3 al comando \"510004\" (4 intentos); el reloj "
                        "tom\xF3 3 de sus 8 tarjetas: su lista queda incompleta hasta el pr\xF3ximo env\xEDo"),
            std::string::npos)
      << fallas;
  EXPECT_EQ(fallas.find("No comunica con"), std::string::npos) << fallas;
  EXPECT_EQ(fallas.find("00343"), std::string::npos) << "sent whole";
  v->close();

  ASSERT_NO_FATAL_FAILURE(Comunicar(*p));
  guardan();
  const V nw = Bloque(*p, "00341");
  EXPECT_TRUE(Tiene(nw, " Aviso: " + nadaL1));
  EXPECT_TRUE(Tiene(nw, " Aviso: L1.HAB, l\xEDnea 1" + grande));
  EXPECT_FALSE(Empieza(nw, kHabilitadosEnviado));
  EXPECT_FALSE(Empieza(nw, " Enviado: lista de tarjetas"));
  const V kora = Bloque(*p, "00342");
  EXPECT_TRUE(Tiene(kora, " Aviso: " + nadaL2));
  EXPECT_TRUE(Tiene(kora, " Aviso: " + nadaX));
  EXPECT_FALSE(Empieza(kora, kSuspendidosEnviado));
  EXPECT_FALSE(Empieza(kora, kEventosEnviado));
  EXPECT_TRUE(Tiene(Bloque(*p, "00343"), " Enviado: lista de tarjetas L3.SUS: 2 tarjetas"));
  fallas = p->Leer("FaultLog.log");
  size_t veces = 0;
  for (size_t i = fallas.find(nadaL2); i != std::string::npos; i = fallas.find(nadaL2, i + 1)) ++veces;
  EXPECT_EQ(veces, 2u) << "the button's and the session's";
}

// "Enviar ahora" stopped partway, by the operator's Cancelar or by a clock
// that stops answering, on a KORA and on NW clocks: the box says how far
// the file went, why it stopped and that the clock's list or events are
// incomplete until the next send; the failures log says it of a clock whose
// communication failed; the clock's mark stays, so the next session sends
// the file whole although it is older than the clock's last erase, and
// takes the mark off. A list of table headers alone and an events file
// with no bell-1 event for an NW clock go as the clear alone, said.
TEST_F(EnvioEnPrograma, a_send_cancelled_or_cut_short_says_and_logs_what_the_clock_holds) {
  // A clock that answers each frame 20 ms late, as a slow line does.
  sim::ConfiguracionReloj lento = Reloj(sim::Modelo::Kora, "00361");
  lento.fallasIniciales.demoraRespuestaMs = 20;
  // Quiet from the write of its 107th card on (card 10106 at 0x01A4 was
  // the last it answered).
  sim::ConfiguracionReloj nw = Reloj(sim::Modelo::Nwm1, "00362");
  nw.fallasIniciales.silencioDesde = "W01A40000277A";
  nw.fallasIniciales.silencio = -1;
  sim::ConfiguracionReloj eventos = Reloj(sim::Modelo::Kora, "00363");
  eventos.fallasIniciales.silencioDesde = "E3A120010";
  eventos.fallasIniciales.silencio = -1;
  sim::ConfiguracionReloj nwCorto = Reloj(sim::Modelo::Nwl1, "00364");
  nwCorto.fallasIniciales.silencioDesde = "W000800002713";
  nwCorto.fallasIniciales.silencio = -1;
  ASSERT_NO_FATAL_FAILURE(Relojes({lento, nw, eventos, nwCorto, Reloj(sim::Modelo::Nwl1, "00365"),
                                                   Reloj(sim::Modelo::Kora, "00366")}));
  std::string ochoEventos;
  for (int i = 1; i <= 8; ++i) ochoEventos += std::to_string(i) + "A" + std::to_string(9 + i) + "0010\r\n";
  auto p = std::make_unique<ProgramaReal>();
  p->Escribir("VornWin.ini", kAjustes);
  // Sent by a session only when changed since the clock's last erase.
  p->Escribir("VornW.cfg", ArchivoRelojes(anfitrion, {{.serie = "00361", .lista = "C.HAB", .opciones = "259"},
                                                      {.serie = "00362", .lista = "N.HAB", .opciones = "259"},
                                                      {.serie = "00363", .lista = "", .eventos = "E.EVN",
                                                       .opciones = "515"},
                                                      {.serie = "00364", .lista = "L.HAB", .opciones = "259"},
                                                      {.serie = "00365", .lista = "", .eventos = "B.EVN"},
                                                      {.serie = "00366", .lista = "T.HAB"}}));
  for (const char* n : {"C.HAB", "N.HAB"}) p->Escribir(n, Tarjetas(400));
  p->Escribir("L.HAB", Tarjetas(8));
  p->Escribir("E.EVN", ochoEventos);
  p->Escribir("B.EVN", "1A080010\r\n");
  p->Escribir("T.HAB", "25\r\n");
  for (const char* n : {"C.HAB", "N.HAB", "L.HAB", "E.EVN"}) ASSERT_NO_FATAL_FAILURE(Antiguo(p->entorno.Archivo(n)));
  ASSERT_EQ(p->aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  const TablaTextos& t = p->aplicacion->programa().shell.textos;
  VentanaConfig* v = AbrirEditor(*p);
  ASSERT_NE(v, nullptr);
  // The operator's Cancelar in the progress window once `listo` holds.
  QTimer operador;
  std::function<bool()> listo;
  operador.setInterval(1);
  QObject::connect(&operador, &QTimer::timeout, [&] {
    if (!listo || !listo()) return;
    for (VentanaEnviador* e : v->findChildren<VentanaEnviador*>())
      if (e->isVisible()) {
        e->BotonCancelar()->click();
        listo = nullptr;
      }
  });
  operador.start();
  const auto enviarAhora = [&](int indice, const char* boton) {
    Elegir(*v, indice);
    QTest::mouseClick(v->Boton(boton), Qt::LeftButton);
    return p->dialogos.preguntas.empty() ? std::string() : p->dialogos.preguntas.back().texto;
  };
  const std::string abortada = "\r\n" + t[251] + "\r\n";
  const std::string incompleta = "La lista del reloj queda incompleta hasta el pr\xF3ximo env\xEDo.";
  const std::string incompletaLog = ": su lista queda incompleta hasta el pr\xF3ximo env\xEDo";
  const std::string cortado = "El env\xEDo de ";
  const std::string tomo = " se cort\xF3: el reloj tom\xF3 ";

  // Cancelar once the slow clock holds 106 cards: the box counts what it
  // acknowledged, and the card whose reply was due when the send stopped
  // may be in the clock too.
  listo = [&] { return simulador.Datos("00361")->tarjetas["HAB"].size() >= 106; };
  const std::string caja = enviarAhora(0, "ExcepcionesAhora");
  const size_t desde = caja.find(tomo), hasta = caja.find(" de sus 400");
  ASSERT_TRUE(desde != std::string::npos && hasta != std::string::npos) << caja;
  const std::string n = caja.substr(desde + tomo.size(), hasta - desde - tomo.size());
  const size_t tomadas = std::stoul(n);
  EXPECT_EQ(caja, cortado + "C.HAB" + tomo + n + " de sus 400 tarjetas." + abortada + incompleta);
  EXPECT_GE(tomadas + 1, 106u);
  EXPECT_LT(tomadas, 400u);
  const size_t tiene = simulador.Datos("00361")->tarjetas["HAB"].size();
  EXPECT_TRUE(tiene == tomadas || tiene == tomadas + 1) << tiene;

  // Cancelar while the NW clock keeps silent after its 106th card: it
  // cannot be asked what follows them in its memory.
  const auto quiza = [](const std::string& archivo) {
    return "\r\n" + archivo + ": tras las tarjetas que tom\xF3, el reloj puede conservar tarjetas de una lista "
                              "anterior, que siguen habilitadas hasta el pr\xF3ximo env\xEDo";
  };
  listo = [&] { return !Recibidos("00362", "W01A80000277B").empty(); };
  EXPECT_EQ(enviarAhora(1, "ExcepcionesAhora"),
            cortado + "N.HAB" + tomo + "106 de sus 400 tarjetas." + abortada + incompleta + quiza("N.HAB"));
  const V nwTiene = simulador.Datos("00362")->tarjetas["HAB"];
  ASSERT_EQ(nwTiene.size(), 106u);
  EXPECT_EQ(nwTiene.back(), "10106");

  // Clocks that stop answering after their third event or card.
  EXPECT_EQ(enviarAhora(2, "EventosAhora"),
            cortado + "E.EVN" + tomo + "3 de sus 8 eventos.\r\nEl reloj no contest\xF3 al comando E4A130010.\r\n"
                      "Los eventos del reloj quedan incompletos hasta el pr\xF3ximo env\xEDo.");
  EXPECT_EQ(simulador.Datos("00363")->eventos, (V{"1A100010", "2A110010", "3A120010"}));
  EXPECT_EQ(enviarAhora(3, "ExcepcionesAhora"),
            cortado + "L.HAB" + tomo + "3 de sus 8 tarjetas.\r\nEl reloj no contest\xF3 al comando W000C00002714.\r\n" +
                incompleta + quiza("L.HAB"));
  EXPECT_EQ(simulador.Datos("00364")->tarjetas["HAB"], (V{"10001", "10002", "10003"}));
  const std::string pendientes = Marca("00361", "TARJETAS", anfitrion) + Marca("00362", "TARJETAS", anfitrion) +
                                 Marca("00363", "EVENTOS", anfitrion) + Marca("00364", "TARJETAS", anfitrion);
  EXPECT_EQ(p->Leer("EnvPend.dat"), pendientes);

  const std::string fallas = p->Leer("FaultLog.log");
  const std::string falla = " : Falla en la comunicaci\xF3n con ";
  for (const std::string& linea :
       {falla + "00361: Reloj 00361 - el env\xEDo de la lista de tarjetas C.HAB se cort\xF3: cancelado por el "
                "operador; el reloj tom\xF3 " + n + " de sus 400 tarjetas" + incompletaLog,
        falla + "00362: Reloj 00362 - el env\xEDo de la lista de tarjetas N.HAB se cort\xF3: cancelado por el "
                "operador; el reloj tom\xF3 106 de sus 400 tarjetas" + incompletaLog,
        falla + "00363: Reloj 00363 - el env\xEDo de los eventos E.EVN se cort\xF3: el reloj no contest\xF3 al "
                "comando \"E4A130010\" (4 intentos); el reloj tom\xF3 3 de sus 8 eventos: sus eventos quedan "
                "incompletos hasta el pr\xF3ximo env\xEDo",
        falla + "00364: Reloj 00364 - el env\xEDo de la lista de tarjetas L.HAB se cort\xF3: el reloj no contest\xF3 "
                "al comando \"W000C00002714\" (4 intentos); el reloj tom\xF3 3 de sus 8 tarjetas" + incompletaLog})
    EXPECT_NE(fallas.find(linea), std::string::npos) << linea << "\n" << fallas;
  EXPECT_EQ(fallas.find("No comunica con"), std::string::npos) << fallas;

  // What holds nothing to send goes as the clear alone, said.
  EXPECT_EQ(enviarAhora(4, "EventosAhora"), t[1424]);
  p->Escribir("B.EVN", "1B080010\r\n2C090010\r\n");
  EXPECT_EQ(enviarAhora(4, "EventosAhora"),
            t[1424] + "\r\nB.EVN no tiene ning\xFAn evento del timbre 1, los \xFAnicos que el reloj guarda: el reloj "
                      "qued\xF3 sin eventos.");
  EXPECT_EQ(*simulador.Memoria("00365", 0x1A00, 5), std::string(5, '\xFF'));
  EXPECT_EQ(enviarAhora(5, "ExcepcionesAhora"), t[1424]);
  EXPECT_EQ(simulador.Datos("00366")->tarjetas["HAB"], V{"00025"});
  p->Escribir("T.HAB", "T0\r\nT1\r\n");
  EXPECT_EQ(enviarAhora(5, "ExcepcionesAhora"),
            t[1424] + "\r\nT.HAB no tiene ninguna tarjeta: la lista del reloj qued\xF3 vac\xED" "a.");
  EXPECT_TRUE(simulador.Datos("00366")->tarjetas["HAB"].empty());
  EXPECT_EQ(p->Leer("EnvPend.dat"), pendientes);
  operador.stop();
  v->close();

  // The clocks answer again; only the marks send the files, whole.
  for (const char* serie : {"00361", "00362", "00363", "00364"})
    simulador.CambiarFallas(serie, [](sim::FallasReloj& f) { f = sim::FallasReloj{}; });
  ASSERT_NO_FATAL_FAILURE(Comunicar(*p));
  EXPECT_EQ(simulador.Datos("00361")->tarjetas["HAB"].size(), 400u);
  EXPECT_EQ(simulador.Datos("00362")->tarjetas["HAB"].size(), 400u);
  EXPECT_EQ(simulador.Datos("00363")->eventos.size(), 8u);
  EXPECT_EQ(simulador.Datos("00364")->tarjetas["HAB"].size(), 8u);
  EXPECT_TRUE(Tiene(Bloque(*p, "00361"), " Enviado: lista de tarjetas C.HAB: 400 tarjetas"));
  EXPECT_TRUE(Tiene(Bloque(*p, "00363"), kEventosEnviado + "E.EVN"));
  EXPECT_FALSE(std::filesystem::exists(p->entorno.Archivo("EnvPend.dat")));
}

// Two clocks behind Ethernet modules, events sent only when changed.
// The first one's new events file of 100 lines stops where the clock is
// full, after 64 events: its mark is its own, so every next session sends
// it its file again and says it failed, while the second, unchanged, is
// told "ya transferido" and gets nothing. Once the first one's file fits,
// it goes whole, older than the last erase as it is, and the mark goes.
TEST_F(EnvioEnPrograma, each_clock_behind_a_module_keeps_its_own_pending_mark) {
  std::string eventos;
  std::vector<std::string> lineas;
  const auto dos = [](int n) { return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10); };
  for (int i = 0; i < 100; ++i) {
    lineas.push_back(std::to_string(1 + i % 7) + "A" + dos((i / 60) % 24) + dos(i % 60) + "10");
    eventos += lineas.back() + "\r\n";
  }
  sim::ConfiguracionReloj m1 = Reloj(sim::Modelo::Kora, "00321");
  m1.detrasDeModulo = true;
  sim::ConfiguracionReloj m2 = Reloj(sim::Modelo::Kora, "00322");
  m2.detrasDeModulo = true;
  ASSERT_NO_FATAL_FAILURE(Lineas({m1, m2}));
  CarpetaTemporal carpeta;
  const auto archivo = [&](const std::string& n) { return carpeta.Ruta() / n; };
  const auto registro = [](const std::string& direccion, const std::string& serie, const std::string& evn) {
    return serie + "^IP^9600^" + direccion + ":3001^REGIS.TXT^^" + evn + "^0^0^Reloj " + serie +
           " /MODULO^1^515 " + kFormato + "^\r\n";
  };
  ASSERT_TRUE(ReemplazarArchivo(archivo("VornWin.ini"), std::string("[Autom\xE1tico]\r\nIntentos= 1\r\n\r\n") +
                                                          kAjustes));
  ASSERT_TRUE(ReemplazarArchivo(archivo("VornW.cfg"), registro(anfitriones[0], "00321", "E1.EVN") +
                                                          registro(anfitriones[1], "00322", "E2.EVN")));
  ASSERT_TRUE(ReemplazarArchivo(archivo("E1.EVN"), eventos));
  ASSERT_TRUE(ReemplazarArchivo(archivo("E2.EVN"), "1A080010\r\n2A090010\r\n"));
  ASSERT_NO_FATAL_FAILURE(Antiguo(archivo("E2.EVN")));
  // A full clock refuses the next event: said as refused, with the 64 of
  // the 100 it took.
  const std::string falla = "el env\xEDo de los eventos E1.EVN se cort\xF3: el reloj rechaz\xF3 el comando \"E" +
                            lineas[64] + "\" (4 intentos); el reloj tom\xF3 64 de sus 100 eventos: sus eventos "
                            "quedan incompletos hasta el pr\xF3ximo env\xEDo";
  const std::string sinCambios = " No realizado: E2.EVN sin cambios desde el \xFAltimo borrado (ya transferido)";

  auto p = Programa(carpeta.Ruta());
  for (int sesion = 1; sesion <= 2; ++sesion) {
    SCOPED_TRACE(sesion);
    const size_t antes1 = CuantosRecibio("00321"), antes2 = CuantosRecibio("00322");
    ASSERT_NO_FATAL_FAILURE(Comunicar(*p));
    EXPECT_FALSE(Recibidos("00321", "E0Q", antes1).empty()) << "sent again";
    EXPECT_EQ(simulador.Datos("00321")->eventos.size(), 64u);
    EXPECT_TRUE(Tiene(Bloque(*p, "00321"), " Falla: " + falla));
    EXPECT_EQ(p->Leer("EnvPend.dat"), Marca("00321", "EVENTOS", anfitriones[0]));
    EXPECT_TRUE(Recibidos("00322", "E0Q", antes2).empty());
    EXPECT_TRUE(Tiene(Bloque(*p, "00322"), sinCambios));
    // Older than the clock's last erase from now on: only the mark sends it.
    ASSERT_NO_FATAL_FAILURE(Antiguo(archivo("E1.EVN")));
  }
  const std::string fallas = p->Leer("FaultLog.log");
  size_t veces = 0;
  for (size_t i = fallas.find(falla); i != std::string::npos; i = fallas.find(falla, i + 1)) ++veces;
  EXPECT_EQ(veces, 2u) << fallas;

  // The operator cuts the file to what the clock holds.
  const std::vector<std::string> cabe(lineas.begin(), lineas.begin() + 64);
  ASSERT_TRUE(ReemplazarArchivo(archivo("E1.EVN"), UnirLineas(cabe)));
  ASSERT_NO_FATAL_FAILURE(Antiguo(archivo("E1.EVN")));
  ASSERT_NO_FATAL_FAILURE(Comunicar(*p));
  EXPECT_EQ(simulador.Datos("00321")->eventos, cabe);
  EXPECT_TRUE(Tiene(Bloque(*p, "00321"), kEventosEnviado + "E1.EVN"));
  EXPECT_TRUE(Tiene(Bloque(*p, "00322"), sinCambios));
  EXPECT_FALSE(std::filesystem::exists(archivo("EnvPend.dat")));
}

// An NW clock that does not answer the end record after its last bell has
// a table that runs on into older bells: the events were not sent, the
// report and the failures log say so, and that it took both bells, and the
// mark stays.
TEST_F(EnvioEnPrograma, an_nw_events_table_without_its_end_is_not_said_sent) {
  sim::ConfiguracionReloj nw = Reloj(sim::Modelo::Nwl1, "00331");
  nw.fallasIniciales.perderDesde = "W1A0541141C0202";
  for (int n = 2; n <= 60; ++n) nw.fallasIniciales.perderNumeros.push_back(n);
  ASSERT_NO_FATAL_FAILURE(Lineas({nw}));
  anfitrion = anfitriones[0];
  auto p = std::make_unique<ProgramaReal>();
  p->Escribir("VornWin.ini", std::string("[Autom\xE1tico]\r\nIntentos= 1\r\n\r\n") + kAjustes);
  p->Escribir("VornW.cfg", ArchivoRelojes(anfitrion, {{.serie = "00331", .lista = "", .eventos = "E.EVN"}}));
  p->Escribir("E.EVN", "1A080010\r\n2A090010\r\n");
  ASSERT_EQ(p->aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  ASSERT_NO_FATAL_FAILURE(Comunicar(*p));
  const V bloque = Bloque(*p, "00331");
  EXPECT_FALSE(Empieza(bloque, kEventosEnviado));
  EXPECT_FALSE(Empieza(bloque, " Enviado: eventos"));
  EXPECT_EQ(p->Leer("EnvPend.dat"), Marca("00331", "EVENTOS", anfitrion));
  const std::string falla = "el env\xEDo de los eventos E.EVN se cort\xF3: el reloj no contest\xF3 al comando "
                            "\"W1A0AFFFFFFFFFF\" (4 intentos); el reloj tom\xF3 2 de sus 2 eventos: sus eventos "
                            "quedan incompletos hasta el pr\xF3ximo env\xEDo";
  EXPECT_TRUE(Tiene(bloque, " Falla: " + falla));
  const std::string fallas = p->Leer("FaultLog.log");
  EXPECT_NE(fallas.find("Falla en la comunicaci\xF3n con 00331: Reloj 00331 - " + falla), std::string::npos) << fallas;
}

// Two KORA report 00888, each on an address of its own, both sent L8.HAB
// (8 cards, only when changed). The clock on the first address goes quiet
// after its third card; whichever place it has in VornW.cfg, the other
// clock's whole send leaves its mark, and its next session, with the file
// older than its last erase, sends it the whole list.
struct ListaDeUnaSerieCompartida : EnvioEnPrograma, ::testing::WithParamInterface<bool> {};

TEST_P(ListaDeUnaSerieCompartida, the_cut_clock_gets_its_whole_list_at_its_next_session) {
  const bool cortadoPrimero = GetParam();
  sim::ConfiguracionReloj cortado = Reloj(sim::Modelo::Kora, "00888");
  cortado.fallasIniciales.silencioDesde = "510003";
  cortado.fallasIniciales.silencio = -1;
  ASSERT_NO_FATAL_FAILURE(Lineas({cortado, Reloj(sim::Modelo::Kora, "00888")}));
  auto p = std::make_unique<ProgramaReal>();
  p->Escribir("VornWin.ini", std::string("[Autom\xE1tico]\r\nIntentos= 1\r\n\r\n") + kAjustes);
  const std::string a = ArchivoRelojes(anfitriones[0], {{.serie = "00888", .lista = "L8.HAB", .opciones = "259"}});
  const std::string b = ArchivoRelojes(anfitriones[1], {{.serie = "00888", .lista = "L8.HAB", .opciones = "259"}});
  p->Escribir("VornW.cfg", cortadoPrimero ? a + b : b + a);
  p->Escribir("L8.HAB", Tarjetas(8));
  ASSERT_EQ(p->aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  ASSERT_NO_FATAL_FAILURE(Comunicar(*p));
  EXPECT_EQ(EnLinea(0, "00888").tarjetas["HAB"], (V{"10001", "10002", "10003"}));
  EXPECT_EQ(EnLinea(1, "00888").tarjetas["HAB"].size(), 8u);
  EXPECT_EQ(p->Leer("EnvPend.dat"), Marca("00888", "TARJETAS", anfitriones[0]));

  // The clock answers again; the file is now older than either clock's
  // last erase.
  ASSERT_TRUE(simulador.ConRelojEnLinea(lineas[0], "00888", [](sim::RelojSimulado& r) { r.Fallas() = {}; }));
  ASSERT_NO_FATAL_FAILURE(Antiguo(p->entorno.Archivo("L8.HAB")));
  const size_t antes = EnLinea(1, "00888").comandos.size();
  ASSERT_NO_FATAL_FAILURE(Comunicar(*p));
  EXPECT_EQ(EnLinea(0, "00888").tarjetas["HAB"].size(), 8u);
  // Whether the cut clock is the one now on its line cannot be told (two
  // clocks of one serial may have had their cables swapped): the other
  // clock gets the list whole once too, in this session when it comes
  // after, at its next one otherwise.
  const sim::DatosReloj otro = EnLinea(1, "00888");
  EXPECT_EQ(otro.tarjetas.at("HAB").size(), 8u);
  const bool enviadoOtraVez = std::any_of(otro.comandos.begin() + static_cast<std::ptrdiff_t>(antes),
                                          otro.comandos.end(), [](const auto& c) { return c.texto == "6"; });
  EXPECT_EQ(enviadoOtraVez, cortadoPrimero);
  if (cortadoPrimero) EXPECT_FALSE(std::filesystem::exists(p->entorno.Archivo("EnvPend.dat")));
  else EXPECT_EQ(p->Leer("EnvPend.dat"), Marca("00888", "TARJETAS*", anfitriones[1]));
}

INSTANTIATE_TEST_SUITE_P(EnUnOrdenUOtro, ListaDeUnaSerieCompartida, ::testing::Bool(),
                         [](const auto& i) { return i.param ? "cut_clock_first" : "cut_clock_second"; });

// A mark an earlier version wrote under the serial alone cannot say which
// of two clocks of that serial it was for: each gets the list whole once,
// though it is older than their last erase, and then neither again.
TEST_F(EnvioEnPrograma, a_mark_of_an_earlier_version_sends_the_list_whole_to_each_clock_of_its_serial) {
  ASSERT_NO_FATAL_FAILURE(Lineas({Reloj(sim::Modelo::Kora, "00888"), Reloj(sim::Modelo::Kora, "00888")}));
  auto p = std::make_unique<ProgramaReal>();
  p->Escribir("VornWin.ini", kAjustes);
  p->Escribir("VornW.cfg", ArchivoRelojes(anfitriones[0], {{.serie = "00888", .lista = "L8.HAB", .opciones = "259"}}) +
                               ArchivoRelojes(anfitriones[1], {{.serie = "00888", .lista = "L8.HAB", .opciones = "259"}}));
  p->Escribir("L8.HAB", Tarjetas(8));
  ASSERT_NO_FATAL_FAILURE(Antiguo(p->entorno.Archivo("L8.HAB")));
  p->Escribir("EnvPend.dat", "00888 TARJETAS\r\n");
  ASSERT_EQ(p->aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  ASSERT_NO_FATAL_FAILURE(Comunicar(*p));
  for (size_t n = 0; n < 2; ++n) EXPECT_EQ(EnLinea(n, "00888").tarjetas["HAB"].size(), 8u) << n;
  EXPECT_FALSE(std::filesystem::exists(p->entorno.Archivo("EnvPend.dat")));

  const size_t antes[] = {EnLinea(0, "00888").comandos.size(), EnLinea(1, "00888").comandos.size()};
  ASSERT_NO_FATAL_FAILURE(Comunicar(*p));
  for (size_t n = 0; n < 2; ++n) {
    const sim::DatosReloj datos = EnLinea(n, "00888");
    for (size_t i = antes[n]; i < datos.comandos.size(); ++i) EXPECT_NE(datos.comandos[i].texto, "6") << n;
  }
}

// An NWC1 clock holds an older list of 50 cards (9001 to 9050) and refuses
// the fourth card of L8.HAB: the session's report and the failures log say
// the clock took 3 of the 8 and still holds 47 cards of the older list
// after them, as its memory shows; the mark has the next session send the
// list whole.
TEST_F(EnvioEnPrograma, an_nw_list_cut_short_says_the_cards_of_the_older_list_it_still_holds) {
  sim::ConfiguracionReloj nw = Reloj(sim::Modelo::Nwc1, "00371");
  nw.fallasIniciales.nakDesde = "W000800002713";
  nw.fallasIniciales.nak = 4;  // every attempt the link gives the fourth card
  ASSERT_NO_FATAL_FAILURE(Lineas({nw}));
  std::string anterior;
  for (int i = 0; i < 50; ++i) anterior += EscrituraTarjetaNw(0, static_cast<uint32_t>(9001 + i)).substr(5);
  anterior += "FFFFFFFF";
  std::string bytes;
  for (size_t i = 0; i < anterior.size(); i += 2) bytes += static_cast<char>(std::stoi(anterior.substr(i, 2), nullptr, 16));
  ASSERT_TRUE(simulador.EscribirMemoria("00371", 0, bytes));
  auto p = std::make_unique<ProgramaReal>();
  p->Escribir("VornWin.ini", std::string("[Autom\xE1tico]\r\nIntentos= 1\r\n\r\n") + kAjustes);
  p->Escribir("VornW.cfg", ArchivoRelojes(anfitriones[0], {{.serie = "00371", .lista = "L8.HAB"}}));
  p->Escribir("L8.HAB", Tarjetas(8));
  ASSERT_EQ(p->aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  ASSERT_NO_FATAL_FAILURE(Comunicar(*p));

  const V tiene = simulador.Datos("00371")->tarjetas["HAB"];
  ASSERT_EQ(tiene.size(), 50u);
  EXPECT_EQ(V(tiene.begin(), tiene.begin() + 4), (V{"10001", "10002", "10003", "9004"}));
  const std::string quedan = "L8.HAB: tras las tarjetas que tom\xF3, el reloj conserva 47 de una lista anterior, que "
                             "siguen habilitadas hasta el pr\xF3ximo env\xEDo";
  const V bloque = Bloque(*p, "00371");
  EXPECT_TRUE(Tiene(bloque, " Aviso: " + quedan)) << ::testing::PrintToString(bloque);
  EXPECT_TRUE(Tiene(bloque, " Falla: el env\xEDo de la lista de tarjetas L8.HAB se cort\xF3: el reloj rechaz\xF3 el "
                            "comando \"W000C00002714\" (4 intentos); el reloj tom\xF3 3 de sus 8 tarjetas: su lista "
                            "queda incompleta hasta el pr\xF3ximo env\xEDo"))
      << ::testing::PrintToString(bloque);
  const std::string fallas = p->Leer("FaultLog.log");
  EXPECT_NE(fallas.find("00371: Reloj 00371 - " + quedan), std::string::npos) << fallas;
  EXPECT_EQ(p->Leer("EnvPend.dat"), Marca("00371", "TARJETAS", anfitriones[0]));

  ASSERT_NO_FATAL_FAILURE(Comunicar(*p));
  EXPECT_EQ(simulador.Datos("00371")->tarjetas["HAB"],
            (V{"10001", "10002", "10003", "10004", "10005", "10006", "10007", "10008"}));
  EXPECT_FALSE(std::filesystem::exists(p->entorno.Archivo("EnvPend.dat")));
}

// "Enviar ahora" of 8 bells to an NW clock that answers slowly, cancelled
// once the clock has the third: the table ends where the clock last heard.
// Whatever the moment of the cancel, the last write to the table is the
// end record right after the bells the clock holds, which are as many as
// the box says it took, and nothing says the table may run on.
TEST_F(EnvioEnPrograma, an_nw_events_send_cancelled_ends_the_table_where_the_clock_last_heard) {
  sim::ConfiguracionReloj nw = Reloj(sim::Modelo::Nwc1, "00381");
  nw.fallasIniciales.demoraRespuestaMs = 150;
  ASSERT_NO_FATAL_FAILURE(Lineas({nw}));
  // An older table of 20 bells, which a table left open would run into.
  std::string viejas;
  for (int i = 0; i < 20; ++i) viejas += std::string("\x41\x14\x1E\x02\x01", 5);
  viejas += std::string(5, '\xFF');
  ASSERT_TRUE(simulador.EscribirMemoria("00381", 0x1A00, viejas));
  std::string ocho;
  for (int i = 1; i <= 8; ++i) ocho += std::to_string(i % 7 + 1) + "A" + std::to_string(10 + i) + "0010\r\n";
  auto p = std::make_unique<ProgramaReal>();
  p->Escribir("VornWin.ini", kAjustes);
  p->Escribir("VornW.cfg", ArchivoRelojes(anfitriones[0], {{.serie = "00381", .lista = "", .eventos = "E.EVN"}}));
  p->Escribir("E.EVN", ocho);
  ASSERT_EQ(p->aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  VentanaConfig* v = AbrirEditor(*p);
  ASSERT_NE(v, nullptr);
  QTimer operador;
  operador.setInterval(1);
  bool cancelado = false;
  QObject::connect(&operador, &QTimer::timeout, [&] {
    if (cancelado || Recibidos("00381", EscrituraEventoNw(0x1A0A, "4A130010")).empty()) return;
    for (VentanaEnviador* e : v->findChildren<VentanaEnviador*>())
      if (e->isVisible()) {
        e->BotonCancelar()->click();
        cancelado = true;
      }
  });
  operador.start();
  Elegir(*v, 0);
  QTest::mouseClick(v->Boton("EventosAhora"), Qt::LeftButton);
  operador.stop();
  ASSERT_TRUE(cancelado);
  ASSERT_FALSE(p->dialogos.preguntas.empty());
  const std::string caja = p->dialogos.preguntas.back().texto;
  v->close();

  // The bells before the table's first end record.
  const std::string tabla = *simulador.Memoria("00381", 0x1A00, 5 * 21);
  size_t tomados = 0;
  while (tabla.substr(5 * tomados, 5) != std::string(5, '\xFF')) ++tomados;
  ASSERT_LT(tomados, 8u);
  const std::string fin = "W" + Right("0000" + Hex(static_cast<int64_t>(0x1A00 + 5 * tomados)), 4) + "FFFFFFFFFF";
  V escrituras;
  for (const std::string& c : Recibidos("00381", EscrituraEventoNw(0x1A00, "2A110010")))
    if (c.rfind("W1", 0) == 0) escrituras.push_back(c);
  ASSERT_FALSE(escrituras.empty());
  EXPECT_EQ(escrituras.back(), fin);
  EXPECT_EQ(caja, "El env\xEDo de E.EVN se cort\xF3: el reloj tom\xF3 " + std::to_string(tomados) +
                      " de sus 8 eventos.\r\n" + p->aplicacion->programa().shell.textos[251] +
                      "\r\nLos eventos del reloj quedan incompletos hasta el pr\xF3ximo env\xEDo.");
  EXPECT_EQ(p->Leer("EnvPend.dat"), Marca("00381", "EVENTOS", anfitriones[0]));
}

// An NW clock refuses the first bell of the events file, from a session and
// from the clocks editor's "Enviar ahora": both leave it the table it had,
// bell for bell (no end record goes to the table's start, which would leave
// it ringing none); the box says the clock keeps the events it had, and
// the session's report and both failures-log entries say it in one text:
// the send was cut short, why, and that the clock took none of the file's
// two events and keeps those it had.
TEST_F(EnvioEnPrograma, an_nw_clock_that_refuses_the_first_bell_keeps_its_bells_from_the_session_and_enviar_ahora) {
  const std::string primero = EscrituraEventoNw(0x1A00, "1A080010");
  sim::ConfiguracionReloj nw = Reloj(sim::Modelo::Nwl1, "00391");
  nw.fallasIniciales.rechaza = primero;
  ASSERT_NO_FATAL_FAILURE(Lineas({nw}));
  std::string anteriores;
  for (int i = 0; i < 3; ++i) anteriores += std::string("\x41\x14\x1E\x02\x01", 5);
  anteriores += std::string(5, '\xFF');
  ASSERT_TRUE(simulador.EscribirMemoria("00391", 0x1A00, anteriores));
  auto p = std::make_unique<ProgramaReal>();
  p->Escribir("VornWin.ini", std::string("[Autom\xE1tico]\r\nIntentos= 1\r\n\r\n") + kAjustes);
  p->Escribir("VornW.cfg", ArchivoRelojes(anfitriones[0], {{.serie = "00391", .lista = "", .eventos = "E.EVN"}}));
  p->Escribir("E.EVN", "1A080010\r\n2A090010\r\n");
  ASSERT_EQ(p->aplicacion->Iniciar({}).fin, FinArranque::Iniciado);

  const std::string corte = "el env\xEDo de los eventos E.EVN se cort\xF3: el reloj rechaz\xF3 el comando \"" + primero + "\"";
  const std::string conserva = "; el reloj tom\xF3 0 de sus 2 eventos y conserva los que ten\xED" "a";
  ASSERT_NO_FATAL_FAILURE(Comunicar(*p));
  const V bloque = Bloque(*p, "00391");
  const auto falla = std::find_if(bloque.begin(), bloque.end(),
                                  [&](const std::string& l) { return l.starts_with(" Falla: " + corte); });
  ASSERT_TRUE(falla != bloque.end()) << ::testing::PrintToString(bloque);
  EXPECT_TRUE(falla->ends_with(conserva)) << *falla;
  EXPECT_FALSE(Empieza(bloque, " Aviso: E.EVN: el reloj no tom\xF3 el fin de su tabla"));
  EXPECT_EQ(*simulador.Memoria("00391", 0x1A00, 20), anteriores);

  VentanaConfig* v = AbrirEditor(*p);
  ASSERT_NE(v, nullptr);
  Elegir(*v, 0);
  QTest::mouseClick(v->Boton("EventosAhora"), Qt::LeftButton);
  ASSERT_FALSE(p->dialogos.preguntas.empty());
  const std::string caja = p->dialogos.preguntas.back().texto;
  v->close();
  EXPECT_NE(caja.find("El env\xEDo de E.EVN se cort\xF3: el reloj tom\xF3 0 de sus 2 eventos."), std::string::npos)
      << caja;
  EXPECT_NE(caja.find("El reloj conserva los eventos que ten\xED" "a."), std::string::npos) << caja;
  EXPECT_EQ(*simulador.Memoria("00391", 0x1A00, 20), anteriores);
  for (const std::string& c : Recibidos("00391", primero)) EXPECT_NE(c, "W1A00FFFFFFFFFF");
  // The session's entry and "Enviar ahora"'s.
  const V fallas = LeerLineas(p->entorno.Archivo("FaultLog.log")).value_or(V{});
  EXPECT_EQ(std::count_if(fallas.begin(), fallas.end(),
                          [&](const std::string& l) {
                            return l.find("Reloj 00391 - " + corte) != std::string::npos && l.ends_with(conserva);
                          }),
            2)
      << ::testing::PrintToString(fallas);
}

}  // namespace
}  // namespace vw::prueba
