/*
 * Checks the text a session leaves for each clock: the report block, its entry for the failures
 * log, and the history file where closed reports are kept. A DatosReporteReloj is filled in by
 * hand and turned into lines by BloqueReporte, which takes the current time as an argument, or by
 * GenerarReporte, which also adds the lines to the caller's vector and saves them in Reportes.lst.
 * PasarReporteAHistoria appends a finished report to Reportes.his, and LimpiarReportesHis trims
 * that file by the date in each block's title. Most checks address lines by index, so adding or
 * removing a line in the block shifts the numbers in several tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/texts/tabla_textos.h"
#include "platform/testing/entorno_prueba.h"
#include "platform/testing/file_size_limit.h"
#include "platform/text_file.h"
#include "session/session_report.h"

namespace vw {
namespace {

// The text table in Spanish. It decides the language of the block's fixed lines and event lines;
// the notes instead follow the idioma field or argument, so a test that changes language has to
// change both.
struct ConTextos {
  TablaTextos t;
  ConTextos() {
    CargarTextosFijos(t);
    CargarEspanol(t);
  }
};

const std::string D80(80, '-');

NotaSesion ConNota(Nota clave, std::string dato = {}, std::string dato2 = {}) {
  NotaSesion n;
  n.clave = clave;
  n.dato = std::move(dato);
  n.dato2 = std::move(dato2);
  return n;
}

// A session with no fault, from which the tests start and change what they need. Dates arrive
// month first: the PC's stamp has no space between date and time, and the clock's own stamps are
// MMDDhhmm without a year. The spaces around the location and before the percentage are there to
// be trimmed. With no notes and no events it gives a block of 23 lines, a number other tests count
// on.
DatosReporteReloj Exitoso() {
  DatosReporteReloj d;
  d.ComunicacionOk = true;
  d.IntentoActual = 2;
  d.Address = "12";
  d.Ubicacion = " Entrada ";
  d.Puerto = "1";
  d.Velocidad = "9600";
  d.archivos.TelefonoReloj = "";
  d.archivos.ArchivoFichadas = "VORN.TXT";
  d.archivos.CacheoReloj = " 10";
  d.archivos.TmefReloj = "5";
  d.miembros.FechaHoraComunicacion = "03/07/202414:05:09";
  d.miembros.FechaHoraReloj = "03071404";
  d.miembros.UltimoBorrado = "03061830";
  d.miembros.FichadasEnReloj = 25;
  d.miembros.MinutosTransmision = 1;
  d.miembros.SegundosTransmision = 7;
  return d;
}

// One 4-byte event record.
std::string Evento(char codigo, int mes, int dia, int hora, int minuto) {
  // The day and time travel as minutes in 16 bits, low byte first, after the code and the month.
  // Day 6 at 08:00 is 6 * 1440 + 480 = 9120, hex 23A0, so the bytes are A0 and 23. The largest
  // value, day 31 at 23:59, is 46079 and still fits.
  const int v = dia * 1440 + hora * 60 + minuto;
  return std::string{codigo, static_cast<char>(mes), static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

// Compares the whole block, so that order, padding and rules are all fixed here and the other
// tests can look at single lines.
TEST(Reporte, block_of_a_clock_that_communicated) {
  ConTextos x;
  DatosReporteReloj d = Exitoso();
  d.envios = {ConNota(Nota::TarjetasEnviadas, "LISTA.HAB", "12"), ConNota(Nota::EventosEnviados, "TIMBRES.EVN", "3")};
  const auto l = BloqueReporte(d, x.t, FechaHora{2024, 3, 7, 14, 6, 0});
  // Each sent note shows up twice: as a file name among the settings and as an \"Enviado\" line in
  // the log part. The dates come out day first and without seconds, and the clock's 03071404 takes
  // its year from the time passed in.
  const std::vector<std::string> esperado = {
      D80,
      std::string(15, ' ') + "Reporte del sistema VORNWIN - 07/03/2024 14:06:00",
      D80,
      " Registrador: 00012",
      " Ubicaci\xF3n: Entrada",
      " Port de comunicaci\xF3n: 1",
      " Velocidad: 9600",
      " Tel\xE9" "fono: ",
      D80,
      " Fecha y hora de comunicaci\xF3n             : 07/03/2024 14:05    Intento:  2",
      " Fecha y hora del registrador             : 07/03/2024 14:04",
      " Ultimo borrado de registraciones         : 06/03/2024 18:30",
      " Cantidad de registraciones leidas        : 25",
      " Duraci\xF3n de la transmisi\xF3n               : 1' 7\"",
      " Registraciones normales en el archivo    : VORN.TXT",
      " Archivo de habilitados enviado           : LISTA.HAB",
      " Archivo de eventos enviado               : TIMBRES.EVN",
      " Porcentaje de cacheo de personal enviado : 10 %",
      " Tiempo m\xEDnimo entre fichadas en minutos  : 5",
      D80,
      " Log de eventos ocurridos",
      D80,
      " Enviado: lista de tarjetas LISTA.HAB: 12 tarjetas",
      " Enviado: eventos TIMBRES.EVN: 3 eventos",
      D80,
      "",
      "",
  };
  EXPECT_EQ(l, esperado);
}

TEST(Reporte, block_of_a_clock_that_failed_and_its_failures_log_entry) {
  ConTextos x;
  EntornoPrueba p;
  // GenerarReporte is given no time, so it reads the environment's clock; fixing it makes the
  // 14:06 of the failures log entry predictable.
  p.tiempo.FijarFechaHora(FechaHora{2024, 3, 7, 14, 6, 0});
  DatosReporteReloj d = Exitoso();
  d.ComunicacionOk = false;
  d.IntentoActual = 3;
  std::vector<std::string> reporte;
  const ResultadoBloque r = GenerarReporte(p.entorno, x.t, d, reporte);
  ASSERT_TRUE(r.grabado);
  ASSERT_TRUE(r.falla.has_value());
  EXPECT_EQ(*r.falla, "07/03/2024 14:06 : No comunica con 00012: Entrada");
  const auto l = LeerLineas(p.entorno.Archivo("Reportes.lst")).value();
  // Nine lines of heading, one that tells of the failure in place of all the readings and
  // settings, a rule, the log title between its rules, the closing rule and two empty lines: 9 + 1
  // + 1 + 1 + 1 + 1 + 2 = 16.
  ASSERT_EQ(l.size(), 16u);
  EXPECT_EQ(l[9], " No se realiz\xF3 la comunicaci\xF3n. Intentos efectuados: 3");
  EXPECT_EQ(l[10], D80);
  // A second clock's block goes after the first.
  GenerarReporte(p.entorno, x.t, Exitoso(), reporte);
  // The vector gathers the blocks of the whole pass and the file must equal it line by line: 16
  // lines of the failed clock and 23 of the good one.
  EXPECT_EQ(LeerLineas(p.entorno.Archivo("Reportes.lst")).value().size(), 16u + 23u);
  EXPECT_EQ(LeerLineas(p.entorno.Archivo("Reportes.lst")).value(), reporte);
}

// A clock that answered and then failed: its block says what it read,
// names the punch file only when its punches reached it, and the failures
// log says its communication failed and why. A read whose punches were all
// saved by an earlier session names no punch file either.
TEST(Reporte, a_clock_that_answered_says_what_it_read_and_what_failed) {
  // leidos is -1 when no read ran, and the block must then say 0 rather than the 25 that Exitoso
  // leaves in FichadasEnReloj. archivo and ningunaEscrita together decide the punch file's line:
  // it appears only when the file was written and at least one punch of this read went into it.
  struct Caso {
    const char* nombre;
    bool ok;
    int64_t leidos;
    bool archivo;
    bool ningunaEscrita;
    const char* leidas;
    bool conArchivo;
  };
  for (const Caso& c : {Caso{"read cut short", false, 45, false, false, " Cantidad de registraciones leidas        : 45",
                             false},
                        Caso{"failed after the read was saved", false, 60, true, false,
                             " Cantidad de registraciones leidas        : 60", true},
                        Caso{"no read ran", false, -1, false, false, " Cantidad de registraciones leidas        : 0",
                             false},
                        Caso{"all saved before", true, 25, true, true, " Cantidad de registraciones leidas        : 25",
                             false}}) {
    SCOPED_TRACE(c.nombre);
    ConTextos x;
    EntornoPrueba p;
    p.tiempo.FijarFechaHora(FechaHora{2024, 3, 7, 14, 6, 0});
    DatosReporteReloj d = Exitoso();
    d.ComunicacionOk = c.ok;
    // This flag tells a clock that answered and failed later from one that never answered. With it
    // set, the readings stay in the block and the log entry says \"Falla en la comunicación\"
    // instead of \"No comunica\".
    d.respondio = !c.ok;
    d.registrosLeidos = c.leidos;
    d.archivoEscrito = c.archivo;
    d.ningunaEscrita = c.ningunaEscrita;
    if (!c.ok) d.motivo = ConNota(Nota::LecturaIncompleta, "45", "60");
    std::vector<std::string> reporte;
    const ResultadoBloque r = GenerarReporte(p.entorno, x.t, d, reporte);
    // Counting whole lines, rather than looking at an index, keeps the check independent of where
    // the line falls and also catches a repeated one.
    EXPECT_EQ(std::count(reporte.begin(), reporte.end(), c.leidas), 1);
    EXPECT_EQ(std::count(reporte.begin(), reporte.end(), " Registraciones normales en el archivo    : VORN.TXT"),
              c.conArchivo ? 1 : 0);
    // Searches for the start of the sentence a clock that never answered gets; none of these cases
    // may contain it, failed or not.
    EXPECT_EQ(std::count_if(reporte.begin(), reporte.end(),
                            [](const std::string& l) { return l.find("No se realiz") != std::string::npos; }),
              0);
    if (c.ok) {
      EXPECT_FALSE(r.falla);
    } else {
      ASSERT_TRUE(r.falla);
      EXPECT_EQ(*r.falla,
                "07/03/2024 14:06 : Falla en la comunicaci\xF3n con 00012: Entrada - lectura incompleta: 45 de 60 "
                "fichadas");
    }
  }
}

// What the dialogue has to tell goes after the event lines, in the
// program's language; a failure's reason also reaches the failures log.
TEST(Reporte, notes_follow_the_event_lines_in_the_programs_language) {
  ConTextos x;
  EntornoPrueba p;
  p.tiempo.FijarFechaHora(FechaHora{2024, 3, 7, 14, 6, 0});
  DatosReporteReloj d = Exitoso();
  d.ComunicacionOk = false;
  // The reason is a link failure, so its text has two parts: the note's own words and, after a
  // colon, what PalabrasFalloEnlace says of the address.
  d.motivo.clave = Nota::NoConecta;
  d.motivo.enlace = MotivoFallo::NoConecta;
  d.motivo.red = true;
  d.motivo.destino = "192.168.1.5:3001";
  NotaSesion omitido;
  omitido.clave = Nota::ListaSinCambios;
  omitido.dato = "TODOS.HAB";
  d.omitidos = {omitido};
  NotaSesion aviso;
  aviso.clave = Nota::FichadasRechazadas;
  aviso.dato = "2";
  d.avisos = {aviso};
  d.miembros.EventosReloj = Evento('O', 3, 6, 9, 15);
  // Exitoso has the last erase on 6 March at 18:30, later than the event of 09:15 on the same day.
  // Left in place it would end the event list at once; empty, it sets no limit.
  d.miembros.UltimoBorrado = "";
  std::vector<std::string> reporte;
  const ResultadoBloque r = GenerarReporte(p.entorno, x.t, d, reporte);
  const auto l = LeerLineas(p.entorno.Archivo("Reportes.lst")).value();
  // The 16 lines of a failed block plus one event and three notes. The notes come in the order
  // failure, not done, warning, whatever order the fields were filled in.
  ASSERT_EQ(l.size(), 20u);
  EXPECT_EQ(l[13], " 06/03  09:15   Encendido correcto");
  EXPECT_EQ(l[14], " Falla: no se pudo conectar con el reloj: la direcci\xF3n 192.168.1.5:3001 no responde");
  EXPECT_EQ(l[15], " No realizado: TODOS.HAB sin cambios desde el \xFAltimo borrado (ya transferido)");
  EXPECT_EQ(l[16], " Aviso: 2 fichadas con fecha u hora imposible: en BadRegis.txt");
  EXPECT_EQ(l[17], D80);
  ASSERT_TRUE(r.falla.has_value());
  EXPECT_EQ(*r.falla, "07/03/2024 14:06 : No comunica con 00012: Entrada - no se pudo conectar con el reloj: "
                      "la direcci\xF3n 192.168.1.5:3001 no responde");

  // In English, with English texts.
  CargarIngles(x.t);
  // LineasNotas receives no table, so only this field can switch its language. It returns the
  // notes alone, without the event line, hence three lines.
  d.idioma = kIdiomaIngles;
  const auto en = LineasNotas(d);
  ASSERT_EQ(en.size(), 3u);
  EXPECT_EQ(en[0], " Failure: the clock could not be reached: the address 192.168.1.5:3001 does not answer");
  EXPECT_EQ(en[1], " Not done: TODOS.HAB unchanged since the last erase (already sent)");
  EXPECT_EQ(en[2], " Warning: 2 punches with an impossible date or time: in BadRegis.txt");
}

TEST(Reporte, clock_dates_of_last_year_and_file_lines_by_name) {
  ConTextos x;
  DatosReporteReloj d = Exitoso();
  // December on the clock while the PC is in January: last year.
  d.miembros.FechaHoraComunicacion = "01/02/202500:10:00";
  d.miembros.FechaHoraReloj = "12312358";
  // An empty stamp must give \"No disponible\" and not a made-up date.
  d.miembros.UltimoBorrado = "";
  // A path over 32 characters loses its middle: 14 from the start, three dots and 15 from the end
  // make 32, so both the drive and the file name can still be read. The last check of this test
  // shows that exactly 32 is left alone.
  d.archivos.ArchivoFichadas = "C:\\DATOS\\PLANTA\\FICHADAS\\2025\\VORN_REL.TXT";  // 42 characters
  const auto l = BloqueReporte(d, x.t, FechaHora{2025, 1, 2, 0, 10, 0});
  EXPECT_EQ(l[10], " Fecha y hora del registrador             : 31/12/2024 23:58");
  EXPECT_EQ(l[11], " Ultimo borrado de registraciones         : No disponible");
  EXPECT_EQ(l[14], " Registraciones normales en el archivo    : C:\\DATOS\\PLANT...25\\VORN_REL.TXT");
  EXPECT_EQ(NombreAcortado(x.t, std::string(32, 'a')), std::string(32, 'a'));
}

// The card-list and events lines say what the clock took: a list, of
// whichever kind its name gives in any case, only when it went whole; no
// line for a list sent to no clock, cut short, or of no kind at all.
TEST(Reporte, the_list_lines_follow_what_was_sent) {
  ConTextos x;
  const std::string habilitados = " Archivo de habilitados enviado           : ";
  const std::string suspendidos = " Archivo de suspendidos enviado           : ";
  const std::string eventos = " Archivo de eventos enviado               : ";
  // The kind is taken from the extension in any case, but the name is printed as it was sent:
  // lista.hab stays in lower case. Clearing the events counts as a sent note yet names no file, so
  // it adds no line.
  const struct {
    const char* caso;
    std::vector<NotaSesion> envios;
    std::vector<std::string> lineas;  // between the punch file's line and the search percentage's
  } casos[] = {
      {"nothing sent", {}, {}},
      {"a lower-case enabled list", {ConNota(Nota::TarjetasEnviadas, "lista.hab", "2")}, {habilitados + "lista.hab"}},
      {"a suspended list and the events",
       {ConNota(Nota::TarjetasEnviadas, "BAJAS.SUS", "2"), ConNota(Nota::EventosEnviados, "T.EVN", "1")},
       {suspendidos + "BAJAS.SUS", eventos + "T.EVN"}},
      {"the events cleared, no file", {ConNota(Nota::EventosBorrados)}, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    DatosReporteReloj d = Exitoso();
    d.envios = c.envios;
    // What the record names does not matter: an NW clock's S12.SUS, a
    // missing NOEX.HAB, a LISTA.xSUS no clock takes.
    d.avisos = {ConNota(Nota::ListaTipoDesconocido, "LISTA.xSUS")};
    const auto l = BloqueReporte(d, x.t, FechaHora{2024, 3, 7, 14, 6, 0});
    // The punch file's line is at index 14, so the list lines start at 15. The size is checked
    // first because the iterators and the index below would otherwise run past the end of a
    // shorter block.
    ASSERT_GT(l.size(), 16u + c.lineas.size());
    EXPECT_EQ(std::vector<std::string>(l.begin() + 15, l.begin() + 15 + static_cast<long>(c.lineas.size())), c.lineas);
    // The search percentage has to follow directly, which shows that no list line came in beyond
    // the expected ones.
    EXPECT_EQ(l[15 + c.lineas.size()].find(" Porcentaje de cacheo"), 0u);
  }
}

// The search percentage and the minimum time are said sent only when the
// clock was given them as the record writes them; a refusal is a warning of
// the block and of the failures log instead.
TEST(Reporte, the_settings_lines_say_sent_only_what_the_clock_was_given) {
  ConTextos x;
  const std::string cacheo = " Porcentaje de cacheo de personal enviado :";
  const std::string tmef = " Tiempo m\xEDnimo entre fichadas en minutos  : ";
  // The rows separate the two reasons for leaving a line out. In the third, 100 is within the
  // range of 0 to 100, so only the note can remove it. In the last there is no note at all, so the
  // block has to judge the values of the record itself.
  const struct {
    const char* caso;
    std::string cacheo, tmef;
    std::vector<NotaSesion> avisos;
    std::vector<std::string> lineas;  // after the punch file's line
  } casos[] = {
      {"both sent", " 10", "5", {}, {cacheo + " 10 %", tmef + "5"}},
      {"both refused", " 9E+99", "1234",
       {ConNota(Nota::CacheoFueraDeRango, "9e99"), ConNota(Nota::TmefFueraDeRango, "1234")}, {}},
      {"no command for 100 %", " 100", "5", {ConNota(Nota::CacheoSinComando, "VRN8")}, {tmef + "5"}},
      {"out of range in a step that did not run", " -5", "1e10", {}, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    DatosReporteReloj d = Exitoso();
    d.archivos.CacheoReloj = c.cacheo;
    d.archivos.TmefReloj = c.tmef;
    d.avisos = c.avisos;
    const auto l = BloqueReporte(d, x.t, FechaHora{2024, 3, 7, 14, 6, 0});
    ASSERT_GT(l.size(), 15u + c.lineas.size());
    EXPECT_EQ(std::vector<std::string>(l.begin() + 15, l.begin() + 15 + static_cast<long>(c.lineas.size())), c.lineas);
    // The rule that closes the settings comes right after the expected lines, so an extra line
    // would fail here.
    EXPECT_EQ(l[15 + c.lineas.size()], D80);
    // Each warning must give one entry in the failures log, and no warnings must give none.
    EXPECT_EQ(AvisosEnRegistroDeFallas({2024, 3, 7, 14, 6, 0}, "12", "Entrada", c.avisos, kIdiomaEspanol).size(),
              c.avisos.size());
  }
  DatosReporteReloj d = Exitoso();
  d.archivos.CacheoReloj = " 9E+99";
  d.avisos = {ConNota(Nota::CacheoFueraDeRango, "9e99")};
  const auto notas = LineasNotas(d);
  ASSERT_EQ(notas.size(), 1u);
  EXPECT_EQ(notas[0], " Aviso: porcentaje de cacheo de personal \"9e99\" no enviado: debe ser un n\xFAmero entero de 0 a 100");
  // The language is an argument here and does not come from the data: the same note that was
  // Spanish in the block is asked for in Portuguese. The number is padded to five digits as in the
  // block.
  EXPECT_EQ(AvisosEnRegistroDeFallas({2024, 3, 7, 14, 6, 0}, "12", "Entrada", d.avisos, kIdiomaPortugues),
            std::vector<std::string>{"07/03/2024 14:06 : 00012: Entrada - porcentagem de revista \"9e99\" n\xE3o "
                                     "enviada: deve ser um n\xFAmero inteiro de 0 a 100"});
}

TEST(Reporte, event_lines_stop_at_an_unknown_code_or_before_the_last_erase) {
  ConTextos x;
  // The month is written with its decimal digits as hex digits, so 0x12 is December. For code C
  // the minutes are not a time but a count, here 5. X is a code the table does not know: it ends
  // the list, and the A after it is not shown although it is valid.
  const std::string eventos = Evento('O', 3, 6, 8, 0) + Evento('C', 0, 0, 0, 5) +
                              Evento('T', 0x12, 31, 23, 59) + Evento('l', 3, 7, 9, 1) +
                              Evento('X', 3, 7, 9, 2) + Evento('A', 3, 7, 9, 3);
  EXPECT_EQ(LineasEventos(eventos, "", x.t),
            (std::vector<std::string>{
                " 06/03  08:00   Encendido correcto",
                std::string(16, ' ') + "Cantidad de encendidos sin 220 v.: 5 ",
                " 31/12  23:59   Se efectu\xF3 un cambio de hora",
                " 07/03  09:01   Lector defectuoso, solicite service  ",
            }));
  // The first event older than the last erase ends the list; a count's
  // stamp takes part in the test.
  EXPECT_EQ(LineasEventos(eventos, "03061000", x.t).size(), 0u);
  // Now the 08:00 event is after the 07:00 erase and is shown. The count that follows has month 0
  // and value 5, is taken as older, and ends the list at one line.
  EXPECT_EQ(LineasEventos(eventos, "03060700", x.t).size(), 1u);
  // A count of zero does not end the list, unlike the count of 5 above, so the event after it is
  // reached.
  EXPECT_EQ(LineasEventos(Evento('C', 0, 0, 0, 0) + Evento('A', 4, 1, 0, 0), "03060700", x.t).size(), 2u);
  EXPECT_TRUE(LineasEventos("", "", x.t).empty());
  EXPECT_TRUE(LineasEventos("OA", "", x.t).empty());  // a short block is not read past its end
}

TEST(Reporte, closing_the_report_appends_it_to_the_history) {
  ConTextos x;
  EntornoPrueba p;
  // An empty report returns no text and must not create the history file.
  EXPECT_FALSE(PasarReporteAHistoria(p.entorno, {}).texto.has_value());
  EXPECT_FALSE(p.Existe("Reportes.his"));
  p.Escribir("Reportes.his", "antes\r\n");
  const ReporteCerrado r = PasarReporteAHistoria(p.entorno, {"uno", "dos"});
  // The returned text holds only the report just closed, each line ended by CR LF; what the
  // history already had stays out of it and is kept in the file.
  EXPECT_EQ(r.texto.value(), "uno\r\ndos\r\n");
  EXPECT_TRUE(r.historiaGrabada);
  EXPECT_EQ(p.Leer("Reportes.his"), "antes\r\nuno\r\ndos\r\n");
}

// A full disk: the report of the pass before stays whole in Reportes.lst
// (it is replaced through a temporary file), the new blocks are kept for
// the history, and the next block that fits writes them all.
TEST(Reporte, a_report_that_does_not_fit_leaves_the_previous_one_whole) {
  ConTextos x;
  EntornoPrueba p;
  const std::string anterior = std::string(200, 'x') + "\r\n";
  p.Escribir("Reportes.lst", anterior);
  std::vector<std::string> reporte;
  {
    // The limit lies between the two sizes: the old file has 202 bytes and fits, while the six
    // rules of the new block alone take 6 * 82 = 492 bytes and do not. It applies only inside
    // these braces, so the later call can write.
    LimiteDeTamano lleno(300);
    EXPECT_FALSE(GenerarReporte(p.entorno, x.t, Exitoso(), reporte).grabado);
  }
  EXPECT_EQ(p.Leer("Reportes.lst"), anterior);
  // The lines stay in the vector although saving failed; a caller that emptied it here would lose
  // this clock's block.
  EXPECT_EQ(reporte.size(), 23u);
  EXPECT_TRUE(GenerarReporte(p.entorno, x.t, Exitoso(), reporte).grabado);
  // Both blocks of 23 lines are there, and the line of x's is gone, since the file is replaced and
  // not appended to.
  EXPECT_EQ(LeerLineas(p.entorno.Archivo("Reportes.lst")).value().size(), 46u);
}

// A history of three reports, of 1, 8 and 20 days before "now".
struct Historia {
  ConTextos x;
  EntornoPrueba p;
  const FechaHora ahora{2024, 3, 21, 12, 0, 0};
  Historia() {
    std::vector<std::string> l;
    for (const FechaHora& f : {FechaHora{2024, 3, 1, 10, 0, 0}, FechaHora{2024, 3, 13, 9, 0, 0},
                               FechaHora{2024, 3, 20, 23, 0, 0}}) {
      DatosReporteReloj d;
      // The clock's number is the day of the report, so the tests can tell from \"Registrador:
      // 00013\" which of the three reports survived.
      d.Address = Format(f, "dd");
      for (std::string& s : BloqueReporte(d, x.t, f)) l.push_back(std::move(s));
    }
    // The blocks are in date order, oldest first, as they would be after successive appends.
    EscribirLineas(p.entorno.Archivo("Reportes.his"), l);
  }
  std::vector<std::string> Lineas() { return LeerLineas(p.entorno.Archivo("Reportes.his")).value(); }
};

TEST(Reporte, history_keeps_the_reports_within_the_retention) {
  // texto is the row of the table with the retention's wording. Counting back from 21 March, 5
  // days reach the 16th and keep one report, 10 days reach the 11th and keep two, and a month
  // keeps all three.
  struct Caso {
    int texto;
    std::vector<std::string> registradores;
  };
  const Caso casos[] = {
      {1994, {" Registrador: 00020"}},                                              // 5 days
      {1995, {" Registrador: 00013", " Registrador: 00020"}},                       // 10 days
      {1996, {" Registrador: 00001", " Registrador: 00013", " Registrador: 00020"}},  // 1 month
  };
  for (const Caso& c : casos) {
    // A new history for each case, because trimming rewrites the file.
    Historia h;
    std::string retencion = h.x.t[c.texto];
    // The result is Recortada even for the month, where no report is old enough to go.
    ASSERT_EQ(LimpiarReportesHis(h.p.entorno, h.x.t, retencion, h.ahora), ResultadoLimpieza::Recortada);
    const auto l = h.Lineas();
    std::vector<std::string> registradores;
    for (const auto& s : l)
      if (s.rfind(" Registrador:", 0) == 0) registradores.push_back(s);
    EXPECT_EQ(registradores, c.registradores) << c.texto;
    // The cut must fall on the rule above a title and not on the title itself, or the first report
    // kept would lose its top line.
    EXPECT_EQ(l[0], D80);
    EXPECT_NE(l[1].find("Reporte del sistema VORNWIN - "), std::string::npos);
  }
}

TEST(Reporte, a_retention_stored_under_another_language_still_trims) {
  // The options dialog stored "5 days" while the program ran in English;
  // it now runs in Spanish.
  Historia h;
  std::string retencion = "5 days";
  ASSERT_EQ(LimpiarReportesHis(h.p.entorno, h.x.t, retencion, h.ahora), ResultadoLimpieza::Recortada);
  std::vector<std::string> registradores;
  for (const auto& s : h.Lineas())
    if (s.rfind(" Registrador:", 0) == 0) registradores.push_back(s);
  EXPECT_EQ(registradores, std::vector<std::string>{" Registrador: 00020"});
}

TEST(Reporte, history_with_retention_nothing_keeps_a_line_and_the_last_line) {
  Historia h;
  // With this retention every report goes, but the file is not left empty: one rule and the final
  // empty line remain.
  std::string retencion = h.x.t[1993];
  EXPECT_EQ(LimpiarReportesHis(h.p.entorno, h.x.t, retencion, h.ahora), ResultadoLimpieza::Recortada);
  EXPECT_EQ(h.Lineas(), (std::vector<std::string>{D80, ""}));
}

TEST(Reporte, history_is_left_whole_for_an_unknown_retention_or_a_bad_title) {
  Historia h;
  const std::string antes = h.p.Leer("Reportes.his");
  std::string retencion = "otra cosa";
  EXPECT_EQ(LimpiarReportesHis(h.p.entorno, h.x.t, retencion, h.ahora), ResultadoLimpieza::PorSiempre);
  // The text is passed by reference and corrected: a wording that matches no retention becomes
  // \"Para siempre\", so the caller ends up with a valid one.
  EXPECT_EQ(retencion, "Para siempre");
  EXPECT_EQ(h.p.Leer("Reportes.his"), antes);

  h.p.Escribir("Reportes.his", "Reporte del sistema VORNWIN - 99/99/2024 10:00:00\r\n" + antes);
  // Set again because the call before changed it to \"Para siempre\". With a real retention the
  // trimming has to read the titles, and month 99 cannot be turned into a date.
  retencion = h.x.t[1994];
  EXPECT_EQ(LimpiarReportesHis(h.p.entorno, h.x.t, retencion, h.ahora), ResultadoLimpieza::Fallida);
  EXPECT_EQ(h.p.Leer("Reportes.his").substr(0, 7), "Reporte");

  // A folder without a history has its own result, and trimming must not create the file.
  EntornoPrueba vacio;
  EXPECT_EQ(LimpiarReportesHis(vacio.entorno, h.x.t, retencion, h.ahora), ResultadoLimpieza::SinHistoria);
  EXPECT_FALSE(vacio.Existe("Reportes.his"));
}

}  // namespace
}  // namespace vw
