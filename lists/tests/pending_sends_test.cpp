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
// line (taken out for a while), and for no clock that took the list.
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
    EXPECT_EQ(t.ep.Leer(kArchivoEnviosPendientes), std::string("00888 TARJETAS+ ") + kVieja +
                                                     "\r\n00888 TARJETAS= " + kLineaB + "\r\n00888 TARJETAS= " +
                                                     kLineaA + "\r\n00888 TARJETAS= " + kLineaNueva + "\r\n");
    t.Entero(t.a);
    EXPECT_EQ(t.Pendientes(), (std::vector<bool>{false, false, false, false}));
    const MarcaEnvio devuelto{&t.ep.entorno, "00888", kVieja, {kLineaA, kLineaB, kLineaNueva}};
    EXPECT_TRUE(EnvioPendiente(devuelto, EnvioLista::Tarjetas));
    t.Entero(devuelto);
    EXPECT_FALSE(t.ep.Existe(kArchivoEnviosPendientes));
  }
}

// A's send is cut; A is then taken out of the clocks file, and B, alone
// with the serial, sends the list whole (it may be the clock that was cut,
// moved). A comes back, on its old line or on another: it has not taken
// the list since it was cut, so it takes it whole once; B, which has, never
// again, whichever sends first; nor A after. The lines that took it follow
// their clocks' moves in the clocks editor. A mark an earlier version left
// so, without those lines, goes once to each clock of the serial.
TEST(PendingMarks, a_clock_taken_out_after_its_send_was_cut_gets_the_list_wherever_it_comes_back) {
  constexpr const char* kVuelta = "IP^9600^127.0.0.7:3001";
  constexpr const char* kMudada = "IP^9600^127.0.0.8:3001";
  struct Caso {
    const char* que;
    const char* vuelta;  // A's line when it comes back
    bool anterior;       // the file as an earlier version left it
    bool aPrimero;       // A sends first
  };
  const Caso casos[] = {
      {"on another line, A first", kVuelta, false, true},
      {"on another line, B first", kVuelta, false, false},
      {"on its old line", kLineaA, false, true},
      {"left by an earlier version", kVuelta, true, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    EntornoPrueba ep;
    const auto entero = [](const MarcaEnvio& m) {
      ASSERT_TRUE(MarcarEnvioPendiente(m, EnvioLista::Tarjetas, true));
      ASSERT_TRUE(MarcarEnvioPendiente(m, EnvioLista::Tarjetas, false));
    };
    const auto pendiente = [](const MarcaEnvio& m) { return EnvioPendiente(m, EnvioLista::Tarjetas); };
    const MarcaEnvio bSolo{&ep.entorno, "00888", kLineaB, {}};
    if (c.anterior) {
      ep.Escribir(kArchivoEnviosPendientes, std::string("00888 TARJETAS+ ") + kLineaA + "\r\n");
    } else {
      const MarcaEnvio aAntes{&ep.entorno, "00888", kLineaA, {kLineaB}};
      ASSERT_TRUE(MarcarEnvioPendiente(aAntes, EnvioLista::Tarjetas, true));
      EXPECT_TRUE(pendiente(bSolo));
      entero(bSolo);
      EXPECT_FALSE(pendiente(bSolo));
    }

    const MarcaEnvio a{&ep.entorno, "00888", c.vuelta, {kLineaB}};
    const MarcaEnvio b{&ep.entorno, "00888", kLineaB, {c.vuelta}};
    EXPECT_TRUE(pendiente(a));
    EXPECT_EQ(pendiente(b), c.anterior);
    for (const MarcaEnvio* m : c.aPrimero ? std::vector{&a, &b} : std::vector{&b, &a})
      if (pendiente(*m)) entero(*m);
    for (int vez = 0; vez < 2; ++vez) {
      EXPECT_FALSE(pendiente(a));
      EXPECT_FALSE(pendiente(b));
      // A clock sent the list at every session takes nothing off.
      entero(b);
    }
    ASSERT_TRUE(MudarMarcas(ep.entorno, {{"00888", kLineaB, kMudada}}));
    EXPECT_FALSE(pendiente(MarcaEnvio{&ep.entorno, "00888", kMudada, {c.vuelta}}));
    EXPECT_EQ(ep.Existe(kArchivoEnviosPendientes), c.vuelta != std::string(kLineaA));
  }
}

}  // namespace
}  // namespace vw
