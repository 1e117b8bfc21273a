// A whole session with an MH fingerprint terminal: its punches captured
// like any clock's, its other events filed apart, its events erased only
// once saved, its clock set.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>

#include "fingerprint/commands.h"
#include "fingerprint/mh_terminal.h"
#include "fingerprint/packet.h"
#include "punches/unerased_record.h"
#include "session/tests/killed_child.h"
#include "session/tests/session_fixture.h"

namespace vw {
namespace {

RelojDePrueba TerminalMh(const std::string& serie, int punches, int otros) {
  RelojDePrueba r = Reloj(sim::Modelo::Mh, serie);
  r.c.modulos.resize(1);
  // Every third event is not a punch, while there are such events to make.
  const int total = punches + otros;
  for (int i = 0; i < total; ++i) {
    const bool fichada = i % 3 != 2 || otros-- <= 0;
    r.c.modulos[0].eventos.push_back(
        {static_cast<uint8_t>(fichada ? 39 : 7), {2024, 3, 14, 8 + i % 10, i % 60, 0}, static_cast<uint32_t>(500 + i)});
  }
  return r;
}

class SesionMh : public ::testing::TestWithParam<Via> {};

TEST_P(SesionMh, punches_are_saved_other_events_filed_then_the_terminal_erased_and_set_on_time) {
  SesionPrueba p(GetParam());
  huella::TerminalesMH terminales;
  p.servicios.huellas = &terminales;
  p.sesion.OptConPc = true;
  p.Relojes({TerminalMh("00042", 6, 2)});
  std::size_t historicoAlBorrar = 0;
  p.sim.FijarBitacora([&](const std::string& t) {
    if (t.find("comando 3E") != std::string::npos) historicoAlBorrar = p.Historico().size();
  });
  const ResultadoEquipo r = p.Comunicar();
  ASSERT_TRUE(r.ok) << r.motivo;
  EXPECT_EQ(r.modelo, "MH");
  EXPECT_TRUE(r.borrado);
  EXPECT_EQ(historicoAlBorrar, 6u);
  const auto historico = p.Historico();
  ASSERT_EQ(historico.size(), 6u);
  EXPECT_EQ(historico[0], "0000000500 14/03/24 08:00    42 20");
  // The default layout keeps code 20: every punch is in the punch file.
  EXPECT_EQ(p.Lineas("VORN.TXT").size(), 6u);
  EXPECT_EQ(p.Lineas("EvnFile.txt").size(), 2u);
  EXPECT_EQ(p.Lineas("EvnFile.txt")[0].substr(26), "   42 107");
  const auto d = p.sim.DatosDeModulo("00042");
  EXPECT_TRUE(d->eventos.empty());
  EXPECT_EQ(d->eventosBorrados, 8u);
  ASSERT_EQ(d->puestasEnHora.size(), 1u);
}

TEST_P(SesionMh, a_terminal_falling_silent_mid_read_erases_nothing_and_the_next_session_gets_all) {
  SesionPrueba p(GetParam());
  huella::TerminalesMH terminales;
  p.servicios.huellas = &terminales;
  p.Relojes({TerminalMh("00042", 5, 0)});
  // The terminal falls silent once it was asked for its third event.
  std::atomic<int> pedidos{0};
  p.sim.FijarBitacora([&](const std::string& t) {
    if (t.find("comando 3D") != std::string::npos) ++pedidos;
  });
  p.alBombear = [&] {
    if (pedidos >= 3) p.sim.ConModulo("00042", 0, [](sim::ModuloSimulado& m) { m.Fallas().silencio = -1; });
  };
  const ResultadoEquipo r = p.Comunicar();
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.borrado);
  EXPECT_EQ(p.sim.DatosDeModulo("00042")->eventos.size(), 5u);
  EXPECT_TRUE(p.Lineas("VORN.TXT").empty());

  p.alBombear = nullptr;
  p.sim.ConModulo("00042", 0, [](sim::ModuloSimulado& m) { m.Fallas().silencio = 0; });
  const ResultadoEquipo r2 = p.Comunicar();
  ASSERT_TRUE(r2.ok) << r2.motivo;
  EXPECT_EQ(r2.fichadasLeidas, 5);
  EXPECT_TRUE(p.sim.DatosDeModulo("00042")->eventos.empty());
}

TEST(SesionMhConFalla, a_terminal_reporting_a_memory_fault_is_listed_rehabilitated_and_still_read) {
  SesionPrueba p;
  huella::TerminalesMH terminales;
  p.servicios.huellas = &terminales;
  RelojDePrueba t = TerminalMh("00042", 3, 1);
  t.c.fallasIniciales.errorMemoria = true;
  p.Relojes({t});
  const ResultadoEquipo r = p.Comunicar();
  ASSERT_TRUE(r.ok) << r.motivo;
  EXPECT_EQ(p.Datos("00042").rehabilitaciones, 1);
  // An MH terminal stays on the list of clocks awaiting a restore.
  EXPECT_EQ(p.Lineas("VornWErr.dat"), std::vector<std::string>{"00042"});
  EXPECT_EQ(p.Lineas("00042001.DMP").size(), 15u);  // the header, no memory lines
  EXPECT_EQ(p.Historico().size(), 3u);
  EXPECT_TRUE(p.sim.DatosDeModulo("00042")->eventos.empty());
}

TEST(SesionMhSinAdministracion, without_the_fingerprint_administration_an_mh_clock_fails_and_says_why) {
  SesionPrueba p;
  p.Relojes({TerminalMh("00042", 2, 0)});
  const ResultadoEquipo r = p.Comunicar();
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.motivo.clave, Nota::RelojDeHuella);
  EXPECT_EQ(p.sim.DatosDeModulo("00042")->eventos.size(), 2u);
}

