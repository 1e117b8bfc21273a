// A quick action of the clocks editor lends the program's clocks the clock
// it talks to while it holds the line; Archivos > Configuraciones applied
// during that wait writes the program's clocks into VornW.cfg, lent clock
// included. Once the action ends the file holds what was applied, with what
// the action learnt of the saved clock (its type letter), and nothing the
// operator never applied: not a layout or options changed, not a clock
// added to an empty table, not what a connection learnt of another clock
// the operator's unapplied edit reached. An Aplicar of the editor pressed
// during the wait is applied and stays so.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "clockeditor/ui/clock_editor_window.h"
#include "config/clock_record.h"
#include "platform/qt/qt_text.h"
#include "program/tests/clock_editor_typing.h"
#include "program/tests/clocks_in_program.h"
#include "program/tests/groups_window_typing.h"
#include "program/tests/real_program_fixture.h"
#include "tools/clocksim/simulator.h"

namespace vw::prueba {
namespace {

constexpr const char* kTipo0 = "3 0\\ttttt dd/mm/yy hh:mm rrrrr cc";
constexpr const char* kTipo1 = "3 1\\ttttt dd/mm/yy hh:mm rrrrr cc";

// Clock 00862 (KORA, type "0") on one loopback address and 00861 (KORAXL,
// type "1") on another, both answering late, so that a quick action waits
// on each answer with the windows alive.
struct PrestamoEnPrograma : ::testing::Test {
  sim::SimuladorRelojes simulador;
  std::unique_ptr<ProgramaReal> p;
  std::string a, b;  // their addresses, "host:3001"

