#pragma once
// What the window tests of the password, configuration-group, options and
// about windows share: one QApplication for the test program, a program
// state over a temporary folder with scripted dialogs, and the checks that
// a window shows every caption whole.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <string>

#include "program/program.h"
#include "app/ui/tests/window_fixture.h"
#include "app/ui/tests/windows_of_a_test.h"
#include "app/ui/ui_context.h"
#include "program/window_contexts.h"
#include "platform/testing/entorno_prueba.h"

namespace vw {

// The test program's one application object (the main window's tests make
// it the same way).
inline QApplication& AppPrueba() { return AppQt(); }

struct ContextoPrueba {
  EntornoPrueba p;
  Programa programa{p.entorno};
  Subsistemas subsistemas;
  RegistroTitulos titulos;
  ManejadoresMenu menus;
  ContextosVentanas contextos{programa, subsistemas, titulos, menus};
  ContextoUi& ctx = contextos.ui;
  // Last, so the first to go: the windows built on this state go before it.
  VentanasDeLaPrueba ventanas;

  explicit ContextoPrueba(int idioma = kIdiomaEspanol) {
    AppPrueba();
    CargarTextosFijos(programa.shell.textos);
    CargarIdioma(programa.shell.textos, idioma);
    programa.shell.IdiomaActual = idioma;
    programa.shell.OperacionActual = "BEGIN";
  }
  // The texts of the message boxes shown so far.
  std::vector<std::string> Mensajes() const {
    std::vector<std::string> m;
    for (const auto& q : p.dialogos.preguntas) m.push_back(q.texto);
    return m;
  }
};

inline const char* NombreIdioma(int idioma) {
  return idioma == kIdiomaEspanol ? "es" : idioma == kIdiomaPortugues ? "pt" : "en";
}

// Every caption of the window's visible buttons, check boxes, labels,
// frames and tabs is present and fits its control (word-wrapped labels
// excepted from the width check). `sinTexto` names controls that carry no
// caption on purpose.
inline void ComprobarTitulos(QWidget& ventana, const QStringList& sinTexto = {}) {
  EXPECT_FALSE(ventana.windowTitle().isEmpty()) << ventana.objectName().toStdString();
  for (auto* b : ventana.findChildren<QAbstractButton*>()) {
    if (!b->isVisibleTo(&ventana) || sinTexto.contains(b->objectName())) continue;
    EXPECT_FALSE(b->text().isEmpty()) << b->objectName().toStdString();
    // A push button's hint has a style minimum; its text must fit inside.
    const int necesario = qobject_cast<QPushButton*>(b)
                              ? b->fontMetrics().horizontalAdvance(QString(b->text()).remove(QLatin1Char('&'))) + 8
                              : b->sizeHint().width();
    EXPECT_GE(b->width(), necesario) << b->objectName().toStdString() << " cut off";
  }
  for (auto* l : ventana.findChildren<QLabel*>()) {
    if (!l->isVisibleTo(&ventana) || sinTexto.contains(l->objectName()) || !l->pixmap().isNull())
      continue;
    EXPECT_FALSE(l->text().isEmpty()) << l->objectName().toStdString();
    if (!l->wordWrap())
      EXPECT_GE(l->width(), l->sizeHint().width()) << l->objectName().toStdString() << " cut off";
    else
      EXPECT_GE(l->height(), l->heightForWidth(l->width())) << l->objectName().toStdString() << " cut off";
  }
  for (auto* g : ventana.findChildren<QGroupBox*>()) {
    if (!g->isVisibleTo(&ventana) || sinTexto.contains(g->objectName())) continue;
    EXPECT_FALSE(g->title().isEmpty()) << g->objectName().toStdString();
    EXPECT_GE(g->width(), g->minimumSizeHint().width()) << g->objectName().toStdString() << " cut off";
  }
  for (auto* t : ventana.findChildren<QTabWidget*>()) {
    for (int i = 0; i < t->count(); ++i) EXPECT_FALSE(t->tabText(i).isEmpty()) << "tab " << i;
  }
}

// With VORNWIN_CAPTURAS set to a folder, saves the window as a PNG there
// for a person to look at.
inline void Capturar(QWidget& ventana, const std::string& nombre) {
  const QByteArray carpeta = qgetenv("VORNWIN_CAPTURAS");
  if (carpeta.isEmpty()) return;
  QDir().mkpath(QString::fromLocal8Bit(carpeta));
  // The window system draws no title bar here: a strip above the window
  // shows its title.
  const QPixmap contenido = ventana.grab();
  const int alto = ventana.fontMetrics().height() + 8;
  QImage imagen(contenido.width(), contenido.height() + alto, QImage::Format_RGB32);
  imagen.fill(QColor(40, 70, 140));
  QPainter pintor(&imagen);
  pintor.setPen(Qt::white);
  pintor.drawText(QRect(6, 0, imagen.width() - 12, alto), Qt::AlignVCenter, ventana.windowTitle());
  pintor.drawPixmap(0, alto, contenido);
  pintor.end();
  imagen.save(QString::fromLocal8Bit(carpeta) + QLatin1Char('/') + QString::fromStdString(nombre) +
              QStringLiteral(".png"));
}

}  // namespace vw
