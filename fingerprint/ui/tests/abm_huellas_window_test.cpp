// The fingerprint administration window as the program opens it, against a
// simulated VORN clock with a module on each sensor, over TCP on loopback.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "fingerprint/ui/abm_huellas_window.h"
#include "platform/qt/qt_text.h"
#include "program/tests/real_program_fixture.h"
#include "tools/clocksim/simulator.h"
#include "tools/fingersim/module_options.h"

namespace vw::prueba {
namespace {

VentanaABMHuellas* Abierta() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* v = qobject_cast<VentanaABMHuellas*>(w); v && v->isVisible()) return v;
  return nullptr;
}

struct Banco {
  sim::SimuladorRelojes simulador;
  ProgramaReal p;
  std::string anfitrion = "127.0.41.9";

  bool Abrir(int usuariosSensor2) {
    sim::ConfiguracionLinea linea;
    linea.transporte = sim::Transporte::Tcp;
    linea.anfitrion = anfitrion;
    linea.puerto = 3001;
    sim::ConfiguracionReloj r;
    r.modelo = sim::Modelo::Vorn;
    r.serie = "00123";
    r.modulos.resize(2);
    r.modulos[0].terminal = 1;
    r.modulos[1].terminal = 2;
    r.modulos[1].usuarios = sim::UsuariosDePrueba(usuariosSensor2);
    linea.relojes.push_back(r);
    if (!simulador.AgregarLinea(linea).ok) return false;
    simulador.Iniciar();
    p.Escribir("VornWin.ini", "[Idioma]\r\nSP\r\n\r\n");
    p.Escribir("VornW.cfg", "00123^IP^9600^" + anfitrion + ":3001^REGIS.TXT^^^0^0^Recepcion^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n");
    p.aplicacion->menus().PuertaClave = [] { return true; };
    return p.aplicacion->Iniciar({}).fin == FinArranque::Iniciado;
  }
};

TEST(VentanaHuellas, opens_from_its_menu_relays_to_both_sensors_and_restores_the_clock_on_close) {
  Banco b;
  ASSERT_TRUE(b.Abrir(4));
  QAction* menu = b.p.aplicacion->ventana().Accion(QStringLiteral("MenuABMHuellas"));
  ASSERT_TRUE(menu->isEnabled());
  menu->trigger();
  QCoreApplication::processEvents();
  VentanaABMHuellas* v = Abierta();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->windowTitle(), QStringLiteral("Administrador de huellas dactilares"));
  ASSERT_EQ(v->CBEquipos()->count(), 1);
  EXPECT_EQ(v->CBEquipos()->itemText(0), QStringLiteral("Recepcion"));
  EXPECT_FALSE(v->TabParametrosVisible());

  v->CBEquipos()->setCurrentIndex(0);
  v->ElegirEquipo(0);
  EXPECT_TRUE(v->Sensor(1)->isEnabled());
  EXPECT_TRUE(v->Sensor(2)->isEnabled());
  EXPECT_TRUE(v->Sensor(2)->font().bold());  // the last sensor chosen
  EXPECT_EQ(v->Administracion().Modulo().Terminal(), 2u);
  v->SSTab1()->setCurrentIndex(1);
  QCoreApplication::processEvents();
  EXPECT_EQ(v->Grid(0)->rowCount(), 4);
  EXPECT_EQ(v->Frame6()->title(), QStringLiteral("4 personas con un total de 8 huellas"));
  v->grab().save(QString::fromStdString((b.p.carpeta.Ruta() / "abm_huellas.png").string()));

  // Verification of user 2's finger: it matches.
  v->SSTab1()->setCurrentIndex(0);
  v->PerId()->setText(QStringLiteral("2"));
  v->Verificar();
  EXPECT_EQ(v->Situacion()->text(), QStringLiteral("HUELLA CORRECTA"));

  // Enrolment of a new person on sensor 2, the quality accepted.
  v->PerId()->setText(QStringLiteral("77"));
  v->PerData0()->setText(QStringLiteral("PEREZ JUAN"));
  v->Enrolar();
  const auto d = b.simulador.DatosDeModulo("00123", 1);
  ASSERT_TRUE(d->usuarios.count(77));
  EXPECT_EQ(d->usuarios.at(77).size(), 1u);
  EXPECT_TRUE(!b.p.Leer("HUELLAS/H0000000077.hul").empty());
  EXPECT_TRUE(!b.p.Leer("HUELLAS/BACK/H0000000077.hul").empty());

  v->Cerrar();
  QCoreApplication::processEvents();
  EXPECT_EQ(Abierta(), nullptr);
  std::vector<std::string> pasos;
  const auto datos = b.simulador.Datos("00123");
  for (const auto& c : datos->comandos)
    if (c.texto.rfind("W8700", 0) == 0) pasos.push_back(c.texto);
  ASSERT_GE(pasos.size(), 4u);
  const std::vector<std::string> cierre(pasos.end() - 4, pasos.end());
  EXPECT_EQ(cierre, (std::vector<std::string>{"W8700FF000000", "W8700FFFF0000", "W8700FF000000", "W870000000000"}));
  b.simulador.Detener();
}

}  // namespace
}  // namespace vw::prueba
