// A record of punches saved from a clock whose erase the clock
// acknowledged holds nothing that can be written twice: it is kept loose
// only while another clock known to report its serial may be its own (lines
// swapped). Each session runs through the runner, from the clocks file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "config/clocks_file.h"
#include "config/configured_clock.h"
#include "platform/text_file.h"
#include "punches/unerased_record.h"
#include "punches/unerased_record_file.h"
#include "session/tests/two_clocks_site.h"

namespace vw {
namespace {

using namespace prueba::sitio;

// The drop notes of a session's results.
std::vector<NotaSesion> Descartes(const std::vector<ResultadoEquipo>& resultados) {
  std::vector<NotaSesion> d;
  for (const ResultadoEquipo& r : resultados)
    for (const NotaSesion& n : r.avisos)
      if (n.clave == Nota::SinBorrarSueltoDescartado) d.push_back(n);
  return d;
}

// The failures log's lines that tell a record was dropped.
size_t DescartesEnFallas(const Sitio& s) {
  const std::vector<std::string> lineas = s.p.Lineas(std::string(kArchivoRegistroFallas));
  return static_cast<size_t>(std::count_if(lineas.begin(), lineas.end(), [](const std::string& l) {
    return l.find("se descart\xF3 el registro") != std::string::npos;
  }));
}

// The records of the serial's file whose clock acknowledged their erase
// and that are no configured clock's own (loose).
size_t SueltosAcusados(const Sitio& s) {
  size_t n = 0;
  for (const FichadasSinBorrar& r : LeerSinBorrar(s.p.ep.entorno)) n += r.suelto && r.borradoAcusado ? 1 : 0;
  return n;
}

// Clock record 2 is the one the program adds before its clock is installed
// (or the first start's): serial "_____", on a line with no clock.
void SinSerieNiReloj(Sitio& s) {
  s.Cable(2, 0);
  s.p.config.ConfiguracionArchivo[2][campo::NumeroSerie] = std::string(kSerieDesconocida);
  s.p.config.Configuracion[2] = s.p.config.ConfiguracionArchivo[2];
  ASSERT_TRUE(GrabarConfiguraciones(s.p.config).Ok());
}

// What an earlier version left in the serial's file after session 1 of
// such a site: eight records of A's line that A had acknowledged the erase
// of, loose, waiting for the clock of unknown serial to show it does not
// hold them.
void SueltosDeUnaVersionAnterior(Sitio& s) {
  const std::filesystem::path ruta = s.p.ep.entorno.Archivo(ArchivoSinBorrar("00888"));
  ContenidoSinBorrar c = InterpretarSinBorrar(LeerLineas(ruta).value_or(std::vector<std::string>{}));
  const std::string lineaDeA = LeerReloj(s.p.config.ConfiguracionArchivo[1]).linea;
  for (int i = 1; i <= 8; ++i) {
    FichadasSinBorrar r;
    r.serie = "00888";
    r.resumen = ResumenBytes("");
    r.quedadas = {{ResumenBytes(std::to_string(i)), true}};
    r.suelto = true;
    r.sueltoDe = lineaDeA;
    r.sueltoDesde = "2024061" + std::to_string(i) + "090000";
    r.vistoPor = {lineaDeA};
    r.borradoPropio = r.borradoAcusado = true;
    c.registros.push_back(r);
  }
  ASSERT_TRUE(EscribirLineas(ruta, LineasSinBorrar(c)));
}

// A (00888) beside a clock of unknown serial that is never reached, for 12
// sessions, each with a new punch on A: A's record of the session before,
// whose erase it acknowledged, is its own (no other clock is known to report
// its serial), and goes; none is kept loose, none is said dropped, and the
// trace does not call it possibly another's. Also after A's first 8 erase
// answers were lost: the 8 records those leave stay, and no record after
// them is dropped or said. And such records an earlier version kept loose
// go at A's next read, unsaid.
TEST(RegistroAcusado, beside_a_clock_of_unknown_serial_never_reached_nothing_is_said_dropped) {
  struct Caso {
    const char* nombre;
    int perdidas;    // sessions whose erase answer is lost, from the first
    bool anteriores;  // after session 1, what an earlier version left
  };
  for (const Caso& caso : {Caso{"every erase answered", 0, false}, Caso{"the first 8 erase answers lost", 8, false},
                           Caso{"records an earlier version kept loose", 0, true}}) {
    SCOPED_TRACE(caso.nombre);
    Sitio s(kCaminos[1], "00888", "00888");
    ASSERT_NO_FATAL_FAILURE(SinSerieNiReloj(s));
    for (int sesion = 1; sesion <= 12; ++sesion) {
      SCOPED_TRACE(sesion);
      if (sesion > 1) s.Fichar(1, 1);
      if (sesion == 2 && caso.anteriores) {
        ASSERT_NO_FATAL_FAILURE(SueltosDeUnaVersionAnterior(s));
        ASSERT_EQ(SueltosAcusados(s), 8u);
      }
      if (sesion <= caso.perdidas) s.alBorrar = {{1, AlBorrar::HechoSinRespuesta}};
      const std::vector<ResultadoEquipo> r = s.Sesion();
      ASSERT_EQ(r.size(), 2u);
      EXPECT_TRUE(r[0].ok) << TextoNota(r[0].motivo, 0);
      if (sesion > caso.perdidas) SinDobles(r[0], 0);
      EXPECT_TRUE(Descartes(r).empty()) << TextoNota(Descartes(r).front(), 0);
      EXPECT_EQ(SueltosAcusados(s), 0u);
      EXPECT_LE(LeerSinBorrar(s.p.ep.entorno).size(), static_cast<size_t>(1 + std::min(sesion - 1, caso.perdidas)));
    }
    EXPECT_EQ(DescartesEnFallas(s), 0u);
    // Said of the records whose erase went unacknowledged alone.
    const std::vector<std::string> traza = s.p.Lineas("Trace.Txt");
    EXPECT_EQ(std::count_if(traza.begin(), traza.end(),
                            [](const std::string& l) { return l.find("se conserva sin l\xEDnea") != std::string::npos; }),
              caso.perdidas);
    s.CadaTarjetaUnaVez(kDeA + 11);
  }
}

}  // namespace
}  // namespace vw
