// The records of a serial's file whose clock is not known are kept while
// their clock may come back, but not without end: past the bound, those
// whose clock acknowledged the erase of their punches and said it held none
// after it go first, with a trace line alone, then the oldest, each said
// with how many of its punches may come back: all of a record whose erase
// no clock acknowledged, as many as its clock said it still held after an
// acknowledged one. The file keeps what is to be said, written with the
// drop, until it is said. One made loose by the very save after an
// acknowledged erase waits for the other clocks of its serial to show
// whether it is theirs.
#include "punches/unerased_loose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"
#include "punches/tests/unerased_record_fixture.h"
#include "punches/unerased_record_file.h"

namespace vw {
namespace {

const std::string kL1 = "IP^^127.0.0.1:3001", kL2 = "IP^^127.0.0.2:3001";

// `acusado`: its clock acknowledged the erase of its punches (it keeps
// `registros` of them to know them by) and said it still held `conservadas`
// records; when none, the clock on line 1 showed it holds none of them.
FichadasSinBorrar Suelto(int registros, const std::string& de, const std::string& desde, bool acusado,
                         int conservadas = 0) {
  FichadasSinBorrar r = RegistroDePrueba("00888", registros);
  r.suelto = true;
  r.sueltoDe = de;
  r.sueltoDesde = desde;
  if (acusado) {
    r.registros = r.enHistorico = r.enArchivo = 0;
    for (int i = 0; i < std::max(registros, 1); ++i) r.quedadas.push_back({std::string(15, 'B') + char('A' + i), true});
    r.borradoPropio = r.borradoAcusado = true;
    if (conservadas > 0) r.conservadas = ConservadasTrasBorrado{conservadas, "06201158", "06201203"};
    else r.vistoPor = {kL1};
  }
  return r;
}

// Clocks A (line 1) and B (line 2) report 00888; A saves. Its serial's file
// is `c` as written, with eight records of no known clock made loose one a
// day (of 11 to 18 punches) when a test asks for them.
struct SueltosSinBorrar : ::testing::Test {
  EntornoPrueba ep;
  RelojSinBorrar a{"00888"};
  ContenidoSinBorrar c;
  SueltosSinBorrar() {
    ep.tiempo.FijarFechaHora(FechaHora{2024, 6, 21, 10, 0, 0});
    a.linea = kL1;
    a.otras = a.deSuSerie = {kL2};
    a.conocido = std::make_shared<ConocidoSinBorrar>();
  }
  void OchoDeDias() {
    for (int dia = 1; dia <= 8; ++dia)
      c.registros.push_back(Suelto(10 + dia, kL2, "202406" + std::to_string(10 + dia) + "120000", false));
  }
  void Escribir() {
    ASSERT_TRUE(CrearCarpetaSinBorrar(ep.entorno.Archivo(std::string(kCarpetaSinBorrar))));
    ASSERT_TRUE(EscribirLineas(ep.entorno.Archivo(ArchivoSinBorrar("00888")), LineasSinBorrar(c)));
  }
  // What A's saves dropped that is still to be said, fewest punches first.
  std::vector<SueltoDescartado> Descartados() {
    std::vector<SueltoDescartado> d = DescartesPorDecir(ep.entorno, a);
    std::sort(d.begin(), d.end(),
              [](const SueltoDescartado& x, const SueltoDescartado& y) { return x.fichadas < y.fichadas; });
    return d;
  }
};

// Clocks A (line 1) and B (line 2) report 00888. Its file holds A's and B's
// own records and ten of no known clock: one of a line no clock has now,
// eight made loose one a day, and one made loose last whose punches A had
// acknowledged the erase of, said it held none of after it and showed it
// does not hold. A's save keeps eight of them: the acknowledged one goes
// first, with a trace line alone, then the one that tells no moment (the
// oldest), kept in the file to be said with its 100 punches, which its
// clock may hold. Said, the file forgets it.
TEST_F(SueltosSinBorrar, past_the_bound_the_acknowledged_ones_go_first_unsaid_then_the_oldest_said) {
  FichadasSinBorrar propioB = RegistroDePrueba("00888", 2);
  propioB.linea = kL2;
  c.registros.push_back(propioB);
  FichadasSinBorrar deOtraLinea = RegistroDePrueba("00888", 100);
  deOtraLinea.linea = "3^9600^";
  c.registros.push_back(deOtraLinea);
  OchoDeDias();
  c.registros.push_back(Suelto(200, kL1, "20240620120000", true));
  // Also when it is not the last made loose.
  std::swap(c.registros[2], c.registros.back());
  ASSERT_NO_FATAL_FAILURE(Escribir());

  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, a, RegistroDePrueba("00888", 1)));
  std::vector<int> quedan;
  for (const FichadasSinBorrar& r : LeerSinBorrar(ep.entorno)) quedan.push_back(r.registros);
  std::sort(quedan.begin(), quedan.end());
  EXPECT_EQ(quedan, (std::vector<int>{1, 2, 11, 12, 13, 14, 15, 16, 17, 18}));
  const std::vector<SueltoDescartado> dichos = Descartados();
  ASSERT_EQ(dichos.size(), 1u);
  EXPECT_EQ(dichos[0].serie, "00888");
  EXPECT_EQ(dichos[0].linea, "3^9600^");
  EXPECT_EQ(dichos[0].fichadas, 100);
  EXPECT_EQ(dichos[0].momento, "20240621100000");
  const std::string trace = ep.Leer("Trace.Txt");
  EXPECT_NE(trace.find("se descarta el registro de 100 fichadas guardadas sin borrar de la l\xEDnea 3^9600^"),
            std::string::npos)
      << trace;
  EXPECT_NE(trace.find("se quita el registro de 200 fichadas guardadas sin borrar de la l\xEDnea " + kL1 +
                       ", cuyo borrado su reloj confirm\xF3"),
            std::string::npos)
      << trace;

