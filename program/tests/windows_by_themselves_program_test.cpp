// The windows the program opens with nobody at it asking: a scheduled
// capture (the main window restored, the session window, the banner of a
// dependent program that cannot run, the failures notice at its end), the
// on-screen clock at the top of the hour, the waiting box of the seasonal
// change's pass over the clocks, and the scheduler's question on leaving
// after a session. While a window has the keyboard, another program's or
// one of this program's own (the operator types in an editor), each is
// marked to show without taking it (Qt::WA_ShowWithoutActivating: the
// window manager then leaves the keyboard where it is); while no window has
// it, each shows as any window does.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/ui/main_window_captions.h"
#include "link/link_support.h"
#include "program/tests/clocks_in_program.h"
#include "scheduler/ui/onscreen_clock_window.h"
#include "session/ui/session_captions.h"

namespace vw::prueba {
namespace {

// Every window of the program shown, as it shows: its name and whether it
// is marked to leave the keyboard where it is.
class VentanasMostradas : public QObject {
 public:
  struct Vista {
    std::string nombre;
    bool sinTeclado;
  };

  VentanasMostradas() { AppQt().installEventFilter(this); }
  ~VentanasMostradas() override { QCoreApplication::instance()->removeEventFilter(this); }

  bool Vio(const std::string& nombre) const {
    for (const Vista& v : vistas)
      if (v.nombre == nombre) return true;
    return false;
  }

  std::vector<Vista> vistas;
  // Called as a window shows (after it was noted).
  std::function<void(QWidget&)> alMostrar;

 protected:
  bool eventFilter(QObject* objeto, QEvent* e) override {
    // Not what the window system says of a window already shown (exposed
    // again): a window the program shows.
    if (e->type() != QEvent::Show || e->spontaneous() || !objeto->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(objeto);
    const Qt::WindowType tipo = w->windowType();
    if (!w->isWindow() || tipo == Qt::Popup || tipo == Qt::ToolTip) return false;
    const std::string nombre =
        w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName().toStdString();
    vistas.push_back({nombre, w->testAttribute(Qt::WA_ShowWithoutActivating)});
    if (alMostrar) alMostrar(*w);
    return false;
  }
};

enum class Escena { CapturaProgramada, RelojPorHora, CambioEstacional, PreguntaDeSalida };

struct Caso {
  const char* nombre;
  Escena escena;
  LugarDelTeclado teclado;  // where the keyboard is meanwhile
  const char* anfitrion;  // the clocks' TCP addresses, their last number aside
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

constexpr LugarDelTeclado kOtro = LugarDelTeclado::OtroPrograma;
constexpr LugarDelTeclado kPropio = LugarDelTeclado::Programa;
constexpr LugarDelTeclado kNinguno = LugarDelTeclado::Ninguno;

// The windows each scene opens by itself.
std::set<std::string> Esperadas(Escena e) {
  switch (e) {
    // The main window, minimised while captures are awaited, is restored
    // too (looked at apart: restored as any window is, it does not show
    // again).
    case Escena::CapturaProgramada: return {kVentanaComunica, "Cartelon", kVentanaFrmFallas};
    case Escena::RelojPorHora: return {kVentanaMuestraReloj};
    case Escena::CambioEstacional: return {"Esperand"};
    case Escena::PreguntaDeSalida: return {"QMessageBox"};
  }
  return {};
}

struct PorSiMismas : RelojesEnPrograma, ::testing::TestWithParam<Caso> {
  void TearDown() override {
    CerrarCajas();
    Terminar();
  }

  // The program started for the scene, its clock standing a moment before
  // the scene's time; once it is up, the keyboard is where the case says.
  void Preparar() {
    const FechaHora hoy = TiempoReal().Ahora();
    const Caso& c = GetParam();
    dialogosDelPrograma = c.escena == Escena::PreguntaDeSalida;
    switch (c.escena) {
      case Escena::CapturaProgramada:
        // A capture at 10:01 of a clock that answers and of one that
        // refuses every command, one pass; a program to run before it that
        // does not exist.
        horaDetenida = FechaHora{hoy.anio, hoy.mes, hoy.dia, 10, 0, 58};
        ajustesExtra =
            "[ComuProg]\r\n10:01 : 1\r\n\r\n[Autom\xE1tico]\r\nIntentos= 1\r\n\r\n"
            "[SchedulP]\r\nPrevio a sesi\xF3n de comunicaciones:/no/existe/vornwin-previo\r\n\r\n";
        break;
      case Escena::RelojPorHora:
        horaDetenida = FechaHora{hoy.anio, hoy.mes, hoy.dia, 10, 59, 58};
        ajustesExtra = "[Autom\xE1tico]\r\nReloj= 1\r\n\r\n";
        break;
      case Escena::CambioEstacional: {
        // Forward at midnight, the clocks set too.
        horaDetenida = FechaHora{hoy.anio, hoy.mes, hoy.dia, 23, 59, 58};
        const FechaHora manana = SumarSegundos(*horaDetenida, 60);
        ajustesExtra = "[Autom\xE1tico]\r\nUsoHorari=x" + Format(manana, "dd/MM/yyyy") + "\r\n\r\n";
        break;
      }
      case Escena::PreguntaDeSalida:
        // Captures scheduled: leaving asks whether to.
        horaDetenida = FechaHora{hoy.anio, hoy.mes, hoy.dia, 9, 0, 0};
        ajustesExtra = "[ComuProg]\r\n10:01 : 1\r\n\r\n";
        break;
    }
    std::vector<Equipo> equipos{{sim::Modelo::Kora, "00852", "1"}};
    if (c.escena == Escena::CapturaProgramada) equipos.push_back({sim::Modelo::Kora, "00853", "1"});
    ASSERT_NO_FATAL_FAILURE(Iniciar(Via::Separadas, c.anfitrion, equipos));
    if (c.escena == Escena::CapturaProgramada) {
      ASSERT_TRUE(simulador.CambiarFallas("00853", [](sim::FallasReloj& f) { f.nak = 1000000; }));
    }
    for (int i = 0; i < 3; ++i) {
      sim::Fichada f;
      f.tarjeta = 3000 + static_cast<uint64_t>(i);
      f.mes = 6;
      f.dia = 14;
      f.hora = 8;
      f.minuto = i;
      ASSERT_TRUE(simulador.AgregarFichada("00852", f));
    }
    const LugarDelTeclado teclado = c.teclado;
    p->entorno.dialogos.FijarLugarDelTeclado([teclado] { return teclado; });
  }

