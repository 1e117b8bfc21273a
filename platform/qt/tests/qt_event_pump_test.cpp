#include "platform/qt/qt_event_pump.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace vw {
namespace {

QApplication& AppBomba() {
  static int argc = 1;
  static char nombre[] = "vornwin_platform_qt_tests";
  static char* argv[] = {nombre, nullptr};
  static QApplication* app = qApp ? qApp : new QApplication(argc, argv);
  return *app;
}

// Two connected sockets: the line's end and the peer's.
struct Par {
  Par() { EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, fd), 0); }
  ~Par() {
    ::close(fd[0]);
    ::close(fd[1]);
  }
  int fd[2] = {-1, -1};
};

// The bounds are generous: they tell a wait that ends on what it waits for
// from one that runs its whole length, whatever the machine's load.
constexpr int kLargo = 20000;

TEST(BombaQt, a_wait_ends_when_the_descriptor_reads_ready) {
  AppBomba();
  BombaQt bomba;
  Par par;
  QTimer::singleShot(20, [&] { ASSERT_EQ(::write(par.fd[1], "x", 1), 1); });
  QElapsedTimer reloj;
  reloj.start();
  bool listo = false;
  // The timer's own event may end a first wait.
  while (!listo && reloj.elapsed() < kLargo) listo = bomba.Esperar(par.fd[0], kLargo);
  EXPECT_TRUE(listo);
  EXPECT_LT(reloj.elapsed(), kLargo / 2);
}

TEST(BombaQt, a_window_event_ends_the_wait_and_runs_on_the_way) {
  AppBomba();
  BombaQt bomba;
  Par par;  // a peer that says nothing
  bool cancelado = false;
  QTimer::singleShot(20, [&] { cancelado = true; });  // the operator's Cancelar
  QElapsedTimer reloj;
  reloj.start();
  // Each wait ends at the first events that come (some may be Qt's own).
  while (!cancelado && reloj.elapsed() < kLargo) EXPECT_FALSE(bomba.Esperar(par.fd[0], kLargo));
  EXPECT_TRUE(cancelado);
  EXPECT_LT(reloj.elapsed(), kLargo / 2);
}

TEST(BombaQt, a_silent_descriptor_leaves_the_wait_asleep_for_its_time) {
  AppBomba();
  BombaQt bomba;
  Par par;
  QCoreApplication::processEvents();  // what earlier tests left
  for (int descriptor : {par.fd[0], -1}) {
    QElapsedTimer reloj;
    reloj.start();
    int vueltas = 0;
    for (qint64 falta = 50; falta > 0; falta = 50 - reloj.elapsed(), ++vueltas)
      EXPECT_FALSE(bomba.Esperar(descriptor, static_cast<int>(falta)));
    EXPECT_LE(vueltas, 3) << "descriptor " << descriptor;
  }
}

// During a transfer the link calls ProcesarAlPaso at every exchange and
// waits on the line in between: the window events still run, within the
// longest look on the line alone, and at a call once a few milliseconds
// passed since they last ran.
TEST(BombaQt, during_a_transfer_window_events_still_run_within_50_ms) {
  AppBomba();
  BombaQt bomba;
  Par par;  // a line that says nothing
  bool clic = false;
  bomba.Procesar();
  QTimer::singleShot(0, [&] { clic = true; });
  QElapsedTimer reloj;
  reloj.start();
  while (!clic && reloj.elapsed() < kLargo) bomba.Esperar(par.fd[0], kLargo);
  EXPECT_TRUE(clic);
  EXPECT_LT(reloj.elapsed(), kLargo / 2);

  clic = false;
  QTimer::singleShot(0, [&] { clic = true; });
  QElapsedTimer desde;
  desde.start();
  while (desde.elapsed() <= kPasoVentanaMs) ::usleep(1000);
  bomba.ProcesarAlPaso();
  EXPECT_TRUE(clic);
}

// A line that waits for its bytes itself is given the part of the wait that
// blocks on the line alone, at most the 50 ms the window events may wait;
// the rest goes on in the event loop, where a click still runs.
TEST(BombaQt, a_line_that_waits_itself_blocks_for_the_line_alone_part_and_clicks_still_run) {
  AppBomba();
  BombaQt bomba;
  Par par;
  std::vector<int> dados;  // what the line's wait was given
  auto esperarLinea = [&](int ms) {
    dados.push_back(ms);
    return EsperarDescriptor(par.fd[0], ms);
  };
  bomba.Procesar();
  ASSERT_EQ(::write(par.fd[1], "x", 1), 1);
  EXPECT_TRUE(bomba.EsperarLinea(par.fd[0], kLargo, esperarLinea));
  ASSERT_EQ(dados.size(), 1u);
  char c = 0;
  ASSERT_EQ(::read(par.fd[0], &c, 1), 1);

  bool clic = false;
  QTimer::singleShot(0, [&] { clic = true; });
  QElapsedTimer reloj;
  reloj.start();
  while (!clic && reloj.elapsed() < kLargo) EXPECT_FALSE(bomba.EsperarLinea(par.fd[0], kLargo, esperarLinea));
  EXPECT_TRUE(clic);
  EXPECT_LT(reloj.elapsed(), kLargo / 2);
  for (int ms : dados) EXPECT_LE(ms, 50);
}

}  // namespace
}  // namespace vw
