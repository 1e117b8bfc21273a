// The access-schedules editor on a real X server with a window manager, on
// a busy PC, typed into without looking, as fast as a quick typist goes:
// each schedule added with Insert, its description and Return, then its
// seven days and a Return each. Its prompts hold the editor only (the rest
// of the program goes on meanwhile), and every key reaches the prompt it
// was typed for: each schedule is saved as typed.
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "lists/access_schedules.h"
#include "lists/ui/schedules_window.h"
#include "program/tests/on_x/program_on_x.h"
#include "program/tests/on_x/typing_operator.h"

namespace vw::prueba {
namespace {

constexpr int kHorarios = 4;

std::string Descripcion(int n) { return "s0" + std::to_string(n) + "x"; }

// Day `d` (1 Monday) of schedule `n`: four marks no other day or schedule
// has.
std::string Dia(int n, int d) {
  char texto[96];
  std::snprintf(texto, sizeof texto, "%02d:%02d %02d:%02d %02d:%02d %02d:%02d", n, d, n + 4, d, n + 8, d, n + 12, d);
  return texto;
}

std::vector<std::uint32_t> Horario(int n) {
  std::vector<std::uint32_t> teclas{kInsertX};
  for (std::uint32_t t : TeclasDe(Descripcion(n))) teclas.push_back(t);
  teclas.push_back(kReturnX);
  for (int d = 1; d <= 7; ++d) {
    for (std::uint32_t t : TeclasDe(Dia(n, d))) teclas.push_back(t);
    teclas.push_back(kReturnX);
  }
  return teclas;
}

struct Velocidad {
  const char* nombre;
  int msPorTecla;
  const char* anfitrion;
};
void PrintTo(const Velocidad& v, std::ostream* os) { *os << v.nombre; }

struct HorariosTecleados : ProgramaEnX, ::testing::TestWithParam<Velocidad> {
  void TearDown() override { Cerrar(); }
};

TEST_P(HorariosTecleados, each_schedule_typed_ahead_is_saved_as_typed) {
  if (!Listo()) GTEST_SKIP() << "no X server with a window manager to start here (Xvfb, openbox)";
  ajustesExtra = "[Firmware]\r\n00861=KORAXL\r\n\r\n";
  dialogosDelPrograma = true;
  ASSERT_NO_FATAL_FAILURE(Iniciar(Via::Separadas, GetParam().anfitrion, {{sim::Modelo::KoraXl, "00861", "1"}}));
  VentanaInstalar& principal = p->aplicacion->ventana();
  ASSERT_TRUE(p->Esperar([&] { return principal.isVisible() && otro->Visible(Id(&principal)); }, 60000));
  principal.Accion(QStringLiteral("MenuHorarios"))->trigger();
  QPointer<VentanaHorarios> horarios;
  ASSERT_TRUE(p->Esperar(
      [&] {
        horarios = Abierta<VentanaHorarios>();
        return horarios && otro->Foco() == Id(horarios) && QGuiApplication::focusWindow() == horarios->windowHandle();
      },
      60000))
      << VentanasArriba(*otro);
  horarios->Grid()->setFocus();
  horarios->Grid()->setCurrentCell(0, 0);

  const PcOcupada ocupada(8);
  OperadorQueTeclea operador(servidor.Pantalla(), GetParam().msPorTecla, Horario, kHorarios);
  operador.Empezar();
  ASSERT_TRUE(p->Esperar(
      [&] {
        if (operador.Hechas() < kHorarios || QApplication::activeModalWidget() != nullptr) return false;
        for (int n = 1; n <= kHorarios; ++n)
          if (horarios->Editor().Horario(n).dias[6].empty()) return false;
        return true;
      },
      240000))
      << operador.Hechas() << " schedules typed; " << VentanasArriba(*otro);
  operador.Parar();
  QPointer<QPushButton> aceptar = horarios->Boton("Aceptar");
  aceptar->click();
  ASSERT_TRUE(p->Esperar([&] { return horarios.isNull() || !horarios->isVisible(); }, 60000));

  const auto leidos = LeerArchivoHorarios(p->entorno, p->aplicacion->programa().shell.textos);
  ASSERT_TRUE(leidos.has_value());
  for (int n = 1; n <= kHorarios; ++n) {
    SCOPED_TRACE("schedule " + std::to_string(n));
    const HorarioAcceso& h = (*leidos)[static_cast<std::size_t>(n - 1)];
    EXPECT_EQ(h.titulo, TituloPorDefecto(n, p->aplicacion->programa().shell.textos) + ": " + Descripcion(n));
    for (int d = 1; d <= 7; ++d) EXPECT_EQ(h.dias[static_cast<std::size_t>(d - 1)], Dia(n, d)) << "day " << d;
  }
  EXPECT_FALSE((*leidos)[kHorarios].EnUso()) << "a schedule more than those typed";
}

INSTANTIATE_TEST_SUITE_P(Velocidades, HorariosTecleados,
                         ::testing::Values(Velocidad{"sixty_ms_a_key", 60, "127.47.25."},
                                           Velocidad{"forty_ms_a_key", 40, "127.47.26."}),
                         [](const ::testing::TestParamInfo<Velocidad>& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace vw::prueba
