// The warning before a VORN's card list goes ("En caso de existir mensajes
// programados ... Desea continuar"), put up by the clocks editor's "Enviar
// ahora" in a box that holds nobody and answered later, with the program's
// own dialogs as main() gives them: after a session, while another action
// of the editor runs, after the clock left the editor. A Yes sends the file
// it asked about to the clock it asked about, or says why it cannot.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "clockeditor/editor_texts.h"
#include "platform/qt/qt_text.h"
#include "program/tests/clock_editor_typing.h"
#include "program/tests/clocks_in_program.h"

namespace vw::prueba {
namespace {

using V = std::vector<std::string>;

constexpr const char* kCampo12 = "3 0\\ttttt dd/mm/yy hh:mm rrrrr cc";

// The message box on the screen whose text holds `parte`, or null.
QMessageBox* CajaConTexto(const std::string& parte) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* caja = qobject_cast<QMessageBox*>(w);
        caja && caja->isVisible() && Win1252DeQString(caja->text()).find(parte) != std::string::npos)
      return caja;
  return nullptr;
}

// The operator at the screen: reads every message box once, and closes a
// box that only says something (its one button), as it comes.
class Lector {
 public:
  Lector() {
    AppQt();
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* caja = qobject_cast<QMessageBox*>(w);
        if (caja == nullptr || !caja->isVisible()) continue;
        // By the box itself: a later box may take a closed one's address.
        if (std::none_of(vistas_.begin(), vistas_.end(), [caja](const QPointer<QMessageBox>& v) { return v == caja; })) {
          vistas_.emplace_back(caja);
          leidos.push_back(Win1252DeQString(caja->text()));
        }
        if (caja->buttons().size() == 1) caja->buttons().front()->click();
      }
    });
    timer_.start(5);
  }
  V leidos;
  bool Leyo(const std::string& texto) const { return std::find(leidos.begin(), leidos.end(), texto) != leidos.end(); }

 private:
  QTimer timer_;
  std::vector<QPointer<QMessageBox>> vistas_;
};

std::string Tarjetas(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += std::to_string(10001 + i) + "\r\n";
  return s;
}

// The commands of L8.HAB's eight cards as a VORN of five digits takes them,
// after the clear.
V ListaDeOcho() {
  V r{"6"};
  for (int i = 0; i < 8; ++i) r.push_back("5" + std::to_string(10001 + i));
  return r;
}

struct AvisoDeListaTardio : RelojesEnPrograma {
  Lector lector;

  // VORN 00861 (record 1) with its card list in `excepciones`, and KORA
  // 00852 with punches it answers slowly; each in group `grupo`.
  void Empezar(const std::string& anfitrion, const std::string& excepciones, const std::string& grupoVorn) {
    dialogosDelPrograma = true;
    ASSERT_NO_FATAL_FAILURE(Iniciar(Via::Separadas, anfitrion,
                                    {{sim::Modelo::Vorn, "00861", grupoVorn, kCampo12, "", excepciones},
                                     {sim::Modelo::Kora, "00852", "1"}}));
    p->Escribir("L8.HAB", Tarjetas(8));
    ASSERT_NO_FATAL_FAILURE(FichadasLentas("00852", 5));
  }
  // "Enviar ahora" of the card list pressed in the editor on 00861: the
  // warning on the screen, nothing sent.
  QPointer<QMessageBox> Avisar(VentanaConfig& v) {
    QApplication::setActiveWindow(&v);
    QTest::mouseClick(v.Boton("ExcepcionesAhora"), Qt::LeftButton);
    const std::string aviso = T()[1440];
    EXPECT_TRUE(p->Esperar([&] { return CajaConTexto(aviso) != nullptr; }, 30000));
    return CajaConTexto(aviso);
  }
  // What 00861 took of a card list since `marca`: the clear and the cards.
  V Lista(std::size_t marca) {
    V r;
    for (const std::string& c : Desde("00861", marca))
      if (c == "6" || (c.size() == 6 && c[0] == '5')) r.push_back(c);
    return r;
  }
  void Si(QMessageBox* aviso) {
    ASSERT_NE(aviso, nullptr);
    aviso->button(QMessageBox::Yes)->click();
  }
  bool Dicho(const std::string& texto) {
    return p->Esperar([&] { return lector.Leyo(texto); }, 60000);
  }
};

