/*
 * Runs Pasar_A_Archivo_De_Proceso against a temporary folder and checks both the result it returns
 * and the files it leaves. A test sets the clock's record format, puts punches in RelojTmp.txt
 * with Captura, calls Escribir and reads the punch file back. The writer works on the fixture's
 * own clock record, table and services, so a change made between two writes counts for the next
 * one. Failures are provoked by holding the file's lock, replacing the write call or letting a
 * service return false; the capture must then be reported as still pending.
 */
#include "punches/punch_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>

#include "platform/program_folder.h"
#include "platform/runtime.h"
#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"
#include "punches/capture_files.h"
#include "punches/layout_template.h"
#include "punches/punch_cipher.h"
#include "punches/punch_codes.h"

namespace vw {
namespace {

// Card, date, time, clock serial and code, in the order the fixture's layout also uses. That is
// why kSalida1 and kSalida2 are the same text with a line end added.
constexpr const char* kLinea1 = "00123 05/03/24 08:07 12345 20";
constexpr const char* kLinea2 = "00124 05/03/24 10:00 12345 21";
constexpr const char* kSalida1 = "00123 05/03/24 08:07 12345 20\r\n";
constexpr const char* kSalida2 = "00124 05/03/24 10:00 12345 21\r\n";

class Escritor : public ::testing::Test {
 protected:
  EntornoPrueba ep;
  EstadoEspera espera;
  EstadoEscritor estado;
  ConfiguracionReloj reloj;
  TablaDeCambios tabla;
  // Built from the members above, so it must stay declared after them. The constructor body fills
  // reloj only after this line has run, and the writer still sees those values.
  ContextoEscritor cx{ep.entorno, espera, estado, reloj, tabla, "", {}};

  Escritor() {
    reloj[campo::NumeroSerie] = "12345";
    // The options number stands before the backslash and the layout after it. With kLinea1, ttttt
    // gives 00123, dd/mm/yy gives 05/03/24, hh:mm gives 08:07, rrrrr gives 12345 and cc gives 20;
    // the closing text in parentheses does not reach the output.
    reloj[campo::FormatoRegistro] = "3 0\\ttttt dd/mm/yy hh:mm rrrrr cc  (Quorvane)";
  }

  // Replaces the whole capture file. An empty list leaves an empty file, which is a different case
  // from having no capture file.
  void Captura(std::initializer_list<const char*> lineas) {
    std::string contenido;
    for (const char* l : lineas) contenido += std::string(l) + "\r\n";
    ep.Escribir("RelojTmp.txt", contenido);
  }

