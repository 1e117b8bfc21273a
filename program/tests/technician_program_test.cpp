// The technician console as the program opens it (Avanzado > Parametrizar
// equipos), against the clock simulator on a loopback address.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <filesystem>

#include "parameters/technician_code.h"
#include "parameters/ui/parame_window.h"
#include "program/tests/real_program_fixture.h"
#include "tools/clocksim/simulator.h"

namespace vw::prueba {
namespace {

struct TecnicoEnPrograma : ::testing::Test {
  sim::SimuladorRelojes simulador;
  std::unique_ptr<ProgramaReal> p;

  void Iniciar(const std::string& anfitrion, std::vector<sim::Fichada> fichadas) {
    sim::ConfiguracionLinea linea = sim::LineaTcp(anfitrion);
    sim::ConfiguracionReloj reloj;
    reloj.modelo = sim::Modelo::Vorn;
    reloj.serie = "00123";
    linea.relojes = {reloj};
    const sim::LineaAbierta abierta = simulador.AgregarLinea(linea);
    ASSERT_TRUE(abierta.ok) << abierta.error;
    for (const sim::Fichada& f : fichadas) ASSERT_TRUE(simulador.AgregarFichada("00123", f));
    simulador.Iniciar();
    p = std::make_unique<ProgramaReal>();
    p->Escribir("VornWin.ini", "[Idioma]\r\nSP\r\n\r\n");
    p->Escribir("VornW.cfg", "00123^IP^9600^" + anfitrion +
                                 ":3001^VORN.TXT^^^0^0^Planta^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n");
    ASSERT_EQ(p->aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<VentanaParame*>(w)) w->close();
    p.reset();
    simulador.Detener();
  }
  // The console of the first clock, behind the day's code.
  VentanaParame* Consola() {
    p->aplicacion->menus().MenuParametros();
    QCoreApplication::processEvents();
    auto* v = Abierta<VentanaParame>();
    if (!v) return nullptr;
    v->Seleccionar(0);
    v->Tecnico();
    v->Clave()->setText(QString::number(CodigoTecnicoDelDia(p->tiempo.Ahora())));
    v->ClaveIngresada();
    return v;
  }
  std::vector<std::string> Mensajes() const {
    std::vector<std::string> r;
    for (const auto& q : p->dialogos.preguntas)
      if (q.tipo == "MsgBox") r.push_back(q.texto);
    return r;
  }
};

TEST_F(TecnicoEnPrograma, an_erase_whose_punch_file_could_not_be_written_says_where_the_punches_are) {
  sim::Fichada a;
  a.tarjeta = 101;
  a.anio = 2024, a.mes = 6, a.dia = 14, a.hora = 8, a.minuto = 0;
  sim::Fichada b = a;
  b.tarjeta = 202;
  b.hora = 12;
  Iniciar("127.0.48.1", {a, b});
  // The punch file's name is taken by a folder.
  std::filesystem::create_directory(p->entorno.Archivo("VORN.TXT"));
  VentanaParame* v = Consola();
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(v->ModoTecnico());
  p->dialogos.respuestas = {Respuesta::Yes};
  v->Boton(QStringLiteral("Borrar"))->click();
  const auto mensajes = Mensajes();
  ASSERT_FALSE(mensajes.empty());
  // Erased, since the punches are safe in Perdidas.txt; and said so.
  EXPECT_NE(mensajes.back().find("las fichadas quedaron en Perdidas.txt"), std::string::npos) << mensajes.back();
  EXPECT_TRUE(simulador.Datos("00123")->fichadas.empty());
  const std::string perdidas = p->Leer("Perdidas.txt");
  EXPECT_NE(perdidas.find("00101 14/06/"), std::string::npos) << perdidas;
  EXPECT_NE(perdidas.find("00202 14/06/"), std::string::npos) << perdidas;
  const std::string fallas = p->Leer("FaultLog.log");
  EXPECT_NE(fallas.find("00123: Planta - las fichadas quedaron en Perdidas.txt"), std::string::npos) << fallas;
}

}  // namespace
}  // namespace vw::prueba
