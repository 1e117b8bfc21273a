// Punches written by a real session against the clock simulator reach every
// reader of the daily files that meets a clock field with a configured
// serial: the day list of the presence clocks, the access listing, the
// presence-clock chooser and the canteen count. The session writes the
// clock field as the serial's number right-aligned with blanks ("  123"),
// the configuration holds "00123".
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "canteen/canteen_count.h"
#include "canteen/canteen_sheet.h"
#include "config/clock_record.h"
#include "masterdata/anomaly.h"
#include "masterdata/employee_table.h"
#include "reports/access_listing.h"
#include "reports/correction_save.h"
#include "reports/corrections.h"
#include "reports/day_list_builder.h"
#include "reports/period.h"
#include "reports/presence_clocks.h"
#include "reports/valid_clocks.h"
#include "reports/tests/report_fixture.h"
#include "session/tests/session_fixture.h"

namespace vw {
namespace {

class DiariosDeUnaSesion : public ::testing::Test {
 protected:
  void SetUp() override {
    p.Relojes({Reloj(sim::Modelo::Kora, "00123",
                     {Fichada(12, 2024, 6, 13, 8, 0, "20"), Fichada(7, 2024, 6, 13, 8, 5, "20"),
                      Fichada(12, 2024, 6, 13, 17, 30, "21")})});
    const ResultadoEquipo r = p.Comunicar();
    ASSERT_TRUE(r.ok) << r.motivo;
    ASSERT_EQ(r.fichadasLeidas, 3);
    legajos.Agregar({"PEREZ JUAN", "100", "12", ""});
    legajos.Agregar({"ALVAREZ ANA", "101", "7", ""});
    legajos.Ordenar();  // row 1 ALVAREZ (7), row 2 PEREZ (12)
  }

  SesionPrueba p{Via::Tcp};
  TablaLegajos legajos;
  const int64_t dia = NumeroDia(2024, 6, 13);
};

TEST_F(DiariosDeUnaSesion, the_day_list_counts_the_configured_presence_clock) {
  ListaFija<500> presencia;
  RelojesPorDefecto(presencia, p.config);  // every configured clock: "00123"
  ASSERT_EQ(presencia[1], "00123");
  PedidoListaDelDia pedido;
  pedido.dia = dia;
  pedido.directorioACU = p.ajustes.DirectorioACU;
  pedido.relojesValidos = GetRelPresentismo(presencia, TablaAnormalidades{});
  TablaTextos textos;
  const ListaFichadasDia lista = ArmarListaDelDia(p.ep.entorno, pedido, legajos, textos);
  ASSERT_EQ(lista.filas.size(), 3u);
  ASSERT_GE(lista.filas[1].size(), 4u);
  EXPECT_EQ(lista.filas[1][3], "08:05");
  ASSERT_GE(lista.filas[2].size(), 5u);
  EXPECT_EQ(lista.filas[2][3], "08:00");
  EXPECT_EQ(lista.filas[2][4], "17:30");
}

TEST_F(DiariosDeUnaSesion, the_access_listing_lists_the_clock_chosen_by_its_serial) {
  PedidoAccesos pedido;
  pedido.directorioACU = p.ajustes.DirectorioACU;
  pedido.desde = {2024, 6, 13, 0, 0, 0};
  pedido.hasta = {2024, 6, 13, 23, 59, 0};
  pedido.personas = {true, true};
  pedido.accesos = {true};
  const ListadoAccesos l = ListarAccesos(p.ep.entorno, pedido, legajos, RelojesDeAcceso(p.config));
  ASSERT_EQ(l.filas.size(), 3u);
  for (const FilaAcceso& f : l.filas) EXPECT_EQ(f.acceso, "Planta");
}

TEST_F(DiariosDeUnaSesion, the_chooser_ticks_the_clock_whatever_way_its_serial_is_written) {
  ListaFija<500> presencia;
  presencia.Fijar(1, "123");
  const std::vector<std::string> items = ItemsRelojes(p.config);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_TRUE(ItemMarcado(items[0], presencia));
}

TEST_F(DiariosDeUnaSesion, the_canteen_count_takes_the_clock_by_its_serial) {
  // The count reads the attendance files when the settings ask for it.
  EntradasPlanilla entradas{{"00123"}, true, {"20  12:00  14:00  ALMUERZO $10", "21  20:00  22:00  CENA $8"},
                            {Legajo{"PEREZ JUAN", "100", "12", ""}, Legajo{"ALVAREZ ANA", "101", "7", ""}},
                            {"General"}};
  TablaTextos textos;
  PlanillaComedor planilla = ArmarPlanilla(entradas, textos);
  const PedidoConteo pedido{p.ajustes.DirectorioACU, "MN", {"00123"},
                            {FechaHora{2024, 6, 13, 0, 0, 0}, FechaHora{2024, 6, 13, 0, 0, 0}}};
  const ResultadoConteo r = ContarConsumos(p.ep.entorno, pedido, planilla);
  EXPECT_EQ(r.lineasComedor, 3);
  EXPECT_TRUE(r.comensalDesconocido.empty());
  EXPECT_TRUE(r.menuDesconocido.empty());
}

// A correction save in another copy while a session appends to the same
// daily file: both take the daily-files lock, so the save's read and rename
// never straddle an append, and no line the session appended is lost.
TEST(GuardadoConcurrente, a_save_running_during_a_session_loses_no_appended_line) {
  std::vector<sim::Fichada> fichadas;
  for (int i = 0; i < 400; ++i) fichadas.push_back(Fichada(12, 2024, 6, 13, 6 + i / 60, i % 60, "20"));
  SesionPrueba p;
  p.Relojes({Reloj(sim::Modelo::Kora, "00123", fichadas)});

  // The other copy's month sheet of card 7, with a punch added by hand.
  prueba::Oficina o;
  o.Empleado("ALVAREZ ANA", "7", prueba::TodosLosDias("08001700"));
  const int64_t dia = NumeroDia(2024, 6, 13);
  Planilla hoja = o.Procesar("7", Periodo{dia, dia});
  std::atomic<bool> fin{false};
  std::atomic<int> guardados{0};
  std::thread otraCopia([&] {
    for (int minuto = 0; !fin.load(); minuto = (minuto + 1) % 60) {
      const std::string hora = "09:" + std::string(minuto < 10 ? "0" : "") + std::to_string(minuto);
      if (!AplicarHora(hoja, Seleccion{1, 1, 1, 1}, hora)) break;
      if (GuardarCorrecciones(hoja, p.ep.entorno, p.ajustes.DirectorioACU).ok) ++guardados;
    }
  });
  // The other copy is saving by the time the session starts, however late
  // the machine lets its thread run, and goes on saving all through it.
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (guardados.load() == 0 && std::chrono::steady_clock::now() < limite)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const ResultadoEquipo r = p.Comunicar();
  fin = true;
  otraCopia.join();
  ASSERT_TRUE(r.ok) << r.motivo;
  ASSERT_EQ(r.fichadasLeidas, 400);
  EXPECT_GT(guardados.load(), 0);

  const std::vector<std::string> lineas = p.Lineas("ACU/MN240613.ACU");
  int deLaSesion = 0, deLaCorreccion = 0;
  for (const std::string& l : lineas) {
    if (l.starts_with("0000000012 ")) ++deLaSesion;
    if (l.starts_with("0000000007 ")) ++deLaCorreccion;
  }
  EXPECT_EQ(deLaSesion, 400);
  EXPECT_EQ(deLaCorreccion, 1);
}

}  // namespace
}  // namespace vw
