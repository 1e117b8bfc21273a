// The one road of a clock's punches: history, punch file or lost-punch
// file, daily files, separation and rejected lines, and what it says.
#include "punches/capture_safekeeping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"
#include "punches/capture_files.h"
#include "punches/unerased_record_file.h"
#include "session/tests/killed_child.h"

namespace vw {
namespace {

constexpr const char* kLinea1 = "01234 14/06/24 08:00   123 20";
constexpr const char* kLinea2 = "05678 14/06/24 08:05   123 20";
constexpr const char* kLinea3 = "09012 14/06/24 08:10   123 20";
constexpr const char* kLinea4 = "03456 14/06/24 08:15   123 20";

struct Camino : ::testing::Test {
  EntornoPrueba ep;
  EstadoEspera espera;
  EstadoEscritor escritor;
  TablaDeCambios tabla;
  ContextoCaptura cx{ep.entorno, espera, escritor, tabla, "", "ACU\\", {}, {}};
  ConfiguracionReloj registro = ConfiguracionNueva();

  Camino() {
    registro[campo::NumeroSerie] = "00123";
    registro[campo::ArchivoRegistraciones] = "FICHADAS.TXT";
    ep.tiempo.FijarFechaHora(FechaHora{2024, 6, 15, 10, 0, 0});
  }
  CapturaReloj Captura(bool completa, std::vector<std::string> lineas) {
    CapturaReloj c{registro};
    c.SerieReloj = "00123";
    c.modelo = Modelo::Kora;
    c.completa = completa;
    for (const std::string& l : lineas) c.leidas.push_back({l, l, l, "", ""});
    return c;
  }
  static FichadaLeida Rechazada(const std::string& l) { return {l, "", "", l, ""}; }
  std::vector<std::string> Lineas(const std::string& nombre) const {
    return LeerLineas(ep.entorno.Archivo(nombre)).value_or(std::vector<std::string>{});
  }
  // Every place a punch is written, each line counted.
  void CadaUnaUnaVez(const std::vector<std::string>& esperadas) {
    for (const char* nombre : {"ACU/Historic.txt", "FICHADAS.TXT", "ACU/MN240614.ACU"}) {
      const auto lineas = Lineas(nombre);
      EXPECT_EQ(lineas.size(), esperadas.size()) << nombre;
      for (const std::string& e : esperadas) {
        const std::string clave = e.substr(6, 14);  // date and time
        EXPECT_EQ(std::count_if(lineas.begin(), lineas.end(),
                                [&](const std::string& l) { return l.find(clave) != std::string::npos; }),
                  1)
            << nombre << ": " << e;
      }
    }
  }
  std::string Trace() const { return ep.Leer("Trace.Txt"); }
};

TEST_F(Camino, a_complete_capture_reaches_history_punch_file_and_daily_file_and_is_safe) {
  const ResultadoCaptura r = AsegurarCaptura(cx, Captura(true, {kLinea1, kLinea2}));
  EXPECT_TRUE(r.seguro);
  EXPECT_FALSE(r.enPerdidas);
  EXPECT_EQ(r.lineas, 2);
  EXPECT_EQ(Lineas("ACU/Historic.txt"), (std::vector<std::string>{kLinea1, kLinea2}));
  EXPECT_EQ(Lineas("FICHADAS.TXT").size(), 2u);
  EXPECT_EQ(Lineas("ACU/MN240614.ACU").size(), 2u);
  EXPECT_EQ(r.diarios.lineasEnDiarios, 2);
  EXPECT_FALSE(ep.Existe("RelojTmp.txt")) << "the capture file is the road's own";
}

TEST_F(Camino, an_incomplete_capture_reaches_the_history_only_and_is_not_safe) {
  const ResultadoCaptura r = AsegurarCaptura(cx, Captura(false, {kLinea1}));
  EXPECT_FALSE(r.seguro);
  EXPECT_EQ(Lineas("ACU/Historic.txt"), std::vector<std::string>{kLinea1});
  EXPECT_FALSE(ep.Existe("FICHADAS.TXT"));
  EXPECT_FALSE(ep.Existe("ACU/MN240614.ACU"));
}

// What the record still owes when a capture ends is written then: the
// history step of a read cut short is done, not left under way.
TEST_F(Camino, the_record_of_an_incomplete_capture_says_its_history_step_is_done) {
  AsegurarCaptura(cx, Captura(false, {kLinea1, kLinea2}));
  const auto r = SinBorrarDe(ep.entorno, "00123");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->enHistorico, 2);
  EXPECT_EQ(r->etapa, EtapaSinBorrar::Ninguna);
  EXPECT_TRUE(r->agregados.empty());
}

TEST_F(Camino, lost_lines_go_first_and_leave_the_lost_punch_file_once_written) {
  const std::string perdida = "09999 13/06/24 18:00 00123 21";
  const std::string ajena = "07777 13/06/24 18:00 00456 20";
  ep.Escribir("Perdidas.txt", perdida + "\r\n" + ajena + "\r\n");
  const ResultadoCaptura r = AsegurarCaptura(cx, Captura(true, {kLinea1}));
  EXPECT_TRUE(r.seguro);
  EXPECT_EQ(r.perdidasRepuestas, 1);
  EXPECT_EQ(Lineas("FICHADAS.TXT").front().substr(0, 5), "09999");
  EXPECT_EQ(Lineas("Perdidas.txt"), std::vector<std::string>{ajena});
}

TEST_F(Camino, a_punch_file_that_cannot_be_written_keeps_the_lines_in_the_lost_punch_file) {
  registro[campo::ArchivoRegistraciones] = "NOEXISTE/FICHADAS.TXT";
  cx.servicios.escribir = nullptr;
  const ResultadoCaptura r = AsegurarCaptura(cx, Captura(true, {kLinea1, kLinea2}));
  EXPECT_TRUE(r.seguro) << "kept, so the clock may be erased";
  EXPECT_TRUE(r.enPerdidas);
  EXPECT_FALSE(r.falloArchivo.empty());
  EXPECT_EQ(Lineas("Perdidas.txt"), (std::vector<std::string>{kLinea1, kLinea2}));
  EXPECT_FALSE(ep.Existe("ACU/MN240614.ACU")) << "no daily file for lines not in a punch file";
}

TEST_F(Camino, a_separation_file_goes_to_the_separator_and_rejected_lines_to_badregis) {
  registro[campo::ArchivoRegistraciones] = "sep00123.txt";
  std::string separado;
  cx.Separar = [&](const std::string& archivo, const std::string& serie) {
    separado = archivo + " " + serie;
    return ResultadoSeparacionSesion{true, ""};
  };
  CapturaReloj c = Captura(true, {kLinea1});
  c.leidas.push_back(Rechazada("01234 31/04/24 08:00   123 20"));
  const ResultadoCaptura r = AsegurarCaptura(cx, c);
  EXPECT_TRUE(r.separacion);
  EXPECT_EQ(separado, "sep00123.txt 00123");
  EXPECT_TRUE(r.separado.terminada);
  EXPECT_EQ(r.rechazadas, 1);
  const auto bad = Lineas("BadRegis.txt");
  ASSERT_GE(bad.size(), 3u);
  EXPECT_EQ(bad[0], "-- Serie: 00123");
  EXPECT_EQ(bad[2], "01234 31/04/24 08:00   123 20");

  cx.Separar = nullptr;
  const ResultadoCaptura sin = AsegurarCaptura(cx, Captura(true, {kLinea2}));
  EXPECT_TRUE(sin.separacion);
  EXPECT_FALSE(sin.separacionDisponible);
}

TEST_F(Camino, a_separation_file_left_from_before_is_deleted_unless_it_is_named_with_a_folder) {
  cx.Separar = [](const std::string&, const std::string&) { return ResultadoSeparacionSesion{true, ""}; };
  registro[campo::ArchivoRegistraciones] = "SEP00123.TXT";
  ep.Escribir("SEP00123.TXT", "anterior\r\n");
  const ResultadoCaptura r = AsegurarCaptura(cx, Captura(true, {kLinea1}));
  EXPECT_TRUE(r.separacionAnteriorBorrada);
  EXPECT_EQ(Lineas("SEP00123.TXT").size(), 1u);
  EXPECT_NE(Lineas("SEP00123.TXT")[0], "anterior");

  std::filesystem::create_directory(ep.entorno.Archivo("SUB"));
  registro[campo::ArchivoRegistraciones] = "SUB/SEP00123.TXT";
  ep.Escribir("SUB/SEP00123.TXT", "anterior\r\n");
  const ResultadoCaptura conCarpeta = AsegurarCaptura(cx, Captura(true, {kLinea2}));
  EXPECT_FALSE(conCarpeta.separacionAnteriorBorrada);
  EXPECT_EQ(Lineas("SUB/SEP00123.TXT").front(), "anterior");
}

TEST_F(Camino, rejected_lines_go_to_the_history_when_badregis_fails_and_nowhere_else_means_not_safe) {
  std::filesystem::create_directory(ep.entorno.Archivo("BadRegis.txt"));  // cannot be written
  CapturaReloj c = Captura(true, {kLinea1});
  c.leidas.push_back(Rechazada("01234 31/04/24 08:00   123 20"));
  const ResultadoCaptura r = AsegurarCaptura(cx, c);
  EXPECT_FALSE(r.rechazadasGuardadas);
  EXPECT_TRUE(r.rechazadasAlHistorico);
  EXPECT_TRUE(r.seguro);
  EXPECT_EQ(Lineas("ACU/Historic.txt"), (std::vector<std::string>{kLinea1, "01234 31/04/24 08:00   123 20"}));

  // Neither: nothing else is written, and the clock keeps its punches.
  std::filesystem::remove(ep.entorno.Archivo("FICHADAS.TXT"));
  std::filesystem::remove(ep.entorno.Archivo("ACU/Historic.txt"));
  std::filesystem::create_directory(ep.entorno.Archivo("ACU/Historic.txt"));
  CapturaReloj d = Captura(true, {});
  d.leidas.push_back(Rechazada("01234 31/04/24 08:00   123 20"));
  const ResultadoCaptura ninguno = AsegurarCaptura(cx, d);
  EXPECT_TRUE(ninguno.historico);
  EXPECT_FALSE(ninguno.rechazadasAlHistorico);
  EXPECT_FALSE(ninguno.seguro);
  EXPECT_FALSE(ep.Existe("FICHADAS.TXT"));
}

// A punch saved once is not saved again while the clock still holds it.
TEST_F(Camino, punches_saved_and_not_erased_are_skipped_and_the_new_ones_written) {
  ASSERT_TRUE(AsegurarCaptura(cx, Captura(true, {kLinea1, kLinea2})).seguro);
  ASSERT_TRUE(SinBorrarDe(ep.entorno, "00123"));
  // The session stopped before the erase: the clock still holds both, and one more.
  const ResultadoCaptura r = AsegurarCaptura(cx, Captura(true, {kLinea1, kLinea2, kLinea3}));
  EXPECT_TRUE(r.seguro);
  EXPECT_EQ(r.yaGuardadas, 2);
  EXPECT_EQ(r.lineas, 1);
  CadaUnaUnaVez({kLinea1, kLinea2, kLinea3});
  // Read again with nothing new: nothing is written, and it is still safe to erase.
  const ResultadoCaptura igual = AsegurarCaptura(cx, Captura(true, {kLinea1, kLinea2, kLinea3}));
  EXPECT_TRUE(igual.seguro);
  EXPECT_EQ(igual.lineas, 0);
  CadaUnaUnaVez({kLinea1, kLinea2, kLinea3});

  EXPECT_TRUE(BorradoConfirmado(ep.entorno, "00123"));
  EXPECT_FALSE(SinBorrarDe(ep.entorno, "00123"));
  EXPECT_TRUE(AsegurarCaptura(cx, Captura(true, {kLinea4})).seguro);
  CadaUnaUnaVez({kLinea1, kLinea2, kLinea3, kLinea4});
  EXPECT_EQ(Trace().find("no son las guardadas"), std::string::npos);
}

TEST_F(Camino, a_clock_erased_by_other_means_gets_all_its_punches_written_and_the_record_dropped) {
  ASSERT_TRUE(AsegurarCaptura(cx, Captura(true, {kLinea1, kLinea2})).seguro);
  // Erased elsewhere; it now holds other punches, as many or fewer.
  const ResultadoCaptura r = AsegurarCaptura(cx, Captura(true, {kLinea3, kLinea4}));
  EXPECT_TRUE(r.registroDescartado);
  EXPECT_EQ(r.yaGuardadas, 0);
  CadaUnaUnaVez({kLinea1, kLinea2, kLinea3, kLinea4});
  EXPECT_NE(Trace().find("Las primeras fichadas del reloj 00123 no son las guardadas sin borrar"),
            std::string::npos);

  ASSERT_TRUE(AsegurarCaptura(cx, Captura(true, {"07777 14/06/24 09:00   123 20"})).registroDescartado);
  // None at all: the record speaks of punches the clock no longer has.
  SinFichadasEnReloj(ep.entorno, "00123");
  EXPECT_FALSE(SinBorrarDe(ep.entorno, "00123"));
  EXPECT_NE(Trace().find("El reloj 00123 ya no tiene las fichadas guardadas sin borrar"), std::string::npos);
}

// The program's own erase was sent, or about to be, when the session
// stopped: a clock whose first punches are none of those saved holds none
// of them, and nothing is said to be written twice. Nor of a clock found
// holding no punch, whoever erased it: nothing is written for it.
TEST_F(Camino, after_the_programs_own_erase_or_of_an_empty_clock_nothing_is_said_written_twice) {
  ASSERT_TRUE(AsegurarCaptura(cx, Captura(true, {kLinea1, kLinea2})).seguro);
  ASSERT_TRUE(BorradoPorEnviar(ep.entorno, "00123"));
  EXPECT_TRUE(SinBorrarDe(ep.entorno, "00123")->borradoPropio);
  ResultadoCaptura r = AsegurarCaptura(cx, Captura(true, {}));
  EXPECT_TRUE(r.seguro);
  EXPECT_FALSE(r.registroDescartado);
  EXPECT_FALSE(SinBorrarDe(ep.entorno, "00123"));

  ASSERT_TRUE(AsegurarCaptura(cx, Captura(true, {kLinea3})).seguro);
  ASSERT_TRUE(BorradoPorEnviar(ep.entorno, "00123"));
  r = AsegurarCaptura(cx, Captura(true, {kLinea4}));
  EXPECT_FALSE(r.registroDescartado);
  EXPECT_EQ(r.yaGuardadas, 0);
  CadaUnaUnaVez({kLinea1, kLinea2, kLinea3, kLinea4});

  // Never sent the erase, and found empty.
  EXPECT_FALSE(SinBorrarDe(ep.entorno, "00123")->borradoPropio);
  EXPECT_FALSE(AsegurarCaptura(cx, Captura(true, {})).registroDescartado);
  EXPECT_FALSE(SinBorrarDe(ep.entorno, "00123"));
  EXPECT_EQ(Trace().find("no son las guardadas"), std::string::npos);
}

// The clock 00123 on line 3, "Entrada", beside a twin of its serial on line
// 2, "Comedor": what a read of it gives is its own.
RelojSinBorrar EntradaEnLinea3() {
  RelojSinBorrar r("00123");
  r.linea = "3^9600^";
  r.ubicacion = "Entrada";
  r.otras = r.deSuSerie = {"2^9600^"};
  r.ubicacionesDeOtras = {"Comedor"};
  return r;
}

// A record of the clock's serial, written into its file as it stands
// (`contenido`).
void Escribir(const EntornoPrueba& ep, const ContenidoSinBorrar& contenido) {
  ASSERT_TRUE(CrearCarpetaSinBorrar(ep.entorno.carpeta / std::string(kCarpetaSinBorrar)));
  ASSERT_TRUE(EscribirLineas(ep.entorno.Archivo(ArchivoSinBorrar("00123")), LineasSinBorrar(contenido)));
}

// A clock's erase left it the last punch it saved (kLinea1), its
// acknowledgement lost; the record of that erase lies under another line
// than the one the clock is on now. Beside a twin of its serial, the clock's
// read, which gives that one punch first, takes the record (the punch is
// saved, and skipped) when the record names this clock: a location that no
// other configured clock of the serial has, wherever its line went. A
// record that names no clock, or another, or a location two configured
// clocks share, is not taken on one punch: the punch is written again, and
// said to be possibly written twice.
struct CasoDeUnaFichada {
  const char* nombre;
  std::string linea;  // the line it names, or, loose, named
  bool suelto;
  std::string ubicacion;
  std::vector<std::string> ubicacionesDeOtras;  // beside the twin's
  bool gemelo;                                  // the twin is configured
  bool suyo;
};
void PrintTo(const CasoDeUnaFichada& c, std::ostream* os) { *os << c.nombre; }

struct RegistroDeUnaFichada : Camino, ::testing::WithParamInterface<CasoDeUnaFichada> {};

TEST_P(RegistroDeUnaFichada, is_the_clock_s_only_where_it_names_it_alone) {
  const CasoDeUnaFichada& caso = GetParam();
  FichadasSinBorrar r;
  r.serie = "00123";
  r.resumen = ResumenBytes("");
  r.quedadas = {{ResumenFichada({kLinea1, kLinea1, kLinea1, "", ""}), true}};
  r.borradoPropio = true;
  (caso.suelto ? r.sueltoDe : r.linea) = caso.linea;
  r.suelto = caso.suelto;
  r.ubicacion = caso.ubicacion;
  ContenidoSinBorrar contenido;
  contenido.registros = {r};
  ASSERT_NO_FATAL_FAILURE(Escribir(ep, contenido));

  CapturaReloj c = Captura(true, {kLinea1, kLinea2});
  c.sinBorrar = EntradaEnLinea3();
  if (!caso.gemelo) c.sinBorrar.otras = c.sinBorrar.deSuSerie = c.sinBorrar.ubicacionesDeOtras = {};
  for (const std::string& u : caso.ubicacionesDeOtras) c.sinBorrar.ubicacionesDeOtras.push_back(u);
  const ResultadoCaptura a = AsegurarCaptura(cx, c);
  EXPECT_TRUE(a.seguro);
  EXPECT_EQ(a.yaGuardadas, caso.suyo ? 1 : 0);
  EXPECT_EQ(a.registroDanado, caso.suyo ? DanoSinBorrar::Ninguno : DanoSinBorrar::Indistinto);
  const std::vector<std::string> escritas =
      caso.suyo ? std::vector<std::string>{kLinea2} : std::vector<std::string>{kLinea1, kLinea2};
  EXPECT_EQ(Lineas("FICHADAS.TXT"), escritas);
}

INSTANTIATE_TEST_SUITE_P(
    , RegistroDeUnaFichada,
    ::testing::Values(
        CasoDeUnaFichada{"names_it_its_line_edited_by_hand", "1^9600^", false, "Entrada", {}, true, true},
        CasoDeUnaFichada{"names_it_the_twin_on_its_old_line_now", "2^9600^", false, "Entrada", {}, true, true},
        CasoDeUnaFichada{"names_it_loose", "1^9600^", true, "Entrada", {}, true, true},
        CasoDeUnaFichada{"names_no_clock", "1^9600^", false, "", {}, true, false},
        CasoDeUnaFichada{"names_the_twin", "1^9600^", false, "Comedor", {}, true, false},
        CasoDeUnaFichada{"names_a_location_two_clocks_share", "1^9600^", false, "Entrada", {"Entrada"}, true,
                         false},
        CasoDeUnaFichada{"names_no_clock_alone_with_its_serial", "1^9600^", false, "", {}, false, true}),
    [](const auto& i) { return std::string(i.param.nombre); });

// A record dropped and said while its one punch (kLinea1) could come back,
// as its serial's file keeps it.
ContenidoSinBorrar DescarteDicho() {
  ContenidoSinBorrar c;
  c.descartados.push_back({"00123", "1^9600^", 1, "20240614120000", "Entrada",
                           {{ResumenFichada({kLinea1, kLinea1, kLinea1, "", ""}), true}}, true});
  return c;
}

// The clock the drop came from is back on its line 1, with that punch
// first: it is written again, and the drop keeps that, with the clock it
// came back at, in place of the punch (which no later read takes for it
// again), until it is said: past the capture, a read of the same punches
// again (a stop before the erase), the erase's confirmation and the clocks
// editor renaming the clock; said only at that clock, it then goes.
TEST_F(Camino, a_return_of_dropped_punches_is_kept_with_the_drop_until_it_is_said) {
  ASSERT_NO_FATAL_FAILURE(Escribir(ep, DescarteDicho()));
  RelojSinBorrar reloj = EntradaEnLinea3();
  reloj.linea = "1^9600^";
  CapturaReloj c = Captura(true, {kLinea1, kLinea2});
  c.sinBorrar = reloj;
  const ResultadoCaptura a = AsegurarCaptura(cx, c);
  EXPECT_TRUE(a.seguro);
  EXPECT_EQ(a.descartadasEscritas, 1);
  EXPECT_EQ(Lineas("FICHADAS.TXT"), (std::vector<std::string>{kLinea1, kLinea2}));
  const std::vector<SueltoDescartado> porDecir = DescartesPorDecir(ep.entorno, reloj);
  ASSERT_EQ(porDecir.size(), 1u);
  ASSERT_TRUE(porDecir[0].vuelta);
  EXPECT_EQ(porDecir[0].vuelta->escritas, 1);
  EXPECT_EQ(porDecir[0].vuelta->momento, "20240615100000");
  EXPECT_EQ(porDecir[0].vuelta->linea, "1^9600^");
  EXPECT_EQ(porDecir[0].vuelta->ubicacion, "Entrada");
  EXPECT_TRUE(porDecir[0].quedadas.empty());
  EXPECT_TRUE(ConsultarSinBorrar(ep.entorno, reloj).descartados.empty());

  const ResultadoCaptura otraVez = AsegurarCaptura(cx, c);
  EXPECT_EQ(otraVez.yaGuardadas, 2);
  EXPECT_EQ(otraVez.descartadasEscritas, 0);
  ASSERT_TRUE(BorradoConfirmado(ep.entorno, reloj));
  EXPECT_EQ(DescartesPorDecir(ep.entorno, reloj), porDecir);
  // The twin on line 2 says nothing of it.
  RelojSinBorrar gemelo("00123");
  gemelo.linea = "2^9600^";
  gemelo.ubicacion = "Comedor";
  gemelo.otras = gemelo.deSuSerie = {"1^9600^"};
  gemelo.ubicacionesDeOtras = {"Entrada"};
  EXPECT_TRUE(DescartesPorDecir(ep.entorno, gemelo).empty());

  // Renamed in the clocks editor: the return follows it.
  ASSERT_TRUE(MudarSinBorrar(ep.entorno, {{"00123", "1^9600^", "1^9600^", "Entrada", "Salida"}}).empty());
  EXPECT_TRUE(DescartesPorDecir(ep.entorno, reloj).empty());
  reloj.ubicacion = "Salida";
  const std::vector<SueltoDescartado> renombrado = DescartesPorDecir(ep.entorno, reloj);
  ASSERT_EQ(renombrado.size(), 1u);
  ASSERT_TRUE(DescartesDichos(ep.entorno, reloj, renombrado));
  EXPECT_TRUE(DescartesPorDecir(ep.entorno, reloj).empty());
  EXPECT_FALSE(ep.Existe(ArchivoSinBorrar("00123")));
  EXPECT_EQ(Lineas("FICHADAS.TXT").size(), 2u);
}

// The capture that writes the returned punch again stops (is killed) right
// as the punch file takes it. The clock still holds it: the next capture,
// over the same punches, writes each once, and the drop keeps that the
// punch was written again, to be said.
TEST_F(Camino, a_return_a_capture_stopped_at_the_punch_file_left_is_kept_to_be_said) {
  ASSERT_NO_FATAL_FAILURE(Escribir(ep, DescarteDicho()));
  CapturaReloj c = Captura(true, {kLinea1, kLinea2});
  c.sinBorrar = EntradaEnLinea3();
  c.sinBorrar.linea = "1^9600^";
  ASSERT_TRUE(EnProcesoQueMuere([&] {
    cx.servicios.escribir = EscribirYMorir;
    AsegurarCaptura(cx, c);
  }));
  ASSERT_EQ(Lineas("FICHADAS.TXT").size(), 2u);
  EXPECT_TRUE(DescartesPorDecir(ep.entorno, c.sinBorrar).empty());

  EXPECT_TRUE(AsegurarCaptura(cx, c).seguro);
  CadaUnaUnaVez({kLinea1, kLinea2});
  const std::vector<SueltoDescartado> porDecir = DescartesPorDecir(ep.entorno, c.sinBorrar);
  ASSERT_EQ(porDecir.size(), 1u);
  ASSERT_TRUE(porDecir[0].vuelta);
  EXPECT_EQ(porDecir[0].vuelta->escritas, 1);
}

TEST_F(Camino, a_read_cut_short_writes_the_history_once_and_the_complete_read_the_rest) {
  // Cut after two: the history keeps what was read, as it always has.
  ASSERT_FALSE(AsegurarCaptura(cx, Captura(false, {kLinea1, kLinea2})).seguro);
  EXPECT_EQ(Lineas("ACU/Historic.txt").size(), 2u);
  // Cut again after one: it cannot tell whether the punch is the same, so it writes nothing.
  AsegurarCaptura(cx, Captura(false, {kLinea1}));
  EXPECT_EQ(Lineas("ACU/Historic.txt").size(), 2u);
  EXPECT_FALSE(ep.Existe("FICHADAS.TXT"));
  // The complete read: the history gets only the new one; the punch and daily files all three.
  EXPECT_TRUE(AsegurarCaptura(cx, Captura(true, {kLinea1, kLinea2, kLinea3})).seguro);
  CadaUnaUnaVez({kLinea1, kLinea2, kLinea3});
}

TEST_F(Camino, an_append_made_by_a_run_that_stopped_before_recording_it_is_not_made_again) {
  // The state a stop leaves right after the history append: announced, made, not recorded as done.
  const CapturaReloj c = Captura(true, {kLinea1, kLinea2});
  FichadasSinBorrar r;
  r.serie = "00123";
  r.registros = 2;
  r.resumen = ResumenFichadas(c.leidas, 2);
  r.etapa = EtapaSinBorrar::Historico;
  r.hasta = 2;
  const std::string bytes = UnirLineas({kLinea1, kLinea2});
  ep.Escribir("ACU/Historic.txt", "anterior\r\n");
  r.agregados.push_back({RutaHistorico(ep.entorno, "ACU\\").string(), 10, bytes.size(), ResumenBytes(bytes)});
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, r));
  ASSERT_TRUE(AgregarLineas(RutaHistorico(ep.entorno, "ACU\\"), {kLinea1, kLinea2}));
  // Meanwhile the clock got one more.
  EXPECT_TRUE(AsegurarCaptura(cx, Captura(true, {kLinea1, kLinea2, kLinea3})).seguro);
  EXPECT_EQ(Lineas("ACU/Historic.txt"), (std::vector<std::string>{"anterior", kLinea1, kLinea2, kLinea3}));
  EXPECT_EQ(Lineas("FICHADAS.TXT").size(), 3u);
  EXPECT_EQ(Lineas("ACU/MN240614.ACU").size(), 3u);

  // Announced but not made: it is made now.
  std::filesystem::remove(ep.entorno.Archivo("ACU/Historic.txt"));
  std::filesystem::remove(ep.entorno.Archivo("FICHADAS.TXT"));
  std::filesystem::remove(ep.entorno.Archivo("ACU/MN240614.ACU"));
  r.agregados[0].desde = 0;
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, r));
  EXPECT_TRUE(AsegurarCaptura(cx, Captura(true, {kLinea1, kLinea2})).seguro);
  CadaUnaUnaVez({kLinea1, kLinea2});
}