  ResultadoEscritura Escribir(std::string& nombre, std::string_view modelo = "KORA",
                              std::string_view ident = "", std::string_view est = "") {
    return Pasar_A_Archivo_De_Proceso(cx, "RelojTmp.txt", nombre, ModeloDeNombre(modelo), ident, est);
  }
  // Works on a copy, so a name changed by the writer is lost; use the other overload when the test
  // has to check the name.
  ResultadoEscritura Escribir(const char* nombre) {
    std::string n = nombre;
    return Escribir(n);
  }
};

// The second capture holds only kLinea2, so finding both lines in the file proves that the second
// write appended.
TEST_F(Escritor, writes_the_capture_in_the_clock_layout_and_appends_later_writes) {
  Captura({kLinea1});
  std::string nombre = "VORN.TXT";
  const auto r = Escribir(nombre);
  EXPECT_TRUE(r.ok);
  EXPECT_FALSE(r.capturaPendiente);
  EXPECT_EQ(r.lineasEscritas, 1);
  EXPECT_EQ(r.OpcionesReloj, "3");
  EXPECT_EQ(nombre, "VORN.TXT");
  Captura({kLinea2});
  EXPECT_TRUE(Escribir(nombre).ok);
  EXPECT_EQ(ep.Leer("VORN.TXT"), std::string(kSalida1) + kSalida2);
}

TEST_F(Escritor, options_no_clock_can_have_write_nothing_and_keep_the_capture) {
  // Option bits of 0 take neither reader's punches; with 3, both readers'.
  // Options no clock can have would drop every punch while the daily files
  // keep them: the write fails and the capture is kept. The options' text
  // is reported as it stands.
  struct Caso {
    const char* opciones;
    bool ok;
    int lineas;
  };
  // 524288 is an ordinary whole number and is still refused, so being readable as a number is not
  // enough.
  const Caso casos[] = {{"3", true, 1},          {"0", true, 0},       {"1e300", false, 0},
                        {"-1e300", false, 0},    {"99999999999999999999", false, 0},
                        {"524288", false, 0},    {"abc", false, 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.opciones);
    reloj[campo::FormatoRegistro] = std::string(c.opciones) + " 0\\ttttt dd/mm/yy hh:mm rrrrr cc";
    Captura({kLinea1});
    // A new file name for each case keeps the lines of one case out of the check of the next.
    std::string nombre = std::string(c.opciones) + ".TXT";
    const auto r = Escribir(nombre);
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.capturaPendiente, !c.ok);
    EXPECT_EQ(r.fallo, c.ok ? FalloEscritura::Ninguno : FalloEscritura::FormatoRegistro);
    EXPECT_EQ(r.OpcionesReloj, c.opciones);
    EXPECT_EQ(r.lineasEscritas, c.lineas);
    EXPECT_EQ(ep.Leer(nombre), c.lineas == 1 ? kSalida1 : "");
  }
}

TEST_F(Escritor, missing_capture_is_nothing_to_do_but_side_suffix_is_still_removed) {
  // No capture is written here. The name is cut from the blank before /TMP onwards, trailing text
  // included, and the side file, which would be 12345TMP.TMP, is not created.
  std::string nombre = "ZEZIR.TXT /TMP extra";
  const auto r = Escribir(nombre);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(nombre, "ZEZIR.TXT");
  EXPECT_FALSE(ep.Existe("ZEZIR.TXT"));
  EXPECT_FALSE(ep.Existe("12345TMP.TMP"));
}

TEST_F(Escritor, empty_capture_still_creates_the_punch_file) {
  Captura({});
  EXPECT_TRUE(Escribir("VORN.TXT").ok);
  EXPECT_TRUE(ep.Existe("VORN.TXT"));
  EXPECT_EQ(ep.Leer("VORN.TXT"), "");
}

// The first write gives one line: the identification with its second character turned to 0 (A5
// becomes A0), the state, then the records without their semicolons. For kLinea1 the layout gives
// *20, month 03, day 05, hour 08, minute 07 and card 00123; the mm after hh means minutes. The
// second write has an empty capture and still adds its header line.
TEST_F(Escritor, sage_file_gets_headers_and_joined_records_as_one_line_per_write) {
  reloj[campo::FormatoRegistro] = "3 0\\*20mmddhhmmttttt;  (SAGE=ASIST2.RAF)";
  Captura({kLinea1, kLinea2});
  std::string nombre = "ASIST2.RAF";
  EXPECT_TRUE(Escribir(nombre, "KORA", "A5IDENTIFICACIO", "ESTADO").ok);
  Captura({});
  EXPECT_TRUE(Escribir(nombre, "KORA", "B7OTRA", "EST2").ok);
  EXPECT_EQ(ep.Leer("ASIST2.RAF"),
            "*A0IDENTIFICACIO*ESTADO*200305080700123*200305100000124\r\n"
            "*B0OTRA*EST2\r\n");
}

TEST_F(Escritor, numbered_name_takes_the_first_free_number) {
  ep.Escribir("PUNCH000", "x");
  ep.Escribir("punch001", "x");  // names compare ignoring case
  Captura({kLinea1});
  std::string nombre = "PUNCH???";
  EXPECT_TRUE(Escribir(nombre).ok);
  EXPECT_EQ(nombre, "PUNCH002");
  EXPECT_EQ(ep.Leer("PUNCH002"), kSalida1);
}

TEST_F(Escritor, all_numbered_names_taken_fails_without_error_log) {
  // Three question marks allow 000 to 999, so these 1000 files use up every candidate. The name
  // must then come back with its question marks unchanged.
  for (int n = 0; n < 1000; ++n) ep.Escribir("P" + Cero(n, 3), "");
  Captura({kLinea1});
  std::string nombre = "P???";
  const auto r = Escribir(nombre);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.fallo, FalloEscritura::NombresAgotados);
  EXPECT_TRUE(r.capturaPendiente);
  EXPECT_EQ(nombre, "P???");
  EXPECT_FALSE(ep.Existe("VornWin.Err"));
}