  // `cfg`: VornW.cfg, given the addresses.
  void Iniciar(const std::function<std::string()>& cfg) {
    for (auto [modelo, serie, direccion] : {std::tuple{sim::Modelo::Kora, "00862", &a},
                                            std::tuple{sim::Modelo::KoraXl, "00861", &b}}) {
      sim::ConfiguracionLinea linea = sim::LineaTcp("");
      linea.relojes = {RelojesEnPrograma::Reloj({modelo, serie})};
      const sim::LineaAbierta abierta = simulador.AgregarLineaPropia(linea);
      ASSERT_TRUE(abierta.ok) << abierta.error;
      *direccion = linea.anfitrion + ":3001";
    }
    ASSERT_TRUE(simulador.Iniciar());
    for (const char* serie : {"00862", "00861"})
      ASSERT_TRUE(simulador.CambiarFallas(serie, [](sim::FallasReloj& f) { f.demoraRespuestaMs = 80; }));
    p = std::make_unique<ProgramaReal>();
    p->aplicacion->menus().PuertaClave = [] { return true; };
    p->Escribir("VornWin.ini", "[Idioma]\r\nSP\r\n\r\n");
    p->Escribir("VornW.cfg", cfg());
    ASSERT_EQ(p->aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  }
  void TearDown() override {
    CerrarVentanasDeRelojes();
    p.reset();
    simulador.Detener();
  }

  // A line of VornW.cfg.
  static std::string Linea(const std::string& serie, const std::string& direccion, const std::string& ubicacion,
                           const std::string& grupos, const std::string& campo12) {
    return serie + "^IP^9600^" + direccion + "^REGIS.TXT^^^0^0^" + ubicacion + "^" + grupos + "^" + campo12 + "^\r\n";
  }
  std::string Archivo() const { return p->Leer("VornW.cfg"); }
  bool HayArchivo() const { return std::filesystem::exists(p->entorno.Archivo("VornW.cfg")); }
  const EstadoConfiguracion& Guardada() { return p->aplicacion->programa().relojes; }
  VentanaConfig* Editor() {
    p->aplicacion->menus().MenuRegistradores();
    QCoreApplication::processEvents();
    return Abierta<VentanaConfig>();
  }
  void Pulsar(VentanaConfig& v, const char* boton, std::deque<Respuesta> respuestas = {}) {
    p->dialogos.respuestas = std::move(respuestas);
    QTest::mouseClick(v.Boton(boton), Qt::LeftButton);
  }
  // The clock typed into the editor's boxes shown.
  void LlenarReloj(VentanaConfig& v, const std::string& serie, const std::string& direccion) {
    Escribir(v, Caja::Serie, serie);
    Escribir(v, Caja::Ubicacion, "Nuevo");
    Escribir(v, Caja::Puerto, "IP");
    Escribir(v, Caja::Telefono, direccion);
    Escribir(v, Caja::Registraciones, "REGIS.TXT");
  }
  // "Enviar" of the search percentage; once the action holds the line and
  // `listo` holds (what the connection learnt is in the program's clocks),
  // `mientras` runs inside the action's wait, once. True when it ran.
  bool EnviarCacheoY(VentanaConfig& v, const std::function<bool()>& listo, const std::function<void()>& mientras) {
    bool hecho = false;
    QTimer operador;
    QObject::connect(&operador, &QTimer::timeout, [&] {
      if (hecho || !v.Ocupado() || !listo()) return;
      hecho = true;
      mientras();
    });
    operador.start(2);
    Pulsar(v, "EnviarCacheo");
    operador.stop();
    return hecho;
  }
  // The type letter the program's clock `lugar` holds.
  char Tipo(int lugar) {
    const EstadoConfiguracion& g = Guardada();
    if (lugar > g.CantConfig) return '\0';
    const std::string& f12 = g.ConfiguracionArchivo[lugar][campo::FormatoRegistro];
    const size_t barra = f12.find('\\');
    return barra == std::string::npos || barra == 0 ? '\0' : f12[barra - 1];
  }
  std::string UltimoMensaje() const {
    return p->dialogos.preguntas.empty() ? std::string() : p->dialogos.preguntas.back().texto;
  }
  const TablaTextos& T() { return p->aplicacion->programa().shell.textos; }
  // Cancelar answered No: the editor goes without writing anything.
  void CancelarNo(VentanaConfig& v) {
    Pulsar(v, "Cancelar", {Respuesta::No});
    ASSERT_TRUE(p->Esperar([] { return Abierta<VentanaConfig>() == nullptr; }, 10000));
  }
};

// Clock 00861 is saved as type "0"; the operator changes only its layout,
// or ticks one of its option boxes, and sends its search percentage. The
// connection learns type "1" and, during the wait after it, the groups
// window ticks the clock's group 2 and writes VornW.cfg. After the action
// the file holds the clock as applied with its type learnt and the group
// ticked, without the layout or the options; Cancelar's No leaves it so.
struct PrestamoSoloCampo12 : PrestamoEnPrograma, ::testing::WithParamInterface<const char*> {};

TEST_P(PrestamoSoloCampo12, a_layout_or_options_never_applied_leave_the_file_after_the_action) {
  ASSERT_NO_FATAL_FAILURE(Iniciar([this] { return Linea("00861", b, "Reloj", "1", kTipo0); }));
  VentanaConfig* v = Editor();
  ASSERT_NE(v, nullptr);
  if (std::string(GetParam()) == "layout")
    Escribir(*v, Caja::Formato, "dd/mm/yy hh:mm ttttt rrrrr cc");
  else
    v->Filtro(5)->click();
  ASSERT_TRUE(v->Editor().HayCambiosConfiguracion());

  ASSERT_TRUE(EnviarCacheoY(*v, [this] { return Tipo(1) == '1'; }, [this] { EXPECT_TRUE(CambiarGrupo(*p, 0, 2)); }))
      << "the groups window never wrote during the action";
  EXPECT_EQ(UltimoMensaje(), T()[885]);
  const std::string esperado = Linea("00861", b, "Reloj", " 3", kTipo1);
  EXPECT_EQ(Archivo(), esperado);
  EXPECT_TRUE(v->Editor().HayCambiosConfiguracion()) << "still the operator's, to apply or drop";

  ASSERT_NO_FATAL_FAILURE(CancelarNo(*v));
  EXPECT_EQ(Archivo(), esperado);
  EXPECT_EQ(Guardada().ConfiguracionArchivo[1][campo::FormatoRegistro], kTipo1);
}

INSTANTIATE_TEST_SUITE_P(Casos, PrestamoSoloCampo12, ::testing::Values("layout", "options"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

// A first set-up: no clock saved, either because the operator removed the
// last one (the file is gone) or because the file holds a note alone. The
// editor adds clock 00861 and sends its search percentage; the groups
// window writes VornW.cfg during the wait, the added clock in it. After the
// action the file holds no clock again: gone, or the note as it was.
struct PrestamoSinRelojes : PrestamoEnPrograma, ::testing::WithParamInterface<bool> {};

TEST_P(PrestamoSinRelojes, a_clock_added_to_an_empty_table_leaves_the_file_after_the_action) {
  const bool nota = GetParam();
  const std::string soloNota = "; relojes del sitio\r\n";
  ASSERT_NO_FATAL_FAILURE(Iniciar([&] { return nota ? soloNota : Linea("00862", a, "Reloj", "1", kTipo0); }));
  VentanaConfig* v = Editor();
  ASSERT_NE(v, nullptr);
  if (!nota) {
    // Eliminar, Yes, and Yes to removing the configuration: the file goes
    // and the window closes.
    Pulsar(*v, "Eliminar", {Respuesta::Yes, Respuesta::Yes});
    ASSERT_TRUE(p->Esperar([] { return Abierta<VentanaConfig>() == nullptr; }, 10000));
    ASSERT_FALSE(HayArchivo());
    v = Editor();
    ASSERT_NE(v, nullptr);
  }
  ASSERT_EQ(Guardada().CantConfig, 0);
  ASSERT_EQ(v->ComboRel()->count(), 1) << "opened without clocks, it added one";
  LlenarReloj(*v, "00861", b);

  ASSERT_TRUE(EnviarCacheoY(*v, [this] { return Tipo(1) == '1'; }, [this] { EXPECT_TRUE(CambiarGrupo(*p, 0, 2)); }))
      << "the groups window never wrote during the action";
  EXPECT_EQ(UltimoMensaje(), T()[885]);
  EXPECT_EQ(Guardada().CantConfig, 0);
  EXPECT_EQ(HayArchivo(), nota);
  if (nota) {
    EXPECT_EQ(Archivo(), soloNota);
  }
  EXPECT_TRUE(v->Editor().HayCambiosConfiguracion());

  ASSERT_NO_FATAL_FAILURE(CancelarNo(*v));
  EXPECT_EQ(HayArchivo(), nota);
  if (nota) {
    EXPECT_EQ(Archivo(), soloNota);
  }
}

INSTANTIATE_TEST_SUITE_P(Casos, PrestamoSinRelojes, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& i) {
  return std::string(i.param ? "a_file_holding_a_note" : "the_last_clock_removed");
});

// The clock saved on 00862's address (as "_____", or as 00862) is pointed
// by the operator at 00861's address (and given 00861's serial), not
// applied, and sent its search percentage: the connection reaches 00861 and
// learns its serial and type, and the groups window writes VornW.cfg during
// the wait. What was learnt is 00861's, not the saved clock's: after the
// action the file holds the saved clock as it was, its group ticked.
struct PrestamoOtroReloj : PrestamoEnPrograma, ::testing::WithParamInterface<const char*> {};

TEST_P(PrestamoOtroReloj, what_the_action_learnt_of_another_clock_never_reaches_the_saved_one) {
  const std::string serie = GetParam();
  ASSERT_NO_FATAL_FAILURE(Iniciar([&] { return Linea(serie, a, "Reloj", "1", kTipo0); }));
  VentanaConfig* v = Editor();
  ASSERT_NE(v, nullptr);
  if (serie != "_____") Escribir(*v, Caja::Serie, "00861");
  Escribir(*v, Caja::Telefono, b);

  ASSERT_TRUE(EnviarCacheoY(
      *v, [this] { return Guardada().ConfiguracionArchivo[1][campo::NumeroSerie] == "00861" && Tipo(1) == '1'; },
      [this] { EXPECT_TRUE(CambiarGrupo(*p, 0, 2)); }))
      << "the groups window never wrote during the action";
  EXPECT_EQ(UltimoMensaje(), T()[885]);
  const std::string esperado = Linea(serie, a, "Reloj", " 3", kTipo0);
  EXPECT_EQ(Archivo(), esperado);
  EXPECT_EQ(LineaConfiguracion(Guardada().ConfiguracionArchivo[1]) + "\r\n", esperado);
  EXPECT_EQ(Win1252DeQString(v->CajaTexto(Caja::Telefono)->text()), b) << "the edit stays the operator's";

  ASSERT_NO_FATAL_FAILURE(CancelarNo(*v));
  EXPECT_EQ(Archivo(), esperado);
}

INSTANTIATE_TEST_SUITE_P(Casos, PrestamoOtroReloj, ::testing::Values("_____", "00862"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           return std::string(i.param[0] == '_' ? "not_identified" : "another_serial");
                         });

// Aplicar pressed in the editor while its own quick action waits on the
// clock: a clock added there, or a saved clock's location edited. What
// Aplicar wrote is applied: after the action it stays in VornW.cfg and in
// the program's clocks, and the editor holds nothing more to apply.
struct PrestamoAplicarDurante : PrestamoEnPrograma, ::testing::WithParamInterface<bool> {};

TEST_P(PrestamoAplicarDurante, what_aplicar_wrote_during_the_action_stays_applied) {
  const bool agregado = GetParam();
  ASSERT_NO_FATAL_FAILURE(Iniciar([&] {
    return agregado ? Linea("00862", a, "Reloj", "1", kTipo0) : Linea("00861", b, "Reloj", "1", kTipo0);
  }));
  VentanaConfig* v = Editor();
  ASSERT_NE(v, nullptr);
  std::string esperado;
  if (agregado) {
    Pulsar(*v, "Agregar");
    LlenarReloj(*v, "00861", b);
    esperado = Linea("00862", a, "Reloj", "1", kTipo0) + Linea("00861", b, "Nuevo", "1", kTipo1);
  } else {
    Escribir(*v, Caja::Ubicacion, "Puerta");
    esperado = Linea("00861", b, "Puerta", "1", kTipo1);
  }
  const int lugar = agregado ? 2 : 1;
  ASSERT_TRUE(EnviarCacheoY(*v, [&] { return Tipo(lugar) == '1'; }, [&] { Pulsar(*v, "Aplicar"); }))
      << "Aplicar was never pressed during the action";
  EXPECT_EQ(UltimoMensaje(), T()[885]);
  EXPECT_EQ(Archivo(), esperado);
  ASSERT_EQ(Guardada().CantConfig, lugar);
  std::string guardada;
  for (int i = 1; i <= Guardada().CantConfig; ++i)
    guardada += LineaConfiguracion(Guardada().ConfiguracionArchivo[i]) + "\r\n";
  EXPECT_EQ(guardada, esperado);
  ASSERT_TRUE(p->Esperar([&] { return v->ComboRel()->count() == lugar; }, 5000));
  EXPECT_FALSE(v->Editor().HayCambiosConfiguracion());

  ASSERT_NO_FATAL_FAILURE(CancelarNo(*v));
  EXPECT_EQ(Archivo(), esperado);
}

INSTANTIATE_TEST_SUITE_P(Casos, PrestamoAplicarDurante, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& i) {
  return std::string(i.param ? "a_clock_added" : "a_location_edited");
});

}  // namespace
}  // namespace vw::prueba
