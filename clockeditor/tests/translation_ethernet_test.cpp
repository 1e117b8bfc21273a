/*
 * Checks two parts of the clock editor: the grid that translates codes clock by clock, and the
 * programming of an Ethernet adapter. The grid tests build a grid from clocks and a pair table,
 * edit blocks of it and write it back to a table. The adapter tests first cover the single steps
 * (validation, programming string, addresses, arrow keys, the saved file). They then run whole
 * sequences through Programador, whose process runner records the command lines and plays the
 * outcomes a test sets for them.
 */
#include <gtest/gtest.h>

#include <map>

#include "clockeditor/ethernet_module.h"
#include "clockeditor/ethernet_programmer.h"
#include "config/tests/clocks_file_fixture.h"
#include "clockeditor/translation_grid.h"
#include "clockeditor/tests/textos_prueba.h"
#include "platform/runtime.h"
#include "platform/testing/procesos_prueba.h"

namespace vw {
namespace {

const TablaTextos& Textos() { return prueba::TextosEspanol(); }

// Clocks go to places 1 to CantConfig, the range ArmarGrillaCodigos reads, so the first clock
// given here becomes column 0 of the grid.
EstadoConfiguracion Relojes(std::vector<std::pair<std::string, std::string>> relojes) {
  EstadoConfiguracion e;
  int i = 0;
  for (const auto& [serie, ubicacion] : relojes) {
    ++i;
    e.ConfiguracionArchivo[i][campo::NumeroSerie] = serie;
    e.ConfiguracionArchivo[i][campo::Ubicacion] = ubicacion;
  }
  e.CantConfig = i;
  return e;
}

TEST(GrillaCodigos, rows_in_order_and_pairs_in_their_clock_s_column) {
  TablaDeCambios tabla;
  tabla.Agregar("E1", "00002:01");
  tabla.Agregar("E1", "00009:07");   // no such clock: not shown, gone after applying
  tabla.Agregar("ZZ", "00001:01");   // no such row
  // Without a colon there is no serial to match, so X9 lands in the first column and sets
  // conPareViejo. Writing the grid back gives it that column's serial: 00001:X9 below.
  tabla.Agregar("20", "X9");         // the older form: column 1
  const GrillaCodigos g = ArmarGrillaCodigos(Relojes({{"00001", "Uno"}, {"00002", "Dos"}}), tabla, Textos());
  ASSERT_EQ(g.Filas(), kFilasCodigos);
  EXPECT_EQ(g.codigos[0], "F1");
  EXPECT_EQ(g.codigos[2], "F3");
  EXPECT_EQ(g.codigos[7], "E1");
  // Fifteen codes come before the plain numbers, so 01 is row 15. 01 to 19 take nineteen rows,
  // which puts 24 at row 34 and 99 at row 34 + 75 = 109.
  EXPECT_EQ(g.codigos[15], "01");
  EXPECT_EQ(g.codigos[34], "24");
  EXPECT_EQ(g.codigos[109], "99");
  EXPECT_EQ(g.celdas[7][1], "01");
  EXPECT_EQ(g.celdas[7][0], "E1");
  EXPECT_EQ(g.celdas[3][0], "X9");
  EXPECT_TRUE(g.conPareViejo);

  TablaDeCambios nueva;
  ASSERT_TRUE(AplicarGrillaCodigos(g, nueva));
  // Two of the four pairs found a cell and survive. They come back in row order, 20 (row 3) before
  // E1 (row 7), although E1 was added first.
  ASSERT_EQ(nueva.Cantidad(), 2);
  EXPECT_EQ(nueva[1], (ParCambioCodigo{"20", "00001:X9"}));
  EXPECT_EQ(nueva[2], (ParCambioCodigo{"E1", "00002:01"}));
}

TEST(GrillaCodigos, a_block_takes_one_answer_and_an_empty_one_removes_the_translation) {
  GrillaCodigos g = ArmarGrillaCodigos(Relojes({{"00001", "A"}, {"00001", "B"}, {"00003", "C"}}), {}, Textos());
  EditarBloque(g, 109, 1, 0, 0, "zz");  // upward and leftward: the block still
  EXPECT_EQ(g.celdas[0][0], "zz");
  EXPECT_EQ(g.celdas[109][1], "zz");
  EXPECT_EQ(g.celdas[0][2], "F1");
  EditarBloque(g, 5, 0, 5, 0, "");
  EXPECT_EQ(g.celdas[5][0], "22");
  TablaDeCambios t;
  ASSERT_TRUE(AplicarGrillaCodigos(g, t));
  // The block filled 110 rows in two columns, 220 cells. The empty answer put code 22 back in row
  // 5 of column 0, which leaves 219 pairs. Column 2 still shows its own codes and adds none.
  EXPECT_EQ(t.Cantidad(), 2 * 110 - 1) << "two clocks with one serial: pairs for both columns";
  EXPECT_EQ(t[1].hacia, "00001:zz");
}

TEST(GrillaCodigos, more_than_the_table_holds_is_said) {
  std::vector<std::pair<std::string, std::string>> muchos;
  for (int i = 0; i < 92; ++i) muchos.emplace_back(Cero(i, 5), "R");
  GrillaCodigos g = ArmarGrillaCodigos(Relojes(muchos), {}, Textos());
  // 110 rows by 92 columns make 10120 cells, more than the table takes. The pairs that fitted stay
  // in it, and the false result is what tells the caller that some were left out.
  EditarBloque(g, 0, 0, 109, 91, "00");
  TablaDeCambios t;
  EXPECT_FALSE(AplicarGrillaCodigos(g, t));
  EXPECT_EQ(t.Cantidad(), TablaDeCambios::kCapacidad);
}

TEST(ModuloEthernet, the_programming_string_of_both_adapter_models) {
  DatosModulo d;
  d.mac = {"00", "1A", "2B", "3C", "4D", "5E"};
  d.ip = {"192", "168", "0", "38"};
  // Each MAC byte goes from hexadecimal to three decimal digits (1A is 26, so 026) and each
  // address number is padded to three: 6 x 3 + 4 x 3 = 30 digits.
  EXPECT_EQ(CadenaProgramacion(d), "000026043060077094192168000038");
  d.modelo2 = true;
  // The second model keeps those 30 digits and appends two more padded addresses and two numbers
  // of six digits, 66 in all. The test sets none of these, so they are the defaults of
  // DatosModulo.
  EXPECT_EQ(CadenaProgramacion(d),
            "000026043060077094192168000038" "192168000001" "255255255000" "011185" "011194");
}

TEST(ModuloEthernet, malformed_values_are_refused_before_anything_runs) {
  DatosModulo d;
  d.mac = {"00", "1A", "2B", "3C", "4D", "5E"};
  d.ip = {"192", "168", "0", "38"};
  EXPECT_EQ(ValidarModulo(d, 0), "");
  // Each case spoils a copy of d, which passed just above, so a refusal comes from the change
  // alone. The gateway and port cases also set modelo2, because only the second model's string
  // carries those values. 70000 is over the highest port, 65535.
  const struct {
    std::function<void(DatosModulo&)> cambio;
  } casos[] = {
      {[](DatosModulo& x) { x.mac[2] = "G1"; }},
      {[](DatosModulo& x) { x.mac[2] = "1"; }},
      {[](DatosModulo& x) { x.ip[3] = "256"; }},
      {[](DatosModulo& x) { x.ip[0] = "1;rm"; }},
      {[](DatosModulo& x) { x.ip[1] = ""; }},
      {[](DatosModulo& x) { x.modelo2 = true; x.gateway[0] = "-1"; }},
      {[](DatosModulo& x) { x.modelo2 = true; x.puertoTcp = "70000"; }},
      {[](DatosModulo& x) { x.modelo2 = true; x.puertoUdp = "0"; }},
  };
  for (const auto& c : casos) {
    DatosModulo x = d;
    c.cambio(x);
    EXPECT_NE(ValidarModulo(x, 0), "");
  }
}

TEST(ModuloEthernet, the_editor_s_address_is_read_and_only_a_whole_one_written_back) {
  const auto d = LeerIPDeConfig("192.168.1.89:3001");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->ip, (Cuarteto{"192", "168", "1", "89"}));
  EXPECT_EQ(d->puerto, "3001");
  // Without a port the text does not count as a module's address, and neither does a plain phone
  // number.
  EXPECT_FALSE(LeerIPDeConfig("192.168.1.89"));
  EXPECT_FALSE(LeerIPDeConfig("5551234"));
  EXPECT_EQ(TelefonoDeModulo({"192", "168", "1", "89"}, "3001"), "192.168.1.89:3001");
  EXPECT_FALSE(TelefonoDeModulo({"192", "", "1", "89"}, "3001"));
  EXPECT_EQ(MacAlSalir("a"), "0A");
  EXPECT_EQ(MacAlSalir(""), "00");
  EXPECT_EQ(IpNormalizada("012"), "12");
  EXPECT_EQ(IpNormalizada("x"), "0");
  EXPECT_EQ(IpNormalizada("-5"), "0");
  EXPECT_EQ(IpNormalizada(" 1e300 "), "1e300");  // no int64 holds it: left for the check to refuse
  EXPECT_EQ(DireccionPropia({"127.0.0.1", "10.0.0.5", "192.168.0.7"}, {"192", "168", "0", "38"}), "192.168.0.7");
  EXPECT_EQ(DireccionPropia({"127.0.0.1", "10.0.0.5"}, {"192", "168", "0", "38"}), "10.0.0.5");
}

TEST(ModuloEthernet, the_arrow_keys_walk_the_boxes_as_one_row) {
  using F = FilaModulo;
  struct Caso {
    CajaModulo desde;
    bool derecha;
    bool modelo2;
    CajaModulo destino;
    bool alFinal;
  };
  // Moving right puts the cursor at the start of the next box. Moving left inside a row puts it at
  // the end, but crossing to the row above does not, except when the first MAC box wraps round to
  // the last IP box. The gateway and mask rows join the walk only with modelo2: from the last IP
  // box, right leads to the MAC without it and to the gateway with it.
  const Caso casos[] = {
      {{F::Mac, 2}, true, false, {F::Mac, 3}, false},  {{F::Mac, 2}, false, false, {F::Mac, 1}, true},
      {{F::Mac, 5}, true, false, {F::Ip, 0}, false},   {{F::Mac, 0}, false, false, {F::Ip, 3}, true},
      {{F::Ip, 0}, false, false, {F::Mac, 5}, false},  {{F::Ip, 3}, true, false, {F::Mac, 0}, false},
      {{F::Ip, 3}, true, true, {F::Gateway, 0}, false}, {{F::Gateway, 0}, false, true, {F::Ip, 3}, false},
      {{F::Gateway, 3}, true, true, {F::Mascara, 0}, false}, {{F::Mascara, 0}, false, true, {F::Gateway, 3}, false},
      {{F::Mascara, 3}, true, true, {F::Mac, 0}, false}, {{F::Mascara, 2}, false, true, {F::Mascara, 1}, true},
  };
  for (const auto& c : casos) {
    const auto s = SaltoConFlecha(c.desde, c.derecha, c.modelo2);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->destino, c.destino) << static_cast<int>(c.desde.fila) << c.desde.indice << c.derecha;
    EXPECT_EQ(s->cursorAlFinal, c.alFinal) << static_cast<int>(c.desde.fila) << c.desde.indice << c.derecha;
  }
}

