// The settings file in a program folder: files written by earlier versions,
// the first start, saving and the reload when the file changes.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/tests/settings_test_support.h"

namespace vw {
namespace {

using prueba::Fixture;
using prueba::Programa;

void EsperarValoresDelOriginal(const EstadoShell& e) {
  const auto& v = e.ajustes;
  EXPECT_EQ(e.IdiomaActual, 0);
  EXPECT_FALSE(e.EjecucionAutomatica);
  EXPECT_EQ(v.RelojCadaHora, 1);
  EXPECT_TRUE(v.ConReloj);
  EXPECT_EQ(v.SimpleEXE, 1);
  EXPECT_EQ(v.MaxIntentos, 3);
  EXPECT_EQ(v.RTimerRS, 2);
  EXPECT_EQ(v.RetencionReportes, "1 mes");
  EXPECT_EQ(v.UsoHorario, "A27/10/2024");
  EXPECT_TRUE(v.UsaLegaSH);
  EXPECT_EQ(v.ArchivoFlagWriting, "C:\\VornWin\\Grabando.flg");
  EXPECT_EQ(v.ComedorComoPresencia, 1);
  EXPECT_EQ(v.ToleranciaTarde, 10);
  EXPECT_TRUE(v.OptiIPMem);
  EXPECT_TRUE(v.NoResaltarCorrecciones);
  EXPECT_EQ(v.RelojesPresentismo[2], "00034");
  EXPECT_EQ(v.ModelosPorSerie[3], "00012=VRN8");
  EXPECT_EQ(v.CantTitulosComedor, 3);
  EXPECT_EQ(v.TitulosComedor[2], "Almuerzo");
  EXPECT_EQ(v.ListaFormatosRegistro[2], "*20mmddhhmmttttt;");
  EXPECT_EQ(v.TablaEmpresas[1], "ACME S.A.\\Sucursal Norte\\Emples00.dat");
  EXPECT_EQ(v.TablaEmpresas[2], "\\\\");
  EXPECT_EQ(v.TablaEmpresas[3], "Panader\xED" "a \xD1" "and\xFA\\Casa central\\Emples02.dat");
  EXPECT_EQ(v.TablaEmpresas[100], "\\\\");
  EXPECT_EQ(v.ComandosModem[3], "ATS7=60 S9=30 S10=45");
  EXPECT_EQ(v.FechaMensajes, (FechaHora{2024, 3, 5, 14, 7, 9}));
  EXPECT_EQ(v.MensajesReloj[2], "");  // an empty message keeps the next in its place
  EXPECT_EQ(v.MensajesReloj[3], "TARJETA SUSPENDIDA");
  EXPECT_EQ(v.MensajesReloj[15], "ADI\xD3S");
  EXPECT_EQ(v.TablaCambioCodigos.Cantidad(), 2);
  EXPECT_EQ(v.TablaCambioCodigos[2], (ParCambioCodigo{"02", "00034:07"}));
  EXPECT_EQ(v.ProgramasDependientes[2], "Al salir del VornWin::C:\\Scripts\\copia.bat");
  EXPECT_EQ(v.TitulosHuella[3], "\xC1rea");
  EXPECT_EQ(v.ComunicacionesProgramadas[2], "18:00 : 1");
  EXPECT_TRUE(v.conservadas.Vacias());
}

TEST(SettingsFile, file_of_an_earlier_version_reads_and_writes_back_byte_for_byte) {
  Programa p;
  const auto original = Fixture("settings", "every_section.ini");
  ASSERT_FALSE(original.empty());
  p.Ini(original);
  const auto r = p.Cargar();
  ASSERT_TRUE(r.leido) << r.motivo;
  EXPECT_TRUE(r.avisos.empty());
  EXPECT_EQ(p.selector.preguntas, 0);
  EsperarValoresDelOriginal(*p.estado);

  ASSERT_TRUE(p.Guardar().ok);
  EXPECT_EQ(p.Ini(), original);
}

TEST(SettingsFile, file_re_saved_as_utf8_reads_the_same_and_is_written_back_in_windows_1252) {
  for (const char* nombre : {"utf8_resaved.ini", "utf8_bom_lf.ini"}) {
    Programa p;
    p.Ini(Fixture("settings", nombre));
    ASSERT_TRUE(p.Cargar().leido) << nombre;
    EsperarValoresDelOriginal(*p.estado);
    ASSERT_TRUE(p.Guardar().ok);
    EXPECT_EQ(p.Ini(), Fixture("settings", "every_section.ini")) << nombre;
  }
}

TEST(SettingsFile, first_start_asks_the_language_and_writes_the_defaults) {
  Programa p;
  const auto r = p.Cargar();
  EXPECT_TRUE(r.primerInicio);
  EXPECT_EQ(p.selector.preguntas, 1);
  EXPECT_EQ(p.selector.aplicaciones, 1);
  EXPECT_EQ(p.estado->IdiomaActual, 0);

  const auto lineas = p.LineasIni();
  auto tiene = [&](const std::string& l) {
    return std::find(lineas.begin(), lineas.end(), l) != lineas.end();
  };
  EXPECT_EQ(lineas.front(), "[Autom\xE1tico]");
  for (const char* l : {"SP", "MinModP=30", "MinWrkT=30", "TolRedo=5", "PriYUlt=0", "ComedRH=0",
                        "ValeCod=0", "ToleTar=5", "Intentos= 3", "LimiteHis="})
    EXPECT_TRUE(tiene(l)) << l;

  // After the start-up reading the values are completed, and the first
  // change check reads the new file back.
  const auto& v = p.ajustes();
  EXPECT_EQ(v.RetencionReportes, "Para siempre");
  EXPECT_EQ(v.RTimerRS, 2);
  EXPECT_EQ(v.RTimerIP, 3);
  EXPECT_EQ(v.DirectorioACU, p.entorno().carpeta.string() + "\\ACU");
  EXPECT_TRUE(AjustesCambiaron(v, p.entorno()));
  EXPECT_TRUE(RecargarAjustesSiCambiaron(*p.estado, p.entorno()).lectura.leido);
  EXPECT_FALSE(AjustesCambiaron(p.ajustes(), p.entorno()));
  EXPECT_EQ(p.ajustes().MinimoExcedente, 30);
}

TEST(SettingsFile, first_start_in_portuguese_keeps_portuguese) {
  Programa p;
  p.selector = prueba::SelectorFijo(1);
  p.Cargar();
  EXPECT_EQ(p.estado->IdiomaActual, 1);
  const auto lineas = p.LineasIni();
  const auto idioma = std::find(lineas.begin(), lineas.end(), "[Idioma]");
  ASSERT_NE(idioma, lineas.end());
  EXPECT_EQ(*(idioma + 1), "PT");
}

TEST(SettingsFile, a_file_naming_no_language_leaves_the_language_unset) {
  Programa p;
  p.Ini("[Autom\xE1tico]\r\nIntentos= 4\r\n\r\n");
  ASSERT_TRUE(p.Cargar().leido);
  EXPECT_EQ(p.estado->IdiomaActual, -1);
  EXPECT_EQ(p.selector.preguntas, 0);
}

TEST(SettingsFile, language_named_by_the_file_is_loaded_into_the_text_table) {
  Programa p;
  p.Ini("[Idioma]\r\nSP\r\n\r\n");
  ASSERT_TRUE(p.Cargar().leido);
  EXPECT_EQ(p.estado->IdiomaActual, 0);
  EXPECT_EQ(p.estado->textos[kTextoParaSiempre], "Para siempre");
  EXPECT_EQ(p.ajustes().RetencionReportes, "Para siempre");
}

TEST(SettingsFile, saving_turns_zero_attempts_into_three_in_memory_too) {
  Programa p;
  p.estado->IdiomaActual = 0;
  p.ajustes().MaxIntentos = 0;
  ASSERT_TRUE(p.Guardar().ok);
  EXPECT_EQ(p.ajustes().MaxIntentos, 3);
  const auto lineas = p.LineasIni();
  EXPECT_NE(std::find(lineas.begin(), lineas.end(), "Intentos= 3"), lineas.end());
}

TEST(SettingsFile, reload_happens_only_when_the_file_changed_and_replaces_the_lists) {
  Programa p;
  p.Ini(Fixture("settings", "every_section.ini"));
  ASSERT_TRUE(p.Cargar().leido);
  EXPECT_FALSE(AjustesCambiaron(p.ajustes(), p.entorno()));
  EXPECT_FALSE(RecargarAjustesSiCambiaron(*p.estado, p.entorno()).cambiado);

  p.ajustes().ModelosPorSerie.Agregar("00099=PZ");  // in memory only
  p.Ini("[Firmware]\r\n00077=KORA\r\n\r\n");
  ASSERT_TRUE(AjustesCambiaron(p.ajustes(), p.entorno()));
  const auto r = RecargarAjustesSiCambiaron(*p.estado, p.entorno());
  EXPECT_TRUE(r.cambiado);
  EXPECT_TRUE(r.lectura.leido);
  EXPECT_EQ(p.ajustes().ModelosPorSerie[1], "00077=KORA");
  EXPECT_EQ(p.ajustes().ModelosPorSerie[2], "");
  EXPECT_EQ(p.ajustes().MensajesReloj[1], "");   // lists are replaced
  EXPECT_EQ(p.ajustes().RelojCadaHora, 1);       // single values stay
  EXPECT_NE(p.prueba.Leer("Trace.Txt").find("Recargo INI porque cambi\xF3"), std::string::npos);
}

TEST(SettingsFile, translation_pairs_read_twice_are_not_doubled) {
  Programa p;
  std::string ini = "[Ch_Code]\r\n";
  for (int i = 1; i <= 20; ++i) ini += "0" + std::to_string(i % 10) + "=00012:" + std::to_string(i) + "\r\n";
  p.Ini(ini);
  ASSERT_TRUE(p.Cargar().leido);
  ASSERT_TRUE(p.Guardar().ok);
  ASSERT_TRUE(RecargarAjustesSiCambiaron(*p.estado, p.entorno()).lectura.leido);
  EXPECT_EQ(p.ajustes().TablaCambioCodigos.Cantidad(), 20);
  EXPECT_EQ(p.ajustes().TablaCambioCodigos[20].hacia, "00012:20");
}

// A reading that fails leaves every list as it was (it reads into a copy),
// and the file it could not read is not overwritten until it reads again.
TEST(SettingsFile, failed_reload_keeps_every_value_and_protects_the_file) {
  Programa p;
  p.Ini(Fixture("settings", "every_section.ini"));
  ASSERT_TRUE(p.Cargar().leido);
  const auto fechaIni = p.ajustes().FechaIni;

  const auto ruta = p.entorno().carpeta / "VornWin.ini";
  std::filesystem::rename(ruta, p.entorno().carpeta / "aparte.ini");
  std::filesystem::create_directory(ruta);  // exists, cannot be read
  const auto r = LoadParametrosIni(*p.estado, p.entorno(), p.selector);
  EXPECT_FALSE(r.leido);
  EXPECT_FALSE(r.motivo.empty());
  EXPECT_EQ(p.selector.preguntas, 0);
  EsperarValoresDelOriginal(*p.estado);
  EXPECT_EQ(p.ajustes().FechaIni, fechaIni);
  EXPECT_FALSE(p.Guardar().ok);

  std::filesystem::remove(ruta);
  std::filesystem::rename(p.entorno().carpeta / "aparte.ini", ruta);
  std::filesystem::last_write_time(ruta, std::filesystem::file_time_type::clock::now());
  ASSERT_TRUE(RecargarAjustesSiCambiaron(*p.estado, p.entorno()).lectura.leido);
  EXPECT_TRUE(p.Guardar().ok);
}

// An empty file (one being written, or emptied by mistake) is not taken:
// the values stay, the failure is written to the trace log once however
// many checks find it, and the next save writes the values back whole.
TEST(SettingsFile, an_emptied_file_is_not_read_traced_once_and_the_next_save_writes_the_values_back) {
  Programa p;
  p.Ini(Fixture("settings", "every_section.ini"));
  ASSERT_TRUE(p.Cargar().leido);
  const std::string antes = p.Ini();
  p.Ini("");
  for (int i = 0; i < 5; ++i) {
    const auto r = RecargarAjustesSiCambiaron(*p.estado, p.entorno());
    EXPECT_TRUE(r.cambiado);
    EXPECT_FALSE(r.lectura.leido);
  }
  const std::string trace = p.prueba.Leer("Trace.Txt");
  auto veces = [&](const std::string& t) {
    size_t n = 0;
    for (size_t i = trace.find(t); i != std::string::npos; i = trace.find(t, i + 1)) ++n;
    return n;
  };
  EXPECT_EQ(veces("Recargo INI"), 1u);
  EXPECT_EQ(veces("vac\xEDo"), 1u);
  EsperarValoresDelOriginal(*p.estado);
  ASSERT_TRUE(p.Guardar().ok);
  EXPECT_EQ(p.Ini(), antes);
  // The program's own save is read back at the next check, as every save is.
  EXPECT_TRUE(RecargarAjustesSiCambiaron(*p.estado, p.entorno()).lectura.leido);
}

// Before the save at exit: an outside edit made after the last check is
// taken in; the program's own last save is not read back over what changed
// in memory since.
TEST(SettingsFile, the_check_before_the_exit_save_takes_outside_edits_only) {
  Programa p;
  p.Ini("[Autom\xE1tico]\r\nTerminacion= 0\r\n\r\n[Idioma]\r\nSP\r\n\r\n");
  ASSERT_TRUE(p.Cargar().leido);
  ASSERT_TRUE(p.Guardar().ok);
  p.ajustes().ComunicacionesProgramadas.Fijar(0, "08:00 : 1");  // applied in memory, not saved yet
  EXPECT_FALSE(RecargarAjustesSiOtroLosCambio(*p.estado, p.entorno()).cambiado);
  EXPECT_EQ(p.ajustes().ComunicacionesProgramadas[0], "08:00 : 1");

  p.Ini("[Autom\xE1tico]\r\nTerminacion= 1\r\n\r\n[Idioma]\r\nSP\r\n\r\n");
  EXPECT_TRUE(RecargarAjustesSiOtroLosCambio(*p.estado, p.entorno()).lectura.leido);
  EXPECT_EQ(p.ajustes().Terminacion, 1);
  ASSERT_TRUE(p.Guardar().ok);
  EXPECT_NE(p.Ini().find("Terminacion= 1"), std::string::npos);
}

TEST(SettingsFile, a_settings_file_named_in_another_case_is_used_and_kept) {
  Programa p;
  p.prueba.Escribir("vornwin.ini", "[Idioma]\r\nPT\r\n\r\n");
  ASSERT_TRUE(p.Cargar().leido);
  EXPECT_EQ(p.estado->IdiomaActual, 1);
  ASSERT_TRUE(p.Guardar().ok);
  EXPECT_FALSE(std::filesystem::exists(p.entorno().carpeta / "VornWin.ini"));
}

TEST(SettingsFile, backup_folder_section_is_written_only_while_its_files_wait_to_be_moved) {
  Programa p;
  p.estado->IdiomaActual = 0;
  for (const std::string& acu : {std::string("ACU\\"), p.entorno().carpeta.string() + "\\ACU",
                                std::string("")}) {
    p.ajustes().DirectorioACU = acu;
    ASSERT_TRUE(p.Guardar().ok);
    EXPECT_EQ(p.Ini().find("[Resguardos]"), std::string::npos) << acu;
  }
  p.ajustes().DirectorioACU = "D:\\Viejo\\ACU\\";
  ASSERT_TRUE(p.Guardar().ok);
  EXPECT_NE(p.Ini().find("[Resguardos]\r\nD:\\Viejo\\ACU\\\r\n\r\n"), std::string::npos);
}


// The program's own keys: read when present, written only when they differ
// from their defaults, and a malformed value is kept as it stood.
TEST(SettingsOwnKeys, cipher_constants_and_serial_devices_round_trip) {
  EntornoPrueba t;
  t.Escribir("VornWin.ini",
             "[Autom\xE1tico]\r\nCifrado=1,2,3,250\r\nPuerto2=/dev/ttyUSB0\r\nPuerto20=/dev/x\r\n"
             "Cifrado=1,2,3\r\n\r\n[Idioma]\r\nSP\r\n\r\n");
  EstadoShell estado;
  prueba::SelectorFijo selector(0);
  ASSERT_TRUE(LoadParametrosIni(estado, t.entorno, selector).leido);
  EXPECT_EQ(estado.ajustes.ConstantesCifrado, (std::array<int, 4>{1, 2, 3, 250}));
  ASSERT_EQ(estado.ajustes.DispositivosSerie.size(), 1u);
  EXPECT_EQ(estado.ajustes.DispositivosSerie.at(2), "/dev/ttyUSB0");
  ASSERT_TRUE(SaveParametrosIni(estado, t.entorno).ok);
  const std::string escrito = t.Leer("VornWin.ini");
  EXPECT_NE(escrito.find("Cifrado=1,2,3,250\r\n"), std::string::npos);
  EXPECT_NE(escrito.find("Puerto2=/dev/ttyUSB0\r\n"), std::string::npos);
  EXPECT_NE(escrito.find("Puerto20=/dev/x\r\n"), std::string::npos);  // kept, not taken
  EXPECT_NE(escrito.find("Cifrado=1,2,3\r\n"), std::string::npos);

  estado.ajustes.ConstantesCifrado = kConstantesCifradoPorDefecto;
  estado.ajustes.DispositivosSerie.clear();
  ASSERT_TRUE(SaveParametrosIni(estado, t.entorno).ok);
  const std::string defecto = t.Leer("VornWin.ini");
  EXPECT_EQ(defecto.find("Cifrado=1,2,3,250"), std::string::npos);
  EXPECT_EQ(defecto.find("Puerto2="), std::string::npos);
}

TEST(SettingsOwnKeys, the_module_programmer_s_programs_round_trip) {
  EntornoPrueba t;
  t.Escribir("VornWin.ini", "[Autom\xE1tico]\r\nProgBcast=/opt/quorvane/bcast\r\n\r\n[Idioma]\r\nSP\r\n\r\n");
  EstadoShell estado;
  prueba::SelectorFijo selector(0);
  ASSERT_TRUE(LoadParametrosIni(estado, t.entorno, selector).leido);
  EXPECT_EQ(estado.ajustes.ProgramaDifusion, "/opt/quorvane/bcast");
  EXPECT_EQ(estado.ajustes.ProgramaRuta, "route");
  EXPECT_EQ(estado.ajustes.ProgramaPing, "ping");
  ASSERT_TRUE(SaveParametrosIni(estado, t.entorno).ok);
  const std::string escrito = t.Leer("VornWin.ini");
  EXPECT_NE(escrito.find("ProgBcast=/opt/quorvane/bcast\r\n"), std::string::npos);
  EXPECT_EQ(escrito.find("ProgRuta="), std::string::npos) << "a default is not written";
}

}  // namespace
}  // namespace vw
