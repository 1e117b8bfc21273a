/*
 * Checks how card numbers and ranges are read from text, how a table collects them, and how lists
 * of one, four or eight tables turn into file lines and back. Most tests work on lines in memory;
 * the save and employee tests build an EntornoPrueba and look at files in its folder. A table
 * refuses a repeated typed card and gives its values in ascending order, while a list read from
 * lines keeps its repeats.
 */
#include "lists/card_list_file.h"

#include <gtest/gtest.h>

#include "platform/testing/entorno_prueba.h"

namespace vw {
namespace {

using Lineas = std::vector<std::string>;

// Reading stops at the first character that is neither digit nor blank, so the x hides the 9 and a
// leading dash gives 0. With a width of 8, 1234567890 loses its leading 12. A range needs digits
// before the dash; its ends may come in either order, and a missing second end counts as 0.
TEST(CardValue, digits_from_the_start_blanks_skipped_last_digits_kept) {
  EXPECT_EQ(NumeroDeTarjeta("00123"), 123u);
  EXPECT_EQ(NumeroDeTarjeta(" 1 2\t3x9"), 123u);
  EXPECT_EQ(NumeroDeTarjeta(""), 0u);
  EXPECT_EQ(NumeroDeTarjeta("-5"), 0u);
  EXPECT_EQ(NumeroDeTarjeta("1234567890", 8), 34567890u);
  EXPECT_EQ(TarjetaConCeros(25, 12), "000000000025");
  EXPECT_EQ(TarjetaConCeros(1234567890, 8), "34567890");
  EXPECT_EQ(TarjetaAlineada(7, 10), "         7");
  EXPECT_TRUE(EsRangoTarjetas("5-1"));
  EXPECT_TRUE(EsRangoTarjetas("12-"));
  EXPECT_FALSE(EsRangoTarjetas("-5"));
  EXPECT_FALSE(EsRangoTarjetas("-12"));
  EXPECT_EQ(LeerRangoTarjetas("5-1").desde, 1u);
  EXPECT_EQ(LeerRangoTarjetas("5-1").hasta, 5u);
  EXPECT_EQ(LeerRangoTarjetas("12-").desde, 0u);
}

TEST(CardTable, typed_cards_and_ranges) {
  TablaTarjetas t(12);
  EXPECT_EQ(t.AgregarEscrita("00123"), Agregado::Agregada);
  EXPECT_EQ(t.AgregarEscrita("123"), Agregado::Repetida);
  EXPECT_EQ(t.AgregarEscrita("0"), Agregado::Cero);
  EXPECT_EQ(t.AgregarEscrita("1234567890123"), Agregado::Larga);
  // Leading zeros do not count toward the width: 13 digits remain here, one more than the 12
  // allowed, while the long row of zeros below shrinks to a 7.
  EXPECT_EQ(t.AgregarEscrita("000001234567890123"), Agregado::Larga);
  EXPECT_EQ(t.AgregarEscrita("000000000000000000000000007"), Agregado::Agregada);
  EXPECT_EQ(t.Valores(), (std::vector<uint64_t>{7, 123}));

  TablaTarjetas r(12);
  r.AgregarEscrita("11");
  // 11 is already there, yet the range still answers Agregada and adds just 10 and 12.
  EXPECT_EQ(r.AgregarRango(LeerRangoTarjetas("12-10")), Agregado::Agregada);
  EXPECT_EQ(r.Valores(), (std::vector<uint64_t>{10, 11, 12}));
  // A range may bring in the card 0, which AgregarEscrita refuses as Cero.
  EXPECT_EQ(r.AgregarRango(LeerRangoTarjetas("12-")), Agregado::Agregada);
  EXPECT_EQ(r.Cantidad(), 13);  // 0 to 12, each once
}

TEST(CardTable, a_range_larger_than_the_table_is_refused_at_once) {
  TablaTarjetas t(12);
  // Refusal is all or nothing: the table stays empty instead of taking cards up to its capacity.
  EXPECT_EQ(t.AgregarRango(LeerRangoTarjetas("1-999999999999")), Agregado::Llena);
  EXPECT_TRUE(t.Vacia());
  EXPECT_EQ(t.AgregarRango({1, kCapacidadTablaTarjetas}), Agregado::Agregada);
  // One card of the two is new, and that is already one too many for the full table.
  EXPECT_EQ(t.AgregarRango({kCapacidadTablaTarjetas, kCapacidadTablaTarjetas + 1}), Agregado::Llena);
  EXPECT_EQ(t.AgregarRango({5, 9}), Agregado::Agregada);  // nothing new: fits
  EXPECT_EQ(t.AgregarEscrita("40000"), Agregado::Llena);
  EXPECT_EQ(t.Cantidad(), kCapacidadTablaTarjetas);
}

TEST(CardListFile, single_table_reads_in_order_with_repeats_and_stops_at_a_header) {
  // The empty line reads as card 0. T1 ends the reading, so 9 is left out and conTablas reports
  // the header.
  const LecturaTablaUnica l = LeerTablaUnica(ListaDeLineas({"1000", "25", "25", "", "T1", "9"}));
  EXPECT_TRUE(l.conTablas);
  EXPECT_EQ(l.tabla.Valores(), (std::vector<uint64_t>{0, 25, 25, 1000}));
  TablaTarjetas t(12);
  t.AgregarEscrita("25");
  t.AgregarEscrita("1000");
  EXPECT_EQ(LineasTablaUnica(t), (Lineas{"000000000025", "000000001000"}));
}

TEST(CardListFile, four_tables_round_trip) {
  const ListaMultiple l = LeerListaMultiple(ListaDeLineas({"T0", "0000000007", "T2", "12"}), DisenoLista::CuatroTablas);
  // An empty table still gets its header, and cards are padded to ten digits, not the twelve of a
  // single table.
  EXPECT_EQ(LineasListaMultiple(l), (Lineas{"T0", "0000000007", "T1", "T2", "0000000012", "T3"}));
  EXPECT_EQ(l.PrimeraConTarjetas(), 0);
  // A single-table file handed over: its cards land in table 0.
  const ListaMultiple u = LeerListaMultiple(ListaDeLineas({"5", "3", "T1", "8"}), DisenoLista::CuatroTablas);
  EXPECT_EQ(u.tablas[0].Valores(), (std::vector<uint64_t>{3, 5}));
  EXPECT_EQ(u.tablas[1].Valores(), (std::vector<uint64_t>{8}));
  ListaMultiple vacia(DisenoLista::OchoTablas);
  EXPECT_EQ(LineasListaMultiple(vacia), (Lineas{"T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8"}));
  EXPECT_FALSE(vacia.PrimeraConTarjetas());
}

TEST(CardListFile, cards_of_tables_the_window_lacks_are_written_back) {
  const ListaMultiple cuatro = LeerListaMultiple(ListaDeLineas({"T1", "4", "T6", "9", "8"}), DisenoLista::CuatroTablas);
  // T6 is outside this layout, so it follows T3, and its cards keep the order they were read in, 9
  // before 8, instead of being sorted.
  EXPECT_EQ(LineasListaMultiple(cuatro),
            (Lineas{"T0", "T1", "0000000004", "T2", "T3", "T6", "0000000009", "0000000008"}));
  const ListaMultiple ocho = LeerListaMultiple(ListaDeLineas({"3", "T0", "5", "T2", "1"}), DisenoLista::OchoTablas);
  // The 3 ahead of any header joins the 5 under T0, which this layout lacks. Those cards do not
  // count here, so the answer is 2, for T2.
  EXPECT_EQ(ocho.PrimeraConTarjetas(), 2);
  const Lineas escritas = LineasListaMultiple(ocho);
  EXPECT_EQ(Lineas(escritas.end() - 3, escritas.end()), (Lineas{"T0", "0000000003", "0000000005"}));
}

TEST(CardListFile, employee_layout_keeps_the_last_eight_digits_and_repeats) {
  EXPECT_EQ(LineasListaLegajos({1234567890, 55, 55}), (Lineas{"34567890", "00000055", "00000055"}));
}

TEST(CardListFile, a_save_replaces_the_file_whole_and_an_empty_list_is_a_file_of_length_zero) {
  EntornoPrueba p;
  const auto ruta = p.entorno.Archivo("lista.sus");
  EXPECT_FALSE(LeerArchivoLista(ruta));
  ASSERT_TRUE(GrabarArchivoLista(ruta, {"000000000025", "000000001000"}));
  EXPECT_EQ(p.Leer("lista.sus"), "000000000025\r\n000000001000\r\n");
  // Saved over a file of two lines, so text left from the earlier save would show in the read
  // below.
  ASSERT_TRUE(GrabarArchivoLista(ruta, {}));
  EXPECT_TRUE(p.Existe("lista.sus"));
  EXPECT_EQ(p.Leer("lista.sus"), "");
  BorrarArchivoLista(ruta);
  EXPECT_FALSE(p.Existe("lista.sus"));
}

TEST(CardListFile, employee_files_dat_win_over_txt) {
  EntornoPrueba p;
  EXPECT_FALSE(HayArchivosLegajos(p.entorno.carpeta));
  // The card takes the first ten characters and the name follows, without its padding or the text
  // after it. The blank line still makes a record, with card 0, so the two files give three
  // records.
  p.Escribir("Emples00.TXT", "       123Perez Juan                    resto\r\n\r\n");
  p.Escribir("Emples01.TXT", "4567890123Gomez Ana\r\n");
  auto l = LeerLegajosLista(p.entorno.carpeta);
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].tarjeta, 123u);
  EXPECT_EQ(l[0].nombre, "Perez Juan");
  EXPECT_EQ(l[1].tarjeta, 0u);
  // 4567890123 is above 4294967295, so the card must be held in more than 32 bits.
  EXPECT_EQ(l[2].tarjeta, 4567890123u);
  // One DAT file is enough to leave out both TXT files, even with another number and letter case.
  p.Escribir("emples07.dat", "         9Otro\r\n");
  l = LeerLegajosLista(p.entorno.carpeta);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].nombre, "Otro");
}

}  // namespace
}  // namespace vw
