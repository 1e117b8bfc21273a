// The data-file format of the text table, as the build-time generator reads it.
#include "core/texts/text_source.h"

#include <gtest/gtest.h>

namespace vw {
namespace {

struct CasoTexto {
  const char* linea;  // UTF-8, as written in the file
  const char* bytes;  // Windows-1252 result
};

TEST(TextSource, markers_and_characters_decode_to_windows_1252_bytes) {
  // The markers stand for bytes an editor could lose or alter: ␣ for a blank at either edge,
  // [CRLF] and [LF] for line breaks. Backslashes are not escapes, so "\t" in a line stays two
  // characters. The euro sign becomes byte 0x80.
  const CasoTexto casos[] = {
      {"9: Configuración␣", "Configuraci\xF3n "},
      {"97: ␣␣␣␣␣Ejemplo: 08:15", "     Ejemplo: 08:15"},
      {"392: ␣del␣", " del "},
      {"5: ␣", " "},
      {"121: Código  Descripción   Cantidad␣␣␣", "C\xF3" "digo  Descripci\xF3n   Cantidad   "},
      {"2320: Si elimina[CRLF]cancelarán.", "Si elimina\r\ncancelar\xE1n."},
      {"131: uno[LF]dos[LF]tres", "uno\ndos\ntres"},
      {"1238: \\\\", "\\\\"},
      {"427: 3 0\\ttttt dd", "3 0\\ttttt dd"},
      {"289: ATL3M1X4&D2", "ATL3M1X4&D2"},
      {"1: \"quoted\" | 'x' # not a comment", "\"quoted\" | 'x' # not a comment"},
      {"7: ATENÇÃO € ñ", "ATEN\xC7\xC3O \x80 \xF1"},
  };
  for (const auto& c : casos) {
    const auto f = LeerFuenteTextos(c.linea);
    // The message after << is evaluated only when the check fails, so errores[0] exists whenever
    // it is read.
    ASSERT_TRUE(f.errores.empty()) << c.linea << ": " << f.errores[0].mensaje;
    ASSERT_EQ(f.textos.size(), 1u) << c.linea;
    EXPECT_EQ(f.textos[0].texto, c.bytes) << c.linea;
  }
}

TEST(TextSource, comments_empty_lines_bom_and_crlf_are_accepted_and_slots_sorted) {
  // The byte order mark has to go before the line is judged, or the first line would not begin
  // with '#'.
  const auto f = LeerFuenteTextos(
      "\xEF\xBB\xBF# header\r\n\r\n   \r\n20: veinte\r\n#3: not a slot\n3: tres\n0: cero");
  ASSERT_TRUE(f.errores.empty());
  ASSERT_EQ(f.textos.size(), 3u);
  EXPECT_EQ(f.textos[0].numero, 0);
  EXPECT_EQ(f.textos[1].numero, 3);
  EXPECT_EQ(f.textos[1].texto, "tres");
  // Comments and blank lines count towards the line number: "3: tres" is the sixth line, though
  // only the second slot given.
  EXPECT_EQ(f.textos[1].linea, 6);
  EXPECT_EQ(f.textos[2].numero, 20);
  EXPECT_EQ(f.textos[2].texto, "veinte");
}

struct CasoMalo {
  const char* contenido;
  int linea;
  const char* fragmento;  // part of the message
};

TEST(TextSource, malformed_lines_are_reported_with_their_line_number) {
  // The separator is a colon and one blank, so "12:" lacks it while "12: " has it but no text, and
  // in "9:  Configuración" the second blank already belongs to the text. 9999999999 does not fit a
  // 32-bit int and must still be reported as out of range.
  const CasoMalo casos[] = {
      {"x: texto", 1, "expected"},
      {"12:texto", 1, "expected"},
      {"12 texto", 1, "expected"},
      {"-3: texto", 1, "expected"},
      {"12: ", 1, "empty text"},
      {"12:", 1, "expected"},
      {"2501: texto", 1, "out of range"},
      {"9999999999: texto", 1, "out of range"},
      {"1: uno\n\n1: otra vez", 3, "given twice (first at line 1)"},
      {"9: Configuración ", 1, "blank at the edge"},
      {"9:  Configuración", 1, "blank at the edge"},
      {"9: uno␣dos", 1, "only marks blanks"},
      {"9: uno\tdos", 1, "control character"},
      {"9: caf\xE9", 1, "not UTF-8"},
      {"9: \xE2\x86\x92 flecha", 1, "Windows-1252 cannot hold"},
  };
  for (const auto& c : casos) {
    const auto f = LeerFuenteTextos(c.contenido);
    // One fault must give exactly one error, without follow-on messages for the same line.
    ASSERT_EQ(f.errores.size(), 1u) << c.contenido;
    EXPECT_EQ(f.errores[0].linea, c.linea) << c.contenido;
    EXPECT_NE(f.errores[0].mensaje.find(c.fragmento), std::string::npos)
        << c.contenido << " -> " << f.errores[0].mensaje;
  }
}

TEST(TextSource, every_faulty_line_is_reported_not_only_the_first) {
  const auto f = LeerFuenteTextos("1: bien\nmal\n2: bien\n3:\n4: bien");
  ASSERT_EQ(f.errores.size(), 2u);
  EXPECT_EQ(f.errores[0].linea, 2);
  EXPECT_EQ(f.errores[1].linea, 4);
}

TEST(TextSource, forbidden_slots_are_rejected_with_the_reason) {
  // The braces hold a set of two numbers, not a range. The reason is appended to "slot 2020: ", so
  // callers word it to read on from there.
  const auto f = LeerFuenteTextos("2019: a\n2020: b\n2329: c",
                                  {{{2020, 2329}, "exists in Spanish only"}});
  ASSERT_EQ(f.errores.size(), 2u);
  EXPECT_EQ(f.errores[0].linea, 2);
  EXPECT_EQ(f.errores[0].mensaje, "slot 2020: exists in Spanish only");
  EXPECT_EQ(f.errores[1].linea, 3);
}

}  // namespace
}  // namespace vw
