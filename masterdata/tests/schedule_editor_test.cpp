/*
 * Exercises the schedule editor at three levels: the table of packed schedules with one of them on
 * screen, the operations on a day of that screen, and the functions that decide what a typed key
 * does. The editor keeps packed lines, so the typed screen is passed into the calls that move, add
 * or apply, and is stored by them. Aplicar answers through a callback, and the answers to its
 * questions are queued before the call that asks them.
 */
#include <gtest/gtest.h>

#include "masterdata/schedule_editor.h"
#include "masterdata/schedule_typing.h"
#include "masterdata/tests/editor_fixture.h"

namespace vw {
namespace {

// Gives Monday a single complete pair, 08:00 to 17:00: boxes 0 and 1 are the hours and minutes of
// the entry, 2 and 3 those of the exit. The tolerances stay empty, so defaults added later by the
// check show up as a difference.
PantallaHorario Horario(const std::string& codigo) {
  PantallaHorario p;
  p.DescriHorario = "Horario " + codigo;
  p.CodeHorario = codigo;
  p.Horafich[0] = "08";
  p.Horafich[1] = "00";
  p.Horafich[2] = "17";
  p.Horafich[3] = "00";
  return p;
}

TEST(EdicionHorarios, edits_survive_the_ends_of_the_up_down_control_and_an_addition) {
  Edicion c;
  EdicionHorarios h;
  EXPECT_EQ(h.Cargar(c.p.entorno.carpeta), 0);
  EXPECT_EQ(h.CantHorarios(), 1);  // no file: one blank schedule
  // Typed on the only schedule, then the up arrow at the end: kept.
  PantallaHorario p = h.Siguiente(Horario("A"));
  // The screen comes back packed and unpacked, so the expected value takes the same trip instead
  // of being compared with the typed one.
  EXPECT_EQ(p, DisplayHorario(GuardeHorario(Horario("A"))));
  p = h.Anterior(Horario("A2"));
  EXPECT_EQ(p.CodeHorario, "A2");
  // Agregar packs the screen first.
  ASSERT_TRUE(h.Agregar(Horario("A3")));
  EXPECT_EQ(h.CantHorarios(), 2);
  // Schedules count from 1 here and in Registro, while Buscar on the reports' table gives an index
  // from 0.
  EXPECT_EQ(h.HorarioEnPantalla(), 2);
  EXPECT_EQ(CodigoHorario(h.Registro(1)), "A3");
  EXPECT_EQ(h.Mostrar(), PantallaHorario{});
  // B is stored in schedule 2 before the move, and the screen then shows schedule 1.
  p = h.Anterior(Horario("B"));
  EXPECT_EQ(p.CodeHorario, "A3");
  EXPECT_EQ(CodigoHorario(h.Registro(2)), "B");
}

TEST(EdicionHorarios, the_table_holds_100_schedules_and_a_longer_file_is_told) {
  Edicion c;
  std::string archivo;
  for (int i = 0; i < 102; ++i) archivo += GuardeHorario(Horario(std::to_string(i))) + "\r\n";
  c.p.Escribir("Horarios.Txt", archivo);
  EdicionHorarios h;
  // Cargar returns how many lines found no room: 102 lines against 100 places give 2.
  EXPECT_EQ(h.Cargar(c.p.entorno.carpeta), 2);
  EXPECT_EQ(h.CantHorarios(), 100);
  EXPECT_FALSE(h.Agregar(h.Mostrar()));
  EXPECT_EQ(h.CantHorarios(), 100);
}

TEST(EdicionHorarios, apply_writes_the_non_blank_schedules_and_reloads_the_reports_table) {
  Edicion c;
  EdicionHorarios h;
  h.Cargar(c.p.entorno.carpeta);
  // Stores A in the blank first schedule and opens a second, which the next call fills with B.
  ASSERT_TRUE(h.Agregar(Horario("A")));
  auto aplicar = [&](const PantallaHorario& p) {
    return Fin<EdicionHorarios::Aplicacion>([&](auto hecho) { h.Aplicar(c.e, p, hecho); }).value();
  };
  const auto a = aplicar(Horario("B"));
  EXPECT_EQ(a.aplicado, EdicionHorarios::Aplicado::Grabado);
  EXPECT_TRUE(a.validado);
  EXPECT_EQ(a.pantalla.ExtraTole[1], "30");  // defaults completed on screen
  // The line of A has no defaults, as Agregar packed it just as typed. The line of B has them, so
  // it is packed from the returned screen and not from Horario("B").
  EXPECT_EQ(c.p.Leer("Horarios.Txt"), GuardeHorario(Horario("A")) + "\r\n" + GuardeHorario(a.pantalla) + "\r\n");
  EXPECT_EQ(c.datos.horarios.Buscar("B"), 1);

  // A refused schedule: No and Cancel leave file and table; Yes drops it.
  PantallaHorario malo = Horario("B");
  // Leaves the exit as 17 without minutes, which the check refuses as an incomplete time.
  malo.Horafich[3] = "";
  for (Respuesta r : {Respuesta::No, Respuesta::Cancel}) {
    c.Respuestas({r});
    const auto rechazado = aplicar(malo);
    EXPECT_EQ(rechazado.aplicado, EdicionHorarios::Aplicado::Rechazado);
    EXPECT_FALSE(rechazado.validado);
  }
  EXPECT_EQ(c.Preguntas().back(),
            "Lunes: tiene una hora con horas sin minutos o minutos sin horas\r\nDesea eliminar este horario");
  c.Respuestas({Respuesta::Yes});
  // Yes removes the refused schedule and the rest is still saved, so the file keeps A alone.
  EXPECT_EQ(aplicar(malo).aplicado, EdicionHorarios::Aplicado::Grabado);
  EXPECT_EQ(c.p.Leer("Horarios.Txt"), GuardeHorario(Horario("A")) + "\r\n");

  // Deleting every schedule and applying writes an empty file.
  h.Eliminar();
  // However many are deleted, one schedule is left to show, so the count ends at 1 and not 0.
  h.Eliminar();
  EXPECT_EQ(h.CantHorarios(), 1);
  // The remaining blank screen has no description. Should it be refused, the queued Yes deletes
  // it, and no line is left to write.
  c.Respuestas({Respuesta::Yes});
  aplicar(h.Mostrar());
  EXPECT_EQ(c.p.Leer("Horarios.Txt"), "");
  EXPECT_TRUE(c.p.Existe("Horarios.Txt"));
}

TEST(EdicionHorarios, f2_clears_a_day_and_f3_copies_the_day_before) {
  PantallaHorario p = Horario("A");
  // Puts something in the second group of boxes too, so that its copy is compared with more than
  // blanks.
  p.ExtraFich[6] = "02";
  // Day 0 has no day before it to copy.
  EXPECT_FALSE(RepetirDia(p, 0));
  EXPECT_TRUE(RepetirDia(p, 1));
  // A day owns eight boxes in each group, so day 1 is boxes 8 to 15.
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(p.Horafich[static_cast<size_t>(8 + i)], p.Horafich[static_cast<size_t>(i)]);
    EXPECT_EQ(p.ExtraFich[static_cast<size_t>(8 + i)], p.ExtraFich[static_cast<size_t>(i)]);
  }
  EXPECT_TRUE(BorrarDia(p, 1));
  for (int i = 8; i < 16; ++i) EXPECT_TRUE(p.Horafich[static_cast<size_t>(i)].empty());
  EXPECT_EQ(p.Horafich[0], "08");
}

TEST(TecladoHorarios, typing_rules_keep_hours_and_minutes_in_two_digits) {
  struct Caso {
    // Even boxes hold hours and odd ones minutes, so 55 is the minutes box of the last time.
    int indice;
    const char* texto;
    int cursor;
    // What the hours box beside a minutes box holds when the key arrives.
    const char* horas;
    const char* resultado;
    bool avanzar;
    const char* horasDespues;  // nullptr: hours box untouched
  };
  // A 7 can only mean 07, so it gets its zero and moves on, while a 2 may still become 20 to 23
  // and waits. A 25 is no hour and falls back to 2. Typing minutes also puts the hours in order:
  // empty becomes 00, and 7 becomes 07.
  const std::vector<Caso> casos = {
      {0, "7", 1, "", "07", true, nullptr},    {0, "2", 1, "", "2", false, nullptr},
      {0, "25", 2, "", "2", false, nullptr},   {0, "18", 2, "", "18", true, nullptr},
      {0, "00", 2, "", "00", true, nullptr},   {0, "23", 2, "", "23", true, nullptr},
      {1, "6", 1, "08", "06", true, "08"},     {1, "4", 1, "08", "4", false, "08"},
      {1, "45", 2, "08", "45", true, "08"},    {1, "3", 1, "", "3", false, "00"},
      {1, "5", 1, "7", "5", false, "07"},      {0, "a", 1, "", "", false, nullptr},
      {2, "1x", 2, "", "1", false, nullptr},   {55, "59", 2, "23", "59", true, "23"},
  };
  for (const auto& c : casos) {
    const Tecleo t = TeclearHora(c.indice, c.texto, c.cursor, c.horas);
    EXPECT_EQ(t.texto, c.resultado) << c.indice << " " << c.texto;
    EXPECT_EQ(t.avanzar, c.avanzar) << c.indice << " " << c.texto;
    if (c.horasDespues) {
      // With the fallback "-", a missing value fails the comparison and the loop goes on, where
      // value() would throw.
      EXPECT_EQ(t.horas.value_or("-"), c.horasDespues) << c.texto;
    } else {
      EXPECT_FALSE(t.horas.has_value()) << c.texto;
    }
  }
  EXPECT_EQ(TeclearHora(2, "1x", 2).cursor, 1);  // after a removal: after the first character
  EXPECT_EQ(TeclearHora(0, "25", 2).cursor, 1);
  // The last box of a group leads back to its first, 55 to 0 and 3 to 0; any other leads to the
  // next.
  EXPECT_EQ(SiguienteCaja(GrupoCajas::Horafich, 55), 0);
  EXPECT_EQ(SiguienteCaja(GrupoCajas::ExtraTole, 3), 0);
  EXPECT_EQ(SiguienteCaja(GrupoCajas::ExtraFich, 7), 8);
}

TEST(TecladoHorarios, arrow_keys_move_through_the_grid_of_boxes) {
  using G = GrupoCajas;
  using T = Tecla;
  struct Caso {
    G grupo;
    int indice;
    T tecla;
    int cursor;
    // No value means that the key moves within the text and the focus stays.
    std::optional<Destino> destino;
  };
  // Horafich is seven rows of eight, so Arriba subtracts 8 and box 9 leads to 1. Past the top or
  // bottom row the focus goes to a neighbouring group, as from 50 down to ExtraFich 0. Sideways it
  // wraps inside the group, from 0 to 55 and back.
  const std::vector<Caso> casos = {
      {G::Horafich, 9, T::Arriba, 0, Destino{G::Horafich, 1, Caret::Fin}},
      {G::Horafich, 3, T::Arriba, 0, Destino{G::ExtraTole, 3, Caret::Fin}},
      {G::Horafich, 50, T::Abajo, 0, Destino{G::ExtraFich, 0, Caret::Fin}},
      {G::Horafich, 0, T::Izquierda, 0, Destino{G::Horafich, 55, Caret::Inicio}},
      {G::Horafich, 5, T::Izquierda, 0, Destino{G::Horafich, 4, Caret::Fin}},
      {G::Horafich, 5, T::Izquierda, 1, std::nullopt},
      {G::Horafich, 55, T::Derecha, 2, Destino{G::Horafich, 0, Caret::Inicio}},
      {G::Horafich, 5, T::Derecha, 1, std::nullopt},
      {G::ExtraFich, 2, T::Arriba, 0, Destino{G::Horafich, 55, Caret::Fin}},
      {G::ExtraFich, 49, T::Abajo, 0, Destino{G::Tole, 0, Caret::Fin}},
      {G::ExtraFich, 0, T::Izquierda, 0, Destino{G::ExtraFich, 55, Caret::Inicio}},
      {G::ExtraTole, 1, T::Arriba, 0, Destino{G::Tole, 2, Caret::Fin}},
      {G::ExtraTole, 3, T::Arriba, 0, Destino{G::ExtraTole, 1, Caret::Fin}},
      {G::ExtraTole, 2, T::Abajo, 0, Destino{G::Horafich, 0, Caret::Fin}},
      {G::ExtraTole, 0, T::Abajo, 0, Destino{G::ExtraTole, 2, Caret::Fin}},
      {G::ExtraTole, 3, T::Derecha, 2, Destino{G::ExtraTole, 0, Caret::Inicio}},
      {G::Tole, 0, T::Enter, 0, Destino{G::Tole, 1, Caret::Fin}},
      {G::Tole, 2, T::Enter, 0, Destino{G::Aplicar, 0, Caret::Fin}},
      {G::Tole, 0, T::Arriba, 0, Destino{G::ExtraFich, 55, Caret::Fin}},
      {G::Tole, 2, T::Abajo, 0, Destino{G::ExtraTole, 0, Caret::Fin}},
      {G::Tole, 1, T::Izquierda, 0, std::nullopt},
  };
  // Each box is taken to hold two characters: Derecha leaves it at cursor 2 but not at 1, and
  // Izquierda at 0 but not at 1.
  for (const auto& c : casos)
    EXPECT_EQ(MoverConTecla(c.grupo, c.indice, c.tecla, c.cursor, 2), c.destino)
        << static_cast<int>(c.grupo) << " " << c.indice << " " << static_cast<int>(c.tecla);
}

}  // namespace
}  // namespace vw