TEST(ModuloEthernet, the_file_keeps_the_last_mac_and_address) {
  EntornoPrueba p;
  const auto ruta = p.entorno.Archivo(kArchivoInitEth);
  ASSERT_TRUE(GrabarInitEth(ruta, {"00", "1A", "2B", "3C", "4D", "5E"}, {"192", "168", "0", "38"}));
  EXPECT_EQ(p.Leer("InitEth.Ini"), "00\r\n1A\r\n2B\r\n3C\r\n4D\r\n5E\r\n192\r\n168\r\n0\r\n38\r\n");
  // A file cut short still loads: the spaces round 01 are trimmed and the lines that are not there
  // read as empty boxes.
  p.Escribir("InitEth.Ini", " 01 \r\n02\r\n");
  const auto a = LeerInitEth(ruta);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->mac[0], "01");
  EXPECT_EQ(a->ip[0], "");
}

// A module's data and the services it is programmed with, fresh for each test. The order of the
// members matters: procesos is built from p, and s from p, procesos and espera, so those must be
// declared first.
struct Programador {
  EntornoPrueba p;
  ProcesosPrueba procesos{p.tiempo};
  EstadoEspera espera;
  std::vector<EstadoModulo> estados;
  ServiciosModulo s{procesos, p.tiempo, p.bomba, espera, {}, {"127.0.0.1", "192.168.0.5"}, 0};
  DatosModulo d;
  Programador() {
    // The lower case 1a is on purpose: a run is expected to rewrite the box as 1A.
    d.mac = {"00", "1a", "2B", "3C", "4D", "5E"};
    d.ip = {"192", "168", "0", "38"};
  }
  // The callback keeps a pointer to this object, so it must not outlive it.
  AvisoEstado Anotar() {
    return [this](EstadoModulo e) { estados.push_back(e); };
  }
};

