// The parametrization window and the 24-bit console against the clock
// simulator, as an operator and a technician use them.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <deque>

#include "../../../link/tests/e2e_fixture.h"
#include "app/ui/tests/dialog_test_context.h"
#include "parameters/technician_code.h"
#include "parameters/ui/console24_window.h"
#include "parameters/ui/parame_captions.h"
#include "parameters/ui/parame_window.h"
#include "platform/hex_digits.h"
#include "platform/qt/qt_text.h"
#include "platform/runtime.h"
#include "platform/text_file.h"
#include "link/memory.h"

namespace vw {
namespace {

using e2e::BancoEnlace;

struct PruebaParame : ContextoPrueba {
  explicit PruebaParame(sim::Modelo modelo) : PruebaParame(e2e::Reloj(modelo)) {}
  explicit PruebaParame(const sim::ConfiguracionReloj& reloj)
      : PruebaParame(std::vector<sim::ConfiguracionReloj>{reloj}) {}
  explicit PruebaParame(std::vector<sim::ConfiguracionReloj> relojes)
      : banco(e2e::Transporte{e2e::Via::Serie, e2e::Modo::Memoria}, std::move(relojes)) {
    CargarTextosFijos(banco.textos);
    CargarEspanol(banco.textos);
    banco.config.ArchivoConfiguracion = banco.entorno.Archivo("VornW.cfg");
    RegistrarTitulosParame(titulos);
    servicios.enlace = &banco.e;
    servicios.estado = &estado;
  }
  ~PruebaParame() {
    // Deleting a window deletes its menus and boxes, top-level widgets too.
    std::vector<QPointer<QWidget>> ventanas;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<VentanaParame*>(w) || qobject_cast<VentanaParamePX*>(w)) ventanas.emplace_back(w);
    for (auto& w : ventanas) delete w.data();
  }
  std::string Codigo() { return std::to_string(CodigoTecnicoDelDia(banco.tiempo->Ahora())); }
  VentanaParame* Abrir() {
    VentanaParame* v = AbrirParame(ctx, servicios);
    QCoreApplication::processEvents();
    return v;
  }
  // The day's code typed into the panel the window shows.
  void DarClave(VentanaParame* v) {
    v->Clave()->setText(QString::fromStdString(Codigo()));
    v->ClaveIngresada();
  }
  // What the clock received after the first `desde` commands.
  std::vector<std::string> RecibidoDesde(std::size_t desde) {
    std::vector<std::string> r;
    const auto todos = banco.Recibidos();
    for (std::size_t i = desde; i < todos.size(); ++i) r.push_back(todos[i].texto);
    return r;
  }
  std::string Texto(int slot) { return ctx.Textos()[slot]; }
  // The 24-bit console open, or nullptr.
  static VentanaParamePX* ConsolaAbierta() {
    VentanaParamePX* px = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* c = qobject_cast<VentanaParamePX*>(w)) px = c;
    return px;
  }
  // The console reads its clock on its own a second after it opens or is
  // given another clock: a test waits for that reading to be over (not for
  // a time) before it goes on, or the reading would come in the middle of
  // what the test does on a slow machine. A long bound only for a console
  // that never reads.
  static bool LecturaPropiaHecha(VentanaParamePX* px) {
    return QTest::qWaitFor([px] { return px->Estado()->text() == QStringLiteral("Comunicacion lograda"); },
                           120000);
  }
  // The first clock chosen in the parametrization window, the day's code
  // typed: the 24-bit console it opens, once its own first reading is
  // over; nullptr when none opened or it never read.
  VentanaParamePX* Consola24() {
    QPointer<VentanaParame> v = AbrirParame(ctx, servicios);
    QCoreApplication::processEvents();
    v->Seleccionar(0);
    if (!v->PanelClave()->isVisible()) return nullptr;
    v->Clave()->setText(QString::fromStdString(Codigo()));
    v->ClaveIngresada();
    QCoreApplication::processEvents();
    VentanaParamePX* px = ConsolaAbierta();
    if (px == nullptr || !LecturaPropiaHecha(px)) return nullptr;
    return px;
  }
  BancoEnlace banco;
  EstadoParametrizacion estado;
  ServiciosParame servicios;
};

TEST(ParameWindow, a_clock_is_read_changed_and_applied) {
  PruebaParame t(sim::Modelo::Vorn);
  ASSERT_TRUE(t.banco.Listo());
  VentanaParame* v = AbrirParame(t.ctx, t.servicios);
  QCoreApplication::processEvents();
  EXPECT_EQ(v->windowTitle(), QStringLiteral("VORNWIN - Parametrización de equipos"));
  // The clock says it works through a modem, with both sensors in use.
  ASSERT_TRUE(t.banco.sim.EscribirMemoria("00123", 0x9007, "\xB7"));
  v->Accion(QStringLiteral("Equipo"))->trigger();
  ASSERT_EQ(v->Lista()->count(), 1);
  EXPECT_TRUE(v->Lista()->isVisible());
  v->Seleccionar(0);
  EXPECT_EQ(t.Mensajes().back(), t.ctx.Textos()[273]);
  EXPECT_TRUE(v->Accion(QStringLiteral("modem"))->isChecked());
  EXPECT_TRUE(v->Accion(QStringLiteral("Aplicar"))->isEnabled());
  EXPECT_TRUE(v->windowTitle().startsWith(QStringLiteral("PARAMETRIZAR - Equipo: 00123")));

  v->Accion(QStringLiteral("AntiPassBack"))->trigger();
  v->Accion(QStringLiteral("CardType_6"))->trigger();
  EXPECT_TRUE(v->Accion(QStringLiteral("CardType_6"))->isChecked());
  EXPECT_FALSE(v->Accion(QStringLiteral("CardType_2"))->isChecked());
  t.p.dialogos.textos = {std::string("hola")};
  v->Accion(QStringLiteral("Display"))->trigger();
  v->Accion(QStringLiteral("Aplicar"))->trigger();
  ASSERT_TRUE(v->PanelAplicar()->isVisible());
  Capturar(*v, "parame_resumen");
  v->Boton(QStringLiteral("AP_Aplicar"))->click();
  EXPECT_FALSE(v->PanelAplicar()->isVisible());
  EXPECT_EQ(t.banco.MemoriaHex("00123", 0x9006, 1), "35");
  EXPECT_EQ(BytesDeHex(t.banco.MemoriaHex("00123", 0x9050, 20)), "        HOLA        ");
  // The sensors go back as they were, the modem bit clear: the window has
  // no write for the modem option.
  EXPECT_EQ(t.banco.MemoriaHex("00123", 0x9007, 1), "37");
  Capturar(*v, "parame_aplicar");
}