// The side file is named after the serial, leading zero included, and gathers the lines of each
// write. The punch file is made from it only when absent: the second write adds kLinea2 to the
// side file alone, and the third rebuilds the punch file with both lines.
TEST_F(Escritor, side_file_collects_every_write_and_recreates_a_taken_punch_file) {
  reloj[campo::NumeroSerie] = "01234";
  Captura({kLinea1});
  std::string nombre = "ZEZIR.TXT/TMP";
  EXPECT_TRUE(Escribir(nombre).ok);
  EXPECT_EQ(nombre, "01234TMP.TMP");
  EXPECT_EQ(ep.Leer("01234TMP.TMP"), kSalida1);
  EXPECT_EQ(ep.Leer("ZEZIR.TXT"), kSalida1);

  // While the punch file is there, the write does not touch it.
  ep.Escribir("ZEZIR.TXT", "del programa externo");
  Captura({kLinea2});
  // The previous write left the side file's name in nombre, so the request has to be set again
  // before each write.
  nombre = "ZEZIR.TXT/TMP";
  EXPECT_TRUE(Escribir(nombre).ok);
  EXPECT_EQ(ep.Leer("ZEZIR.TXT"), "del programa externo");

  // Once an outside program took it, it comes back with every line.
  std::filesystem::remove(ep.entorno.Archivo("ZEZIR.TXT"));
  // With nothing in the capture, the lines that come back can only have come from the side file.
  Captura({});
  nombre = "ZEZIR.TXT/TMP";
  EXPECT_TRUE(Escribir(nombre).ok);
  EXPECT_EQ(ep.Leer("ZEZIR.TXT"), std::string(kSalida1) + kSalida2);
}

// The write(2) seams of the tests below; a function pointer cannot carry
// state, so it lives here.
std::filesystem::path gBandera;
std::string gBanderaDurante;
int gIntentosFallidos = 0;  // attempts that write half their block and then fail
// True between the two calls that make up one failing attempt. These globals outlive a test, so a
// test using them sets its own starting values.
bool gMitadEscrita = false;

ssize_t EscribirMirandoBandera(int fd, const void* datos, size_t n) {
  // Reads the lock file at the very moment of the write; the fallback text tells a missing file
  // from an empty one.
  gBanderaDurante = LeerArchivo(gBandera).value_or("<no existe>");
  return ::write(fd, datos, n);
}

// A failing attempt writes half of what it is given, then fails as a full
// disk does.
ssize_t EscribirMitad(int fd, const void* datos, size_t n) {
  if (gIntentosFallidos == 0) return ::write(fd, datos, n);
  // One failing attempt takes two calls. Given 62 bytes, the first writes 31 and returns that
  // short count; the call for the remainder fails with ENOSPC and uses up one of
  // gIntentosFallidos.
  if (!gMitadEscrita) {
    gMitadEscrita = true;
    return ::write(fd, datos, n / 2);
  }
  gMitadEscrita = false;
  --gIntentosFallidos;
  errno = ENOSPC;
  return -1;
}

TEST_F(Escritor, lock_file_exists_exactly_while_the_punch_file_is_appended_to) {
  cx.ArchivoFlagWriting = "escribiendo.flg";
  gBandera = ep.entorno.Archivo("escribiendo.flg");
  gBanderaDurante.clear();
  cx.servicios.escribir = EscribirMirandoBandera;
  Captura({kLinea1});
  EXPECT_TRUE(Escribir("VORN.TXT").ok);
  EXPECT_EQ(gBanderaDurante, "VORN.TXT in use\r\n");
  EXPECT_FALSE(ep.Existe("escribiendo.flg"));

  cx.ArchivoFlagWriting = "";
  // Cleared so that the text seen by the first write cannot pass for the second one's. The capture
  // is still in place after a successful write, so no new Captura is needed.
  gBanderaDurante.clear();
  EXPECT_TRUE(Escribir("VORN.TXT").ok);
  EXPECT_EQ(gBanderaDurante, "<no existe>");
}

