/*
 * Follows punches from a capture text file into the first sheet of a workbook and reads the result
 * back through the spreadsheet reader. A capture has to be on disk before the export runs, and the
 * helper that writes it uses one fixed file name, so a later capture takes the place of the
 * earlier one. Workbooks to append to come from an earlier export, from the writer, or from XML
 * parts zipped by hand, which shows the reader does not depend on its own writer's habits. Failure
 * cases compare the workbook's bytes before and after the call.
 */
#include "punches/excel_export.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"
#include "punches/spreadsheet_reader.h"
#include "punches/spreadsheet_writer.h"
#include "punches/spreadsheet_xml.h"

namespace vw {
namespace {

using Celdas = std::array<std::string, 5>;

// A workbook made part by part, as other programs write them, to read back.
void EscribirZip(const std::filesystem::path& ruta, const std::vector<std::pair<std::string, std::string>>& partes) {
  // ASSERT macros return from the enclosing function and so need it to be void. They end this
  // helper only: the calling test goes on after a failure here.
  zipFile z = zipOpen64(ruta.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(z, nullptr);
  for (const auto& [nombre, datos] : partes) {
    zip_fileinfo info{};
    // Each part is opened, written and closed before the next one, since a zip being written has
    // one current entry at a time.
    ASSERT_EQ(zipOpenNewFileInZip(z, nombre.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6), ZIP_OK);
    ASSERT_EQ(zipWriteInFileInZip(z, datos.data(), static_cast<unsigned>(datos.size())), ZIP_OK);
    ASSERT_EQ(zipCloseFileInZip(z), ZIP_OK);
  }
  // Closing writes the central directory at the end of the archive, and without it the entries
  // could not be found when reading back.
  ASSERT_EQ(zipClose(z, nullptr), ZIP_OK);
}

// The package's root relationships. They lead from the archive to xl/workbook.xml, whose own
// relationships then lead to the sheets and the shared texts.
const std::string kRaiz =
    R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
    R"(</Relationships>)";

// A workbook of another program: prefixed names, a sheet part under its own
// name, shared texts with runs, a phonetic reading, entities and an escaped
// control character, an inline text, cells without references, a format-only
// cell, a formula with its result and a logical value.
std::vector<std::pair<std::string, std::string>> LibroAjeno(const std::string& tipoSegunda = "worksheet") {
  // The argument ends the relationship type of rId3, the sheet "Otra". With the default both
  // sheets hold cells; with "chartsheet" the second becomes another kind of sheet while its part
  // stays the same.
  return {
      {"_rels/.rels", kRaiz},
      {"xl/workbook.xml",
       R"(<x:workbook xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
       R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><x:sheets>)"
       R"(<x:sheet name="Fichadas" sheetId="1" r:id="rId1"/><x:sheet name="Otra" sheetId="2" r:id="rId3"/>)"
       R"(</x:sheets></x:workbook>)"},
      {"xl/_rels/workbook.xml.rels",
       R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
       R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/hoja.xml"/>)"
       R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)"
       R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/)" +
           tipoSegunda + R"(" Target="worksheets/otra.xml"/>)"
                         R"(</Relationships>)"},
      {"xl/sharedStrings.xml",
       R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>Tarjeta</t></si>)"
       R"(<si><r><t>Fe</t></r><r><t xml:space="preserve">cha &amp; hora</t></r><rPh><t>lectura</t></rPh></si>)"
       R"(<si><t>a_x000D_b</t></si></sst>)"},
      {"xl/worksheets/hoja.xml",
       R"(<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:sheetData>)"
       R"(<x:row r="1"><x:c r="A1" t="s"><x:v>0</x:v></x:c><x:c t="s"><x:v>1</x:v></x:c>)"
       R"(<x:c t="inlineStr"><x:is><x:t>Ni&#241;o</x:t></x:is></x:c></x:row>)"
       R"(<x:row><x:c><x:v>3.5</x:v></x:c><x:c r="C2" s="1"/><x:c r="D2"><x:f>A2*2</x:f><x:v>7</x:v></x:c>)"
       R"(<x:c r="E2" t="b"><x:v>1</x:v></x:c><x:c r="F2" t="s"><x:v>2</x:v></x:c></x:row>)"
       R"(</x:sheetData></x:worksheet>)"},
      {"xl/worksheets/otra.xml",
       R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
       R"(<row r="4"><c r="B4"><v>42</v></c></row></sheetData></worksheet>)"},
  };
}

