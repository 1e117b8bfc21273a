// A session works with the clock it communicates with, as its record was
// when the session began and as the session itself identified it. A window
// pumped during the session's waits that chooses another clock meanwhile
// (the parametrization window's list, the 24-bit console's read, the clocks
// editor's selector) is refused or only shows it, and the editor writes no
// clocks file under it (the session goes from record to record by their
// place in the table): the streaming clock still
// gets its own card list, events and employees, its punch lines carry its
// own serial, they are split by its own layout, and its record of punches
// saved is its own, so the next session writes none of them again.
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "program/tests/clock_editor_typing.h"
#include "program/tests/clocks_in_program.h"
#include "punches/unerased_record.h"

namespace vw::prueba {
namespace {

using V = std::vector<std::string>;

enum class Eleccion { Parame, Consola24, Editor, EditorAplica };

struct Caso {
  const char* nombre;
  Eleccion eleccion;
  const char* anfitrion;  // the clocks' TCP addresses, their last number aside
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

struct SesionConSuReloj : RelojesEnPrograma, ::testing::TestWithParam<Caso> {
  void TearDown() override { Terminar(); }

  V Lineas(const std::string& nombre) {
    return LeerLineas(p->entorno.Archivo(nombre)).value_or(V{});
  }
  // The report's block of the clock `serie`.
  V Bloque(const std::string& serie) {
    V bloque;
    bool dentro = false;
    for (const std::string& l : Lineas("Reportes.lst")) {
      if (l.find("Reporte del sistema") != std::string::npos) dentro = false;
      if (l == " Registrador: " + serie) dentro = true;
      if (dentro) bloque.push_back(l);
    }
    return bloque;
  }
  static bool Nombra(const V& lineas, const std::string& texto) {
    return std::any_of(lineas.begin(), lineas.end(),
                       [&](const std::string& l) { return l.find(texto) != std::string::npos; });
  }
  bool GuardadasDe(const std::string& serie) {
    const auto r = SinBorrarDe(p->entorno, serie);
    return r && !r->quedadas.empty();
  }
};

// KORA 00851 and PX 00701 (type "1", the 24-bit console's) each with a card
// list, events and employees of their own; VORN 00852, alone in group 1,
// with 60 punches of two cards, a punch file named for separation and its
// layout with the card first (00851's has it after the time). While the
// session streams 00852's punches, the window chooses 00851 or 00701. The
// erase of 00852 gets no answer, so its punches stay, recorded as saved.
TEST_P(SesionConSuReloj, a_window_choosing_another_clock_mid_session_changes_nothing_the_session_does) {
  Equipo a{sim::Modelo::Kora, "00851", "2", "3 0\\dd/mm/yy hh:mm ttttt rrrrr cc"};
  a.excepciones = "KA.HAB";
  a.eventos = "EA.EVN";
  // Its display messages only when they changed: none is due.
  Equipo b{sim::Modelo::Vorn, "00852", "1", "16387 0\\ttttt dd/mm/yy hh:mm rrrrr cc"};
  b.excepciones = "KB.HAB";
  b.eventos = "EB.EVN";
  b.archivo = "SEP00852.TXT";
  Equipo c{sim::Modelo::Px, "00701", "4", "3 1\\ttttt dd/mm/yy hh:mm rrrrr cc"};
  c.excepciones = "KC.HAB";
  c.eventos = "EC.EVN";
  ASSERT_NO_FATAL_FAILURE(Iniciar(Via::Separadas, GetParam().anfitrion, {a, b, c}));
  p->Escribir("KA.HAB", "11111\r\n");
  p->Escribir("KB.HAB", "22222\r\n");
  p->Escribir("KC.HAB", "33333\r\n");
  p->Escribir("EA.EVN", "1A080010\r\n");
  p->Escribir("EB.EVN", "2A090020\r\n");
  p->Escribir("EC.EVN", "3A100030\r\n");
  p->Escribir("00851EMX.TXT", "1111111111AAA\r\n");
  p->Escribir("00852EMX.TXT", "2222222222BBB\r\n");
  p->Escribir("00701EMX.TXT", "7777777777CCC\r\n");
  p->Escribir("SEP00852.SEP", "File:EMPRESA.TXT\r\n22222\r\n22223\r\n");
  for (int i = 0; i < 60; ++i)
    ASSERT_TRUE(simulador.AgregarFichada("00852", sim::Fichada{22222u + static_cast<uint64_t>(i % 2), 2024, 6, 14,
                                                               8 + i / 30, i % 30, "20"}));
  // Its punches come slowly enough that the window has its turn among
  // them; its erase is lost on the way.
  ASSERT_TRUE(simulador.CambiarFallas("00852", [](sim::FallasReloj& f) {
    f.demorasDesde = "0";
    f.demoras.assign(70, 20);
    f.borradosPerdidos = 5;
  }));

  // The window, open before the session.
  std::function<void()> elegir;
  switch (GetParam().eleccion) {
    case Eleccion::Parame: {
      VentanaParame* v = Parame();
      ASSERT_NE(v, nullptr);
      elegir = [v] { v->Seleccionar(0); };
      break;
    }
    case Eleccion::Consola24: {
      VentanaParamePX* px = Consola24(2);
      ASSERT_NE(px, nullptr);
      elegir = [px] { px->Boton(QStringLiteral("Blc"))->click(); };
      break;
    }
    case Eleccion::Editor: {
      VentanaConfig* editor = Editor(1);
      ASSERT_NE(editor, nullptr);
      elegir = [editor] {
        editor->ComboRel()->setCurrentIndex(0);
        emit editor->ComboRel()->activated(0);
      };
      break;
    }
    case Eleccion::EditorAplica: {
      VentanaConfig* editor = Editor(1);
      ASSERT_NE(editor, nullptr);
      elegir = [editor] {
        editor->ComboRel()->setCurrentIndex(0);
        emit editor->ComboRel()->activated(0);
        Escribir(*editor, Caja::Ubicacion, "Deposito");
        QTest::mouseClick(editor->Boton("Aplicar"), Qt::LeftButton);
      };
      break;
    }
  }

  const std::string cfgAntes = p->Leer("VornW.cfg");
  const std::size_t antesA = Marca("00851"), antesB = Marca("00852"), antesC = Marca("00701");
  // From within the session's wait, once 00852's punches are on their way.
  bool elegido = false;
  QTimer operador;
  operador.setInterval(1);
  QObject::connect(&operador, &QTimer::timeout, [&] {
    if (elegido) return;
    const V recibidos = Desde("00852", antesB);
    if (std::find(recibidos.begin(), recibidos.end(), "0") == recibidos.end()) return;
    elegido = true;
    elegir();
  });
  operador.start();
  ASSERT_NO_FATAL_FAILURE(Sesion());
  operador.stop();
  ASSERT_TRUE(elegido);
  if (GetParam().eleccion == Eleccion::EditorAplica) {
    EXPECT_EQ(p->Leer("VornW.cfg"), cfgAntes);
    const auto& preguntas = p->dialogos.preguntas;
    EXPECT_TRUE(std::any_of(preguntas.begin(), preguntas.end(), [](const auto& q) {
      return q.tipo == "Aviso" && q.texto.find("El archivo de relojes no se graba ahora") != std::string::npos;
    })) << ::testing::PrintToString(Mensajes());
  }

  EXPECT_EQ(Desde("00851", antesA), V{});
  EXPECT_EQ(Desde("00701", antesC), V{});
  const auto datos = simulador.Datos("00852");
  ASSERT_TRUE(datos);
  EXPECT_EQ(datos->tarjetas.at("HAB"), V{"22222"});
  EXPECT_EQ(datos->eventos, V{"2A090020"});
  ASSERT_EQ(datos->empleados.size(), 1u);
  EXPECT_EQ(datos->empleados[0].rfind("2222222222BBB", 0), 0u) << datos->empleados[0];
  EXPECT_EQ(datos->fichadas.size(), 60u) << "its erase was never answered";

  // Split by its own separation file and its own layout, each line with its
  // own serial in the clock field.
  const V empresa = Lineas("EMPRESA.TXT");
  EXPECT_EQ(empresa.size(), 60u);
  for (const std::string& l : empresa) EXPECT_EQ(l.substr(21, 5), "  852") << l;
  EXPECT_EQ(Lineas("SEP00852.SIN"), V{});
  EXPECT_TRUE(GuardadasDe("00852"));
  EXPECT_FALSE(GuardadasDe("00851"));
  EXPECT_FALSE(GuardadasDe("00701"));
  const V bloque = Bloque("00852");
  EXPECT_TRUE(Nombra(bloque, "KB.HAB")) << ::testing::PrintToString(bloque);
  EXPECT_FALSE(Nombra(bloque, "KA.HAB") || Nombra(bloque, "KC.HAB")) << ::testing::PrintToString(bloque);
  const std::string trace = p->Leer("Trace.Txt");
  EXPECT_EQ(trace.find("Reloj 00851"), std::string::npos) << trace;
  EXPECT_EQ(trace.find("Reloj 00701"), std::string::npos) << trace;

  // The next session, its erase answered: every punch was saved, none is
  // written again.
  ASSERT_TRUE(simulador.CambiarFallas("00852", [](sim::FallasReloj& f) { f.borradosPerdidos = 0; }));
  ASSERT_NO_FATAL_FAILURE(Sesion());
  EXPECT_EQ(Lineas("EMPRESA.TXT").size(), 60u);
  EXPECT_TRUE(simulador.Datos("00852")->fichadas.empty());
  EXPECT_EQ(Desde("00851", antesA), V{});
  EXPECT_EQ(Desde("00701", antesC), V{});
}

INSTANTIATE_TEST_SUITE_P(
    Ventanas, SesionConSuReloj,
    ::testing::Values(Caso{"parametrizar", Eleccion::Parame, "127.0.247."},
                      Caso{"consola_24_bits", Eleccion::Consola24, "127.0.248."},
                      Caso{"editor_de_relojes", Eleccion::Editor, "127.0.249."},
                      Caso{"editor_aplica", Eleccion::EditorAplica, "127.0.250."}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace vw::prueba
