// What the operator assigns in the messages window reaches the clock
// through the session's message step, against the clock simulator.
#include <QCalendarWidget>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/tests/dialog_test_context.h"
#include "lists/ui/list_windows.h"
#include "lists/ui/messages_window.h"
#include "session/tests/session_fixture.h"

namespace vw {
namespace {

// One assignment typed in message `k`'s grid, row `fila`: the card asked
// for, then today as its first day and the day 90 days on as its last.
void Asignar(ContextoPrueba& c, VentanaMensajes& v, int k, int fila, const std::string& tarjeta) {
  QTableWidget* g = v.Asignaciones(k);
  c.p.dialogos.textos.push_back(tarjeta);
  g->setCurrentCell(fila, 0);
  QTest::keyClick(g, Qt::Key_Return);
  g->setCurrentCell(fila, 2);
  QTest::keyClick(g, Qt::Key_Return);
  QTest::keyClick(v.Calendario(), Qt::Key_End);
  g->setCurrentCell(fila, 1);
  QTest::keyClick(g, Qt::Key_Return);
  // Enter on the calendar's days picks the day shown: today.
  QTest::keyClick(v.Calendario()->findChild<QTableView*>(), Qt::Key_Return);
}

// A card typed with a letter ("ñ4521") names no card the clock knows: the
// session leaves that assignment out and says so in the report and the
// failures log, as it does a card list's line; the other card goes.
TEST(MessagesWindowToClock, an_assigned_card_that_is_no_number_is_left_out_and_said) {
  ContextoPrueba c;
  // The day the session below runs on.
  c.p.tiempo.FijarFechaHora(FechaHora{2024, 6, 15, 10, 0, 0});
  auto* v = qobject_cast<VentanaMensajes*>(MenuMensajes(c.ctx));
  ASSERT_NE(v, nullptr);
  v->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(v));
  v->ListaMensajes()->setCurrentCell(0, 1);
  QTest::keyClick(v->ListaMensajes(), Qt::Key_Return);
  QTest::keyClicks(v->Entrada(), QStringLiteral("HOLA"));
  QTest::keyClick(v->Entrada(), Qt::Key_Return);
  Asignar(c, *v, 1, 0, "\xF1" "4521");
  Asignar(c, *v, 1, 1, "4522");
  Capturar(*v, "mensajes_tarjeta_con_letra");
  QTest::mouseClick(v->Boton("Aceptar"), Qt::LeftButton);
  const std::string asignaciones = c.p.Leer("Mensajes.txt");
  ASSERT_EQ(asignaciones, "     \xF1" "452115/06/202413/09/2024 1\r\n      452215/06/202413/09/2024 1\r\n")
      << "saved as typed";

  SesionPrueba p;
  p.Relojes({Reloj(sim::Modelo::Vorn, "00123", {})});
  p.ep.Escribir("Mensajes.txt", asignaciones);
  p.ajustes.MensajesReloj = c.programa.shell.ajustes.MensajesReloj;
  p.ajustes.FechaMensajes = c.programa.shell.ajustes.FechaMensajes;
  p.interruptores.HacerTodo = false;
  p.interruptores.SoloHacer = paso::Tarjetas;
  const ResultadoEquipo r = p.Comunicar();
  ASSERT_TRUE(r.ok) << r.motivo;
  const sim::DatosReloj d = p.Datos("00123");
  EXPECT_EQ(d.asignacionesMensaje, (std::vector<std::string>{"0452201"}));
  for (const auto& comando : d.comandos) EXPECT_EQ(comando.texto.find('\xF1'), std::string::npos) << comando.texto;
  std::vector<std::string> reporte;
  const std::vector<std::string> fallas = FallasDelReporte(p, r, "00123", &reporte);
  const std::string nota = "Mensajes.txt, l\xEDnea 1: no es un n\xFAmero de tarjeta; no se envi\xF3";
  EXPECT_EQ(fallas, (std::vector<std::string>{"15/06/2024 10:00 : 00123: Planta - " + nota}));
  bool enElReporte = false;
  for (const auto& l : reporte) enElReporte = enElReporte || l.find(nota) != std::string::npos;
  EXPECT_TRUE(enElReporte);
}

}  // namespace
}  // namespace vw
