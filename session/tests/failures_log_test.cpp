/*
 * Checks how the failures log moves between its text file and the grid of rows held in memory.
 * Loading parses and sorts the lines. An added entry goes to the end of both the grid and the
 * file, while seen marks and purges change only the grid until Grabar rewrites the file from it.
 * The tests write FaultLog.log by hand, act on a RegistroFallas and compare its rows or the file
 * afterwards. Loading a second object from the same path stands for the program starting again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"
#include "session/failures_log.h"

namespace vw {
namespace {

// The path is built from the environment, so p has to stay declared before archivo. Each Cargado
// reads the disk afresh and shares no rows with an earlier object.
struct Log {
  EntornoPrueba p;
  std::filesystem::path archivo = p.entorno.Archivo(kArchivoRegistroFallas);
  // A file that cannot be read gives the same empty list as an empty one.
  std::vector<std::string> Archivo() const { return LeerLineas(archivo).value_or(std::vector<std::string>{}); }
  RegistroFallas Cargado() const {
    RegistroFallas r(archivo);
    r.Cargar();
    return r;
  }
};

// Ten characters of date, then the seen mark at character 11 (X or a blank), then the time. Of the
// three samples only this one is already seen, and by date they run kVieja, kMedia, kNueva.
const char kVieja[] = "02/01/2024X08:15 : No comunica con 00003: Caja";
const char kNueva[] = "10/01/2024 09:00 : Enviar a su proveedor el archivo : 00001001.DMP";
const char kMedia[] = "05/01/2024 17:45 : No comunica con 00001: Entrada";

TEST(Fallas, load_sorts_oldest_first_and_hides_the_seen_ones) {
  Log l;
  l.p.Escribir("FaultLog.log", std::string(kNueva) + "\r\n" + kVieja + "\r\n" + kMedia + "\n");
  const RegistroFallas r = l.Cargado();
  ASSERT_EQ(r.Filas().size(), 3u);
  EXPECT_EQ(r.Filas()[0].fecha, "02/01/2024");
  EXPECT_EQ(r.Filas()[0].hora, "08:15");
  EXPECT_EQ(r.Filas()[0].motivo, "No comunica con 00003: Caja");
  EXPECT_EQ(r.Filas()[0].visto, "X");
  // Year first and minute last, so keys compared as text fall in time order, which dd/mm/yyyy
  // would not give.
  EXPECT_EQ(r.Filas()[0].clave, "202401020815");
  EXPECT_TRUE(r.Filas()[0].oculta);
  EXPECT_EQ(r.Filas()[1].fecha, "05/01/2024");
  EXPECT_FALSE(r.Filas()[1].oculta);
  EXPECT_EQ(r.Filas()[2].fecha, "10/01/2024");
}

TEST(Fallas, a_missing_file_or_short_lines_load_without_rejecting_anything) {
  Log l;
  RegistroFallas vacio = l.Cargado();
  ASSERT_EQ(vacio.Filas().size(), 1u);  // the free row
  EXPECT_TRUE(vacio.Filas()[0].Vacia());

  // The line ends after the date, before the mark, so the remaining fields load empty.
  l.p.Escribir("FaultLog.log", "03/01/2024\r\n");
  const RegistroFallas r = l.Cargado();
  ASSERT_EQ(r.Filas().size(), 1u);
  EXPECT_EQ(r.Filas()[0].fecha, "03/01/2024");
  EXPECT_EQ(r.Filas()[0].hora, "");
  EXPECT_EQ(r.Filas()[0].motivo, "");
}

TEST(Fallas, an_added_entry_is_on_disk_at_once_and_the_operators_marks_wait_for_aceptar) {
  Log l;
  l.p.Escribir("FaultLog.log", std::string(kMedia) + "\r\n");
  RegistroFallas r = l.Cargado();
  r.AlternarVisto(0);                 // marked seen, not yet accepted
  ASSERT_TRUE(r.AgregarFalla(kVieja));  // older, still at the bottom
  EXPECT_EQ(r.Filas().back().fecha, "02/01/2024");
  // Only the new line has reached the file: character 11 of kMedia is still blank although its row
  // is marked.
  EXPECT_EQ(l.Archivo(), (std::vector<std::string>{kMedia, kVieja}));

  // A program that ends now, without Aceptar, finds the entry next time.
  const RegistroFallas despues = l.Cargado();
  EXPECT_EQ(despues.Filas().size(), 2u);

  // Rows are written in grid order, so the older entry stays second.
  ASSERT_TRUE(r.Grabar());
  EXPECT_EQ(l.Archivo(), (std::vector<std::string>{"05/01/2024X17:45 : No comunica con 00001: Entrada", kVieja}));
}

TEST(Fallas, adding_before_the_window_loaded_keeps_the_entries_already_in_the_file) {
  Log l;
  l.p.Escribir("FaultLog.log", std::string(kMedia) + "\r\n");
  // Cargar is deliberately not called: rewriting the file from this object's rows would lose
  // kMedia.
  RegistroFallas r(l.archivo);
  ASSERT_TRUE(r.AgregarFalla(kNueva));
  EXPECT_EQ(l.Archivo(), (std::vector<std::string>{kMedia, kNueva}));
}

TEST(Fallas, an_added_entry_is_appended_and_one_that_could_not_be_goes_with_the_next) {
  Log l;
  // The file as another program or an older save left it: not sorted, LF
  // line ends. Adding an entry leaves those bytes as they are.
  const std::string antes = std::string(kNueva) + "\n" + kVieja + "\n";
  l.p.Escribir("FaultLog.log", antes);
  RegistroFallas r = l.Cargado();
  ASSERT_TRUE(r.AgregarFalla(kMedia));
  EXPECT_EQ(l.p.Leer("FaultLog.log"), antes + kMedia + "\r\n");

  // A file that cannot take the entry: it stays in the grid and reaches the
  // file, in its order, with the next one.
  std::filesystem::remove(l.archivo);
  // A directory under the log's name makes the append fail.
  std::filesystem::create_directory(l.archivo);
  EXPECT_FALSE(r.AgregarFalla(kVieja));
  EXPECT_EQ(r.Filas().back().fecha, "02/01/2024");
  std::filesystem::remove(l.archivo);
  ASSERT_TRUE(r.AgregarFalla(kNueva));
  // The three entries written before the file was removed do not come back; only the one still
  // pending goes ahead of the new one.
  EXPECT_EQ(l.Archivo(), (std::vector<std::string>{kVieja, kNueva}));
  ASSERT_TRUE(r.AgregarFalla(kMedia));  // appended once only
  EXPECT_EQ(l.Archivo(), (std::vector<std::string>{kVieja, kNueva, kMedia}));
}

TEST(Fallas, clearing_a_seen_mark_writes_a_blank_at_character_11) {
  Log l;
  l.p.Escribir("FaultLog.log", std::string(kVieja) + "\r\n");
  RegistroFallas r = l.Cargado();
  r.AlternarVisto(0);
  EXPECT_EQ(r.Filas()[0].visto, "");
  EXPECT_TRUE(r.Filas()[0].oculta);  // a click does not change what is shown
  r.Grabar();
  EXPECT_EQ(l.Archivo(), (std::vector<std::string>{"02/01/2024 08:15 : No comunica con 00003: Caja"}));
}

TEST(Fallas, anteriores_shows_every_row_then_hides_the_seen_ones_again) {
  Log l;
  l.p.Escribir("FaultLog.log", std::string(kVieja) + "\r\n" + "03/01/2024X10:00 : otra\r\n");
  RegistroFallas r = l.Cargado();
  // The text names what the next press will show, not what is shown now.
  EXPECT_EQ(r.TextoAnteriores(), "Todas");
  r.Anteriores();
  EXPECT_EQ(r.TextoAnteriores(), "Solo sin ver");
  EXPECT_FALSE(r.Filas()[0].oculta);
  EXPECT_FALSE(r.Filas()[1].oculta);
  r.Anteriores();
  EXPECT_EQ(r.TextoAnteriores(), "Todas");
  EXPECT_TRUE(r.Filas()[0].oculta);
  EXPECT_TRUE(r.Filas()[1].oculta);
}

TEST(Fallas, purge_removes_entries_before_the_chosen_day_and_keeps_that_day) {
  Log l;
  l.p.Escribir("FaultLog.log", std::string(kVieja) + "\r\n" + kMedia + "\r\n" + kNueva + "\r\n");
  RegistroFallas r = l.Cargado();
  const FechaHora hoy{2024, 1, 10, 15, 0, 0};
  // Thirty days back at midnight: 10 January less 30 days is 11 December, and the 15:00 is
  // dropped.
  EXPECT_EQ(RegistroFallas::FechaDepurar(hoy), (FechaHora{2023, 12, 11, 0, 0, 0}));
  EXPECT_FALSE(RegistroFallas::DepuracionPermitida(FechaHora{2024, 1, 11, 0, 0, 0}, hoy));
  EXPECT_TRUE(RegistroFallas::DepuracionPermitida(hoy, hoy));
  // Days are compared, not hours: the 09:00 entry of 10 January stays although hoy is 15:00.
  EXPECT_EQ(r.Depurar(hoy), 2u);
  ASSERT_EQ(r.Filas().size(), 1u);
  EXPECT_EQ(r.Filas()[0].fecha, "10/01/2024");

  // Purging everything leaves the free row, saved as an empty file.
  EXPECT_EQ(r.Depurar(FechaHora{2024, 2, 1, 0, 0, 0}), 1u);
  ASSERT_EQ(r.Filas().size(), 1u);
  EXPECT_TRUE(r.Filas()[0].Vacia());
  ASSERT_TRUE(r.Grabar());
  EXPECT_TRUE(l.p.Existe("FaultLog.log"));
  EXPECT_EQ(l.p.Leer("FaultLog.log"), "");
  // The next entry fills the free row.
  r.AgregarFalla(kMedia);
  EXPECT_EQ(r.Filas().size(), 1u);
}

}  // namespace
}  // namespace vw
