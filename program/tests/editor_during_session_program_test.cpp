// The clocks editor used while a session communicates: the editor edits a
// copy of its own, and the session reads and writes only the saved table
// and VornW.cfg. A clock deleted, a serial corrected, a field edited and a
// clock added meanwhile stay whole in the editor (Aplicar writes nothing
// while the session runs), what the session learns of a clock (the serial
// a "_____" clock reports, its type) is saved for that clock and reaches
// the editor where the operator left it alone, the session communicates
// with every saved clock whatever the editor holds, and Aplicar after the
// session writes exactly the operator's edits over what the session saved.
// The editor's questions hold no session.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "clockeditor/editor_texts.h"
#include "platform/qt/qt_text.h"
#include "platform/text_file.h"
#include "program/tests/clock_editor_typing.h"
#include "program/tests/groups_window_typing.h"
#include "program/tests/clocks_in_program.h"
#include "program/tests/waiting_boxes.h"

namespace vw::prueba {
namespace {

using V = std::vector<std::string>;

constexpr const char* kTipo0 = "3 0\\ttttt dd/mm/yy hh:mm rrrrr cc";
constexpr const char* kTipo1 = "3 1\\ttttt dd/mm/yy hh:mm rrrrr cc";

struct EditorEnSesion : RelojesEnPrograma, ::testing::Test {
  std::string anfitrion;

