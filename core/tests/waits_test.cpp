/*
 * Checks how Esperar measures a wait and how it ends, on the test clock and event pump of
 * EntornoPrueba. What happens during a wait happens in the pump's callback: it counts passes,
 * moves the wall clock, sets the cancel flag or starts an inner wait. Afterwards the tests read
 * the elapsed milliseconds, which stand at 0 in a fresh environment, and the flag in EstadoEspera,
 * which nested waits share.
 */
#include "core/waits.h"

#include <gtest/gtest.h>

#include "platform/testing/entorno_prueba.h"

namespace vw {
namespace {

TEST(Esperar, lasts_its_full_length_on_the_monotonic_clock_across_midnight) {
  EntornoPrueba p;
  // Starts two seconds before midnight, so a wait of 5 s ends at 00:00:03 of the next day; a
  // length reckoned from the time of day would go wrong at the wrap.
  ASSERT_TRUE(p.tiempo.FijarFechaHora(FechaHora{2024, 3, 10, 23, 59, 58}));
  EstadoEspera espera;
  int eventos = 0;
  p.bomba.Fijar([&] { ++eventos; });

  EXPECT_TRUE(Esperar(p.tiempo, p.bomba, espera, 5));

  EXPECT_EQ(p.tiempo.Milisegundos(), 5000);
  EXPECT_EQ(p.tiempo.Ahora(), (FechaHora{2024, 3, 11, 0, 0, 3}));
  EXPECT_GT(eventos, 1);  // the windows stayed alive throughout
}

TEST(Esperar, a_change_of_the_wall_clock_does_not_shorten_the_wait) {
  EntornoPrueba p;
  EstadoEspera espera;
  bool movido = false;
  p.bomba.Fijar([&] {
    if (!movido) movido = p.tiempo.FijarFechaHora(FechaHora{2030, 1, 1, 0, 0, 0});
  });
  Esperar(p.tiempo, p.bomba, espera, 2);
  EXPECT_EQ(p.tiempo.Milisegundos(), 2000);
}

TEST(Esperar, fractions_of_a_second_are_waited) {
  EntornoPrueba p;
  EstadoEspera espera;
  Esperar(p.tiempo, p.bomba, espera, 0.25);
  EXPECT_EQ(p.tiempo.Milisegundos(), 250);
}

TEST(Esperar, zero_or_less_returns_at_once_without_running_events) {
  for (double segundos : {0.0, -1.0, -0.001}) {
    EntornoPrueba p;
    // The flag starts set to show that it is cleared even when there is nothing to wait for.
    EstadoEspera espera{.EsperaCancelada = true};
    int eventos = 0;
    p.bomba.Fijar([&] { ++eventos; });
    Esperar(p.tiempo, p.bomba, espera, segundos);
    EXPECT_EQ(eventos, 0) << segundos;
    EXPECT_EQ(p.tiempo.Milisegundos(), 0) << segundos;
    EXPECT_FALSE(espera.EsperaCancelada) << "every wait clears the flag first";
  }
}

TEST(Esperar, closing_the_banner_ends_the_wait_and_the_flag_stays_set) {
  EntornoPrueba p;
  EstadoEspera espera;
  p.bomba.Fijar([&] {
    if (p.tiempo.Milisegundos() >= 1000) espera.EsperaCancelada = true;  // banner closed
  });

  EXPECT_FALSE(Esperar(p.tiempo, p.bomba, espera, 10));

  EXPECT_LT(p.tiempo.Milisegundos(), 1100);
  EXPECT_TRUE(espera.EsperaCancelada);
}

TEST(Esperar, a_wait_started_during_another_shares_its_flag) {
  // An inner wait that runs out normally leaves the outer one going; closing
  // the banner during an inner wait ends both.
  for (bool cerrarBanner : {false, true}) {
    EntornoPrueba p;
    EstadoEspera espera;
    bool anidada = false;
    p.bomba.Fijar([&] {
      // Without `anidada` each later pass of the outer pump would start another inner wait.
      if (anidada || p.tiempo.Milisegundos() < 1000) return;
      anidada = true;
      BombaGuionada interna([&] {
        if (cerrarBanner && p.tiempo.Milisegundos() >= 1500) espera.EsperaCancelada = true;
      });
      Esperar(p.tiempo, interna, espera, 2);
    });

    const bool completa = Esperar(p.tiempo, p.bomba, espera, 10);

    EXPECT_EQ(completa, !cerrarBanner);
    if (cerrarBanner) {
      EXPECT_LT(p.tiempo.Milisegundos(), 1600);
    } else {
      // The inner wait takes its 2 s out of the outer one's 10: the total is 10000, not 12000.
      EXPECT_EQ(p.tiempo.Milisegundos(), 10000);
    }
  }
}

}  // namespace
}  // namespace vw