  // One more made loose: the oldest of the day ones goes, said beside the
  // one not said yet.
  FichadasSinBorrar nuevo = RegistroDePrueba("00888", 30);
  a.tomado = std::string();
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, a, nuevo));
  quedan.clear();
  for (const FichadasSinBorrar& r : LeerSinBorrar(ep.entorno)) quedan.push_back(r.registros);
  std::sort(quedan.begin(), quedan.end());
  EXPECT_EQ(quedan, (std::vector<int>{1, 2, 12, 13, 14, 15, 16, 17, 18, 30})) << "A's record of 1, loose now";
  const std::vector<SueltoDescartado> ambos = Descartados();
  ASSERT_EQ(ambos.size(), 2u);
  EXPECT_EQ(ambos[0].fichadas, 11);
  EXPECT_EQ(ambos[0].linea, kL2);
  EXPECT_EQ(ambos[1], dichos[0]);

  // Said: the file keeps the records, and no drop.
  ASSERT_TRUE(DescartesDichos(ep.entorno, a, ambos));
  EXPECT_TRUE(Descartados().empty());
  EXPECT_EQ(LeerSinBorrar(ep.entorno).size(), 10u);
}

// Ten records of no known clock: eight made loose one a day, whose erase no
// clock acknowledged; one made loose last whose clock acknowledged the
// erase and said it held none after it; and the oldest, whose clock
// acknowledged it but said it still held one record: the last punch saved,
// whose acknowledgement it may never have seen. A's save keeps eight: the
// one none of whose punches can come back goes first, though the newest,
// with a trace line alone; then the oldest, said with the one punch that
// may come back, not the three it keeps to know it by.
TEST_F(SueltosSinBorrar, one_whose_clock_said_it_held_none_goes_first_and_the_doubt_of_another_is_said_as_its_count) {
  OchoDeDias();
  c.registros.push_back(Suelto(3, kL1, "20240610120000", true, 1));
  c.registros.push_back(Suelto(5, kL1, "20240620120000", true));
  ASSERT_NO_FATAL_FAILURE(Escribir());

  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, a, RegistroDePrueba("00888", 1)));
  std::vector<int> quedan;
  for (const FichadasSinBorrar& r : LeerSinBorrar(ep.entorno)) {
    EXPECT_FALSE(r.borradoAcusado);
    quedan.push_back(r.registros);
  }
  std::sort(quedan.begin(), quedan.end());
  EXPECT_EQ(quedan, (std::vector<int>{1, 11, 12, 13, 14, 15, 16, 17, 18}));
  const std::vector<SueltoDescartado> dichos = Descartados();
  ASSERT_EQ(dichos.size(), 1u);
  EXPECT_EQ(dichos[0].linea, kL1);
  EXPECT_EQ(dichos[0].fichadas, 1);
  const std::string trace = ep.Leer("Trace.Txt");
  EXPECT_NE(trace.find("se quita el registro de 5 fichadas guardadas sin borrar de la l\xEDnea " + kL1 +
                       ", cuyo borrado su reloj confirm\xF3"),
            std::string::npos)
      << trace;
  EXPECT_NE(trace.find("se descarta el registro de 3 fichadas guardadas sin borrar de la l\xEDnea " + kL1),
            std::string::npos)
      << trace;
  EXPECT_NE(trace.find("si ese reloj a\xFAn tiene 1 de ellas"), std::string::npos) << trace;
}