TEST_F(Escritor, busy_punch_file_fails_after_fifteen_tries_and_lines_go_to_lost_file_once) {
  ep.Escribir("VORN.TXT", "antes\r\n");
  ep.Escribir("Perdidas.txt", "otra 01/01/24 00:00 99999 20\r\n");
  cx.ArchivoFlagWriting = "escribiendo.flg";
  // Holds the file's lock from outside the writer, so each of its attempts finds the file busy
  // until Cerrar is called.
  auto otro = ArchivoBloqueado::Abrir(ep.entorno.Archivo("VORN.TXT"));
  ASSERT_TRUE(otro.has_value());
  Captura({kLinea1, kLinea2});

  auto r = Escribir("VORN.TXT");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.fallo, FalloEscritura::ArchivoOcupado);
  EXPECT_TRUE(r.capturaPendiente);
  EXPECT_EQ(ep.tiempo.TotalDormido(), 14 * 1000);  // a second after each of 14 failures
  EXPECT_EQ(ep.Leer("VORN.TXT"), "antes\r\n");
  EXPECT_FALSE(ep.Existe("VornWin.Err"));
  EXPECT_FALSE(ep.Existe("escribiendo.flg"));

  // The lines the write left pending go once to the lost-punch file, after
  // what it held.
  const std::string perdidas = std::string("otra 01/01/24 00:00 99999 20\r\n") + kLinea1 + "\r\n" +
                               kLinea2 + "\r\n";
  // The writer only reports the capture as pending; moving its lines is a separate call. Had the
  // writer saved them as well, they would appear twice here.
  EXPECT_TRUE(GuardarEnPerdidas(ep.entorno, "12345", {}, *LeerLineas(ep.entorno.Archivo("RelojTmp.txt"))));
  EXPECT_EQ(ep.Leer("Perdidas.txt"), perdidas);

  // A write that succeeded leaves nothing for the lost-punch file.
  otro->Cerrar();
  r = Escribir("VORN.TXT");
  EXPECT_TRUE(r.ok);
  EXPECT_FALSE(r.capturaPendiente);
}

TEST_F(Escritor, failed_append_leaves_the_punch_file_as_it_was) {
  ep.Escribir("VORN.TXT", "antes\r\n");
  cx.servicios.escribir = EscribirMitad;
  // Far more failures than one write has tries. The count is shared with the write to NUEVO.TXT
  // further down, so it must be enough for both.
  gIntentosFallidos = 1000;
  Captura({kLinea1, kLinea2});
  const auto r = Escribir("VORN.TXT");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.capturaPendiente);
  EXPECT_EQ(ep.Leer("VORN.TXT"), "antes\r\n");

  // A new punch file that could not be written is not left behind empty.
  EXPECT_FALSE(Escribir("NUEVO.TXT").ok);
  EXPECT_FALSE(ep.Existe("NUEVO.TXT"));
}

// The failed attempt leaves half the block in the file. That half has to be cut off before the
// retry, or its bytes would appear twice.
TEST_F(Escritor, append_that_fails_once_is_retried_without_duplicating_lines) {
  ep.Escribir("VORN.TXT", "antes\r\n");
  cx.servicios.escribir = EscribirMitad;
  gIntentosFallidos = 1;
  Captura({kLinea1, kLinea2});
  EXPECT_TRUE(Escribir("VORN.TXT").ok);
  EXPECT_EQ(ep.Leer("VORN.TXT"), std::string("antes\r\n") + kSalida1 + kSalida2);
}

TEST_F(Escritor, a_line_that_is_no_punch_is_skipped_and_logged_and_the_rest_is_written) {
  // One entry is plain noise and the other a punch cut off after the date. Both count in
  // lineasOmitidas and each gets its own log line, while the write as a whole still succeeds.
  Captura({kLinea1, "RUIDO-DE-LINEA", "00125 05/03", kLinea2});
  const auto r = Escribir("VORN.TXT");
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.lineasOmitidas, 2);
  EXPECT_EQ(ep.Leer("VORN.TXT"), std::string(kSalida1) + kSalida2);
  const auto log = LeerLineas(ep.entorno.Archivo("VornWin.Err")).value_or(std::vector<std::string>{});
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].find("RUIDO-DE-LINEA"), std::string::npos);
  EXPECT_NE(log[0].find(", en rutina: Pasar_A_Archivo_De_Proceso"), std::string::npos);
}