// The memory writes ("W...") clock `serie` received after its first `desde`
// commands.
std::vector<std::string> Escrituras(PruebaParame& t, std::string_view serie, std::size_t desde) {
  std::vector<std::string> w;
  const auto todos = t.banco.Recibidos(serie);
  for (std::size_t i = desde; i < todos.size(); ++i)
    if (todos[i].texto[0] == 'W') w.push_back(todos[i].texto);
  return w;
}

// Two clocks of a model; the second one's parameter block goes unanswered
// while the time and information reads after it are answered.
TEST(ParameWindow, a_failed_read_is_said_and_leaves_nothing_of_the_clock_before_to_apply) {
  for (const auto& [modelo, area] : {std::pair{sim::Modelo::Vorn, 0x9000}, std::pair{sim::Modelo::Kora, 0xA000}}) {
    PruebaParame t({e2e::Reloj(modelo, "00781"), e2e::Reloj(modelo, "00782")});
    ASSERT_TRUE(t.banco.Listo()) << t.banco.error;
    ASSERT_TRUE(t.banco.sim.EscribirMemoria("00781", area + 0x50, "      PRIMERO       "));
    VentanaParame* v = t.Abrir();
    v->Accion(QStringLiteral("Equipo"))->trigger();
    v->Seleccionar(0);
    ASSERT_EQ(t.Mensajes().back(), t.Texto(273));
    ASSERT_EQ(v->Variables().TextoDisplay, "      PRIMERO       ");

    const std::string bloque = area == 0x9000 ? "99000" : "9A000";
    t.banco.Fallas("00782", [&](sim::FallasReloj& f) {
      f.perderDesde = bloque;
      f.perderNumeros = {1, 2, 3, 4, 5, 6};  // every frame of the five tries of the block's first read
    });
    const std::size_t desde = t.banco.Recibidos("00782").size();
    v->Accion(QStringLiteral("Equipo"))->trigger();
    v->Seleccionar(1);
    EXPECT_EQ(t.Mensajes().back(), t.Texto(274) + "\r\n" + t.Texto(275));
    EXPECT_EQ(v->Variables().TextoDisplay, "") << "nothing of the clock before is shown";
    // Aplicar has no clock to write to; neither has the summary's button.
    v->Accion(QStringLiteral("Aplicar"))->trigger();
    EXPECT_EQ(t.Mensajes().back(), t.Texto(900));
    EXPECT_FALSE(v->PanelAplicar()->isVisible());
    v->Aplicar();
    EXPECT_EQ(t.Mensajes().back(), t.Texto(900));
    EXPECT_EQ(Escrituras(t, "00782", desde), std::vector<std::string>{});

    // Read again once it answers, the second clock is applied its own
    // block, and nothing of the first clock's.
    t.banco.Fallas("00782", [](sim::FallasReloj& f) { f.perderNumeros.clear(); });
    v->Accion(QStringLiteral("Equipo"))->trigger();
    v->Seleccionar(1);
    ASSERT_EQ(t.Mensajes().back(), t.Texto(273));
    const std::string display = t.banco.MemoriaHex("00782", area + 0x50, 20);
    v->Accion(QStringLiteral("Aplicar"))->trigger();
    ASSERT_TRUE(v->PanelAplicar()->isVisible());
    v->Boton(QStringLiteral("AP_Aplicar"))->click();
    EXPECT_FALSE(Escrituras(t, "00782", desde).empty());
    EXPECT_EQ(t.banco.MemoriaHex("00782", area + 0x50, 20), display);
    EXPECT_EQ(t.banco.MemoriaHex("00781", area + 0x50, 20), HexDeBytes("      PRIMERO       "));
  }
}

// Bytes typed in the memory grid of one clock and not saved: another clock
// (of the same model, or of another whose area is elsewhere) shows none of
// them and is sent none; back on the first clock they are there, and go to
// it.
TEST(ParameWindow, bytes_typed_on_one_clock_never_reach_another) {
  for (const sim::Modelo otro : {sim::Modelo::Vorn, sim::Modelo::Kora}) {
    PruebaParame t({e2e::Reloj(sim::Modelo::Vorn, "00901"), e2e::Reloj(otro, "00902")});
    ASSERT_TRUE(t.banco.Listo()) << t.banco.error;
    VentanaParame* v = t.Abrir();
    v->Seleccionar(0);
    v->Tecnico();
    t.DarClave(v);
    ASSERT_EQ(v->Editor().Pagina(), "90");
    QTableWidget* g = v->Grilla();
    g->setCurrentCell(1, 1);
    QTest::keyClicks(g, QStringLiteral("ab"));
    ASSERT_EQ(g->item(1, 1)->foreground().color(), QColor(255, 0, 0));
    v->Boton(QStringLiteral("Salida"))->click();

    const std::size_t desde1 = t.banco.Recibidos("00901").size();
    const std::size_t desde2 = t.banco.Recibidos("00902").size();
    v->Accion(QStringLiteral("Equipo"))->trigger();
    v->Seleccionar(1);
    v->Tecnico();
    ASSERT_TRUE(v->Grilla()->isVisible());
    for (int f = 1; f <= 16; ++f)
      for (int c = 1; c <= 16; ++c)
        ASSERT_EQ(g->item(f, c)->foreground().color(), QColor(0, 0, 0)) << f << "," << c;
    EXPECT_FALSE(v->Boton(QStringLiteral("SaveChanges"))->isVisible());
    v->GuardarModificaciones();
    EXPECT_EQ(Escrituras(t, "00902", desde2), std::vector<std::string>{});
    EXPECT_EQ(Escrituras(t, "00901", desde1), std::vector<std::string>{});

    v->Accion(QStringLiteral("Equipo"))->trigger();
    v->Seleccionar(0);
    v->Tecnico();
    EXPECT_EQ(g->item(1, 1)->text(), QStringLiteral("AB"));
    EXPECT_EQ(g->item(1, 1)->foreground().color(), QColor(255, 0, 0));
    v->GuardarModificaciones();
    EXPECT_EQ(Escrituras(t, "00901", desde1), std::vector<std::string>{"W9000AB"});
    EXPECT_EQ(Escrituras(t, "00902", desde2), std::vector<std::string>{});
  }
}

