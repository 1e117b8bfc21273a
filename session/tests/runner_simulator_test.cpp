// The runner over the real clock dialogue and the clock simulator: a clock
// that does not answer in the first pass is retried and read in the second,
// and the report and the failures log say what happened.
#include <gtest/gtest.h>

#include "config/clocks_file.h"
#include "platform/runtime.h"
#include "session/runner_communicator.h"
#include "session/tests/runner_over_simulator.h"
#include "session/tests/session_fixture.h"

namespace vw {
namespace {

using sim::Modelo;

std::vector<sim::Fichada> Fichadas(int n, uint64_t primera) {
  std::vector<sim::Fichada> f;
  for (int i = 0; i < n; ++i) f.push_back(Fichada(primera + i, 2024, 6, 14, 8, i));
  return f;
}

// Forwards to the real communicator and lets the test act after each clock.
struct Observado : ComunicadorEquipo {
  ComunicadorDialogo& real;
  std::function<void(int)> despues;
  explicit Observado(ComunicadorDialogo& r) : real(r) {}
  Comunicacion Comunicar(int indice) override {
    Comunicacion c = real.Comunicar(indice);
    if (despues) despues(indice);
    return c;
  }
  void Abortar() override { real.Abortar(); }
  void OlvidarLinea() override { real.OlvidarLinea(); }
};

TEST(CorridaConSimulador, a_silent_clock_is_retried_and_read_and_only_the_last_pass_is_reported) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Kora, "00321", Fichadas(5, 1000)), Reloj(Modelo::Kora, "00322", Fichadas(3, 2000))});
  ASSERT_TRUE(GrabarConfiguracionesGuardadas(p.config).Ok());
  p.sim.CambiarFallas("00322", [](sim::FallasReloj& f) { f.silencio = -1; });

  CorridaSimulada c(p, 3);
  ComunicadorDialogo real(*p.enlace, p.sesion, p.vista, p.escritor, p.servicios);
  Observado comunicador(real);
  comunicador.despues = [&](int n) {
    if (n == 2) p.sim.CambiarFallas("00322", [](sim::FallasReloj& f) { f.silencio = 0; });
  };
  ASSERT_TRUE(c.Correr(comunicador));
  const CorridaSesion& corrida = *c.corrida;

  EXPECT_EQ(corrida.Fase(), FaseCorrida::Cerrada);
  EXPECT_EQ(corrida.IntentoActual(), 2);
  EXPECT_EQ(p.Lineas("VORN.TXT").size(), 8u);
  EXPECT_TRUE(p.Datos("00321").fichadas.empty());
  EXPECT_TRUE(p.Datos("00322").fichadas.empty());

  const auto log = LeerLineas(p.ep.entorno.Archivo(kArchivoRegistroFallas)).value();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("No comunica con 00322: Planta"), std::string::npos);
  const std::string historia = p.ep.Leer("Reportes.his");
  EXPECT_EQ(historia.find("Registrador: 00321"), std::string::npos);
  EXPECT_NE(historia.find("Registrador: 00322"), std::string::npos);
  EXPECT_NE(historia.find("Cantidad de registraciones leidas        : 3"), std::string::npos);
  EXPECT_EQ(c.vista.fallasMostradas, 1);
  EXPECT_EQ(p.estado.RelojConectado, 0);
}

// The operator cancels the read at its eighth record: the clock keeps its
// punches, the history holds those read, and the report says how many.
TEST(CorridaConSimulador, a_read_cancelled_midway_reports_what_it_read) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Kora, "00321", Fichadas(20, 1000))});
  ASSERT_TRUE(GrabarConfiguracionesGuardadas(p.config).Ok());
  // The transfer indicator moves once a record.
  struct VistaContada : VistaSesionGrabada {
    std::function<void()> octavo;
    int registros = 0;
    void PasanDatos(int64_t, int, int) override {
      if (++registros == 8 && octavo) octavo();
    }
  } vista;
  CorridaSimulada c(p, 1);
  ComunicadorDialogo comunicador(*p.enlace, p.sesion, vista, p.escritor, p.servicios);
  vista.octavo = [&comunicador] { comunicador.Abortar(); };
  ASSERT_TRUE(c.Correr(comunicador));

  EXPECT_EQ(p.Datos("00321").fichadas.size(), 20u);
  const size_t leidas = p.Historico().size();
  EXPECT_GE(leidas, 8u);
  EXPECT_LT(leidas, 20u);
  const std::string historia = p.ep.Leer("Reportes.his");
  EXPECT_NE(historia.find("Cantidad de registraciones leidas        : " + std::to_string(leidas) + "\r\n"),
            std::string::npos)
      << historia;
  EXPECT_NE(historia.find("abandonado por el operador durante la lectura"), std::string::npos) << historia;
}

}  // namespace
}  // namespace vw