struct Tras {
  const char* nombre;
  const char* anfitrion;
  bool escrita;  // the card list typed in the editor, not applied; both clocks in the session
};

void PrintTo(const Tras& t, std::ostream* os) { *os << t.nombre; }

struct AvisoTrasSesion : AvisoDeListaTardio, ::testing::TestWithParam<Tras> {
  void TearDown() override { Terminar(); }
};

// The warning left open while a session reads the other clock (or both);
// "Sí" afterwards sends L8.HAB to 00861 whole and says "Archivo enviado".
// A name typed and not applied is the one sent, and the box shows it again.
TEST_P(AvisoTrasSesion, the_yes_sends_the_file_asked_about_to_the_clock_asked_about) {
  const Tras& caso = GetParam();
  ASSERT_NO_FATAL_FAILURE(Empezar(caso.anfitrion, caso.escrita ? "" : "L8.HAB", caso.escrita ? "1" : "2"));
  QPointer<VentanaConfig> v = Editor(0);
  ASSERT_FALSE(v.isNull());
  if (caso.escrita) Escribir(*v, Caja::Excepciones, "L8.HAB");
  QPointer<QMessageBox> aviso = Avisar(*v);
  ASSERT_FALSE(aviso.isNull());
  EXPECT_EQ(Lista(0), V{});

  if (caso.escrita) {
    ASSERT_TRUE(p->Comunicar());
  } else {
    ASSERT_NO_FATAL_FAILURE(Sesion());
  }
  EXPECT_TRUE(simulador.Datos("00852")->fichadas.empty()) << "the session read its clock";
  ASSERT_FALSE(aviso.isNull()) << "the warning was still on the screen after the session";

  const std::size_t marca = Marca("00861");
  ASSERT_NO_FATAL_FAILURE(Si(aviso));
  EXPECT_TRUE(Dicho(T()[1424])) << ::testing::PrintToString(lector.leidos);
  EXPECT_EQ(Lista(marca), ListaDeOcho());
  ASSERT_FALSE(v.isNull());
  EXPECT_EQ(Win1252DeQString(v->CajaTexto(Caja::Excepciones)->text()), "L8.HAB");
  EXPECT_EQ(p->Leer("FaultLog.log").find("00861"), std::string::npos) << p->Leer("FaultLog.log");
}

INSTANTIATE_TEST_SUITE_P(Casos, AvisoTrasSesion,
                         ::testing::Values(Tras{"lista_aplicada_sesion_de_otro_reloj", "127.0.61.", false},
                                           Tras{"lista_escrita_sesion_de_ambos", "127.0.62.", true}),
                         [](const ::testing::TestParamInfo<Tras>& i) { return std::string(i.param.nombre); });

struct AvisoDuranteOtraAccion : AvisoDeListaTardio, ::testing::Test {
  void TearDown() override { Terminar(); }
};

// "Sí" given while another of the editor's actions ("Probar conexión")
// waits on 00861's line: the list goes once that action ended, after it
// and whole, never inside it.
TEST_F(AvisoDuranteOtraAccion, the_yes_sends_once_the_action_under_way_ended) {
  ASSERT_NO_FATAL_FAILURE(Empezar("127.0.63.", "L8.HAB", "2"));
  QPointer<VentanaConfig> v = Editor(0);
  ASSERT_FALSE(v.isNull());
  QPointer<QMessageBox> aviso = Avisar(*v);
  ASSERT_FALSE(aviso.isNull());
  ASSERT_TRUE(simulador.CambiarFallas("00861", [](sim::FallasReloj& f) { f.demoraRespuestaMs = 150; }));
  const std::size_t marca = Marca("00861");
  bool respondido = false;
  QTimer operador;
  QObject::connect(&operador, &QTimer::timeout, [&] {
    if (respondido || Marca("00861") == marca || !v || !v->Ocupado() || aviso.isNull()) return;
    respondido = true;
    Si(aviso);
  });
  operador.start(5);
  v->Boton("Conecte")->click();
  operador.stop();
  ASSERT_TRUE(respondido) << "the connection test ended before the answer";
  EXPECT_TRUE(Dicho(T()[1424])) << ::testing::PrintToString(lector.leidos);
  EXPECT_TRUE(lector.Leyo(T()[356]));
  EXPECT_EQ(Lista(marca), ListaDeOcho());
  ASSERT_GE(lector.leidos.size(), 2u);
  EXPECT_EQ(lector.leidos[lector.leidos.size() - 2], T()[356]) << "the list went after the connection test ended";
}

