// Reading and writing rules of the settings file, on strings.
#include <gtest/gtest.h>

#include "core/settings_escape.h"
#include "core/settings_reader.h"
#include "core/settings_writer.h"
#include "core/tests/settings_test_support.h"

namespace vw {
namespace {

using prueba::Crlf;

const FechaHora kAhora{2024, 6, 1, 9, 30, 0};

ValoresAjustes Leer(const std::string& contenido, LecturaAjustes* lectura = nullptr) {
  ValoresAjustes v;
  auto l = LeerContenidoAjustes(contenido, v, kAhora);
  if (lectura) *lectura = l;
  return v;
}

// Reads, writes and reads again: what a save followed by the change check
// does within a second.
ValoresAjustes IdaYVuelta(const ValoresAjustes& v) {
  const auto texto = Crlf(LineasAjustes(v, 0, false));
  return Leer(texto);
}

TEST(SettingsReader, automatic_numbers_keep_all_their_digits) {
  struct Caso {
    const char* linea;
    int ValoresAjustes::*campo;
    int esperado;
  };
  const Caso casos[] = {
      {"Intentos= 7", &ValoresAjustes::MaxIntentos, 7},
      {"RTimerRS= 95", &ValoresAjustes::RTimerRS, 95},
      {"Intentos=7", &ValoresAjustes::MaxIntentos, 7},  // once read as 0
      {"ConstComm= 1", &ValoresAjustes::ConstComm, 1},
      {"  Terminacion= 1", &ValoresAjustes::Terminacion, 1},
      {"SimpleEXE: 1", &ValoresAjustes::SimpleEXE, 1},
      {"Ejecucion= 99999", &ValoresAjustes::Ejecucion, 32767},  // a 16-bit value, held at its limit
  };
  for (const auto& c : casos) {
    const auto v = Leer(Crlf({"[Autom\xE1tico]", c.linea}));
    EXPECT_EQ(v.*(c.campo), c.esperado) << c.linea;
  }
}

// The acknowledgement waits and a session's passes: a number out of 0 to 99
// would make a wait or a session that never ends ("RTimerRS=1e10" was
// 2147483647 seconds). It takes its default, kept to be said once in the
// failures log, as does a value that is no number as written; the same
// line read again is not kept twice.
TEST(SettingsReader, waits_and_passes_out_of_range_take_their_defaults_and_are_kept_to_be_said) {
  struct Caso {
    const char* linea;
    int ValoresAjustes::*campo;
    int esperado;
    bool corregido;
  };
  const Caso casos[] = {
      {"RTimerRS= 99", &ValoresAjustes::RTimerRS, 99, false},
      {"RTimerRS= 0", &ValoresAjustes::RTimerRS, 0, false},  // the default, at the end of the reading
      {"RTimerRS= 4.4", &ValoresAjustes::RTimerRS, 4, false},
      {"RTimerRS=1e10", &ValoresAjustes::RTimerRS, 2, true},
      {"RTimerRS= 100", &ValoresAjustes::RTimerRS, 2, true},
      {"RTimerRS= 99.5", &ValoresAjustes::RTimerRS, 2, true},
      {"RTimerRS= -1", &ValoresAjustes::RTimerRS, 2, true},
      {"RTimerRS= 1e300", &ValoresAjustes::RTimerRS, 2, true},
      {"RTimerRS= 1e999", &ValoresAjustes::RTimerRS, 2, true},
      // No number as written, though the reading makes 0 of it.
      {"RTimerRS= nan", &ValoresAjustes::RTimerRS, 2, true},
      {"RTimerRS= 0x10", &ValoresAjustes::RTimerRS, 2, true},
      {"RTimerRS= 5 s", &ValoresAjustes::RTimerRS, 2, true},
      {"RTimerRS=", &ValoresAjustes::RTimerRS, 0, false},  // nothing written: the default
      {"RTimerIP= nan", &ValoresAjustes::RTimerIP, 3, true},
      {"RTimerIP= 0x10", &ValoresAjustes::RTimerIP, 3, true},
      {"Intentos= nan", &ValoresAjustes::MaxIntentos, 3, true},
      {"Intentos= 0x10", &ValoresAjustes::MaxIntentos, 3, true},
      {"RTimerIP= -1", &ValoresAjustes::RTimerIP, 3, true},
      {"RTimerIP= 120", &ValoresAjustes::RTimerIP, 3, true},
      {"Intentos= 99999999999999", &ValoresAjustes::MaxIntentos, 3, true},
      {"Intentos= 9", &ValoresAjustes::MaxIntentos, 9, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.linea);
    LecturaAjustes lectura;
    ValoresAjustes v = Leer(Crlf({"[Autom\xE1tico]", c.linea}), &lectura);
    EXPECT_EQ(v.*(c.campo), c.esperado);
    const std::vector<AjusteCorregido> corregidos =
        c.corregido ? std::vector<AjusteCorregido>{{c.linea, c.esperado}} : std::vector<AjusteCorregido>{};
    EXPECT_EQ(v.ajustesCorregidos, corregidos);
    EXPECT_EQ(lectura.avisos.size(), corregidos.size());
    // Read again before a session said it: still once.
    LeerContenidoAjustes(Crlf({"[Autom\xE1tico]", c.linea}), v, kAhora);
    EXPECT_EQ(v.ajustesCorregidos, corregidos);
  }
}

TEST(SettingsReader, automatic_keys_are_taken_only_at_the_start_of_their_line) {
  const auto v = Leer(Crlf({"[Autom\xE1tico]", "Reloj= 1", "FlagWrit=C:\\Reloj=0\\Ejecucion= 1.flg",
                            "LimiteHis= 5 d\xED" "as ", "UsoHorari=A27/10/2024"}));
  EXPECT_EQ(v.ArchivoFlagWriting, "C:\\Reloj=0\\Ejecucion= 1.flg");
  EXPECT_EQ(v.RelojCadaHora, 1);
  EXPECT_TRUE(v.ConReloj);
  EXPECT_EQ(v.Ejecucion, 0);
  EXPECT_EQ(v.RetencionReportes, "5 d\xED" "as");
  EXPECT_EQ(v.UsoHorario, "A27/10/2024");
}

TEST(SettingsReader, flags_follow_their_numbers) {
  LecturaAjustes l;
  auto v = Leer(Crlf({"[Autom\xE1tico]", "Ejecucion= 1", "Reloj= 0", "RedoEqui= 1", "UsaLegaSH"}), &l);
  EXPECT_TRUE(l.ejecucionAutomatica);
  EXPECT_FALSE(v.ConReloj);
  EXPECT_TRUE(v.RedoEqui);
  EXPECT_TRUE(v.UsaLegaSH);
  // A reading without "UsaLegaSH" leaves the flag as it was.
  LeerContenidoAjustes(Crlf({"[Autom\xE1tico]", "Reloj= 2"}), v, kAhora);
  EXPECT_TRUE(v.UsaLegaSH);
  EXPECT_FALSE(v.ConReloj);
}

TEST(SettingsReader, language_codes_are_compared_exactly) {
  const std::pair<const char*, int> casos[] = {{"SP", 0}, {"PT", 1}, {"EN", 2}, {"sp", -1}, {"SP ", -1}};
  for (const auto& [codigo, idioma] : casos) {
    LecturaAjustes l;
    const auto v = Leer(Crlf({"[Idioma]", codigo}), &l);
    EXPECT_EQ(l.idioma, idioma) << codigo;
    // An unknown code is kept for the file, not lost.
    EXPECT_EQ(v.conservadas.enSeccion[static_cast<size_t>(Seccion::Idioma)].size(),
              idioma == -1 ? 1u : 0u);
  }
}

TEST(SettingsReader, report_parameters_by_their_eight_character_keys) {
  const auto v = Leer(Crlf({"[Procesos]", "MinModP=120", "MinWrkT=15", "TolRedo=3", "PriYUlt=1",
                            "ComedRH=1", "ValeCod=1", "ToleTar=7", "OptiIPMem", "NRCorrex"}));
  EXPECT_EQ(v.MinimoExcedente, 120);
  EXPECT_EQ(v.ModuloExcedente, 15);
  EXPECT_EQ(v.ToleranciaModulo, 3);
  EXPECT_EQ(v.SoloPrimeraYUltima, 1);
  EXPECT_EQ(v.ComedorComoPresencia, 1);
  EXPECT_EQ(v.ValeCodigoFichada, 1);
  EXPECT_EQ(v.ToleranciaTarde, 7);
  EXPECT_TRUE(v.OptiIPMem);
  EXPECT_TRUE(v.NoResaltarCorrecciones);
}

TEST(SettingsReader, the_canteen_daily_files_key_is_written_only_when_set) {
  ValoresAjustes v;
  EXPECT_EQ(Crlf(LineasAjustes(v, 0, false)).find("ComedMN="), std::string::npos);
  v.ComedorDiariosAsistencia = 1;
  const auto texto = Crlf(LineasAjustes(v, 0, false));
  EXPECT_NE(texto.find("\r\nComedMN=1\r\n"), std::string::npos);
  EXPECT_EQ(Leer(texto).ComedorDiariosAsistencia, 1);
}

TEST(SettingsReader, a_file_without_report_parameters_leaves_them_as_they_were) {
  ValoresAjustes v;
  FijarProcesosPorDefecto(v);
  LeerContenidoAjustes(Crlf({"[Idioma]", "SP"}), v, kAhora);
  EXPECT_EQ(v.MinimoExcedente, 30);
  EXPECT_EQ(v.ToleranciaTarde, 5);
}

TEST(SettingsReader, messages_keep_their_numbers_across_an_empty_one) {
  ValoresAjustes v;
  v.MensajesReloj.Fijar(1, "UNO");
  v.MensajesReloj.Fijar(3, "TRES");
  v.FechaMensajes = {2024, 3, 5, 14, 7, 9};
  const auto texto = Crlf(LineasAjustes(v, 0, false));
  EXPECT_NE(texto.find("[Mensajes] 2024/03/05 14:07:09\r\n01:UNO\r\n02:\r\n03:TRES\r\n04:\r\n"),
            std::string::npos);
  const auto leido = Leer(texto);
  EXPECT_EQ(leido.MensajesReloj[1], "UNO");
  EXPECT_EQ(leido.MensajesReloj[2], "");
  EXPECT_EQ(leido.MensajesReloj[3], "TRES");
  EXPECT_EQ(leido.FechaMensajes, (FechaHora{2024, 3, 5, 14, 7, 9}));
}

TEST(SettingsReader, messages_line_without_a_readable_date_takes_the_moment_of_reading) {
  for (const char* linea : {"[Mensajes]", "[Mensajes]  ", "[Mensajes] 2024/13/45 99:99:99",
                            "[Mensajes] ayer"}) {
    const auto v = Leer(Crlf({linea, "01:HOLA"}));
    EXPECT_EQ(v.FechaMensajes, kAhora) << linea;
    EXPECT_EQ(v.MensajesReloj[1], "HOLA") << linea;
  }
  // Other separators of other regional settings read the same.
  const auto v = Leer(Crlf({"[Mensajes] 2024-03-05 14.07.09"}));
  EXPECT_EQ(v.FechaMensajes, (FechaHora{2024, 3, 5, 14, 7, 9}));
}

TEST(SettingsReader, list_gaps_never_lose_entries) {
  ValoresAjustes v;
  v.RelojesPresentismo.Fijar(1, "00012");
  v.RelojesPresentismo.Fijar(3, "00034");  // once dropped: writing stopped at the gap
  v.ListaFormatosRegistro.Fijar(2, "ttttt dd/mm/yy hh:mm rrrrr cc");
  v.TablaEmpresas.Fijar(1, "Uno\\A\\Emples00.dat");
  v.TablaEmpresas.Fijar(3, "Tres\\C\\Emples02.dat");
  v.CantTitulosComedor = 3;
  v.TitulosComedor.Fijar(1, "Desayuno");
  v.TitulosComedor.Fijar(3, "Cena");  // title 2 empty: once ended the section
  const auto lineas = LineasAjustes(v, 0, false);
  const auto leido = IdaYVuelta(v);

  EXPECT_EQ(leido.RelojesPresentismo[1], "00012");
  EXPECT_EQ(leido.RelojesPresentismo[2], "00034");
  EXPECT_EQ(leido.ListaFormatosRegistro[1], "ttttt dd/mm/yy hh:mm rrrrr cc");
  // Companies keep their numbers: all 100 lines, an empty one as "\\".
  EXPECT_EQ(leido.TablaEmpresas[2], "\\\\");
  EXPECT_EQ(leido.TablaEmpresas[3], "Tres\\C\\Emples02.dat");
  EXPECT_EQ(leido.CantTitulosComedor, 3);
  EXPECT_EQ(leido.TitulosComedor[1], "Desayuno");
  EXPECT_EQ(leido.TitulosComedor[2], "");
  EXPECT_EQ(leido.TitulosComedor[3], "Cena");
}

TEST(SettingsReader, entries_beginning_with_a_bracket_or_empty_survive_writing) {
  const std::string entradas[] = {"[Planta] Norte\\Ruta 3\\Emples01.dat", " [x]", "[", "", " ", "  ",
                                  "Normal", " con blanco"};
  for (const auto& e : entradas) EXPECT_EQ(DesprotegerEntrada(ProtegerEntrada(e)), e) << e;
  // Entries that need nothing are written unchanged.
  EXPECT_EQ(ProtegerEntrada("Normal"), "Normal");
  EXPECT_EQ(ProtegerEntrada(" con blanco"), " con blanco");

  ValoresAjustes v;
  v.TablaEmpresas.Fijar(1, "[Planta] Norte\\Ruta 3\\Emples01.dat");
  v.TablaEmpresas.Fijar(2, "Dos\\B\\Emples02.dat");
  v.ProgramasDependientes.Agregar("[Empresas] copia.bat");
  v.CantTitulosComedor = 2;
  v.TitulosComedor.Fijar(1, "[Especial]");
  v.TitulosComedor.Fijar(2, "Cena");
  v.TablaCambioCodigos.Agregar("[1", "00012:05");
  const auto leido = IdaYVuelta(v);
  EXPECT_EQ(leido.TablaEmpresas[1], "[Planta] Norte\\Ruta 3\\Emples01.dat");
  EXPECT_EQ(leido.TablaEmpresas[2], "Dos\\B\\Emples02.dat");
  EXPECT_EQ(leido.ProgramasDependientes[1], "[Empresas] copia.bat");
  EXPECT_EQ(leido.TitulosComedor[1], "[Especial]");
  EXPECT_EQ(leido.TitulosComedor[2], "Cena");
  EXPECT_EQ(leido.TablaCambioCodigos[1], (ParCambioCodigo{"[1", "00012:05"}));
  EXPECT_TRUE(leido.conservadas.Vacias());
}

// A file written elsewhere with an entry starting with "[" inside a list:
// it names no section, so it is an entry of the list it stands in.
TEST(SettingsReader, bracket_line_inside_a_section_is_an_entry_of_that_section) {
  const auto v = Leer(Crlf({"[Empresas]", "Uno\\A\\x", "[ACME]\\B\\y", "Tres\\C\\z", ""}));
  EXPECT_EQ(v.TablaEmpresas[2], "[ACME]\\B\\y");
  EXPECT_EQ(v.TablaEmpresas[3], "Tres\\C\\z");
}

TEST(SettingsReader, line_values_with_line_breaks_are_written_on_one_line) {
  ValoresAjustes v;
  v.TablaEmpresas.Fijar(1, "Uno\r\n[Autom\xE1tico]\r\nEjecucion= 1");
  v.MensajesReloj.Fijar(1, "HOLA\nCHAU");
  const auto leido = IdaYVuelta(v);
  EXPECT_EQ(leido.TablaEmpresas[1], "Uno  [Autom\xE1tico]  Ejecucion= 1");
  EXPECT_EQ(leido.MensajesReloj[1], "HOLA CHAU");
  EXPECT_EQ(leido.Ejecucion, 0);
}

TEST(SettingsReader, canteen_titles_beyond_ten_are_kept_in_the_file_but_not_used) {
  std::vector<std::string> lineas = {"[ComedorValues]"};
  for (int i = 1; i <= 12; ++i) lineas.push_back("Titulo " + std::to_string(i));
  LecturaAjustes l;
  const auto v = Leer(Crlf(lineas), &l);
  EXPECT_EQ(v.CantTitulosComedor, 10);
  EXPECT_EQ(v.TitulosComedor[10], "Titulo 10");
  ASSERT_EQ(l.avisos.size(), 2u);
  const auto escrito = Crlf(LineasAjustes(v, 0, false));
  EXPECT_NE(escrito.find("Titulo 10\r\nTitulo 11\r\nTitulo 12\r\n\r\n"), std::string::npos);

  // A section without lines leaves the count as it was.
  ValoresAjustes w;
  w.CantTitulosComedor = 4;
  LeerContenidoAjustes(Crlf({"[ComedorValues]", "", "[PosFReg]"}), w, kAhora);
  EXPECT_EQ(w.CantTitulosComedor, 4);
}

TEST(SettingsReader, full_tables_keep_the_extra_lines_for_the_file) {
  std::vector<std::string> lineas = {"[ModemCmnd]"};
  for (int i = 1; i <= 12; ++i) lineas.push_back("AT" + std::to_string(i));
  const auto v = Leer(Crlf(lineas));
  EXPECT_EQ(v.ComandosModem[10], "AT10");
  const auto escrito = LineasAjustes(v, 0, false);
  EXPECT_NE(std::find(escrito.begin(), escrito.end(), "AT12"), escrito.end());
}

TEST(SettingsReader, fingerprint_titles_go_by_their_number) {
  ValoresAjustes v;
  v.TitulosHuella.Fijar(7, "antes");  // not emptied by a reading
  LeerContenidoAjustes(Crlf({"[Huellas]", "TituloH2:Legajo", "TituloH10:Planta", "TituloH11:x",
                             "TituloH3 sin dos puntos"}),
                       v, kAhora);
  EXPECT_EQ(v.TitulosHuella[2], "Legajo");
  EXPECT_EQ(v.TitulosHuella[10], "Planta");
  EXPECT_EQ(v.TitulosHuella[7], "antes");
  EXPECT_EQ(v.conservadas.enSeccion[static_cast<size_t>(Seccion::Huellas)].size(), 2u);
}

TEST(SettingsReader, code_pairs_split_at_the_first_equal_sign) {
  const auto v = Leer(Crlf({"[Ch_Code]", "01=00012:05", "02=00012:=7", "sin igual", "=00012:09"}));
  ASSERT_EQ(v.TablaCambioCodigos.Cantidad(), 2);
  EXPECT_EQ(v.TablaCambioCodigos[2], (ParCambioCodigo{"02", "00012:=7"}));
  EXPECT_EQ(v.conservadas.enSeccion[static_cast<size_t>(Seccion::ChCode)].size(), 2u);
}

TEST(SettingsReader, unknown_section_lines_do_not_flow_into_the_previous_section) {
  const auto v = Leer(Crlf({"[ComuProg]", "08:00 : 1", "", "[Otra]", "09:00 : 1", ""}));
  EXPECT_EQ(v.ComunicacionesProgramadas[0], "08:00 : 1");
  EXPECT_EQ(v.ComunicacionesProgramadas[1], "");
  const auto escrito = Crlf(LineasAjustes(v, 0, false));
  EXPECT_NE(escrito.find("[ComuProg]\r\n08:00 : 1\r\n\r\n[Otra]\r\n09:00 : 1\r\n\r\n"),
            std::string::npos);
}

TEST(SettingsReader, section_names_are_found_anywhere_in_a_bracket_line) {
  EXPECT_EQ(SeccionDeLinea("[Firmware]"), Seccion::Firmware);
  EXPECT_EQ(SeccionDeLinea("[x][Firmware]"), Seccion::Firmware);
  EXPECT_EQ(SeccionDeLinea(" [Firmware]"), Seccion::Ninguna);  // not a section line
  EXPECT_EQ(SeccionDeLinea("[Autom\xE1tico]"), Seccion::Automatico);
  EXPECT_EQ(SeccionDeLinea("[Autom\xC3\xA1tico]"), Seccion::Automatico);
  EXPECT_EQ(SeccionDeLinea("[Autom?tico]"), Seccion::Automatico);
  EXPECT_EQ(SeccionDeLinea("[Mensajes] 2024/01/01 00:00:00"), Seccion::Mensajes);
  EXPECT_EQ(SeccionDeLinea("[Resguardos]"), Seccion::Resguardos);
  EXPECT_EQ(SeccionDeLinea("[ComuProg]"), Seccion::ComuProg);
  EXPECT_EQ(SeccionDeLinea("[Otra]"), Seccion::Ninguna);
}

TEST(SettingsReader, utf8_and_byte_order_mark_are_turned_back_into_windows_1252) {
  EXPECT_EQ(DecodificarAjustes("[Autom\xC3\xA1tico]\r\n"), "[Autom\xE1tico]\r\n");
  EXPECT_EQ(DecodificarAjustes("\xEF\xBB\xBF[Idioma]\r\n"), "[Idioma]\r\n");
  EXPECT_EQ(DecodificarAjustes("[Autom\xE1tico]\r\n"), "[Autom\xE1tico]\r\n");
  // Three such bytes before text that is no UTF-8 are Windows-1252 text.
  EXPECT_EQ(DecodificarAjustes("\xEF\xBB\xBF\xE1\r\n"), "\xEF\xBB\xBF\xE1\r\n");
}

}  // namespace
}  // namespace vw
