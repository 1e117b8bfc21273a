#include "app/shell/banner.h"

#include <gtest/gtest.h>

#include "platform/testing/entorno_prueba.h"

namespace vw {
namespace {

// A banner the "operator" closes during the wait: closing sets the flag.
class CartelGrabado : public VentanaCartel {
 public:
  explicit CartelGrabado(EstadoEspera& e) : espera(e) {}
  EstadoEspera& espera;
  std::string texto;
  bool visible = false;
  int descargas = 0;
  void Mostrar(std::string_view t) override {
    texto = t;
    visible = true;
  }
  void Descargar() override {
    if (visible) espera.EsperaCancelada = true;
    visible = false;
    ++descargas;
  }
};

TEST(MostrarCartel, shows_for_its_time_or_until_closed) {
  EntornoPrueba prueba;
  EstadoEspera espera;
  CartelGrabado cartel(espera);

  MostrarCartel(cartel, prueba.tiempo, prueba.bomba, espera, "No se pudo ejecutar", 5);
  EXPECT_EQ(cartel.texto, "No se pudo ejecutar");
  EXPECT_FALSE(cartel.visible);
  EXPECT_GE(prueba.tiempo.TotalDormido(), 5000);
  // Its own closing at the end ends any wait still running.
  EXPECT_TRUE(espera.EsperaCancelada);

  // Closed by the operator after one second of ten.
  const int64_t antes = prueba.tiempo.Milisegundos();
  prueba.bomba.Fijar([&] {
    if (prueba.tiempo.Milisegundos() - antes >= 1000) cartel.Descargar();
  });
  MostrarCartel(cartel, prueba.tiempo, prueba.bomba, espera, "x", 10);
  EXPECT_LT(prueba.tiempo.Milisegundos() - antes, 2000);
}

}  // namespace
}  // namespace vw
