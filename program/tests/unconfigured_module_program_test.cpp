// A clock behind an Ethernet module whose module holds a serial no clock
// of VornW.cfg has (the module was replaced or reprogrammed), and another
// clock after it. A capture nobody at the PC started (the scheduler's, the
// automatic start of "/SOLOHACER=") asks nobody whether to go on with that
// module: the question would hold the capture, and every clock after it,
// until somebody came. It answers No itself, says so with the module's
// serial in the report and the failures log, and goes on to the next
// clock. A session from the menu still asks.
#include <QPointer>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "program/tests/clocks_in_program.h"

namespace vw::prueba {
namespace {

enum class Origen { Programada, Automatica, Menu };

struct Caso {
  const char* nombre;
  Origen origen;
  const char* anfitrion;  // the TCP addresses of the test, their last number aside
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

struct ModuloNoConfigurado : RelojesEnPrograma, ::testing::TestWithParam<Caso> {
  void TearDown() override { Terminar(); }

  // The questions about a module put to the operator so far.
  std::vector<std::string> Preguntas() {
    std::vector<std::string> r;
    for (const auto& q : p->dialogos.preguntas)
      if (q.texto.find(T()[388]) == 0) r.push_back(q.texto);
    return r;
  }
};

TEST_P(ModuloNoConfigurado, a_capture_nobody_started_asks_nothing_and_goes_on_to_the_next_clock) {
  const Caso& c = GetParam();
  // Record 1 configured "99999" behind a module that holds 00857; record
  // 2 a clock of its own, 00858.
  Equipo modulo{sim::Modelo::Vorn, "00857"};
  modulo.modulo = true;
  modulo.configurada = "99999";
  Equipo otro{sim::Modelo::Kora, "00858"};
  // The automatic start counts 11 seconds down before its first clock.
  if (c.origen == Origen::Automatica) argumentos = {"/SOLOHACER=6"};
  ASSERT_NO_FATAL_FAILURE(Iniciar(Via::Separadas, c.anfitrion, {modulo, otro}));
  for (const char* serie : {"00857", "00858"})
    for (uint64_t tarjeta : {500, 501, 502})
      ASSERT_TRUE(simulador.AgregarFichada(serie, sim::Fichada{tarjeta, 2024, 6, 14, 8, 0, "20"}));
  // A box still asked (from the menu) is answered No.
  p->aplicacion->programa().shell.ajustes.MaxIntentos = 1;  // one pass: no retry of the failed clock
  p->dialogos.respuestas = {Respuesta::No};

  QPointer<VentanaComunica> sesion;
  switch (c.origen) {
    case Origen::Programada:
      p->aplicacion->planificador().ComunicarProgramada(1);
      sesion = Abierta<VentanaComunica>();
      break;
    case Origen::Automatica:
      // Opened by the start-up itself.
      sesion = Abierta<VentanaComunica>();
      break;
    case Origen::Menu:
      sesion = AbrirSesion();
      ASSERT_FALSE(sesion.isNull());
      sesion->BotonAccionar()->click();
      break;
  }
  ASSERT_FALSE(sesion.isNull());
  ASSERT_TRUE(p->Esperar([&] { return sesion.isNull() || sesion->Terminada(); }, 120000));

  // The next clock was read and erased; the one behind the module was not.
  ASSERT_NO_FATAL_FAILURE(LeidasYBorradas("00858", 3));
  EXPECT_EQ(simulador.Datos("00857")->fichadas.size(), 3u);
  EXPECT_EQ(simulador.Datos("00857")->borrados, 0);

  const std::string historia = p->Leer("Reportes.his");
  const std::string fallas = p->Leer("FaultLog.log");
  const std::string modulo00857 = "el m\xF3" "dulo informa el n\xFAmero de serie 00857, que no est\xE1 configurado";
  EXPECT_NE(historia.find(modulo00857), std::string::npos) << historia;
  EXPECT_NE(fallas.find(modulo00857), std::string::npos) << fallas;
  const std::string sinPreguntar = "no se pregunt\xF3 si seguir con \xE9l porque la captura es programada";
  if (c.origen == Origen::Menu) {
    EXPECT_EQ(Preguntas(), std::vector<std::string>{T()[388] + "00857" + T()[389]});
    EXPECT_EQ(historia.find(sinPreguntar), std::string::npos) << historia;
  } else {
    EXPECT_EQ(Preguntas(), std::vector<std::string>{});
    EXPECT_NE(historia.find(sinPreguntar), std::string::npos) << historia;
    EXPECT_NE(fallas.find(modulo00857 + ": " + sinPreguntar), std::string::npos) << fallas;
  }
}

INSTANTIATE_TEST_SUITE_P(Origenes, ModuloNoConfigurado,
                         ::testing::Values(Caso{"programada", Origen::Programada, "127.0.97."},
                                           Caso{"solohacer", Origen::Automatica, "127.0.98."},
                                           Caso{"menu", Origen::Menu, "127.0.99."}),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace vw::prueba
