// Both fingerprint windows closed while their keep-alive waits on the line
// for a clock that answers late, by the close box or by the half-second
// hand-over to the other generation's window: the window goes once the
// keep-alive has returned, never under it.
#include <QAction>
#include <QComboBox>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "fingerprint/ui/abm_huellas_old_window.h"
#include "fingerprint/ui/abm_huellas_window.h"
#include "fingerprint/ui/tests/fingerprint_window_bench.h"

namespace vw::prueba {
namespace {

using Banco = BancoHuellas;

// Both clocks answer the next keep-alive `ms` late.
void KeepAliveTardio(Banco& b, int64_t ms) {
  for (const char* serie : {"00123", "00124"})
    b.simulador.CambiarFallas(serie, [ms](sim::FallasReloj& f) {
      f.demorasDesde = "W000000";
      f.demoras = {ms};
    });
}

// Runs the keep-alive's tick of `ventana`; whether the window was deleted
// while the tick was still running, and whether it was deleted by the end.
struct Vigilancia {
  bool enTick = false;
  bool borradaEnTick = false;
  bool borrada = false;
};
template <typename V>
void TickVigilado(V* ventana, Vigilancia& w) {
  QObject::connect(ventana, &QObject::destroyed, [&w] {
    w.borrada = true;
    w.borradaEnTick = w.enTick;
  });
  w.enTick = true;
  ventana->MantenerVivo();
  w.enTick = false;
}

std::ptrdiff_t Ultimo(const std::vector<std::string>& c, const std::string& texto) {
  const auto i = std::find(c.rbegin(), c.rend(), texto);
  return i == c.rend() ? -1 : std::distance(c.begin(), i.base()) - 1;
}

TEST(VentanasHuellasVida, the_older_window_closed_while_its_keep_alive_waits_goes_after_it) {
  Banco b;
  ASSERT_TRUE(b.Abrir());
  b.p.aplicacion->ventana().Accion(QStringLiteral("MenuABMHuellas"))->trigger();
  QCoreApplication::processEvents();
  auto* v = Abierta<VentanaABMHuellasOld>();
  ASSERT_NE(v, nullptr);
  v->CBEquipos()->setCurrentIndex(0);
  v->ElegirEquipo(0);
  ASSERT_TRUE(v->SSTab1()->isEnabled());

  // The close box, pressed while the clock has not yet answered the keep-alive.
  KeepAliveTardio(b, 300);
  v->Administracion().Modulo().UltimoEnvioMs = b.p.tiempo.Milisegundos() - 2 * huella::anterior::kIntervaloMantenerMs;
  QTimer::singleShot(0, [q = QPointer<VentanaABMHuellasOld>(v)] {
    if (q) q->close();
  });
  Vigilancia w;
  TickVigilado(v, w);
  EXPECT_FALSE(w.borradaEnTick);
  EXPECT_TRUE(b.p.Esperar([&] { return w.borrada; }, 60000));
  // The keep-alive went, and then the close released the clock.
  const auto c = b.Comandos("00123");
  ASSERT_GE(Ultimo(c, "W000000"), 0);
  EXPECT_GT(Ultimo(c, "W870000000000"), Ultimo(c, "W000000"));
  b.simulador.Detener();
}

TEST(VentanasHuellasVida, the_older_window_handing_over_keeps_no_clock_alive_and_goes_by_its_timer) {
  Banco b;
  ASSERT_TRUE(b.Abrir());
  b.p.aplicacion->ventana().Accion(QStringLiteral("MenuABMHuellas"))->trigger();
  QCoreApplication::processEvents();
  auto* v = Abierta<VentanaABMHuellasOld>();
  ASSERT_NE(v, nullptr);
  // The current generation's clock: its window takes over, this one goes in 500 ms.
  v->CBEquipos()->setCurrentIndex(1);
  v->ElegirEquipo(1);
  ASSERT_NE(Abierta<VentanaABMHuellas>(), nullptr);
  KeepAliveTardio(b, 900);
  v->Administracion().Modulo().UltimoEnvioMs = b.p.tiempo.Milisegundos() - 2 * huella::anterior::kIntervaloMantenerMs;
  Vigilancia w;
  TickVigilado(v, w);
  EXPECT_FALSE(w.borradaEnTick);
  EXPECT_TRUE(b.p.Esperar([&] { return w.borrada; }, 60000));
  EXPECT_EQ(Ultimo(b.Comandos("00124"), "W000000"), -1);
  Abierta<VentanaABMHuellas>()->close();
  b.simulador.Detener();
}

// The current generation's window, opened by the older one's hand-over
// and with clock 00124 chosen.
VentanaABMHuellas* VentanaActual(Banco& b) {
  b.p.aplicacion->ventana().Accion(QStringLiteral("MenuABMHuellas"))->trigger();
  QCoreApplication::processEvents();
  auto* anterior = Abierta<VentanaABMHuellasOld>();
  if (!anterior) return nullptr;
  QPointer<VentanaABMHuellasOld> ida(anterior);
  anterior->CBEquipos()->setCurrentIndex(1);
  anterior->ElegirEquipo(1);
  if (!b.p.Esperar([&] { return ida.isNull(); }, 60000)) return nullptr;
  auto* v = Abierta<VentanaABMHuellas>();
  if (!v) return nullptr;
  v->CBEquipos()->setCurrentIndex(1);
  v->ElegirEquipo(1);
  return v;
}

TEST(VentanasHuellasVida, the_current_window_closed_while_its_keep_alive_waits_goes_after_it) {
  Banco b;
  ASSERT_TRUE(b.Abrir());
  auto* v = VentanaActual(b);
  ASSERT_NE(v, nullptr);
  KeepAliveTardio(b, 300);
  QTimer::singleShot(0, [q = QPointer<VentanaABMHuellas>(v)] {
    if (q) q->close();
  });
  Vigilancia w;
  TickVigilado(v, w);
  EXPECT_FALSE(w.borradaEnTick);
  EXPECT_TRUE(b.p.Esperar([&] { return w.borrada; }, 60000));
  const auto c = b.Comandos("00124");
  ASSERT_GE(Ultimo(c, "W000000"), 0);
  EXPECT_GT(Ultimo(c, "W870000000000"), Ultimo(c, "W000000"));
  b.simulador.Detener();
}

TEST(VentanasHuellasVida, the_current_window_handing_over_keeps_no_clock_alive_and_goes_by_its_timer) {
  Banco b;
  ASSERT_TRUE(b.Abrir());
  auto* v = VentanaActual(b);
  ASSERT_NE(v, nullptr);
  // The older generation's clock: its window takes over, this one goes in 500 ms.
  v->CBEquipos()->setCurrentIndex(0);
  v->ElegirEquipo(0);
  ASSERT_NE(Abierta<VentanaABMHuellasOld>(), nullptr);
  const std::size_t antes = b.Comandos("00123").size();
  KeepAliveTardio(b, 900);
  Vigilancia w;
  TickVigilado(v, w);
  EXPECT_FALSE(w.borradaEnTick);
  EXPECT_TRUE(b.p.Esperar([&] { return w.borrada; }, 60000));
  const auto c = b.Comandos("00123");
  EXPECT_EQ(std::count(c.begin() + static_cast<std::ptrdiff_t>(antes), c.end(), "W000000"), 0);
  Abierta<VentanaABMHuellasOld>()->Cerrar();
  b.simulador.Detener();
}

}  // namespace
}  // namespace vw::prueba
