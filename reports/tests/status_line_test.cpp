#include "reports/status_line.h"

#include <gtest/gtest.h>

#include "reports/corrections.h"
#include "reports/sheet_marks.h"
#include "reports/tests/report_fixture.h"

namespace vw {
namespace {

using prueba::Dia;
using prueba::Linea;

// A punch read at 08:10 on Monday 05/03/18 by clock 00042, PORTON; the
// schedule's Monday slot begins with 0800. Another punch carries the anomaly
// code ENF in its clock field.
struct LineaDeEstado : ::testing::Test {
  prueba::Oficina o;
  TablaTextos textos;
  EstadoConfiguracion relojes;
  TablaAnormalidades anormalidades;
  int64_t d5 = Dia(5, 3, 2018);
  Planilla p;

  void SetUp() override {
    CargarTextosFijos(textos);
    CargarEspanol(textos);
    relojes.CantConfig = 1;
    relojes.ConfiguracionArchivo[1][campo::NumeroSerie] = "00042";
    relojes.ConfiguracionArchivo[1][campo::Ubicacion] = " PORTON ";
    anormalidades.registros.push_back({"ENF", "SI", "Enfermedad"});
    o.Empleado("PEREZ", "12345", prueba::TodosLosDias("0800120013001700"));
    o.Diario(d5, {Linea("12345", "05/03/18", "08:10", "00042", "00"), Linea("12345", "05/03/18", "12:00", "ENF  ", "00"),
                  Linea("12345", "05/03/18", "13:00", "00077", "00"), Linea("12345", "05/03/18", "17:00", "SERIE", "20"),
                  Linea("12345", "05/03/18", "18:00", "00042", "20")});
    p = o.Procesar("12345", {d5, d5 + 6});
  }
  std::string Estado(int fila, int columna) {
    return ExplicarFichada(p, fila, columna, relojes, anormalidades, textos).value_or("<sin cambio>");
  }
};

TEST_F(LineaDeEstado, describes_the_punch_its_clock_or_correction_and_the_agreed_time) {
  EXPECT_EQ(Estado(1, 1), " Fecha: 05/03/18 - Hora: 08:10 - Reloj: PORTON - C\xF3" "digo: 00  - Horario pactado: 08:00");
  EXPECT_EQ(Estado(1, 2), " Fecha: 05/03/18 - Hora: 12:00 - Enfermedad - - Horario pactado: 12:00");
  // A clock no longer configured: an empty description between the dashes.
  EXPECT_EQ(Estado(1, 3), " Fecha: 05/03/18 - Hora: 13:00 -  - - Horario pactado: 13:00");
  EXPECT_EQ(Estado(1, 4), " Fecha: 05/03/18 - Hora: 17:00 - Reloj: EJEMP - C\xF3" "digo: 20  - Horario pactado: 17:00");
  // Column 5 is beyond the slot: a lone colon.
  EXPECT_EQ(Estado(1, 5), " Fecha: 05/03/18 - Hora: 18:00 - Reloj: PORTON - C\xF3" "digo: 20  - Horario pactado: :");
  EXPECT_EQ(Estado(1, 6), "");
  EXPECT_EQ(Estado(1, kColumnaNormales), "");

  ASSERT_TRUE(AplicarHora(p, {1, 1, 1, 1}, "08:11"));
  ASSERT_TRUE(AplicarHora(p, {2, 1, 2, 1}, "08:10"));
  EXPECT_EQ(Estado(1, 1), " Fecha: 05/03/18 - Hora: 08:11 - Fichada modificada - - Horario pactado: 08:00");
  EXPECT_EQ(Estado(2, 1), " Fecha: 06/03/18 - Hora: 08:10 - Fichada agregada - - Horario pactado: 08:00");
  // With corrections not singled out, every punch names its clock.
  p.opciones.NoResaltarCorrecciones = true;
  EXPECT_EQ(Estado(2, 1), " Fecha: 06/03/18 - Hora: 08:10 - Reloj:  - C\xF3" "digo: 00  - Horario pactado: 08:00");
}

TEST_F(LineaDeEstado, column_titles_change_once_punches_are_gathered_and_hidden_pairs_have_no_width) {
  const Planilla vacia = ArmarGrillaPeriodo({d5, d5 + 6}, {});
  EXPECT_EQ(TituloColumna(textos, vacia, 0), "D\xED" "a");
  EXPECT_EQ(TituloColumna(textos, vacia, 1), "Entra");
  EXPECT_EQ(TituloColumna(textos, vacia, 4), "Sale");
  EXPECT_EQ(TituloColumna(textos, p, 1), "Entr\xF3");
  EXPECT_EQ(TituloColumna(textos, p, 4), "Sali\xF3");
  EXPECT_EQ(TituloColumna(textos, p, kColumnaObservacion), "Observaciones");
  EXPECT_EQ(AnchoColumna(p, 6), 660);   // five punches: pair 5-6 shown
  EXPECT_EQ(AnchoColumna(p, 7), 0);
  EXPECT_EQ(AnchoColumna(p, kColumnaNormales), 990);
  EXPECT_EQ(AnchoColumna(vacia, 49), 660);  // before processing every pair shows
}

}  // namespace
}  // namespace vw
