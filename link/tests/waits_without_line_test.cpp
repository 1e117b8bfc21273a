// A wait of the link that has no line to watch (the manual dial's wait for
// Continuar, the wait for late replies to be due, a pause between commands)
// ends only by a window event or its deadline: on the machine's clock it
// sleeps in the event pump until one of them comes, and does not wake
// every millisecond to look. Run on a fake clock that stands for the
// machine's, with a pump that counts its waits and moves the clock on to
// the end of each wait, or to the window event the test puts in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "link/exchange.h"
#include "link/line_control.h"
#include "link/link_support.h"
#include "link/modem.h"
#include "link_fixture.h"

namespace vw {
namespace {

// Fake time that the link takes for the machine's: its waits go to the pump.
class TiempoComoMaquina : public TiempoFalso {
 public:
  bool EsRelojDeMaquina() const override { return true; }
};

// Each wait is one wake-up: it moves the clock to its end, or to the next
// window event due before it, which it then runs (as the program's pump
// runs a click).
class BombaContada : public BombaEventos {
 public:
  explicit BombaContada(TiempoFalso& t) : t_(t) {}
  void Procesar() override { ++pasadas; }
  bool Esperar(int, int milisegundos) override {
    ++esperas;
    const int64_t fin = t_.Milisegundos() + std::max(0, milisegundos);
    auto evento = eventos.begin();
    if (evento != eventos.end() && evento->first <= fin) {
      t_.Avanzar(std::max<int64_t>(0, evento->first - t_.Milisegundos()));
      auto accion = std::move(evento->second);
      eventos.erase(evento);
      accion();
      return false;
    }
    t_.Avanzar(fin - t_.Milisegundos());
    return false;
  }
  std::map<int64_t, std::function<void()>> eventos;  // at a monotonic moment
  int esperas = 0;
  int pasadas = 0;

 private:
  TiempoFalso& t_;
};

struct EnlaceSinLinea {
  EnlaceSinLinea() {
    CargarTextosFijos(textos);
    CargarEspanol(textos);
    config.CantConfig = 1;
    config.ConfiguracionArchivo[1][campo::NumeroSerie] = "00123";
    config.ConfiguracionArchivo[1][campo::Puerto] = "1";
    config.ConfiguracionArchivo[1][campo::Velocidad] = "9600";
    config.ConfiguracionArchivo[1][campo::Telefono] = "MANUAL";
  }
  // What the wait cost: the pump's wake-ups and the milliseconds slept on
  // the time source (a wait that looks every millisecond sleeps them all).
  int Despertares() const { return bomba.esperas + static_cast<int>(tiempo.TotalDormido()); }

  CarpetaTemporal carpeta;
  TiempoComoMaquina tiempo;
  BombaContada bomba{tiempo};
  DialogosGuionados dialogos;
  RegistroMemoria registro;
  Entorno entorno{carpeta.Ruta(), tiempo, bomba, dialogos, registro};
  TablaTextos textos;
  EstadoConfiguracion config;
  ValoresAjustes ajustes;
  FabricaLineasMemoria fabrica{&tiempo};
  EstadoEnlace estado;
  EstadoEspera espera;
  VistaEnlaceGrabada vista;
  Interruptores interruptores;
  Enlace e{entorno, textos, config, ajustes, estado, espera, fabrica, vista, interruptores};
  Cancelacion cancelar;
};

TEST(EsperaSinLinea, sleeps_until_its_deadline_or_the_window_event_that_ends_it) {
  struct Caso {
    const char* nombre;
    int64_t eventoMs;  // when the window event comes; -1 none
    FinEspera fin;
    int64_t finMs;
  };
  for (const Caso& c : {Caso{"deadline", -1, FinEspera::Tiempo, 60000},
                        Caso{"operator's cancel", 12345, FinEspera::Abortado, 12345}}) {
    SCOPED_TRACE(c.nombre);
    EnlaceSinLinea p;
    // Other window events (a timer's ticks) wake the wait without ending it.
    for (int64_t ms = 250; ms < 60000; ms += 250) p.bomba.eventos[ms] = [] {};
    if (c.eventoMs >= 0) p.bomba.eventos[c.eventoMs] = [&p] { p.cancelar.Pedir(); };
    int miradas = 0;
    const FinEspera fin = EsperarEnlace(p.e, 60000, [&] {
      ++miradas;
      return false;
    }, &p.cancelar);
    EXPECT_EQ(fin, c.fin);
    EXPECT_EQ(p.tiempo.Milisegundos(), c.finMs);
    EXPECT_EQ(p.tiempo.TotalDormido(), 0);
    // One wake-up per window event, and the deadline's.
    EXPECT_LE(p.bomba.esperas, c.finMs / 250 + 1);
    EXPECT_LE(miradas, p.bomba.esperas + 1);
  }
}

TEST(EsperaSinLinea, the_manual_dial_sleeps_through_its_minute_and_wakes_for_continuar) {
  {
    SCOPED_TRACE("no Continuar: the minute runs out, No gives up");
    EnlaceSinLinea p;
    ASSERT_TRUE(AbrirLinea(p.e, 1, p.cancelar));
    p.vista.respuestas = {false};
    EXPECT_FALSE(MarcarManual(p.e, 1, p.cancelar));
    EXPECT_EQ(p.vista.preguntas.size(), 1u);
    EXPECT_GE(p.tiempo.Milisegundos(), 60000);
    EXPECT_LE(p.Despertares(), 4) << "the minute and the second after No, each one wake-up";
  }
  {
    SCOPED_TRACE("Continuar after 5 s");
    EnlaceSinLinea p;
    ASSERT_TRUE(AbrirLinea(p.e, 1, p.cancelar));
    p.bomba.eventos[5000] = [&p] { PulsarContinuarModem(p.e); };
    // Stop at the send of "ATD": the dial's own wait watches the line.
    p.fabrica.Ultima()->alEscribir = [&](LineaMemoria&, std::string_view) { p.cancelar.Pedir(); };
    MarcarManual(p.e, 1, p.cancelar);
    EXPECT_TRUE(p.vista.preguntas.empty());
    EXPECT_EQ(p.fabrica.Ultima()->Escrito(), "ATD\r");
    EXPECT_LE(p.Despertares(), 4);
  }
}

TEST(EsperaSinLinea, the_wait_for_late_replies_to_be_due_sleeps_until_then) {
  EnlaceSinLinea p;
  ASSERT_TRUE(AbrirLinea(p.e, 1, p.cancelar));
  std::string descartes;
  const ResultadoEnlace r = DescartarRespuestasTardias(p.e, 1, 5000, descartes, p.cancelar);
  EXPECT_TRUE(r.RespuestaOk);
  EXPECT_GE(p.tiempo.Milisegundos(), 5000);
  // The five seconds in one sleep; what follows them watches the line
  // (a memory line has nothing to wait on: it is looked at every
  // millisecond, briefly).
  EXPECT_LE(p.bomba.esperas, 2);
  EXPECT_LT(p.tiempo.TotalDormido(), 500);
}

}  // namespace
}  // namespace vw
