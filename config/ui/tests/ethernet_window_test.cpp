/*
 * Drives the window VentanaInitEth with simulated clicks and keys, then checks its boxes, its
 * result text, the address it hands back and the commands it launches. Each test builds its own
 * Prueba, which ties the window to a plain string for the address and to a test process runner.
 * Tests set the runner's behaviour and output by full command line before pressing a button, and
 * afterwards read the commands it recorded.
 */
#include "config/ui/ethernet_window.h"

#include <QPlainTextEdit>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "app/ui/tests/dialog_test_context.h"
#include "config/ui/ping_window.h"
#include "platform/qt/qt_text.h"
#include "platform/testing/procesos_prueba.h"

namespace vw {
namespace {

// The window's callbacks capture this object and procesos is passed by pointer, so a Prueba has to
// outlive its window. procesos takes its time from p.tiempo, which lets a test end a running
// program by advancing that clock.
struct Prueba : ContextoPrueba {
  ProcesosPrueba procesos{p.tiempo};
  std::string telefono = "192.168.1.89:3001";
  QPointer<VentanaInitEth> v;
  Prueba() {
    p.bomba.Fijar([] { QCoreApplication::processEvents(); });
    v = new VentanaInitEth(ctx, EnlaceInitEth{[this] { return telefono; },
                                              [this](const std::string& t) { telefono = t; }, &procesos,
                                              [] { return std::vector<std::string>{"192.168.1.5"}; }});
    v->show();
  }
  // The destructor body runs before the members go, so the window is deleted while telefono and
  // procesos still exist. If the window is already gone, the QPointer is null and the delete does
  // nothing.
  ~Prueba() { delete v.data(); }
};

TEST(InitEth, opens_on_the_editor_s_address_and_writes_it_back) {
  Prueba c;
  EXPECT_EQ(c.v->IPAddr(3)->text(), QStringLiteral("89"));
  EXPECT_EQ(c.v->PuertoConfig(), "3001");
  EXPECT_FALSE(c.v->GWAddr(0)->isEnabled());
  c.v->IPAddr(3)->setText(QStringLiteral("90"));
  QTest::mouseClick(c.v->Boton("Salir"), Qt::LeftButton);
  EXPECT_EQ(c.telefono, "192.168.1.90:3001");
  // Six empty lines come first, as no EthH box was filled, then the four parts of the address, one
  // to a line. The port is not in this file.
  EXPECT_EQ(c.p.Leer("InitEth.Ini"), "\r\n\r\n\r\n\r\n\r\n\r\n192\r\n168\r\n1\r\n90\r\n");
}

TEST(InitEth, an_incomplete_address_is_not_written_back) {
  Prueba c;
  c.v->IPAddr(1)->clear();
  QTest::mouseClick(c.v->Boton("Salir"), Qt::LeftButton);
  // With one box empty there is no whole address to join, so the old value must survive the exit.
  EXPECT_EQ(c.telefono, "192.168.1.89:3001");
}

TEST(InitEth, programming_runs_the_programs_and_shows_the_result) {
  Prueba c;
  const char* mac[] = {"00", "1a", "2B", "3C", "4D", "5E"};
  for (int i = 0; i < 6; ++i) c.v->EthH(i)->setText(QString::fromLatin1(mac[i]));
  QTest::mouseClick(c.v->Boton("Programar"), Qt::LeftButton);
  // Stops the test here on a wrong count, since the next check indexes the list.
  ASSERT_EQ(c.procesos.lanzados.size(), 4u);
  EXPECT_EQ(c.procesos.lanzados[1].argumentos.back(), "000026043060077094192168001089");
  EXPECT_EQ(c.v->Resultado()->text(), QStringLiteral("Conexión lograda correctamente"));
  EXPECT_EQ(c.v->EthH(1)->text(), QStringLiteral("1A"));
  Capturar(*c.v, "initeth");
}

TEST(InitEth, a_broadcast_program_that_cannot_start_leaves_no_route_and_says_so) {
  Prueba c;
  for (int i = 0; i < 6; ++i) c.v->EthH(i)->setText(QStringLiteral("0A"));
  // The key must match the whole command line. Six boxes of 0A give 010 six times before the
  // padded address.
  c.procesos.comportamientos["BcastV2 -e 3001 -m 010010010010010010192168001089"] = {0, 0, true};
  QTest::mouseClick(c.v->Boton("Programar"), Qt::LeftButton);
  // The route added for the module is removed even though the program in between did not start.
  // The gateway is the local address that Prueba supplies.
  EXPECT_EQ(c.procesos.Comandos(), (std::vector<std::string>{"route add -host 192.168.1.89 gw 192.168.1.5",
                                                             "BcastV2 -e 3001 -m 010010010010010010192168001089",
                                                             "route del -host 192.168.1.89"}));
  EXPECT_EQ(c.v->Resultado()->text(), QStringLiteral("Módulo no programado"));
  ASSERT_EQ(c.Mensajes().size(), 1u);
  EXPECT_NE(c.Mensajes()[0].find("BcastV2"), std::string::npos);
  Capturar(*c.v, "initeth_no_programado");
}

TEST(InitEth, hacer_ping_shows_the_ping_s_own_output) {
  Prueba c;
  c.procesos.comportamientos["ping -c 4 192.168.1.89"] = {3000, 1, false};
  c.procesos.salidas["ping -c 4 192.168.1.89"] =
      "PING 192.168.1.89 (192.168.1.89) 56(84) bytes of data.\n"
      "From 192.168.1.5 icmp_seq=1 Destination Host Unreachable\n";
  QTest::mouseClick(c.v->Boton("Pinguear"), Qt::LeftButton);
  // Held in a QPointer so that the end of the test can see the window being destroyed.
  QPointer<VentanaPing> ping = c.v->findChild<VentanaPing*>();
  ASSERT_FALSE(ping.isNull());
  EXPECT_TRUE(ping->isVisible());
  EXPECT_EQ(ping->windowTitle(), QStringLiteral("ping -c 4 192.168.1.89"));
  EXPECT_TRUE(ping->Texto()->toPlainText().contains(QStringLiteral("Destination Host Unreachable")));
  EXPECT_FALSE(ping->Terminado());
  // The ping was set to last 3000, so it counts as finished only after the clock has moved that
  // far and Leer has looked again.
  c.p.tiempo.Avanzar(3000);
  ping->Leer();
  EXPECT_TRUE(ping->Terminado());
  EXPECT_TRUE(c.Mensajes().empty()) << "nothing judged";
  EXPECT_TRUE(c.v->Resultado()->text().isEmpty());
  Capturar(*ping, "initeth_ping");
  QTest::mouseClick(ping->findChild<QPushButton*>(QStringLiteral("Cerrar")), Qt::LeftButton);
  // Deferred deletions are not carried out by a plain processEvents call made outside an event
  // loop, so they are sent explicitly before the pointer is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(ping.isNull());
}

TEST(InitEth, a_malformed_address_is_refused_and_nothing_runs) {
  Prueba c;
  // The MAC is complete, which leaves the address as the only reason to refuse.
  for (int i = 0; i < 6; ++i) c.v->EthH(i)->setText(QStringLiteral("0F"));
  c.v->IPAddr(0)->setText(QStringLiteral("1x"));
  QTest::mouseClick(c.v->Boton("Programar"), Qt::LeftButton);
  EXPECT_TRUE(c.procesos.lanzados.empty());
  ASSERT_EQ(c.Mensajes().size(), 1u);
}

TEST(InitEth, typing_a_number_above_255_keeps_two_digits_and_26_moves_on) {
  Prueba c;
  c.v->IPAddr(0)->setFocus();
  c.v->IPAddr(0)->clear();
  // After 25, a 6 would make 256, so that last key is dropped.
  QTest::keyClicks(c.v->IPAddr(0), QStringLiteral("256"));
  EXPECT_EQ(c.v->IPAddr(0)->text(), QStringLiteral("25"));
  c.v->IPAddr(1)->setFocus();
  c.v->IPAddr(1)->clear();
  // No third digit can follow 26, as even 260 is above 255, so the focus moves on without another
  // key.
  QTest::keyClicks(c.v->IPAddr(1), QStringLiteral("26"));
  EXPECT_EQ(c.v->focusWidget(), c.v->IPAddr(2));
}

TEST(InitEth, an_arrow_key_at_the_edge_of_a_box_moves_to_the_next_one) {
  Prueba c;
  // hasFocus is true only in the active window, so the window is activated before the keys are
  // sent.
  QApplication::setActiveWindow(c.v);
  QLineEdit* ultima = c.v->IPAddr(3);
  ultima->setFocus();
  ultima->setCursorPosition(ultima->text().size());
  QTest::keyClick(ultima, Qt::Key_Right);
  EXPECT_TRUE(c.v->EthH(0)->hasFocus()) << "Modelo I: from the address back to the MAC";
  QTest::keyClick(c.v->EthH(0), Qt::Key_Left);
  EXPECT_TRUE(ultima->hasFocus());
  QCoreApplication::processEvents();
  EXPECT_EQ(ultima->cursorPosition(), ultima->text().size()) << "the caret at the end";
  QTest::keyClick(ultima, Qt::Key_Left);
  EXPECT_TRUE(ultima->hasFocus()) << "inside the text the caret moves";
  // The text is 89, so one step left from its end, position 2, gives 1.
  EXPECT_EQ(ultima->cursorPosition(), 1);
}

}  // namespace
}  // namespace vw
