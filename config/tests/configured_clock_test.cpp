// A clocks-file record read into a typed clock: destinations, the module
// mark, options and the normalised field 12; the same in every language.
#include "config/configured_clock.h"

#include <gtest/gtest.h>

#include "config/clock_options.h"
#include "core/texts/tabla_textos.h"

namespace vw {
namespace {

ConfiguracionReloj Registro(std::string puerto, std::string velocidad, std::string telefono,
                            std::string ubicacion = "Planta", std::string formato = std::string(kFormatoRegistroPorDefecto)) {
  ConfiguracionReloj r = ConfiguracionNueva();
  r[campo::Puerto] = std::move(puerto);
  r[campo::Velocidad] = std::move(velocidad);
  r[campo::Telefono] = std::move(telefono);
  r[campo::Ubicacion] = std::move(ubicacion);
  r[campo::FormatoRegistro] = std::move(formato);
  return r;
}

TEST(RelojConfigurado, the_destination_follows_port_and_address_fields) {
  struct Caso {
    ConfiguracionReloj registro;
    TipoDestino tipo;
    int puertoSerie;
    int velocidad;
    std::string telefono, host;
    int puertoRed;
  } casos[] = {
      {Registro("2", " 9600 ", ""), TipoDestino::Serie, 2, 9600, "", "", 0},
      {Registro("1", "2400", " 555-1234 "), TipoDestino::Modem, 1, 2400, "555-1234", "", 0},
      {Registro("IP", "9600", "10.0.0.7:3001"), TipoDestino::Tcp, 0, 9600, "10.0.0.7:3001", "10.0.0.7", 3001},
      {Registro("IP", "9600", "10.0.0.7:30015"), TipoDestino::Tcp, 0, 9600, "10.0.0.7:30015", "10.0.0.7", 30015},
      // TCP needs ":3001" as written: a blank after the colon makes it UDP.
      {Registro("IP", "9600", " 10.0.0.7 : 3001"), TipoDestino::Udp, 0, 9600, "10.0.0.7 : 3001", "10.0.0.7", 3001},
      {Registro("IP", "9600", "10.0.0.8:5000"), TipoDestino::Udp, 0, 9600, "10.0.0.8:5000", "10.0.0.8", 5000},
      {Registro("IP", "9600", ""), TipoDestino::Udp, 0, 9600, "", "", 0},
      // The port is compared exactly: "ip" is no network clock.
      {Registro("ip", "9600", "10.0.0.8:3001"), TipoDestino::Modem, 0, 9600, "10.0.0.8:3001", "", 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.registro[campo::Puerto] + "|" + c.registro[campo::Telefono]);
    const RelojConfigurado r = LeerReloj(c.registro);
    EXPECT_EQ(r.destino.tipo, c.tipo);
    EXPECT_EQ(r.destino.EsRed(), c.tipo == TipoDestino::Tcp || c.tipo == TipoDestino::Udp);
    EXPECT_EQ(r.destino.puertoSerie, c.puertoSerie);
    EXPECT_EQ(r.destino.velocidad, c.velocidad);
    EXPECT_EQ(r.destino.telefono, c.telefono);
    EXPECT_EQ(r.destino.red.host, c.host);
    EXPECT_EQ(r.destino.red.Numero(), c.puertoRed);
  }
}

// Two records name one line exactly when fields 2 to 4 are the same as
// written, whatever else differs: port 1 at 9600 is not port 19 at 600.
TEST(RelojConfigurado, two_records_share_a_line_only_with_the_same_port_speed_and_address) {
  const auto linea = [](std::string puerto, std::string velocidad, std::string telefono, std::string ubicacion) {
    return LeerReloj(Registro(std::move(puerto), std::move(velocidad), std::move(telefono), std::move(ubicacion))).linea;
  };
  EXPECT_EQ(linea("1", "9600", "", "Planta"), linea("1", "9600", "", "Porton"));
  EXPECT_NE(linea("1", "9600", "", "Planta"), linea("19", "600", "", "Planta"));
  EXPECT_NE(linea("1", "9600", "5551234", "Planta"), linea("1", "96005", "551234", "Planta"));
  EXPECT_NE(linea("IP", "9600", "10.0.0.7:3001", "Planta"), linea("IP", "9600", "10.0.0.8:3001", "Planta"));
}

TEST(RelojConfigurado, module_options_and_field_12_are_read_without_changing_the_record) {
  ConfiguracionReloj r = Registro("1", "9600", "", "Portón /MODULO", "8227 1\\ttttt dd/mm/yy");
  const ConfiguracionReloj antes = r;
  RelojConfigurado c = LeerReloj(r);
  EXPECT_TRUE(c.detrasDeModulo);
  EXPECT_EQ(c.opcionesTexto, "8227");
  EXPECT_TRUE(c.Opcion(OpcionEquipoComedor));
  EXPECT_TRUE(c.Opcion(OpcionPrimeraYUltima));
  EXPECT_FALSE(c.Opcion(OpcionEncriptado));
  EXPECT_EQ(c.formato, "8227 1\\ttttt dd/mm/yy");

  // A field 12 that lost its option number reads as the default; the
  // record itself stays as it was.
  for (const char* perdido : {"", "3", "12\\ttt"}) {
    r[campo::FormatoRegistro] = perdido;
    c = LeerReloj(r);
    EXPECT_EQ(c.formato, kFormatoRegistroPorDefecto) << perdido;
    EXPECT_EQ(c.opciones, 3) << perdido;
    EXPECT_EQ(r[campo::FormatoRegistro], perdido);
  }
  r = antes;
  r[campo::Ubicacion] = "Planta /modulo";
  EXPECT_FALSE(LeerReloj(r).detrasDeModulo) << "the mark is compared exactly";
}

TEST(RelojConfigurado, the_marks_are_the_text_tables_constants_in_every_language) {
  for (int idioma : {kIdiomaEspanol, kIdiomaPortugues, kIdiomaIngles}) {
    TablaTextos t;
    CargarTextosFijos(t);
    ASSERT_TRUE(CargarIdioma(t, idioma));
    EXPECT_EQ(t[1033], kPuertoRed) << idioma;
    EXPECT_EQ(t[144], kMarcaModulo) << idioma;
  }
}

}  // namespace
}  // namespace vw