// A console button as a technician uses it: the answers its prompts and
// questions get, what is typed in the manual command line, and the first
// command it sends ("" where only the clock it reaches is looked at).
struct BotonConsola {
  const char* boton;
  std::deque<std::optional<std::string>> textos;
  std::deque<Respuesta> respuestas;
  const char* tecleado;
  const char* primero;
};

void Pulsar(PruebaParame& t, VentanaParame& v, const BotonConsola& b) {
  t.p.dialogos.textos = b.textos;
  t.p.dialogos.respuestas = b.respuestas;
  v.Boton(QString::fromLatin1(b.boton))->click();
  if (b.tecleado == nullptr) return;
  auto* linea = v.findChild<QLineEdit*>(QStringLiteral("CmndMan"));
  QTest::keyClicks(linea, QString::fromLatin1(b.tecleado));
  QTest::keyClick(linea, Qt::Key_Return);
}

// Two clocks on one serial line. The console opened on the first keeps it
// when the program's current record moves to the second (the clocks
// editor's selection sets it): the caption, the grid and every command
// name the first, and the second is sent nothing, though it would take
// what is addressed to it on that line. Once the first clock's record
// holds another clock, each button is refused and says so before it asks
// anything, and no clock is sent anything.
TEST(ParameWindow, the_console_commands_the_clock_it_was_opened_on) {
  PruebaParame t({e2e::Reloj(sim::Modelo::Vorn, "00851"), e2e::Reloj(sim::Modelo::Kora, "00852")});
  ASSERT_TRUE(t.banco.Listo()) << t.banco.error;
  ASSERT_TRUE(t.banco.sim.EscribirMemoria("00851", 0x9000, "\x51"));
  ASSERT_TRUE(t.banco.sim.EscribirMemoria("00852", 0x9000, "\x52"));
  std::vector<int> borrados;
  t.servicios.borrarFichadas = [&](int indice, Cancelacion&) {
    borrados.push_back(indice);
    return ResultadoEquipo{};
  };
  VentanaParame* v = t.Abrir();
  v->Seleccionar(0);
  v->Tecnico();
  t.DarClave(v);
  ASSERT_TRUE(v->ModoTecnico());
  t.banco.config.RelojActual = 2;

  const std::vector<BotonConsola> envios{
      {"Cacheo", {std::string("50")}, {}, nullptr, "750"},
      {"SuspeTodos", {}, {Respuesta::Yes}, nullptr, "6"},
      {"HabiliTodos", {}, {}, nullptr, "3"},
      {"ByEprom", {}, {Respuesta::Yes}, nullptr, ""},
      {"Suspe1", {std::string("77")}, {}, nullptr, "400077"},
      {"Habili1", {std::string("77")}, {}, nullptr, "500077"},
      {"TMEF", {std::string("10")}, {}, nullptr, "W90250A"},
      {"FecHor", {std::string("15/03/2024 08:30")}, {}, nullptr, ""},
      {"Inicializar", {}, {}, nullptr, ""},
      {"Variables", {}, {}, nullptr, ""},
      {"ReLeer", {}, {}, nullptr, "99000"},
      {"Manual", {}, {}, "B", "B"},
  };
  for (const BotonConsola& b : envios) {
    SCOPED_TRACE(b.boton);
    const std::size_t desde1 = t.banco.Recibidos("00851").size();
    const std::size_t desde2 = t.banco.Recibidos("00852").size();
    Pulsar(t, *v, b);
    const auto primero = t.banco.Recibidos("00851");
    ASSERT_GT(primero.size(), desde1);
    if (*b.primero) {
      EXPECT_EQ(primero[desde1].texto, b.primero);
    }
    EXPECT_EQ(t.banco.Recibidos("00852").size(), desde2);
  }
  // (Set Eprom cleared the first clock's byte.)
  EXPECT_EQ(v->Grilla()->item(1, 1)->text(), QString::fromStdString(t.banco.MemoriaHex("00851", 0x9000, 1)));
  t.p.dialogos.respuestas = {Respuesta::Yes};
  v->Boton(QStringLiteral("Borrar"))->click();
  EXPECT_EQ(borrados, std::vector<int>{1});
  // The caption, rewritten each second, still names the console's clock.
  QTest::qWait(1100);
  EXPECT_TRUE(v->windowTitle().startsWith(QStringLiteral("PARAMETRIZAR - Equipo: 00851"))) << v->windowTitle().toStdString();

  // The clocks editor gives the first record another clock.
  for (auto* tabla : {&t.banco.config.ConfiguracionArchivo})
    (*tabla)[1][campo::NumeroSerie] = "00853";
  // A byte typed on the console's clock is not written either.
  v->Grilla()->setCurrentCell(1, 1);
  QTest::keyClicks(v->Grilla(), QStringLiteral("ab"));
  std::vector<BotonConsola> negados = envios;
  for (const char* b : {"Borrar", "SaveChanges", "TAbrp", "GetDump", "GetParm1", "SendParm1", "GetParmTotal",
                        "SendParmTotal", "Mas", "Menos"})
    negados.push_back({b, {std::string("1")}, {Respuesta::Yes}, nullptr, ""});
  const std::string negado = t.Texto(900) + "\r\nEl registro del equipo 00851 cambi\xF3 en la configuraci\xF3n de relojes: el\xEDjalo de nuevo en Equipo.";
  const std::size_t desde1 = t.banco.Recibidos("00851").size();
  const std::size_t desde2 = t.banco.Recibidos("00852").size();
  for (BotonConsola b : negados) {
    SCOPED_TRACE(b.boton);
    // The manual line is refused at its Enter, the others at their click.
    const std::size_t preguntas = t.p.dialogos.preguntas.size();
    Pulsar(t, *v, b);
    ASSERT_EQ(t.p.dialogos.preguntas.size(), preguntas + 1);
    EXPECT_EQ(t.Mensajes().back(), negado);
  }
  EXPECT_EQ(t.banco.Recibidos("00851").size(), desde1);
  EXPECT_EQ(t.banco.Recibidos("00852").size(), desde2);
  EXPECT_EQ(borrados, std::vector<int>{1});
  EXPECT_EQ(v->Grilla()->item(1, 1)->text(), QStringLiteral("AB"));
  EXPECT_TRUE(v->windowTitle().startsWith(QStringLiteral("PARAMETRIZAR - Equipo: 00851: "))) << v->windowTitle().toStdString();
}

