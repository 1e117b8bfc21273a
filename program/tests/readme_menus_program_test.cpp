// The manual names menu commands as the program shows them: every
// "Menu > Command" path of the README is a path of the program's own menus,
// in Spanish (the main window's, the report window's and a card-list
// editor's).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/testing/source_folder.h"
#include "platform/text_file.h"
#include "program/tests/real_program_fixture.h"

namespace vw::prueba {
namespace {

// A caption as the operator reads it: without its access-key marks.
QString Leido(QString texto) {
  texto.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  texto.remove(QLatin1Char('&'));
  texto.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return texto.simplified();
}

// "Menu > Command" for every command of every menu bar on screen.
std::set<std::pair<QString, QString>> RutasDeLosMenus() {
  std::set<std::pair<QString, QString>> rutas;
  for (QWidget* w : QApplication::topLevelWidgets())
    for (QMenuBar* barra : w->findChildren<QMenuBar*>())
      for (QAction* arriba : barra->actions()) {
        if (arriba->menu() == nullptr) continue;
        for (QAction* a : arriba->menu()->actions())
          if (!a->isSeparator()) rutas.insert({Leido(arriba->text()), Leido(a->text())});
      }
  return rutas;
}

bool EsLetra(QChar c) { return c.isLetterOrNumber(); }

TEST(ProgramaManual, every_menu_path_in_the_readme_is_one_the_program_shows) {
  ProgramaReal p;
  p.Escribir("VornWin.ini", "[Idioma]\r\nSP\r\n\r\n[Firmware]\r\n00123=VORN\r\n\r\n");
  p.Escribir("VornW.cfg", "00123^1^9600^^VORN.TXT^^^0^0^Planta^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n");
  ASSERT_EQ(p.aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  // The windows whose menus the manual names.
  p.aplicacion->menus().MenuProcesos();
  p.aplicacion->menus().MenuSuspendidos();
  QCoreApplication::processEvents();
  const auto rutas = RutasDeLosMenus();
  ASSERT_TRUE(rutas.contains({QStringLiteral("Archivos"), QStringLiteral("Registradores")}));
  ASSERT_TRUE(rutas.contains({QStringLiteral("Fichadas"), QStringLiteral("Control de accesos")}));
  ASSERT_TRUE(rutas.contains({QStringLiteral("Archivo"), QStringLiteral("Salvar")}));

  const auto leido = LeerArchivo(CarpetaDelFuente(__FILE__) / ".." / ".." / "README.md");
  ASSERT_TRUE(leido.has_value());
  const QString manual = QString::fromUtf8(*leido).simplified();
  int vistas = 0;
  for (qsizetype i = manual.indexOf(QStringLiteral(" > ")); i >= 0; i = manual.indexOf(QStringLiteral(" > "), i + 1)) {
    const QString antes = manual.left(i);
    const QString despues = manual.mid(i + 3);
    bool hallada = false;
    for (const auto& [menu, comando] : rutas) {
      if (!antes.endsWith(menu) || !despues.startsWith(comando)) continue;
      const qsizetype inicio = antes.size() - menu.size();
      if (inicio > 0 && EsLetra(antes[inicio - 1])) continue;
      if (despues.size() > comando.size() && EsLetra(despues[comando.size()])) continue;
      hallada = true;
      break;
    }
    ++vistas;
    EXPECT_TRUE(hallada) << "not a menu path of the program: ..." << manual.mid(std::max<qsizetype>(0, i - 30), 70).toStdString() << "...";
  }
  EXPECT_GT(vistas, 20);
}

}  // namespace
}  // namespace vw::prueba
