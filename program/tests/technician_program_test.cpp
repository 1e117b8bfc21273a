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

  void Iniciar(const std::string& anfitrion, std::vector<sim::Fichada> fichadas,
               const std::string& campo12 = "3 0\\ttttt dd/mm/yy hh:mm rrrrr cc") {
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
                                 ":3001^VORN.TXT^^^0^0^Planta^1^" + campo12 + "^\r\n");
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

// An erase that cannot be done as a session would do it says why, in the
// session's words, and leaves the line a session leaves in FaultLog.log;
// the clock keeps every punch. (A read cut short and an erase refused go
// the same way: parameters/tests/safe_erase_test.cpp.)
struct BorradoDetenido {
  const char* nombre;
  const char* anfitrion;
  const char* campo12;
  int fichadas;
  void (*preparar)(TecnicoEnPrograma&);
  const char* motivo;
};

void PrintTo(const BorradoDetenido& c, std::ostream* os) { *os << c.nombre; }

struct BorradoEnPrograma : TecnicoEnPrograma, ::testing::WithParamInterface<BorradoDetenido> {};

TEST_P(BorradoEnPrograma, says_why_and_logs_it_as_a_session_does) {
  const BorradoDetenido& c = GetParam();
  std::vector<sim::Fichada> fichadas;
  for (int i = 0; i < c.fichadas; ++i) {
    sim::Fichada f;
    f.tarjeta = 101 + static_cast<uint64_t>(i);
    f.anio = 2024, f.mes = 6, f.dia = 14, f.hora = 8, f.minuto = i;
    fichadas.push_back(f);
  }
  ASSERT_NO_FATAL_FAILURE(Iniciar(c.anfitrion, fichadas, c.campo12));
  if (c.preparar) c.preparar(*this);
  VentanaParame* v = Consola();
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(v->ModoTecnico());
  p->dialogos.respuestas = {Respuesta::Yes};
  v->Boton(QStringLiteral("Borrar"))->click();
  const std::string dicho = Mensajes().back();
  EXPECT_NE(dicho.find(std::string("Falla: ") + c.motivo), std::string::npos) << dicho;
  EXPECT_EQ(dicho.find("El equipo no responde"), std::string::npos) << dicho;
  EXPECT_EQ(simulador.Datos("00123")->fichadas.size(), static_cast<size_t>(c.fichadas));
  const std::string fallas = p->Leer("FaultLog.log");
  EXPECT_NE(fallas.find(std::string("No comunica con 00123: Planta - ") + c.motivo), std::string::npos) << fallas;
}

constexpr const char* kCampo12 = "3 0\\ttttt dd/mm/yy hh:mm rrrrr cc";

INSTANTIATE_TEST_SUITE_P(
    Casos, BorradoEnPrograma,
    ::testing::Values(
        BorradoDetenido{"sin_archivo_ni_perdidas", "127.0.48.2", kCampo12, 2,
                        [](TecnicoEnPrograma& t) {
                          std::filesystem::create_directory(t.p->entorno.Archivo("VORN.TXT"));
                          std::filesystem::create_directory(t.p->entorno.Archivo("Perdidas.txt"));
                        },
                        "no se pudo escribir el archivo de fichadas ni Perdidas.txt"},
        BorradoDetenido{"opciones_ilegibles", "127.0.48.3", "1e300 0\\ttttt dd/mm/yy hh:mm rrrrr cc", 2, nullptr,
                        "las opciones del reloj \"1e300\""}),
    [](const ::testing::TestParamInfo<BorradoDetenido>& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace vw::prueba
