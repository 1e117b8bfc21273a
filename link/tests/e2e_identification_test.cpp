// Opening, identifying and closing every model family the simulator plays,
// directly and behind an Ethernet module, on each transport.
#include <gtest/gtest.h>

#include "e2e_fixture.h"
#include "link/command_engine.h"
#include "link/frame.h"
#include "link/identification.h"
#include "link/model.h"
#include "link/monitor_log.h"
#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw::e2e {
namespace {

class E2eIdentificacion : public ::testing::TestWithParam<Transporte> {};

std::string NombreParametro(const ::testing::TestParamInfo<Transporte>& i) { return Nombre(i.param); }

// What the link decides of each clock from its identification.
struct CasoModelo {
  sim::Modelo modelo;
  std::string serie;
  std::string esperado;      // ModeloReloj
  int digitos;               // DigitosTarjeta
  bool estado;               // "B" is asked
  std::string tipo;          // TipoEquipo left in field 12
  int64_t bloque;            // address of the 128-byte block read, -1 none
  bool conectado;            // RelojConectado marks it
  std::string anotado = "";  // the model recorded for its serial, when not ModeloReloj ("-" none)
};

TEST_P(E2eIdentificacion, each_model_family_is_identified_on_one_line_and_its_block_read) {
  const std::vector<CasoModelo> casos = {
      {sim::Modelo::Kora, "00123", "KORA", 5, true, "0", 0xA000, true},
      {sim::Modelo::KoraXl, "00124", "KORAXL", 5, true, "1", 0xA000, true},
      {sim::Modelo::Vorn, "00125", "VORN", 5, true, "0", 0x9000, true},
      {sim::Modelo::Vrn8, "00126", "VRN8", 5, false, "0", 0x9000, true},
      // A PX clock: serial taken, nothing read, not marked connected.
      {sim::Modelo::Px, "00127", "PX", 10, true, "1", -1, false, "-"},
      // R57 goes through the 16-bit reader: "9F000" ... "9F070".
      {sim::Modelo::R57, "00128", "R57", 10, true, "0", 0xF000, true},
      {sim::Modelo::Pz, "00129", "R57", 8, true, "1", 0xF000, true},
      // The NW letters: the link's own rule takes "CO" for a VRN8 and
      // leaves "LO" undecided; the session's rule refines them later. The
      // serial is recorded with what the clock is, so that the clocks
      // editor knows how many cards it holds.
      {sim::Modelo::Nwc1, "00130", "VRN8", 5, false, "0", 0x9000, true, "NWC1"},
      {sim::Modelo::Nwl1, "00131", "", 0, false, "0", -1, false, "NWL1"},
  };
  std::vector<sim::ConfiguracionReloj> relojes;
  for (const auto& c : casos) relojes.push_back(Reloj(c.modelo, c.serie));
  // The first clock runs a day and two hours behind the PC.
  relojes[0].hora = FechaHora{2024, 3, 14, 6, 30, 0};
  BancoEnlace b(GetParam(), relojes);
  ASSERT_TRUE(b.Listo()) << b.error;

  // How long each connection took, in whole seconds and one more: on real
  // lines the clock's time runs while it is read.
  std::vector<int64_t> segundos(casos.size() + 1);
  for (std::size_t i = 0; i < casos.size(); ++i) {
    const CasoModelo& c = casos[i];
    const int indice = static_cast<int>(i) + 1;
    SCOPED_TRACE(c.serie + " " + c.esperado);
    b.estado.DigitosTarjeta = 0;
    const int64_t antes = b.Ms();
    ASSERT_TRUE(b.Conectar(indice)) << static_cast<int>(b.ultimo.motivo) << " " << b.ultimo.comando;
    segundos[static_cast<std::size_t>(indice)] = (b.Ms() - antes) / 1000 + 1;
    const auto datos = b.sim.Datos(c.serie);
    ASSERT_TRUE(datos);
    EXPECT_EQ(b.estado.IdentReloj.texto, datos->identificacion);
    EXPECT_EQ(NombreModelo(b.estado.ModeloReloj), c.esperado);
    EXPECT_EQ(b.estado.DigitosTarjeta, c.digitos);
    EXPECT_EQ(b.estado.SerieReloj, c.serie);
    EXPECT_EQ(b.config.ConfiguracionArchivo[indice][campo::NumeroSerie], c.serie);
    EXPECT_EQ(GetTipoEquipo(b.e, indice), c.tipo);
    EXPECT_FALSE(b.estado.ModoModulo);
    EXPECT_EQ(b.estado.RelojConectado, c.conectado ? indice : 0);

    std::vector<std::string> comandos;
    for (const auto& r : b.Recibidos(c.serie)) {
      EXPECT_EQ(r.contestacion, sim::Contestacion::Ack) << r.texto;
      comandos.push_back(r.texto);
    }
    ASSERT_FALSE(comandos.empty());
    EXPECT_EQ(comandos[0], "A");
    EXPECT_EQ(comandos.size() > 1 && comandos[1] == "B", c.estado);
    if (c.estado) {
      EXPECT_EQ(b.estado.EstadoReloj.texto.size(), 15u);
      EXPECT_EQ(b.estado.EstadoReloj.texto.substr(11), Cero(static_cast<int64_t>(datos->fichadas.size()), 4));
    } else {
      EXPECT_EQ(b.estado.EstadoReloj.texto, "");
    }
    if (c.bloque >= 0) {
      EXPECT_EQ(b.estado.ParametrosEquipo, b.MemoriaHex(c.serie, static_cast<uint32_t>(c.bloque), 128));
      EXPECT_EQ(LeerLineas(b.entorno.Archivo("ProtVars.txt")).value_or(std::vector<std::string>{}),
                std::vector<std::string>{b.estado.ParametrosEquipo});
      // 16-bit reads only: "9" and four digits.
      for (const auto& t : comandos) {
        if (t[0] == '9') {
          EXPECT_EQ(t.size(), 5u) << t;
        }
      }
    } else {
      EXPECT_EQ(comandos.size(), c.estado ? 2u : 1u) << "nothing read";
    }
    const std::string anotado = c.anotado.empty() ? c.esperado : c.anotado;
    for (const std::string& e : b.ajustes.ModelosPorSerie.Entradas()) {
      if (e.rfind(c.serie + "=", 0) != 0) continue;
      EXPECT_EQ(e, c.serie + "=" + anotado);
    }
    if (anotado != "-") {
      EXPECT_TRUE(b.ajustes.ModelosPorSerie.Contiene(c.serie + "=" + anotado));
    }
  }

  // The clock's time against the PC's, from the first clock (one second is
  // added to the clock's seconds; time runs while it is read).
  EXPECT_EQ(b.estado.DiferenciaFecha[1], 1);
  EXPECT_NEAR(static_cast<double>(b.estado.DiferenciaHora[1]), 2 * 3600 - 1, 2 + segundos[1]);
  EXPECT_EQ(b.estado.DiferenciaFecha[3], 0);
  EXPECT_NEAR(static_cast<double>(b.estado.DiferenciaHora[3]), -1, 2 + segundos[3]);
  // VORN keeps its punch ring at 0xB000.
  b.Conectar(3);
  EXPECT_EQ(b.estado.InicioAnilloFichadas, "00");
}

TEST_P(E2eIdentificacion, an_nw_clock_known_as_such_reads_its_ring_block_and_packed_time) {
  BancoEnlace b(GetParam(), {Reloj(sim::Modelo::Nwl1, "00123")});
  ASSERT_TRUE(b.Listo()) << b.error;
  ASSERT_TRUE(b.Conectar());
  EXPECT_EQ(NombreModelo(b.estado.ModeloReloj), "");  // "LO" fits no row of the link's rule
  // The parametrization windows know the model; a refresh keeps it.
  b.estado.ModeloReloj = ModeloDeNombre("NWL1");
  const int64_t antes = b.Ms();
  ASSERT_TRUE(ReconocerEquipo(b.e, 1, b.cancelar));
  const int64_t segundos = (b.Ms() - antes) / 1000 + 1;
  EXPECT_EQ(NombreModelo(b.estado.ModeloReloj), "NWL1");
  EXPECT_EQ(b.estado.RelojConectado, 1);
  EXPECT_EQ(b.estado.ParametrosEquipo, b.MemoriaHex("00123", 0x1E00, 128));
  EXPECT_EQ(b.estado.DiferenciaFecha[1], 0);
  EXPECT_NEAR(static_cast<double>(b.estado.DiferenciaHora[1]), -1, 2 + segundos);
  bool leidaHora = false;
  for (const auto& r : b.Recibidos()) leidaHora = leidaHora || r.texto == "9707B";
  EXPECT_TRUE(leidaHora) << "the packed time at 0x707B";
}

TEST_P(E2eIdentificacion, a_vorn_with_its_ring_high_says_so_in_its_information_block) {
  auto r = Reloj(sim::Modelo::Vorn);
  r.anilloAlto = true;
  BancoEnlace b(GetParam(), {r});
  ASSERT_TRUE(b.Listo()) << b.error;
  ASSERT_TRUE(b.Conectar());
  EXPECT_EQ(b.estado.InicioAnilloFichadas, "01");
}

TEST_P(E2eIdentificacion, open_identify_and_close_are_logged_as_the_technician_reads_them) {
  BancoEnlace b(GetParam(), {Reloj(sim::Modelo::Kora, "00123")});
  ASSERT_TRUE(b.Listo()) << b.error;
  ASSERT_TRUE(b.Conectar());
  const bool serie = GetParam().via == Via::Serie;

  const auto salida = b.Monitor("OUT");
  ASSERT_GE(salida.size(), 4u);
  EXPECT_EQ(salida[0], "<2>S00123A<3>#");
  EXPECT_EQ(salida[1], "<6>");  // the answer to "A" acknowledged
  EXPECT_EQ(salida[2], EscaparMonitor(b.textos, ArmarTramaComando("00123", "B")));
  const auto entrada = b.Monitor("IN ");
  ASSERT_GE(entrada.size(), 2u);
  EXPECT_EQ(entrada[0], "<6>");
  EXPECT_EQ(entrada[1], EscaparMonitor(b.textos, ArmarTramaRespuesta(b.estado.IdentReloj.texto)));
  const auto eventos = b.Monitor("---");
  if (serie) {
    EXPECT_EQ(eventos, std::vector<std::string>{"Abrir COMM # 1"});
  } else if (GetParam().via == Via::Tcp) {
    EXPECT_EQ(eventos, (std::vector<std::string>{"Cerrar COMM # 0", "Abrir COMM # 0"}));
  } else {
    EXPECT_EQ(eventos, std::vector<std::string>{"Abrir COMM # 0"});
  }

  const std::size_t marca = b.Marca();
  b.Cerrar();
  const auto cierre = b.Monitor("---", marca);
  if (serie) {
    EXPECT_EQ(cierre, (std::vector<std::string>{"DTR = False", "Cerrar COMM # 1"}));
    EXPECT_FALSE(b.estado.lineas.Comm1);
  } else {
    EXPECT_EQ(cierre, std::vector<std::string>{"Cerrar COMM # 0"});
  }
  // The clock side sees the line go (a UDP socket is left as it is).
  if (GetParam().via != Via::Udp) {
    EXPECT_TRUE(b.EsperarBitacora("linea cerrada por el PC"));
  }

  // And the next connection opens it again.
  ASSERT_TRUE(b.Conectar());
  EXPECT_EQ(NombreModelo(b.estado.ModeloReloj), "KORA");
}

// Behind an Ethernet module the clock's identity is read from the module's
// memory; no "A" or "B" goes out. A module holding a serial no clock has
// is taken when the operator says so; when nobody is there to answer (an
// unattended capture) nothing is asked, and the serial is given back with
// the failure.
struct CasoModulo {
  std::string serieEnModulo;  // "" the configured one
  std::optional<bool> respuesta;  // to the question about an unknown module
  bool ok;
  std::string direccion;  // DireccionModulo afterwards
  bool nadieResponde = false;
};

TEST_P(E2eIdentificacion, a_clock_behind_a_module_is_identified_from_the_module_memory) {
  const std::vector<CasoModulo> casos = {
      {"", std::nullopt, true, "00123"},
      {"00777", true, true, "00777"},
      {"00777", false, false, "00123"},
      {"00777", std::nullopt, false, "00123", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.serieEnModulo + " " + (c.respuesta ? std::to_string(static_cast<int>(*c.respuesta)) : "-"));
    auto r = Reloj(sim::Modelo::Vorn, "00123");
    r.detrasDeModulo = true;
    r.serieEnModulo = c.serieEnModulo;
    BancoEnlace b(GetParam(), {r});
    ASSERT_TRUE(b.Listo()) << b.error;
    if (c.respuesta) b.vista.respuestas.push_back(*c.respuesta);
    b.estado.SesionDesatendida = [&c] { return c.nadieResponde; };

    EXPECT_EQ(b.Conectar(), c.ok);
    if (!c.ok) {
      EXPECT_EQ(b.ultimo.motivo, MotivoFallo::ModuloNoConfigurado);
      EXPECT_EQ(b.ultimo.datos, "00777");
    }
    EXPECT_TRUE(b.estado.ModoModulo);
    EXPECT_EQ(b.estado.SerieReloj, "99999");
    EXPECT_EQ(b.estado.DireccionModulo, c.direccion);
    EXPECT_EQ(b.estado.RelojConectado, c.ok ? 1 : 0);
    EXPECT_EQ(b.vista.preguntas.size(), c.respuesta ? 1u : 0u);
    if (c.respuesta) {
      EXPECT_NE(b.vista.preguntas[0].find("00777"), std::string::npos);
    }
    const auto datos = b.sim.Datos("00123");
    ASSERT_TRUE(datos);
    if (c.ok) {
      EXPECT_EQ(b.estado.IdentReloj.texto, datos->identificacion);
      EXPECT_EQ(b.estado.EstadoReloj.texto.size(), 15u);
      EXPECT_EQ(NombreModelo(b.estado.ModeloReloj), "VORN");
    }
    for (const auto& rec : datos->comandos) EXPECT_EQ(rec.texto[0], '9') << rec.texto;
    // A serial line reaches the module at 99999; the network keeps the
    // configured serial as the address.
    const auto salida = b.Monitor("OUT");
    ASSERT_FALSE(salida.empty());
    const std::string direccion = GetParam().via == Via::Serie ? "99999" : "00123";
    EXPECT_EQ(salida[0], EscaparMonitor(b.textos, ArmarTramaComando(direccion, "91A00")));
    // The clock's own serial stays in the records.
    EXPECT_EQ(b.config.ConfiguracionArchivo[1][campo::NumeroSerie], "00123");
  }
}

INSTANTIATE_TEST_SUITE_P(Transportes, E2eIdentificacion, ::testing::ValuesIn(TodosLosTransportes()),
                         NombreParametro);

}  // namespace
}  // namespace vw::e2e