struct SinSuReloj {
  const char* nombre;
  const char* anfitrion;
  // What becomes of 00861 while the warning is open.
  void (*mientras)(AvisoDeListaTardio&, VentanaConfig&);
  texto_config::Propio dicho;
};

void PrintTo(const SinSuReloj& c, std::ostream* os) { *os << c.nombre; }

struct AvisoSinSuReloj : AvisoDeListaTardio, ::testing::TestWithParam<SinSuReloj> {
  void TearDown() override { Terminar(); }
};

// Another copy of the program took 00861 out of the clocks file, and the
// next session read the file: the editor holds 00852 alone.
void QuitadoDelArchivo(AvisoDeListaTardio& t, VentanaConfig&) {
  std::string cfg = t.p->Leer("VornW.cfg");
  cfg.erase(0, cfg.find("\r\n") + 2);
  t.p->Escribir("VornW.cfg", cfg);
  ASSERT_TRUE(t.p->Comunicar());
}

// The editor shows 00852 now.
void OtroMostrado(AvisoDeListaTardio&, VentanaConfig& v) {
  v.ComboRel()->setCurrentIndex(1);
  emit v.ComboRel()->activated(1);
}

// The editor closed (nothing in it to keep).
void EditorCerrado(AvisoDeListaTardio& t, VentanaConfig& v) {
  QPointer<VentanaConfig> ventana(&v);
  v.close();
  ASSERT_TRUE(t.p->Esperar([&] { return ventana.isNull(); }, 5000));
}

// A Yes that finds the clock it asked about gone from the editor, not the
// one shown, or the editor closed, sends nothing to any clock and says why.
TEST_P(AvisoSinSuReloj, the_yes_sends_nothing_and_says_why) {
  ASSERT_NO_FATAL_FAILURE(Empezar(GetParam().anfitrion, "L8.HAB", "1"));
  QPointer<VentanaConfig> v = Editor(0);
  ASSERT_FALSE(v.isNull());
  QPointer<QMessageBox> aviso = Avisar(*v);
  ASSERT_FALSE(aviso.isNull());
  ASSERT_NO_FATAL_FAILURE(GetParam().mientras(*this, *v));
  // A warning that belonged to the editor went with it, unanswered: there
  // is no Yes to give.
  if (aviso.isNull()) {
    EXPECT_TRUE(v.isNull());
    EXPECT_EQ(Lista(0), V{});
    return;
  }
  const std::size_t marca1 = Marca("00861"), marca2 = Marca("00852");
  ASSERT_NO_FATAL_FAILURE(Si(aviso));
  std::string dicho = texto_config::TextoPropio(GetParam().dicho, kIdiomaEspanol);
  dicho.replace(dicho.find("%1"), 2, "00861 (Reloj 00861)");
  dicho.replace(dicho.find("%2"), 2, "L8.HAB");
  EXPECT_TRUE(Dicho(dicho)) << ::testing::PrintToString(lector.leidos);
  EXPECT_EQ(Desde("00861", marca1), V{});
  EXPECT_EQ(Desde("00852", marca2), V{});
}

INSTANTIATE_TEST_SUITE_P(
    Casos, AvisoSinSuReloj,
    ::testing::Values(SinSuReloj{"quitado_del_archivo", "127.0.64.", &QuitadoDelArchivo,
                                 texto_config::Propio::RespuestaSinReloj},
                      SinSuReloj{"otro_reloj_mostrado", "127.0.65.", &OtroMostrado,
                                 texto_config::Propio::RespuestaOtroReloj},
                      SinSuReloj{"editor_cerrado", "127.0.66.", &EditorCerrado,
                                 texto_config::Propio::RespuestaSinEditor}),
    [](const ::testing::TestParamInfo<SinSuReloj>& i) { return std::string(i.param.nombre); });

