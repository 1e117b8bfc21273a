#include "config/clock_tables.h"

#include <gtest/gtest.h>

namespace vw {
namespace {

ConfiguracionReloj Reloj(const std::string& serie, const std::string& sobrante = "") {
  ConfiguracionReloj r = ConfiguracionNueva();
  r[campo::NumeroSerie] = serie;
  r[campo::Ubicacion] = "Planta " + serie;
  r.sobrante = sobrante;
  return r;
}

TEST(ConfirmarConfiguraciones, squeezes_out_records_without_serial_in_both_tables) {
  auto estado = std::make_unique<EstadoConfiguracion>();
  estado->Configuracion[1] = Reloj("00001");
  estado->Configuracion[2] = Reloj("");  // emptied in the editor
  estado->Configuracion[2][campo::Ubicacion] = "left over";
  estado->Configuracion[3] = Reloj("00003", "x^");
  estado->Configuracion[4] = Reloj("00004");
  estado->ConfiguracionArchivo[7] = Reloj("00007");  // stale, beyond the committed ones

  ConfirmarConfiguraciones(*estado);

  EXPECT_EQ(estado->CantConfig, 3);
  for (auto* tabla : {&estado->Configuracion, &estado->ConfiguracionArchivo}) {
    EXPECT_EQ((*tabla)[1], Reloj("00001"));
    EXPECT_EQ((*tabla)[2], Reloj("00003", "x^")) << "the kept text travels with its record";
    EXPECT_EQ((*tabla)[3], Reloj("00004"));
    for (int i = 4; i <= kMaxRelojes; ++i) ASSERT_EQ((*tabla)[i], ConfiguracionReloj{}) << i;
  }
}

TEST(RevertirConfiguraciones, drops_working_changes_and_keeps_a_pending_added_record) {
  auto estado = std::make_unique<EstadoConfiguracion>();
  estado->ConfiguracionArchivo[1] = Reloj("00001");
  estado->ConfiguracionArchivo[2] = Reloj("_____");  // added in the editor: written in both
  estado->Configuracion[1] = Reloj("00009");
  estado->Configuracion[2] = Reloj("_____");
  estado->Configuracion[5] = Reloj("00005");

  RevertirConfiguraciones(*estado);

  EXPECT_EQ(estado->CantConfig, 2);
  EXPECT_EQ(estado->Configuracion, estado->ConfiguracionArchivo);
  EXPECT_EQ(estado->Configuracion[1], Reloj("00001"));
  EXPECT_EQ(estado->Configuracion[2], Reloj("_____"));
  EXPECT_TRUE(estado->Configuracion[5].Libre());
}

}  // namespace
}  // namespace vw