// Keys are row and column counted from zero, so B4 is found at {3, 1}. Should two cells share a
// position, the later one replaces the earlier.
std::map<std::pair<uint32_t, uint32_t>, CeldaLibro> PorPosicion(const HojaLibro& h) {
  std::map<std::pair<uint32_t, uint32_t>, CeldaLibro> m;
  for (const auto& c : h.celdas) m[{c.fila, c.columna}] = c;
  return m;
}

using Posiciones = std::map<std::pair<uint32_t, uint32_t>, CeldaLibro>;

// An absent cell comes back as a default CeldaLibro, which looks the same as an empty one. Where
// absence itself matters, the test asks the map with count instead.
CeldaLibro En(const Posiciones& m, uint32_t fila, uint32_t columna) {
  const auto i = m.find({fila, columna});
  return i == m.end() ? CeldaLibro{} : i->second;
}

// Gives exactly five texts, the width of an exported punch. A missing cell leaves an empty text
// and cells from the sixth column on are passed over, so this suits exported rows and not whole
// foreign sheets.
std::vector<std::string> Fila(const HojaLibro& h, uint32_t fila) {
  std::vector<std::string> v(5);
  for (const auto& c : h.celdas)
    if (c.fila == fila && c.columna < 5) v[c.columna] = c.valor;
  return v;
}

class ExportacionExcel : public ::testing::Test {
 protected:
  EntornoPrueba ep;

  // The clock stands at the same moment in every test, so no outcome depends on the day of the
  // run.
  ExportacionExcel() { ep.tiempo.FijarFechaHora(FechaHora{2024, 5, 20, 9, 0, 0}); }

  // Writes the lines under the one capture name and returns the full path, ready for the export.
  // EXPECT is used because a function that returns a value cannot hold an ASSERT.
  std::filesystem::path Captura(const std::vector<std::string>& lineas) {
    const auto ruta = ep.entorno.Archivo("RelojTmp.txt");
    EXPECT_TRUE(EscribirLineas(ruta, lineas));
    return ruta;
  }
  // Takes a bare file name and looks for it in the program folder. A failed read marks the test as
  // failed with the reader's reason, but the book is still returned and the test runs on.
  LibroCalculo Leer(const std::string& nombre) {
    auto l = LeerLibro(ep.entorno.Archivo(nombre));
    EXPECT_TRUE(l.resultado.ok) << l.resultado.motivo;
    return l.libro;
  }
};

TEST(CeldasDeCaptura, finds_the_five_columns_from_the_first_slash_and_colon) {
  struct Caso {
    std::string linea;
    std::optional<Celdas> celdas;
  };
  // Positions hang on the separators and not on fixed offsets: the first "/" is at index 8 after a
  // five-digit card and at 13 after a ten-digit one. The clock keeps its leading blank, as in "
  // 1234", and a code is cut off from any suffix after it.
  const std::vector<Caso> casos = {
      {"01234 17/05/24 08:03 00012 20", Celdas{"01234", "17/05/2024", "08:03", "00012", "20"}},
      {"0000001234 17/05/24 08:03  1234 20", Celdas{"0000001234", "17/05/2024", "08:03", " 1234", "20"}},
      // A canteen suffix and a four-digit year are taken as they stand.
      {"01234 17/05/24 12:30 00012 01 $4.50", Celdas{"01234", "17/05/2024", "12:30", "00012", "01"}},
      {"01234 17/05/2024 08:03 00012 20", Celdas{"01234", "17/05/2024", "08:03", "00012", "20"}},
      {"01234 17-05-24 08:03 00012 20", std::nullopt},  // no "/"
      {"01234 17/05/24 0803 00012 20", std::nullopt},   // no ":"
      {"17/05/24 08:03 00012 20", std::nullopt},        // no card before the date
      {"12:00 01234 17/05/24", std::nullopt},           // ":" before the date
  };
  for (const auto& c : casos) EXPECT_EQ(CeldasDeCaptura(c.linea, "20"), c.celdas) << c.linea;
}

