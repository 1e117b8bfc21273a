// Each list file as its editor saves it reaches every sender alike: the
// session's steps (card list, events, access schedules, message
// assignments) and the clocks editor's "Enviar ahora" send a clock the same
// commands, and the clock holds what the editor showed.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "clockeditor/actions/tests/quick_actions_fixture.h"
#include "core/shell_state.h"
#include "lists/employee_list_editor.h"
#include "lists/events_editor.h"
#include "lists/messages_editor.h"
#include "lists/multi_list_editor.h"
#include "lists/schedules_editor.h"
#include "lists/single_list_editor.h"
#include "session/card_list_send.h"
#include "session/tests/session_fixture.h"

namespace vw {
namespace {

using V = std::vector<std::string>;
using sim::Modelo;

// The commands a clock received from the first one that is `primero` on.
V Desde(const sim::DatosReloj& datos, const std::string& primero) {
  V r;
  for (const auto& c : datos.comandos)
    if (!r.empty() || c.texto == primero) r.push_back(c.texto);
  return r;
}

// What a clock took of a list, and the commands from the list's first on.
struct Recibido {
  V comandos;
  std::map<std::string, V> tarjetas;
  V eventos;
};

// A session whose clock 00123 (of the model) names the file as its card
// list and its events file, doing only the step `paso`.
Recibido PorLaSesion(Modelo modelo, const std::string& nombre, const std::string& contenido, int64_t paso,
                     const std::string& primero) {
  SesionPrueba p;
  p.Relojes({Reloj(modelo, "00123", {})});
  p.ep.Escribir(nombre, contenido);
  for (int campo : {campo::ArchivoExcepcionesCfg, campo::ArchivoEventos}) {
    p.config.ConfiguracionArchivo[1][campo] = nombre;
  }
  p.interruptores.HacerTodo = false;
  p.interruptores.SoloHacer = paso;
  const ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(r.ok) << r.motivo;
  const sim::DatosReloj d = p.Datos("00123");
  return {Desde(d, primero), d.tarjetas, d.eventos};
}

// The clocks editor's "Enviar ahora" of the card list or, for the events
// step, of the events file, named in its box.
Recibido PorEnviarAhora(Modelo modelo, const std::string& nombre, const std::string& contenido, int64_t paso,
                        const std::string& primero) {
  AccionesPrueba a({Reloj(modelo, "00123", {}).c});
  a.ep.Escribir(nombre, contenido);
  const ResultadoAccion r = TrasAvisoAceptado(a.c, [&] {
    return paso == paso::Eventos ? EnviarEventos(a.c, 1, nombre) : EnviarListaTarjetas(a.c, 1, nombre);
  });
  EXPECT_TRUE(r.ok) << r.mensaje;
  const sim::DatosReloj d = *a.sim.Datos("00123");
  return {Desde(d, primero), d.tarjetas, d.eventos};
}

// The same file from the session and from "Enviar ahora": the same
// commands from the list's first (the session may go on with the next
// part of its step), the same cards and events in the clock.
void MismoEnvio(Modelo modelo, const std::string& nombre, const std::string& contenido, int64_t paso,
                const V& esperados) {
  SCOPED_TRACE(nombre);
  const Recibido sesion = PorLaSesion(modelo, nombre, contenido, paso, esperados.at(0));
  const Recibido ahora = PorEnviarAhora(modelo, nombre, contenido, paso, esperados.at(0));
  EXPECT_EQ(ahora.comandos, esperados);
  ASSERT_GE(sesion.comandos.size(), esperados.size());
  EXPECT_EQ(V(sesion.comandos.begin(), sesion.comandos.begin() + static_cast<long>(esperados.size())), esperados);
  EXPECT_EQ(sesion.tarjetas, ahora.tarjetas);
  EXPECT_EQ(sesion.eventos, ahora.eventos);
}

// The program folder's texts, as the editors take them.
struct Textos {
  Textos() {
    CargarTextosFijos(shell.textos);
    CargarEspanol(shell.textos);
    shell.IdiomaActual = kIdiomaEspanol;
  }
  EntornoPrueba ep;
  EstadoShell shell;
};

TEST(ListFilesReaders, a_single_table_list_reaches_the_clock_alike_from_the_session_and_enviar_ahora) {
  Textos t;
  EditorTablaUnica e(t.ep.entorno, t.shell.textos, kIdiomaEspanol, TipoLista::Suspendidos);
  e.Iniciar("");
  for (const char* c : {"4567", "123", "20-22"}) e.Agregar(c);
  t.ep.dialogos.archivos.push_back(t.ep.entorno.Archivo("lista.sus").string());
  e.Guardar();
  const std::string lista = t.ep.Leer("lista.sus");
  MismoEnvio(Modelo::Kora, "lista.sus", lista, paso::Tarjetas, {"3", "400020", "400021", "400022", "400123", "404567"});
  MismoEnvio(Modelo::Px, "lista.sus", lista, paso::Tarjetas,
             {"3", "40000000020", "40000000021", "40000000022", "40000000123", "40000004567", "WFFF027FF"});
}

TEST(ListFilesReaders, a_multi_table_list_reaches_each_table_alike) {
  Textos t;
  EditorTablasMultiples cuatro(t.ep.entorno, t.shell.textos, kIdiomaEspanol, TipoLista::Habilitados,
                               DisenoLista::CuatroTablas);
  cuatro.Iniciar("");
  cuatro.Nuevo();
  cuatro.Agregar("1");
  for (int tabla : {2, 3}) {
    cuatro.Seleccionar(tabla);
    cuatro.Agregar(std::to_string(tabla));
  }
  t.ep.dialogos.archivos.push_back(t.ep.entorno.Archivo("multi.hab").string());
  cuatro.Aplicar();
  const std::string multi = t.ep.Leer("multi.hab");
  // Tables 2 and 3 take ten digits whatever the clock's own.
  MismoEnvio(Modelo::KoraXl, "multi.hab", multi, paso::Tarjetas,
             {"6", "X+T000001", "X+T20000000002", "X+T30000000003"});
  MismoEnvio(Modelo::R57, "multi.hab", multi, paso::Tarjetas,
             {"X3T0", "X+T00000000001", "X+T00000000002", "X+T00000000003", "WFFF027FF"});

  EditorTablasMultiples ocho(t.ep.entorno, t.shell.textos, kIdiomaEspanol, TipoLista::Habilitados,
                             DisenoLista::OchoTablas);
  ocho.Iniciar("");
  ocho.Nuevo();
  for (int tabla : {1, 5}) {
    ocho.Seleccionar(tabla);
    ocho.Agregar(std::to_string(tabla * 11));
  }
  t.ep.dialogos.archivos.push_back(t.ep.entorno.Archivo("ocho.hab").string());
  ocho.Aplicar();
  MismoEnvio(Modelo::KoraXl, "ocho.hab", t.ep.Leer("ocho.hab"), paso::Tarjetas, {"6", "X+T100011", "X+T500055"});
}

TEST(ListFilesReaders, an_employee_linked_list_reaches_the_clock_alike) {
  Textos t;
  t.ep.Escribir("Emples00.TXT", "       123Perez Juan\r\n1234567890Gomez Ana\r\n       777Ruiz\r\n");
  EditorListaLegajos e(t.ep.entorno, t.shell.textos, kIdiomaEspanol);
  e.Iniciar("");
  e.Marcar(0);
  e.Marcar(1);
  t.ep.dialogos.archivos.push_back(t.ep.entorno.Archivo("legajos.hab").string());
  e.Guardar();
  const std::string lista = t.ep.Leer("legajos.hab");
  MismoEnvio(Modelo::Kora, "legajos.hab", lista, paso::Tarjetas, {"6", "500123", "567890"});
  MismoEnvio(Modelo::Nwl1, "legajos.hab", lista, paso::Tarjetas,
             {"W00000000007B", "W0004020F76D2", "W0008FFFFFFFF"});
}

TEST(ListFilesReaders, an_events_file_reaches_the_clock_alike) {
  Textos t;
  EditorEventos e(t.ep.entorno, t.shell.textos, kIdiomaEspanol);
  e.Iniciar("");
  // A bell every day at 07:30, and the event of catalogue line 6 on Monday
  // at 12:30.
  ASSERT_EQ(e.Agregar(), 0);
  ASSERT_TRUE(e.ElegirEvento(0, 1));
  e.ElegirDia(0, 0);
  e.ConfirmarHora(0, "07:30");
  e.ConfirmarDuracion(0, "");
  ASSERT_EQ(e.Agregar(), 1);
  ASSERT_TRUE(e.ElegirEvento(1, 6));
  e.ElegirDia(1, 1);
  e.ConfirmarHora(1, "12:30");
  t.ep.dialogos.archivos.push_back(t.ep.entorno.Archivo("uno.evn").string());
  e.Guardar();
  MismoEnvio(Modelo::Kora, "uno.evn", t.ep.Leer("uno.evn"), paso::Eventos, {"E0Q", "E8A073010", "E7L123002"});
}

// The schedule editor numbers a schedule by its place in Horarios.dat, and
// so does the session: the cards of HorXCard.dat go to the schedules the
// editor showed them under.
TEST(ListFilesReaders, the_schedules_reach_a_clock_under_the_numbers_the_editor_gave_them) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::KoraXl, "00123", {})});
  TablaTextos textos;
  CargarTextosFijos(textos);
  CargarEspanol(textos);
  EditorHorarios e(p.ep.entorno, textos, kIdiomaEspanol);
  e.Cargar();
  auto& d = p.ep.dialogos;
  d.textos = {std::string("Admin"), std::string("8:00 12:00 14:00 18:00"), std::nullopt};
  e.EditarDia(1, 1);
  d.textos = {std::string("Noche"), std::string("09:00 13:00 14:00 17:00"), std::nullopt};
  e.EditarDia(2, 2);
  e.Mostrar(2);
  d.textos = {std::string("123")};
  e.InsertarTarjeta();
  e.Mostrar(1);
  d.textos = {std::string("4000")};
  e.InsertarTarjeta();
  ASSERT_TRUE(e.Aceptar());

  p.interruptores.HacerTodo = false;
  p.interruptores.SoloHacer = paso::Horarios;
  const ResultadoEquipo r = p.Comunicar();
  ASSERT_TRUE(r.ok) << r.motivo;
  const std::string libres(16, '0');
  const V esperados{"HCLEARHORARIOS", "HL01180077008E808D809" + libres, "HL0225C0D4C0E880E3C0F" + libres,
                    "HT0104000", "HT0200123"};
  const V recibidos = Desde(p.Datos("00123"), "HCLEARHORARIOS");
  ASSERT_GE(recibidos.size(), esperados.size());
  EXPECT_EQ(V(recibidos.begin(), recibidos.begin() + static_cast<long>(esperados.size())), esperados);
  EXPECT_EQ(p.Datos("00123").horariosPorTarjeta, (V{"0104000", "0200123"}));
}

