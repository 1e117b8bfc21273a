// The records of a serial's file whose clock is not known are kept while
// their clock may come back, but not without end: past the bound, those
// most likely stale go first, then the oldest, and each one that goes is
// said.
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

FichadasSinBorrar Suelto(int registros, const std::string& de, const std::string& desde, bool visto) {
  FichadasSinBorrar r = RegistroDePrueba("00888", registros);
  r.suelto = true;
  r.sueltoDe = de;
  r.sueltoDesde = desde;
  if (visto) r.vistoPor = {kL1};
  return r;
}

// Clocks A (line 1) and B (line 2) report 00888. Its file holds A's and B's
// own records and ten of no known clock: one of a line no clock has now,
// eight made loose one a day, and one made loose last whose punches A had
// acknowledged the erase of and showed it does not hold. A's save keeps
// eight of them: the one A showed goes first, then the one that tells no
// moment (the oldest), and the trace and A's report learn each.
TEST(SueltosSinBorrar, past_the_bound_the_stale_ones_go_first_then_the_oldest_and_each_is_said) {
  EntornoPrueba ep;
  ep.tiempo.FijarFechaHora(FechaHora{2024, 6, 21, 10, 0, 0});
  RelojSinBorrar a("00888");
  a.linea = kL1;
  a.otras = {kL2};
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
  ASSERT_TRUE(CrearCarpetaSinBorrar(ep.entorno.Archivo(std::string(kCarpetaSinBorrar))));
  ASSERT_TRUE(EscribirLineas(ep.entorno.Archivo(ArchivoSinBorrar("00888")), LineasSinBorrar(c)));

  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, a, RegistroDePrueba("00888", 1)));
  std::vector<int> quedan;
  for (const FichadasSinBorrar& r : LeerSinBorrar(ep.entorno)) quedan.push_back(r.registros);
  std::sort(quedan.begin(), quedan.end());
  EXPECT_EQ(quedan, (std::vector<int>{1, 2, 11, 12, 13, 14, 15, 16, 17, 18}));
  ASSERT_EQ(a.conocido->descartados.size(), 2u);
  EXPECT_EQ(a.conocido->descartados[0].linea, "3^9600^");
  EXPECT_EQ(a.conocido->descartados[0].fichadas, 100);
  EXPECT_EQ(a.conocido->descartados[1].linea, kL1);
  EXPECT_EQ(a.conocido->descartados[1].fichadas, 200);
  const std::string trace = ep.Leer("Trace.Txt");
  EXPECT_NE(trace.find("se descarta el registro de 100 fichadas guardadas sin borrar de la l\xEDnea 3^9600^"),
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