TEST(ParameWindow, unacknowledged_writes_keep_the_summary_and_say_why) {
  PruebaParame t(sim::Modelo::Kora);
  VentanaParame* v = AbrirParame(t.ctx, t.servicios);
  QCoreApplication::processEvents();
  v->Seleccionar(0);
  v->Accion(QStringLiteral("Aplicar"))->trigger();
  t.banco.Fallas("00123", [](sim::FallasReloj& f) { f.nak = 1000; });
  v->Boton(QStringLiteral("AP_Aplicar"))->click();
  EXPECT_TRUE(v->PanelAplicar()->isVisible());
  EXPECT_EQ(t.Mensajes().back().rfind(t.ctx.Textos()[877], 0), 0u);
}

TEST(ParameWindow, the_technician_console_opens_with_the_day_code_on_the_area_page) {
  PruebaParame t(sim::Modelo::Vorn);
  VentanaParame* v = AbrirParame(t.ctx, t.servicios);
  QCoreApplication::processEvents();
  v->Seleccionar(0);
  v->Tecnico();
  ASSERT_TRUE(v->PanelClave()->isVisible());
  v->Clave()->setText(QStringLiteral("1"));
  v->ClaveIngresada();
  EXPECT_EQ(t.Mensajes().back(), t.ctx.Textos()[887]);
  EXPECT_FALSE(v->ModoTecnico());

  v->Tecnico();
  v->Clave()->setText(QString::fromStdString(t.Codigo()));
  v->ClaveIngresada();
  ASSERT_TRUE(v->ModoTecnico());
  EXPECT_EQ(v->Editor().Pagina(), "90");
  EXPECT_EQ(v->Grilla()->item(2, 9)->text(), QStringLiteral("06"));
  // Typing two digits marks the cell; saving writes it.
  v->Grilla()->setCurrentCell(2, 9);
  QTest::keyClicks(v->Grilla(), QStringLiteral("0a"));
  EXPECT_EQ(v->Grilla()->item(2, 9)->text(), QStringLiteral("0A"));
  v->GuardarModificaciones();
  EXPECT_EQ(t.banco.MemoriaHex("00123", 0x9018, 1), "0A");
  EXPECT_EQ(v->Grilla()->item(2, 9)->text(), QStringLiteral("0A"));
  EXPECT_EQ(v->Grilla()->item(2, 9)->foreground().color(), QColor(0, 0, 0));
  Capturar(*v, "parame_consola");

  v->Informacion();
  EXPECT_TRUE(v->Log()->toPlainText().contains(QStringLiteral("Firmware del reloj:             VORN")));
  // Factory initialisation asks first; No sends nothing.
  t.p.dialogos.respuestas = {Respuesta::No};
  const std::size_t antes = t.banco.Recibidos().size();
  v->Boton(QStringLiteral("ByEprom"))->click();
  EXPECT_EQ(t.banco.Recibidos().size(), antes);
}

TEST(ParameWindow, an_r57_goes_to_the_24_bit_console_behind_the_day_code) {
  PruebaParame t(sim::Modelo::R57);
  std::vector<std::string> descripcion{"020 Primero", "021-386 Resto", "387 Fin", "388 corte"};
  ASSERT_TRUE(EscribirLineas(t.banco.entorno.Archivo("ParametrosMNWR.txt"), descripcion));
  VentanaParamePX* px = t.Consola24();
  ASSERT_NE(px, nullptr);
  // The read that chose the console left no waiting box behind it.
  EXPECT_FALSE(t.banco.vista.esperaVisible);
  px->LeerConfiguracion();
  EXPECT_EQ(px->Estado()->text(), QStringLiteral("Comunicacion lograda"));
  QStringList lineas = px->Listado()->toPlainText().split(QLatin1Char('\n'));
  ASSERT_EQ(lineas.size(), 4);  // the line past 387 is listed too
  EXPECT_TRUE(lineas[0].startsWith(QStringLiteral("020    =  ")));
  lineas[0].replace(10, 2, QStringLiteral("5A"));
  px->Listado()->setPlainText(lineas.join(QLatin1Char('\n')));
  px->EnviarConfiguracion();
  EXPECT_EQ(px->Estado()->text(), QStringLiteral("Comunicacion lograda"));
  EXPECT_EQ(t.banco.MemoriaHex("00123", 0xFFF020, 1), "5A");
  px->Comando()->setText(QStringLiteral("R1A0000"));
  const std::size_t antesDeR = t.banco.Recibidos().size();
  px->ComandoManual();
  EXPECT_EQ(px->Respuesta()->text().size(), 32);
  // The typed text went first, as typed; then the 16 bytes were read.
  const auto trasR = t.RecibidoDesde(antesDeR);
  ASSERT_FALSE(trasR.empty());
  EXPECT_EQ(trasR.front(), "R1A0000");
  // The identification's answer is shown.
  px->Comando()->setText(QStringLiteral("A"));
  px->ComandoManual();
  EXPECT_TRUE(px->Respuesta()->text().startsWith(QStringLiteral("3A")));
  EXPECT_TRUE(px->Respuesta()->text().endsWith(QStringLiteral("00123")));
  EXPECT_EQ(px->Respuesta()->text().size(), 15);
  Capturar(*px, "parame_px");

  // Saved under a name that is not there yet, through a save dialog.
  const std::string nuevo = t.banco.entorno.Archivo("nueva.mcf").string();
  t.p.dialogos.archivos = {nuevo};
  t.p.dialogos.respuestas = {Respuesta::Ok};
  px->Boton(QStringLiteral("CBSalvar"))->click();
  EXPECT_EQ(t.p.dialogos.preguntas.at(t.p.dialogos.preguntas.size() - 2).tipo, "ElegirGuardar");
  const auto mcf = LeerLineas(nuevo);
  ASSERT_TRUE(mcf.has_value());
  ASSERT_EQ(mcf->size(), 1u);
  EXPECT_EQ(mcf->front().size(), 1742u);

  // Choosing the R57 again brings the open console forward, without
  // asking for the code again.
  const auto preguntas = t.p.dialogos.preguntas.size();
  QPointer<VentanaParame> otra = AbrirParame(t.ctx, t.servicios);
  QCoreApplication::processEvents();
  otra->Seleccionar(0);
  QCoreApplication::processEvents();
  EXPECT_EQ(t.p.dialogos.preguntas.size(), preguntas);
  EXPECT_TRUE(otra.isNull() || !otra->isVisible());  // Parame closes as it hands over
  int consolas = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* c = qobject_cast<VentanaParamePX*>(w); c && c->isVisible()) ++consolas;
  EXPECT_EQ(consolas, 1);
  EXPECT_TRUE(px->isVisible());
  EXPECT_EQ(px->Reloj(), 1);
}