// How 00861's line in VornW.cfg changes while the warning is open.
enum class Cambio {
  UbicacionAMano,  // its location edited by hand; a session of the other clock reads the file
  SerieAMano,      // written "_____", its serial written in by another copy's session
  SerieAprendida,  // written "_____", the session of both clocks learns its serial and writes it
};

struct LineaCambiada {
  const char* nombre;
  const char* anfitrion;
  Cambio cambio;
};

void PrintTo(const LineaCambiada& c, std::ostream* os) { *os << c.nombre; }

struct AvisoTrasLineaCambiada : AvisoDeListaTardio, ::testing::TestWithParam<LineaCambiada> {
  void TearDown() override { Terminar(); }
};

// The clock asked about is still the editor's when its line in VornW.cfg
// changed while the warning was open: the same clock at the same place,
// some of its values changed. "Sí" sends it L8.HAB, and the editor shows
// the line as the file holds it now.
TEST_P(AvisoTrasLineaCambiada, the_yes_sends_to_the_clock_whose_line_changed) {
  const Cambio cambio = GetParam().cambio;
  const bool sinSerie = cambio != Cambio::UbicacionAMano;
  dialogosDelPrograma = true;
  Equipo vorn{sim::Modelo::Vorn, "00861", cambio == Cambio::SerieAprendida ? "1" : "2", kCampo12, "", "L8.HAB"};
  if (sinSerie) vorn.configurada = "_____";
  ASSERT_NO_FATAL_FAILURE(Iniciar(Via::Separadas, GetParam().anfitrion, {vorn, {sim::Modelo::Kora, "00852", "1"}}));
  p->Escribir("L8.HAB", Tarjetas(8));
  ASSERT_NO_FATAL_FAILURE(FichadasLentas("00852", 5));
  QPointer<VentanaConfig> v = Editor(0);
  ASSERT_FALSE(v.isNull());
  QPointer<QMessageBox> aviso = Avisar(*v);
  ASSERT_FALSE(aviso.isNull());

  std::string cfg = p->Leer("VornW.cfg");
  switch (cambio) {
    case Cambio::UbicacionAMano:
      cfg.replace(cfg.find("^Reloj 00861^"), 13, "^V a mano^");
      p->Escribir("VornW.cfg", cfg);
      ASSERT_NO_FATAL_FAILURE(Sesion());
      break;
    case Cambio::SerieAMano:
      cfg.replace(cfg.find("_____^"), 6, "00861^");
      p->Escribir("VornW.cfg", cfg);
      ASSERT_NO_FATAL_FAILURE(Sesion());
      break;
    case Cambio::SerieAprendida:
      ASSERT_NE(cfg.find("_____^"), std::string::npos);
      ASSERT_TRUE(p->Comunicar());
      ASSERT_EQ(p->Leer("VornW.cfg").find("_____^"), std::string::npos) << "the session wrote the serial it learnt";
      break;
  }
  ASSERT_FALSE(aviso.isNull()) << "the warning was still on the screen after the session";
  const std::string mostrado = cambio == Cambio::UbicacionAMano ? "00861 : V a mano" : "00861 : Reloj 00861";
  ASSERT_TRUE(p->Esperar([&] { return !v.isNull() && Win1252DeQString(v->ComboRel()->itemText(0)) == mostrado; },
                         10000))
      << Win1252DeQString(v->ComboRel()->itemText(0));

  const std::size_t marca = Marca("00861");
  ASSERT_NO_FATAL_FAILURE(Si(aviso));
  EXPECT_TRUE(Dicho(T()[1424])) << ::testing::PrintToString(lector.leidos);
  EXPECT_EQ(Lista(marca), ListaDeOcho());
  ASSERT_FALSE(v.isNull());
  EXPECT_EQ(v->ComboRel()->count(), 2);
  EXPECT_EQ(Win1252DeQString(v->ComboRel()->itemText(0)), mostrado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, AvisoTrasLineaCambiada,
    ::testing::Values(LineaCambiada{"ubicacion_cambiada_a_mano", "127.0.110.", Cambio::UbicacionAMano},
                      LineaCambiada{"serie_escrita_por_otra_copia", "127.0.111.", Cambio::SerieAMano},
                      LineaCambiada{"serie_aprendida_en_sesion", "127.0.112.", Cambio::SerieAprendida}),
    [](const ::testing::TestParamInfo<LineaCambiada>& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace vw::prueba
