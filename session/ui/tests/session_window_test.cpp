#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QPixmap>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>

#include <map>
#include <utility>

#include "session/ui/tests/session_ui_fixture.h"

namespace vw::prueba {
namespace {

std::vector<std::string> TresRelojes() {
  return {LineaReloj("00001", "Planta 1"), LineaReloj("00002", "Planta 2"), LineaReloj("00003", "Planta 3")};
}

TEST(Comunica, countdown_runs_on_the_fake_clock_and_the_pass_starts_after_11_seconds) {
  ProgramaSesion s({LineaReloj("00001", "Planta 1")});
  s.servicio->AbrirComunica(11);
  VentanaComunica* v = s.Ventana();
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(v->isVisible());
  EXPECT_TRUE(s.servicio->ComunicacionEnCurso());
  EXPECT_EQ(v->windowTitle().toStdString(), "VORNWIN - Subsistema de comunicaciones");
  EXPECT_EQ(v->Tentativas()->text(), QStringLiteral("3"));
  EXPECT_FALSE(v->SoloUno()->isVisible());  // one clock: no choosing

  s.Avanzar(99);
  EXPECT_EQ(s.Estado(), "");  // the first tick is 0.1 s after the load
  s.Avanzar(1);
  EXPECT_EQ(s.Estado(), "Intento n\xFAmero 1 dentro de 0 minutos y 10 segundos");
  s.Avanzar(1000);
  EXPECT_EQ(s.Estado(), "Intento n\xFAmero 1 dentro de 0 minutos y 9 segundos");
  // With VORNWIN_CAPTURAS set, the window is saved for a person to look at.
  if (const QByteArray carpeta = qgetenv("VORNWIN_CAPTURAS"); !carpeta.isEmpty())
    v->grab().save(QString::fromLocal8Bit(carpeta) + QStringLiteral("/Comunica_cuenta.png"));
  for (int i = 0; i < 9; ++i) s.Avanzar(1000);
  EXPECT_TRUE(s.comunicador.llamadas.empty());
  s.Avanzar(1000);
  EXPECT_EQ(s.comunicador.llamadas, (std::vector<int>{1}));
  EXPECT_EQ(s.comunicador.momentos[0], 11100);

  s.Correr();
  EXPECT_TRUE(v->Terminada());
  EXPECT_FALSE(v->isVisible());
  EXPECT_FALSE(s.servicio->ComunicacionEnCurso());
  EXPECT_EQ(s.programa.shell.OperacionActual, "SALECOMUNICA");
  EXPECT_NE(s.p.Leer("Reportes.his").find("Registrador: 00001"), std::string::npos);
}

// The close box during a pass takes the road of Cancelar: the clock in hand
// is abandoned at once, the window says the session is ending until the
// dialogue has closed the line, and no further clock is contacted.
TEST(Comunica, closing_the_window_during_a_clock_abandons_it_and_shows_the_session_ending) {
  ProgramaSesion s(TresRelojes());
  QPointer<VentanaComunica> v;
  bool visibleTrasCerrar = false;
  std::string estadoTrasCerrar;
  bool cancelarHabilitado = true;
  s.comunicador.durante = [&](int n) {
    if (n != 1) return;
    v->close();  // the close box, during the device waits
    QCoreApplication::processEvents();
    visibleTrasCerrar = v->isVisible() && !v->Terminada();
    // What the dialogue still writes does not hide the ending.
    v->Estado("Leyendo fichadas");
    estadoTrasCerrar = s.Estado();
    cancelarHabilitado = v->BotonCancelar()->isEnabled();
  };
  s.servicio->AbrirComunica(1);
  v = s.Ventana();
  s.Correr();
  EXPECT_TRUE(visibleTrasCerrar);
  EXPECT_EQ(estadoTrasCerrar, "Comunicaci\xF3n abortada por el operador - Aguarde un instante...");
  EXPECT_FALSE(cancelarHabilitado);
  EXPECT_EQ(s.comunicador.llamadas, (std::vector<int>{1}));
  EXPECT_EQ(s.comunicador.abortos, 1);
  ASSERT_FALSE(v.isNull());
  EXPECT_TRUE(v->Terminada());
  EXPECT_FALSE(v->isVisible());
  EXPECT_FALSE(s.servicio->ComunicacionEnCurso());
  EXPECT_NE(s.p.Leer("Reportes.his").find("Registrador: 00001"), std::string::npos);
}

TEST(Comunica, closing_during_the_countdown_ends_the_session_at_once) {
  ProgramaSesion s(TresRelojes());
  s.servicio->AbrirComunica(11);
  VentanaComunica* v = s.Ventana();
  s.Avanzar(100);
  EXPECT_TRUE(v->close());
  EXPECT_TRUE(v->Terminada());
  EXPECT_FALSE(s.servicio->ComunicacionEnCurso());
  EXPECT_TRUE(s.comunicador.llamadas.empty());
}

// Escape on a scheduled capture's window in its countdown ends it before
// any clock was reached: the failures notice says so of each clock, whose
// punches are still on it.
TEST(Comunica, escape_in_a_scheduled_captures_countdown_says_each_clock_was_left_unread) {
  ProgramaSesion s(TresRelojes());
  s.servicio->AbrirComunica(1, true);
  VentanaComunica* v = s.Ventana();
  v->Todos()->click();
  s.Avanzar(100);
  QTest::keyClick(v, Qt::Key_Escape);
  EXPECT_TRUE(v->Terminada());
  EXPECT_TRUE(s.comunicador.llamadas.empty());
  VentanaFrmFallas* fallas = s.servicio->FrmFallas();
  ASSERT_NE(fallas, nullptr);
  EXPECT_TRUE(fallas->isVisible());
  ASSERT_EQ(fallas->Grid()->rowCount(), 3);
  EXPECT_EQ(Win1252DeQString(fallas->Grid()->item(1, 2)->text()),
            "No comunica con 00002: Planta 2 - abandonado por el operador antes de comunicar con el reloj: no se "
            "ley\xF3 ni se borr\xF3 nada de \xE9l");
}

TEST(Comunica, cancelar_during_a_clock_abandons_it_and_the_failures_log_shows_it) {
  ProgramaSesion s(TresRelojes());
  s.comunicador.durante = [&](int n) {
    if (n == 2) QTest::mouseClick(s.Ventana()->BotonCancelar(), Qt::LeftButton);
  };
  s.servicio->AbrirComunica(1);
  VentanaComunica* v = s.Ventana();
  v->Todos()->click();
  s.Correr();
  EXPECT_EQ(s.comunicador.abortos, 1);
  EXPECT_EQ(s.comunicador.llamadas, (std::vector<int>{1, 2, 3}));  // not retried
  VentanaFrmFallas* fallas = s.servicio->FrmFallas();
  ASSERT_NE(fallas, nullptr);
  EXPECT_TRUE(fallas->isVisible());
  EXPECT_EQ(fallas->windowTitle().toStdString(), "Aviso de errores");
  const QTableWidget* grid = fallas->Grid();
  ASSERT_EQ(grid->rowCount(), 1);
  // The clock had answered before it was abandoned.
  EXPECT_EQ(Win1252DeQString(grid->item(0, 2)->text()),
            "Falla en la comunicaci\xF3n con 00002: Planta 2 - abandonado por el operador");
  EXPECT_NE(s.p.Leer("FaultLog.log").find("Falla en la comunicaci\xF3n con 00002: Planta 2"), std::string::npos);
}

// A clock that is never reached shows no clock date or time: neither the
// previous clock's nor the PC's time passed off as the clock's.
TEST(Comunica, a_clock_never_reached_shows_no_clock_date_or_time) {
  ProgramaSesion s(TresRelojes());
  s.comunicador.guion[2] = {ComunicadorFalso::Falla()};
  QPointer<VentanaComunica> v;
  QString horaReloj2, horaReloj2TrasTick, horaPc2TrasTick;
  s.comunicador.durante = [&](int n) {
    auto* relTime = v->findChild<QLabel*>(QStringLiteral("RelTime"));
    auto* pcTime = v->findChild<QLabel*>(QStringLiteral("PCTime"));
    if (n == 1) {
      v->Horas("15/01/2024  09:29", "15/01/2024  09:30");  // the first clock answered
      v->IniciarHoraReloj();
    } else if (n == 2) {
      horaReloj2 = relTime->text();
      v->IniciarHoraReloj();
      s.p.tiempo.Avanzar(1000);
      v->RevisarTemporizadores();
      horaReloj2TrasTick = relTime->text();
      horaPc2TrasTick = pcTime->text();
    }
  };
  s.servicio->AbrirComunica(11);
  v = s.Ventana();
  s.Correr();
  EXPECT_TRUE(horaReloj2.isEmpty()) << horaReloj2.toStdString();
  EXPECT_TRUE(horaReloj2TrasTick.isEmpty()) << horaReloj2TrasTick.toStdString();
  EXPECT_FALSE(horaPc2TrasTick.isEmpty());
}

TEST(Comunica, solo_uno_lets_the_operator_pick_clocks_and_enter_starts) {
  ProgramaSesion s(TresRelojes());
  s.servicio->AbrirComunica(11);
  VentanaComunica* v = s.Ventana();
  ASSERT_TRUE(v->SoloUno()->isVisible());
  QTest::mouseClick(v->SoloUno(), Qt::LeftButton);
  EXPECT_TRUE(v->ListRel()->isVisible());
  EXPECT_FALSE(v->SoloUno()->isVisible());
  EXPECT_FALSE(v->Todos()->isVisible());
  EXPECT_FALSE(v->Timer1().Activo());
  ASSERT_EQ(v->ListRel()->count(), 3);
  EXPECT_EQ(v->ListRel()->item(1)->text(), QStringLiteral("00002 Planta 2"));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(v->ListRel()->item(i)->checkState(), Qt::Unchecked);
  s.Avanzar(5000);
  EXPECT_TRUE(s.comunicador.llamadas.empty());

  v->ListRel()->item(1)->setCheckState(Qt::Checked);
  QTest::keyClick(v->ListRel(), Qt::Key_Return);
  EXPECT_FALSE(v->ListRel()->isVisible());
  s.Correr();
  EXPECT_EQ(s.comunicador.llamadas, (std::vector<int>{2}));
}

TEST(Comunica, attempt_arrows_change_max_passes_within_1_to_9) {
  ProgramaSesion s(TresRelojes());
  s.servicio->AbrirComunica(11);
  VentanaComunica* v = s.Ventana();
  QTest::mouseClick(v->FlechaArriba(), Qt::LeftButton);
  EXPECT_EQ(v->Tentativas()->text(), QStringLiteral("4"));
  EXPECT_EQ(s.programa.shell.ajustes.MaxIntentos, 4);
  v->Tentativas()->setText(QStringLiteral("9"));
  QTest::mouseClick(v->FlechaArriba(), Qt::LeftButton);
  EXPECT_EQ(v->Tentativas()->text(), QStringLiteral("9"));
  v->Tentativas()->setText(QStringLiteral("1"));
  QTest::mouseClick(v->FlechaAbajo(), Qt::LeftButton);
  EXPECT_EQ(s.programa.shell.ajustes.MaxIntentos, 1);
}

TEST(Comunica, report_view_shows_the_report_until_esc) {
  ProgramaSesion s({LineaReloj("00001", "Planta 1")});
  s.servicio->AbrirComunica(1);
  VentanaComunica* v = s.Ventana();
  v->OptVerReporte()->setChecked(true);
  s.Correr();
  ASSERT_FALSE(v->Terminada());
  EXPECT_TRUE(v->Reportext()->isVisible());
  EXPECT_TRUE(v->Reportext()->toPlainText().contains(QStringLiteral("Registrador: 00001")));
  // Its lines show whole: the window is as wide as the longest one, and
  // there is no horizontal scroll bar.
  QCoreApplication::processEvents();
  EXPECT_EQ(v->Reportext()->horizontalScrollBar()->maximum(), 0);
  EXPECT_FALSE(v->Reportext()->horizontalScrollBar()->isVisible());
  EXPECT_LE(v->Reportext()->geometry().right(), v->width());
  if (const QByteArray carpeta = qgetenv("VORNWIN_CAPTURAS"); !carpeta.isEmpty())
    v->grab().save(QString::fromLocal8Bit(carpeta) + QStringLiteral("/Comunica_reporte.png"));
  EXPECT_TRUE(s.servicio->ComunicacionEnCurso());
  QTest::keyClick(v->Reportext(), Qt::Key_Escape);
  EXPECT_TRUE(v->Terminada());
  EXPECT_FALSE(s.servicio->ComunicacionEnCurso());
}

// While a clock is in hand the title names its location; once it is done
// the title is the window's own again, over the report as during a retry
// countdown.
TEST(Comunica, the_title_names_the_clock_in_hand_only) {
  for (const bool falla : {false, true}) {
    SCOPED_TRACE(falla);
    ProgramaSesion s({LineaReloj("00001", "Planta 1")});
    if (falla) s.comunicador.guion[1] = {ComunicadorFalso::Falla()};
    std::string durante;
    s.comunicador.durante = [&](int) {
      s.Ventana()->Titulo("Planta 1");
      durante = s.Ventana()->windowTitle().toStdString();
    };
    s.servicio->AbrirComunica(1);
    VentanaComunica* v = s.Ventana();
    v->OptVerReporte()->setChecked(true);
    if (falla) {
      // Up to the first pass's end: the countdown to the retry.
      while (s.comunicador.llamadas.empty()) s.Avanzar(v->Timer1().Intervalo());
      s.Avanzar(v->Timer1().Intervalo());
    } else {
      s.Correr();
      ASSERT_TRUE(v->Reportext()->isVisible());
    }
    EXPECT_EQ(durante, "Planta 1");
    EXPECT_EQ(v->windowTitle().toStdString(), "VORNWIN - Subsistema de comunicaciones");
  }
}

// A window that cannot be as wide as the report's 80-column lines (a
// narrow screen, a window manager that keeps its size) still shows them
// whole: the letters get smaller, and no horizontal scroll bar shows.
TEST(Comunica, the_report_fits_its_80_column_lines_in_a_window_that_cannot_widen) {
  ProgramaSesion s({LineaReloj("00001", "Planta 1")});
  s.servicio->AbrirComunica(1);
  VentanaComunica* v = s.Ventana();
  v->OptVerReporte()->setChecked(true);
  v->setMaximumWidth(v->minimumWidth());
  s.Correr();
  ASSERT_TRUE(v->Reportext()->isVisible());
  QCoreApplication::processEvents();
  QPlainTextEdit* r = v->Reportext();
  const QStringList lineas = r->toPlainText().split(QLatin1Char('\n'));
  ASSERT_TRUE(std::any_of(lineas.begin(), lineas.end(), [](const QString& l) { return l.size() == 80; }));
  int largo = 0;
  for (const QString& l : lineas) largo = std::max(largo, QFontMetrics(r->font()).horizontalAdvance(l));
  EXPECT_LE(largo, r->viewport()->width());
  EXPECT_EQ(r->horizontalScrollBar()->maximum(), 0);
  EXPECT_FALSE(r->horizontalScrollBar()->isVisible());
  EXPECT_LE(r->geometry().right(), v->width());
  if (const QByteArray carpeta = qgetenv("VORNWIN_CAPTURAS"); !carpeta.isEmpty())
    v->grab().save(QString::fromLocal8Bit(carpeta) + QStringLiteral("/Comunica_reporte_angosto.png"));
  QTest::keyClick(r, Qt::Key_Escape);
  EXPECT_TRUE(v->Terminada());
}

TEST(Comunica, no_configured_clock_shows_the_message_and_no_window_stays) {
  ProgramaSesion s({});
  s.servicio->AbrirComunica(11);
  ASSERT_EQ(s.p.dialogos.preguntas.size(), 1u);
  EXPECT_EQ(s.p.dialogos.preguntas[0].texto, s.programa.shell.textos[687]);
  EXPECT_FALSE(s.servicio->ComunicacionEnCurso());
  VentanaComunica* v = s.Ventana();
  EXPECT_TRUE(v == nullptr || (v->Terminada() && !v->isVisible()));
}

// The buttons on the right keep their place whatever the window shows: the
// clock panel, the transfer display, SoloUno and Todos come and go.
TEST(Comunica, the_right_hand_buttons_stay_where_they_are) {
  ProgramaSesion s(TresRelojes());
  s.servicio->AbrirComunica(11);
  VentanaComunica* v = s.Ventana();
  QCoreApplication::processEvents();
  auto lugar = [&] {
    QCoreApplication::processEvents();
    return std::pair{v->BotonAccionar()->mapTo(v, QPoint(0, 0)), v->BotonCancelar()->mapTo(v, QPoint(0, 0))};
  };
  const auto antes = lugar();
  const QSize tamano = v->size();
  v->MostrarPanelReloj(true);
  EXPECT_EQ(lugar(), antes);
  v->MostrarCaptura(true);
  EXPECT_EQ(lugar(), antes);
  v->MostrarEleccion(false);
  EXPECT_EQ(lugar(), antes);
  v->MostrarCaptura(false);
  v->MostrarPanelReloj(false);
  EXPECT_EQ(lugar(), antes);
  EXPECT_EQ(v->size(), tamano);
}

// The clock's and the PC's times are drawn anew every second, and the punch
// count with every drawing of a download, each in a label of one size: any
// date and time in the font's widest digits fits it, the time left there
// from the clock's first answer, and a count of ten digits.
TEST(Comunica, every_date_time_and_count_fits_its_label_without_moving_it) {
  ProgramaSesion s({LineaReloj("00001", "Planta 1")});
  s.servicio->AbrirComunica(11);
  VentanaComunica* v = s.Ventana();
  v->MostrarPanelReloj(true);
  v->DatosReloj("00001", "COM1", "9600", true, "Planta 1");
  QCoreApplication::processEvents();
  auto* relTime = v->findChild<QLabel*>(QStringLiteral("RelTime"));
  auto* pcTime = v->findChild<QLabel*>(QStringLiteral("PCTime"));
  auto* acumuladas = v->findChild<QLabel*>(QStringLiteral("Acumuladas"));
  ASSERT_TRUE(relTime && pcTime && acumuladas);
  const QRect lugar = relTime->geometry();
  for (char d = '0'; d <= '9'; ++d) {
    std::string texto = "dd/dd/dddd dd:dd:dd";
    for (char& c : texto)
      if (c == 'd') c = d;
    for (const std::string& t : {texto, texto.substr(0, 10) + "  " + texto.substr(11, 5)}) {
      v->Horas(t, t);
      QCoreApplication::processEvents();
      for (QLabel* l : {relTime, pcTime})
        EXPECT_LE(l->sizeHint().width(), l->width()) << t << " " << l->objectName().toStdString();
      EXPECT_EQ(relTime->geometry(), lugar) << t;
    }
    v->Acumuladas(std::string(10, d));
    s.Avanzar(kIntervaloMaximoDibujoMs);
    QCoreApplication::processEvents();
    EXPECT_EQ(acumuladas->text().toStdString(), std::string(10, d));
    EXPECT_LE(acumuladas->sizeHint().width(), acumuladas->width()) << d;
  }
  v->Horas("15/01/2024  09:29", "15/01/2024  09:30");
  v->Acumuladas("1234");
  s.Avanzar(kIntervaloMaximoDibujoMs);
  if (const QByteArray carpeta = qgetenv("VORNWIN_CAPTURAS"); !carpeta.isEmpty())
    v->grab().save(QString::fromLocal8Bit(carpeta) + QStringLiteral("/Comunica_horas.png"));
  s.Correr();
}

// Every second both times are drawn at once, within the tick itself, each
// once and nothing else of the window with them.
TEST(Comunica, each_second_draws_the_two_times_at_once_and_only_them) {
  struct Pinturas : QObject {
    std::map<std::string, int> veces;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++veces[o->objectName().toStdString()];
      return false;
    }
  };
  ProgramaSesion s({LineaReloj("00001", "Planta 1")});
  QPointer<VentanaComunica> v;
  std::vector<std::map<std::string, int>> porTick;
  s.comunicador.durante = [&](int) {
    v->MostrarPanelReloj(true);
    v->MostrarCaptura(true);
    v->Horas("15/01/2024  09:29", "15/01/2024  09:30");
    v->IniciarHoraReloj();
    QCoreApplication::processEvents();
    Pinturas p;
    qApp->installEventFilter(&p);
    for (int i = 0; i < 2; ++i) {
      s.p.tiempo.Avanzar(1000);
      v->RevisarTemporizadores();
      porTick.push_back(std::exchange(p.veces, {}));
    }
    qApp->removeEventFilter(&p);
  };
  s.servicio->AbrirComunica(11);
  v = s.Ventana();
  s.Correr();
  const std::map<std::string, int> horas{{"PCTime", 1}, {"RelTime", 1}};
  EXPECT_EQ(porTick, (std::vector<std::map<std::string, int>>{horas, horas}));
}

TEST(Comunica, a_minimised_program_opens_the_window_minimised) {
  ProgramaSesion s({LineaReloj("00001", "Planta 1")});
  s.programa.arranque.Minimizado = true;
  s.servicio->AbrirComunica(11);
  EXPECT_TRUE(s.Ventana()->isMinimized());
  EXPECT_TRUE(s.Ventana()->Sesion().VentanaMinimizada);
}

TEST(Comunica, transfer_indicator_runs_along_the_line) {
  ProgramaSesion s({LineaReloj("00001", "Planta 1")});
  s.servicio->AbrirComunica(11);
  VentanaComunica* v = s.Ventana();
  const QFrame* linea = v->Line1();
  // A single change is drawn at the latest this long after the last drawing.
  v->PasanDatos(18, 18, 1);
  s.Avanzar(kIntervaloMaximoDibujoMs);
  EXPECT_EQ(v->Envio()->x(), linea->x());
  v->PasanDatos(18, 18, 2);
  s.Avanzar(kIntervaloMaximoDibujoMs);
  EXPECT_EQ(v->Envio()->x(), linea->x() + linea->width());
  v->PasanDatos(9, 18, 3);  // any other direction leaves it
  s.Avanzar(kIntervaloMaximoDibujoMs);
  EXPECT_EQ(v->Envio()->x(), linea->x() + linea->width());
}

// A download reports its progress for every record; the window draws it at
// most every 50 ms, never from the report itself, and the last values show
// as soon as the transfer ends, however little time has passed.
TEST(Comunica, progress_is_drawn_at_most_every_50_ms_and_the_last_values_show_when_the_transfer_ends) {
  ProgramaSesion s({LineaReloj("00001", "Planta 1")});
  QPointer<VentanaComunica> v;
  struct Vista {
    int porcentaje = -1;
    int envio = -1;
    std::string acumuladas;
  };
  auto mirar = [&] {
    return Vista{v->findChild<QProgressBar*>(QStringLiteral("Porcent"))->value(), v->Envio()->x(),
                 Win1252DeQString(v->findChild<QLabel*>(QStringLiteral("Acumuladas"))->text())};
  };
  auto informar = [&](int desde, int hasta) {  // records desde..hasta of 1000
    for (int i = desde; i <= hasta; ++i) {
      v->PasanDatos(i, 18, 1);
      v->Progreso(i / 10);
      v->Acumuladas(std::to_string(i));
      QCoreApplication::processEvents();  // the link's waits run the events
    }
  };
  std::vector<Vista> vistas;
  int xInicio = 0, xFin = 0;
  s.comunicador.durante = [&](int) {
    v->MostrarCaptura(true);
    v->MostrarEnvio(true);
    xInicio = *PosicionEnvio(1, 18, 1, v->Line1()->x(), v->Line1()->x() + v->Line1()->width());
    informar(1, 300);
    vistas.push_back(mirar());  // no time passed: the first report only
    s.p.tiempo.Avanzar(kIntervaloDibujoMs - 1);
    v->RevisarTemporizadores();
    QCoreApplication::processEvents();
    vistas.push_back(mirar());  // not yet
    s.p.tiempo.Avanzar(1);
    v->RevisarTemporizadores();
    QCoreApplication::processEvents();
    vistas.push_back(mirar());  // the latest
    if (const QByteArray carpeta = qgetenv("VORNWIN_CAPTURAS"); !carpeta.isEmpty())
      v->grab().save(QString::fromLocal8Bit(carpeta) + QStringLiteral("/Comunica_transferencia.png"));
    informar(301, 1000);
    xFin = *PosicionEnvio(1000, 18, 1, v->Line1()->x(), v->Line1()->x() + v->Line1()->width());
    v->MostrarEnvio(false);  // the transfer ends, at the same moment
    vistas.push_back(mirar());
  };
  s.servicio->AbrirComunica(1);
  v = s.Ventana();
  s.Correr();
  ASSERT_EQ(vistas.size(), 4u);
  EXPECT_EQ(vistas[0].porcentaje, 0);
  EXPECT_EQ(vistas[0].envio, xInicio);
  EXPECT_EQ(vistas[0].acumuladas, "1");
  EXPECT_EQ(vistas[1].acumuladas, "1");
  EXPECT_EQ(vistas[2].porcentaje, 30);
  EXPECT_EQ(vistas[2].acumuladas, "300");
  EXPECT_EQ(vistas[3].porcentaje, 100);
  EXPECT_EQ(vistas[3].envio, xFin);
  EXPECT_EQ(vistas[3].acumuladas, "1000");
}

TEST(Comunica, a_second_session_cannot_open_while_one_runs) {
  ProgramaSesion s({LineaReloj("00001", "Planta 1")});
  s.servicio->AbrirComunica(11);
  VentanaComunica* primera = s.Ventana();
  s.servicio->AbrirComunica(1);
  EXPECT_EQ(s.Ventana(), primera);
  s.Correr();
  s.servicio->AbrirComunica(1);
  EXPECT_NE(s.Ventana(), nullptr);
  EXPECT_TRUE(s.servicio->ComunicacionEnCurso());
}

}  // namespace
}  // namespace vw::prueba
