// Start-up import of older versions' files into the settings and the
// program folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/import_older_versions.h"
#include "app/tests/settings_test_support.h"

namespace fs = std::filesystem;

namespace vw {
namespace {

using prueba::FixtureImportacion;
using prueba::Programa;

// Has none of the list sections, so a list from an older file meets no current entries.
const std::string kIniMinimo = "[Autom\xE1tico]\r\nIntentos= 3\r\n\r\n[Idioma]\r\nSP\r\n\r\n";

void Copiar(Programa& p, std::string_view nombre) {
  p.prueba.Escribir(nombre, FixtureImportacion(nombre));
}

// Start-up order: import, then read the settings file.
ResultadoLectura Arrancar(Programa& p) {
  const auto imp = PaseDeVersion1(*p.estado, p.entorno());
  auto r = CargarConImportacion(p);
  // The import's notices go before those of the reading, so a test finds both steps in one list.
  r.avisos.insert(r.avisos.begin(), imp.avisos.begin(), imp.avisos.end());
  return r;
}

TEST(ImportOlderVersions, lists_of_older_files_survive_the_settings_reading_and_reach_the_file) {
  Programa p;
  p.Ini(kIniMinimo);
  for (const char* f : {"Empresas.dat", "ModemVrn.Ini", "Mensajes.msg", "ChCode.dat", "VornTime.dat"})
    Copiar(p, f);
  const auto r = Arrancar(p);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(r.avisos.empty()) << r.avisos.front();

  const auto& v = p.ajustes();
  // The number in the employee file's name is one less than the company's: company 1 has
  // Emples00.dat, and company 3 has Emples02.dat although company 2 is empty.
  EXPECT_EQ(v.TablaEmpresas[1], "Uno SA\\Central\\Emples00.dat");
  EXPECT_EQ(v.TablaEmpresas[2], "\\\\");  // an empty line keeps the next company's number
  EXPECT_EQ(v.TablaEmpresas[3], "Tres SRL\\Planta\\Emples02.dat");
  EXPECT_EQ(v.TablaEmpresas[100], "\\\\");
  EXPECT_EQ(v.ComandosModem[1], "ATZ");
  EXPECT_EQ(v.ComandosModem[2], "ATX3");
  EXPECT_EQ(v.MensajesReloj[2], "ADI\xD3S");
  // Stops the test here if the count is wrong, since the next lines read both entries.
  ASSERT_EQ(v.TablaCambioCodigos.Cantidad(), 2);  // "02 02" changes nothing
  EXPECT_EQ(v.TablaCambioCodigos[1], (ParCambioCodigo{"01", "05"}));
  EXPECT_EQ(v.TablaCambioCodigos[2], (ParCambioCodigo{"03", "A7"}));
  EXPECT_EQ(v.ComunicacionesProgramadas[1], "12:00 : 2");

  for (const char* f : {"Empresas.dat", "ModemVrn.Ini", "Mensajes.msg", "ChCode.dat", "VornTime.dat"})
    EXPECT_FALSE(p.prueba.Existe(f)) << f;

  // The settings file holds them: a fresh start reads them back.
  Programa otra;
  // The second program folder gets the settings text and none of the older files, so equal lists
  // can only come from that text.
  otra.Ini(p.Ini());
  ASSERT_TRUE(CargarConImportacion(otra).leido);
  EXPECT_EQ(otra.ajustes().TablaEmpresas, v.TablaEmpresas);
  EXPECT_EQ(otra.ajustes().ComandosModem, v.ComandosModem);
  EXPECT_EQ(otra.ajustes().MensajesReloj, v.MensajesReloj);
  EXPECT_EQ(otra.ajustes().TablaCambioCodigos, v.TablaCambioCodigos);
  EXPECT_EQ(otra.ajustes().ComunicacionesProgramadas, v.ComunicacionesProgramadas);
}

TEST(ImportOlderVersions, company_of_liquipar_becomes_company_one) {
  Programa p;
  p.Ini(kIniMinimo);
  Copiar(p, "LiquiPar.Txt");
  Arrancar(p);
  EXPECT_EQ(p.ajustes().TablaEmpresas[1], "ACME\\Sucursal Norte\\Emples00.dat");
  EXPECT_EQ(p.ajustes().TablaEmpresas[2], "\\\\");
  EXPECT_FALSE(p.prueba.Existe("LiquiPar.Txt"));
  // The entry of two backslashes right after it is company 2, which stays empty but still takes
  // its line.
  EXPECT_NE(p.Ini().find("[Empresas]\r\nACME\\Sucursal Norte\\Emples00.dat\r\n\\\\\r\n"),
            std::string::npos);
}

TEST(ImportOlderVersions, at_the_very_first_start_the_imported_lists_reach_the_new_file) {
  Programa p;  // no settings file
  Copiar(p, "ModemVrn.Ini");
  const auto r = Arrancar(p);
  EXPECT_TRUE(r.primerInicio);
  EXPECT_EQ(p.selector.preguntas, 1);
  EXPECT_EQ(p.ajustes().ComandosModem[1], "ATZ");
  // Only the two commands in use are written, and the blank line closes the section.
  EXPECT_NE(p.Ini().find("[ModemCmnd]\r\nATZ\r\nATX3\r\n\r\n"), std::string::npos);
  EXPECT_NE(p.Ini().find("MinModP=30"), std::string::npos);
  EXPECT_FALSE(p.prueba.Existe("ModemVrn.Ini"));
}

TEST(ImportOlderVersions, current_entries_of_the_settings_are_never_replaced_by_an_older_file) {
  Programa p;
  // This list differs from the one in the older file, which holds ATZ and ATX3.
  p.Ini(kIniMinimo + "[ModemCmnd]\r\nATQ0\r\n\r\n");
  Copiar(p, "ModemVrn.Ini");
  const auto r = Arrancar(p);
  EXPECT_EQ(p.ajustes().ComandosModem[1], "ATQ0");
  // The lists are not merged: the older file's second command does not fill the free place after
  // the current one.
  EXPECT_EQ(p.ajustes().ComandosModem[2], "");
  // Its commands were not taken in, so the file stays and a notice names it.
  EXPECT_TRUE(p.prueba.Existe("ModemVrn.Ini"));
  ASSERT_EQ(r.avisos.size(), 1u);
  EXPECT_NE(r.avisos[0].find("ModemVrn.Ini"), std::string::npos);
}

TEST(ImportOlderVersions, an_older_file_already_taken_in_is_only_deleted) {
  Programa p;
  // These are the same commands as in the older file, as after a start that stored them but left
  // the file behind. Nothing is lost by deleting it, so no notice is due.
  p.Ini(kIniMinimo + "[ModemCmnd]\r\nATZ\r\nATX3\r\n\r\n");
  Copiar(p, "ModemVrn.Ini");
  const auto r = Arrancar(p);
  EXPECT_TRUE(r.avisos.empty());
  EXPECT_FALSE(p.prueba.Existe("ModemVrn.Ini"));
  EXPECT_EQ(p.ajustes().ComandosModem[2], "ATX3");
}

TEST(ImportOlderVersions, older_files_stay_when_the_settings_file_cannot_be_written) {
  Programa p;
  // A folder under the name of the settings file makes both the reading and the writing of that
  // file fail.
  fs::create_directory(p.entorno().carpeta / "VornWin.ini");  // exists, unreadable
  Copiar(p, "Mensajes.msg");
  const auto r = Arrancar(p);
  EXPECT_FALSE(r.leido);
  // Deleting it now would leave memory as the only place with the messages, and they would be gone
  // at the end of the run.
  EXPECT_TRUE(p.prueba.Existe("Mensajes.msg"));
  EXPECT_FALSE(r.avisos.empty());
  // The run still has the messages in memory.
  EXPECT_EQ(p.ajustes().MensajesReloj[1], "BUENOS DIAS");
}

TEST(ImportOlderVersions, an_older_file_with_more_lines_than_fit_is_kept) {
  Programa p;
  p.Ini(kIniMinimo);
  std::string mensajes;
  // Sixteen lines for fifteen places: the first fifteen are taken in, but the last has nowhere to
  // go, so the file must stay and a notice is given.
  for (int i = 1; i <= 16; ++i) mensajes += "MENSAJE " + std::to_string(i) + "\r\n";
  p.prueba.Escribir("Mensajes.msg", mensajes);
  const auto r = Arrancar(p);
  EXPECT_EQ(p.ajustes().MensajesReloj[15], "MENSAJE 15");
  EXPECT_TRUE(p.prueba.Existe("Mensajes.msg"));
  EXPECT_FALSE(r.avisos.empty());
}

TEST(ImportOlderVersions, employee_and_canteen_files_move_unless_the_current_one_is_newer) {
  {
    Programa p;
    p.Ini(kIniMinimo);
    Copiar(p, "Empleado.dat");
    Copiar(p, "Comedor.Ini");
    p.prueba.Escribir("Emples00.dat", "viejo\r\n");
    // Both files have just been written and their times could be equal, so the time is set from
    // that of the older version's file: one hour earlier here, which lets the move replace it.
    fs::last_write_time(p.entorno().carpeta / "Emples00.dat",
                        fs::last_write_time(p.entorno().carpeta / "Empleado.dat") - std::chrono::hours(1));
    Arrancar(p);
    EXPECT_EQ(p.prueba.Leer("Emples00.dat"), FixtureImportacion("Empleado.dat"));
    // There was no Comedor.Dat before, so this one moves without any comparison of times. The
    // contents arrive unchanged.
    EXPECT_EQ(p.prueba.Leer("Comedor.Dat"), FixtureImportacion("Comedor.Ini"));
    EXPECT_FALSE(p.prueba.Existe("Empleado.dat"));
    EXPECT_FALSE(p.prueba.Existe("Comedor.Ini"));
  }
  {
    Programa p;
    p.Ini(kIniMinimo);
    Copiar(p, "Empleado.dat");
    p.prueba.Escribir("Emples00.dat", "actual\r\n");
    // One hour later than Empleado.dat: the current file wins, the older one stays where it is and
    // a notice says so.
    fs::last_write_time(p.entorno().carpeta / "Emples00.dat",
                        fs::last_write_time(p.entorno().carpeta / "Empleado.dat") + std::chrono::hours(1));
    const auto r = Arrancar(p);
    EXPECT_EQ(p.prueba.Leer("Emples00.dat"), "actual\r\n");
    EXPECT_TRUE(p.prueba.Existe("Empleado.dat"));
    ASSERT_FALSE(r.avisos.empty());
  }
}

// A program folder with a subfolder of older backups. p must be declared before viejo, because
// members are initialised in that order and the path of viejo is taken from p.
struct Resguardos : ::testing::Test {
  Programa p;
  fs::path viejo = p.entorno().carpeta / "Viejo";
  void SetUp() override {
    fs::create_directory(viejo);
    for (const char* f : {"20240301.acu", "20240302.acu", "Historic.txt"})
      p.prueba.Escribir(std::string("Viejo/") + f, std::string("datos de ") + f + "\r\n");
  }
};

TEST_F(Resguardos, files_of_the_older_folder_move_into_acu) {
  p.Ini(kIniMinimo + "[Resguardos]\r\nViejo\\\r\n\r\n");
  ASSERT_TRUE(CargarConImportacion(p).leido);
  // The section of the settings names the older folder; the move below then changes the setting to
  // ACU\.
  EXPECT_EQ(p.ajustes().DirectorioACU, "Viejo\\");
  const auto r = MoverResguardosAACU(p.ajustes(), p.entorno());
  EXPECT_TRUE(r.avisos.empty());
  EXPECT_EQ(p.ajustes().DirectorioACU, "ACU\\");
  for (const char* f : {"20240301.acu", "20240302.acu", "Historic.txt"}) {
    EXPECT_EQ(p.prueba.Leer(std::string("ACU/") + f), std::string("datos de ") + f + "\r\n");
    EXPECT_FALSE(fs::exists(viejo / f));
  }
  ASSERT_TRUE(p.Guardar().ok);
  EXPECT_EQ(p.Ini().find("[Resguardos]"), std::string::npos);
}

TEST_F(Resguardos, without_the_section_nothing_moves) {
  p.Ini(kIniMinimo);
  ASSERT_TRUE(CargarConImportacion(p).leido);
  MoverResguardosAACU(p.ajustes(), p.entorno());
  // Without the section the setting is already ACU\. That folder is created all the same, and
  // Viejo is left alone because nothing names it.
  EXPECT_EQ(p.ajustes().DirectorioACU, "ACU\\");
  EXPECT_TRUE(fs::is_directory(p.entorno().carpeta / "ACU"));
  EXPECT_TRUE(fs::exists(viejo / "20240301.acu"));
}

TEST_F(Resguardos, a_different_file_of_the_same_name_in_acu_is_not_replaced) {
  p.prueba.Escribir("ACU/20240301.acu", "actual\r\n");
  p.ajustes().DirectorioACU = "Viejo";  // without its closing backslash
  const auto r = MoverResguardosAACU(p.ajustes(), p.entorno());
  EXPECT_EQ(p.prueba.Leer("ACU/20240301.acu"), "actual\r\n");
  EXPECT_TRUE(fs::exists(viejo / "20240301.acu"));
  EXPECT_FALSE(fs::exists(viejo / "20240302.acu"));  // the others moved
  // One notice, for the one file that could not move. The clash does not stop the others.
  EXPECT_EQ(r.avisos.size(), 1u);
  // The older folder stays named, so the next start tries again.
  EXPECT_EQ(p.ajustes().DirectorioACU, "Viejo\\");
  // This test never reads the settings file, so the language is set by hand before the save.
  p.estado->IdiomaActual = 0;
  ASSERT_TRUE(p.Guardar().ok);
  EXPECT_NE(p.Ini().find("[Resguardos]\r\nViejo\\\r\n"), std::string::npos);
}

TEST_F(Resguardos, the_program_folder_itself_is_refused_as_the_older_folder) {
  p.Ini(kIniMinimo);
  // Three ways to name a wrong folder: the full path with a closing backslash, the relative path,
  // and the folder above it. Moving files out of the program folder would carry its own settings
  // file into ACU.
  for (const std::string& nombre : {p.entorno().carpeta.string() + "\\", std::string(".\\"),
                                   p.entorno().carpeta.parent_path().string()}) {
    p.ajustes().DirectorioACU = nombre;
    const auto r = MoverResguardosAACU(p.ajustes(), p.entorno());
    EXPECT_EQ(r.avisos.size(), 1u) << nombre;
    EXPECT_TRUE(p.prueba.Existe("VornWin.ini")) << nombre;
    EXPECT_FALSE(p.prueba.Existe("ACU/VornWin.ini")) << nombre;
  }
}

}  // namespace
}  // namespace vw