TEST(ParameWindow, a_px_sends_its_nine_values_back_into_its_block) {
  PruebaParame t(sim::Modelo::Px);
  // A clock of type "1" goes to the 24-bit console.
  t.banco.config.ConfiguracionArchivo[1][campo::FormatoRegistro] = "3 1\\ttttt dd/mm/yy hh:mm rrrrr cc";
  VentanaParamePX* px = t.Consola24();
  ASSERT_NE(px, nullptr);
  px->LeerConfiguracion();
  QStringList lineas = px->Listado()->toPlainText().split(QLatin1Char('\n'));
  ASSERT_EQ(lineas.size(), 9);
  const std::string antes = t.banco.MemoriaHex("00123", 0xFFF000, 64);
  lineas[0] = QStringLiteral("5A");  // offset 0x0C
  lineas[8] = QStringLiteral("A5");  // offset 0x28
  px->Listado()->setPlainText(lineas.join(QLatin1Char('\n')));
  px->EnviarConfiguracion();
  EXPECT_EQ(px->Estado()->text(), QStringLiteral("Comunicacion lograda"));
  std::string esperado = antes;
  esperado.replace(2 * 0x0C, 2, "5A");
  esperado.replace(2 * 0x28, 2, "A5");
  EXPECT_EQ(t.banco.MemoriaHex("00123", 0xFFF000, 64), esperado);

  // A value that is no byte sends nothing.
  lineas[1] = QStringLiteral("5");
  px->Listado()->setPlainText(lineas.join(QLatin1Char('\n')));
  const std::size_t enviados = t.banco.Recibidos().size();
  px->EnviarConfiguracion();
  EXPECT_EQ(px->Estado()->text(), QStringLiteral("No se envia: datos incorrectos"));
  EXPECT_EQ(t.banco.Recibidos().size(), enviados);
  px->close();
}

TEST(ParameWindow, erasing_a_clock_without_punches_says_so) {
  PruebaParame t(sim::Modelo::Vorn);
  struct Caso {
    ResultadoEquipo resultado;
    std::string mensaje;
  };
  ResultadoEquipo sinFichadas;
  sinFichadas.ok = sinFichadas.identificado = true;
  ResultadoEquipo borradas = sinFichadas;
  borradas.fichadasAnunciadas = 3;
  borradas.borrado = true;
  ResultadoEquipo mudo;
  for (const Caso& c : {Caso{sinFichadas, "El equipo no tiene fichadas: no hay nada que borrar."},
                        Caso{borradas, t.Texto(876)}, Caso{mudo, t.Texto(877)}}) {
    t.servicios.borrarFichadas = [&](int, Cancelacion&) { return c.resultado; };
    VentanaParame* v = t.Abrir();
    v->Seleccionar(0);
    v->Tecnico();
    t.DarClave(v);
    t.p.dialogos.respuestas = {Respuesta::Yes};
    v->Boton(QStringLiteral("Borrar"))->click();
    EXPECT_EQ(t.Mensajes().back(), c.mensaje);
    v->close();
    QCoreApplication::processEvents();
  }
}

TEST(ParameWindow, technician_typing_mistakes_are_refused_and_the_clock_gets_nothing) {
  for (sim::Modelo modelo : {sim::Modelo::Vorn, sim::Modelo::Nwl1}) {
    SCOPED_TRACE(static_cast<int>(modelo));
    PruebaParame t(modelo);
    VentanaParame* v = t.Abrir();
    v->Seleccionar(0);
    v->Tecnico();
    t.DarClave(v);
    ASSERT_TRUE(v->ModoTecnico());
    const double puerta = v->Variables().TiempoAbrepuerta;
    const std::size_t desde = t.banco.Recibidos().size();
    struct Caso {
      const char* boton;
      const char* escrito;
    };
    for (const Caso& c : {Caso{"Cacheo", "abc"}, Caso{"Cacheo", "-5"}, Caso{"TMEF", "x"}, Caso{"TMEF", "1O"},
                          Caso{"TAbrp", "abc"}}) {
      t.p.dialogos.textos = {std::string(c.escrito)};
      v->Boton(QString::fromLatin1(c.boton))->click();
      EXPECT_EQ(t.Mensajes().back(), t.Texto(955)) << c.boton << " " << c.escrito;
    }
    EXPECT_EQ(t.RecibidoDesde(desde), std::vector<std::string>{});
    EXPECT_EQ(v->Variables().TiempoAbrepuerta, puerta);
    if (modelo != sim::Modelo::Vorn) continue;
    // Typed right, each goes to the clock.
    t.p.dialogos.textos = {std::string("5"), std::string("10")};
    v->Boton(QStringLiteral("Cacheo"))->click();
    EXPECT_EQ(t.Mensajes().back(), t.Texto(885));
    v->Boton(QStringLiteral("TMEF"))->click();
    EXPECT_EQ(t.Mensajes().back(), t.Texto(991));
    EXPECT_EQ(t.RecibidoDesde(desde), (std::vector<std::string>{"705", "W90250A"}));
  }
}

