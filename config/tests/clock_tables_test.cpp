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

// An editor's table committed: records without serial are squeezed out,
// the others keep their order, their identities and (by identity) their
// places among the file's lines; a record without identity gets a new one.
TEST(ConfirmarConfiguraciones, squeezes_out_records_without_serial_and_keeps_identities) {
  auto estado = std::make_unique<EstadoConfiguracion>();
  estado->ConfiguracionArchivo[1] = Reloj("00003");
  estado->ConfiguracionArchivo[1].id = 30;
  estado->ConfiguracionArchivo[1].lineaEnArchivo = 4;
  estado->ConfiguracionArchivo[7] = Reloj("00007");  // stale, beyond the committed ones
  estado->UltimoId = 40;
  auto trabajo = std::make_unique<TablaRelojes>();
  (*trabajo)[1] = Reloj("00001");  // added in the editor: no identity yet
  (*trabajo)[2] = Reloj("");       // emptied in the editor
  (*trabajo)[2][campo::Ubicacion] = "left over";
  (*trabajo)[3] = Reloj("00003", "x^");
  (*trabajo)[3].id = 30;
  (*trabajo)[3].lineaEnArchivo = 9;  // the copy's own idea of the line does not count
  (*trabajo)[4] = Reloj("00004");
  (*trabajo)[4].id = 12;  // an identity the saved table does not have

  ConfirmarConfiguraciones(*estado, *trabajo);

  auto& tabla = estado->ConfiguracionArchivo;
  EXPECT_EQ(estado->CantConfig, 3);
  EXPECT_EQ(tabla[1], Reloj("00001"));
  EXPECT_EQ(tabla[1].id, 41);
  EXPECT_EQ(tabla[1].lineaEnArchivo, 0);
  EXPECT_EQ(tabla[2], Reloj("00003", "x^")) << "the kept text travels with its record";
  EXPECT_EQ(tabla[2].id, 30);
  EXPECT_EQ(tabla[2].lineaEnArchivo, 4);
  EXPECT_EQ(tabla[3], Reloj("00004"));
  EXPECT_EQ(tabla[3].id, 12);
  EXPECT_EQ(tabla[3].lineaEnArchivo, 0);
  for (int i = 4; i <= kMaxRelojes; ++i) ASSERT_EQ(tabla[i], ConfiguracionReloj{}) << i;
}

TEST(EstadoConfiguracion, every_saved_record_gets_an_identity_of_its_own) {
  auto estado = std::make_unique<EstadoConfiguracion>();
  estado->ConfiguracionArchivo[1] = Reloj("00001");
  estado->ConfiguracionArchivo[2] = Reloj("00002");
  estado->ConfiguracionArchivo[2].id = 5;
  estado->UltimoId = 5;
  estado->CantConfig = 2;
  estado->AsegurarIds();
  EXPECT_EQ(estado->ConfiguracionArchivo[1].id, 6);
  EXPECT_EQ(estado->ConfiguracionArchivo[2].id, 5);
  EXPECT_EQ(estado->IndiceDeId(6), 1);
  EXPECT_EQ(estado->IndiceDeId(5), 2);
  EXPECT_EQ(estado->IndiceDeId(0), 0);
  EXPECT_EQ(estado->IndiceDeId(7), 0);
}

}  // namespace
}  // namespace vw
