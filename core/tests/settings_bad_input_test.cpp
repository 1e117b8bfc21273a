// Damaged or hand-edited settings files: read as far as they make sense,
// never a crash, and never written back with less than they held.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/settings_escape.h"
#include "core/tests/settings_test_support.h"

namespace vw {
namespace {

using prueba::Fixture;
using prueba::Programa;

// Every non-empty line of the file read is still a line of the file
// written (an entry may come back protected by one leading blank).
void NadaPerdido(const std::string& leido, const std::string& escrito) {
  const auto salida = PartirLineas(escrito);
  for (const auto& linea : PartirLineas(leido)) {
    if (linea.empty()) continue;
    const bool esta = std::find(salida.begin(), salida.end(), linea) != salida.end() ||
                      std::find(salida.begin(), salida.end(), ProtegerEntrada(linea)) != salida.end();
    EXPECT_TRUE(esta) << "line lost: " << linea;
  }
}

struct Resultado {
  std::unique_ptr<Programa> p = std::make_unique<Programa>();
  ResultadoLectura lectura;
  std::string escrito;
};

Resultado LeerYGrabar(const std::string& contenido) {
  Resultado r;
  r.p->Ini(contenido);
  r.lectura = r.p->Cargar();
  EXPECT_TRUE(r.lectura.leido) << r.lectura.motivo;
  EXPECT_TRUE(r.p->Guardar().ok);
  r.escrito = r.p->Ini();
  return r;
}

TEST(SettingsBadInput, truncated_file_keeps_what_it_held) {
  const auto original = Fixture("settings", "truncated.ini");
  auto r = LeerYGrabar(original);
  const auto& v = r.p->ajustes();
  EXPECT_EQ(v.MensajesReloj[4], "FUERA DE HORARIO");
  EXPECT_EQ(v.MensajesReloj[5], "HO");  // cut in the middle of the line
  EXPECT_EQ(v.TablaEmpresas[3], "Panader\xED" "a \xD1" "and\xFA\\Casa central\\Emples02.dat");
  EXPECT_EQ(v.ComunicacionesProgramadas[0], "");  // never reached
  NadaPerdido(original, r.escrito);
}

TEST(SettingsBadInput, unknown_sections_and_keys_are_kept_where_they_were) {
  const auto original = Fixture("settings", "unknown_sections.ini");
  auto r = LeerYGrabar(original);
  const auto& v = r.p->ajustes();
  EXPECT_EQ(v.MaxIntentos, 4);
  EXPECT_TRUE(r.p->estado->EjecucionAutomatica);
  EXPECT_EQ(r.p->estado->IdiomaActual, 1);
  // The unknown section's lines are not taken into the section before it.
  EXPECT_EQ(v.ModelosPorSerie[1], "00012=VORN");
  EXPECT_EQ(v.ModelosPorSerie[2], "");
  EXPECT_FALSE(r.lectura.avisos.empty());
  NadaPerdido(original, r.escrito);
  EXPECT_EQ(r.escrito.rfind("; editado a mano el 3/4\r\n[Autom\xE1tico]\r\n", 0), 0u);
  EXPECT_NE(r.escrito.find("[Procesos]\r\n"), std::string::npos);
  EXPECT_NE(r.escrito.find("Zoom= 3\r\n\r\n[Idioma]"), std::string::npos);
  EXPECT_NE(r.escrito.find("[Idioma]\r\nPT\r\n\r\n[Extra]\r\nclave=valor\r\notra=2\r\n\r\n[Procesos]"),
            std::string::npos);
  EXPECT_NE(r.escrito.find("[Firmware]\r\n00012=VORN\r\n\r\n[Otra secci\xF3n]\r\nx=1\r\n\r\n"),
            std::string::npos);

  // Written and read again, nothing moves any more.
  Programa otra;
  otra.Ini(r.escrito);
  ASSERT_TRUE(otra.Cargar().leido);
  ASSERT_TRUE(otra.Guardar().ok);
  EXPECT_EQ(otra.Ini(), r.escrito);
}

TEST(SettingsBadInput, stray_bytes_are_kept_as_they_are) {
  const auto original = Fixture("settings", "stray_bytes.ini");
  auto r = LeerYGrabar(original);
  const auto& v = r.p->ajustes();
  EXPECT_EQ(v.MaxIntentos, 5);
  EXPECT_EQ(v.RTimerRS, 4);
  EXPECT_EQ(v.RetencionReportes, std::string("Na\0da\xFF", 6));
  EXPECT_EQ(v.ModelosPorSerie[2], std::string("\xFE\xFF\0\x01garbage", 11));
  EXPECT_EQ(v.ModelosPorSerie[3], "00034=PX");
  EXPECT_EQ(v.ModelosPorSerie[4], "solo CR");  // a lone CR ends a line
  EXPECT_EQ(v.ComunicacionesProgramadas[0], "08:00 : 1");
  NadaPerdido(original, r.escrito);
}

TEST(SettingsBadInput, separators_where_none_belong_lose_nothing) {
  const auto original = Fixture("settings", "misplaced_separators.ini");
  auto r = LeerYGrabar(original);
  const auto& v = r.p->ajustes();
  // An empty line ends the section; what follows it is kept, not used.
  EXPECT_EQ(v.ModelosPorSerie[1], "00012=VORN");
  EXPECT_EQ(v.ModelosPorSerie[2], "");
  EXPECT_EQ(v.MensajesReloj[1], "HOLA");
  EXPECT_EQ(v.MensajesReloj[2], "");
  EXPECT_EQ(v.MensajesReloj[3], "CHAU");
  EXPECT_EQ(v.TablaCambioCodigos.Cantidad(), 1);
  EXPECT_EQ(v.TitulosHuella[1], "Nombre");
  EXPECT_EQ(v.ComunicacionesProgramadas[0], "08:00 : 1");
  NadaPerdido(original, r.escrito);
  EXPECT_NE(r.escrito.find("[Firmware]\r\n00012=VORN\r\n\r\n00034=PX\r\n\r\n"), std::string::npos);
}

TEST(SettingsBadInput, very_long_lines_read_and_write_back_whole) {
  const std::string programa(1 << 20, 'p');
  const std::string desconocida(200000, 'x');
  const std::string original = "[SchedulP]\r\n" + programa + "\r\n\r\n[Larga]\r\n" + desconocida +
                               "\r\n\r\n";
  auto r = LeerYGrabar(original);
  EXPECT_EQ(r.p->ajustes().ProgramasDependientes[1], programa);
  NadaPerdido(original, r.escrito);
}

TEST(SettingsBadInput, any_sequence_of_bytes_reads_without_failing) {
  // Bytes from a fixed generator: brackets, line ends, keys and noise.
  const std::string_view piezas[] = {
      "[",         "]",         "\r",         "\n",         "\r\n",      "=",
      ":",         "[Mensajes]", "[Huellas]", "TituloH",    "[Autom\xE1tico]", "Intentos=",
      "\xC3",      "\xA1",      "\xEF\xBB\xBF", "99",         "[Ch_Code]", "[ComedorValues]",
      std::string_view("\0", 1), " ",  "\xFF",      "[Empresas]", "x",         "05:"};
  uint32_t semilla = 12345;
  for (int vuelta = 0; vuelta < 200; ++vuelta) {
    std::string contenido;
    for (int i = 0; i < 60; ++i) {
      semilla = semilla * 1103515245u + 12345u;
      contenido += piezas[(semilla >> 16) % std::size(piezas)];
    }
    Programa p;
    p.Ini(contenido);
    ASSERT_TRUE(p.Cargar().leido);
    ASSERT_TRUE(p.Guardar().ok);
    // What was written reads back to a fixed point.
    const auto primero = p.Ini();
    ASSERT_TRUE(LoadParametrosIni(*p.estado, p.entorno(), p.selector).leido);
    ASSERT_TRUE(p.Guardar().ok);
    EXPECT_EQ(p.Ini(), primero) << "round " << vuelta;
  }
}

}  // namespace
}  // namespace vw