TEST(ProgramadorModulo, programs_with_argument_vectors_and_judges_by_the_ping_s_status) {
  Programador t;
  const AvisoModulo r = ProgramarModulo(t.s, t.d, t.Anotar());
  EXPECT_TRUE(r.ok) << r.mensaje;
  using V = std::vector<std::string>;
  ASSERT_EQ(t.procesos.lanzados.size(), 4u);
  EXPECT_EQ(t.procesos.lanzados[0].argumentos, (V{"route", "add", "-host", "192.168.0.38", "gw", "192.168.0.5"}));
  EXPECT_EQ(t.procesos.lanzados[1].argumentos, (V{"BcastV2", "-e", "3001", "-m", "000026043060077094192168000038"}));
  EXPECT_EQ(t.procesos.lanzados[2].argumentos, (V{"route", "del", "-host", "192.168.0.38"}));
  EXPECT_EQ(t.procesos.lanzados[3].argumentos, (V{"ping", "-c", "1", "-W", "5", "192.168.0.38"}));
  EXPECT_EQ(t.estados, (std::vector<EstadoModulo>{EstadoModulo::Programando, EstadoModulo::Aguarde,
                                                  EstadoModulo::Probando, EstadoModulo::Lograda}));
  EXPECT_EQ(t.d.mac[1], "1A");
}