  void TearDown() override {
    CerrarCajas();
    Terminar();
  }
  void Empezar(const std::string& host, const std::vector<Equipo>& equipos) {
    anfitrion = host;
    ASSERT_NO_FATAL_FAILURE(Iniciar(Via::Separadas, host, equipos));
  }
  // `n` punches in clock `serie`, each record of its stream a little late,
  // so that the session works on it for a while, running window events.
  void Fichadas(const std::string& serie, int n) {
    for (int i = 0; i < n; ++i)
      ASSERT_TRUE(simulador.AgregarFichada(serie, sim::Fichada{5000u + static_cast<uint64_t>(i), 2024, 6, 14, 8,
                                                               i % 60, "20"}));
    ASSERT_TRUE(simulador.CambiarFallas(serie, [n](sim::FallasReloj& f) {
      f.demorasDesde = "0";
      f.demoras.assign(static_cast<size_t>(n) + 2, 15);
    }));
  }
  // The clock's punch stream has begun since `marca`.
  bool Transmite(const std::string& serie, size_t marca) {
    const V r = Desde(serie, marca);
    return std::find(r.begin(), r.end(), "0") != r.end();
  }
  // The session read every punch of the clock and erased them.
  bool Vaciado(const std::string& serie) {
    const auto d = simulador.Datos(serie);
    return d && d->fichadas.empty() && d->borrados >= 1;
  }
  // The line VornW.cfg gives the clock `lugar` of the test (from 1).
  std::string Linea(int lugar, const std::string& serie, const std::string& campo12, const std::string& ubicacion,
                    const std::string& tmef = "0", const std::string& archivo = "") {
    return serie + "^IP^9600^" + anfitrion + std::to_string(lugar) + ":3001^" +
           (archivo.empty() ? "R" + serie + ".TXT" : archivo) + "^^^0^" + tmef + "^" + ubicacion + "^1^" + campo12 +
           "^\r\n";
  }
  std::string Archivo() { return p->Leer("VornW.cfg"); }
  static void Elegir(VentanaConfig& v, int fila) {
    v.ComboRel()->setCurrentIndex(fila);
    emit v.ComboRel()->activated(fila);
  }
  static V Selector(const VentanaConfig& v) {
    V r;
    for (int i = 0; i < v.ComboRel()->count(); ++i) r.push_back(Win1252DeQString(v.ComboRel()->itemText(i)));
    return r;
  }
  static std::string Texto(const VentanaConfig& v, Caja caja) { return Win1252DeQString(v.CajaTexto(caja)->text()); }
  void Pulsar(VentanaConfig& v, const char* boton, std::deque<Respuesta> respuestas = {}) {
    p->dialogos.respuestas = std::move(respuestas);
    QTest::mouseClick(v.Boton(boton), Qt::LeftButton);
  }
  // A clock typed into the editor's boxes: a network clock of its own.
  void LlenarReloj(VentanaConfig& v, const std::string& serie, const std::string& ubicacion, int lugar) {
    Escribir(v, Caja::Serie, serie);
    Escribir(v, Caja::Ubicacion, ubicacion);
    Escribir(v, Caja::Puerto, "IP");
    Escribir(v, Caja::Telefono, anfitrion + std::to_string(lugar) + ":3001");
    Escribir(v, Caja::Registraciones, "R" + serie + ".TXT");
  }
  // How often Aplicar was refused because a session runs.
  int NegativasDeAplicar() {
    const std::string texto = texto_config::TextoPropio(texto_config::Propio::SesionGraba, kIdiomaEspanol);
    return static_cast<int>(std::count_if(p->dialogos.preguntas.begin(), p->dialogos.preguntas.end(),
                                           [&](const auto& q) { return q.tipo == "Aviso" && q.texto == texto; }));
  }
  int CantConfig() { return p->aplicacion->programa().relojes.CantConfig; }
};

// KORA A 00851, VORN B 00852 (configured as type "1"), KORAXL C configured
// "_____" (it reports 00853, type "1"), each with punches, in one session.
// While the session reads A, B's serial is corrected to 00862; while it
// reads B, A is deleted (Sí), B's location and C's minutes are edited and a
// clock D is added; while it reads C, C's location. Aplicar, pressed twice
// meanwhile, writes nothing.
TEST_F(EditorEnSesion, edits_made_during_a_session_are_written_whole_after_it) {
  Equipo a{sim::Modelo::Kora, "00851"};
  Equipo b{sim::Modelo::Vorn, "00852", "1", kTipo1};
  Equipo c{sim::Modelo::KoraXl, "00853"};
  c.configurada = "_____";
  ASSERT_NO_FATAL_FAILURE(Empezar("127.0.216.", {a, b, c}));
  for (const char* serie : {"00851", "00852", "00853"}) ASSERT_NO_FATAL_FAILURE(Fichadas(serie, 20));
  VentanaConfig* v = Editor(0);
  ASSERT_NE(v, nullptr);
  VentanaComunica* sesion = AbrirSesion();
  ASSERT_NE(sesion, nullptr);

  const size_t marcaA = Marca("00851"), marcaB = Marca("00852"), marcaC = Marca("00853");
  int paso = 0;
  std::vector<int> cantidades;
  QTimer operador;
  QObject::connect(&operador, &QTimer::timeout, [&] {
    if (paso == 0 && Transmite("00851", marcaA)) {
      paso = 1;
      Elegir(*v, 1);
      Escribir(*v, Caja::Serie, "00862");
      Pulsar(*v, "Aplicar");
    } else if (paso == 1 && Transmite("00852", marcaB)) {
      paso = 2;
      Elegir(*v, 0);
      Pulsar(*v, "Eliminar", {Respuesta::Yes});
      Elegir(*v, 0);
      Escribir(*v, Caja::Ubicacion, "Deposito");
      Elegir(*v, 1);
      Escribir(*v, Caja::Tmef, "15");
      Pulsar(*v, "Agregar");
      LlenarReloj(*v, "00900", "D", 9);
      Pulsar(*v, "Aplicar");
      Elegir(*v, 0);
    } else if (paso == 2 && Transmite("00853", marcaC)) {
      paso = 3;
      Elegir(*v, 1);
      Escribir(*v, Caja::Ubicacion, "Patio");
      Elegir(*v, 0);
    }
    // The session's table keeps every saved clock, the deletion waiting in
    // the editor notwithstanding.
    if (paso > 0) cantidades.push_back(CantConfig());
  });
  operador.start(2);
  ASSERT_NO_FATAL_FAILURE(Comenzar(sesion));
  operador.stop();

  EXPECT_EQ(paso, 3) << "the session did not reach every clock";
  for (const char* serie : {"00851", "00852", "00853"}) EXPECT_TRUE(Vaciado(serie)) << serie;
  EXPECT_EQ(std::count(cantidades.begin(), cantidades.end(), 3), static_cast<long>(cantidades.size()));
  EXPECT_EQ(NegativasDeAplicar(), 2);
  // What the session saved: C's serial and every clock's type as the clocks
  // reported them; nothing of the editor's.
  EXPECT_EQ(Archivo(), Linea(1, "00851", kTipo0, "Reloj 00851") + Linea(2, "00852", kTipo0, "Reloj 00852") +
                           Linea(3, "00853", kTipo1, "Reloj 00853"));
  // The editor kept every edit, the serial corrected among them, and took
  // the serial the session learnt where the operator left it alone.
  EXPECT_EQ(Texto(*v, Caja::Serie), "00862");
  EXPECT_TRUE(p->Esperar([&] { return Selector(*v) == V{"00862 : Deposito", "00853 : Patio", "00900 : D"}; }, 60000))
      << ::testing::PrintToString(Selector(*v));

  Pulsar(*v, "Aplicar");
  EXPECT_EQ(Archivo(), Linea(2, "00862", kTipo0, "Deposito", "0", "R00852.TXT") +
                           Linea(3, "00853", kTipo1, "Patio", "15") + Linea(9, "00900", kTipo0, "D"));
  EXPECT_FALSE(v->Editor().HayCambiosConfiguracion());
  EXPECT_EQ(CantConfig(), 3);
}

// A lone clock deleted while the session window counts down: no clock is
// left in the editor, the configuration is kept and a new clock added
// there. The session still communicates with the saved clock; Aplicar
// after it writes the new clock alone.
TEST_F(EditorEnSesion, a_lone_clock_deleted_during_a_session_is_still_communicated_with) {
  ASSERT_NO_FATAL_FAILURE(Empezar("127.0.217.", {{sim::Modelo::Vorn, "00871"}}));
  ASSERT_NO_FATAL_FAILURE(Fichadas("00871", 20));
  const std::string cfgAntes = Archivo();
  VentanaConfig* v = Editor(0);
  ASSERT_NE(v, nullptr);
  VentanaComunica* sesion = AbrirSesion();
  ASSERT_NE(sesion, nullptr);
  // Sí to the deletion, No to deleting the configuration, Sí to a new clock.
  Pulsar(*v, "Eliminar", {Respuesta::Yes, Respuesta::No, Respuesta::Yes});
  ASSERT_EQ(Selector(*v), V{"_____ : "});
  LlenarReloj(*v, "00872", "Nuevo", 2);
  Pulsar(*v, "Aplicar");
  EXPECT_EQ(NegativasDeAplicar(), 1);
  EXPECT_EQ(CantConfig(), 1);
  ASSERT_NO_FATAL_FAILURE(Comenzar(sesion));

  EXPECT_TRUE(Vaciado("00871"));
  EXPECT_EQ(Archivo(), cfgAntes);
  Pulsar(*v, "Aplicar");
  EXPECT_EQ(Archivo(), Linea(2, "00872", kTipo0, "Nuevo"));
}

// Two clocks of one serial, "_____" both, on lines of their own (they report
// 00881 and 00882). The first is deleted in the editor as the session
// begins: each clock's serial goes to its own saved record, the editor's
// copy of the second takes the second's, and Aplicar writes the second
// alone, with its own serial and line.
TEST_F(EditorEnSesion, two_clocks_of_one_serial_each_get_their_own) {
  Equipo x{sim::Modelo::Kora, "00881"}, y{sim::Modelo::Kora, "00882"};
  x.configurada = y.configurada = "_____";
  ASSERT_NO_FATAL_FAILURE(Empezar("127.0.218.", {x, y}));
  for (const char* serie : {"00881", "00882"}) ASSERT_NO_FATAL_FAILURE(Fichadas(serie, 10));
  VentanaConfig* v = Editor(0);
  ASSERT_NE(v, nullptr);
  VentanaComunica* sesion = AbrirSesion();
  ASSERT_NE(sesion, nullptr);
  Pulsar(*v, "Eliminar", {Respuesta::Yes});
  ASSERT_EQ(Selector(*v), V{"_____ : Reloj 00882"});
  ASSERT_NO_FATAL_FAILURE(Comenzar(sesion));

  for (const char* serie : {"00881", "00882"}) EXPECT_TRUE(Vaciado(serie)) << serie;
  EXPECT_EQ(Archivo(), Linea(1, "00881", kTipo0, "Reloj 00881") + Linea(2, "00882", kTipo0, "Reloj 00882"));
  ASSERT_TRUE(p->Esperar([&] { return Selector(*v) == V{"00882 : Reloj 00882"}; }, 60000))
      << ::testing::PrintToString(Selector(*v));
  EXPECT_EQ(Texto(*v, Caja::Serie), "00882");
  Pulsar(*v, "Aplicar");
  EXPECT_EQ(Archivo(), Linea(2, "00882", kTipo0, "Reloj 00882"));
}

// A "_____" clock whose serial the operator typed in the editor, not
// applied, while a session learns the serial the clock reports: what the
// session saved contradicts the edit. The editor says so as soon as the
// session saved it, in a notice over the editor (it is about the editor's
// edits, whatever window is worked in then), keeps what was typed, and the
// first Aplicar writes it.
TEST_F(EditorEnSesion, what_a_session_saved_against_an_edit_is_said_over_the_editor) {
  Equipo x{sim::Modelo::Kora, "00864"};
  x.configurada = "_____";
  ASSERT_NO_FATAL_FAILURE(Empezar("127.0.109.", {x}));
  VentanaConfig* v = Editor(0);
  ASSERT_NE(v, nullptr);
  Escribir(*v, Caja::Serie, "00865");
  ASSERT_NO_FATAL_FAILURE(Sesion());
  EXPECT_EQ(Archivo(), Linea(1, "00864", kTipo0, "Reloj 00864"));

  const std::string aviso = "El reloj 00865 (Reloj 00864): el n\xFAmero de serie cambi\xF3 en el archivo de relojes "
                            "a \"00864\" mientras se editaba aqu\xED; queda lo escrito en esta ventana, \"00865\".";
  const auto dicho = [&] {
    return std::find_if(p->dialogos.preguntas.begin(), p->dialogos.preguntas.end(),
                        [&](const auto& q) { return q.tipo == "Aviso" && q.texto == aviso; });
  };
  ASSERT_TRUE(p->Esperar([&] { return dicho() != p->dialogos.preguntas.end(); }, 10000)) << Mensajes().size();
  EXPECT_EQ(dicho()->ventana, v) << "the notice is not the editor's";
  EXPECT_EQ(Texto(*v, Caja::Serie), "00865");
  Pulsar(*v, "Aplicar");
  EXPECT_EQ(Archivo(), Linea(1, "00865", kTipo0, "Reloj 00864", "0", "R00864.TXT"));
}

// With the program's own dialogs: Eliminar pressed while the session
// streams another clock's punches puts its question up and holds nothing.
// Left open, the session reads and erases its clock to the end; the answer
// given afterwards deletes the clock it asked about.
TEST_F(EditorEnSesion, eliminar_s_question_left_open_holds_no_session) {
  dialogosDelPrograma = true;
  Contestador contestador;
  ASSERT_NO_FATAL_FAILURE(Empezar("127.0.219.", {{sim::Modelo::Kora, "00851"}, {sim::Modelo::Vorn, "00852"}}));
  ASSERT_NO_FATAL_FAILURE(Fichadas("00852", 20));
  VentanaConfig* v = Editor(0);
  ASSERT_NE(v, nullptr);
  VentanaComunica* sesion = AbrirSesion();
  ASSERT_NE(sesion, nullptr);
  const size_t marca = Marca("00852");
  bool pulsado = false;
  QTimer operador;
  QObject::connect(&operador, &QTimer::timeout, [&] {
    if (pulsado || !Transmite("00852", marca)) return;
    pulsado = true;
    contestador.enSesion = true;
    // The operator works in the editor: it is the active window, and the
    // question is its own.
    QApplication::setActiveWindow(v);
    QTest::mouseClick(v->Boton("Eliminar"), Qt::LeftButton);
  });
  operador.start(2);
  ASSERT_NO_FATAL_FAILURE(Comenzar(sesion));
  operador.stop();
  contestador.enSesion = false;

  ASSERT_TRUE(pulsado) << "the session ended before Eliminar was pressed";
  EXPECT_EQ(contestador.durante, V{}) << "a box held the session until answered";
  QMessageBox* pregunta = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* caja = qobject_cast<QMessageBox*>(w); caja && caja->isVisible() && Win1252DeQString(caja->text()) == T()[428])
      pregunta = caja;
  ASSERT_NE(pregunta, nullptr) << "the question was still open when the session ended";
  EXPECT_TRUE(Vaciado("00852"));
  EXPECT_EQ(LeerLineas(p->entorno.Archivo("ACU/Historic.txt")).value_or(V{}).size(), 20u);