TEST_F(Escritor, a_second_write_during_the_wait_is_refused_as_busy) {
  auto otro = ArchivoBloqueado::Abrir(ep.entorno.Archivo("VORN.TXT"));
  Captura({kLinea1});
  std::optional<ResultadoEscritura> segunda;
  // The callback runs while the first write waits for the locked file, so the second write starts
  // inside the first. The check on segunda makes it act once, and closing otro afterwards lets the
  // outer write finish.
  ep.bomba.Fijar([&] {
    if (segunda) return;
    std::string nombre = "OTRO.TXT";
    segunda = Escribir(nombre);
    otro->Cerrar();  // the first write can go on now
  });
  const auto primera = Escribir("VORN.TXT");
  EXPECT_TRUE(primera.ok);
  ASSERT_TRUE(segunda.has_value());
  EXPECT_FALSE(segunda->ok);
  EXPECT_EQ(segunda->fallo, FalloEscritura::EscrituraEnCurso);
  EXPECT_TRUE(segunda->capturaPendiente);
  EXPECT_FALSE(ep.Existe("OTRO.TXT"));
  // The flag must be down again once the outer write ends, since it marks a write in progress.
  EXPECT_FALSE(estado.EscrituraEnCurso);
  EXPECT_EQ(ep.Leer("VORN.TXT"), kSalida1);
}

TEST_F(Escritor, unusable_layouts_fail_with_a_log_line_and_write_nothing) {
  Captura({kLinea1});
  std::string veintiuno;
  for (int i = 0; i < 21; ++i) veintiuno += "'x'";
  struct Caso {
    std::string campo12;
    FalloEscritura fallo;
  };
  // The first layout lacks the backslash that separates it from the options; the second has 21
  // quoted literals, more than the writer accepts.
  const Caso casos[] = {{"3 0 ttttt", FalloEscritura::FormatoRegistro},
                        {"3 0\\" + veintiuno + " ttttt", FalloEscritura::DemasiadosLiterales}};
  int lineasLog = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.campo12);
    reloj[campo::FormatoRegistro] = c.campo12;
    const auto r = Escribir("VORN.TXT");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.fallo, c.fallo);
    EXPECT_TRUE(r.capturaPendiente);
    EXPECT_FALSE(ep.Existe("VORN.TXT"));
    // The cases share one log, so it must hold one line after the first case and two after the
    // second.
    EXPECT_EQ(LeerLineas(ep.entorno.Archivo("VornWin.Err"))->size(), static_cast<size_t>(++lineasLog));
  }
}

TEST_F(Escritor, empty_field_12_writes_in_the_default_layout_and_leaves_the_record_as_read) {
  reloj[campo::FormatoRegistro] = "";
  Captura({kLinea1});
  EXPECT_TRUE(Escribir("VORN.TXT").ok);
  EXPECT_EQ(reloj[campo::FormatoRegistro], "") << "field 12 is normalised when the record is read, not here";
  // The default layout gives the same line as the fixture's own, so kSalida1 serves here too.
  EXPECT_EQ(ep.Leer("VORN.TXT"), kSalida1);
}

TEST_F(Escritor, workbook_names_go_to_the_excel_export_and_its_result_counts) {
  Captura({kLinea1});
  std::string recibido;
  bool exito = true;
  // The export receives the workbook name and the path of the capture, not formatted lines. Both
  // .xls and .XLS lead here, and a false result leaves the capture pending.
  cx.servicios.PasarAExcel = [&](std::string& libro, const std::filesystem::path& captura) {
    recibido = libro + "|" + captura.filename().string();
    return exito;
  };
  std::string nombre = "Fichadas.xls";
  EXPECT_TRUE(Escribir(nombre).ok);
  EXPECT_EQ(recibido, "Fichadas.xls|RelojTmp.txt");
  exito = false;
  const auto r = Escribir("LIBRO.XLS");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.fallo, FalloEscritura::LibroExcel);
  EXPECT_TRUE(r.capturaPendiente);
}