TEST(ParameWindow, a_special_card_is_cleared_by_an_empty_answer_and_a_wrong_one_refused) {
  PruebaParame t(sim::Modelo::Vorn);
  ASSERT_TRUE(t.banco.sim.EscribirMemoria("00123", 0x9012, std::string("\x39\x30\x00", 3)));
  ASSERT_TRUE(t.banco.sim.EscribirMemoria("00123", 0x9019, std::string("\x34\x12\x00", 3)));
  ASSERT_TRUE(t.banco.sim.EscribirMemoria("00123", 0x901C, std::string("\x05\x00\x00", 3)));
  VentanaParame* v = t.Abrir();
  v->Seleccionar(0);
  QAction* supervisor = v->Accion(QStringLiteral("supercard"));
  QAction* enrolador = v->Accion(QStringLiteral("HuellaCard"));
  EXPECT_EQ(supervisor->text(), QStringLiteral("&Supervisor: 4660"));
  // A card that cannot be written is refused at once; the old one stays.
  t.p.dialogos.textos = {std::string("99999999")};
  supervisor->trigger();
  EXPECT_EQ(t.Mensajes().back(), t.Texto(955) + ": 99999999");
  EXPECT_EQ(supervisor->text(), QStringLiteral("&Supervisor: 4660"));
  // An empty answer clears the supervisor card, a cancel the enroller's.
  t.p.dialogos.textos = {std::string(""), std::nullopt};
  supervisor->trigger();
  enrolador->trigger();
  EXPECT_EQ(supervisor->text(), QStringLiteral("&Supervisor: "));
  EXPECT_EQ(enrolador->text(), QStringLiteral("&Enrolador de huella: "));
  v->Accion(QStringLiteral("Aplicar"))->trigger();
  ASSERT_TRUE(v->PanelAplicar()->isVisible());
  const std::size_t desde = t.banco.Recibidos().size();
  v->Boton(QStringLiteral("AP_Aplicar"))->click();
  EXPECT_FALSE(v->PanelAplicar()->isVisible());
  // Nothing is written for the cleared cards; the others go as they were.
  const std::vector<std::string> recibido = t.RecibidoDesde(desde);
  auto escrito = [&](const std::string& inicio) {
    for (const std::string& r : recibido)
      if (r.rfind(inicio, 0) == 0) return true;
    return false;
  };
  EXPECT_TRUE(escrito("W9012393000"));
  EXPECT_FALSE(escrito("W9019"));
  EXPECT_FALSE(escrito("W901C"));
  EXPECT_EQ(t.banco.MemoriaHex("00123", 0x9019, 3), "341200");
  EXPECT_EQ(t.banco.MemoriaHex("00123", 0x901C, 3), "050000");
}

TEST(ParameWindow, parameter_sets_are_saved_under_a_new_name) {
  PruebaParame t(sim::Modelo::Vorn);
  ASSERT_TRUE(EscribirLineas(t.banco.entorno.Archivo("ParametrosASalvartipo1.dat"), {"90000016"}));
  ASSERT_TRUE(EscribirLineas(t.banco.entorno.Archivo("ParametrosASalvartipo2.dat"), {"90000004"}));
  VentanaParame* v = t.Abrir();
  v->Seleccionar(0);
  v->Tecnico();
  t.DarClave(v);
  for (const char* boton : {"GetParm1", "GetParmTotal"}) {
    SCOPED_TRACE(boton);
    const std::string nuevo = t.banco.entorno.Archivo(std::string(boton) + "_nuevo").string();
    ASSERT_FALSE(std::filesystem::exists(nuevo));
    t.p.dialogos.archivos = {nuevo};
    t.p.dialogos.respuestas = {Respuesta::Ok};
    v->Boton(QString::fromLatin1(boton))->click();
    // A save dialog, in which a name not there yet may be typed.
    bool guardar = false;
    for (const auto& q : t.p.dialogos.preguntas) guardar = guardar || q.tipo == "Guardar";
    EXPECT_TRUE(guardar);
    EXPECT_EQ(t.Mensajes().back(), "Parametros salvados en:\r\n" + nuevo);
    const auto lineas = LeerLineas(nuevo);
    ASSERT_TRUE(lineas.has_value());
    ASSERT_EQ(lineas->size(), 1u);
    EXPECT_EQ(lineas->front().substr(0, 4), "9000");
    t.p.dialogos.preguntas.clear();
  }
}

TEST(ParameWindow, the_double_table_lists_show_the_sizes_the_block_holds) {
  PruebaParame t(sim::Modelo::Vorn);
  // 5000 cards (bit 4 of byte 01), 1200 of them in table 1.
  ASSERT_TRUE(t.banco.sim.EscribirMemoria("00123", 0x9001, std::string("\x10", 1)));
  ASSERT_TRUE(t.banco.sim.EscribirMemoria("00123", 0x904D, std::string("\xB0\x04\x55", 3)));
  VentanaParame* v = t.Abrir();
  v->Seleccionar(0);
  EXPECT_TRUE(v->Accion(QStringLiteral("DobleTH"))->isChecked());
  v->Accion(QStringLiteral("DobleTH"))->trigger();
  auto* l1 = v->findChild<QComboBox*>(QStringLiteral("CBL1DH"));
  auto* l2 = v->findChild<QComboBox*>(QStringLiteral("CBL2DH"));
  ASSERT_TRUE(l1 && l2);
  EXPECT_EQ(l1->currentText(), QStringLiteral("1200"));
  EXPECT_EQ(l2->currentText(), QStringLiteral("3800"));
  Capturar(*v, "parame_doble_tabla");
  // Choosing in one list still leaves the rest to the other.
  l1->setCurrentText(QStringLiteral("4000"));
  emit l1->activated(l1->currentIndex());
  EXPECT_EQ(l2->currentText(), QStringLiteral("1000"));
}

