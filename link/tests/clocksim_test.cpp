// The link against the clock simulator: once on an in-memory line stepped
// with the fake clock (faults injected on the simulator's side), once on a
// pseudo-terminal with the simulator running on its own.
#include <gtest/gtest.h>

#include "link/link_support.h"
#include "link/command_engine.h"
#include "link/connection.h"
#include "link/line_control.h"
#include "link/memory.h"
#include "e2e_fixture.h"
#include "link_fixture.h"
#include "tools/clocksim/pc_line.h"
#include "tools/clocksim/simulator.h"

namespace vw {
namespace {


// Connects the link code to the clock simulator and checks that identification and a memory read
// get through. Both tests describe one clock with this helper, add it to a simulator as a line,
// and give configuration record 1 the same serial, since that is the address the frames carry. The
// first shares a fake clock with the simulator, which moves on only when the link's pump calls
// Procesar. The second uses real time and an idle pump, so the simulator has to be started before
// connecting.
sim::ConfiguracionLinea UnReloj(sim::Transporte t, sim::Modelo m, const char* serie) {
  sim::ConfiguracionLinea c;
  c.transporte = t;
  sim::ConfiguracionReloj r;
  r.modelo = m;
  r.serie = serie;
  c.relojes.push_back(r);
  return c;
}

TEST(Simulador, faults_on_the_clock_side_are_retried_through_on_a_fake_clock) {
  EntornoPrueba ep;
  sim::SimuladorRelojes sim(ep.tiempo);
  sim::LineaAbierta l = sim.AgregarLinea(UnReloj(sim::Transporte::Memoria, sim::Modelo::Vorn, "00321"));
  ASSERT_TRUE(l.ok) << l.error;
  // The simulator has no thread of its own here: it reads and answers when the link pumps during a
  // wait. Without this hook the commands would run out of attempts.
  ep.bomba.Fijar([&] { sim.Procesar(); });

  TablaTextos textos;
  CargarTextosFijos(textos);
  CargarEspanol(textos);
  EstadoConfiguracion config;
  ValoresAjustes ajustes;
  sim::FabricaHaciaSimulador fabrica(sim, l.indice);
  EstadoEnlace estado;
  EstadoEspera espera;
  VistaEnlaceGrabada vista;
  Interruptores interruptores;
  Enlace e{ep.entorno, textos, config, ajustes, estado, espera, fabrica, vista, interruptores};
  ConfiguracionReloj r = ConfiguracionNueva();
  r[campo::NumeroSerie] = "00321";
  config.ConfiguracionArchivo[1] = r;
  config.CantConfig = 1;
  config.RelojActual = 1;

  Cancelacion cancelar;
  const ResultadoEnlace c = ConectarEquipo(e, 1, cancelar);
  ASSERT_TRUE(c) << static_cast<int>(c.motivo) << " " << c.comando << " " << c.detalle;
  EXPECT_EQ(NombreModelo(estado.ModeloReloj), "VORN");
  EXPECT_EQ(estado.SerieReloj, "00321");

  // The faults are set after connecting, so that they fall on the block read and not on the
  // identification. The counts are used up in turn: two refusals of the command, then one answer
  // with a wrong check character.
  sim.CambiarFallas("00321", [](sim::FallasReloj& f) {
    f.nak = 2;
    f.bccErroneo = 1;
  });
  const ResultadoEnlace bloque = LeerBloque(e, 1, 0x9000, cancelar);
  EXPECT_TRUE(bloque) << "two NAKs, then a damaged answer read again";
  EXPECT_EQ(bloque.datos.size(), 32u);
  // At least the two NAKs must have beeped; the bound is left open above for the damaged answer.
  EXPECT_GE(vista.pitidos, 2);
}

TEST(Simulador, a_clock_on_a_pseudo_terminal_is_identified) {
  sim::SimuladorRelojes sim;
  sim::LineaAbierta l = sim.AgregarLinea(UnReloj(sim::Transporte::Pty, sim::Modelo::Kora, "00777"));
  ASSERT_TRUE(l.ok) << l.error;
  ASSERT_TRUE(sim.Iniciar());

  CarpetaTemporal carpeta;
  TiempoReal tiempo;
  BombaNula bomba;
  DialogosGuionados dialogos;
  RegistroMemoria registro;
  Entorno entorno{carpeta.Ruta(), tiempo, bomba, dialogos, registro};
  TablaTextos textos;
  CargarTextosFijos(textos);
  CargarEspanol(textos);
  EstadoConfiguracion config;
  ValoresAjustes ajustes;
  ajustes.RTimerRS = 2;
  FabricaLineasSistema fabrica;
  // The pseudo-terminal's path exists only once the simulator has added the line, so it is entered
  // here as the device for port 1, before anything is opened.
  fabrica.Ajustes().dispositivos[1] = sim.RutaPty(l.indice);
  EstadoEnlace estado;
  EstadoEspera espera;
  VistaEnlaceGrabada vista;
  Interruptores interruptores;
  Enlace e{entorno, textos, config, ajustes, estado, espera, fabrica, vista, interruptores};
  ConfiguracionReloj r = ConfiguracionNueva();
  r[campo::NumeroSerie] = "00777";
  config.ConfiguracionArchivo[1] = r;
  config.CantConfig = 1;
  config.RelojActual = 1;

  Cancelacion cancelar;
  EXPECT_TRUE(ConectarEquipo(e, 1, cancelar));
  EXPECT_EQ(NombreModelo(estado.ModeloReloj), "KORA");
  EXPECT_EQ(estado.DigitosTarjeta, 5);
  // The identification of a KORA starts with "A0"; the serial comes at its end.
  EXPECT_EQ(estado.IdentReloj.texto.substr(0, 2), "A0");
  EXPECT_EQ(estado.RelojConectado, 1);
  // The line is closed while the simulator still holds the other end, and the simulator is stopped
  // after that.
  CerrarLinea(e, 1);
  sim.Detener();
}

}  // namespace
}  // namespace vw