TEST_F(ExportacionExcel, a_missing_workbook_is_created_in_the_program_folder_with_one_row_per_punch) {
  const auto captura = Captura({"01234 17/05/24 08:03 00012 20", "", "basura sin fecha",
                                "0000005678 17/05/24 17:45  1234 21"});
  std::string libro = "PUNCH.XLS";
  const auto r = PasarAExcel(ep.entorno, libro, captura);
  ASSERT_TRUE(r.ok) << r.motivo;
  // The name is passed by reference and comes back as the full path of the workbook that was
  // written.
  EXPECT_EQ(libro, ep.entorno.Archivo("PUNCH.XLS").string());
  EXPECT_EQ(r.filasEscritas, 2);
  // Four lines went in: two punches, an empty one and one without a date. Only the last counts as
  // left out; the empty line is passed over without being counted.
  EXPECT_EQ(r.lineasOmitidas, 1);

  const auto l = Leer("PUNCH.XLS");
  ASSERT_EQ(l.hojas.size(), 1u);
  // FilaLibre is the zero-based row below the last used one, so rows 0 and 1 give 2.
  EXPECT_EQ(l.hojas[0].FilaLibre(), 2u);
  EXPECT_EQ(Fila(l.hojas[0], 0), (std::vector<std::string>{"01234", "17/05/2024", "08:03", "00012", "20"}));
  EXPECT_EQ(Fila(l.hojas[0], 1), (std::vector<std::string>{"0000005678", "17/05/2024", "17:45", " 1234", "21"}));
  // Every cell is text, the clock and card included. As numbers, "01234" would lose its zero and "
  // 1234" its blank.
  for (const auto& c : l.hojas[0].celdas) EXPECT_EQ(c.tipo, TipoCelda::Texto);
  // The trace holds the accented letter as the single byte E9, not as the two bytes UTF-8 would
  // use.
  EXPECT_NE(ep.Leer("Trace.Txt").find("Grab\xE9 filas 2"), std::string::npos);
  for (const auto& e : std::filesystem::directory_iterator(ep.temporal.Ruta()))
    EXPECT_FALSE(e.path().filename().string().starts_with(".vwlibro")) << "left behind: " << e.path();
}

TEST_F(ExportacionExcel, twelve_punches_go_below_the_rows_already_there_and_the_rest_is_kept) {
  std::string libro = "PUNCH.XLS";
  ASSERT_TRUE(PasarAExcel(ep.entorno, libro, Captura({"01234 16/05/24 08:00 00012 20"})).ok);
  std::vector<std::string> doce;
  // The cards run from 01230 to 01239 and then start again, while the minutes go from 00 to 11.
  // Each line thus has its own time, and the order of the rows can be checked by it.
  for (int i = 0; i < 12; ++i) doce.push_back("0123" + std::to_string(i % 10) + " 17/05/24 08:" + (i < 10 ? "0" : "") + std::to_string(i) + " 00012 20");
  // After the first export libro holds a full path, so this second call also shows that a full
  // path is accepted as well as a bare name.
  const auto r = PasarAExcel(ep.entorno, libro, Captura(doce));
  ASSERT_TRUE(r.ok) << r.motivo;
  EXPECT_EQ(r.filasEscritas, 12);

  const auto l = Leer("PUNCH.XLS");
  // One row from the first export and twelve from the second fill rows 0 to 12. The checks below
  // look at the old row, the first new one and the last.
  EXPECT_EQ(l.hojas[0].FilaLibre(), 13u);
  EXPECT_EQ(Fila(l.hojas[0], 0)[1], "16/05/2024");
  EXPECT_EQ(Fila(l.hojas[0], 1)[2], "08:00");
  EXPECT_EQ(Fila(l.hojas[0], 12)[2], "08:11");
}

