// The one events sender: what a clock of each kind gets for an events
// file, command by command, the pauses of each pace, and where a send
// stops, with a destination that acknowledges everything unless told
// otherwise.
#include "lists/events_send.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "lists/tests/recorded_destination.h"
#include "platform/testing/entorno_prueba.h"

namespace vw {
namespace {

using V = std::vector<std::string>;
using prueba::DestinoGrabado;

ArchivoEventos Eventos(const V& lineas) {
  ArchivoEventos a;
  for (const std::string& l : lineas) {
    a.lineas.push_back(LeerLineaEvento(l));
    a.largo += static_cast<int64_t>(l.size()) + 2;
  }
  return a;
}

TEST(EventsSender, each_kind_of_clock_gets_the_file_in_its_one_form) {
  const V archivo = {"1A080010", "1A259910", "7L123002", "7A073010"};
  const struct {
    const char* caso;
    Modelo modelo;
    V comandos;
    int64_t eventos;
  } casos[] = {
      {"by commands: cleared, then each sound line", Modelo::Vorn, {"E0Q", "E1A080010", "E7L123002", "E7A073010"}, 3},
      // Each bell-1 line a record from 0x1A00, the end record after every
      // sound line.
      {"an NW table in memory", Modelo::Nwm1,
       {"W1A004114E00101", "W1A05FFFFFFFFFF", "W1A05FFFFFFFFFF", "W1A054114C20107", "W1A0AFFFFFFFFFF"}, 2},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    DestinoGrabado d;
    const ResultadoEnvioEventos r = EnviarEventosAlReloj(Eventos(archivo), c.modelo, RitmoEventos::Repartido, d);
    EXPECT_EQ(r.fin, FinEnvioLista::Enviada);
    EXPECT_EQ(r.eventos, c.eventos);
    EXPECT_EQ(d.comandos, c.comandos);
    ASSERT_EQ(d.omitidas.size(), 1u);
    EXPECT_EQ(d.omitidas[0].numero, 2u) << "25:99 is no time";
  }
  EXPECT_EQ(EscrituraEventoNw(0x1A00, "7A073010"), "W1A004114C20107");
  EXPECT_EQ(EscrituraEventoNw(0x1A05, "0A0000F3"), "W1A0541F3000000");
  EXPECT_EQ(VaciadoEventos(Modelo::Kora), "E0Q");
  EXPECT_EQ(VaciadoEventos(Modelo::Nwc1), "W1A00FFFFFFFFFF");
  EXPECT_TRUE(TomaEventos(Modelo::Kora, 30));
  EXPECT_TRUE(TomaEventos(Modelo::Nwl1, 0));
  EXPECT_FALSE(TomaEventos(Modelo::Nwl1, 30)) << "an NW clock searching personnel keeps its events";
}

// The session spreads about three seconds over the file, before each line;
// "Enviar ahora" waits around the clear and after each line of a short file.
TEST(EventsSender, each_caller_keeps_its_pace) {
  DestinoGrabado repartido;
  EnviarEventosAlReloj(Eventos({"1A080010", "2A0800"}), Modelo::Kora, RitmoEventos::Repartido, repartido);
  ASSERT_EQ(repartido.pausas.size(), 2u);
  EXPECT_DOUBLE_EQ(repartido.pausas[0], 3.0 * 8 / 18);
  EXPECT_DOUBLE_EQ(repartido.pausas[1], 3.0 * 6 / 18);

  DestinoGrabado corto;
  EnviarEventosAlReloj(Eventos({"1A080010", "2A080010"}), Modelo::Kora, RitmoEventos::Ahora, corto);
  EXPECT_EQ(corto.pausas, (std::vector<double>{0.2, 1, 0.2, 0.2}));
  V largo(10, "1A080010");  // 100 bytes: no pause after each line
  DestinoGrabado largos;
  EnviarEventosAlReloj(Eventos(largo), Modelo::Kora, RitmoEventos::Ahora, largos);
  EXPECT_EQ(largos.pausas, (std::vector<double>{0.2, 1}));
}

TEST(EventsSender, a_refused_command_or_the_operator_stops_the_send) {
  const V archivo = {"1A080010", "2A080010"};
  const std::vector<prueba::EnvioCortado> casos = {
      {"the clear refused", Modelo::Kora, "E0Q", 0, FinEnvioLista::SinAcuse, {"E0Q"}},
      {"a line refused", Modelo::Kora, "E1A080010", 0, FinEnvioLista::SinAcuse, {"E0Q", "E1A080010"}},
      {"stopped after the clear", Modelo::Kora, "", 1, FinEnvioLista::Abortada, {"E0Q"}},
      {"an NW end record refused goes on", Modelo::Nwc1, "W1A05FFFFFFFFFF", 0, FinEnvioLista::Enviada,
       {"W1A004114E00101", "W1A05FFFFFFFFFF", "W1A054114E00102", "W1A0AFFFFFFFFFF"}},
      // A bell not acknowledged may be written all the same: the table is
      // ended again after the last one the clock acknowledged.
      {"an NW bell refused", Modelo::Nwc1, "W1A054114E00102", 0, FinEnvioLista::SinAcuse,
       {"W1A004114E00101", "W1A05FFFFFFFFFF", "W1A054114E00102", "W1A05FFFFFFFFFF"}},
      {"an NW send stopped between a bell and its end record", Modelo::Nwc1, "", 3, FinEnvioLista::Abortada,
       {"W1A004114E00101", "W1A05FFFFFFFFFF", "W1A054114E00102", "W1A0AFFFFFFFFFF"}},
      {"an NW send stopped after an end record", Modelo::Nwc1, "", 2, FinEnvioLista::Abortada,
       {"W1A004114E00101", "W1A05FFFFFFFFFF"}},
      // The table would run on past its last bell into an older one's.
      {"the NW end record after the last bell refused", Modelo::Nwl1, "W1A0AFFFFFFFFFF", 0, FinEnvioLista::SinAcuse,
       {"W1A004114E00101", "W1A05FFFFFFFFFF", "W1A054114E00102", "W1A0AFFFFFFFFFF"}},
  };
  prueba::ProbarCortes(casos, [&](Modelo modelo, DestinoGrabado& d) {
    return EnviarEventosAlReloj(Eventos(archivo), modelo, RitmoEventos::Repartido, d).fin;
  });
}

// Whether an NW clock's table may run on into older bells when the send
// stops: the end record after the last acknowledged bell went once more
// (`cierres`), unless it had just failed every attempt.
TEST(EventsSender, an_nw_table_is_closed_where_the_clock_last_heard_or_said_open) {
  const struct {
    const char* caso;
    std::string rechazar;
    size_t abortarTras;
    V cierres;
    bool abierta;
  } casos[] = {
      {"whole", "", 0, {}, false},
      {"stopped between a bell and its end record", "", 3, {"W1A0AFFFFFFFFFF"}, false},
      {"stopped, and the closing refused", "W1A0AFFFFFFFFFF", 3, {"W1A0AFFFFFFFFFF"}, true},
      {"the end record after the last bell refused: not tried again", "W1A0AFFFFFFFFFF", 0, {}, true},
      {"a bell refused", "W1A054114E00102", 0, {"W1A05FFFFFFFFFF"}, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    DestinoGrabado d;
    d.rechazar = c.rechazar;
    d.abortarTras = c.abortarTras;
    const ResultadoEnvioEventos r =
        EnviarEventosAlReloj(Eventos({"1A080010", "2A080010"}), Modelo::Nwc1, RitmoEventos::Ahora, d);
    EXPECT_EQ(d.cierres, c.cierres);
    EXPECT_EQ(r.tablaAbierta, c.abierta);
  }
}

// An NW send that stops before the clock took any bell of the new table
// leaves the clock the table it had: no end record goes to its start, also
// after a line that is no bell-1 event, which would leave the clock
// ringing no bell. Whether the bell it did not acknowledge was written all
// the same its memory tells: then that bell rings, and the former table's
// after it (the table is open); when it cannot be read, so it may.
TEST(EventsSender, an_nw_clock_that_took_no_bell_of_the_new_table_keeps_the_one_it_had) {
  const std::string antigua = "411E0802" "03FFFFFFFFFF0000";  // a bell, the end record
  const std::string nueva = "4114E00101FFFFFF";
  const struct {
    const char* caso;
    V lineas;
    std::optional<std::string> memoria;
    V comandos;
    bool abierta;
    bool anterior;
  } casos[] = {
      {"the first bell refused", {"1A080010", "2A080010"}, antigua, {"W1A004114E00101"}, false, true},
      {"the first bell refused, after a line of another event", {"2B080010", "1A080010"}, antigua,
       {"W1A004114E00101"}, false, true},
      {"the first bell not acknowledged but written", {"1A080010"}, nueva, {"W1A004114E00101"}, true, false},
      {"the first bell not acknowledged, the memory unread", {"1A080010"}, std::nullopt, {"W1A004114E00101"}, true,
       false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    DestinoGrabado d;
    d.rechazar = "W1A004114E00101";
    d.memoria = [&](int64_t) { return c.memoria; };
    const ResultadoEnvioEventos r = EnviarEventosAlReloj(Eventos(c.lineas), Modelo::Nwc1, RitmoEventos::Ahora, d);
    EXPECT_EQ(r.fin, FinEnvioLista::SinAcuse);
    EXPECT_EQ(r.eventos, 0);
    EXPECT_EQ(d.comandos, c.comandos);
    EXPECT_TRUE(d.cierres.empty());
    EXPECT_EQ(d.lecturas, std::vector<int64_t>{0x1A00});
    EXPECT_EQ(r.tablaAbierta, c.abierta);
    EXPECT_EQ(r.tablaAnterior, c.anterior);
  }
}

// A file with nothing in it empties the clock's events (an NW clock's
// table by the end record at its start, which not taken is a send not
// done). A file that holds lines none of which is sound is no list:
// nothing goes, each line is said.
TEST(EventsSender, only_a_file_with_nothing_in_it_empties_the_clock) {
  const struct {
    const char* caso;
    Modelo modelo;
    V lineas;
    std::string rechazar;
    FinEnvioLista fin;
    V comandos;
    size_t omitidas;
  } casos[] = {
      {"by commands, nothing in it", Modelo::Kora, {}, "", FinEnvioLista::Enviada, {"E0Q"}, 0},
      {"memory, nothing in it", Modelo::Nwm1, {}, "", FinEnvioLista::Enviada, {"W1A00FFFFFFFFFF"}, 0},
      {"memory, its end record not taken", Modelo::Nwm1, {}, "W1A00FFFFFFFFFF", FinEnvioLista::SinAcuse,
       {"W1A00FFFFFFFFFF"}, 0},
      {"by commands, no sound line", Modelo::Kora, {"1A259910", "xx"}, "", FinEnvioLista::NadaEnviable, {}, 2},
      {"memory, no sound line", Modelo::Nwm1, {"1A259910", "xx"}, "", FinEnvioLista::NadaEnviable, {}, 2},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    DestinoGrabado d;
    d.rechazar = c.rechazar;
    const ResultadoEnvioEventos r = EnviarEventosAlReloj(Eventos(c.lineas), c.modelo, RitmoEventos::Repartido, d);
    EXPECT_EQ(r.fin, c.fin);
    EXPECT_EQ(d.comandos, c.comandos);
    EXPECT_EQ(d.omitidas.size(), c.omitidas);
  }
}

// The mark stands until the file went whole, as a card list's.
TEST(EventsSender, a_send_is_marked_pending_until_the_file_went_whole) {
  const struct {
    Modelo modelo;
    std::string rechazar;
  } casos[] = {{Modelo::Kora, ""}, {Modelo::Kora, "E2A080010"}, {Modelo::Nwl1, ""}, {Modelo::Nwl1, "W1A0AFFFFFFFFFF"}};
  for (const auto& [modelo, rechazar] : casos) {
    SCOPED_TRACE(rechazar);
    EntornoPrueba p;
    const MarcaEnvio marca{&p.entorno, "00123", "1^9600^01"};
    DestinoGrabado d;
    d.rechazar = rechazar;
    const ResultadoEnvioEventos r =
        EnviarEventosAlReloj(Eventos({"1A080010", "2A080010"}), modelo, RitmoEventos::Ahora, d, marca);
    EXPECT_EQ(EnvioPendiente(marca, EnvioLista::Eventos), !rechazar.empty());
    EXPECT_FALSE(EnvioPendiente(marca, EnvioLista::Tarjetas));
    EXPECT_FALSE(r.marca.noAnotada);
  }
}

}  // namespace
}  // namespace vw