TEST(ListFilesReaders, the_message_assignments_reach_a_clock_and_the_editor_after_a_pass) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Vorn, "00123", {})});
  Textos t;
  EditorMensajes e(t.shell, p.ep.entorno);
  t.shell.ajustes.MensajesReloj.Fijar(1, "HOLA");
  t.shell.ajustes.MensajesReloj.Fijar(2, "CHAU");
  e.Cargar();
  // Card 77 shows message 1 from today to the 20th; card 88 message 2 from
  // tomorrow to the 30th.
  const struct {
    int mensaje;
    const char* tarjeta;
    FechaHora desde, hasta;
  } filas[] = {{1, "77", {2024, 6, 15, 0, 0, 0}, {2024, 6, 20, 0, 0, 0}},
               {2, "88", {2024, 6, 16, 0, 0, 0}, {2024, 6, 30, 0, 0, 0}}};
  for (const auto& f : filas) {
    p.ep.dialogos.textos.push_back(f.tarjeta);
    e.EditarTarjeta(f.mensaje, 0);
    e.ElegirFecha(f.mensaje, 0, 2, f.hasta);
    e.ElegirFecha(f.mensaje, 0, 1, f.desde);
  }
  ASSERT_TRUE(e.Aplicar());
  p.ajustes.MensajesReloj = t.shell.ajustes.MensajesReloj;
  p.ajustes.FechaMensajes = t.shell.ajustes.FechaMensajes;

  p.interruptores.HacerTodo = false;
  p.interruptores.SoloHacer = paso::Tarjetas;
  const ResultadoEquipo r = p.Comunicar();
  ASSERT_TRUE(r.ok) << r.motivo;
  EXPECT_EQ(p.Datos("00123").asignacionesMensaje, (V{"0007701"}));

  // After a pass on the 21st the ended assignment is gone; the editor shows
  // the other one as it was saved.
  p.ep.tiempo.FijarFechaHora(FechaHora{2024, 6, 21, 8, 0, 0});
  CleanMensajes(p.ep.entorno);
  EditorMensajes otra(t.shell, p.ep.entorno);
  otra.Cargar();
  EXPECT_EQ(otra.Filas(1).size(), 1u);  // only the trailing empty row
  ASSERT_EQ(otra.Filas(2).size(), 2u);
  EXPECT_EQ(otra.Filas(2)[0], (FilaAsignacion{"88", "16/06/2024", "30/06/2024"}));
}

}  // namespace
}  // namespace vw
