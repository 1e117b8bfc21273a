/*
 * Checks the editing rules of a clock record from the text typed in its boxes to the values kept.
 * The first tests take the single-box helpers one at a time, through tables of input and expected
 * result. ValidarCajas is then run on a good record with a box or two altered, to see which
 * refusals, warnings and normalised texts come back. The later tests cover option bits and their
 * spread to other clocks' records, the list of layouts, the card capacity of each model and the
 * modem commands. Tests on files write their own first, and share only the Spanish text table.
 */
#include <gtest/gtest.h>

#include <set>

#include "clockeditor/card_capacity.h"
#include "clockeditor/clock_validation.h"
#include "clockeditor/layout_list.h"
#include "clockeditor/option_boxes.h"
#include "config/tests/clocks_file_fixture.h"
#include "clockeditor/tests/textos_prueba.h"

namespace vw {
namespace {

const TablaTextos& Textos() { return prueba::TextosEspanol(); }

// Blanks around the digits do not count, so " 7 " gives 00007. A longer number loses its leading
// digits: 1234567 becomes 34567. An empty box gives 00000, and five underscores pass through
// untouched.
TEST(NormalizarSerie, pads_to_five_and_keeps_the_last_five) {
  const struct {
    const char* texto;
    const char* serie;
  } casos[] = {{"123", "00123"}, {" 7 ", "00007"}, {"", "00000"}, {"1234567", "34567"}, {"_____", "_____"}};
  for (const auto& c : casos) EXPECT_EQ(NormalizarSerie(c.texto), c.serie) << c.texto;
}

// The number is read from the front of the text, so "3x" passes as 3. 0 and 20 sit just outside
// the range, and "IP" is matched with its case, which is why "ip" is refused.
TEST(PuertoValido, ip_and_serial_ports_one_to_nineteen) {
  const struct {
    const char* puerto;
    bool valido;
  } casos[] = {{"IP", true}, {"1", true},   {"19", true}, {"3x", true}, {"0", false},
               {"20", false}, {"-1", false}, {"ip", false}, {"CE", false}, {"", false}};
  for (const auto& c : casos) EXPECT_EQ(PuertoValido(c.puerto), c.valido) << c.puerto;
}

// An extension outside the accepted ones is replaced, not added to: lista.txt becomes LISTA.SUS.
// Only a dot after the last backslash starts an extension, so the one in "a.b\lista" stays in the
// directory. A path with no name after its backslash gives an empty text.
TEST(NormalizarNombreLista, card_lists_get_an_accepted_extension) {
  const std::vector<std::string_view> tarjetas{".HAB", ".SUS"};
  const struct {
    const char* nombre;
    const char* normalizado;
  } casos[] = {
      {"lista", "LISTA.SUS"},         {"lista.txt", "LISTA.SUS"},   {"lista.hab", "LISTA.HAB"},
      {"LISTA.SUS", "LISTA.SUS"},     {"dir\\", ""},                {".sus", ".SUS"},
      {"a.b\\lista", "A.B\\LISTA.SUS"}, {"lista..", "LISTA.SUS"},   {"x", "X.SUS"},
      {".", ".SUS"},
  };
  for (const auto& c : casos) EXPECT_EQ(NormalizarNombreLista(c.nombre, tarjetas, ".SUS"), c.normalizado) << c.nombre;
  EXPECT_EQ(NormalizarNombreLista("turnos.txt", {".EVN"}, ".EVN"), "TURNOS.EVN");
  EXPECT_EQ(NormalizarNombreLista("turnos.evn", {".EVN"}, ".EVN"), "TURNOS.EVN");
}

// Only the upper end is corrected here: "-5" comes back as typed, and negative percentages are
// left for ValidarCajas to refuse. "99.5" already gives 100, while "99" stays.
TEST(AlSalir, percentage_and_minutes_are_capped_when_the_box_is_left) {
  EXPECT_EQ(AlSalirCacheo("150"), "100");
  EXPECT_EQ(AlSalirCacheo("99.5"), "100");
  EXPECT_EQ(AlSalirCacheo("99"), "99");
  EXPECT_EQ(AlSalirCacheo("-5"), "-5");
  EXPECT_EQ(AlSalirTmef("300"), "240");
  EXPECT_EQ(AlSalirTmef("240"), "240");
}

// The result is the number of the text to show, or 0 when nothing is missing. Two t's are too few
// and three are enough. In "ttt dd/yy hh:mm" the mm after the hour does not pass for the month,
// hence 353. Separators are not required, as the last case shows.
TEST(FaltaEnFormato, each_missing_part_has_its_message) {
  const struct {
    const char* formato;
    int mensaje;
  } casos[] = {
      {"ttttt dd/mm/yy hh:mm rrrrr cc", 0},
      {"tttttttt dd/mm/yy hh:mm", 0},
      {"LL dd/mm/yy hh:mm", 0},
      {"", 345},
      {"tt dd/mm/yy hh:mm", 347},
      {"ttt mm/yy hh:mm", 349},
      {"ttt dd/mm/yy mm", 351},
      {"ttt dd/yy hh:mm", 353},
      {"*20mmddhhmmttttt;", 0},
  };
  for (const auto& c : casos) EXPECT_EQ(FaltaEnFormato(c.formato, Textos()), c.mensaje) << c.formato;
}

// A record that passes, for each test to spoil in one place. Cacheo, Tmef and the list boxes stay
// empty on purpose: tests below rely on that to see empty numbers become "0" and to get no list
// warnings.
TextosCajas Valido() {
  TextosCajas c{};
  En(c, Caja::Serie) = "123";
  En(c, Caja::Ubicacion) = "Planta";
  En(c, Caja::Puerto) = "1";
  En(c, Caja::Velocidad) = "9600";
  En(c, Caja::Registraciones) = "vorn.txt";
  En(c, Caja::Formato) = "ttttt dd/mm/yy hh:mm rrrrr cc";
  return c;
}

TEST(ValidarCajas, refusals_in_order_with_the_box_to_correct) {
  // Every file is said to exist, so the outcome depends on the boxes alone.
  const auto existe = [](const std::string&) { return true; };
  const struct {
    Caja caja;
    const char* texto;
    int mensaje;
    Caja foco;
  } casos[] = {
      {Caja::Serie, "", 332, Caja::Serie},
      {Caja::Ubicacion, "", 333, Caja::Ubicacion},
      {Caja::Puerto, "0", 334, Caja::Puerto},
      {Caja::Puerto, "20", 334, Caja::Puerto},
      {Caja::Registraciones, "", 355, Caja::Registraciones},
      {Caja::Formato, "ttttt dd/yy hh:mm", 353, Caja::Formato},
  };
  for (const auto& c : casos) {
    // A fresh record for each case, so that a box spoiled by one case cannot cause the refusal
    // expected of the next.
    TextosCajas cajas = Valido();
    En(cajas, c.caja) = c.texto;
    const ResultadoValidacion r = ValidarCajas(cajas, Textos(), kIdiomaEspanol, existe);
    EXPECT_FALSE(r.ok) << c.texto;
    EXPECT_EQ(r.mensaje, c.mensaje) << c.texto;
    EXPECT_EQ(r.foco, c.foco) << c.texto;
  }
}

TEST(ValidarCajas, numbers_out_of_range_are_refused_and_empty_ones_become_zero) {
  const auto existe = [](const std::string&) { return true; };
  // 101 is the first whole number past the cap AlSalirCacheo applies. Validation does not cap it
  // but refuses it, as it does fractions and text.
  for (const char* malo : {"-1", "101", "5.5", "abc"}) {
    TextosCajas c = Valido();
    En(c, Caja::Cacheo) = malo;
    const auto r = ValidarCajas(c, Textos(), kIdiomaEspanol, existe);
    EXPECT_FALSE(r.ok) << malo;
    EXPECT_EQ(r.foco, Caja::Cacheo);
    EXPECT_FALSE(r.propio.empty());
  }
  TextosCajas c = Valido();
  En(c, Caja::Tmef) = "241";
  EXPECT_EQ(ValidarCajas(c, Textos(), kIdiomaEspanol, existe).foco, Caja::Tmef);

  // The boxes to keep are those in the result, not those passed in: empty numbers are filled with
  // "0" and the file name is in capitals.
  const auto r = ValidarCajas(Valido(), Textos(), kIdiomaEspanol, existe);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(En(r.cajas, Caja::Cacheo), "0");
  EXPECT_EQ(En(r.cajas, Caja::Tmef), "0");
  EXPECT_EQ(En(r.cajas, Caja::Registraciones), "VORN.TXT");
}

TEST(ValidarCajas, a_network_clock_needs_a_host_and_a_port) {
  const auto existe = [](const std::string&) { return true; };
  const struct {
    const char* direccion;
    bool valida;
  } casos[] = {
      {"192.168.1.89:3001", true},  {"reloj-3.planta:3005", true}, {" 10.0.0.7 : 65535 ", true},
      {"localhost:1", true},        {"host:99999", false},         {"no host:3001", false},
      {"192.168.1.89", false},      {"192.168.1.89:", false},      {":3001", false},
      {"192.168.1.256:3001", false}, {"192.168.1:3001", false},    {"host:0", false},
      {"host:30a1", false},         {"-host:3001", false},         {"a..b:3001", false},
      {"h\xF3st:3001", false},      {"", false},
  };
  for (const auto& c : casos) {
    TextosCajas cajas = Valido();
    // The telephone box is held to the host and port form only with this port value; the serial
    // case at the end shows the contrast.
    En(cajas, Caja::Puerto) = "IP";
    En(cajas, Caja::Telefono) = c.direccion;
    const auto r = ValidarCajas(cajas, Textos(), kIdiomaEspanol, existe);
    EXPECT_EQ(r.ok, c.valida) << c.direccion;
    if (c.valida) continue;
    EXPECT_EQ(r.foco, Caja::Telefono) << c.direccion;
    EXPECT_EQ(r.propio, Textos()[1335] + "\r\n" + Textos()[1336]) << c.direccion;
  }
  TextosCajas serie = Valido();
  En(serie, Caja::Telefono) = "no host:99999";  // a modem number on a serial port is not an address
  EXPECT_TRUE(ValidarCajas(serie, Textos(), kIdiomaEspanol, existe).ok);
}

// A telephone number left alone does not make the record count as filled. Since ok is true here as
// well, a caller has to look at vaciar before storing the boxes.
TEST(ValidarCajas, the_four_main_boxes_empty_clear_the_record) {
  TextosCajas c{};
  En(c, Caja::Telefono) = "555";
  const auto r = ValidarCajas(c, Textos(), kIdiomaEspanol, [](const std::string&) { return true; });
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(r.vaciar);
}

TEST(ValidarCajas, missing_list_files_only_warn) {
  TextosCajas c = Valido();
  En(c, Caja::Excepciones) = "tarjetas";
  En(c, Caja::Eventos) = "turnos";
  std::set<std::string> preguntados;
  // The callback notes each name it is asked about and denies them all. The exact set compared
  // below shows that the lookup uses the normalised names, and that the registrations file,
  // VORN.TXT, is not looked up.
  const auto r = ValidarCajas(c, Textos(), kIdiomaEspanol, [&](const std::string& n) {
    preguntados.insert(n);
    return false;
  });
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(En(r.cajas, Caja::Excepciones), "TARJETAS.SUS");
  EXPECT_EQ(En(r.cajas, Caja::Eventos), "TURNOS.EVN");
  // Stops the test here if the count differs, since the next line indexes the list.
  ASSERT_EQ(r.avisos.size(), 2u);
  EXPECT_EQ(r.avisos[0], Textos()[341] + "TARJETAS.SUS" + Textos()[342]);
  EXPECT_EQ(preguntados, (std::set<std::string>{"TARJETAS.SUS", "TURNOS.EVN"}));
}

TEST(OpcionesDeCasillas, boxes_and_bits_round_trip_and_bits_above_18_are_dropped) {
  // Bits 0, 1, 7, 18 and 20, which make 1310851. Box n stands for bit n, and without bit 20 the
  // way back gives 262275.
  const int64_t opciones = 3 + 128 + (int64_t{1} << 18) + (int64_t{1} << 20);
  const CasillasOpciones c = CasillasDeOpciones(opciones);
  EXPECT_TRUE(c[0] && c[1] && c[7] && c[18]);
  EXPECT_FALSE(c[2]);
  EXPECT_EQ(OpcionesDeCasillas(c), opciones - (int64_t{1} << 20));
  // Only the number before the first blank is replaced; a text that is nothing but the number is
  // replaced whole.
  EXPECT_EQ(ConOpciones("3 0\\ttttt dd", 131), "131 0\\ttttt dd");
  EXPECT_EQ(ConOpciones("3", 1), "1");
}

// The box is bit 7, so ticking it turns 3 into 3 + 128 = 131. Of three clocks only the second
// changes: the first is the record in hand and the third writes another file.
TEST(PropagarEncriptado, follows_the_box_on_clocks_writing_the_same_file) {
  prueba::ConArchivo f;
  f.Archivo(prueba::LineaReloj("00001", "A", "X.TXT") + "\r\n" + prueba::LineaReloj("00002", "B", "X.TXT") +
            "\r\n" + prueba::LineaReloj("00003", "C", "Y.TXT") + "\r\n");
  LeerConfiguraciones(f.e);
  CopiaRelojes copia;
  copia.Tomar(f.e);
  EXPECT_EQ(PropagarEncriptado(copia, 1, "X.TXT", true).cambiados, 1);
  EXPECT_EQ(copia[2][campo::FormatoRegistro], "131 0\\ttttt dd/mm/yy hh:mm rrrrr cc");
  EXPECT_EQ(copia[3][campo::FormatoRegistro], prueba::kFormato);
  EXPECT_EQ(copia[1][campo::FormatoRegistro], prueba::kFormato) << "the record in hand is the box's";
  // Clearing the bit takes 131 back to 3, which must restore the field exactly as it was read.
  PropagarEncriptado(copia, 1, "X.TXT", false);
  EXPECT_EQ(copia[2][campo::FormatoRegistro], prueba::kFormato);
}

// Options a session refuses are no number the box could change a bit of:
// they stay as they stand, whichever way the box goes, and are named.
TEST(PropagarEncriptado, leaves_options_that_cannot_be_read_as_they_stand) {
  // 524288 is 2 to the 19th, the first number that needs a bit above 18. 0x83 would be 131 in
  // decimal, but hexadecimal is not read.
  for (const char* opciones : {"1e300", "-1", "524288", "3.5", "0x83"}) {
    prueba::ConArchivo f;
    std::string otra = prueba::LineaReloj("00002", "B", "X.TXT");
    const std::string campo12 = std::string(opciones) + " 0\\ttttt dd/mm/yy hh:mm rrrrr cc";
    otra.replace(otra.find(prueba::kFormato), std::string(prueba::kFormato).size(), campo12);
    f.Archivo(prueba::LineaReloj("00001", "A", "X.TXT") + "\r\n" + otra + "\r\n");
    LeerConfiguraciones(f.e);
    CopiaRelojes copia;
    copia.Tomar(f.e);
    EXPECT_FALSE(LeerOpcionesRegistro(copia[2]).bits) << opciones;
    // The text is kept as written even when it gives no bits, so the options can be named to the
    // operator.
    EXPECT_EQ(LeerOpcionesRegistro(copia[2]).texto, opciones);
    for (const bool marcado : {true, false}) {
      const Propagacion p = PropagarEncriptado(copia, 1, "X.TXT", marcado);
      EXPECT_EQ(p.cambiados, 0) << opciones;
      EXPECT_EQ(p.ilegibles, std::vector<int>{2}) << opciones;
      EXPECT_EQ(copia[2][campo::FormatoRegistro], campo12) << opciones;
    }
  }
  prueba::ConArchivo f;
  f.Archivo(prueba::LineaReloj("00001") + "\r\n");
  LeerConfiguraciones(f.e);
  EXPECT_EQ(LeerOpcionesRegistro(f.e.ConfiguracionArchivo[1]).bits, 3);
}

// Seven layouts are built in. The two accepted below, which differ only in case, bring the list to
// nine; the repeated one and the empty one add nothing.
TEST(ListaFormatos, built_in_layouts_fill_an_empty_list_and_new_ones_join_once) {
  ListaFormatos lista;
  bool agregados = false;
  const auto ofrecidos = LlenarListaFormatos(lista, Textos(), &agregados);
  EXPECT_TRUE(agregados);
  ASSERT_EQ(ofrecidos.size(), 7u);
  EXPECT_EQ(ofrecidos[5], "*20mmddhhmmttttt;  (SAGE=ASIST2.RAF)");
  EXPECT_TRUE(AgregarFormato(lista, "tt dd/mm hh:mm"));
  EXPECT_FALSE(AgregarFormato(lista, "tt dd/mm hh:mm"));
  EXPECT_TRUE(AgregarFormato(lista, "TT dd/mm hh:mm")) << "case counts";
  EXPECT_FALSE(AgregarFormato(lista, ""));
  EXPECT_EQ(LlenarListaFormatos(lista, Textos()).size(), 9u);
}

// What stands up to the backslash is kept and the rest replaced; without a backslash the new
// layout becomes the whole field. A layout that names no outside file gives no value, not an empty
// name.
TEST(ListaFormatos, a_layout_keeps_the_option_prefix_and_outside_layouts_name_their_file) {
  EXPECT_EQ(FormatoConPlantilla("3 0\\ttttt dd/mm/yy hh:mm rrrrr cc", "*20mmddhhmmttttt;  (SAGE=ASIST2.RAF)"),
            "3 0\\*20mmddhhmmttttt;  (SAGE=ASIST2.RAF)");
  EXPECT_EQ(FormatoConPlantilla("sin barra", "x"), "x");
  EXPECT_EQ(ArchivoDeFormato("*20mmddhhmmttttt;  (sage=asist2.raf)", Textos()), "ASIST2.RAF");
  EXPECT_EQ(ArchivoDeFormato(Textos()[417], Textos()), "ZEZIR.CRO");
  EXPECT_FALSE(ArchivoDeFormato(Textos()[413], Textos()));
}

TEST(ControlarCapacidad, a_list_is_counted_against_the_model_of_its_clock) {
  EntornoPrueba p;
  auto lineas = [](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += std::to_string(1000 + i) + "\r\n";
    return s;
  };
  p.Escribir("L50.HAB", lineas(50));
  p.Escribir("L51.HAB", lineas(51));
  // The fifty-first card has no line end after it and must still be counted, or the list would
  // seem to fit.
  p.Escribir("SINFIN.HAB", lineas(50) + "99999");
  const int nwl1 = Rasgos(Modelo::Nwl1).capacidadTarjetas;
  EXPECT_EQ(nwl1, 50);
  EXPECT_EQ(ControlarCapacidad(p.entorno.Archivo("L50.HAB"), nwl1), ControlCapacidad::Dentro);
  EXPECT_EQ(ControlarCapacidad(p.entorno.Archivo("L51.HAB"), nwl1), ControlCapacidad::Excede);
  EXPECT_EQ(ControlarCapacidad(p.entorno.Archivo("SINFIN.HAB"), nwl1), ControlCapacidad::Excede);
  EXPECT_EQ(ControlarCapacidad(p.entorno.Archivo("NO.HAB"), nwl1), ControlCapacidad::SinArchivo);
  EXPECT_EQ(Rasgos(Modelo::Nwc1).capacidadTarjetas, 100);
  EXPECT_EQ(Rasgos(Modelo::Nwm1).capacidadTarjetas, 1000);
  EXPECT_EQ(Rasgos(Modelo::Kora).capacidadTarjetas, 2300);

  ListaFija<500> modelos;
  modelos.Agregar("00012=NWL1");
  modelos.Agregar("00012=KORA");
  modelos.Agregar("00013=XYZ");
  modelos.Agregar("00015=VRN8");
  modelos.Agregar("00015=NWC1");
  EXPECT_EQ(ModeloRegistrado(modelos, "00012"), Modelo::Kora) << "the latest entry";
  EXPECT_EQ(ModeloRegistrado(modelos, "00015"), Modelo::Nwc1) << "an NW clock an older version took for a VRN8";
  // A registered but unknown model gives Ninguno, whereas a serial with no entry gives no value at
  // all. "0001" is the start of registered serials and still finds nothing, so the whole serial
  // has to match.
  EXPECT_EQ(ModeloRegistrado(modelos, "00013"), Modelo::Ninguno);
  EXPECT_FALSE(ModeloRegistrado(modelos, "00014"));
  EXPECT_FALSE(ModeloRegistrado(modelos, "0001"));
}

}  // namespace
}  // namespace vw

#include "clockeditor/modem_commands.h"

namespace vw {
namespace {

// Lines of blanks alone are dropped, but a kept line retains its own blanks, and the last one
// needs no line end. Going back to text, each command gets a line end, the last included.
TEST(ComandosModem, the_editor_text_keeps_the_non_blank_lines) {
  EXPECT_EQ(ComandosDeTexto("ATZ\r\n\r\nATE0"), (std::vector<std::string>{"ATZ", "ATE0"}));
  EXPECT_EQ(ComandosDeTexto("ATZ\r\n   "), (std::vector<std::string>{"ATZ"}));
  EXPECT_EQ(ComandosDeTexto(" ATZ \r\n"), (std::vector<std::string>{" ATZ "}));
  std::string once;
  // Eleven commands are too many: the whole text is refused, and no shortened list is returned.
  for (int i = 0; i < 11; ++i) once += "AT" + std::to_string(i) + "\r\n";
  EXPECT_FALSE(ComandosDeTexto(once));
  ComandosModemLista lista;
  FijarComandosModem(lista, {"A", "B"});
  EXPECT_EQ(TextoComandosModem(lista), "A\r\nB\r\n");
}

}  // namespace
}  // namespace vw