TEST_F(Escritor, first_and_last_option_rewrites_the_capture_before_writing) {
  // 35 is the usual 3 plus 32, and the added bit makes the writer call DejarPrimeraYUltima.
  reloj[campo::FormatoRegistro] = "35 0\\ttttt dd/mm/yy hh:mm rrrrr cc";
  Captura({kLinea1, kLinea2});
  bool exito = true;
  cx.servicios.DejarPrimeraYUltima = [&](const std::filesystem::path& captura) {
    // Changes the capture file itself, so the writer must read its lines after this call. When
    // exito is false the file is left alone, and the write has to stop without adding anything.
    return exito && EscribirLineas(captura, {kLinea2});
  };
  EXPECT_TRUE(Escribir("VORN.TXT").ok);
  EXPECT_EQ(ep.Leer("VORN.TXT"), kSalida2);
  EXPECT_EQ(ep.Leer("RelojTmp.txt"), std::string(kLinea2) + "\r\n");

  exito = false;
  const auto r = Escribir("VORN.TXT");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.fallo, FalloEscritura::PrimeraYUltima);
  EXPECT_EQ(ep.Leer("VORN.TXT"), kSalida2);
}

TEST_F(Escritor, enciphered_punch_file_is_replaced_whole_and_never_holds_plain_lines) {
  // 131 is the usual 3 plus 128, the bit that sends the lines through EncriptarArchivo.
  reloj[campo::FormatoRegistro] = "131 0\\ttttt dd/mm/yy hh:mm rrrrr cc";
  ep.Escribir("VORN.TXT", "ENC");
  Captura({kLinea1});
  bool exito = true;
  // A stand-in cipher: the target gets "[", the plain text and "]" appended.
  cx.servicios.EncriptarArchivo = [&](const std::filesystem::path& destino, std::string_view bloque) {
    if (!exito) return false;
    // The expected ENC[...] shows that destino already holds the earlier contents when the service
    // is called, and that bloque is the plain text still to be added.
    const std::string previo = LeerArchivo(destino).value_or("");
    return ReemplazarArchivo(destino, previo + "[" + std::string(bloque) + "]");
  };
  EXPECT_TRUE(Escribir("VORN.TXT").ok);
  EXPECT_EQ(ep.Leer("VORN.TXT"), std::string("ENC[") + kSalida1 + "]");
  // Working files with these endings must be gone once the write is over.
  EXPECT_EQ(ListarArchivos(ep.temporal.Ruta(), "*.enc").size() +
                ListarArchivos(ep.temporal.Ruta(), "*.tmp").size(),
            0u);

  exito = false;
  const auto r = Escribir("VORN.TXT");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.fallo, FalloEscritura::Cifrado);
  EXPECT_EQ(ep.Leer("VORN.TXT"), std::string("ENC[") + kSalida1 + "]");

  cx.servicios.EncriptarArchivo = nullptr;  // no cipher: never write plain lines instead
  EXPECT_EQ(Escribir("VORN.TXT").fallo, FalloEscritura::ServicioFaltante);
  EXPECT_EQ(ep.Leer("VORN.TXT"), std::string("ENC[") + kSalida1 + "]");
}

// Card 00123 matches the entry 123, so llll gives E9 padded to four; code 02 becomes M2 and its
// menu adds $4.50 after the layout's text. Card 00124 has no entry and llll falls back to its last
// four digits, 0124; its code stays 01 and no price follows.
TEST_F(Escritor, map_menus_and_translation_come_from_their_files_and_the_table) {
  reloj[campo::FormatoRegistro] = std::to_string(OpcionOtrosCodigos | OpcionEquipoComedor |
                                                 OpcionComedorValor) +
                                  " 0\\llll ttttt cc";
  ep.Escribir("Crd2Leg.dat", "123=E9\r\n");
  std::string menus;
  for (int i = 0; i < 100; ++i) menus += "50 relleno\r\n";
  menus += "01 12:00 14:00    TARDE $9.99\r\n";  // the 101st line is not read
  ep.Escribir("Comedor.dat", "02 12:00 14:00    POLLO $4.50\r\n" + menus);
  // The key is the punch code; the value joins the clock's serial and the replacement text with a
  // colon.
  tabla.Agregar("02", "12345:M2");
  Captura({"00123 05/03/24 12:30 12345 02", "00124 05/03/24 12:31 12345 01"});
  EXPECT_TRUE(Escribir("COMEDOR.TXT").ok);
  EXPECT_EQ(ep.Leer("COMEDOR.TXT"), "  E9 00123 M2 $4.50\r\n0124 00124 01\r\n");
}


