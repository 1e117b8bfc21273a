// The fingerprint window's deletions from the disk are asked in boxes that
// hold nobody (a session may be streaming another clock under the window).
// Nothing is deleted while the box is open; the answer deletes what was
// marked when the button was pressed, whatever is marked since; an answer
// that comes after the window went deletes nothing.
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fingerprint/ui/tests/abm_huellas_bench.h"

namespace vw::prueba {
namespace {

struct Caso {
  const char* nombre;
  // Marks what is to go and presses the button.
  void (*pulsar)(VentanaABMHuellas& v);
  // What the operator does while the box is open.
  void (*mientras)(VentanaABMHuellas& v);
  // What each person holds on disk afterwards (templates; none: no file).
  std::vector<std::vector<std::string>> (*esperado)();
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

const std::vector<std::string> kDiez = Plantillas(100, 2), kOnce = Plantillas(110, 2), kDoce = Plantillas(120, 2);

// Rows 0 and 1 of the disk list (persons 10 and 11) marked.
void MarcarDiezYOnce(VentanaABMHuellas& v) {
  v.SSTab1()->setCurrentIndex(2);
  QCoreApplication::processEvents();
  Presionar(v.Grid(1), 0, 0);
  Presionar(v.Grid(1), 1, 0, Qt::ControlModifier);
  v.Boton("BorrarHuellasDisco")->click();
}

// Person 10's detail, its first template marked.
void PrimeraDeDiez(VentanaABMHuellas& v) {
  v.SSTab1()->setCurrentIndex(2);
  QCoreApplication::processEvents();
  v.Grid(1)->setCurrentCell(0, 0);
  v.Boton("VerHuellasDePersona")->click();
  Presionar(v.Grid(2), 1, 0);
  v.BorrarDelDisco();
}

class BorradoDelDisco : public ::testing::TestWithParam<Caso> {};

TEST_P(BorradoDelDisco, the_box_holds_nobody_and_the_answer_deletes_what_was_marked_when_asked) {
  BancoActual b;
  ASSERT_TRUE(b.Abrir(0, 1));
  b.Archivo(10, "DIEZ", kDiez);
  b.Archivo(11, "ONCE", kOnce);
  b.Archivo(12, "DOCE", kDoce);
  QPointer<VentanaABMHuellas> v = b.Ventana();
  ASSERT_FALSE(v.isNull());
  b.p.dialogos.retener = true;
  GetParam().pulsar(*v);
  ASSERT_EQ(b.p.dialogos.abiertas.size(), 1u);
  EXPECT_EQ(b.p.dialogos.abiertas.front().tipo, "Preguntar");
  const std::vector<std::string> antes = {b.Disco(10), b.Disco(11), b.Disco(12)};
  GetParam().mientras(*v);
  EXPECT_EQ((std::vector<std::string>{b.Disco(10), b.Disco(11), b.Disco(12)}), antes);
  ASSERT_TRUE(b.p.dialogos.Responder(Respuesta::Yes));
  QCoreApplication::processEvents();
  const auto esperado = GetParam().esperado();
  for (int64_t id = 10; id <= 12; ++id) {
    SCOPED_TRACE(id);
    const auto& plantillas = esperado[static_cast<std::size_t>(id - 10)];
    huella::IdeEnMemoria p;
    const bool existe = huella::ArchivosHuella(b.p.carpeta.Ruta()).CargarIdeEnMemoria(id, p) == huella::LecturaHuella::Leida;
    EXPECT_EQ(existe, !plantillas.empty());
    std::string templates;
    for (const auto& t : plantillas) templates += t + "\n";
    if (existe) {
      EXPECT_EQ(p.Templates, templates);
    }
  }
  if (!v.isNull()) v->close();
  QCoreApplication::processEvents();
  b.simulador.Detener();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, BorradoDelDisco,
    ::testing::Values(
        // The marks changed while the box is open: 10 and 11 still go, 12 stays.
        Caso{"lista_marcas_cambiadas", &MarcarDiezYOnce,
             [](VentanaABMHuellas& v) {
               Presionar(v.Grid(1), 2, 0);
               EXPECT_EQ(Marcadas(v.Grid(1)), std::vector<int>{2});
             },
             [] { return std::vector<std::vector<std::string>>{{}, {}, kDoce}; }},
        // The window closed before the answer: nothing goes.
        Caso{"lista_ventana_cerrada", &MarcarDiezYOnce,
             [](VentanaABMHuellas& v) {
               v.close();
               QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             },
             [] { return std::vector<std::vector<std::string>>{kDiez, kOnce, kDoce}; }},
        // Another template marked while the box is open: the first goes.
        Caso{"detalle_marcas_cambiadas", &PrimeraDeDiez,
             [](VentanaABMHuellas& v) {
               Presionar(v.Grid(2), 2, 0);
               EXPECT_EQ(Marcadas(v.Grid(2)), std::vector<int>{2});
             },
             [] { return std::vector<std::vector<std::string>>{{kDiez[1]}, kOnce, kDoce}; }}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace vw::prueba
