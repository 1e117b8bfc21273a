// The pending-send marks of clocks that report one serial, each on a line
// of its own: a mark is its clock's, and a mark of the serial alone, as an
// earlier version wrote it, is every one of them's until each took the
// list whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists/pending_sends.h"
#include "platform/testing/entorno_prueba.h"

namespace vw {
namespace {

constexpr const char* kLineaA = "IP^9600^127.0.0.2:3001";
constexpr const char* kLineaB = "IP^9600^127.0.0.3:3001";
constexpr const char* kLineaNueva = "IP^9600^127.0.0.4:3001";  // a clock whose serial is not known yet

// Clocks A and B report 00888; the clock on the third line may report it.
struct TresRelojes {
  EntornoPrueba ep;
  MarcaEnvio a{&ep.entorno, "00888", kLineaA, {kLineaB, kLineaNueva}};
  MarcaEnvio b{&ep.entorno, "00888", kLineaB, {kLineaA, kLineaNueva}};
  MarcaEnvio nueva{&ep.entorno, "00888", kLineaNueva, {kLineaA, kLineaB}};
  MarcaEnvio otraSerie{&ep.entorno, "00889", kLineaA, {}};

  // What a send of the list does with the clock's mark.
  void Cortado(const MarcaEnvio& m) { ASSERT_TRUE(MarcarEnvioPendiente(m, EnvioLista::Tarjetas, true)); }
  void Entero(const MarcaEnvio& m) {
    ASSERT_TRUE(MarcarEnvioPendiente(m, EnvioLista::Tarjetas, true));
    ASSERT_TRUE(MarcarEnvioPendiente(m, EnvioLista::Tarjetas, false));
  }
  std::vector<bool> Pendientes() {
    std::vector<bool> r;
    for (const MarcaEnvio* m : {&a, &b, &nueva, &otraSerie}) r.push_back(EnvioPendiente(*m, EnvioLista::Tarjetas));
    return r;
  }
};

TEST(PendingMarks, a_clock_s_cut_send_is_its_own_whatever_the_other_clock_of_its_serial_sends) {
  for (const bool cortadoPrimero : {true, false}) {
    SCOPED_TRACE(cortadoPrimero);
    TresRelojes t;
    if (cortadoPrimero) {
      t.Cortado(t.a);
      t.Entero(t.b);
    } else {
      t.Entero(t.b);
      t.Cortado(t.a);
    }
    EXPECT_EQ(t.Pendientes(), (std::vector<bool>{true, false, false, false}));
    EXPECT_FALSE(EnvioPendiente(t.a, EnvioLista::Eventos));
    EXPECT_EQ(t.ep.Leer(kArchivoEnviosPendientes), std::string("00888 TARJETAS ") + kLineaA + "\r\n");
    t.Entero(t.a);
    EXPECT_FALSE(EnvioPendiente(t.a, EnvioLista::Tarjetas));
  }
}

TEST(PendingMarks, a_serial_only_mark_counts_for_each_clock_of_the_serial_until_each_took_the_list) {
  TresRelojes t;
  t.ep.Escribir(kArchivoEnviosPendientes, "00888 TARJETAS\r\n00777 EVENTOS\r\n");
  EXPECT_EQ(t.Pendientes(), (std::vector<bool>{true, true, true, false}));
  // B's own send cut short leaves its own mark beside the old one.
  t.Cortado(t.b);
  t.Entero(t.a);
  EXPECT_EQ(t.ep.Leer(kArchivoEnviosPendientes), std::string("00777 EVENTOS\r\n00888 TARJETAS ") + kLineaB +
                                                     "\r\n00888 TARJETAS* " + kLineaNueva + "\r\n");
  EXPECT_EQ(t.Pendientes(), (std::vector<bool>{false, true, true, false}));
  t.Entero(t.nueva);
  EXPECT_EQ(t.ep.Leer(kArchivoEnviosPendientes), std::string("00777 EVENTOS\r\n00888 TARJETAS ") + kLineaB + "\r\n");
  // B's own cut may have been another's (lines swapped): the others get
  // the list once more.
  t.Entero(t.b);
  EXPECT_EQ(t.Pendientes(), (std::vector<bool>{true, false, true, false}));
  t.Entero(t.a);
  t.Entero(t.nueva);
  EXPECT_EQ(t.ep.Leer(kArchivoEnviosPendientes), "00777 EVENTOS\r\n");

  // A clock alone with its serial takes the old mark off with its send.
  EntornoPrueba solo;
  solo.Escribir(kArchivoEnviosPendientes, "00888 TARJETAS\r\n");
  const MarcaEnvio unico{&solo.entorno, "00888", kLineaA, {}};
  EXPECT_TRUE(EnvioPendiente(unico, EnvioLista::Tarjetas));
  ASSERT_TRUE(MarcarEnvioPendiente(unico, EnvioLista::Tarjetas, false));
  EXPECT_FALSE(solo.Existe(kArchivoEnviosPendientes));
}

// A's send is cut short; before the next session A and B may have swapped
// lines. The next send on A's line finds the mark still there: it cannot
// tell the clock now there is the one that was cut, so B's line gets the
// list whole once too. That handed mark hands nothing on: once both sent
// whole, nothing is marked, session after session.
TEST(PendingMarks, a_mark_left_on_a_line_hands_the_list_to_each_other_clock_of_the_serial_once) {
  TresRelojes t;
  t.Cortado(t.a);
  EXPECT_EQ(t.Pendientes(), (std::vector<bool>{true, false, false, false}));
  t.Entero(t.a);
  EXPECT_EQ(t.Pendientes(), (std::vector<bool>{false, true, true, false}));
  t.Entero(t.b);
  t.Entero(t.nueva);
  EXPECT_FALSE(t.ep.Existe(kArchivoEnviosPendientes));
  t.Entero(t.a);
  t.Entero(t.b);
  EXPECT_FALSE(t.ep.Existe(kArchivoEnviosPendientes));

  // A handed send cut short is a cut like any: it hands the list on.
  t.Cortado(t.a);
  t.Entero(t.a);
  t.Cortado(t.b);
  t.Entero(t.nueva);
  EXPECT_EQ(t.Pendientes(), (std::vector<bool>{false, true, false, false}));
  t.Entero(t.b);
  EXPECT_EQ(t.Pendientes(), (std::vector<bool>{true, false, true, false}));

  // A clock alone with its serial hands nothing.
  EntornoPrueba solo;
  const MarcaEnvio unico{&solo.entorno, "00888", kLineaA, {}};
  ASSERT_TRUE(MarcarEnvioPendiente(unico, EnvioLista::Tarjetas, true));
  ASSERT_TRUE(MarcarEnvioPendiente(unico, EnvioLista::Tarjetas, true));
  ASSERT_TRUE(MarcarEnvioPendiente(unico, EnvioLista::Tarjetas, false));
  EXPECT_FALSE(solo.Existe(kArchivoEnviosPendientes));
}

// A clock's line is edited after a send to it was cut. Moved by the
// clocks editor, its mark goes with it, and is its own mark. Moved by hand, the mark names a
// line no configured clock has: the clock alone with its serial sends the
// list whole; of several, each sends it whole once, the first handing it
// to the others; the mark then stays for the clock that comes back to that
// line (taken out for a while), and for no other.
TEST(PendingMarks, a_mark_of_a_line_no_clock_has_now_reaches_each_clock_that_may_be_its_own) {
  constexpr const char* kVieja = "IP^9600^127.0.0.9:3001";
  {
    SCOPED_TRACE("moved by the editor");
    TresRelojes t;
    t.ep.Escribir(kArchivoEnviosPendientes, std::string("00888 TARJETAS ") + kVieja + "\r\n");
    ASSERT_TRUE(MudarMarcas(t.ep.entorno, {{"00888", kVieja, kLineaA}}));
    EXPECT_EQ(t.Pendientes(), (std::vector<bool>{true, false, false, false}));
    // A mark still on the clock's line hands the list to the others once,
    // as ever (cables may have been swapped).
    t.Entero(t.a);
    EXPECT_EQ(t.Pendientes(), (std::vector<bool>{false, true, true, false}));
  }
  {
    SCOPED_TRACE("alone with its serial, moved by hand");
    EntornoPrueba ep;
    ep.Escribir(kArchivoEnviosPendientes, std::string("00888 TARJETAS ") + kVieja + "\r\n");
    const MarcaEnvio unico{&ep.entorno, "00888", kLineaA, {}};
    EXPECT_TRUE(EnvioPendiente(unico, EnvioLista::Tarjetas));
    ASSERT_TRUE(MarcarEnvioPendiente(unico, EnvioLista::Tarjetas, false));
    EXPECT_FALSE(EnvioPendiente(unico, EnvioLista::Tarjetas));
    const MarcaEnvio devuelto{&ep.entorno, "00888", kVieja, {}};
    EXPECT_TRUE(EnvioPendiente(devuelto, EnvioLista::Tarjetas));
  }
  {
    SCOPED_TRACE("one of several, moved by hand");
    TresRelojes t;
    t.ep.Escribir(kArchivoEnviosPendientes, std::string("00888 TARJETAS ") + kVieja + "\r\n");
    EXPECT_EQ(t.Pendientes(), (std::vector<bool>{true, true, true, false}));
    t.Entero(t.b);
    EXPECT_EQ(t.Pendientes(), (std::vector<bool>{true, false, true, false}));
    t.Entero(t.a);
    t.Entero(t.nueva);
    EXPECT_EQ(t.Pendientes(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(t.ep.Leer(kArchivoEnviosPendientes), std::string("00888 TARJETAS+ ") + kVieja + "\r\n");
    t.Entero(t.a);
    EXPECT_EQ(t.Pendientes(), (std::vector<bool>{false, false, false, false}));
    const MarcaEnvio devuelto{&t.ep.entorno, "00888", kVieja, {kLineaA, kLineaB, kLineaNueva}};
    EXPECT_TRUE(EnvioPendiente(devuelto, EnvioLista::Tarjetas));
    t.Entero(devuelto);
    EXPECT_FALSE(t.ep.Existe(kArchivoEnviosPendientes));
  }
}

}  // namespace
}  // namespace vw
