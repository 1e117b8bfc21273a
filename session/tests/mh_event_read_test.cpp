// Whole sessions with an MH terminal of 40 punches whose event read meets
// what a record wait could take for an event: a record cut short with the
// answer sent again run into it, and a terminal whose replies do not name
// the event they answer. Over the simulator's line in memory, TCP, UDP and
// a pseudo-terminal, counting the punches on the terminal, in the history,
// the daily files and the punch file: no punch the terminal never had, each
// punch once, the terminal erased or left with every punch and the reason
// said; the next session, without the fault, leaves each punch once. All on
// the fake clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "fingerprint/mh_terminal.h"
#include "session/session_notes.h"
#include "session/tests/reading_roads.h"
#include "session/tests/session_fixture.h"

namespace vw {
namespace {

using namespace prueba;

constexpr int kEventos = 40;
// The terminal's cards: 1000 on.
constexpr uint64_t kPrimeraTarjeta = 1000;

const char* NombreVia(Via v) {
  return v == Via::Memoria ? "memoria" : v == Via::Tcp ? "tcp" : v == Via::Udp ? "udp" : "pty";
}

// Every card in the history, the daily files and the punch file is one the
// terminal holds: no punch made up of other bytes.
void SoloTarjetasDelTerminal(const Conteo& n) {
  for (const auto* m : {&n.historico, &n.diarios, &n.archivo})
    for (const auto& [tarjeta, veces] : *m)
      EXPECT_TRUE(tarjeta >= kPrimeraTarjeta && tarjeta < kPrimeraTarjeta + kEventos) << "made-up card " << tarjeta;
}

// The next session, without the fault on the line (the terminal names the
// event or not, as before), leaves each punch once and the terminal empty.
void SiguienteSesionSinFalla(SesionPrueba& p) {
  p.vista.alTexto = nullptr;
  p.sim.ConModulo("00042", 0, [](sim::ModuloSimulado& m) {
    m.Fallas().bloqueCortado = 0;
    m.Fallas().lecturaDoble = 0;
  });
  const ResultadoEquipo r = p.Comunicar();
  ASSERT_TRUE(r.ok) << r.motivo;
  const Conteo n = Contar(p, kEventosMh);
  EXPECT_EQ(n.enReloj, 0u);
  SoloTarjetasDelTerminal(n);
  UnaVezOConservadas(n, r, kEventos, kEventosMh);
}

bool ConAviso(const ResultadoEquipo& r, Nota nota) {
  return std::any_of(r.avisos.begin(), r.avisos.end(), [nota](const NotaSesion& n) { return n.clave == nota; });
}

// ---------------------------------------------------------------------------
// A record cut short, its answer sent again right behind it (reply and cut
// record), at once or a little later: the record wait would take the cut
// record with the start of the copied reply as one record, a punch of a
// card made of the reply's bytes.

struct Corte {
  Via via;
  int lectura;       // the event read whose record is cut and answered twice, from 1
  int largo;         // the bytes the cut record keeps (0: half)
  int64_t demoraMs;  // the copy after the answer
};

std::string Nombre(const Corte& c) {
  return std::string(NombreVia(c.via)) + "_evento" + std::to_string(c.lectura) + "_corte" + std::to_string(c.largo) +
         "_" + std::to_string(c.demoraMs) + "ms";
}
void PrintTo(const Corte& c, std::ostream* os) { *os << Nombre(c); }

class RegistroCortado : public ::testing::TestWithParam<Corte> {};

TEST_P(RegistroCortado, a_cut_record_and_the_answer_sent_again_never_make_up_a_punch) {
  const Corte c = GetParam();
  SesionPrueba p(c.via);
  huella::TerminalesMH terminales;
  p.servicios.huellas = &terminales;
  p.Relojes({RelojDelCamino(kEventosMh, kEventos)});
  bool puesto = false;
  AlLeerElTerminal(p, puesto, [c](sim::ModuloSimulado& m) {
    m.Fallas().bloqueCortado = 1;
    m.Fallas().bloquesEnteros = c.lectura - 1;
    m.Fallas().largoCortado = c.largo;
    m.Fallas().lecturaDoble = m.Fallas().lecturasContadas + c.lectura;
    m.Fallas().demoraDobleMs = c.demoraMs;
  });
  const ResultadoEquipo r = p.Comunicar();
  ASSERT_TRUE(puesto);
  const auto d = p.sim.DatosDeModulo("00042");
  EXPECT_EQ(d->fallas.bloqueCortado, 0) << "no record was cut";
  EXPECT_EQ(d->fallas.lecturaDoble, 0) << "no read was answered twice";
  const Conteo n = Contar(p, kEventosMh);
  SoloTarjetasDelTerminal(n);
  UnaVezOConservadas(n, r, kEventos, kEventosMh);
  EXPECT_EQ(r.borrado, n.enReloj == 0);
  // The event whose record came cut is asked again, and the read, checked
  // for the exchange that did not go clean, adds up.
  if (c.lectura < kEventos) {
    EXPECT_TRUE(r.ok) << r.motivo;
    EXPECT_EQ(n.enReloj, 0u);
  }
  SiguienteSesionSinFalla(p);
}

std::vector<Corte> Cortes() {
  std::vector<Corte> casos;
  // The first, a middle and the last record; cut in half (the user id
  // then made of the copied reply's first bytes) or just before its end
  // byte (the reply's start byte and terminal id in its place); the copy
  // at once, a few milliseconds after, and after the 1 s wait.
  for (int lectura : {1, 10, kEventos})
    for (int largo : {0, 15})
      for (int64_t demora : {0, 5, 1010}) casos.push_back({Via::Memoria, lectura, largo, demora});
  for (Via via : {Via::Tcp, Via::Udp, Via::Pty})
    for (int lectura : {1, kEventos})
      for (int64_t demora : {0, 5}) casos.push_back({via, lectura, 0, demora});
  return casos;
}

INSTANTIATE_TEST_SUITE_P(Lecturas, RegistroCortado, ::testing::ValuesIn(Cortes()),
                         [](const auto& info) { return Nombre(info.param); });

// ---------------------------------------------------------------------------
// A terminal whose replies to an event read carry another param than the
// event's index. Read by the reply naming the event, it would never be read
// nor erased; it is read as any reply comes, twice, and erased only when
// both reads give the same events. A terminal whose replies name the event
// is read once, by the reply naming it.

struct SinNombre {
  Via via;
  int64_t param;     // what the replies carry (-1: the event's index)
  int lectura = 0;   // the event read of the first read by any reply answered twice (0: none)
  int64_t demoraMs = 0;
  Nota motivo = Nota::Ninguna;  // why it is not erased; Ninguna: erased
};

std::string Nombre(const SinNombre& c) {
  std::string n = std::string(NombreVia(c.via)) + "_param" + (c.param < 0 ? "_evento" : std::to_string(c.param));
  if (c.lectura > 0) n += "_doble" + std::to_string(c.lectura) + "_" + std::to_string(c.demoraMs) + "ms";
  return n;
}
void PrintTo(const SinNombre& c, std::ostream* os) { *os << Nombre(c); }

// The event reads the read by the naming reply makes of a terminal whose
// replies carry 0: event 0 (named by chance), then event 1 sent four times.
constexpr int kLecturasAntesDeCualquiera = 5;

bool TrazaDice(const SesionPrueba& p, const std::string& texto) {
  for (const std::string& l : p.Lineas("Trace.Txt"))
    if (l.find(texto) != std::string::npos) return true;
  return false;
}

class EventoSinNombre : public ::testing::TestWithParam<SinNombre> {};

TEST_P(EventoSinNombre, a_terminal_not_naming_the_event_is_read_twice_and_erased_only_when_both_reads_agree) {
  const SinNombre c = GetParam();
  SesionPrueba p(c.via);
  huella::TerminalesMH terminales;
  p.servicios.huellas = &terminales;
  RelojDePrueba t = RelojDelCamino(kEventosMh, kEventos);
  t.c.modulos[0].fallasIniciales.paramEvento = c.param;
  p.Relojes({t});
  bool puesto = false;
  AlLeerElTerminal(p, puesto, [c](sim::ModuloSimulado& m) {
    if (c.lectura == 0) return;
    m.Fallas().lecturaDoble = m.Fallas().lecturasContadas + kLecturasAntesDeCualquiera + c.lectura;
    m.Fallas().demoraDobleMs = c.demoraMs;
  });
  const ResultadoEquipo r = p.Comunicar();
  ASSERT_TRUE(puesto);
  const auto d = p.sim.DatosDeModulo("00042");
  const Conteo n = Contar(p, kEventosMh);
  SoloTarjetasDelTerminal(n);
  UnaVezOConservadas(n, r, kEventos, kEventosMh);
  EXPECT_EQ(r.motivo.clave, c.motivo) << r.motivo;
  EXPECT_EQ(r.borrado, c.motivo == Nota::Ninguna);
  if (c.param < 0) {
    // Named: one read, one request an event, and nothing said of it.
    EXPECT_EQ(d->fallas.lecturasContadas, kEventos);
    EXPECT_FALSE(ConAviso(r, Nota::EventosSinNombre));
  } else {
    // The report and the trace say how the terminal was read.
    EXPECT_TRUE(ConAviso(r, Nota::EventosSinNombre));
    EXPECT_TRUE(TrazaDice(p, "sin nombrar el evento; se leen dos veces"));
    if (c.motivo == Nota::Ninguna) {
      EXPECT_TRUE(TrazaDice(p, "las dos lecturas dieron los mismos 40 eventos"));
    } else {
      // Neither read was sure: nothing of them reached the history.
      EXPECT_TRUE(n.historico.empty());
    }
  }
  SiguienteSesionSinFalla(p);
}

std::vector<SinNombre> SinNombres() {
  std::vector<SinNombre> casos;
  for (Via via : {Via::Memoria, Via::Tcp, Via::Udp, Via::Pty}) casos.push_back({via, 0});
  casos.push_back({Via::Memoria, -1});
  casos.push_back({Via::Tcp, -1});
  // Replies that name one event of the 40, and none of them.
  casos.push_back({Via::Memoria, 7});
  casos.push_back({Via::Memoria, 99999});
  // An answer sent twice during the first read: at once, the copy is
  // dropped before the next request and the reads agree; a few
  // milliseconds or past the wait later, it is taken for a later event's
  // answer, and the second read shows it.
  casos.push_back({Via::Memoria, 0, 10, 0});
  for (Via via : {Via::Memoria, Via::Tcp, Via::Udp})
    casos.push_back({via, 0, 10, 5, Nota::LecturasSinNombreDistintas});
  casos.push_back({Via::Memoria, 0, 10, 1010, Nota::LecturasSinNombreDistintas});
  return casos;
}

INSTANTIATE_TEST_SUITE_P(Terminales, EventoSinNombre, ::testing::ValuesIn(SinNombres()),
                         [](const auto& info) { return Nombre(info.param); });

}  // namespace
}  // namespace vw
