/*
 * Drives the events editor through the steps of a user: pick an event, then a day, confirm a time
 * and, for a bell, a duration. That completes the row as an eight-character record, and a blank
 * row follows while there is room. The tests then close or save and compare the file, which holds
 * one record per CRLF line. Dialog answers are queued before the call that asks, and the questions
 * shown are read back afterwards.
 */
#include "lists/events_editor.h"

#include <gtest/gtest.h>

#include "lists/tests/lists_fixture.h"

namespace vw {
namespace {

using prueba::Dado;
using prueba::ListasPrueba;

// The base class is built before e, so the environment and texts passed to the editor already
// exist when its initializer runs.
struct Eventos : ListasPrueba {
  EditorEventos e{p.entorno, t(), kIdiomaEspanol};
};

// Typing into the time box, one key at a time, as the window shapes it.
std::string Escribir(const std::string& teclas) {
  std::string t;
  // Each key is added to the text already shaped, not to the raw keys, so a colon put in by
  // HoraTecleada is there when the next key arrives.
  for (char c : teclas) t = HoraTecleada(t + c);
  return t;
}

TEST(EventsEditor, adding_a_bell_walks_through_its_cells) {
  Eventos f;
  f.e.Iniciar("");
  EXPECT_EQ(f.e.Titulo(), "VORNWIN - Programaci\xF3n de eventos");
  EXPECT_FALSE(f.e.GuardarHabilitado());
  ASSERT_EQ(f.e.Agregar(), 0);
  EXPECT_EQ(f.e.PosicionEvento(0), 1);  // "Timbre 1" for an empty cell
  // Asking for the time column leads back to the first cell still unfilled: 0 for the event, then
  // 1 for the day once the event is picked.
  EXPECT_EQ(f.e.ColumnaAEditar(0, 2), 0);
  EXPECT_FALSE(f.e.ElegirEvento(0, 0));  // a heading
  ASSERT_TRUE(f.e.ElegirEvento(0, 1));
  EXPECT_EQ(f.e.ColumnaAEditar(0, 2), 1);
  EXPECT_EQ(f.e.PosicionDia(0), 0);
  f.e.ElegirDia(0, 0);
  EXPECT_EQ(Escribir("730"), "07:30");
  EXPECT_EQ(Escribir("07:30"), "07:30");  // the colon typed where the box put one
  EXPECT_EQ(Escribir("7:30"), "07:30");
  // Four characters are an unfinished time, passed over without a question; a wrong time of five
  // characters is refused as Invalida.
  EXPECT_EQ(f.e.ConfirmarHora(0, "07:3"), EditorEventos::Hora::Ignorada);
  EXPECT_EQ(f.e.ConfirmarHora(0, "07:30"), EditorEventos::Hora::PedirDuracion);
  EXPECT_FALSE(f.e.Modificado());  // picking alone changes nothing yet
  // An empty duration becomes 10, the last two digits of the record. In 8A073010 the first two
  // characters come from the day and event picked, and 0730 is the time.
  EXPECT_EQ(f.e.ConfirmarDuracion(0, ""), "10");
  const FilaEvento& r = f.e.Filas()[0];
  EXPECT_EQ(r.evento, "Timbre 1");
  EXPECT_EQ(r.dia, "Todos los d\xED" "as");
  EXPECT_EQ(r.hora, "07:30");
  EXPECT_EQ(r.registro, "8A073010");
  EXPECT_EQ(f.e.Filas().size(), 2u);  // a new blank row follows
  EXPECT_TRUE(f.e.Modificado());
  // Closing asks; Yes leads to the save dialog.
  f.p.dialogos.respuestas.push_back(Respuesta::Yes);
  // The list was started without a name, so saving needs a file name from the dialog as well as
  // the Yes.
  f.p.dialogos.archivos.push_back(f.p.entorno.Archivo("uno.evn").string());
  EXPECT_EQ(Dado<bool>([&](auto d) { f.e.Cerrar(d); }), true);
  EXPECT_EQ(f.p.Leer("uno.evn"), "8A073010\r\n");
}

TEST(EventsEditor, an_event_that_is_no_bell_ends_at_its_time) {
  Eventos f;
  f.e.Iniciar("NUEVO.EVN");  // named by the clocks editor, not there yet
  ASSERT_TRUE(f.e.ElegirEvento(0, 6));
  f.e.ElegirDia(0, 1);
  // This event has no duration to edit, so the time alone completes the row and the record ends in
  // 02 without asking.
  EXPECT_EQ(f.e.ColumnaAEditar(0, 3), -1);
  EXPECT_EQ(f.e.ConfirmarHora(0, Escribir("1230")), EditorEventos::Hora::Completa);
  EXPECT_EQ(f.e.Filas()[0].registro, "7L123002");
  // Yes is enough here: the name given to Iniciar is used, and no file name is queued.
  f.p.dialogos.respuestas.push_back(Respuesta::Yes);
  EXPECT_EQ(Dado<bool>([&](auto d) { f.e.Cerrar(d); }), true);
  EXPECT_EQ(f.p.Leer("NUEVO.EVN"), "7L123002\r\n");
}

TEST(EventsEditor, a_time_that_is_none_is_refused_and_stores_nothing) {
  Eventos f;
  f.e.Iniciar("NUEVO.EVN");
  ASSERT_TRUE(f.e.ElegirEvento(0, 1));
  f.e.ElegirDia(0, 0);
  // A copy, not a reference, so that the row can be compared after each refused time.
  const FilaEvento antes = f.e.Filas()[0];
  // Typed, a colon where the box put one is dropped; a text that is no
  // time is refused however it reaches the editor.
  EXPECT_EQ(Escribir("12::"), "12:");
  // All of these have five characters, so they get past the check for an unfinished time and must
  // fail as times: hour 25, minute 60, letters, or colons missing or misplaced.
  for (const std::string& malo : {std::string("12:::"), std::string("25:00"), std::string("12:60"),
                                  std::string("ab:cd"), std::string("12345"), std::string("1:2:3")}) {
    SCOPED_TRACE(malo);
    const auto preguntas = f.p.dialogos.preguntas.size();
    EXPECT_EQ(f.e.ConfirmarHora(0, malo), EditorEventos::Hora::Invalida);
    ASSERT_EQ(f.p.dialogos.preguntas.size(), preguntas + 1);
    EXPECT_EQ(f.p.dialogos.preguntas.back().texto, "Hora inv\xE1lida: escriba hh:mm, de 00:00 a 23:59.");
    EXPECT_EQ(f.e.Filas()[0], antes);
  }
  EXPECT_FALSE(f.e.Modificado());
  for (const char* bueno : {"00:00", "23:59"}) EXPECT_TRUE(HoraEventoValida(bueno)) << bueno;
  EXPECT_EQ(f.e.ConfirmarHora(0, "12:30"), EditorEventos::Hora::PedirDuracion);
  EXPECT_EQ(f.e.ConfirmarDuracion(0, "3"), "03");
  f.e.Guardar();
  EXPECT_EQ(f.p.Leer("NUEVO.EVN"), "8A123003\r\n");
}

TEST(EventsEditor, sixty_four_events_leave_no_blank_row_and_delete_brings_it_back) {
  Eventos f;
  std::string contenido;
  // Durations run from 10 to 39, which keeps each record at eight characters. They start over
  // after 30 events, so some records are identical, and all 63 still count.
  for (int i = 0; i < 63; ++i) contenido += "1A0800" + std::to_string(10 + i % 30) + "\r\n";
  f.p.Escribir("lleno.evn", contenido);
  f.e.Iniciar("lleno.evn");
  EXPECT_EQ(f.e.CantEventos(), 63);
  EXPECT_TRUE(f.e.AgregarHabilitado());
  const int fila = *f.e.Agregar();
  f.e.ElegirEvento(fila, 7);
  f.e.ElegirDia(fila, 2);
  // The 64th event is complete with its time, and the row that was blank is now used, so 64 rows
  // remain instead of 65.
  f.e.ConfirmarHora(fila, "06:00");
  EXPECT_EQ(f.e.CantEventos(), 64);
  EXPECT_EQ(f.e.Filas().size(), 64u);
  EXPECT_FALSE(f.e.AgregarHabilitado());
  EXPECT_FALSE(f.e.Agregar());
  f.e.Eliminar(10);
  EXPECT_EQ(f.e.CantEventos(), 63);
  EXPECT_TRUE(f.e.AgregarHabilitado());
}

TEST(EventsEditor, delete_on_the_blank_row_marks_the_list_changed_and_saving_no_event_deletes_the_file) {
  Eventos f;
  f.p.Escribir("dos.evn", "1A080010\r\n");
  f.e.Iniciar("dos.evn");
  EXPECT_EQ(f.e.Titulo(), "VornWin: Archivo de eventos: dos.evn");
  // Row 1 is the blank row after the single event; deleting it removes no event but still sets the
  // changed flag.
  f.e.Eliminar(1);
  EXPECT_TRUE(f.e.Modificado());
  f.e.Eliminar(0);
  // With its last event gone, the list is not written as an empty file: the existing file is
  // deleted and a message is shown.
  f.e.Guardar();
  EXPECT_FALSE(f.p.Existe("dos.evn"));
  EXPECT_EQ(f.p.dialogos.preguntas.back().texto, "El archivo no tiene ning\xFAn registro. No se guardar\xE1");
}

TEST(EventsEditor, cancel_at_the_question_of_new_keeps_list_file_and_changes) {
  Eventos f;
  f.p.Escribir("tres.evn", "1A080010\r\n");
  f.e.Iniciar("tres.evn");
  f.e.Eliminar(0);
  // The deletion above leaves an unsaved change for Nuevo to ask about. After Cancel, both the
  // changed flag and the file name must stand as they were.
  f.p.dialogos.respuestas.push_back(Respuesta::Cancel);
  f.e.Nuevo();
  EXPECT_TRUE(f.e.Modificado());
  EXPECT_EQ(f.e.Archivo(), "tres.evn");
}

}  // namespace
}  // namespace vw