TEST(ProgramadorModulo, a_malformed_address_runs_nothing) {
  Programador t;
  // A filled but malformed box and an empty one get different messages, and neither starts a
  // process, not even the route.
  t.d.ip[3] = "38 -f";
  const AvisoModulo r = ProgramarModulo(t.s, t.d, t.Anotar());
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.mensaje.find("no es v\xE1lida"), std::string::npos) << r.mensaje;
  EXPECT_TRUE(t.procesos.lanzados.empty());
  t.d.ip[3] = "";
  EXPECT_EQ(ProgramarModulo(t.s, t.d, t.Anotar()).mensaje, "Faltan datos");
  EXPECT_TRUE(t.procesos.lanzados.empty());
}

// However a run ends, the host route it added is gone and the result line
// says how it ended; what went wrong is said by name.
TEST(ProgramadorModulo, the_route_is_removed_on_every_way_out_and_the_line_says_how_it_ended) {
  const std::string ruta = "route add -host 192.168.0.38 gw 192.168.0.5";
  const std::string difusion = "BcastV2 -e 3001 -m 000026043060077094192168000038";
  const std::string quitar = "route del -host 192.168.0.38";
  const std::string ping = "ping -c 1 -W 5 192.168.0.38";
  using C = ProcesosPrueba::Comportamiento;
  // The values of C are the running time, the exit status and whether the program is missing.
  // Behaviours are looked up by the whole command line, so a key must match it exactly. A refused
  // route has nothing to remove, hence no route del there. A failed removal leaves the result good
  // but is still told in the message.
  const struct {
    const char* nombre;
    std::map<std::string, C> comportamientos;
    std::vector<std::string> comandos;
    EstadoModulo final;
    const char* dicho;  // in the message ("" none)
  } casos[] = {
      {"everything runs", {}, {ruta, difusion, quitar, ping}, EstadoModulo::Lograda, ""},
      {"the broadcast program is missing", {{difusion, C{0, 0, true}}}, {ruta, difusion, quitar},
       EstadoModulo::NoProgramado, "No such file"},
      {"the broadcast program fails at once", {{difusion, C{10, 2, false}}}, {ruta, difusion, quitar},
       EstadoModulo::NoProgramado, "estado 2"},
      {"the route is refused", {{ruta, C{10, 1, false}}}, {ruta}, EstadoModulo::NoProgramado, "permisos"},
      {"the route cannot be removed", {{quitar, C{10, 1, false}}}, {ruta, difusion, quitar, ping},
       EstadoModulo::Lograda, "route del"},
  };
  for (const auto& caso : casos) {
    Programador t;
    t.procesos.comportamientos = caso.comportamientos;
    const AvisoModulo r = ProgramarModulo(t.s, t.d, t.Anotar());
    EXPECT_EQ(t.procesos.Comandos(), caso.comandos) << caso.nombre;
    ASSERT_FALSE(t.estados.empty());
    EXPECT_EQ(t.estados.back(), caso.final) << caso.nombre;
    EXPECT_EQ(r.ok, caso.final == EstadoModulo::Lograda) << caso.nombre;
    if (*caso.dicho == '\0') {
      EXPECT_EQ(r.mensaje, "") << caso.nombre;
    } else {
      EXPECT_NE(r.mensaje.find(caso.dicho), std::string::npos) << caso.nombre << ": " << r.mensaje;
    }
  }
  Programador sinDatos;
  sinDatos.d.ip[3] = "";
  EXPECT_EQ(ProgramarModulo(sinDatos.s, sinDatos.d, sinDatos.Anotar()).mensaje, "Faltan datos");
  // The result line is set even when the data is incomplete and nothing ran.
  EXPECT_EQ(sinDatos.estados.back(), EstadoModulo::NoProgramado);
}

