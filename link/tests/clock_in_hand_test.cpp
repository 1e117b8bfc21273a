// A clock's frames go on its own line only, and a clock in hand is sent
// nothing before the line is its own: clocks on lines of their own (a
// line opened to one place reaches only the clocks there) and clocks
// sharing one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

#include "link/clock_codec.h"
#include "link/clock_in_hand.h"
#include "link/command_engine.h"
#include "link/connection.h"
#include "link/identification.h"
#include "link/line_control.h"
#include "link/parameters.h"
#include "link/link_support.h"
#include "link_fixture.h"

namespace vw {
namespace {

struct RelojesEnSusLineas : EnlacePrueba, ::testing::Test {
  RelojesEnSusLineas() {
    relojes.clear();
    // A line opened to a place reaches the clocks of that place alone.
    fabrica.alCrear = [this](LineaMemoria& l, const FabricaLineasMemoria::Apertura& a) {
      const std::string lugar = a.tipo + " " + a.destino;
      l.alEscribir = [this, lugar](LineaMemoria& linea, std::string_view b) {
        for (RelojPrueba* r : enLugar[lugar]) r->Recibir(linea, b);
      };
    };
    uno.ident = "A006151230" "00101";  // KORA
    dos.ident = "A906151230" "00102";  // VORN
  }
  // Record i: `reloj` at `lugar` ("serie 1", "tcp 127.0.0.7:3001"...).
  void Poner(int i, RelojPrueba& reloj, const std::string& lugar) {
    enLugar[lugar].push_back(&reloj);
    const std::string tipo = lugar.substr(0, lugar.find(' '));
    const std::string destino = lugar.substr(lugar.find(' ') + 1);
    if (tipo == "serie") RelojSerie(i, reloj.direccion, destino);
    else RelojRed(i, reloj.direccion, destino);
  }
  bool Conectar(int i) {
    config.RelojActual = i;
    return ConectarEquipo(e, i, cancelar).RespuestaOk;
  }
  int Aperturas() const { return static_cast<int>(fabrica.aperturas.size()); }