TEST_F(ExportacionExcel, a_workbook_of_another_program_is_read_back_whole_and_appended_to) {
  EscribirZip(ep.entorno.Archivo("AJENO.XLS"), LibroAjeno());
  {
    const auto l = Leer("AJENO.XLS");
    ASSERT_EQ(l.hojas.size(), 2u);
    EXPECT_EQ(l.hojas[0].nombre, "Fichadas");
    auto m = PorPosicion(l.hojas[0]);
    EXPECT_EQ(En(m, 0, 0).valor, "Tarjeta");
    // Both runs are joined and the phonetic reading is left out. The cell has no reference of its
    // own, so it takes the column after A1.
    EXPECT_EQ(En(m, 0, 1).valor, "Fecha & hora");
    EXPECT_EQ(En(m, 0, 2).valor, "Ni\xC3\xB1o");  // UTF-8, as the file holds it
    // This row has no number and its first cell no reference: they follow on from row 1 and start
    // at column A. The value stays the text "3.5", not a converted number.
    EXPECT_EQ(En(m, 1, 0).tipo, TipoCelda::Numero);
    EXPECT_EQ(En(m, 1, 0).valor, "3.5");
    EXPECT_EQ(m.count(std::pair<uint32_t, uint32_t>{1, 2}), 0u);  // a format alone is no value
    EXPECT_EQ(En(m, 1, 3).formula, "A2*2");
    EXPECT_EQ(En(m, 1, 4).tipo, TipoCelda::Logico);
    // The escape _x000D_ in the shared text stands for a carriage return and is turned back into
    // that one character.
    EXPECT_EQ(En(m, 1, 5).valor, "a\rb");
    EXPECT_EQ(En(PorPosicion(l.hojas[1]), 3, 1).valor, "42");
  }

  std::string libro = "ajeno.xls";  // found ignoring case
  const auto r = PasarAExcel(ep.entorno, libro, Captura({"01234 17/05/24 08:03 00012 20"}));
  ASSERT_TRUE(r.ok) << r.motivo;
  // The path that comes back has the case of the file on disk, not that of the name asked for.
  EXPECT_EQ(libro, ep.entorno.Archivo("AJENO.XLS").string());

  const auto l = Leer("AJENO.XLS");
  ASSERT_EQ(l.hojas.size(), 2u);
  EXPECT_EQ(l.hojas[1].nombre, "Otra");
  auto m = PorPosicion(l.hojas[0]);
  EXPECT_EQ(En(m, 0, 1).valor, "Fecha & hora");
  EXPECT_EQ(En(m, 1, 0).valor, "3.5");
  EXPECT_EQ(En(m, 1, 3).formula, "A2*2");
  // The formula is kept along with its stored result. Appending a row must not drop or recompute
  // either one.
  EXPECT_EQ(En(m, 1, 3).valor, "7");
  EXPECT_EQ(En(m, 1, 4).valor, "1");
  EXPECT_EQ(Fila(l.hojas[0], 2), (std::vector<std::string>{"01234", "17/05/2024", "08:03", "00012", "20"}));
  EXPECT_EQ(En(PorPosicion(l.hojas[1]), 3, 1).valor, "42");
}