TEST(ParameWindow, a_clock_the_link_does_not_know_opens_the_console_on_page_00) {
  auto reloj = e2e::Reloj(sim::Modelo::Nwl1);
  reloj.identificacion = "L1";
  PruebaParame t(reloj);
  ASSERT_TRUE(t.banco.sim.EscribirMemoria("00123", 0x0000, std::string("\xAB\xCD", 2)));
  VentanaParame* v = t.Abrir();
  v->Seleccionar(0);
  EXPECT_EQ(t.Mensajes().back(), t.Texto(273));
  // The square at the bottom left asks for the code, then opens the console.
  auto* cuadro = v->findChild<QLabel*>(QStringLiteral("tecnico2"));
  ASSERT_NE(cuadro, nullptr);
  QTest::mouseClick(cuadro, Qt::LeftButton);
  ASSERT_TRUE(v->PanelClave()->isVisible());
  t.DarClave(v);
  ASSERT_TRUE(v->ModoTecnico());
  EXPECT_EQ(v->Editor().Pagina(), "00");
  EXPECT_EQ(v->Grilla()->item(0, 0)->text(), QStringLiteral("0000"));
  EXPECT_EQ(v->Grilla()->item(1, 1)->text(), QStringLiteral("AB"));
  EXPECT_EQ(v->Grilla()->item(1, 2)->text(), QStringLiteral("CD"));
  Capturar(*v, "parame_consola_l1");
}

TEST(ParameWindow, the_memory_grid_keeps_its_cursor_in_the_cells) {
  PruebaParame t(sim::Modelo::Vorn);
  VentanaParame* v = t.Abrir();
  v->Seleccionar(0);
  v->Tecnico();
  t.DarClave(v);
  QTableWidget* g = v->Grilla();
  ASSERT_EQ(std::make_pair(g->currentRow(), g->currentColumn()), std::make_pair(1, 1));
  // Left on the first cell: the last one, between its two digits.
  QTest::keyClick(g, Qt::Key_Left);
  EXPECT_EQ(std::make_pair(g->currentRow(), g->currentColumn()), std::make_pair(16, 16));
  const QString antes = g->item(16, 16)->text();
  QTest::keyClicks(g, QStringLiteral("7"));
  EXPECT_EQ(g->item(16, 16)->text(), antes.left(1) + QStringLiteral("7"));
  EXPECT_EQ(g->item(16, 16)->foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(std::make_pair(g->currentRow(), g->currentColumn()), std::make_pair(1, 1));
  // Up on row 1: row 16 of the same column; what is typed there stays.
  QTest::keyClick(g, Qt::Key_Right);
  QTest::keyClick(g, Qt::Key_Right);
  QTest::keyClick(g, Qt::Key_Up);
  EXPECT_EQ(std::make_pair(g->currentRow(), g->currentColumn()), std::make_pair(16, 2));
  QTest::keyClicks(g, QStringLiteral("5a"));
  EXPECT_EQ(g->item(16, 2)->text(), QStringLiteral("5A"));
  EXPECT_EQ(std::make_pair(g->currentRow(), g->currentColumn()), std::make_pair(16, 3));
  // A click on a header leaves the cursor where it was.
  g->setCurrentCell(0, 5);
  EXPECT_EQ(std::make_pair(g->currentRow(), g->currentColumn()), std::make_pair(16, 3));
  const std::size_t desde = t.banco.Recibidos().size();
  v->GuardarModificaciones();
  EXPECT_EQ(t.RecibidoDesde(desde), (std::vector<std::string>{"W90F15A", "W90FF" + Win1252DeQString(g->item(16, 16)->text())}));
  Capturar(*v, "parame_grilla");
}

TEST(ParameWindow, the_day_code_is_kept_for_the_run) {
  PruebaParame t(sim::Modelo::Vorn);
  QPointer<VentanaParame> v = t.Abrir();
  v->Seleccionar(0);
  v->Tecnico();
  t.DarClave(v);
  ASSERT_TRUE(v->ModoTecnico());
  v->close();
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(v.isNull());
  // Opened again: the console opens without asking, the kept code being
  // checked again.
  VentanaParame* otra = t.Abrir();
  otra->Seleccionar(0);
  const auto preguntas = t.p.dialogos.preguntas.size();
  otra->Tecnico();
  EXPECT_FALSE(otra->PanelClave()->isVisible());
  EXPECT_EQ(otra->Editor().Pagina(), "90");
  EXPECT_EQ(t.p.dialogos.preguntas.size(), preguntas);
}

TEST(ParameWindow, choosing_another_clock_of_the_24_bit_console_moves_the_open_one_to_it) {
  PruebaParame t({e2e::Reloj(sim::Modelo::R57, "00123"), e2e::Reloj(sim::Modelo::R57, "00124")});
  ASSERT_TRUE(EscribirLineas(t.banco.entorno.Archivo("ParametrosMNWR.txt"), {"020 Primero", "387 Fin", "388 corte"}));
  ASSERT_TRUE(t.banco.sim.EscribirMemoria("00124", 0xFFF020, std::string("\x7E", 1)));
  VentanaParame* v = t.Abrir();
  v->Seleccionar(0);
  t.DarClave(v);
  QCoreApplication::processEvents();
  VentanaParamePX* px = PruebaParame::ConsolaAbierta();
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(px->Reloj(), 1);
  ASSERT_TRUE(PruebaParame::LecturaPropiaHecha(px));
  VentanaParame* otra = t.Abrir();
  otra->Seleccionar(1);
  // Said before any event runs, so before the console's own reading can.
  EXPECT_EQ(px->Estado()->text(), QStringLiteral("Iniciando la comunicacion"));
  QCoreApplication::processEvents();
  int consolas = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* c = qobject_cast<VentanaParamePX*>(w); c && c->isVisible()) ++consolas;
  EXPECT_EQ(consolas, 1);
  EXPECT_EQ(px->Reloj(), 2);
  // The console reads the clock it was given on its own.
  ASSERT_TRUE(PruebaParame::LecturaPropiaHecha(px));
  EXPECT_TRUE(px->Listado()->toPlainText().startsWith(QStringLiteral("020    =  7E")));
}