  std::map<std::string, std::vector<RelojPrueba*>> enLugar;
  RelojPrueba uno{"00101"};
  RelojPrueba dos{"00102"};
};

// After the line was opened to the second clock's place, a frame for the
// first either goes on the first's own line (a TCP connection is made to
// its address) or not at all; the second clock never takes it.
TEST_F(RelojesEnSusLineas, a_frame_never_goes_on_a_line_open_to_another_clocks_place) {
  struct Caso {
    const char* lugarUno;
    const char* lugarDos;
    bool llega;  // reaches the first clock on its own line
  } casos[] = {
      {"serie 1", "serie 2", false},
      {"udp 127.0.0.7:5000", "udp 127.0.0.8:5000", false},
      {"udp 127.0.0.7:5000", "tcp 127.0.0.8:3001", false},
      {"tcp 127.0.0.7:3001", "tcp 127.0.0.8:3001", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.lugarUno) + " / " + c.lugarDos);
    enLugar.clear();
    uno.comandos.clear();
    dos.comandos.clear();
    Poner(1, uno, c.lugarUno);
    Poner(2, dos, c.lugarDos);
    ASSERT_TRUE(Conectar(2));
    dos.comandos.clear();
    const ResultadoEnlace r = EnviarComando(e, 1, "W9025 0A", cancelar);
    EXPECT_TRUE(dos.comandos.empty());
    EXPECT_EQ(static_cast<bool>(r), c.llega);
    EXPECT_EQ(uno.comandos, c.llega ? std::vector<std::string>{"W9025 0A"} : std::vector<std::string>{});
    if (!c.llega) {
      EXPECT_EQ(r.motivo, MotivoFallo::LineaCerrada);
    }
    // Nor does the first clock's "-" close the second's line.
    CerrarLinea(e, 2);
    ASSERT_TRUE(Conectar(2));
    const int antes = Aperturas();
    if (!c.llega) {
      CerrarLinea(e, 1);
      ASSERT_NE(LineaAbierta(e, 2), nullptr);
      EXPECT_TRUE(Conectar(2));
      EXPECT_EQ(Aperturas(), antes);
    }
  }
}

// The connected clock is connected again once its line was opened to
// another clock's place, or closed; while it is still open to it, nothing
// is sent.
TEST_F(RelojesEnSusLineas, the_connected_clock_is_contacted_again_only_when_its_line_is_not_its_own) {
  Poner(1, uno, "tcp 127.0.0.7:3001");
  Poner(2, dos, "tcp 127.0.0.8:3001");
  ASSERT_TRUE(Conectar(1));
  ASSERT_EQ(estado.RelojConectado, 1);
  uno.comandos.clear();
  int antes = Aperturas();
  EXPECT_TRUE(Conectar(1));
  EXPECT_EQ(Aperturas(), antes);
  EXPECT_TRUE(uno.comandos.empty());

  AbrirLinea(e, 2, cancelar);  // a manual "+" for the other clock
  EXPECT_EQ(estado.RelojConectado, 0);
  antes = Aperturas();
  EXPECT_TRUE(Conectar(1));
  EXPECT_GT(Aperturas(), antes);
  ASSERT_FALSE(uno.comandos.empty());
  EXPECT_EQ(uno.comandos.front(), "A");
}

struct EnMano : RelojesEnSusLineas {
  // Both clocks on one serial line, the first read and held.
  RelojEnMano Leido() {
    Poner(1, uno, "serie 1");
    Poner(2, dos, "serie 1");
    EXPECT_TRUE(Conectar(1));
    return RelojLeido(e, 1);
  }
};

TEST_F(EnMano, the_clock_read_is_sent_its_command_at_once_while_the_connection_holds_it) {
  const RelojEnMano r = Leido();
  EXPECT_EQ(r.modelo, Modelo::Kora);
  EXPECT_EQ(r.ident, uno.ident);
  EXPECT_EQ(SerieDelReloj(r), "00101");
  uno.comandos.clear();
  EXPECT_TRUE(EnviarAlReloj(e, r, "WA0250A", cancelar));
  EXPECT_EQ(uno.comandos, std::vector<std::string>{"WA0250A"});
}

// Whatever reached another clock since (a connection, an identification
// alone, a line opened elsewhere), the clock in hand is identified again
// on its line before its command goes, and the command goes to it alone.
TEST_F(EnMano, another_clock_reached_since_has_the_clock_identified_again_first) {
  struct Caso {
    const char* nombre;
    void (*otro)(EnMano&);
  } casos[] = {
      {"conectado", [](EnMano& t) { ASSERT_TRUE(t.Conectar(2)); }},
      {"identificado", [](EnMano& t) { ASSERT_TRUE(IdentificarEquipo(t.e, 2, t.cancelar).okA); }},
      {"otra_linea",
       [](EnMano& t) {
         t.Poner(3, t.dos, "serie 2");
         AbrirLinea(t.e, 3, t.cancelar);
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    enLugar.clear();
    const RelojEnMano r = Leido();
    c.otro(*this);
    uno.comandos.clear();
    dos.comandos.clear();
    EXPECT_TRUE(EnviarAlReloj(e, r, "WA0250A", cancelar));
    ASSERT_FALSE(uno.comandos.empty());
    EXPECT_EQ(uno.comandos.front(), "A");
    EXPECT_EQ(uno.comandos.back(), "WA0250A");
    EXPECT_TRUE(dos.comandos.empty());
    EXPECT_EQ(estado.RelojIdentificado, 1);
  }
}

// Nothing goes when the record holds another clock now, nor when the clock
// that answers on its line is not the one read.
TEST_F(EnMano, a_clock_whose_record_or_answer_changed_is_sent_nothing) {
  RelojEnMano r = Leido();
  config.ConfiguracionArchivo[1][campo::NumeroSerie] = "00777";
  uno.comandos.clear();
  ResultadoEnlace envio = EnviarAlReloj(e, r, "WA0250A", cancelar);
  EXPECT_EQ(envio.motivo, MotivoFallo::OtroReloj);
  EXPECT_TRUE(uno.comandos.empty());

  enLugar.clear();
  r = Leido();
  ASSERT_TRUE(Conectar(2));
  uno.ident = "A906151230" "00101";  // the same address answers as a VORN now
  uno.comandos.clear();
  envio = EnviarAlReloj(e, r, "WA0250A", cancelar);
  EXPECT_EQ(envio.motivo, MotivoFallo::OtroReloj);
  ASSERT_FALSE(uno.comandos.empty());
  EXPECT_EQ(uno.comandos.front(), "A");
  EXPECT_EQ(std::count(uno.comandos.begin(), uno.comandos.end(), "WA0250A"), 0);
}

// A session or another window identified the clock's record since, on the
// connection that still holds it, and found another model there (a clock
// replaced at the same number): the command built for the clock read is
// not sent.
TEST_F(EnMano, a_clock_identified_since_as_another_model_is_sent_nothing) {
  const RelojEnMano r = Leido();
  uno.ident = "A906151230" "00101";
  ASSERT_TRUE(IdentificarEquipo(e, 1, cancelar).okA);
  ASSERT_EQ(estado.RelojIdentificado, 1);
  uno.comandos.clear();
  const ResultadoEnlace envio = EnviarAlReloj(e, r, "WA0250A", cancelar);
  EXPECT_EQ(envio.motivo, MotivoFallo::OtroReloj);
  EXPECT_TRUE(uno.comandos.empty());
}

// A window's command that comes while a session runs, or from within the
// wait of another command or a pause between its commands, connects
// nothing and sends nothing; the command under way goes on to its clock.
TEST_F(EnMano, a_command_while_another_holds_the_line_is_refused_and_sends_nothing) {
  struct Caso {
    const char* nombre;
    void (*sostener)(EnMano&, const std::function<void()>& otro);
  } casos[] = {
      {"sesion",
       [](EnMano& t, const std::function<void()>& otro) {
         t.estado.SesionEnCurso = [] { return true; };
         otro();
         t.estado.SesionEnCurso = {};
       }},
      {"pausa",
       [](EnMano& t, const std::function<void()>& otro) {
         t.ep.bomba.Fijar(otro);
         EsperarSegundos(t.e, 0.01);
       }},
      {"intercambio",
       [](EnMano& t, const std::function<void()>& otro) {
         t.ep.bomba.Fijar(otro);
         EXPECT_TRUE(EnviarComando(t.e, 1, "WA0250A", t.cancelar));
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    enLugar.clear();
    Leido();
    uno.comandos.clear();
    dos.comandos.clear();
    std::vector<MotivoFallo> motivos;
    bool hecho = false;
    c.sostener(*this, [&] {
      if (std::exchange(hecho, true)) return;
      motivos.push_back(EnviarAlReloj(e, RelojDelRegistro(config, 2), "W9025 0A", cancelar).motivo);
      motivos.push_back(LeerParametrosEquipo(e, 2, false, cancelar).resultado.motivo);
    });
    ep.bomba.Fijar({});
    EXPECT_TRUE(hecho);
    EXPECT_EQ(motivos, (std::vector<MotivoFallo>{MotivoFallo::LineaOcupada, MotivoFallo::LineaOcupada}));
    EXPECT_TRUE(dos.comandos.empty());
    EXPECT_EQ(estado.RelojIdentificado, 1);
    EXPECT_EQ(uno.comandos, std::string(c.nombre) == "intercambio" ? std::vector<std::string>{"WA0250A"}
                                                                 : std::vector<std::string>{});
  }
}

// The clock in hand dropped its line (a clock that restarted closes its
// connection; a port fails): while the window sat idle, found before the
// command, or as the command went, the command lost with it. Its line is
// made again and the clock identified on it before the command goes, once.
TEST_F(EnMano, a_line_the_clock_dropped_is_made_again_and_the_clock_identified_before_its_command) {
  struct Caso {
    const char* lugar;
    bool alEnviar;  // the line drops as the command goes, the command lost
  } casos[] = {
      {"tcp 127.0.0.7:3001", false},
      {"tcp 127.0.0.7:3001", true},
      {"serie 1", false},
      {"serie 1", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.lugar) + (c.alEnviar ? ", under the command" : ", idle"));
    enLugar.clear();
    Poner(1, uno, c.lugar);
    ASSERT_TRUE(Conectar(1));
    const RelojEnMano r = RelojLeido(e, 1);
    LineaMemoria* vieja = Linea();
    ASSERT_NE(vieja, nullptr);
    if (c.alEnviar) {
      vieja->alEscribir = [](LineaMemoria& l, std::string_view) { l.estado = EstadoLinea::Cerrada; };
    } else {
      vieja->estado = EstadoLinea::Cerrada;
    }
    uno.comandos.clear();
    const int antes = Aperturas();
    const ResultadoEnlace envio = EnviarAlReloj(e, r, "WA0250A", cancelar);
    EXPECT_TRUE(envio) << envio.detalle;
    EXPECT_GT(Aperturas(), antes);
    ASSERT_FALSE(uno.comandos.empty());
    EXPECT_EQ(uno.comandos.front(), "A");
    EXPECT_EQ(std::count(uno.comandos.begin(), uno.comandos.end(), "WA0250A"), 1);
    EXPECT_EQ(uno.comandos.back(), "WA0250A");
    EXPECT_EQ(estado.RelojIdentificado, 1);
  }
}

// A command the clock must not take twice that went out before its line
// dropped may have been taken: it is not sent again, and its failure is
// said. A line that cannot be made again fails as a connection that does
// not answer.
TEST_F(EnMano, a_line_that_drops_under_a_command_not_to_be_taken_twice_does_not_send_it_again) {
  Poner(1, uno, "tcp 127.0.0.7:3001");
  ASSERT_TRUE(Conectar(1));
  const RelojEnMano r = RelojLeido(e, 1);
  Linea()->alEscribir = [](LineaMemoria& l, std::string_view) { l.estado = EstadoLinea::Cerrada; };
  OpcionesIntercambio unaVez = OpcionesComando(e, 1);
  unaVez.reenviarTrasSilencio = false;
  uno.comandos.clear();
  const int antes = Aperturas();
  const std::size_t escritas = Linea()->escrituras.size();
  ResultadoEnlace envio = EnviarAlReloj(e, r, "2", unaVez, cancelar);
  EXPECT_FALSE(envio);
  EXPECT_EQ(Aperturas(), antes) << "no line made again for it";
  EXPECT_TRUE(uno.comandos.empty());
  EXPECT_EQ(Linea()->escrituras.size(), escritas + 1) << "written once";

  // The address no longer answers: the next command fails connecting.
  fabrica.alCrear = [](LineaMemoria& l, const FabricaLineasMemoria::Apertura&) { l.estado = EstadoLinea::Cerrada; };
  envio = EnviarAlReloj(e, r, "WA0250A", cancelar);
  EXPECT_EQ(envio.motivo, MotivoFallo::NoConecta);
  EXPECT_EQ(envio.comando, "+");
}

}  // namespace
}  // namespace vw