TEST(SesionMhInterrumpida, a_session_killed_between_saving_and_erasing_leaves_each_event_once) {
  enum class Punto { Historico, AntesDelBorrado, BorradoSinRespuesta };
  struct Caso {
    const char* nombre;
    Punto punto;
    bool borrado;  // the terminal erased before the kill
  };
  for (const Caso& c : {Caso{"history written", Punto::Historico, false},
                        Caso{"before the erase", Punto::AntesDelBorrado, false},
                        Caso{"erase sent, not done", Punto::BorradoSinRespuesta, false},
                        Caso{"erase done, no answer", Punto::BorradoSinRespuesta, true}}) {
    SCOPED_TRACE(c.nombre);
    SesionPrueba p;
    huella::TerminalesMH terminales;
    p.servicios.huellas = &terminales;
    // Punches and other events, the last of them no punch.
    p.Relojes({TerminalMh("00042", 4, 2)});
    ASSERT_TRUE(p.sim.ConModulo("00042", 0, [](sim::ModuloSimulado& m) {
      m.AgregarEvento({7, {2024, 3, 14, 17, 30, 0}, 900});
    }));
    const bool muerto = EnProcesoQueMuere([&] {
      if (c.punto == Punto::Historico) p.servicios.escritor.escribir = MorirAlEscribir;
      if (c.punto == Punto::AntesDelBorrado)
        p.vista.alTexto = [](const std::string& t) {
          if (t.rfind("Borrado de", 0) == 0) ::raise(SIGKILL);
        };
      if (c.punto == Punto::BorradoSinRespuesta)
        p.sim.FijarBitacora([](const std::string& t) {
          if (t.find("comando 3E") != std::string::npos) ::raise(SIGKILL);
        });
      p.Comunicar();
    });
    ASSERT_TRUE(muerto);
    if (c.borrado) {
      ASSERT_TRUE(p.sim.ConModulo("00042", 0, [](sim::ModuloSimulado& m) {
        const std::size_t n = m.CantidadEventos();
        m.Recibir(huella::ArmarPaquete({42, huella::comando::BorrarEventos, static_cast<uint32_t>(n), 0, 0}));
      }));
    }
    // The terminal went on: a punch and another event.
    ASSERT_TRUE(p.sim.ConModulo("00042", 0, [](sim::ModuloSimulado& m) {
      m.AgregarEvento({39, {2024, 3, 14, 18, 0, 0}, 901});
      m.AgregarEvento({7, {2024, 3, 14, 18, 5, 0}, 902});
    }));
    p.sim.FijarBitacora({});
    const ResultadoEquipo r = p.Comunicar();
    ASSERT_TRUE(r.ok) << r.motivo;
    EXPECT_TRUE(r.borrado);
    EXPECT_TRUE(p.sim.DatosDeModulo("00042")->eventos.empty());
    // Nothing waits for an erase; after an erase the terminal did not
    // acknowledge, the record of what it saved stays loose, as the terminal
    // on the line may not be the one it is of.
    for (const FichadasSinBorrar& x : LeerSinBorrar(p.ep.entorno)) EXPECT_TRUE(c.borrado && x.suelto);
    // Every punch once in the history and the punch file, every other
    // event once in the events file, none lost.
    for (const auto& [archivo, lineas] :
         std::vector<std::pair<std::string, std::size_t>>{{"ACU/Historic.txt", 5}, {"VORN.TXT", 5}, {"EvnFile.txt", 4}}) {
      auto l = p.Lineas(archivo);
      EXPECT_EQ(l.size(), lineas) << archivo;
      std::sort(l.begin(), l.end());
      EXPECT_EQ(std::adjacent_find(l.begin(), l.end()), l.end()) << archivo;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Vias, SesionMh, ::testing::Values(Via::Memoria, Via::Tcp),
                         [](const auto& i) { return std::string(i.param == Via::Memoria ? "memoria" : "tcp"); });

}  // namespace
}  // namespace vw