  // The scene's windows came by themselves (and what they wait for ended).
  void Correr() {
    const Caso& c = GetParam();
    if (c.escena == Escena::PreguntaDeSalida) {
      // Answered No as soon as it is up: the program stays.
      mostradas.alMostrar = [](QWidget& w) {
        if (auto* caja = qobject_cast<QMessageBox*>(&w))
          QTimer::singleShot(0, caja, [caja] { caja->button(QMessageBox::No)->click(); });
      };
      p->aplicacion->menus().TimerSalida();
      EXPECT_EQ(p->terminaciones, 0);
      return;
    }
    p->tiempo.Seguir();
    const std::set<std::string> esperadas = Esperadas(c.escena);
    ASSERT_TRUE(p->Esperar(
        [&] {
          for (const std::string& n : esperadas)
            if (!mostradas.Vio(n)) return false;
          return true;
        },
        240000));
    if (c.escena == Escena::CapturaProgramada) {
      ASSERT_NO_FATAL_FAILURE(LeidasYBorradas("00852", 3));
      EXPECT_NE(p->Leer("FaultLog.log").find("00853"), std::string::npos) << p->Leer("FaultLog.log");
      ASSERT_NE(p->aplicacion->comunicaciones().FrmFallas(), nullptr);
      EXPECT_TRUE(p->aplicacion->comunicaciones().FrmFallas()->isVisible());
    }
    if (c.escena == Escena::CambioEstacional) {
      ASSERT_TRUE(p->Esperar([&] { return Marca("00852") > 0 && !LineaOcupada(p->aplicacion->programa().enlace); },
                             120000));
      EXPECT_TRUE(p->aplicacion->programa().shell.ajustes.UsoHorario.empty());
    }
  }

  VentanasMostradas mostradas;
};

TEST_P(PorSiMismas, each_window_is_shown_without_taking_the_keyboard_while_any_window_has_it) {
  ASSERT_NO_FATAL_FAILURE(Preparar());
  mostradas.vistas.clear();
  ASSERT_NO_FATAL_FAILURE(Correr());
  std::set<std::string> vistas;
  const bool sinTeclado = GetParam().teclado != LugarDelTeclado::Ninguno;
  for (const auto& v : mostradas.vistas) {
    vistas.insert(v.nombre);
    EXPECT_EQ(v.sinTeclado, sinTeclado) << v.nombre;
  }
  for (const std::string& n : Esperadas(GetParam().escena)) EXPECT_EQ(vistas.count(n), 1u) << n;
  if (GetParam().escena == Escena::CapturaProgramada) {
    const VentanaInstalar& principal = p->aplicacion->ventana();
    EXPECT_TRUE(principal.isVisible());
    EXPECT_FALSE(principal.isMinimized());
    EXPECT_EQ(principal.testAttribute(Qt::WA_ShowWithoutActivating), sinTeclado);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PorSiMismas,
    ::testing::Values(Caso{"captura_con_teclado_en_otro", Escena::CapturaProgramada, kOtro, "127.47.1."},
                      Caso{"captura_con_teclado_propio", Escena::CapturaProgramada, kPropio, "127.47.2."},
                      Caso{"captura_sin_teclado", Escena::CapturaProgramada, kNinguno, "127.47.9."},
                      Caso{"reloj_con_teclado_en_otro", Escena::RelojPorHora, kOtro, "127.47.3."},
                      Caso{"reloj_con_teclado_propio", Escena::RelojPorHora, kPropio, "127.47.4."},
                      Caso{"cambio_con_teclado_en_otro", Escena::CambioEstacional, kOtro, "127.47.5."},
                      Caso{"cambio_con_teclado_propio", Escena::CambioEstacional, kPropio, "127.47.6."},
                      Caso{"salida_con_teclado_en_otro", Escena::PreguntaDeSalida, kOtro, "127.47.7."},
                      Caso{"salida_con_teclado_propio", Escena::PreguntaDeSalida, kPropio, "127.47.8."}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace vw::prueba