TEST_F(ExportacionExcel, a_file_that_cannot_be_read_back_fails_and_is_left_as_it_was) {
  struct Caso {
    std::string nombre;
    std::function<void(const std::filesystem::path&)> crear;
    std::string motivo;
  };
  // The three fail at different depths: one is no zip at all, one has a second sheet that is no
  // grid of cells, and one asks for shared text 9 where the table holds only 0 to 2.
  const std::vector<Caso> casos = {
      {"VIEJO.XLS",
       [&](const std::filesystem::path&) { ep.Escribir("VIEJO.XLS", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + "binario"); },
       "no es un libro .xlsx"},
      {"GRAFICO.XLS", [](const std::filesystem::path& r) { EscribirZip(r, LibroAjeno("chartsheet")); },
       "no es una hoja de celdas"},
      {"ROTO.XLS",
       [](const std::filesystem::path& r) {
         auto partes = LibroAjeno();
         // Index 4 is xl/worksheets/hoja.xml in the list LibroAjeno gives, so moving a part in
         // that list would change what gets broken here.
         partes[4].second = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>9</v></c></row></sheetData></worksheet>";
         EscribirZip(r, partes);
       },
       "texto compartido inexistente"},
  };
  const auto captura = Captura({"01234 17/05/24 08:03 00012 20"});
  for (const auto& c : casos) {
    const auto ruta = ep.entorno.Archivo(c.nombre);
    c.crear(ruta);
    // Read after the file is made and before the export, so that the comparison below catches any
    // rewriting, even one that leaves an equivalent workbook.
    const std::string antes = ep.Leer(c.nombre);
    std::string libro = c.nombre;
    const auto r = PasarAExcel(ep.entorno, libro, captura);
    EXPECT_FALSE(r.ok) << c.nombre;
    EXPECT_NE(r.motivo.find(c.motivo), std::string::npos) << r.motivo;
    EXPECT_EQ(ep.Leer(c.nombre), antes) << c.nombre;
  }
}

TEST_F(ExportacionExcel, missing_capture_does_nothing_and_an_empty_one_still_creates_the_workbook_as_does_an_empty_file) {
  std::string libro = "PUNCH.XLS";
  // With no capture file the call succeeds and stops before touching the workbook, which is why
  // none exists afterwards.
  EXPECT_TRUE(PasarAExcel(ep.entorno, libro, ep.entorno.Archivo("NoExiste.txt")).ok);
  EXPECT_FALSE(ep.Existe("PUNCH.XLS"));

  const auto r = PasarAExcel(ep.entorno, libro, Captura({}));
  EXPECT_TRUE(r.ok) << r.motivo;
  const auto l = Leer("PUNCH.XLS");
  ASSERT_EQ(l.hojas.size(), 1u);
  // An empty capture differs from a missing one: the workbook is made with its single sheet and no
  // cells.
  EXPECT_TRUE(l.hojas[0].celdas.empty());

  // A file of zero bytes is taken as a workbook still to be made and gets the row. Content that is
  // not a workbook is refused instead.
  ep.Escribir("VACIO.XLS", "");
  std::string vacio = "VACIO.XLS";
  EXPECT_TRUE(PasarAExcel(ep.entorno, vacio, Captura({"01234 17/05/24 08:03 00012 20"})).ok);
  EXPECT_EQ(Fila(Leer("VACIO.XLS").hojas[0], 0)[0], "01234");
}

TEST_F(ExportacionExcel, a_full_first_sheet_refuses_the_rows_and_keeps_the_workbook) {
  LibroCalculo lleno;
  // One cell in the last allowed row is enough to fill the sheet, because new rows go below the
  // last used one whatever gaps lie above it.
  lleno.hojas.push_back(HojaLibro{"Hoja1", {CeldaLibro{kMaxFilasHoja - 1, 0, TipoCelda::Texto, "\xC3\xBAltima", {}}}});
  ASSERT_TRUE(EscribirLibro(lleno, ep.entorno.Archivo("LLENO.XLS")).ok);
  const std::string antes = ep.Leer("LLENO.XLS");
  std::string libro = "LLENO.XLS";
  const auto r = PasarAExcel(ep.entorno, libro, Captura({"01234 17/05/24 08:03 00012 20"}));
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.motivo.find("no tiene lugar"), std::string::npos);
  EXPECT_EQ(ep.Leer("LLENO.XLS"), antes);
}

