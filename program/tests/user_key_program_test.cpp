// The password window with the program's own message boxes.
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/ui/user_key_dialog.h"
#include "program/tests/real_program_fixture.h"

namespace vw::prueba {
namespace {

DialogoUserKey* UserKey() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<DialogoUserKey*>(w); d && d->isVisible()) return d;
  return nullptr;
}

// After "Clave incorrecta" the password window has the focus again, in its
// box with the wrong entry selected, so the operator types on at once.
TEST(ProgramaClave, after_a_wrong_password_typing_goes_on_in_the_password_window) {
  ProgramaReal p(std::filesystem::path(), true);
  p.Escribir("VornWin.ini", "[Idioma]\r\nSP\r\n\r\n");
  p.Escribir("VornWin.key", " 5990\r\n");  // the password "secreto"
  ASSERT_EQ(p.aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  int abiertas = 0;
  p.aplicacion->menus().MenuOpcionesVornwin = [&] { ++abiertas; };

  // The operator, step by step, from inside the gate's wait.
  int paso = 0;
  bool tituloCaja = false;
  QWidget* focoTrasCaja = nullptr;
  QWidget* activaTrasCaja = nullptr;
  QString seleccion;
  QTimer operador;
  QObject::connect(&operador, &QTimer::timeout, [&] {
    DialogoUserKey* v = UserKey();
    auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Each step waits for the focus to be somewhere, as a person's typing does.
    if (QApplication::focusWidget() == nullptr) return;
    if (paso == 0 && v != nullptr && QApplication::focusWidget()->window() == v) {
      QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("otra"));
      ++paso;
      // The box comes up, modal, once this step has returned (a timer does
      // not fire again inside its own call).
      QPointer<QLineEdit> entrada = v->Entrada();
      QTimer::singleShot(0, [entrada] {
        if (entrada) QTest::keyClick(entrada, Qt::Key_Return);
      });
    } else if (paso == 1 && caja != nullptr) {
      tituloCaja = caja->text() == QStringLiteral("Clave incorrecta");
      ++paso;
      QPointer<QMessageBox> c = caja;
      QTimer::singleShot(0, [c] {
        if (c) QTest::keyClick(c, Qt::Key_Return);
      });
    } else if (paso == 2 && v != nullptr && caja == nullptr) {
      focoTrasCaja = QApplication::focusWidget();
      activaTrasCaja = QApplication::activeWindow();
      seleccion = v->Entrada()->selectedText();
      // Typing goes on where the focus is: it replaces the selected entry.
      if (focoTrasCaja != nullptr) QTest::keyClicks(focoTrasCaja, QStringLiteral("secreto"));
      ++paso;
      QTest::keyClick(v->Entrada(), Qt::Key_Return);
    }
  });
  operador.start(20);
  // Should the steps go wrong, the operator gives up rather than the test
  // hanging: any box is closed and the password window cancelled.
  QTimer rendirse;
  rendirse.setSingleShot(true);
  QObject::connect(&rendirse, &QTimer::timeout, [&] {
    operador.stop();
    if (auto* caja = QApplication::activeModalWidget()) caja->close();
    QTimer::singleShot(0, [] {
      if (DialogoUserKey* v = UserKey()) v->BotonCancelar()->click();
    });
  });
  rendirse.start(20000);
  p.aplicacion->ventana().Elegir(QStringLiteral("MenuOpcionesVornwin"));
  operador.stop();
  EXPECT_TRUE(tituloCaja);
  ASSERT_EQ(paso, 3);
  EXPECT_EQ(seleccion, QStringLiteral("otra"));
  EXPECT_EQ(activaTrasCaja, focoTrasCaja ? focoTrasCaja->window() : nullptr);
  EXPECT_NE(qobject_cast<QLineEdit*>(focoTrasCaja), nullptr);
  EXPECT_EQ(focoTrasCaja != nullptr ? focoTrasCaja->objectName() : QString(), QStringLiteral("inclave"));
  EXPECT_EQ(abiertas, 1);
}

}  // namespace
}  // namespace vw::prueba