// A stop while a capture's lines went to the lost-punch file (the punch
// file could not be written): right after that file took them, before the
// record learnt the step was done, or right before. The record learnt first
// what the clock's lines there would be. At the next capture, the punch
// file writable again, each punch is written once, whether that file took
// them or not: the lines kept there and the same punches read again are not
// both written. So for a clock alone with its serial and for one of two
// that report it (whose lines are kept under its line).
struct PerdidasCortadas : Camino, ::testing::WithParamInterface<std::tuple<bool, bool>> {};

TEST_P(PerdidasCortadas, a_stop_around_the_lost_punch_file_writes_each_punch_once_at_the_next_capture) {
  const auto [compartido, tomadas] = GetParam();
  CapturaReloj c = Captura(true, {kLinea1, kLinea2});
  c.sinBorrar = RelojSinBorrar("00123");
  if (compartido) {
    c.sinBorrar.linea = "IP^^127.0.0.1:3001";
    c.sinBorrar.otras = {"IP^^127.0.0.2:3001"};
  }
  // What the stopped run left: the history written, the punch file's step
  // under way, its lines going to the lost-punch file.
  ASSERT_TRUE(AgregarHistorico(ep.entorno, "ACU\\", {kLinea1, kLinea2}));
  ASSERT_TRUE(GuardarEnPerdidas(ep.entorno, c.sinBorrar, {}, {kLinea1, kLinea2}));
  FichadasSinBorrar r;
  r.serie = "00123";
  r.registros = 2;
  r.resumen = ResumenFichadas(c.leidas, 2);
  r.enHistorico = 2;
  r.etapa = EtapaSinBorrar::Archivo;
  r.hasta = 2;
  r.enPerdidas = ResumenPerdidas(LeerPerdidas(ep.entorno, c.sinBorrar).propias);
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, c.sinBorrar, r));
  if (!tomadas) std::filesystem::remove(ep.entorno.Archivo("Perdidas.txt"));

  // The clock holds them still, and one more.
  c.leidas.push_back({kLinea3, kLinea3, kLinea3, "", ""});
  const ResultadoCaptura a = AsegurarCaptura(cx, c);
  EXPECT_TRUE(a.seguro);
  EXPECT_FALSE(a.enPerdidas);
  CadaUnaUnaVez({kLinea1, kLinea2, kLinea3});
  EXPECT_FALSE(ep.Existe("Perdidas.txt"));
}

