// The status and information readouts' texts.
#include <gtest/gtest.h>

#include "core/texts/tabla_textos.h"
#include "parameters/readouts.h"

namespace vw {
namespace {

class Textos : public ::testing::Test {
 protected:
  void SetUp() override {
    CargarTextosFijos(t);
    CargarEspanol(t);
  }
  TablaTextos t;
  // A fixed present moment. The clock's records carry month and day but no year, so the year in
  // the expected texts comes from here.
  FechaHora ahora{2024, 3, 15, 9, 7, 0};
};

TEST_F(Textos, status_message) {
  // After its first two characters record A holds 12 31 23 59: month, day, hour and minute. Record
  // B holds 06 14 08 00 in the same way and then the count, 0012.
  const std::string m = TextoEstado(t, "A012312359" "00123", "B0061408000012", false, "", ahora);
  EXPECT_EQ(m,
            "Fecha y hora del equipo: 31/12/2024  23:59\r\n"
            "Fecha y hora del computador: 15/03/2024  09:07\r\n"
            "Cantidad de fichadas acumuladas:   12\r\n"
            "Fecha de \xFAltimo borrado: 14/06 08:00\r\n"
            "\r\n"
            "Registro A: A01231235900123\r\n"
            "Registro B: B0061408000012");
  // A count no int holds reads as the clock's status reader reads it: 0.
  for (const char* estado : {"B006140800 9e99", "B006140800 1e15", "B006140800 abcd"}) {
    const std::string malo = TextoEstado(t, "A012312359" "00123", estado, false, "", ahora);
    EXPECT_NE(malo.find("Cantidad de fichadas acumuladas:    0\r\n"), std::string::npos) << estado;
    EXPECT_NE(malo.find(std::string("Registro B: ") + estado), std::string::npos) << estado;
  }
  // For an NW the clock's time comes from the separate text, 09:06, and not from the 09:07 in
  // record A. Without a record B its lines are left out.
  const std::string nw = TextoEstado(t, "MO03150907" "00124", "", true, "03150906", ahora);
  EXPECT_EQ(nw, "Fecha y hora del equipo: 15/03/2024  09:06\r\n"
                "Fecha y hora del computador: 15/03/2024  09:07\r\n"
                "\r\n"
                "Registro A: MO0315090700124");
}

TEST_F(Textos, information_lines) {
  std::string area(1024, '0');
  // Sets byte k by replacing its two digits; the area is 512 bytes long.
  auto poner = [&](int k, const char* hex) { area.replace(static_cast<size_t>(2 * k), 2, hex); };
  poner(0x00, "32");
  poner(0x18, "0B");
  poner(0x0E, "00");
  // The address is stored low byte first, so 00 and B0 make B000h, 45056.
  poner(0x0F, "B0");
  poner(0x08, "0C");
  poner(0x2D, "05");
  poner(0x2E, "00");
  poner(0x2F, "09");
  // The history is 96 records of eight digits from digit 256 to the end of the area. FF in front
  // marks an empty one, for which LineaHistorico gives no line.
  for (int r = 0; r < 96; ++r) area.replace(static_cast<size_t>(0x100 + 8 * r), 8, "FFFFFFFF");
  area.replace(0x100, 8, "4F03A005");
  const auto l = LineasInformacion(t, area, Modelo::Vorn, "00123", "A503150907" "00123", ahora);
  // Fourteen fixed lines and one from the only history record filled in; the other 95 add nothing.
  ASSERT_EQ(l.size(), 15u);
  EXPECT_EQ(l[0], "N\xFAmero de serie del equipo:     00123");
  EXPECT_EQ(l[1], "Fecha y hora del reloj:         15/03/24  09:07");
  EXPECT_EQ(l[3], "Porcentaje de cacheo:           50%");
  EXPECT_EQ(l[4], "Temporizador de apertura:       5.5 segundos");
  EXPECT_EQ(l[5], "Comienzo \xE1rea de fichadas:      B000h = 45056");
  EXPECT_EQ(l[7], "Fichadas acumuladas:            12");
  EXPECT_EQ(l[9], "Teclas de funci\xF3n habilitadas:  F1 F3 ");
  EXPECT_EQ(l[10], "Porcentaje de error de lectura: 90%");
  EXPECT_EQ(l[14], "01/03 00:00 : Encendido correcto");
  EXPECT_EQ(LineaHistorico(t, "FF03A005"), std::nullopt);
}

}  // namespace
}  // namespace vw
