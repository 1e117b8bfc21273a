// The parametrization window and the 24-bit console against the clock
// simulator, as an operator and a technician use them.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include "../../../link/tests/e2e_fixture.h"
#include "app/ui/tests/dialog_test_context.h"
#include "parameters/technician_code.h"
#include "parameters/ui/console24_window.h"
#include "parameters/ui/parame_captions.h"
#include "parameters/ui/parame_window.h"
#include "platform/qt/qt_text.h"
#include "platform/text_file.h"
#include "link/memory.h"

namespace vw {
namespace {

using e2e::BancoEnlace;

struct PruebaParame : ContextoPrueba {
  explicit PruebaParame(sim::Modelo modelo)
      : banco(e2e::Transporte{e2e::Via::Serie, e2e::Modo::Memoria}, {e2e::Reloj(modelo)}) {
    CargarTextosFijos(banco.textos);
    CargarEspanol(banco.textos);
    banco.config.ArchivoConfiguracion = banco.entorno.Archivo("VornW.cfg");
    RegistrarTitulosParame(titulos);
    servicios.enlace = &banco.e;
    servicios.estado = &estado;
  }
  ~PruebaParame() {
    // Deleting a window deletes its menus and boxes, top-level widgets too.
    std::vector<QPointer<QWidget>> ventanas;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<VentanaParame*>(w) || qobject_cast<VentanaParamePX*>(w)) ventanas.emplace_back(w);
    for (auto& w : ventanas) delete w.data();
  }
  std::string Codigo() { return std::to_string(CodigoTecnicoDelDia(banco.tiempo->Ahora())); }
  BancoEnlace banco;
  EstadoParametrizacion estado;
  ServiciosParame servicios;
};

TEST(ParameWindow, a_clock_is_read_changed_and_applied) {
  PruebaParame t(sim::Modelo::Vorn);
  ASSERT_TRUE(t.banco.Listo());
  VentanaParame* v = AbrirParame(t.ctx, t.servicios);
  QCoreApplication::processEvents();
  EXPECT_EQ(v->windowTitle(), QStringLiteral("VORNWIN - Parametrización de equipos"));
  v->Accion(QStringLiteral("Equipo"))->trigger();
  ASSERT_EQ(v->Lista()->count(), 1);
  EXPECT_TRUE(v->Lista()->isVisible());
  v->Seleccionar(0);
  EXPECT_EQ(t.Mensajes().back(), t.ctx.Textos()[273]);
  EXPECT_TRUE(v->Accion(QStringLiteral("Aplicar"))->isEnabled());
  EXPECT_TRUE(v->windowTitle().startsWith(QStringLiteral("PARAMETRIZAR - Equipo: 00123")));

  v->Accion(QStringLiteral("AntiPassBack"))->trigger();
  v->Accion(QStringLiteral("CardType_6"))->trigger();
  EXPECT_TRUE(v->Accion(QStringLiteral("CardType_6"))->isChecked());
  EXPECT_FALSE(v->Accion(QStringLiteral("CardType_2"))->isChecked());
  t.p.dialogos.textos = {std::string("hola")};
  v->Accion(QStringLiteral("Display"))->trigger();
  v->Accion(QStringLiteral("Aplicar"))->trigger();
  ASSERT_TRUE(v->PanelAplicar()->isVisible());
  Capturar(*v, "parame_resumen");
  v->Boton(QStringLiteral("AP_Aplicar"))->click();
  EXPECT_FALSE(v->PanelAplicar()->isVisible());
  EXPECT_EQ(t.banco.MemoriaHex("00123", 0x9006, 1), "35");
  EXPECT_EQ(BytesDeHex(t.banco.MemoriaHex("00123", 0x9050, 20)), "        HOLA        ");
  Capturar(*v, "parame_aplicar");
}

TEST(ParameWindow, unacknowledged_writes_keep_the_summary_and_say_why) {
  PruebaParame t(sim::Modelo::Kora);
  VentanaParame* v = AbrirParame(t.ctx, t.servicios);
  QCoreApplication::processEvents();
  v->Seleccionar(0);
  v->Accion(QStringLiteral("Aplicar"))->trigger();
  t.banco.Fallas("00123", [](sim::FallasReloj& f) { f.nak = 1000; });
  v->Boton(QStringLiteral("AP_Aplicar"))->click();
  EXPECT_TRUE(v->PanelAplicar()->isVisible());
  EXPECT_EQ(t.Mensajes().back().rfind(t.ctx.Textos()[877], 0), 0u);
}

TEST(ParameWindow, the_technician_console_opens_with_the_day_code_on_the_area_page) {
  PruebaParame t(sim::Modelo::Vorn);
  VentanaParame* v = AbrirParame(t.ctx, t.servicios);
  QCoreApplication::processEvents();
  v->Seleccionar(0);
  v->Tecnico();
  ASSERT_TRUE(v->PanelClave()->isVisible());
  v->Clave()->setText(QStringLiteral("1"));
  v->ClaveIngresada();
  EXPECT_EQ(t.Mensajes().back(), t.ctx.Textos()[887]);
  EXPECT_FALSE(v->ModoTecnico());

  v->Tecnico();
  v->Clave()->setText(QString::fromStdString(t.Codigo()));
  v->ClaveIngresada();
  ASSERT_TRUE(v->ModoTecnico());
  EXPECT_EQ(v->Editor().Pagina(), "90");
  EXPECT_EQ(v->Grilla()->item(2, 9)->text(), QStringLiteral("06"));
  // Typing two digits marks the cell; saving writes it.
  v->Grilla()->setCurrentCell(2, 9);
  QTest::keyClicks(v->Grilla(), QStringLiteral("0a"));
  EXPECT_EQ(v->Grilla()->item(2, 9)->text(), QStringLiteral("0A"));
  v->GuardarModificaciones();
  EXPECT_EQ(t.banco.MemoriaHex("00123", 0x9018, 1), "0A");
  EXPECT_EQ(v->Grilla()->item(2, 9)->text(), QStringLiteral("0A"));
  EXPECT_EQ(v->Grilla()->item(2, 9)->foreground().color(), QColor(0, 0, 0));
  Capturar(*v, "parame_consola");

  v->Informacion();
  EXPECT_TRUE(v->Log()->toPlainText().contains(QStringLiteral("Firmware del reloj:             VORN")));
  // Factory initialisation asks first; No sends nothing.
  t.p.dialogos.respuestas = {Respuesta::No};
  const std::size_t antes = t.banco.Recibidos().size();
  v->Boton(QStringLiteral("ByEprom"))->click();
  EXPECT_EQ(t.banco.Recibidos().size(), antes);
}

TEST(ParameWindow, an_r57_goes_to_the_24_bit_console_behind_the_day_code) {
  PruebaParame t(sim::Modelo::R57);
  std::vector<std::string> descripcion{"020 Primero", "021-386 Resto", "387 Fin", "388 corte"};
  ASSERT_TRUE(EscribirLineas(t.banco.entorno.Archivo("ParametrosMNWR.txt"), descripcion));
  QPointer<VentanaParame> v = AbrirParame(t.ctx, t.servicios);
  QCoreApplication::processEvents();
  v->Seleccionar(0);
  ASSERT_TRUE(v->PanelClave()->isVisible());
  v->Clave()->setText(QString::fromStdString(t.Codigo()));
  v->ClaveIngresada();
  QCoreApplication::processEvents();
  VentanaParamePX* px = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* c = qobject_cast<VentanaParamePX*>(w)) px = c;
  ASSERT_NE(px, nullptr);
  px->LeerConfiguracion();
  EXPECT_EQ(px->Estado()->text(), QStringLiteral("Comunicacion lograda"));
  QStringList lineas = px->Listado()->toPlainText().split(QLatin1Char('\n'));
  ASSERT_EQ(lineas.size(), 4);  // the line past 387 is listed too
  EXPECT_TRUE(lineas[0].startsWith(QStringLiteral("020    =  ")));
  lineas[0].replace(10, 2, QStringLiteral("5A"));
  px->Listado()->setPlainText(lineas.join(QLatin1Char('\n')));
  px->EnviarConfiguracion();
  EXPECT_EQ(px->Estado()->text(), QStringLiteral("Comunicacion lograda"));
  EXPECT_EQ(t.banco.MemoriaHex("00123", 0xFFF020, 1), "5A");
  px->Comando()->setText(QStringLiteral("R1A0000"));
  px->ComandoManual();
  EXPECT_EQ(px->Respuesta()->text().size(), 32);
  Capturar(*px, "parame_px");
}

}  // namespace
}  // namespace vw