INSTANTIATE_TEST_SUITE_P(, PerdidasCortadas, ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const auto& i) {
                           return std::string(std::get<0>(i.param) ? "compartido" : "solo") +
                                  (std::get<1>(i.param) ? "_tomadas" : "_sin_tomar");
                         });

// What the lost-punch file keeps of the clock's serial under lines no
// capture takes, as the session says it after the download, comes from the
// read that took the clock's own lines back: it is what the file holds once
// the capture took them out of it, or put its lines there. Of two clocks of
// the serial, what is kept under the other's line is the other's; under a
// line no configured clock has, either's.
TEST_F(Camino, the_capture_tells_from_its_read_the_lost_lines_no_capture_takes) {
  const std::string propia = "07777 13/06/24 08:00   123 20", ajena = "07777 13/06/24 08:00   456 20";
  const std::string archivo = propia + "\r\n" + ajena + "\r\n*00123\tL2\r\n" + kLinea3 + "\r\n" + kLinea4 +
                              "\r\n*00123\tL9\r\n" + kLinea3 + "\r\n";
  for (const bool compartido : {false, true})
    for (const bool escribe : {true, false}) {
      SCOPED_TRACE(std::string(compartido ? "shared" : "alone") + (escribe ? "" : ", punch file failing"));
      CapturaReloj c = Captura(true, {kLinea1, kLinea2});
      c.sinBorrar = RelojSinBorrar("00123");
      c.sinBorrar.linea = "L1";
      if (compartido) c.sinBorrar.otras = {"L2"};
      ep.Escribir("Perdidas.txt", archivo);
      std::error_code ec;
      std::filesystem::remove_all(ep.entorno.Archivo("FICHADAS.TXT"), ec);
      if (!escribe) std::filesystem::create_directory(ep.entorno.Archivo("FICHADAS.TXT"));

      const ResultadoCaptura r = AsegurarCaptura(cx, c);
      ASSERT_TRUE(r.seguro);
      ASSERT_EQ(r.enPerdidas, !escribe);
      EXPECT_EQ(ep.Leer("Perdidas.txt").find(propia) != std::string::npos, !escribe);
      std::vector<PerdidasDeOtraLinea> dichas = {{"L9", 1}};
      if (!compartido) dichas.insert(dichas.begin(), {"L2", 2});
      ASSERT_TRUE(r.perdidasSinDueno.has_value());
      EXPECT_EQ(*r.perdidasSinDueno, dichas);
      EXPECT_EQ(PerdidasSinDueno(ep.entorno, c.sinBorrar), dichas);
      ASSERT_TRUE(BorradoConfirmado(ep.entorno, c.sinBorrar));
    }
  // Without a file to read, the capture tells nothing: it is read then.
  std::filesystem::remove(ep.entorno.Archivo("Perdidas.txt"));
  std::filesystem::remove_all(ep.entorno.Archivo("FICHADAS.TXT"));
  EXPECT_FALSE(AsegurarCaptura(cx, Captura(true, {kLinea1})).perdidasSinDueno.has_value());
}

}  // namespace
}  // namespace vw

