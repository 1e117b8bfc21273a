// The records of a serial's file whose clock is not known are kept while
// their clock may come back, but not without end: past the bound, those
// whose clock acknowledged the erase of their punches go first, without a
// word (nothing of them can be written twice), then the oldest, and each of
// those is said.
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

// `acusado`: its clock acknowledged the erase of its punches, and the clock
// on line 1 showed it holds none of them.
FichadasSinBorrar Suelto(int registros, const std::string& de, const std::string& desde, bool acusado) {
  FichadasSinBorrar r = RegistroDePrueba("00888", registros);
  r.suelto = true;
  r.sueltoDe = de;
  r.sueltoDesde = desde;
  if (acusado) {
    r.registros = r.enHistorico = r.enArchivo = 0;
    r.quedadas.push_back({std::string(64, 'B'), true});
    r.borradoPropio = r.borradoAcusado = true;
    r.vistoPor = {kL1};
  }
  return r;
}

// Clocks A (line 1) and B (line 2) report 00888. Its file holds A's and B's
// own records and ten of no known clock: one of a line no clock has now,
// eight made loose one a day, and one made loose last whose punches A had
// acknowledged the erase of and showed it does not hold. A's save keeps
// eight of them: the acknowledged one goes first, which the trace alone
// tells, then the one that tells no moment (the oldest), which the trace
// and A's report tell.
TEST(SueltosSinBorrar, past_the_bound_the_acknowledged_ones_go_first_unsaid_then_the_oldest_said) {
  EntornoPrueba ep;
  ep.tiempo.FijarFechaHora(FechaHora{2024, 6, 21, 10, 0, 0});
  RelojSinBorrar a("00888");
  a.linea = kL1;
  a.otras = a.deSuSerie = {kL2};
  a.conocido = std::make_shared<ConocidoSinBorrar>();
  ContenidoSinBorrar c;
  FichadasSinBorrar propioB = RegistroDePrueba("00888", 2);
  propioB.linea = kL2;
  c.registros.push_back(propioB);
  FichadasSinBorrar deOtraLinea = RegistroDePrueba("00888", 100);
  deOtraLinea.linea = "3^9600^";
  c.registros.push_back(deOtraLinea);
  for (int dia = 1; dia <= 8; ++dia)
    c.registros.push_back(Suelto(10 + dia, kL2, "202406" + std::to_string(10 + dia) + "120000", false));
  c.registros.push_back(Suelto(200, kL1, "20240620120000", true));
  // Also when it is not the last made loose.
  std::swap(c.registros[2], c.registros.back());
  ASSERT_TRUE(CrearCarpetaSinBorrar(ep.entorno.Archivo(std::string(kCarpetaSinBorrar))));
  ASSERT_TRUE(EscribirLineas(ep.entorno.Archivo(ArchivoSinBorrar("00888")), LineasSinBorrar(c)));

  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, a, RegistroDePrueba("00888", 1)));
  std::vector<int> quedan;
  for (const FichadasSinBorrar& r : LeerSinBorrar(ep.entorno)) quedan.push_back(r.registros);
  std::sort(quedan.begin(), quedan.end());
  EXPECT_EQ(quedan, (std::vector<int>{1, 2, 11, 12, 13, 14, 15, 16, 17, 18}));
  ASSERT_EQ(a.conocido->descartados.size(), 1u);
  EXPECT_EQ(a.conocido->descartados[0].linea, "3^9600^");
  EXPECT_EQ(a.conocido->descartados[0].fichadas, 100);
  const std::string trace = ep.Leer("Trace.Txt");
  EXPECT_NE(trace.find("se descarta el registro de 100 fichadas guardadas sin borrar de la l\xEDnea 3^9600^"),
            std::string::npos)
      << trace;
  EXPECT_NE(trace.find("se quita el registro de 1 fichadas guardadas sin borrar de la l\xEDnea " + kL1 +
                       ", cuyo borrado su reloj confirm\xF3"),
            std::string::npos)
      << trace;

  // One more made loose: the oldest of the day ones goes.
  FichadasSinBorrar nuevo = RegistroDePrueba("00888", 30);
  a.tomado = std::string();
  a.conocido->descartados.clear();
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, a, nuevo));
  quedan.clear();
  for (const FichadasSinBorrar& r : LeerSinBorrar(ep.entorno)) quedan.push_back(r.registros);
  std::sort(quedan.begin(), quedan.end());
  EXPECT_EQ(quedan, (std::vector<int>{1, 2, 12, 13, 14, 15, 16, 17, 18, 30})) << "A's record of 1, loose now";
  ASSERT_EQ(a.conocido->descartados.size(), 1u);
  EXPECT_EQ(a.conocido->descartados[0].fichadas, 11);
  EXPECT_EQ(a.conocido->descartados[0].linea, kL2);
}

}  // namespace
}  // namespace vw