// The option prompts of the menus are asked in boxes that hold nobody (a
// session may be streaming another clock under the window): nothing is
// taken while the box is open, the answer is taken when it comes (a
// refused mask is asked again), and an answer that comes after the menus
// were read again belongs to the read before and is dropped.
TEST(ParameWindow, an_option_prompt_holds_nobody_and_its_answer_is_taken_when_it_comes) {
  PruebaParame t(sim::Modelo::Vorn);
  VentanaParame* v = t.Abrir();
  v->Seleccionar(0);
  ASSERT_FALSE(v->Accion(QStringLiteral("modem"))->isChecked());
  struct Caso {
    const char* accion;
    std::vector<std::string> respuestas;                 // one per box, in order
    std::function<bool(const VentanaParame&)> tomada;    // none: nothing to take
  };
  const std::vector<Caso> casos = {
      {"Display", {"hola"}, [](const VentanaParame& w) { return Trim(w.Variables().TextoDisplay) == "HOLA"; }},
      {"supercard", {"77"},
       [](const VentanaParame& w) {
         return w.Variables().TarjetaSupervisor == "77" &&
                w.Accion(QStringLiteral("supercard"))->text() == QStringLiteral("&Supervisor: 77");
       }},
      {"formato", {"abc", "__***___"}, [](const VentanaParame& w) { return w.Variables().FormatoTarjeta == "__***___"; }},
      {"PCacheo", {"50"}, [](const VentanaParame& w) { return w.Variables().CacheoBloque == 50; }},
      {"PuertaAbierta", {"3"}, [](const VentanaParame& w) { return w.Variables().TiempoPuertaAbierta == 3; }},
      {"modem", {"7"}, {}},
  };
  t.p.dialogos.retener = true;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.accion);
    v->Accion(QString::fromLatin1(c.accion))->trigger();
    for (const auto& respuesta : c.respuestas) {
      ASSERT_EQ(t.p.dialogos.abiertas.size(), 1u);
      EXPECT_EQ(t.p.dialogos.abiertas.front().tipo, "PedirTexto");
      if (c.tomada) {
        EXPECT_FALSE(c.tomada(*v));
      }
      ASSERT_TRUE(t.p.dialogos.Responder(std::optional<std::string>(respuesta)));
    }
    EXPECT_TRUE(t.p.dialogos.abiertas.empty());
    if (c.tomada) {
      EXPECT_TRUE(c.tomada(*v));
    }
  }
  EXPECT_TRUE(v->Accion(QStringLiteral("modem"))->isChecked());

  v->Accion(QStringLiteral("Display"))->trigger();
  ASSERT_EQ(t.p.dialogos.abiertas.size(), 1u);
  v->Seleccionar(0);
  const std::string leido = v->Variables().TextoDisplay;
  ASSERT_TRUE(t.p.dialogos.Responder(std::optional<std::string>("otro")));
  EXPECT_EQ(v->Variables().TextoDisplay, leido);
}

// The 24-bit console's file and its confirmation are asked in boxes that
// hold nobody. A save writes the listing as the button found it, whatever
// was typed in it while the boxes were open; a send goes to the clock the
// console showed when its file was asked for, and to no other clock the
// console was given meanwhile.
TEST(ParameWindow, the_24_bit_console_s_files_are_asked_in_boxes_that_hold_nobody) {
  PruebaParame t({e2e::Reloj(sim::Modelo::R57, "00123"), e2e::Reloj(sim::Modelo::R57, "00124")});
  ASSERT_TRUE(EscribirLineas(t.banco.entorno.Archivo("ParametrosMNWR.txt"), {"020 Primero", "387 Fin", "388 corte"}));
  VentanaParamePX* px = t.Consola24();
  ASSERT_NE(px, nullptr);
  auto& d = t.p.dialogos;
  d.retener = true;
  QStringList lineas = px->Listado()->toPlainText().split(QLatin1Char('\n'));
  ASSERT_TRUE(lineas[0].startsWith(QStringLiteral("020    =  ")));
  lineas[0].replace(10, 2, QStringLiteral("5A"));
  px->Listado()->setPlainText(lineas.join(QLatin1Char('\n')));
  const std::string guardada = t.banco.entorno.Archivo("guardada.mcf").string();
  px->Boton(QStringLiteral("CBSalvar"))->click();
  ASSERT_EQ(d.abiertas.size(), 1u);
  EXPECT_EQ(d.abiertas.front().tipo, "ElegirGuardar");
  px->Listado()->setPlainText(px->Listado()->toPlainText().replace(QStringLiteral("5A"), QStringLiteral("6B")));
  ASSERT_TRUE(d.Responder(std::optional<std::string>(guardada)));
  ASSERT_EQ(d.abiertas.size(), 1u);
  EXPECT_EQ(d.abiertas.front().tipo, "Preguntar");
  EXPECT_FALSE(std::filesystem::exists(guardada));
  ASSERT_TRUE(d.Responder(Respuesta::Ok));
  const auto mcf = LeerLineas(guardada);
  ASSERT_TRUE(mcf.has_value());
  ASSERT_EQ(mcf->size(), 1u);
  EXPECT_EQ(mcf->front().substr(0, 2), "5A");

  // Sent to the console's clock once confirmed.
  px->Boton(QStringLiteral("CBObtener"))->click();
  ASSERT_EQ(d.abiertas.size(), 1u);
  EXPECT_EQ(d.abiertas.front().tipo, "ElegirAbrir");
  ASSERT_TRUE(d.Responder(std::optional<std::string>(guardada)));
  ASSERT_TRUE(d.Responder(Respuesta::Ok));
  EXPECT_EQ(px->Estado()->text(), QStringLiteral("Comunicacion lograda"));
  EXPECT_EQ(t.banco.MemoriaHex("00123", 0xFFF020, 1), "5A");

  // The console given the other clock before the answer: nothing is sent.
  const std::string otro = t.banco.MemoriaHex("00124", 0xFFF020, 1);
  ASSERT_TRUE(EscribirLineas(guardada, {"6B"}));
  px->Boton(QStringLiteral("CBObtener"))->click();
  ASSERT_TRUE(d.Responder(std::optional<std::string>(guardada)));
  ASSERT_EQ(d.abiertas.size(), 1u);
  d.retener = false;
  VentanaParame* v = t.Abrir();
  v->Seleccionar(1);
  ASSERT_TRUE(PruebaParame::LecturaPropiaHecha(px));
  ASSERT_EQ(px->Reloj(), 2);
  ASSERT_TRUE(d.Responder(Respuesta::Ok));
  EXPECT_EQ(px->Estado()->text().toStdString(),
            "No se envio " + guardada + ": la consola muestra otro equipo ahora");
  EXPECT_EQ(t.banco.MemoriaHex("00123", 0xFFF020, 1), "5A");
  EXPECT_EQ(t.banco.MemoriaHex("00124", 0xFFF020, 1), otro);
}

}  // namespace
}  // namespace vw