TEST_F(ExportacionExcel, the_writer_hands_workbook_names_to_the_export_and_failures_reach_the_error_log) {
  EstadoEspera espera;
  EstadoEscritor estado;
  ConfiguracionReloj reloj;
  reloj[campo::NumeroSerie] = "00012";
  reloj[campo::FormatoRegistro] = "3 0\\ttttt dd/mm/yy hh:mm rrrrr cc";
  TablaDeCambios tabla;
  ContextoEscritor cx{ep.entorno, espera, estado, reloj, tabla, "", {}};
  // The writer reaches the export through this service slot, so it has to be set before the first
  // call below.
  cx.servicios.PasarAExcel = ServicioExcel(ep.entorno);
  Captura({"01234 17/05/24 08:03 00012 20"});

  std::string nombre = "punch.xls";
  // The .xls ending sends the lines to the workbook, and the file keeps the lower-case name it was
  // asked for. MALO.XLS below takes the same route in upper case.
  EXPECT_TRUE(Pasar_A_Archivo_De_Proceso(cx, "RelojTmp.txt", nombre, Modelo::Kora, "", "").ok);
  EXPECT_EQ(Fila(Leer("punch.xls").hojas[0], 0)[0], "01234");

  ep.Escribir("MALO.XLS", "no soy un libro");
  std::string malo = "MALO.XLS";
  const auto r = Pasar_A_Archivo_De_Proceso(cx, "RelojTmp.txt", malo, Modelo::Kora, "", "");
  EXPECT_FALSE(r.ok);
  // After a failed export the capture is reported as pending, so the caller can tell that its
  // punches did not reach the workbook.
  EXPECT_TRUE(r.capturaPendiente);
  const std::string errores = ep.Leer("VornWin.Err");
  EXPECT_NE(errores.find("en rutina: PasarAExcel"), std::string::npos) << errores;
  EXPECT_NE(errores.find("no es un libro .xlsx"), std::string::npos) << errores;
}

TEST(LectorXml, reads_elements_attributes_and_text_and_stops_at_broken_markup) {
  // The declaration and the comment give no event, and names come without their prefix. The empty
  // element b gives an opening and a closing, as a pair of tags would.
  LectorXml x(R"(<?xml version="1.0"?><!-- c --><a:r k='1 &amp; 2'><b/>t&lt;x&#x41;<![CDATA[<z>]]></a:r>)");
  EXPECT_EQ(x.Siguiente(), LectorXml::Evento::Apertura);
  EXPECT_EQ(x.Nombre(), "r");
  EXPECT_EQ(x.Atributo("k"), "1 & 2");
  EXPECT_EQ(x.Siguiente(), LectorXml::Evento::Apertura);
  EXPECT_EQ(x.Nombre(), "b");
  EXPECT_EQ(x.Siguiente(), LectorXml::Evento::Cierre);
  EXPECT_EQ(x.Siguiente(), LectorXml::Evento::Texto);
  EXPECT_EQ(x.Texto(), "t<xA");
  // The CDATA section is a text event apart from the text before it, and its <z> is taken as
  // characters, not as a tag.
  EXPECT_EQ(x.Siguiente(), LectorXml::Evento::Texto);
  EXPECT_EQ(x.Texto(), "<z>");
  EXPECT_EQ(x.Siguiente(), LectorXml::Evento::Cierre);
  EXPECT_EQ(x.Siguiente(), LectorXml::Evento::Fin);

  for (const char* roto : {"<a b=\"1></a>", "<a", "<!-- sin fin", "<a b></a>", "</a", "<![CDATA[x"}) {
    LectorXml y(roto);
    LectorXml::Evento e;
    int pasos = 0;
    // At most ten steps are taken, so a reader that never reports an error or the end fails the
    // test and does not hang it.
    while ((e = y.Siguiente()) != LectorXml::Evento::Error && e != LectorXml::Evento::Fin && ++pasos < 10) {
    }
    EXPECT_EQ(e, LectorXml::Evento::Error) << roto;
  }
}

}  // namespace
}  // namespace vw