  pregunta->button(QMessageBox::Yes)->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(Selector(*v), V{"00852 : Reloj 00852"});
  Pulsar(*v, "Aplicar");
  EXPECT_EQ(Archivo(), Linea(2, "00852", kTipo0, "Reloj 00852"));
}

// A card list typed into the editor and sent at once with "Enviar ahora"
// (sent, not applied), then a session of both clocks, which reads
// VornW.cfg again: the editor still shows the name typed, as a change to
// apply, and Aplicar writes it.
TEST_F(EditorEnSesion, a_card_list_typed_and_sent_now_stays_in_the_editor_over_a_session) {
  ASSERT_NO_FATAL_FAILURE(Empezar("127.0.71.", {{sim::Modelo::Kora, "00851"}, {sim::Modelo::Kora, "00852"}}));
  p->Escribir("L3.HAB", "10001\r\n10002\r\n10003\r\n");
  VentanaConfig* v = Editor(0);
  ASSERT_NE(v, nullptr);
  Escribir(*v, Caja::Excepciones, "L3.HAB");
  Pulsar(*v, "ExcepcionesAhora");
  ASSERT_EQ(Mensajes().back(), T()[1424]);
  const V enviados = Desde("00851", 0);
  EXPECT_NE(std::find(enviados.begin(), enviados.end(), "510003"), enviados.end());
  ASSERT_TRUE(p->Comunicar());
  // Aplicar lays what the session read under the editor's copy first.
  Pulsar(*v, "Aplicar");
  EXPECT_EQ(Texto(*v, Caja::Excepciones), "L3.HAB");
  const std::string cfg = Archivo();
  EXPECT_NE(cfg.find("00851^IP^9600^" + anfitrion + "1:3001^R00851.TXT^L3.HAB^"), std::string::npos) << cfg;
}

// Clocks 00851 and 00852, 00851 deleted in the editor and not applied,
// then quick actions and sessions by turns: "Enviar ahora" of a card list
// typed on 00852, a session from the menu, "Probar conexión", a session of
// the group and another from the menu. Each quick action lends the clock
// it talks to without writing VornW.cfg, and each session reads the
// file, which still holds 00851 (the sessions go through it). The editor
// keeps 00851 deleted throughout, as a change to apply or drop: Aplicar
// writes the file without it.
TEST_F(EditorEnSesion, a_clock_deleted_stays_deleted_over_quick_actions_and_sessions_until_aplicar) {
  ASSERT_NO_FATAL_FAILURE(Empezar("127.0.113.", {{sim::Modelo::Kora, "00851"}, {sim::Modelo::Kora, "00852"}}));
  p->Escribir("L3.HAB", "10001\r\n10002\r\n10003\r\n");
  VentanaConfig* v = Editor(0);
  ASSERT_NE(v, nullptr);
  const V quedan{"00852 : Reloj 00852"};
  Pulsar(*v, "Eliminar", {Respuesta::Yes});
  ASSERT_EQ(Selector(*v), quedan);
  Escribir(*v, Caja::Excepciones, "L3.HAB");
  Pulsar(*v, "ExcepcionesAhora");
  ASSERT_EQ(Mensajes().back(), T()[1424]);
  EXPECT_TRUE(v->Editor().HayCambiosConfiguracion()) << "the deletion is still to apply";

  const size_t marca = Marca("00851");
  ASSERT_TRUE(p->Comunicar());
  EXPECT_GT(Marca("00851"), marca) << "the session goes through the clocks the file holds";
  EXPECT_EQ(CantConfig(), 2);
  Pulsar(*v, "Conecte");
  ASSERT_EQ(Mensajes().back(), T()[356]);
  EXPECT_EQ(Selector(*v), quedan);
  ASSERT_NO_FATAL_FAILURE(Sesion());
  ASSERT_TRUE(p->Comunicar());
  EXPECT_NE(Archivo().find("00851^"), std::string::npos) << "nothing applied yet";
  EXPECT_TRUE(v->Editor().HayCambiosConfiguracion());

  Pulsar(*v, "Aplicar");
  EXPECT_EQ(Selector(*v), quedan);
  std::string conLista = Linea(2, "00852", kTipo0, "Reloj 00852");
  conLista.replace(conLista.find("^^^0^"), 5, "^L3.HAB^^0^");
  EXPECT_EQ(Archivo(), conLista);
  EXPECT_FALSE(v->Editor().HayCambiosConfiguracion());
}

// 00851 deleted and a card list typed on 00852, sent by "Enviar ahora",
// then dropped: by the editor's Cancelar answered No, or by leaving
// the program answered No, with or without a session between. The question
// comes, since the deletion was never applied, and No gives the program the
// clocks as VornW.cfg holds them: 00851 among them, and nothing of the
// edit reaches the file.
struct Descarte {
  const char* nombre;
  const char* anfitrion;
  bool sesion;  // a session from the menu after the quick action
  bool salir;   // Archivos > Salir instead of the editor's Cancelar
};

void PrintTo(const Descarte& d, std::ostream* os) { *os << d.nombre; }

struct EditorDescartado : EditorEnSesion, ::testing::WithParamInterface<Descarte> {};

TEST_P(EditorDescartado, a_deletion_kept_over_a_quick_action_is_asked_about_and_dropped) {
  const Descarte& caso = GetParam();
  ASSERT_NO_FATAL_FAILURE(Empezar(caso.anfitrion, {{sim::Modelo::Kora, "00851"}, {sim::Modelo::Kora, "00852"}}));
  p->Escribir("L3.HAB", "10001\r\n10002\r\n10003\r\n");
  VentanaConfig* v = Editor(0);
  ASSERT_NE(v, nullptr);
  Pulsar(*v, "Eliminar", {Respuesta::Yes});
  Escribir(*v, Caja::Excepciones, "L3.HAB");
  Pulsar(*v, "ExcepcionesAhora");
  ASSERT_EQ(Mensajes().back(), T()[1424]);
  if (caso.sesion) {
    ASSERT_TRUE(p->Comunicar());
  }
  const std::string cfg = Archivo();
  ASSERT_NE(cfg.find("00851^"), std::string::npos);

  const size_t preguntas = p->dialogos.preguntas.size();
  p->dialogos.respuestas = {Respuesta::No};
  if (caso.salir) {
    p->aplicacion->ventana().Accion(QStringLiteral("MenuSalida"))->trigger();
    ASSERT_TRUE(p->Esperar([&] { return p->terminaciones > 0; }, 10000)) << "the program did not end";
  } else {
    QTest::mouseClick(v->Boton("Cancelar"), Qt::LeftButton);
    ASSERT_TRUE(p->Esperar([&] { return Abierta<VentanaConfig>() == nullptr; }, 10000));
  }
  ASSERT_GT(p->dialogos.preguntas.size(), preguntas);
  EXPECT_EQ(p->dialogos.preguntas[preguntas].texto, T()[texto_config::ConfiguracionModificada]);
  EXPECT_EQ(Archivo(), cfg);
  const EstadoConfiguracion& guardada = p->aplicacion->programa().relojes;
  ASSERT_EQ(guardada.CantConfig, 2);
  EXPECT_EQ(guardada.ConfiguracionArchivo[1][campo::NumeroSerie], "00851");
  EXPECT_EQ(guardada.ConfiguracionArchivo[2][campo::ArchivoExcepcionesCfg], "");
}

INSTANTIATE_TEST_SUITE_P(Casos, EditorDescartado,
                         ::testing::Values(Descarte{"cancelar", "127.0.114.", false, false},
                                           Descarte{"cancelar_tras_sesion", "127.0.115.", true, false},
                                           Descarte{"salir", "127.0.116.", false, true}),
                         [](const ::testing::TestParamInfo<Descarte>& i) { return std::string(i.param.nombre); });

// A quick action lends the program's clocks the clock it talks to, and
// nothing else of the clocks editor, for as long as it runs: the groups
// window, which writes the program's clocks, writes no clock deleted in the
// editor and not applied, nor the edit the quick action sent. Cancelar's No
// then leaves VornW.cfg as the groups window wrote it, the group ticked
// there kept.
TEST_F(EditorEnSesion, another_window_writes_no_deletion_the_editor_never_applied) {
  ASSERT_NO_FATAL_FAILURE(Empezar("127.0.117.", {{sim::Modelo::Kora, "00851"}, {sim::Modelo::Kora, "00852"}}));
  p->Escribir("L3.HAB", "10001\r\n10002\r\n10003\r\n");
  VentanaConfig* v = Editor(0);
  ASSERT_NE(v, nullptr);
  Pulsar(*v, "Eliminar", {Respuesta::Yes});
  ASSERT_EQ(Selector(*v), V{"00852 : Reloj 00852"});
  Escribir(*v, Caja::Excepciones, "L3.HAB");
  Pulsar(*v, "ExcepcionesAhora");
  ASSERT_EQ(Mensajes().back(), T()[1424]);

  ASSERT_TRUE(CambiarGrupo(*p, 0, 2));
  const std::string conGrupos = Archivo();
  EXPECT_EQ(conGrupos.rfind("00851^", 0), 0u) << "never applied: " << conGrupos;
  EXPECT_EQ(Selector(*v), V{"00852 : Reloj 00852"}) << "still deleted in the editor";
  EXPECT_TRUE(v->Editor().HayCambiosConfiguracion());

  p->dialogos.respuestas = {Respuesta::No};
  QTest::mouseClick(v->Boton("Cancelar"), Qt::LeftButton);
  ASSERT_TRUE(p->Esperar([&] { return Abierta<VentanaConfig>() == nullptr; }, 10000));
  const std::string despues = Archivo();
  EXPECT_EQ(despues.rfind("00851^", 0), 0u) << despues;
  EXPECT_EQ(despues.find("L3.HAB"), std::string::npos) << "dropped: " << despues;
  EXPECT_NE(despues.find("^Reloj 00851^ 3^"), std::string::npos) << "the group ticked stays: " << despues;
  EXPECT_EQ(p->aplicacion->programa().relojes.CantConfig, 2);
}

}  // namespace
}  // namespace vw::prueba
