// What the writers of the daily files put down (a session's capture through
// the daily-file writer, a correction save) is what every attendance reader
// takes: the month sheet's reader, the day list, the access listing and the
// present-now list, with the clock a download names "  123" meeting the
// configured serial "00123".
#include <gtest/gtest.h>

#include <filesystem>

#include "punches/capture_line.h"
#include "punches/daily_files.h"
#include "reports/access_listing.h"
#include "reports/day_list_builder.h"
#include "reports/present_now.h"
#include "reports/tests/report_fixture.h"
#include "reports/valid_clocks.h"

namespace vw {
namespace {

class LectoresDiarios : public ::testing::Test {
 protected:
  LectoresDiarios() {
    legajos.Agregar({"PEREZ JUAN", "100", "12", ""});
    legajos.Agregar({"ALVAREZ ANA", "101", "7", ""});
    legajos.Ordenar();
    // As a session hands them over: capture lines of clock 00123, whose
    // clock field is the serial's number right-aligned with blanks.
    p.Escribir("RelojTmp.txt", FormarLineaCaptura("12", 5, "07/03/18", "08:00", "123", "20") + "\r\n" +
                                   FormarLineaCaptura("7", 5, "07/03/18", "08:05", "123", "20") + "\r\n" +
                                   FormarLineaCaptura("12", 5, "07/03/18", "17:30", "123", "21") + "\r\n" +
                                   FormarLineaCaptura("7", 5, "07/03/18", "12:00", "99", "20") + "\r\n");
    const ResultadoAcumulacion r = AcumularPorDia(p.entorno, p.temporal.Ruta() / "RelojTmp.txt", 0, "ACU\\");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.lineasEnDiarios, 4);
  }

  const int64_t dia = prueba::Dia(7, 3, 2018);
  EntornoPrueba p;
  TablaLegajos legajos;
};

TEST_F(LectoresDiarios, the_month_reader_takes_every_written_punch) {
  const ArchivoDiarioLeido a = LeerArchivoDiario(RutaDiario(p.entorno, "ACU\\", dia));
  ASSERT_TRUE(a.existe);
  ASSERT_EQ(a.DeTarjeta("12").size(), 2u);
  ASSERT_EQ(a.DeTarjeta("7").size(), 2u);
  const int primera = a.DeTarjeta("12")[0];
  EXPECT_EQ(a.leidas[static_cast<size_t>(primera)].dia, dia);
  EXPECT_EQ(a.leidas[static_cast<size_t>(primera)].minuto, 8 * 60);
  EXPECT_EQ(RelojDe(a.lineas[static_cast<size_t>(primera)], a.leidas[static_cast<size_t>(primera)]), "  123");
}

TEST_F(LectoresDiarios, the_day_list_counts_the_presence_clock_by_its_configured_serial) {
  ListaFija<500> presencia;
  presencia.Fijar(1, "00123");
  PedidoListaDelDia pedido;
  pedido.dia = dia;
  pedido.directorioACU = "ACU\\";
  pedido.relojesValidos = GetRelPresentismo(presencia, TablaAnormalidades{});
  const ListaFichadasDia lista = ArmarListaDelDia(p.entorno, pedido, legajos, prueba::Espanol());
  ASSERT_EQ(lista.filas.size(), 3u);
  // Row 1 ALVAREZ (7): 08:05 only, the 12:00 of clock 99 does not count;
  // row 2 PEREZ (12): 08:00 and 17:30.
  EXPECT_EQ(lista.filas[1][3], "08:05");
  EXPECT_TRUE(lista.filas[1].size() <= 4 || lista.filas[1][4].empty());
  EXPECT_EQ(lista.filas[2][3], "08:00");
  EXPECT_EQ(lista.filas[2][4], "17:30");
}

TEST_F(LectoresDiarios, the_access_listing_lists_and_names_the_chosen_clock) {
  PedidoAccesos pedido;
  pedido.directorioACU = "ACU\\";
  pedido.desde = {2018, 3, 7, 0, 0, 0};
  pedido.hasta = {2018, 3, 7, 23, 59, 0};
  pedido.personas = {true, true};
  pedido.accesos = {true, false};
  const std::vector<RelojAcceso> relojes = {{"00123", "Puerta norte"}, {"00099", "Comedor"}};
  const ListadoAccesos l = ListarAccesos(p.entorno, pedido, legajos, relojes);
  ASSERT_EQ(l.filas.size(), 3u);
  for (const FilaAcceso& f : l.filas) EXPECT_EQ(f.acceso, "Puerta norte");
  EXPECT_EQ(l.filas[0].fechaHora, "07/03/2018 08:00");
  EXPECT_EQ(l.filas[2].fechaHora, "07/03/2018 17:30");
}

TEST_F(LectoresDiarios, present_now_reads_the_writers_lines_and_the_correction_lines_after_them) {
  PresentesAhora presentes({{"12", "PEREZ JUAN", ""}, {"7", "ALVAREZ ANA", ""}});
  presentes.Refrescar(p.entorno, "ACU\\", dia);
  EXPECT_FALSE(presentes.Presente(0));  // in and out
  EXPECT_EQ(presentes.Hora(0).hora, "17:30");
  EXPECT_FALSE(presentes.Presente(1));  // 08:05 and 12:00

  // The correction lines: a punch added for card 12 (present again), its
  // day's observation and the trace of a deleted punch of card 7.
  EXPECT_TRUE(AgregarLineas(RutaDiario(p.entorno, "ACU\\", dia),
                            {LineaDeRegistro("12", "07/03/18 18:10 AGREG 00"),
                             LineaObservacion("12", "07/03/18", "SALIO Y VOLVIO"),
                             LineaBorrado("7", "07/03/18", "12:00")}));
  presentes.Refrescar(p.entorno, "ACU\\", dia);
  EXPECT_TRUE(presentes.Presente(0));
  EXPECT_FALSE(presentes.Presente(1));  // a deletion line is no punch
}

}  // namespace
}  // namespace vw
