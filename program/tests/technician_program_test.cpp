// The technician console as the program opens it (Avanzado > Parametrizar
// equipos), against the clock simulator on a loopback address.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/ui/waiting_box.h"
#include "clockeditor/ui/clock_editor_window.h"
#include "parameters/technician_code.h"
#include "parameters/ui/parame_window.h"
#include "parameters/ui/wait_box.h"
#include "platform/text_file.h"
#include "program/tests/real_program_fixture.h"
#include "tools/clocksim/simulator.h"

namespace vw::prueba {
namespace {

struct TecnicoEnPrograma : ::testing::Test {
  sim::SimuladorRelojes simulador;
  std::unique_ptr<ProgramaReal> p;
  std::string anfitrion;  // the loopback address of the test's own

  void Iniciar(std::vector<sim::Fichada> fichadas, const std::string& campo12 = "3 0\\ttttt dd/mm/yy hh:mm rrrrr cc") {
    sim::ConfiguracionLinea linea = sim::LineaTcp("");
    sim::ConfiguracionReloj reloj;
    reloj.modelo = sim::Modelo::Vorn;
    reloj.serie = "00123";
    linea.relojes = {reloj};
    const sim::LineaAbierta abierta = simulador.AgregarLineaPropia(linea);
    ASSERT_TRUE(abierta.ok) << abierta.error;
    anfitrion = linea.anfitrion;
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
  Iniciar({a, b});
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

// A dump stopped by the operator (Esc on the console while it reads) says
// so, not that the clock stopped answering; the file holds what was read.
TEST_F(TecnicoEnPrograma, a_dump_stopped_with_escape_says_the_operator_stopped_it) {
  ASSERT_NO_FATAL_FAILURE(Iniciar({}));
  VentanaParame* v = Consola();
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(v->ModoTecnico());
  auto* barra = v->findChild<QProgressBar*>(QStringLiteral("PcProc"));
  ASSERT_NE(barra, nullptr);
  bool pulsado = false;
  QObject::connect(barra, &QProgressBar::valueChanged, v, [&](int n) {
    if (pulsado || n < 1) return;
    pulsado = true;
    QTimer::singleShot(0, v, [v] { QTest::keyClick(v, Qt::Key_Escape); });
  });
  p->dialogos.textos = {std::string("1")};
  v->Boton(QStringLiteral("GetDump"))->click();
  ASSERT_TRUE(pulsado);
  const auto mensajes = Mensajes();
  ASSERT_FALSE(mensajes.empty());
  EXPECT_EQ(mensajes.back(), "El archivo 00123001.DMP fue generado (incompleto: cancelado por el operador)");
  const auto lineas = LeerLineas(p->entorno.Archivo("00123001.DMP"));
  ASSERT_TRUE(lineas);
  EXPECT_LT(lineas->size(), 15u + 2048u);
}

// An erase that cannot be done as a session would do it says why, in the
// session's words, and leaves the line a session leaves in FaultLog.log;
// the clock keeps every punch. (A read cut short and an erase refused go
// the same way: parameters/tests/safe_erase_test.cpp.)
struct BorradoDetenido {
  const char* nombre;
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
  ASSERT_NO_FATAL_FAILURE(Iniciar(fichadas, c.campo12));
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
        BorradoDetenido{"sin_archivo_ni_perdidas", kCampo12, 2,
                        [](TecnicoEnPrograma& t) {
                          std::filesystem::create_directory(t.p->entorno.Archivo("VORN.TXT"));
                          std::filesystem::create_directory(t.p->entorno.Archivo("Perdidas.txt"));
                        },
                        "no se pudo escribir el archivo de fichadas ni Perdidas.txt"},
        BorradoDetenido{"opciones_ilegibles", "1e300 0\\ttttt dd/mm/yy hh:mm rrrrr cc", 2, nullptr,
                        "las opciones del reloj \"1e300\""}),
    [](const ::testing::TestParamInfo<BorradoDetenido>& i) { return std::string(i.param.nombre); });

// Two clocks behind one network line, each answering to its own address.
struct DosRelojesEnPrograma : TecnicoEnPrograma {
  void Iniciar() {
    sim::ConfiguracionLinea linea = sim::LineaTcp("");
    sim::ConfiguracionReloj vorn, kora;
    vorn.modelo = sim::Modelo::Vorn;
    vorn.serie = "00851";
    kora.modelo = sim::Modelo::Kora;
    kora.serie = "00852";
    linea.relojes = {vorn, kora};
    ASSERT_TRUE(simulador.AgregarLineaPropia(linea).ok);
    anfitrion = linea.anfitrion;
    sim::Fichada f;
    f.tarjeta = 101;
    f.anio = 2024, f.mes = 6, f.dia = 14, f.hora = 8, f.minuto = 0;
    for (const char* serie : {"00851", "00852"}) ASSERT_TRUE(simulador.AgregarFichada(serie, f));
    // Each clock's first byte of its VORN parameter page tells them apart.
    ASSERT_TRUE(simulador.EscribirMemoria("00851", 0x9000, "\x51"));
    ASSERT_TRUE(simulador.EscribirMemoria("00852", 0x9000, "\x52"));
    simulador.Iniciar();
    p = std::make_unique<ProgramaReal>();
    p->Escribir("VornWin.ini", "[Idioma]\r\nSP\r\n\r\n");
    const std::string resto = "^^^0^0^Planta^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n";
    p->Escribir("VornW.cfg", "00851^IP^9600^" + anfitrion + ":3001^VORN.TXT" + resto + "00852^IP^9600^" +
                                 anfitrion + ":3001^KORA.TXT" + resto);
    ASSERT_EQ(p->aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  }
  std::vector<std::string> Comandos(const std::string& serie) {
    std::vector<std::string> r;
    if (const auto datos = simulador.Datos(serie))
      for (const auto& c : datos->comandos) r.push_back(c.texto);
    return r;
  }
};

// The console opened on 00851; then Archivos > Registradores selects 00852.
// Back in the console, its commands go to 00851 only, though 00852 would
// take what is addressed to it on that line.
TEST_F(DosRelojesEnPrograma, the_console_keeps_its_clock_when_the_clocks_editor_selects_another) {
  ASSERT_NO_FATAL_FAILURE(Iniciar());
  VentanaParame* v = Consola();
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(v->ModoTecnico());
  ASSERT_EQ(v->Grilla()->item(1, 1)->text(), QStringLiteral("51"));
  p->aplicacion->menus().MenuRegistradores();
  QCoreApplication::processEvents();
  auto* editor = Abierta<VentanaConfig>();
  ASSERT_NE(editor, nullptr);
  editor->ComboRel()->setCurrentIndex(1);
  emit editor->ComboRel()->activated(1);
  ASSERT_EQ(editor->Editor().RelojActual(), 2);
  v->activateWindow();

  const std::size_t antes2 = Comandos("00852").size();
  const std::size_t antes1 = Comandos("00851").size();
  p->dialogos.textos = {std::string("50")};
  v->Boton(QStringLiteral("Cacheo"))->click();
  p->dialogos.respuestas = {Respuesta::Yes};
  v->Boton(QStringLiteral("SuspeTodos"))->click();
  const auto a851 = Comandos("00851");
  ASSERT_GE(a851.size(), antes1 + 2);
  EXPECT_EQ(a851[antes1], "750");
  EXPECT_EQ(a851[antes1 + 1], "6");
  EXPECT_EQ(Comandos("00852").size(), antes2);

  p->dialogos.respuestas = {Respuesta::Yes};
  v->Boton(QStringLiteral("Borrar"))->click();
  EXPECT_EQ(Mensajes().back(), p->aplicacion->programa().shell.textos[876]);
  EXPECT_TRUE(simulador.Datos("00851")->fichadas.empty());
  EXPECT_EQ(simulador.Datos("00852")->fichadas.size(), 1u);
  // Read again: 00851's first byte is now the search percentage sent, 50.
  v->Boton(QStringLiteral("ReLeer"))->click();
  EXPECT_EQ(v->Grilla()->item(1, 1)->text(), QStringLiteral("32"));
  EXPECT_TRUE(v->windowTitle().startsWith(QStringLiteral("PARAMETRIZAR - Equipo: 00851"))) << v->windowTitle().toStdString();
  editor->close();
}

// With VORNWIN_CAPTURAS set, the screen as `ventanas` stack on it (the
// first at the bottom), to a PNG in that folder.
void Pantalla(const std::string& nombre, std::initializer_list<QWidget*> ventanas) {
  const QByteArray carpeta = qgetenv("VORNWIN_CAPTURAS");
  if (carpeta.isEmpty()) return;
  QDir().mkpath(QString::fromLocal8Bit(carpeta));
  QImage imagen(QGuiApplication::primaryScreen()->geometry().size(), QImage::Format_RGB32);
  imagen.fill(QColor(90, 90, 90));
  QPainter pintor(&imagen);
  for (QWidget* w : ventanas) pintor.drawPixmap(w->geometry().topLeft(), w->grab());
  pintor.end();
  imagen.save(QString::fromLocal8Bit(carpeta) + QLatin1Char('/') + QString::fromStdString(nombre) +
              QStringLiteral(".png"));
}

// A slow clock's parameter read: the program's red notice and the window's
// waiting box are both seen, and a click where Cancelar shows lands on it
// and cancels the read.
TEST_F(TecnicoEnPrograma, cancelar_of_the_waiting_box_takes_a_click_during_a_read) {
  ASSERT_NO_FATAL_FAILURE(Iniciar({}));
  ASSERT_TRUE(simulador.CambiarFallas("00123", [](sim::FallasReloj& f) { f.demoraRespuestaMs = 300; }));
  p->aplicacion->menus().MenuParametros();
  QCoreApplication::processEvents();
  auto* v = Abierta<VentanaParame>();
  ASSERT_NE(v, nullptr);
  QPushButton* cancelar = v->Espera()->BotonCancelar();
  QWidget* tocado = nullptr;
  bool ambas = false;
  QTimer vigia;
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    auto* aviso = Abierta<VentanaEsperand>();
    if (tocado || !aviso || !cancelar->isVisible()) return;
    ambas = !aviso->frameGeometry().intersects(v->Espera()->frameGeometry());
    const QPoint centro = cancelar->mapToGlobal(cancelar->rect().center());
    tocado = QApplication::widgetAt(centro);
    Pantalla("parame_espera_lectura", {v, v->Espera(), aviso});
    if (tocado) QTest::mouseClick(tocado, Qt::LeftButton, {}, tocado->mapFromGlobal(centro));
  });
  vigia.start(20);
  const std::size_t preguntas = p->dialogos.preguntas.size();
  v->Seleccionar(0);
  vigia.stop();
  EXPECT_EQ(tocado, cancelar);
  EXPECT_TRUE(ambas);
  const auto& textos = p->aplicacion->programa().shell.textos;
  for (std::size_t i = preguntas; i < p->dialogos.preguntas.size(); ++i)
    EXPECT_NE(p->dialogos.preguntas[i].texto, textos[273]);
  EXPECT_FALSE(v->Espera()->isVisible());
}

}  // namespace
}  // namespace vw::prueba
