// Modem dialling on a memory serial line with a scripted modem.
#include <gtest/gtest.h>

#include "link/connection.h"
#include "link/link_support.h"
#include "link/modem.h"
#include "link_fixture.h"

namespace vw {
namespace {

struct ModemPrueba : EnlacePrueba {
  ModemPrueba() { Telefono(" 555-1234 "); }
  // The record's telephone, and its line opened to the scripted modem.
  void Telefono(const std::string& telefono) {
    RelojSerie(1, "00123", "1", "9600", telefono);
    Abrir(1);
    Linea()->alEscribir = [this](LineaMemoria& l, std::string_view b) {
      escritos.emplace_back(b);
      std::string t(b);
      if (t.rfind("ATD", 0) == 0) {
        if (!respuestaMarcado.empty()) l.EntregarEn(demoraMarcado, respuestaMarcado);
      } else if (t.rfind("AT", 0) == 0) {
        if (!respuestaInicial.empty()) l.EntregarEn(100, respuestaInicial);
      }
    };
  }
  bool Marcar() {
    ultimo = EjecutarPorModem(e, 1, cancelar);
    return ultimo.RespuestaOk;
  }
  ResultadoEnlace ultimo;
  bool Texto(int n) const {
    for (const auto& t : vista.textosModem)
      if (t == textos[n]) return true;
    return false;
  }
  std::vector<std::string> escritos;
  std::string respuestaInicial = "\r\nOK\r\n";
  std::string respuestaMarcado = "\r\nCONNECT 9600\r\n";
  int64_t demoraMarcado = 10000;
};

struct Modem : ModemPrueba, ::testing::Test {};

TEST_F(Modem, without_initialisation_commands_the_dial_goes_at_once_and_connects) {
  EXPECT_TRUE(Marcar());
  EXPECT_EQ(escritos, std::vector<std::string>{"ATD555-1234\r"});
  EXPECT_EQ(vista.textosModem.back(), "Comunicaci\xF3n lograda a 9600");
  EXPECT_EQ(vista.modemAperturas, 1);
  EXPECT_FALSE(vista.modemAbierto);
}

TEST_F(Modem, every_initialisation_command_is_answered_before_the_dial) {
  for (int i = 1; i <= 10; ++i) ajustes.ComandosModem.Fijar(i, "ATS" + std::to_string(i));
  EXPECT_TRUE(Marcar());
  ASSERT_EQ(escritos.size(), 11u);
  EXPECT_EQ(escritos[0], "ATS1\r\n");
  EXPECT_EQ(escritos[9], "ATS10\r\n");
  EXPECT_EQ(escritos[10], "ATD555-1234\r");
}

TEST_F(Modem, the_first_empty_entry_ends_the_list) {
  ajustes.ComandosModem.Fijar(1, "ATV1Q0E0");
  ajustes.ComandosModem.Fijar(3, "ATZ");
  EXPECT_TRUE(Marcar());
  EXPECT_EQ(escritos, (std::vector<std::string>{"ATV1Q0E0\r\n", "ATD555-1234\r"}));
}

TEST_F(Modem, an_initialisation_answer_with_error_or_none_stops_before_dialling) {
  ajustes.ComandosModem.Fijar(1, "ATX");
  respuestaInicial = "OK ERROR";
  EXPECT_FALSE(Marcar());
  EXPECT_TRUE(Texto(245));
  EXPECT_EQ(escritos.size(), 1u);

  vista.textosModem.clear();
  escritos.clear();
  respuestaInicial.clear();
  EXPECT_FALSE(Marcar());
  EXPECT_TRUE(Texto(246));
  EXPECT_EQ(escritos.size(), 1u);
  EXPECT_EQ(ultimo.motivo, MotivoFallo::Modem);
}

TEST_F(Modem, an_early_dial_answer_is_dropped_and_the_wait_runs_out) {
  interruptores.MonitorComm = true;
  respuestaMarcado = "BUSY\r\n";
  demoraMarcado = 1000;  // within the first five seconds: taken for an echo
  const int64_t inicio = Ms();
  EXPECT_FALSE(Marcar());
  EXPECT_TRUE(Texto(249));
  EXPECT_GE(Ms() - inicio, 90000);
  EXPECT_EQ(Linea()->cambiosDtr, (std::vector<bool>{true, false, true}));
  int dtr = 0;
  for (const auto& l : Monitor()) dtr += l.find("DTR = ") != std::string::npos;
  EXPECT_EQ(dtr, 2);
}

TEST_F(Modem, dial_results_are_read_in_any_case) {
  struct Caso {
    const char* respuesta;
    bool ok;
    std::string texto;
  } casos[] = {
      {"\r\nconnect 2400\r\n", true, "Comunicaci\xF3n lograda a 2400"},
      {"CONNECT", true, "Comunicaci\xF3n lograda a "},
      {"BUSY", false, textos[255]},
      {"NO DIALTONE", false, textos[257]},
      {"NO CARRIER", false, textos[259]},
      {"RING", false, textos[260]},
  };
  for (const auto& c : casos) {
    vista.textosModem.clear();
    respuestaMarcado = c.respuesta;
    EXPECT_EQ(Marcar(), c.ok) << c.respuesta;
    EXPECT_EQ(vista.textosModem.back(), c.texto) << c.respuesta;
  }
}

// A line that keeps bringing bytes (a byte every 200 ms, for far longer
// than any wait) does not hold a step open: the modem's text ends a second
// after its first-byte wait at the latest, so the initialisation command
// and the whole dial end by their own deadlines, judged as what they are.
TEST(ModemConRuido, a_line_that_keeps_bringing_bytes_ends_each_step_at_its_deadline) {
  struct Caso {
    const char* nombre;
    bool inicial;     // the noise answers the initialisation command, not the dial
    int64_t desdeMs;  // the noise begins this long after the command
    int64_t limiteMs;  // the step is over by then
    int texto;        // what the dialog says
  };
  // The echo's 5 s and its second, the result's first second and its
  // second, DTR down 2 s, the second after the dial.
  const int64_t marcado = 5000 + 1000 + 1000 + 1000 + 2000 + 1000;
  const Caso casos[] = {
      {"initialisation", true, 200, 5000 + 1000 + 2000, 245},
      {"dial, from its echo on", false, 200, marcado, 260},
      {"dial, past its echo", false, 6000, 6000 + marcado, 260},
      {"dial, at the end of its 90 s", false, 5000 + 89900, 5000 + 90000 + 1000 + 2000 + 1000, 260},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    ModemPrueba p;
    p.ajustes.ComandosModem.Fijar(1, c.inicial ? "ATZ" : "");
    p.respuestaInicial.clear();
    p.respuestaMarcado.clear();
    // The noise, a byte at a time as the clock moves on, for a quarter of
    // an hour.
    int64_t proximo = -1;
    auto previo = p.Linea()->alEscribir;
    p.Linea()->alEscribir = [&, previo](LineaMemoria& x, std::string_view b) {
      previo(x, b);
      if ((std::string(b).rfind("ATD", 0) == 0) != c.inicial && proximo < 0) proximo = p.Ms() + c.desdeMs;
    };
    p.ep.bomba.Fijar([&] {
      if (proximo < 0 || p.Ms() < proximo || p.Ms() > 15 * 60 * 1000 || !p.Linea()) return;
      p.Linea()->Entregar("~");
      proximo += 200;
    });
    EXPECT_FALSE(p.Marcar());
    EXPECT_LE(p.Ms(), c.limiteMs);
    EXPECT_TRUE(p.Texto(c.texto));
    EXPECT_EQ(p.ultimo.motivo, MotivoFallo::Modem);
  }
}

TEST_F(Modem, manual_dialling_waits_for_continuar_then_sends_atd) {
  Telefono("manual");
  bool pulsado = false;
  ep.bomba.Fijar([&] {
    if (Ms() >= 5000 && !pulsado) {
      pulsado = true;
      PulsarContinuarModem(e);
    }
  });
  EXPECT_TRUE(Marcar());
  EXPECT_EQ(escritos, std::vector<std::string>{"ATD\r"});
  EXPECT_TRUE(Texto(248));
  EXPECT_TRUE(Texto(1211));
  EXPECT_TRUE(vista.preguntas.empty());
}

TEST_F(Modem, manual_dialling_without_continuar_asks_every_minute) {
  config.ConfiguracionArchivo[1][campo::Telefono] = "MANUAL";
  vista.respuestas = {true, false};
  EXPECT_FALSE(Marcar());
  EXPECT_EQ(vista.preguntas.size(), 2u);
  EXPECT_TRUE(escritos.empty());
  EXPECT_GE(Ms(), 120000);
}

TEST_F(Modem, manual_dialling_is_bounded_even_if_the_answer_is_always_yes) {
  config.ConfiguracionArchivo[1][campo::Telefono] = "MANUAL";
  for (int i = 0; i < 100; ++i) vista.respuestas.push_back(true);
  EXPECT_FALSE(Marcar());
  EXPECT_EQ(vista.preguntas.size(), static_cast<std::size_t>(kMaximoEsperasManuales - 1));
}

TEST_F(Modem, cancelar_during_initialisation_closes_the_line_and_stops) {
  ajustes.ComandosModem.Fijar(1, "ATZ");
  ajustes.ComandosModem.Fijar(2, "ATE0");
  respuestaInicial.clear();  // the modem keeps quiet
  estado.RelojConectado = 1;
  bool pulsado = false;
  ep.bomba.Fijar([&] {
    if (Ms() >= 2000 && !pulsado) {
      pulsado = true;
      PulsarCancelarModem(e);
    }
  });
  EXPECT_FALSE(Marcar());
  EXPECT_EQ(escritos, std::vector<std::string>{"ATZ\r\n"});
  EXPECT_TRUE(ultimo.Cancelado()) << "the dialog's Cancelar is the operator's cancel";
  EXPECT_EQ(estado.RelojConectado, 0);
  EXPECT_EQ(LineaSerie(e), nullptr);
  EXPECT_TRUE(Texto(251));
}

TEST_F(Modem, connecting_a_clock_with_a_telephone_dials_then_identifies) {
  config.RelojActual = 1;
  // On the line it opens the modem answers the dial; then the clock answers.
  fabrica.alCrear = [this](LineaMemoria& l, const FabricaLineasMemoria::Apertura&) {
    l.alEscribir = [this](LineaMemoria& x, std::string_view b) {
      if (b.rfind("ATD", 0) == 0) x.EntregarEn(6000, "CONNECT 9600");
      else reloj.Recibir(x, b);
    };
  };
  EXPECT_TRUE(ConectarEquipo(e, 1, cancelar));
  EXPECT_EQ(vista.modemAperturas, 1);
  EXPECT_EQ(reloj.comandos.front(), "A");
}

}  // namespace
}  // namespace vw
