/*
 * Checks how an event record becomes the texts of an editor row and is built back up, and how
 * event files are written and read. Building passes one string through entry, day, time and
 * duration in turn, while the file cases go through the fixture's own folder. The expected names
 * come from its Spanish table.
 */
#include "lists/events_file.h"

#include <gtest/gtest.h>

#include "lists/tests/lists_fixture.h"

namespace vw {
namespace {

using prueba::ListasPrueba;

TEST(EventsFile, records_decode_into_the_row_texts) {
  ListasPrueba f;
  struct Caso {
    std::string registro, evento, dia, hora, duracion;
  };
  // A code without a name shows as itself: day 9 gives "9", and L with 09 gives "L". For L and H
  // the last two digits help pick the entry, so the duration stays blank. The last day is split
  // after \xE1 because the escape would otherwise swallow the hex digits "bad".
  const Caso casos[] = {
      {"1A080010", "Timbre 1", "Lunes", "08:00", "10"},
      {"7L123002", "Lector 1 registra fichadas", "Lunes a Viernes", "12:30", ""},
      {"9D0700F4", "Timbre 4", "9", "07:00", "F4"},
      {"1L123009", "L", "Lunes", "12:30", ""},
      {"1X123010", "X", "Lunes", "12:30", "10"},
      {"1A0800", "Timbre 1", "Lunes", "08:00", ""},
      {"6H220003", "Activar como salida", "S\xE1" "bado", "22:00", ""},
  };
  for (const auto& c : casos) {
    const TextosEvento t = DecodificarEvento(c.registro, f.t());
    EXPECT_EQ(t.evento, c.evento) << c.registro;
    EXPECT_EQ(t.dia, c.dia) << c.registro;
    EXPECT_EQ(t.hora, c.hora) << c.registro;
    EXPECT_EQ(t.duracion, c.duracion) << c.registro;
  }
}

TEST(EventsFile, picking_an_entry_day_time_and_duration_builds_the_record) {
  ListasPrueba f;
  EXPECT_EQ(TextoCatalogoEvento(0, f.t()), "PROGRAMAR TIMBRES");
  EXPECT_EQ(TextoCatalogoEvento(1, f.t()), "      Timbre 1");
  EXPECT_EQ(RegistroConEntrada("", 1, f.t()), "sAhhhhdd");
  EXPECT_EQ(RegistroConEntrada("3A081512", 2, f.t()), "3B081512");
  // Entry 29 brings its own last digits, so the bell's 12 becomes 03; going back to a bell keeps
  // that 03.
  EXPECT_EQ(RegistroConEntrada("3A081512", 29, f.t()), "3H081503");
  EXPECT_EQ(RegistroConEntrada("3H081503", 1, f.t()), "3A081503");
  EXPECT_EQ(RegistroConEntrada("3A081512", 0, f.t()), "3A081512");  // a heading changes nothing
  std::string r = RegistroConEntrada("", 1, f.t());
  r = RegistroConDia(r, *CodigoDeDia("Todos los d\xED" "as", f.t()));
  r = RegistroConHora(r, "07:30");
  r = RegistroConDuracion(r, DuracionTimbre(""));
  EXPECT_EQ(r, "8A073010");
}

TEST(EventsFile, bell_durations) {
  struct Caso {
    std::string escrito, duracion;
  };
  // Values under 3 rise to 03, 46 to 239 drop to 45, and from 240 the number is written in hex,
  // 255 and above as FF.
  for (const auto& c : {Caso{"", "10"}, Caso{"0", "03"}, Caso{"2", "03"}, Caso{"3", "03"}, Caso{"7", "07"},
                        Caso{"45", "45"}, Caso{"46", "45"}, Caso{"239", "45"}, Caso{"240", "F0"},
                        Caso{"255", "FF"}, Caso{"256", "FF"}, Caso{"1000", "FF"}, Caso{" 12 ", "12"}})
    EXPECT_EQ(DuracionTimbre(c.escrito), c.duracion) << c.escrito;
}

TEST(EventsFile, only_complete_rows_are_written_and_read_lines_come_back_unchanged) {
  ListasPrueba f;
  std::vector<FilaEvento> filas;
  for (const char* r : {"1A080010", "7L123002", "9L123009", "1L123009", "1X123010", "1A0800", "7L12300299"})
    filas.push_back(FilaDeRegistro(r, f.t()));
  FilaEvento sinDia = FilaDeRegistro("", f.t());
  sinDia.evento = "Timbre 1";
  filas.push_back(sinDia);
  const auto ruta = f.p.entorno.Archivo("uno.evn");
  ASSERT_TRUE(GrabarArchivoEventos(ruta, filas));
  EXPECT_EQ(f.p.Leer("uno.evn"), "1A080010\r\n7L123002\r\n9L123009\r\n1L123009\r\n7L12300299\r\n");
}

TEST(EventsFile, reading_keeps_sixty_four_events_and_passes_over_lines_without_a_letter) {
  ListasPrueba f;
  std::string contenido = "\r\n1\r\n";
  for (int i = 0; i < 70; ++i) contenido += "1A0800" + std::to_string(10 + i) + "\r\n";
  f.p.Escribir("muchos.evn", contenido);
  const auto a = LeerArchivoEventos(f.p.entorno.Archivo("muchos.evn"));
  ASSERT_TRUE(a);
  // The empty line and the "1" count here, 2 + 70, but not among the editable records, whose 64th
  // ends in 10 + 63 = 73.
  EXPECT_EQ(a->lineas.size(), 72u);
  const auto r = RegistrosEditables(*a);
  ASSERT_EQ(r.size(), 64u);
  EXPECT_EQ(r.front(), "1A080010");
  EXPECT_EQ(r.back(), "1A080073");
  EXPECT_FALSE(LeerArchivoEventos(f.p.entorno.Archivo("no.evn")));
}

}  // namespace
}  // namespace vw