// FNV-1a over the bytes: a short fingerprint of a file too long to keep.
uint64_t Huella(std::string_view bytes) {
  // The expected fingerprints in the last test depend on this start value and on the multiplier;
  // changing either one changes them all.
  uint64_t h = 1469598103934665603ull;
  for (const char c : bytes) {
    // Without the cast, a byte of 0x80 or more would be sign-extended where char is signed, and
    // would flip the upper bits of h too.
    h ^= static_cast<uint8_t>(c);
    h *= 1099511628211ull;
  }
  return h;
}

// A fixed sequence of "random" bytes: x = x * 73 + 41 (mod 256) from a seed.
FuenteAzar SecuenciaFija(uint8_t semilla) {
  // The state is shared, so copies of the returned function continue one sequence instead of
  // starting again. Seed 5 gives 150 first (5 * 73 + 41 = 406, less 256) and then 239.
  auto x = std::make_shared<uint8_t>(semilla);
  return [x] { return *x = static_cast<uint8_t>(*x * 73 + 41); };
}

TEST_F(Escritor, enciphered_punch_file_keeps_its_bytes_write_after_write) {
  // The bytes the program wrote before its writes were made one pass: the
  // same captures and random bytes must give the same file, or the outside
  // systems that decipher it would read something else. The first file is
  // over a megabyte, so later writes re-chain it in more than one piece.
  reloj[campo::FormatoRegistro] = "131 0\\ttttt dd/mm/yy hh:mm rrrrr cc";
  // One sequence serves all three writes, so their order and number are part of the expected
  // bytes.
  const auto azar = SecuenciaFija(5);
  cx.servicios.EncriptarArchivo = [&](const std::filesystem::path& destino, std::string_view bloque) {
    return EncriptarArchivo(destino, bloque, {}, azar);
  };
  std::string grande;
  // Each line is 31 bytes, 1,240,000 in all. For i = 3661 the card is 03661, the time 13:01 and
  // the code 20. Captura takes a fixed list, so this text is written to the capture file directly.
  for (int i = 0; i < 40000; ++i)
    grande += Cero(i % 99991, 5) + " 05/03/24 " + Cero((i / 60) % 24, 2) + ":" + Cero(i % 60, 2) + " 12345 " +
              (i % 3 == 0 ? "21" : "20") + "\r\n";
  ep.Escribir("RelojTmp.txt", grande);
  ASSERT_TRUE(Escribir("VORN.ENC").ok);
  const std::string primero = ep.Leer("VORN.ENC");
  Captura({kLinea1, kLinea2});
  ASSERT_TRUE(Escribir("VORN.ENC").ok);
  const std::string segundo = ep.Leer("VORN.ENC");
  Captura({kLinea2});
  ASSERT_TRUE(Escribir("VORN.ENC").ok);
  const std::string tercero = ep.Leer("VORN.ENC");
  // The later writes add 65 and 34 bytes: their 62 and 31 bytes of plain text plus 3 each.
  EXPECT_EQ(primero.size(), 1300275u);
  EXPECT_EQ(Huella(primero), 0xf8496729dd70f8abull);
  EXPECT_EQ(segundo.size(), 1300340u);
  EXPECT_EQ(Huella(segundo), 0x4c1a782564763aceull);
  EXPECT_EQ(tercero.size(), 1300374u);
  EXPECT_EQ(Huella(tercero), 0x29868c04fbebf7c3ull);
  // Nothing but the punch file is left in the folder.
  for (const auto& entrada : std::filesystem::directory_iterator(ep.temporal.Ruta()))
    EXPECT_TRUE(entrada.path().filename() == "VORN.ENC" || entrada.path().filename() == "RelojTmp.txt")
        << entrada.path();
}

}  // namespace
}  // namespace vw
