// Each list format says which of its lines can go to a clock inside a
// command; a reader of the format and the session's send share the rule.
#include "lists/list_line.h"

#include <gtest/gtest.h>

#include <string>

#include "lists/access_schedules.h"
#include "lists/card_list_file.h"
#include "lists/events_file.h"
#include "lists/list_texts.h"
#include "lists/message_assignments.h"
#include "platform/testing/entorno_prueba.h"
#include "core/texts/tabla_textos.h"

namespace vw {
namespace {

// An ASCII text as UTF-16 with its mark, little- or big-endian.
std::string Utf16(const std::string& ascii, bool menorPrimero) {
  std::string u = menorPrimero ? "\xFF\xFE" : "\xFE\xFF";
  for (char c : ascii) u += menorPrimero ? std::string{c, '\0'} : std::string{'\0', c};
  return u;
}

struct Caso {
  const char* formato;
  DefectoLinea (*regla)(std::string_view);
  std::string linea;
  DefectoLinea defecto;
};

TEST(ListLine, each_format_says_which_lines_a_command_can_carry) {
  using D = DefectoLinea;
  const std::string nul(1, '\0');
  const Caso casos[] = {
      // Card lists: cards of digits, headers "T" and a number.
      {"card", DefectoLineaLista, "000000000123", D::Ninguno},
      {"card", DefectoLineaLista, "  123 ", D::Ninguno},
      {"card", DefectoLineaLista, "", D::Ninguno},  // the card 0, as every reader takes it
      {"card", DefectoLineaLista, "T2", D::Ninguno},
      {"card", DefectoLineaLista, "12\x02" "34", D::CaracterDeControl},
      {"card", DefectoLineaLista, "123" + nul, D::CaracterDeControl},
      {"card", DefectoLineaLista, "12a4", D::NoEsTarjeta},
      {"card", DefectoLineaLista, "\xF1" "4521", D::NoEsTarjeta},
      {"card", DefectoLineaLista, "T", D::EncabezadoIlegible},
      {"card", DefectoLineaLista, "T2\x03", D::EncabezadoIlegible},
      {"card", DefectoLineaLista, "Tabla 2", D::EncabezadoIlegible},
      // Events: a record of up to 8 characters with a time of day.
      {"event", DefectoLineaEvento, "1A080010", D::Ninguno},
      {"event", DefectoLineaEvento, "7L235902", D::Ninguno},
      {"event", DefectoLineaEvento, "1A0800", D::Ninguno},
      {"event", DefectoLineaEvento, "1A259910", D::HoraImposible},
      {"event", DefectoLineaEvento, "1A2400", D::HoraImposible},
      {"event", DefectoLineaEvento, "1Ax80010", D::HoraImposible},
      {"event", DefectoLineaEvento, "1A08", D::NoEsEvento},
      {"event", DefectoLineaEvento, "1A0800100", D::NoEsEvento},
      {"event", DefectoLineaEvento, "1A08\x02" "010", D::CaracterDeControl},
      // Message assignments: two days that exist and a message number.
      {"assignment", DefectoLineaAsignacion, "      452101/03/201915/03/2019 3", D::Ninguno},
      {"assignment", DefectoLineaAsignacion, "      452101/03/201915/03/2019 15", D::Ninguno},
      {"assignment", DefectoLineaAsignacion, "      452101/03/201915/03/2099", D::SinNumeroMensaje},
      {"assignment", DefectoLineaAsignacion, "      452101/03/201915/03/2019 16", D::SinNumeroMensaje},
      {"assignment", DefectoLineaAsignacion, "      452131/02/201915/03/2019 3", D::FechaImposible},
      {"assignment", DefectoLineaAsignacion, "      4521\x03" "1/03/201915/03/2019 3", D::CaracterDeControl},
      // Its card, as a card list's: digits, or no card a clock knows.
      {"assignment", DefectoLineaAsignacion, "     \xF1" "452101/03/201915/03/2019 3", D::NoEsTarjeta},
      {"assignment", DefectoLineaAsignacion, "      45A101/03/201915/03/2019 3", D::NoEsTarjeta},
      // Schedule days: blank or "HH:MM" marks.
      {"schedule day", DefectoDiaHorario, "08:00 12:00 14:00 18:00", D::Ninguno},
      {"schedule day", DefectoDiaHorario, "00:00 23:59 00:00 23:59 00:00 23:59 00:00 23:59", D::Ninguno},
      {"schedule day", DefectoDiaHorario, "25:99 12:00 14:00 18:00", D::HoraImposible},
      {"schedule day", DefectoDiaHorario, "08:00 12:60 14:00 18:00", D::HoraImposible},
      {"schedule day", DefectoDiaHorario, "08:00 12-00 14:00 18:00", D::HoraImposible},
      {"schedule day", DefectoDiaHorario, "08:00 12:00\x02" "14:00 18:00", D::CaracterDeControl},
      // Card schedules: a card of digits and a schedule 1 to 99.
      {"card schedule", DefectoLineaHorXCard, "        123 5", D::Ninguno},
      {"card schedule", DefectoLineaHorXCard, "       400042", D::Ninguno},
      {"card schedule", DefectoLineaHorXCard, "        12x 5", D::NoEsTarjeta},
      {"card schedule", DefectoLineaHorXCard, "       \xF1" "123 5", D::NoEsTarjeta},
      {"card schedule", DefectoLineaHorXCard, "            5", D::NoEsTarjeta},
      {"card schedule", DefectoLineaHorXCard, "        123", D::SinNumeroHorario},
      {"card schedule", DefectoLineaHorXCard, "        123 0", D::SinNumeroHorario},
      {"card schedule", DefectoLineaHorXCard, "        123" + nul + "5", D::CaracterDeControl},
      // Free text (employee and ticket lines): anything but control characters.
      {"free text", DefectoTextoLibre, "1111111111P\xC9REZ, JUAN", D::Ninguno},
      {"free text", DefectoTextoLibre, "1111111111\x7F", D::CaracterDeControl},
      {"free text", DefectoTextoLibre, "1111111111\tJUAN", D::CaracterDeControl},
  };
  for (const Caso& c : casos) EXPECT_EQ(c.regla(c.linea), c.defecto) << c.formato << ": " << c.linea;
}

TEST(ListLine, a_message_number_is_the_one_written_from_column_31) {
  EXPECT_EQ(NumeroDeAsignacion("      452101/03/201915/03/2019 3"), 3);
  EXPECT_EQ(NumeroDeAsignacion("      452101/03/201915/03/2019 12"), 12);
  // Without one, the last characters of the date are no number of it.
  EXPECT_EQ(NumeroDeAsignacion("      452101/03/201915/03/2099"), 0);
  const LineaHorXCard c = LeerLineaHorXCard("        123 5");
  EXPECT_EQ(c.tarjeta, 123u);
  EXPECT_EQ(c.horario, 5);
}

// A list saved by an editor that writes UTF-8 with its byte-order mark:
// every list reader takes the same lines as from the file without it (the
// first line no longer starts with the mark's three bytes), and the text's
// length is that of the lines.
TEST(ListLine, a_file_saved_with_the_utf8_mark_reads_as_without_it) {
  EntornoPrueba p;
  const std::string bom = "\xEF\xBB\xBF";
  struct Archivo {
    const char* nombre;
    std::string contenido;
  };
  const Archivo archivos[] = {
      {"L.HAB", "12345\r\nT1\r\n678\r\n"},
      {"T.EVN", "1A080010\r\n7L123002\r\n"},
      {kArchivoAsignaciones, "      452101/03/201915/03/2019 3\r\n"},
      {kArchivoHorXCard, "        123 5\r\n"},
  };
  auto leer = [&](const std::string& nombre) {
    std::vector<std::pair<DefectoLinea, std::string>> lineas;
    const auto ruta = p.entorno.Archivo(nombre);
    if (nombre == "L.HAB") {
      const auto a = LeerArchivoLista(ruta).value();
      for (const LineaLista& l : a.lineas)
        lineas.push_back({l.defecto, l.encabezado ? l.cabecera : std::to_string(l.tarjeta)});
    } else if (nombre == "T.EVN") {
      const auto a = LeerArchivoEventos(ruta).value();
      for (const LineaEvento& l : a.lineas) lineas.push_back({l.defecto, l.registro});
    } else if (nombre == kArchivoAsignaciones) {
      const auto a = LeerArchivoAsignaciones(p.entorno).value();
      for (const AsignacionMensaje& l : a.lineas) lineas.push_back({l.defecto, l.linea});
    } else {
      const auto a = LeerArchivoHorXCard(p.entorno).value();
      for (const LineaHorXCard& l : a.lineas)
        lineas.push_back({l.defecto, std::to_string(l.tarjeta) + "/" + std::to_string(l.horario)});
    }
    return lineas;
  };
  for (const Archivo& a : archivos) {
    SCOPED_TRACE(a.nombre);
    p.Escribir(a.nombre, a.contenido);
    const auto sinMarca = leer(a.nombre);
    for (const std::string& conMarca : {bom + a.contenido, Utf16(a.contenido, true), Utf16(a.contenido, false)}) {
      p.Escribir(a.nombre, conMarca);
      const auto lineas = leer(a.nombre);
      EXPECT_EQ(lineas, sinMarca);
      for (const auto& [defecto, texto] : lineas) EXPECT_EQ(defecto, DefectoLinea::Ninguno) << texto;
    }
  }
  p.Escribir("L.HAB", bom + "12345\r\n");
  EXPECT_EQ(LeerArchivoLista(p.entorno.Archivo("L.HAB"))->largo, 7);
  p.Escribir("L.HAB", Utf16("12345\r\n", true));
  EXPECT_EQ(LeerArchivoLista(p.entorno.Archivo("L.HAB"))->largo, 7);
}

// A file saved in UTF-16 is read as the same text in the program's code
// page, a line a line (the zero bytes are no line of their own). A line
// that holds a character the code page has no byte for cannot go to a
// clock as written: it is named so, whatever the format would say of the
// '?' it reads as; the lines around it are as written.
TEST(ListLine, a_utf16_line_with_a_character_the_program_cannot_write_is_named) {
  EntornoPrueba p;
  // "25", "2<CJK>6", "27" and a last line without its end holding a lone
  // surrogate.
  const std::string le = std::string("\xFF\xFE" "2\0" "5\0\r\0\n\0" "2\0\x2D\x4E" "6\0\r\0\n\0" "2\0" "7\0\n\0\x3D\xD8", 28);
  p.Escribir("L.HAB", le);
  const auto lista = LeerArchivoLista(p.entorno.Archivo("L.HAB")).value();
  ASSERT_EQ(lista.lineas.size(), 4u);
  EXPECT_EQ(lista.lineas[0].defecto, DefectoLinea::Ninguno);
  EXPECT_EQ(lista.lineas[1].defecto, DefectoLinea::SinEquivalente);
  EXPECT_EQ(lista.lineas[2].defecto, DefectoLinea::Ninguno);
  EXPECT_EQ(lista.lineas[2].tarjeta, 27u);
  EXPECT_EQ(lista.lineas[3].defecto, DefectoLinea::SinEquivalente);
  p.Escribir("T.EVN", Utf16("1A080010\r\n", true) + std::string("\x2D\x4E", 2));
  const auto eventos = LeerArchivoEventos(p.entorno.Archivo("T.EVN")).value();
  ASSERT_EQ(eventos.lineas.size(), 2u);
  EXPECT_EQ(eventos.lineas[0].defecto, DefectoLinea::Ninguno);
  EXPECT_EQ(eventos.lineas[1].defecto, DefectoLinea::SinEquivalente);
  EXPECT_NE(TextoLineaNoEnviada(DefectoLinea::SinEquivalente, "L.HAB", "2", kIdiomaEspanol).find("UTF-16"),
            std::string::npos);
}

}  // namespace
}  // namespace vw
