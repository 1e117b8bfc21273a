// One file fed to both callers of each list sender: the session's step and
// the clocks editor's "Enviar ahora" send a clock the same commands for an
// events file (by commands, or into an NW clock's table) and for a card
// list whatever letters the clock identifies with, and the clock holds
// the same afterwards.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "clockeditor/actions/tests/quick_actions_fixture.h"
#include "session/tests/session_fixture.h"
#include "tools/clocksim/received_lists.h"

namespace vw {
namespace {

using V = std::vector<std::string>;

// What a clock took, and the commands it received from the first one that
// is `primero` on.
struct Recibido {
  V comandos;
  std::map<std::string, V> tarjetas;
  V eventos;    // taken by commands
  V tablaNw;    // an NW clock's events table, read back from its memory
};

Recibido LoQueTiene(const sim::DatosReloj& datos, const std::string& primero, std::optional<std::string> tabla) {
  Recibido r;
  for (const auto& c : datos.comandos)
    if (!r.comandos.empty() || c.texto == primero) r.comandos.push_back(c.texto);
  r.tarjetas = datos.tarjetas;
  r.eventos = datos.eventos;
  if (tabla) r.tablaNw = sim::EventosNwEnMemoria(*tabla);
  return r;
}

struct Caso {
  const char* caso;
  sim::Modelo modelo;
  const char* letras;  // of its identification; "" the model's own
  const char* nombre;  // the file, named both as the card list and the events file
  const char* contenido;
  int64_t paso;        // paso::Tarjetas or paso::Eventos
  V esperados;         // the commands from the file's first on
};

sim::ConfiguracionReloj RelojDe(const Caso& c) {
  sim::ConfiguracionReloj r;
  r.modelo = c.modelo;
  r.serie = "00123";
  r.identificacion = c.letras;
  return r;
}

Recibido PorLaSesion(const Caso& c) {
  SesionPrueba p;
  RelojDePrueba reloj;
  reloj.c = RelojDe(c);
  p.Relojes({reloj});
  p.ep.Escribir(c.nombre, c.contenido);
  for (int campo : {campo::ArchivoExcepcionesCfg, campo::ArchivoEventos}) {
    p.config.ConfiguracionArchivo[1][campo] = c.nombre;
  }
  p.interruptores.HacerTodo = false;
  p.interruptores.SoloHacer = c.paso;
  const ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(r.ok) << r.motivo;
  return LoQueTiene(p.Datos("00123"), c.esperados.at(0), p.sim.Memoria("00123", 0x1A00, 40));
}

Recibido PorEnviarAhora(const Caso& c) {
  AccionesPrueba a({RelojDe(c)});
  a.ep.Escribir(c.nombre, c.contenido);
  const ResultadoAccion r = TrasAvisoAceptado(a.c, [&] {
    return c.paso == paso::Eventos ? EnviarEventos(a.c, 1, c.nombre) : EnviarListaTarjetas(a.c, 1, c.nombre);
  });
  EXPECT_TRUE(r.ok) << r.mensaje;
  return LoQueTiene(*a.sim.Datos("00123"), c.esperados.at(0), a.sim.Memoria("00123", 0x1A00, 40));
}

void MismoEnvio(const Caso& c) {
  SCOPED_TRACE(c.caso);
  const Recibido sesion = PorLaSesion(c);
  const Recibido ahora = PorEnviarAhora(c);
  EXPECT_EQ(ahora.comandos, c.esperados);
  // The session may go on with the next part of its step.
  ASSERT_GE(sesion.comandos.size(), c.esperados.size());
  EXPECT_EQ(V(sesion.comandos.begin(), sesion.comandos.begin() + static_cast<long>(c.esperados.size())),
            c.esperados);
  EXPECT_EQ(sesion.tarjetas, ahora.tarjetas);
  EXPECT_EQ(sesion.eventos, ahora.eventos);
  EXPECT_EQ(sesion.tablaNw, ahora.tablaNw);
}

// A bell at 08:00 for 10 s on Mondays, a time that cannot be (left out by
// both), and another event at 12:30 on Sundays.
constexpr const char* kEventos = "1A080010\r\n1A259910\r\n7L123002\r\n";

TEST(OneSender, an_events_file_reaches_each_kind_of_clock_alike_from_the_session_and_enviar_ahora) {
  const Caso casos[] = {
      {"by commands", sim::Modelo::Kora, "", "uno.evn", kEventos, paso::Eventos,
       {"E0Q", "E1A080010", "E7L123002"}},
      {"by commands, a VORN", sim::Modelo::Vorn, "", "uno.evn", kEventos, paso::Eventos,
       {"E0Q", "E1A080010", "E7L123002"}},
      // The bell-1 event into the table at 0x1A00, the end record after
      // each sound line.
      {"into an NWL1's table", sim::Modelo::Nwl1, "", "uno.evn", kEventos, paso::Eventos,
       {"W1A004114E00101", "W1A05FFFFFFFFFF", "W1A05FFFFFFFFFF"}},
      {"into an NWM1's table", sim::Modelo::Nwm1, "", "uno.evn", kEventos, paso::Eventos,
       {"W1A004114E00101", "W1A05FFFFFFFFFF", "W1A05FFFFFFFFFF"}},
  };
  for (const Caso& c : casos) MismoEnvio(c);
  // What an NW clock holds: its one bell.
  const Recibido nw = PorEnviarAhora(casos[2]);
  EXPECT_EQ(nw.tablaNw, V{"1A080010"});
  EXPECT_TRUE(nw.eventos.empty()) << "no event by commands";
}

// The card list goes by the connection's reading of the identification
// from both: "M5" and "M8" are R57 clocks (every card in table 0, ten
// digits), "BO" a VORN without digits of its own (five); an R57 reads no
// table header, so an unreadable one keeps no card from it.
TEST(OneSender, a_card_list_goes_by_the_identification_alike_from_the_session_and_enviar_ahora) {
  const Caso casos[] = {
      {"M5", sim::Modelo::R57, "M5", "lista.hab", "T1\r\n25\r\n", paso::Tarjetas,
       {"X3T0", "X+T00000000025", "WFFF027FF"}},
      {"M8", sim::Modelo::R57, "M8", "lista.hab", "T1\r\n25\r\n", paso::Tarjetas,
       {"X3T0", "X+T00000000025", "WFFF027FF"}},
      {"BO", sim::Modelo::Vorn, "BO", "lista.hab", "T1\r\n25\r\n", paso::Tarjetas, {"6", "X+T100025"}},
      {"BO, suspended", sim::Modelo::Vorn, "BO", "lista.sus", "25\r\n", paso::Tarjetas, {"3", "400025"}},
      {"an unreadable header to an R57", sim::Modelo::R57, "", "lista.hab", "TX\r\n25\r\nT1\r\n26\r\n",
       paso::Tarjetas, {"X3T0", "X+T00000000025", "X+T00000000026", "WFFF027FF"}},
  };
  for (const Caso& c : casos) MismoEnvio(c);
  EXPECT_EQ(PorEnviarAhora(casos[0]).tarjetas.at("T0"), V{"0000000025"});
  EXPECT_EQ(PorEnviarAhora(casos[3]).tarjetas.at("SUS"), V{"00025"});
}

}  // namespace
}  // namespace vw
