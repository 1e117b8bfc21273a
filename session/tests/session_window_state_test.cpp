/*
 * Checks the pure functions behind the session window: they turn numbers, typed text and the
 * configuration into the strings, check marks and positions to be shown, with no window needed.
 * Each test calls one function with chosen values, mostly at the edges of its range. Only the list
 * test shares state between calls: it fills an EstadoConfiguracion and changes two records before
 * its last check.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/texts/tabla_textos.h"
#include "session/session_window_state.h"

namespace vw {
namespace {

TEST(VentanaSesion, countdown_line_says_minute_only_between_60_and_119_seconds) {
  TablaTextos t;
  CargarTextosFijos(t);
  CargarEspanol(t);
  // The seconds are split by 60: 179 gives 2 and 59. The singular depends on the minutes being
  // exactly 1, so 0 takes the plural.
  const struct {
    int intento, segundos;
    const char* linea;
  } casos[] = {
      {1, 70, "Intento n\xFAmero 1 dentro de 1 minuto y 10 segundos"},
      {1, 60, "Intento n\xFAmero 1 dentro de 1 minuto y 0 segundos"},
      {1, 119, "Intento n\xFAmero 1 dentro de 1 minuto y 59 segundos"},
      {1, 120, "Intento n\xFAmero 1 dentro de 2 minutos y 0 segundos"},
      {1, 10, "Intento n\xFAmero 1 dentro de 0 minutos y 10 segundos"},
      {2, 179, "Intento n\xFAmero 2 dentro de 2 minutos y 59 segundos"},
  };
  for (const auto& c : casos) EXPECT_EQ(TextoCuentaRegresiva(t, c.intento, c.segundos), c.linea);
}

TEST(VentanaSesion, attempt_arrows_stop_at_1_and_9_and_take_a_typed_value_as_it_is) {
  // Up adds one only below 9 and down takes one only above 1; a value already outside is not
  // pulled back in, so 15 stays 15 going up and becomes 14 going down. Text that is no number
  // counts as 0, so up gives 1.
  const struct {
    const char* texto;
    bool arriba;
    const char* nuevo;
    int maximo;
  } casos[] = {
      {"3", true, "4", 4},   {"9", true, "9", 9},    {"1", false, "1", 1},  {"2", false, "1", 1},
      {"15", true, "15", 15}, {"15", false, "14", 14}, {"abc", true, "1", 1}, {"0", false, "0", 0},
  };
  for (const auto& c : casos) {
    const IntentosElegidos r = FlechaIntentos(c.texto, c.arriba);
    EXPECT_EQ(r.texto, c.nuevo) << c.texto;
    EXPECT_EQ(r.MaxIntentos, c.maximo) << c.texto;
  }
}

TEST(VentanaSesion, list_lines_and_the_clocks_a_group_checks) {
  EstadoConfiguracion e;
  // The second value is a sum of bits, one for each group: 3 is groups 1 and 2, 4 is group 3, and
  // 255 is groups 1 to 8. An empty field belongs to none.
  const std::vector<std::pair<std::string, std::string>> relojes = {
      {"12", " 3"}, {"_____", "4"}, {"00300", ""}, {"7", "255"}};
  for (size_t i = 0; i < relojes.size(); ++i) {
    e.ConfiguracionArchivo[static_cast<int>(i) + 1][campo::NumeroSerie] = relojes[i].first;
    e.ConfiguracionArchivo[static_cast<int>(i) + 1][campo::Ubicacion] = "Lugar ";
    e.ConfiguracionArchivo[static_cast<int>(i) + 1][campo::GruposConfiguracion] = relojes[i].second;
  }
  // Records are numbered from 1, while the returned lists start at 0.
  e.CantConfig = 4;
  EXPECT_EQ(LineasListaRelojes(e),
            (std::vector<std::string>{"00012 Lugar ", "_____ Lugar ", "00300 Lugar ", "00007 Lugar "}));
  EXPECT_EQ(MarcasDeGrupo(e, 1), (std::vector<bool>{true, false, false, true}));
  EXPECT_EQ(MarcasDeGrupo(e, 2), (std::vector<bool>{true, false, false, true}));
  EXPECT_EQ(MarcasDeGrupo(e, 3), (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(MarcasDeGrupo(e, 0), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(MarcasDeGrupo(e, 9), (std::vector<bool>{false, false, false, false}));
  // A field no 32-bit integer holds: no group.
  e.ConfiguracionArchivo[4][campo::GruposConfiguracion] = "1e300";
  // This is 2^32 + 1: cut down to 32 bits it would become 1 and wrongly mark group 1.
  e.ConfiguracionArchivo[3][campo::GruposConfiguracion] = " 4294967297";
  EXPECT_EQ(MarcasDeGrupo(e, 1), (std::vector<bool>{true, false, false, false}));
}

TEST(VentanaSesion, transfer_indicator_moves_between_the_two_pictures) {
  // What counts is the remainder of the first number by the second: 20 by 10 leaves 0, the
  // starting picture. 13 leaves 3, three tenths of the way: 130 going from 100, 170 coming back
  // from 200. An unknown direction or a zero divisor gives no position.
  EXPECT_EQ(PosicionEnvio(20, 10, 1, 100, 200), std::optional<int>(100));
  EXPECT_EQ(PosicionEnvio(20, 10, 2, 100, 200), std::optional<int>(200));
  EXPECT_EQ(PosicionEnvio(13, 10, 1, 100, 200), std::optional<int>(130));
  EXPECT_EQ(PosicionEnvio(13, 10, 2, 100, 200), std::optional<int>(170));
  EXPECT_EQ(PosicionEnvio(13, 10, 3, 100, 200), std::nullopt);
  EXPECT_EQ(PosicionEnvio(13, 0, 1, 100, 200), std::nullopt);
}

TEST(VentanaSesion, clock_time_corrects_date_and_time_separately) {
  const FechaHora ahora{2024, 1, 15, 9, 30, 0};
  EXPECT_EQ(TextosHora(ahora, 0, 0).PCTime, "15/01/2024 09:30:00");
  // Both corrections are subtracted from the PC's time: 3600 seconds turn 09:30 into 08:30 and one
  // day turns the 15th into the 14th.
  EXPECT_EQ(TextosHora(ahora, 3600, 1).RelTime, "14/01/2024 08:30:00");
  // A clock fourteen hours ahead on the same date: the time wraps, the date does not move.
  EXPECT_EQ(TextosHora(ahora, -50400, 0).RelTime, "15/01/2024 23:30:00");
}

}  // namespace
}  // namespace vw
