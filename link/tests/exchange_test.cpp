// The exchange loop with a protocol of the test's own: a fixed 6-byte
// packet (start byte, device id, command, two data bytes, sum of the five
// modulo 256) whose replies are accepted, rejected and sent for again, or
// another device's and waited past. Nothing of the loop knows this
// protocol: the codec below is all of it.
#include <gtest/gtest.h>

#include "link/exchange.h"
#include "link/link_support.h"
#include "link/traffic_monitor.h"
#include "link_fixture.h"

namespace vw {
namespace {

constexpr char kInicio = '\x7E';
constexpr char kNuestro = '\x05';
constexpr char kOtro = '\x09';

std::string Paquete(char id, char comando, char a = 0, char b = 0) {
  std::string p{kInicio, id, comando, a, b};
  unsigned suma = 0;
  for (char c : p) suma += static_cast<unsigned char>(c);
  p += static_cast<char>(suma & 0xFF);
  return p;
}

Codec CodecPaquete(char nuestro) {
  Codec c;
  c.respuesta = TramaDeLargo(6);
  c.juzgar = [nuestro](std::string_view p) {
    unsigned suma = 0;
    for (std::size_t i = 0; i < 5; ++i) suma += static_cast<unsigned char>(p[i]);
    if (p[0] != kInicio || static_cast<char>(suma & 0xFF) != p[5])
      return Juicio{Veredicto::RechazarYReenviar, MotivoFallo::RespuestaBccErroneo, "suma", 0};
    if (p[1] != nuestro) return Juicio{Veredicto::AjenaSeguirEsperando, MotivoFallo::Ninguno, {}, 0};
    return Juicio{Veredicto::Aceptar, MotivoFallo::Ninguno, {}, 0};
  };
  c.juzgarFaltante = [](std::string_view) {
    return Juicio{Veredicto::RechazarYReenviar, MotivoFallo::SinRespuesta, "silencio", 0};
  };
  return c;
}

// A log of the test's own, in place of the clocks' monitor.
struct MonitorLista : MonitorTrafico {
  bool Registrar(std::string_view datos, int sentido) override {
    lineas.push_back((sentido == kMonitorSalida ? "=> " : "<= ") + std::string(datos));
    return true;
  }
  std::string_view Archivo() const override { return "lista"; }
  std::vector<std::string> lineas;
};

struct Intercambio : EnlacePrueba, ::testing::Test {
  Intercambio() {
    RelojSerie(1, "00123");
    Abrir(1);
    opciones.intentos = 3;
    opciones.plazos = Plazos{500, 200, 1000};
    opciones.monitor = &monitor;
    // The device: what it sends back for the n-th request (1 on).
    Linea()->alEscribir = [this](LineaMemoria& l, std::string_view) {
      ++pedidos;
      if (dispositivo) dispositivo(l, pedidos);
    };
  }
  ResultadoEnlace Cambiar() {
    return Intercambiar(e, 1, CodecPaquete(kNuestro), Peticion{"L", Paquete(kNuestro, 'L')}, opciones, cancelar);
  }
  OpcionesIntercambio opciones;
  MonitorLista monitor;
  int pedidos = 0;
  std::function<void(LineaMemoria&, int)> dispositivo;
};

TEST_F(Intercambio, a_good_reply_is_accepted_and_both_ways_logged_in_the_callers_log) {
  const std::string respuesta = Paquete(kNuestro, 'L', 1, 2);
  dispositivo = [&](LineaMemoria& l, int) { l.EntregarEn(20, respuesta); };
  const ResultadoEnlace r = Cambiar();
  ASSERT_TRUE(r) << r.detalle;
  EXPECT_EQ(r.trama, respuesta);
  EXPECT_EQ(r.intento, 1);
  EXPECT_EQ(monitor.lineas, (std::vector<std::string>{"=> " + Paquete(kNuestro, 'L'), "<= " + respuesta}));
  EXPECT_TRUE(Monitor().empty()) << "nothing in the clocks' monitor";
  EXPECT_FALSE(LineaOcupada(estado)) << "the line is free again";
}

TEST_F(Intercambio, a_bad_sum_sends_the_request_again) {
  std::string mala = Paquete(kNuestro, 'L', 1, 2);
  mala[5] ^= 1;
  dispositivo = [&](LineaMemoria& l, int n) { l.EntregarEn(10, n == 1 ? mala : Paquete(kNuestro, 'L', 1, 2)); };
  const ResultadoEnlace r = Cambiar();
  ASSERT_TRUE(r);
  EXPECT_EQ(pedidos, 2);
  EXPECT_EQ(r.intento, 2);

  dispositivo = [&](LineaMemoria& l, int) { l.EntregarEn(10, mala); };
  pedidos = 0;
  const ResultadoEnlace siempre = Cambiar();
  EXPECT_FALSE(siempre);
  EXPECT_EQ(pedidos, 3) << "the attempts of the call";
  EXPECT_EQ(siempre.motivo, MotivoFallo::RespuestaBccErroneo);
  EXPECT_EQ(siempre.trama, mala);
}

TEST_F(Intercambio, another_devices_reply_is_waited_past_without_sending_again) {
  const std::string nuestra = Paquete(kNuestro, 'L', 3, 4);
  dispositivo = [&](LineaMemoria& l, int) {
    l.EntregarEn(10, Paquete(kOtro, 'L', 7, 7));
    l.EntregarEn(400, nuestra);
  };
  const ResultadoEnlace r = Cambiar();
  ASSERT_TRUE(r);
  EXPECT_EQ(r.trama, nuestra);
  EXPECT_EQ(pedidos, 1);
  EXPECT_EQ(r.intento, 1) << "a stray reply costs no attempt";

  // A line that keeps bringing other devices' replies ends all the same.
  opciones.ajenasMaximas = 4;
  pedidos = 0;
  dispositivo = [&](LineaMemoria& l, int) {
    for (int i = 0; i < 10; ++i) l.EntregarEn(10 + 10 * i, Paquete(kOtro, 'L'));
  };
  const ResultadoEnlace ajenas = Cambiar();
  EXPECT_FALSE(ajenas);
  EXPECT_EQ(ajenas.motivo, MotivoFallo::SinRespuesta);
  EXPECT_EQ(pedidos, 1);
}

TEST_F(Intercambio, a_reply_trickling_in_ends_at_the_whole_frame_deadline_and_the_request_goes_again) {
  // Each byte comes within the between-bytes wait, the packet not within
  // the whole-frame one.
  const std::string respuesta = Paquete(kNuestro, 'L', 1, 2);
  dispositivo = [&](LineaMemoria& l, int n) {
    if (n == 1) {
      for (std::size_t i = 0; i < respuesta.size(); ++i)
        l.EntregarEn(150 + 190 * static_cast<int64_t>(i), respuesta.substr(i, 1));
    } else {
      l.EntregarEn(10, respuesta);
    }
  };
  const int64_t inicio = Ms();
  const ResultadoEnlace r = Cambiar();
  ASSERT_TRUE(r);
  EXPECT_EQ(pedidos, 2);
  EXPECT_GE(Ms() - inicio, 1000);
  EXPECT_LT(Ms() - inicio, 1100);
  EXPECT_EQ(r.trama, respuesta);
}

TEST_F(Intercambio, a_silent_device_gets_every_attempt_each_after_the_first_byte_wait) {
  const int64_t inicio = Ms();
  const ResultadoEnlace r = Cambiar();
  EXPECT_FALSE(r);
  EXPECT_EQ(r.motivo, MotivoFallo::SinRespuesta);
  EXPECT_EQ(r.detalle, "silencio");
  EXPECT_EQ(pedidos, 3);
  EXPECT_GE(Ms() - inicio, 3 * 500);
  EXPECT_LT(Ms() - inicio, 3 * 500 + 50);
}

TEST_F(Intercambio, a_reply_judged_final_is_answered_and_ends_the_exchange_without_another_send) {
  Codec codec = CodecPaquete(kNuestro);
  codec.juzgar = [](std::string_view) { return Juicio{Veredicto::Fallar, MotivoFallo::RespuestaBccErroneo, "final", 0}; };
  codec.contestar = [](const Juicio& j) { return j.veredicto == Veredicto::Fallar ? std::string("N") : std::string(); };
  dispositivo = [&](LineaMemoria& l, int) { l.EntregarEn(10, Paquete(kNuestro, 'L')); };
  const ResultadoEnlace r = Intercambiar(e, 1, codec, Peticion{"L", Paquete(kNuestro, 'L')}, opciones, cancelar);
  EXPECT_FALSE(r);
  EXPECT_EQ(r.motivo, MotivoFallo::RespuestaBccErroneo);
  EXPECT_EQ(r.detalle, "final");
  EXPECT_EQ(pedidos, 2) << "the request and the answer, never the request again";
  EXPECT_EQ(monitor.lineas.back(), "=> N");
}

TEST_F(Intercambio, a_receive_only_call_waits_for_the_next_reply_and_sends_nothing) {
  const std::string respuesta = Paquete(kNuestro, 'E', 9, 9);
  Linea()->EntregarEn(100, respuesta);
  const ResultadoEnlace r =
      Intercambiar(e, 1, CodecPaquete(kNuestro), Peticion{"E", {}}, opciones, cancelar);
  ASSERT_TRUE(r);
  EXPECT_EQ(r.trama, respuesta);
  EXPECT_EQ(pedidos, 0);
}

TEST_F(Intercambio, the_operators_cancel_stops_the_exchange_before_the_next_send) {
  dispositivo = [&](LineaMemoria&, int) { cancelar.Pedir(); };
  const ResultadoEnlace r = Cambiar();
  EXPECT_FALSE(r);
  EXPECT_EQ(r.motivo, MotivoFallo::Abortado);
  EXPECT_EQ(pedidos, 1);
}

// A codec that only says how long its reply is: a whole frame is the reply,
// and silence costs an attempt, as with any codec.
TEST_F(Intercambio, a_codec_with_no_verdicts_takes_a_whole_frame_and_sends_again_after_silence) {
  Codec codec;
  codec.respuesta = TramaDeLargo(6);
  const std::string respuesta = Paquete(kOtro, 'L', 1, 2);
  dispositivo = [&](LineaMemoria& l, int n) {
    if (n == 2) l.EntregarEn(10, respuesta);
  };
  const ResultadoEnlace r = Intercambiar(e, 1, codec, Peticion{"L", Paquete(kNuestro, 'L')}, opciones, cancelar);
  ASSERT_TRUE(r) << r.detalle;
  EXPECT_EQ(r.trama, respuesta);
  EXPECT_EQ(pedidos, 2);

  dispositivo = nullptr;
  pedidos = 0;
  const ResultadoEnlace mudo = Intercambiar(e, 1, codec, Peticion{"L", Paquete(kNuestro, 'L')}, opciones, cancelar);
  EXPECT_FALSE(mudo);
  EXPECT_EQ(mudo.motivo, MotivoFallo::SinRespuesta);
  EXPECT_EQ(pedidos, 3);
}

// The watch of a line after exchanges that went clean: a quiet line ends it
// at its time; a byte ends the wait at once, and what keeps coming right
// behind it is taken too; a watch whose time is already over (the caller
// did something else meanwhile) still takes what came in that time. What
// comes was no reply due: nothing counts as late.
TEST_F(Intercambio, a_watch_of_the_line_ends_at_its_time_or_takes_what_the_device_sent_unasked) {
  struct Caso {
    const char* nombre;
    int64_t ms;       // the watch
    int64_t llegaEn;  // when the device sends a packet (-1: never), and another 15 ms later
    std::string llegado;
    int64_t dura;     // the watch's time on the fake clock, at most
  };
  const std::string paquete = Paquete(kNuestro, 'E', 1, 2);
  for (const Caso& c : {Caso{"quieta", 80, -1, "", 80}, Caso{"llega", 80, 30, paquete + paquete, 30 + 15 + 60},
                        Caso{"ya_llegado", 0, 0, paquete + paquete, 15 + 60},
                        Caso{"nada_y_sin_tiempo", -5, -1, "", 0}}) {
    SCOPED_TRACE(c.nombre);
    if (c.llegaEn >= 0) {
      Linea()->EntregarEn(c.llegaEn, paquete);
      Linea()->EntregarEn(c.llegaEn + 15, paquete);
    }
    const RespuestasTardias antes = estado.tardias;
    const int64_t inicio = Ms();
    std::string llegado;
    const ResultadoEnlace r = VigilarLinea(e, 1, c.ms, llegado, cancelar);
    ASSERT_TRUE(r);
    EXPECT_EQ(llegado, c.llegado);
    EXPECT_LE(Ms() - inicio, c.dura);
    if (c.llegaEn < 0) {
      EXPECT_GE(Ms() - inicio, c.ms);
    }
    EXPECT_EQ(estado.tardias.irregulares, antes.irregulares);
    EXPECT_EQ(estado.tardias.llegadas, antes.llegadas);
    EXPECT_EQ(LineaOcupada(estado), false);
  }
}

}  // namespace
}  // namespace vw