namespace vw {
namespace {

FichadaLeida Leida(const std::string& identidad) { return {identidad, identidad, identidad, "", ""}; }

// The saved punches a clock may keep after an erase (A to D, in its
// order), against the punches a later read gives first: the clock kept a
// run of them that ends with the last, and the read gives as much of it as
// it holds.
TEST(QuedadasAlComienzo, finds_the_run_the_clock_kept_however_much_of_it_the_read_gives) {
  struct Caso {
    const char* nombre;
    std::vector<std::string> leidas;
    std::vector<bool> anteriores;  // of A to D
    int esperadas;
    int dudosas;  // punches more a refused run would have skipped: written
  };
  const std::vector<bool> todas(4, true);
  for (const Caso& c : {Caso{"kept all, read all and a new one", {"A", "B", "C", "D", "E"}, todas, 4, 0},
                        Caso{"kept all, a shorter read", {"A", "B"}, todas, 2, 0},
                        Caso{"kept the last two and a new one", {"C", "D", "E"}, todas, 2, 0},
                        Caso{"kept the last two, a shorter read", {"C"}, todas, 1, 0},
                        Caso{"kept none", {"E", "F"}, todas, 0, 0},
                        Caso{"not a run that ends with the last", {"B", "D"}, todas, 0, 0},
                        Caso{"the last one made as the read began", {"D", "E"}, {true, true, true, false}, 0, 1},
                        Caso{"made as the read began, kept from earlier", {"C", "D"}, {true, true, true, false}, 2,
                             0},
                        Caso{"the last two set back over", {"C", "D", "E"}, {true, true, false, false}, 0, 2}}) {
    SCOPED_TRACE(c.nombre);
    std::vector<FichadaQuedada> quedadas;
    const char* nombres[] = {"A", "B", "C", "D"};
    for (size_t i = 0; i < 4; ++i) quedadas.push_back({ResumenFichada(Leida(nombres[i])), c.anteriores[i]});
    std::vector<FichadaLeida> leidas;
    for (const std::string& l : c.leidas) leidas.push_back(Leida(l));
    int dudosas = -1;
    EXPECT_EQ(QuedadasAlComienzo(quedadas, leidas, dudosas), c.esperadas);
    EXPECT_EQ(dudosas, c.dudosas);
  }
}

// A punch against the clock's own time as the read began, both without a
// year: before it, or, dated later in the calendar by more than half a
// year, last year's, and dated earlier by more than half a year, next
// year's (a clock set back across the new year); never one made in that
// very minute or after it, whatever the PC's date would make of it.
TEST(HechaAntes, compares_in_the_clock_own_terms) {
  struct Caso {
    const char* sello;
    const char* reloj;
    bool antes;
  };
  for (const Caso& c : {Caso{"12142358", "12150001", true}, Caso{"12150001", "12150001", false},
                        Caso{"12150002", "12150001", false}, Caso{"12312359", "01010005", true},
                        Caso{"01010005", "01010005", false}, Caso{"02010000", "01150000", false},
                        Caso{"06140800", "12150001", true}, Caso{"", "12150001", false},
                        Caso{"12142358", "", false}, Caso{"01010001", "12312359", false},
                        Caso{"03010001", "02282359", false}}) {
    SCOPED_TRACE(std::string(c.sello) + " " + c.reloj);
    FichadaLeida f = Leida("x");
    f.sello = c.sello;
    EXPECT_EQ(HechaAntes(f, c.reloj), c.antes);
  }
  // Without a stamp, the line's date and time stand for it.
  EXPECT_TRUE(HechaAntes(Leida("01234 14/12/24 23:58   123 20"), "12150001"));
  EXPECT_FALSE(HechaAntes(Leida("01234 15/12/23 00:01   123 20"), "12150001"));
}

// A clock set to a time: the saved punches its record keeps that it can
// make again from that time on (made at that minute or after it) no longer
// count as made before their read, so that one equal to them is written,
// not skipped. A punch whose stamp is known is judged by it; of the others
// only a set back from the clock's time as the session found it can make
// them again, and a set of unknown direction may.
TEST(PuestaEnHoraSinBorrar, marks_the_kept_punches_the_clock_can_make_again) {
  struct Caso {
    const char* nombre;
    std::string hora;
    std::string relojAntes;
    bool conocidas;
    std::vector<bool> anteriores;  // of the four kept punches, after the set
  };
  // Kept punches stamped 02:14, 02:15, 02:16 and 02:17 of 15 June; the last
  // was made as the read began (never counted as made before it).
  const char* sellos[] = {"06150214", "06150215", "06150216", "06150217"};
  for (const Caso& c : {Caso{"set back three minutes", "06150213", "06150217", true, {false, false, false, false}},
                        Caso{"set back over the last one", "06150216", "06150217", true, {true, true, false, false}},
                        Caso{"set forward", "06150220", "06150217", true, {true, true, true, false}},
                        Caso{"back across the new year", "12312359", "01010001", true, {false, false, false, false}},
                        Caso{"stamps unknown, set back", "06150216", "06150217", false, {false, false, false, false}},
                        Caso{"stamps unknown, set forward", "06150220", "06150217", false, {true, true, true, false}},
                        Caso{"stamps unknown, the same minute", "06150217", "06150217", false,
                             {true, true, true, false}},
                        Caso{"stamps and clock unknown", "06150220", "", false, {false, false, false, false}}}) {
    SCOPED_TRACE(c.nombre);
    EntornoPrueba ep;
    std::vector<FichadaLeida> leidas;
    FichadasSinBorrar r;
    r.serie = "00123";
    for (size_t i = 0; i < 4; ++i) {
      FichadaLeida f = Leida(std::string("punch ") + sellos[i]);
      f.sello = c.hora == "12312359" ? std::string("0101000") + std::to_string(i) : sellos[i];
      leidas.push_back(f);
      r.quedadas.push_back({ResumenFichada(f), i < 3});
    }
    ASSERT_TRUE(GuardarSinBorrar(ep.entorno, r));
    EXPECT_TRUE(PuestaEnHoraSinBorrar(ep.entorno, "00123", c.hora, c.relojAntes,
                                      c.conocidas ? leidas : std::vector<FichadaLeida>{}));
    const auto guardado = SinBorrarDe(ep.entorno, "00123");
    ASSERT_TRUE(guardado);
    std::vector<bool> anteriores;
    for (const FichadaQuedada& q : guardado->quedadas) anteriores.push_back(q.anterior);
    EXPECT_EQ(anteriores, c.anteriores);
  }
  // A record of no clock on its line (loose) may be this clock's: its kept
  // punches are marked as well when the time goes back, its own are.
  {
    EntornoPrueba ep;
    RelojSinBorrar reloj("00123");
    reloj.linea = "IP^^127.0.0.1:3001";
    ContenidoSinBorrar c;
    for (const bool suelto : {false, true}) {
      FichadasSinBorrar r;
      r.serie = "00123";
      r.linea = suelto ? "" : reloj.linea;
      r.suelto = suelto;
      r.quedadas.push_back({ResumenFichada(Leida(suelto ? "suelta" : "propia")), true});
      c.registros.push_back(r);
    }
    ASSERT_TRUE(CrearCarpetaSinBorrar(ep.entorno.Archivo(std::string(kCarpetaSinBorrar))));
    ASSERT_TRUE(EscribirLineas(ep.entorno.Archivo(ArchivoSinBorrar("00123")), LineasSinBorrar(c)));
    EXPECT_TRUE(PuestaEnHoraSinBorrar(ep.entorno, reloj, "06150216", "06150217", {}));
    const std::vector<FichadasSinBorrar> despues = LeerSinBorrar(ep.entorno);
    ASSERT_EQ(despues.size(), 2u);
    for (const FichadasSinBorrar& r : despues) EXPECT_FALSE(r.quedadas.at(0).anterior) << r.suelto;
  }
  // A clock without a record, and a time command read for its time.
  EntornoPrueba ep;
  EXPECT_TRUE(PuestaEnHoraSinBorrar(ep.entorno, "00123", "06150213", "", {}));
  EXPECT_FALSE(SinBorrarDe(ep.entorno, "00123"));
  EXPECT_EQ(HoraDeComando("12406156021300"), "06150213");
  EXPECT_EQ(HoraDeComando("W8700FF00"), "");
}

}  // namespace
}  // namespace vw