// A record whose clock acknowledged the erase of its punches and that keeps
// none of them (only where a ring's read stood) holds nothing that can be
// written twice: past the bound it goes first, and the trace alone says it.
TEST_F(SueltosSinBorrar, an_acknowledged_record_that_keeps_no_punch_goes_unsaid) {
  OchoDeDias();
  FichadasSinBorrar sinFichadas = Suelto(0, kL1, "20240620120000", true);
  sinFichadas.quedadas.clear();
  sinFichadas.anillo =
      AnilloSinBorrar{0xB000, 0xB000, 0xB010, 6, 1440 * 20, "", "", std::string("\x01\x02\x03\x04", 4)};
  c.registros.push_back(sinFichadas);
  ASSERT_NO_FATAL_FAILURE(Escribir());

  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, a, RegistroDePrueba("00888", 1)));
  EXPECT_TRUE(Descartados().empty());
  EXPECT_EQ(LeerSinBorrar(ep.entorno).size(), 9u) << "A's own and the eight of no known clock";
  const std::string trace = ep.Leer("Trace.Txt");
  EXPECT_NE(trace.find("se quita el registro de 0 fichadas guardadas sin borrar de la l\xEDnea " + kL1 +
                       ", cuyo borrado su reloj confirm\xF3"),
            std::string::npos)
      << trace;
}

// Eight records of no known clock, and A's own, whose erase A acknowledged
// and after which it said it held none. A's read shows it holds none of
// them: its record is made loose, a ninth, and stays past the bound through
// A's session, as B has had no turn to show whether it is its own; in A's
// next session it counts, and goes first, with a trace line alone: none of
// its punches can come back.
TEST_F(SueltosSinBorrar, one_made_loose_after_an_acknowledged_erase_waits_through_the_clock_s_session) {
  OchoDeDias();
  FichadasSinBorrar propio = Suelto(0, kL1, "", true);
  propio.suelto = false;
  propio.sueltoDe.clear();
  propio.vistoPor.clear();
  propio.linea = kL1;
  c.registros.push_back(propio);
  ASSERT_NO_FATAL_FAILURE(Escribir());
  const auto acusados = [&] {
    size_t n = 0;
    for (const FichadasSinBorrar& r : LeerSinBorrar(ep.entorno)) n += r.suelto && r.borradoAcusado ? 1 : 0;
    return n;
  };

  // The read that showed it, and a later save of the same session.
  a.tomado = std::string();
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, a, RegistroDePrueba("00888", 1)));
  a.tomado.reset();
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, a, RegistroDePrueba("00888", 2)));
  EXPECT_EQ(acusados(), 1u);
  EXPECT_EQ(LeerSinBorrar(ep.entorno).size(), 10u);

  // A's next session.
  ep.tiempo.Avanzar(86400 * 1000);
  a.conocido = std::make_shared<ConocidoSinBorrar>();
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, a, RegistroDePrueba("00888", 3)));
  EXPECT_EQ(acusados(), 0u);
  EXPECT_TRUE(Descartados().empty());
  const std::string trace = ep.Leer("Trace.Txt");
  EXPECT_NE(trace.find("se quita el registro de 1 fichadas guardadas sin borrar de la l\xEDnea " + kL1 +
                       ", cuyo borrado su reloj confirm\xF3"),
            std::string::npos)
      << trace;
}

}  // namespace
}  // namespace vw