// "Hacer PING" starts four echo requests whose output the operator reads;
// its status judges nothing.
TEST(ProgramadorModulo, the_visible_ping_gives_its_output) {
  Programador t;
  // Exit status 1 is set to show that it does not matter here: the ping counts as started and its
  // output is handed over.
  t.procesos.comportamientos["ping -c 4 192.168.0.38"] = {3000, 1, false};
  t.procesos.salidas["ping -c 4 192.168.0.38"] = "64 bytes from 192.168.0.38\n";
  PingVisible p = IniciarPing(t.s, t.d);
  ASSERT_TRUE(p.iniciado) << p.mensaje;
  EXPECT_EQ(p.comando, "ping -c 4 192.168.0.38");
  EXPECT_EQ(t.procesos.Salida(p.id), "64 bytes from 192.168.0.38\n");
  EXPECT_TRUE(t.estados.empty()) << "the result line is left alone";

  t.d.ip[1] = "300";
  p = IniciarPing(t.s, t.d);
  EXPECT_FALSE(p.iniciado);
  EXPECT_NE(p.mensaje.find("no es v\xE1lida"), std::string::npos);
  // The second box still holds 300, so the silent answer shows that an empty first box is looked
  // at before the values are checked.
  t.d.ip[0] = "";
  EXPECT_EQ(IniciarPing(t.s, t.d).mensaje, "") << "an empty first box does nothing";
  t.d = {};
  t.d.ip = {"10", "0", "0", "9"};
  t.procesos.comportamientos["ping -c 4 10.0.0.9"] = {0, 0, true};
  p = IniciarPing(t.s, t.d);
  EXPECT_FALSE(p.iniciado);
  EXPECT_NE(p.mensaje.find("No such file"), std::string::npos);
  // Two launches: the first ping and the one whose program is missing, which is recorded too. The
  // two refused calls added none.
  EXPECT_EQ(t.procesos.lanzados.size(), 2u);
}

TEST(ProgramadorModulo, the_connection_test_refuses_a_box_no_int64_holds_and_runs_nothing) {
  // 1e10 would fit an int64 but is far over 255, so it is refused like the other two.
  for (const char* caja : {"1e300", "99999999999999999999", "1e10"}) {
    Programador t;
    t.d.ip[3] = caja;
    const AvisoModulo r = ProbarModulo(t.s, t.d, t.Anotar());
    EXPECT_FALSE(r.ok) << caja;
    EXPECT_NE(r.mensaje.find("no es v\xE1lida"), std::string::npos) << r.mensaje;
    EXPECT_TRUE(t.procesos.lanzados.empty()) << caja;
  }
}

TEST(ProgramadorModulo, a_ping_that_fails_is_no_connection_however_fast) {
  Programador t;
  t.procesos.comportamientos["ping -c 1 -W 5 192.168.0.38"] = {100, 1, false};
  // The behaviour above is set for the address with 0, so the ping fails as planned only if 000 is
  // rewritten before the command is built.
  t.d.ip[2] = "000";
  const AvisoModulo r = ProbarModulo(t.s, t.d, t.Anotar());
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(t.estados.back(), EstadoModulo::NoLograda);
  EXPECT_EQ(t.d.ip[2], "0") << "the test rewrites the boxes";
  EXPECT_EQ(t.procesos.lanzados.size(), 1u);
}

}  // namespace
}  // namespace vw
