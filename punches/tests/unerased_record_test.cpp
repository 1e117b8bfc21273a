// The record of punches saved and not yet erased: its files and how an
// append announced in it is known as made (its use by the capture's road is
// tested with that road).
#include "punches/unerased_record.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"
#include "punches/tests/unerased_record_fixture.h"
#include "punches/unerased_list.h"
#include "punches/unerased_record_file.h"

namespace vw {
namespace {

TEST(RegistroSinBorrar, is_kept_per_clock_for_its_owner_only_and_goes_with_its_clock) {
  EntornoPrueba ep;
  FichadasSinBorrar a;
  a.serie = "00123";
  a.registros = 3;
  a.resumen = "AB";
  a.enHistorico = 3;
  a.enArchivo = 1;
  a.etapa = EtapaSinBorrar::Archivo;
  a.hasta = 3;
  a.agregados.push_back({"/tmp/x y.txt", 10, 20, "CD"});
  a.perdidasPorQuitar = {"linea con blancos", ""};
  a.enPerdidas = "EF01";
  a.borradoPropio = a.borradoAcusado = true;
  FichadasSinBorrar b;
  b.serie = "_ 9\xF1";  // whatever a clock answers
  b.registros = 1;
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, a));
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, b));
  for (const auto& [nombre, permisos] : {std::pair{ArchivoSinBorrar(a.serie), 0600u},
                                         std::pair{std::string(kCarpetaSinBorrar), 0700u}}) {
    struct stat st {};
    ASSERT_EQ(::stat(ep.entorno.Archivo(nombre).c_str(), &st), 0) << nombre;
    EXPECT_EQ(st.st_mode & 0777, permisos) << nombre;
  }

  const auto leido = SinBorrarDe(ep.entorno, "00123");
  ASSERT_TRUE(leido);
  EXPECT_EQ(leido->registros, 3);
  EXPECT_EQ(leido->resumen, "AB");
  EXPECT_EQ(leido->enArchivo, 1);
  EXPECT_EQ(leido->etapa, EtapaSinBorrar::Archivo);
  ASSERT_EQ(leido->agregados.size(), 1u);
  EXPECT_EQ(leido->agregados[0].archivo, "/tmp/x y.txt");
  EXPECT_EQ(leido->agregados[0].desde, 10u);
  EXPECT_EQ(leido->perdidasPorQuitar, a.perdidasPorQuitar);
  EXPECT_EQ(leido->enPerdidas, "EF01");
  EXPECT_TRUE(leido->borradoAcusado);
  EXPECT_TRUE(SinBorrarDe(ep.entorno, b.serie));

  EXPECT_TRUE(OlvidarSinBorrar(ep.entorno, "00123"));
  EXPECT_FALSE(SinBorrarDe(ep.entorno, "00123"));
  EXPECT_TRUE(SinBorrarDe(ep.entorno, b.serie));
  EXPECT_TRUE(OlvidarSinBorrar(ep.entorno, b.serie));
  EXPECT_FALSE(ep.Existe(ArchivoSinBorrar(b.serie)));
  EXPECT_TRUE(SeriesSinBorrar(ep.entorno).empty());

  // A file that is not understood is no record: nothing will be skipped.
  ep.Escribir(ArchivoSinBorrar("00123"), "SinBorrar 1\r\nR 3030313233 x\r\n");
  EXPECT_TRUE(LeerSinBorrar(ep.entorno).empty());
}

// Where a ring read stood is kept with the record, pending code, what a
// module's image left unsure, the last record's bytes (any bytes) and the
// clock's times around the erase included (a record without them, as an
// earlier version wrote it, is read as one that keeps none), and so is the
// program's own erase sent; a line of it that is not understood makes the
// record damaged, as any other.
TEST(RegistroSinBorrar, keeps_where_a_ring_read_stood) {
  EntornoPrueba ep;
  FichadasSinBorrar a;
  a.serie = "00321";
  a.quedadas = {{"0123456789ABCDEF", true}};
  a.anillo = AnilloSinBorrar{0xB000, 0xFFE0, 0xB008, 12, 11580, "E1", "", std::string("\x07\x00\x20\x01", 4)};
  struct Horas {
    int dudas;
    const char* lectura;
    const char* borrado;
    int64_t segundos;
  };
  for (const Horas& h : {Horas{0, "", "", -1}, Horas{AnilloSinBorrar::kDudaCodigo | AnilloSinBorrar::kDudaHora, "", "", -1},
                         Horas{0, "12081158", "12081203", 9}, Horas{AnilloSinBorrar::kDudaHora, "", "12081203", -1}}) {
    a.anillo->dudas = h.dudas;
    a.anillo->relojLectura = h.lectura;
    a.anillo->relojBorrado = h.borrado;
    a.anillo->segundos = h.segundos;
    a.borradoPropio = h.dudas != 0;
    ASSERT_TRUE(GuardarSinBorrar(ep.entorno, a));
    const auto leido = SinBorrarDe(ep.entorno, "00321");
    ASSERT_TRUE(leido);
    ASSERT_TRUE(leido->anillo);
    EXPECT_EQ(*leido->anillo, *a.anillo);
    EXPECT_EQ(leido->borradoPropio, a.borradoPropio);
    EXPECT_EQ(leido->quedadas.size(), 1u);
  }

  auto lineas = LeerLineas(ep.entorno.Archivo(ArchivoSinBorrar("00321")));
  ASSERT_TRUE(lineas);
  for (std::string& l : *lineas)
    if (l.rfind("V ", 0) == 0) l.replace(2, 5, "45056 X");
  ASSERT_TRUE(EscribirLineas(ep.entorno.Archivo(ArchivoSinBorrar("00321")), *lineas));
  EXPECT_FALSE(SinBorrarDe(ep.entorno, "00321"));
  EXPECT_EQ(ConsultarSinBorrar(ep.entorno, "00321").dano, DanoSinBorrar::Falta);
}

// What a clock said it still held after an erase it acknowledged is kept
// with the record, with the clock's times of the session; a record without
// it, as an earlier version wrote every one (an "E" line alone), is read as
// one whose clock said it held none. A drop still to be said is kept in the
// serial's file beside the records, closed by its digest as they are; one
// whose line or digest is not understood is damage, as any.
TEST(RegistroSinBorrar, keeps_what_the_clock_said_it_held_after_an_acknowledged_erase_and_the_drops_to_say) {
  EntornoPrueba ep;
  FichadasSinBorrar a;
  a.serie = "00321";
  a.quedadas = {{"0123456789ABCDEF", true}, {"1123456789ABCDEF", true}};
  a.borradoPropio = a.borradoAcusado = true;
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, a));
  ASSERT_TRUE(SinBorrarDe(ep.entorno, "00321"));
  EXPECT_FALSE(SinBorrarDe(ep.entorno, "00321")->conservadas);
  const std::vector<std::string> anterior = LeerLineas(ep.entorno.Archivo(ArchivoSinBorrar("00321"))).value();
  EXPECT_EQ(std::count_if(anterior.begin(), anterior.end(), [](const std::string& l) { return l[0] == 'K'; }), 0);

  a.conservadas = ConservadasTrasBorrado{1, "06141158", "06141203"};
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, a));
  const auto leido = SinBorrarDe(ep.entorno, "00321");
  ASSERT_TRUE(leido);
  EXPECT_EQ(leido->conservadas, a.conservadas);
  EXPECT_TRUE(leido->borradoAcusado);

  const auto ruta = ep.entorno.Archivo(ArchivoSinBorrar("00321"));
  ContenidoSinBorrar c = InterpretarSinBorrar(LeerLineas(ruta).value());
  c.descartados = {{"00321", "1^9600^", 1, "20240614120000"}, {"00321", "", 30, "20240615120000"}};
  ASSERT_TRUE(EscribirLineas(ruta, LineasSinBorrar(c)));
  EXPECT_EQ(InterpretarSinBorrar(LeerLineas(ruta).value()).descartados, c.descartados);
  EXPECT_EQ(DescartesPorDecir(ep.entorno, "00321"), c.descartados);
  EXPECT_EQ(SinBorrarDe(ep.entorno, "00321")->conservadas, a.conservadas) << "the record as it was";
  ASSERT_TRUE(DescartesDichos(ep.entorno, "00321", {c.descartados[1]}));
  EXPECT_EQ(DescartesPorDecir(ep.entorno, "00321"), std::vector<SueltoDescartado>{c.descartados[0]});

  for (const std::string& dano : {std::string("K X 06141158 06141203"), std::string("D 3030333231 2D 0 2D")}) {
    SCOPED_TRACE(dano);
    std::vector<std::string> lineas = LeerLineas(ruta).value();
    for (std::string& l : lineas)
      if (l[0] == dano[0]) l = dano;
    ASSERT_TRUE(EscribirLineas(ruta, lineas));
    const ContenidoSinBorrar leidas = InterpretarSinBorrar(lineas);
    if (dano[0] == 'K') {
      EXPECT_FALSE(SinBorrarDe(ep.entorno, "00321"));
      EXPECT_EQ(leidas.descartados.size(), 1u);
    } else {
      EXPECT_TRUE(leidas.descartados.empty());
    }
  }
}

// A record keeps the clock that saved it: its serial, its line and its
// location, which the record of an earlier version lacks (read as not
// known). A drop keeps the clock too, and once said only what tells the
// punches that may come back, of the 8 newest said; one that keeps none of
// them goes once said. Each is read back as it was written.
TEST(RegistroSinBorrar, keeps_the_clock_it_came_from_and_the_drops_said_whose_punches_may_come_back) {
  EntornoPrueba ep;
  RelojSinBorrar reloj("00321");
  reloj.linea = "1^9600^";
  reloj.ubicacion = "Entrada";
  FichadasSinBorrar a = RegistroDePrueba("00321", 2);
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, reloj, a));
  const auto ruta = ep.entorno.Archivo(ArchivoSinBorrar("00321"));
  ContenidoSinBorrar c = InterpretarSinBorrar(LeerLineas(ruta).value());
  ASSERT_EQ(c.registros.size(), 1u);
  EXPECT_EQ(c.registros[0].ubicacion, "Entrada");
  EXPECT_EQ(c.registros[0].linea, "1^9600^");
  EXPECT_TRUE(DeSuReloj(c.registros[0], reloj));
  RelojSinBorrar otro = reloj;
  otro.ubicacion = "Comedor";
  EXPECT_FALSE(DeSuReloj(c.registros[0], otro)) << "another clock of the serial put on its line";
  c.registros[0].ubicacion.clear();
  EXPECT_TRUE(DeSuReloj(c.registros[0], otro)) << "an earlier version's record: its line alone tells";

  c.descartados.clear();
  for (int i = 0; i < 10; ++i)
    c.descartados.push_back(
        {"00321", "1^9600^", 1, "2024061" + std::to_string(i) + "120000", "Entrada", {{"0123456789ABCDEF", true}}});
  c.descartados.push_back({"00321", "", 30, "20240620120000"});
  ASSERT_TRUE(EscribirLineas(ruta, LineasSinBorrar(c)));
  EXPECT_EQ(InterpretarSinBorrar(LeerLineas(ruta).value()).descartados, c.descartados);
  ASSERT_TRUE(DescartesDichos(ep.entorno, "00321", c.descartados));
  EXPECT_TRUE(DescartesPorDecir(ep.entorno, "00321").empty());
  const std::vector<SueltoDescartado> dichos = InterpretarSinBorrar(LeerLineas(ruta).value()).descartados;
  ASSERT_EQ(dichos.size(), 8u);
  for (const SueltoDescartado& d : dichos) {
    EXPECT_TRUE(d.dicho);
    EXPECT_EQ(d.ubicacion, "Entrada");
    EXPECT_GE(d.momento, "20240612120000") << "the newest stay";
  }
  ConsultaSinBorrar consulta = ConsultarSinBorrar(ep.entorno, reloj);
  EXPECT_EQ(consulta.descartados, dichos);
  // Come back, all of them saved before: nothing to say, the drop goes.
  ASSERT_TRUE(DescartesVueltos(ep.entorno, reloj, {dichos.front()}, 0));
  EXPECT_EQ(ConsultarSinBorrar(ep.entorno, reloj).descartados.size(), 7u);
}

// A clock whose line was edited by hand finds the record it saved under
// its old line again, as the clocks file keeps a clock's identity across
// such an edit: the record's location is this clock's and no other's of
// the serial, whether its old line is no configured clock's now or another
// clock of the serial was put on it (or, a record of an earlier version
// telling no location, the old line is no configured clock's and no other
// clock reports the serial). Whatever leaves another clock of the serial
// possibly its own keeps it from being this one's: its location shared, or
// the clock renamed, cannot be told from it.
TEST(RegistroSinBorrar, a_clock_whose_line_was_edited_finds_its_record_of_the_old_line_again) {
  struct Caso {
    const char* nombre;
    bool suelto;
    std::string ubicacionRegistro;
    std::string ubicacionReloj;
    std::vector<std::string> otras;
    std::vector<std::string> ubicacionesDeOtras;
    bool suyo;
  };
  const std::vector<Caso> casos = {
      {"alone with its serial", false, "Entrada", "Entrada", {}, {}, true},
      {"its loose record", true, "Entrada", "Entrada", {}, {}, true},
      {"beside a twin known by another location", true, "Entrada", "Entrada", {"2^9600^"}, {"Comedor"}, true},
      {"an earlier version's record, alone with its serial", false, "", "Entrada", {}, {}, true},
      {"under another location", false, "Entrada", "Comedor", {}, {}, false},
      {"the old line is another clock's now", false, "Entrada", "Entrada", {"1^9600^"}, {"Comedor"}, true},
      {"the old line is another clock's now, under its location too", false, "Entrada", "Entrada", {"1^9600^"},
       {"Entrada"}, false},
      {"an earlier version's record of the line another clock has now", false, "", "Entrada", {"1^9600^"},
       {"Comedor"}, false},
      {"another clock of the serial has its location", true, "Entrada", "Entrada", {"2^9600^"}, {"Entrada"}, false},
      {"an earlier version's record beside another clock", false, "", "Entrada", {"2^9600^"}, {"Comedor"}, false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    FichadasSinBorrar r = RegistroDePrueba("00321", 2);
    r.linea = "1^9600^";
    r.ubicacion = caso.ubicacionRegistro;
    if (caso.suelto) {
      r.suelto = true;
      r.sueltoDe = r.linea;
      r.linea.clear();
    }
    RelojSinBorrar reloj("00321");
    reloj.linea = "3^9600^";
    reloj.ubicacion = caso.ubicacionReloj;
    reloj.otras = caso.otras;
    reloj.deSuSerie = caso.otras;
    reloj.ubicacionesDeOtras = caso.ubicacionesDeOtras;
    EXPECT_EQ(DeSuReloj(r, reloj), caso.suyo);
    RelojSinBorrar deOtraSerie = reloj;
    deOtraSerie.serie = "00322";
    EXPECT_FALSE(DeSuReloj(r, deOtraSerie));
  }
}

// A record handed over from the modules' common address, whose clock
// cannot be told, stands for no punch of the clock that has it, and says
// why.
TEST(RegistroSinBorrar, a_record_handed_over_without_an_owner_stands_for_no_punch) {
  EntornoPrueba ep;
  RelojSinBorrar reloj("00321");
  reloj.linea = "IP^9600^127.0.0.1:3001";
  FichadasSinBorrar a;
  a.aviso = AvisoSinBorrar::Modulos;
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, reloj, a));
  const ConsultaSinBorrar c = ConsultarSinBorrar(ep.entorno, reloj);
  EXPECT_FALSE(c.registro);
  EXPECT_EQ(c.dano, DanoSinBorrar::SinDueno);
  EXPECT_EQ(SeriesSinBorrar(ep.entorno), std::vector<std::string>{"00321"});
}

FichadasSinBorrar Registro(const std::string& serie, int registros) { return RegistroDePrueba(serie, registros); }

// A serial is data: it names a file of the folder only as plain letters and
// digits, anything else written as "_" and its hex digits, a long one by a
// digest; each clock's file is its own, and gives its serial back.
TEST(RegistroSinBorrar, each_serial_names_a_file_of_its_own_in_the_folder) {
  struct Caso {
    std::string serie;
    std::string archivo;  // "" for a name by digest
  };
  const std::vector<Caso> casos{
      {"00123", "SinBorrar/00123.dat"},
      {"AbC9z", "SinBorrar/AbC9z.dat"},
      {"../..", "SinBorrar/_2E_2E_2F_2E_2E.dat"},
      {"a/b\\c", "SinBorrar/a_2Fb_5Cc.dat"},
      {"_ 9\xF1", "SinBorrar/_5F_209_F1.dat"},
      {std::string("\0x", 2), "SinBorrar/_00x.dat"},
      {std::string(300, 'x'), ""},
  };
  EntornoPrueba ep;
  std::vector<std::string> series;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.archivo);
    const std::string archivo = ArchivoSinBorrar(c.serie);
    if (!c.archivo.empty()) {
      EXPECT_EQ(archivo, c.archivo);
    }
    EXPECT_LT(archivo.size(), 120u);
    ASSERT_TRUE(GuardarSinBorrar(ep.entorno, Registro(c.serie, 2)));
    EXPECT_TRUE(ep.Existe(archivo));
    const auto leido = SinBorrarDe(ep.entorno, c.serie);
    ASSERT_TRUE(leido);
    EXPECT_EQ(leido->serie, c.serie);
    series.push_back(c.serie);
  }
  std::vector<std::string> dadas = SeriesSinBorrar(ep.entorno);
  std::sort(dadas.begin(), dadas.end());
  std::sort(series.begin(), series.end());
  EXPECT_EQ(dadas, series);
  // A record copied into another clock's file is not that clock's.
  std::filesystem::copy_file(ep.entorno.Archivo(ArchivoSinBorrar("00123")),
                             ep.entorno.Archivo(ArchivoSinBorrar("00124")));
  EXPECT_EQ(ConsultarSinBorrar(ep.entorno, "00124").dano, DanoSinBorrar::Falta);
}

// A save reads and writes the clock's own file alone: another clock's file
// that cannot be read, or is damaged, changes nothing for it, and the list
// of serials is written when the clock joins it, not at every save.
TEST(RegistroSinBorrar, a_save_reads_and_writes_its_own_file_alone) {
  EntornoPrueba ep;
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, Registro("00456", 2)));
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, Registro("00789", 2)));
  std::filesystem::remove(ep.entorno.Archivo(ArchivoSinBorrar("00456")));
  std::filesystem::create_directory(ep.entorno.Archivo(ArchivoSinBorrar("00456")));
  ep.Escribir(ArchivoSinBorrar("00789"), "SinBorrar 2\r\nbasura\r\n");
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, Registro("00123", 1)));
  const std::string lista = ep.Leer(kArchivoSeriesSinBorrar);
  EXPECT_NE(lista.find("00123"), std::string::npos);
  for (int i = 2; i < 5; ++i) {
    ASSERT_TRUE(GuardarSinBorrar(ep.entorno, Registro("00123", i)));
    const ConsultaSinBorrar c = ConsultarSinBorrar(ep.entorno, "00123");
    ASSERT_TRUE(c.registro);
    EXPECT_EQ(c.registro->registros, i);
  }
  EXPECT_EQ(ep.Leer(kArchivoSeriesSinBorrar), lista);
  EXPECT_EQ(ConsultarSinBorrar(ep.entorno, "00456").dano, DanoSinBorrar::Ilegible);
  EXPECT_EQ(ConsultarSinBorrar(ep.entorno, "00789").dano, DanoSinBorrar::Falta);
}

// Every way a clock's file can be damaged: that clock learns that its
// record is missing or damaged; another clock's record is whole whatever
// happens to it.
TEST(RegistroSinBorrar, a_damaged_record_is_known_as_damaged_and_hurts_no_other_clock) {
  struct Caso {
    const char* nombre;
    std::function<void(EntornoPrueba&, const std::string&)> danar;
  };
  const std::string archivo = ArchivoSinBorrar("00123");
  auto reemplazar = [](std::string texto, const std::string& de, const std::string& por) {
    const size_t p = texto.find(de);
    return p == std::string::npos ? texto : texto.replace(p, de.size(), por);
  };
  const std::vector<Caso> casos{
      {"truncated near its end",
       [&](EntornoPrueba& ep, const std::string& t) { ep.Escribir(archivo, t.substr(0, t.size() - 40)); }},
      {"truncated in its first line",
       [&](EntornoPrueba& ep, const std::string& t) { ep.Escribir(archivo, t.substr(0, 40)); }},
      {"a byte flipped in its digest",
       [&](EntornoPrueba& ep, const std::string& t) { ep.Escribir(archivo, reemplazar(t, "41414141", "41414241")); }},
      {"its counts edited",
       [&](EntornoPrueba& ep, const std::string& t) { ep.Escribir(archivo, reemplazar(t, " 8 8 0 0", " 8 5 0 0")); }},
      {"a header that is no header", [&](EntornoPrueba& ep, const std::string& t) { ep.Escribir(archivo, "X" + t); }},
      {"emptied", [&](EntornoPrueba& ep, const std::string&) { ep.Escribir(archivo, ""); }},
      {"deleted", [&](EntornoPrueba& ep, const std::string&) { std::filesystem::remove(ep.entorno.Archivo(archivo)); }},
      {"the folder deleted",
       [&](EntornoPrueba& ep, const std::string&) {
         std::filesystem::remove_all(ep.entorno.Archivo(kCarpetaSinBorrar));
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EntornoPrueba ep;
    ASSERT_TRUE(GuardarSinBorrar(ep.entorno, Registro("00123", 8)));
    ASSERT_TRUE(GuardarSinBorrar(ep.entorno, Registro("00456", 2)));
    const std::string otro = ep.Leer(ArchivoSinBorrar("00456"));
    c.danar(ep, ep.Leer(archivo));
    const ConsultaSinBorrar primero = ConsultarSinBorrar(ep.entorno, "00123");
    EXPECT_EQ(primero.dano, DanoSinBorrar::Falta);
    EXPECT_FALSE(primero.registro);
    EXPECT_EQ(primero.archivo, archivo);
    const bool sinCarpeta = std::string(c.nombre) == "the folder deleted";
    EXPECT_EQ(ConsultarSinBorrar(ep.entorno, "00456").dano,
              sinCarpeta ? DanoSinBorrar::Falta : DanoSinBorrar::Ninguno);
    if (!sinCarpeta) {
      EXPECT_EQ(ep.Leer(ArchivoSinBorrar("00456")), otro);
    }
    // A clock that never had a record has none to miss.
    EXPECT_EQ(ConsultarSinBorrar(ep.entorno, "00789").dano, DanoSinBorrar::Ninguno);
    // A new record of the clock replaces what was damaged.
    ASSERT_TRUE(GuardarSinBorrar(ep.entorno, Registro("00123", 9)));
    EXPECT_TRUE(ConsultarSinBorrar(ep.entorno, "00123").registro);
    // Once erased, nothing is kept of either.
    EXPECT_TRUE(OlvidarSinBorrar(ep.entorno, "00123"));
    EXPECT_TRUE(OlvidarSinBorrar(ep.entorno, "00456"));
    EXPECT_EQ(ConsultarSinBorrar(ep.entorno, "00456").dano, DanoSinBorrar::Ninguno);
    EXPECT_FALSE(ep.Existe(archivo));
    EXPECT_FALSE(ep.Existe(std::string(kArchivoSeriesSinBorrar)));
  }
}

TEST(RegistroSinBorrar, a_record_replaced_by_a_folder_cannot_be_read_and_says_why) {
  EntornoPrueba ep;
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, Registro("00123", 8)));
  const auto propio = ep.entorno.Archivo(ArchivoSinBorrar("00123"));
  std::filesystem::remove(propio);
  std::filesystem::create_directory(propio);
  std::filesystem::create_directory(propio / "x");  // a folder with something in it
  const ConsultaSinBorrar c = ConsultarSinBorrar(ep.entorno, "00123");
  EXPECT_EQ(c.dano, DanoSinBorrar::Ilegible);
  EXPECT_FALSE(c.detalle.empty());
  EXPECT_EQ(ConsultarSinBorrar(ep.entorno, "00789").dano, DanoSinBorrar::Ninguno);
  EXPECT_FALSE(GuardarSinBorrar(ep.entorno, Registro("00123", 9)));
  EXPECT_FALSE(OlvidarSinBorrar(ep.entorno, "00123"));
}

// The records' folder replaced by a file: a clock the list names cannot be
// read; without the list either, any clock's punches may be at risk.
TEST(RegistroSinBorrar, the_folder_replaced_by_a_file_cannot_be_read_and_says_why) {
  EntornoPrueba ep;
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, Registro("00123", 8)));
  std::filesystem::remove_all(ep.entorno.Archivo(kCarpetaSinBorrar));
  ep.Escribir(kCarpetaSinBorrar, "no es una carpeta");
  const ConsultaSinBorrar c = ConsultarSinBorrar(ep.entorno, "00123");
  EXPECT_EQ(c.dano, DanoSinBorrar::Ilegible);
  EXPECT_FALSE(c.detalle.empty());
  EXPECT_EQ(ConsultarSinBorrar(ep.entorno, "00789").dano, DanoSinBorrar::Ninguno);
  EXPECT_FALSE(GuardarSinBorrar(ep.entorno, Registro("00123", 9)));
  std::filesystem::remove(ep.entorno.Archivo(kArchivoSeriesSinBorrar));
  EXPECT_EQ(ConsultarSinBorrar(ep.entorno, "00789").dano, DanoSinBorrar::Ilegible);
}

// Two clocks that report one serial, each on its line (the clocks file
// gives the serial of each).
const std::string kL1 = "IP^^127.0.0.1:3001", kL2 = "IP^^127.0.0.2:3001";
RelojSinBorrar RelojDe(const std::string& linea, std::vector<std::string> otras) {
  RelojSinBorrar r("00888");
  r.linea = linea;
  r.otras = otras;
  r.deSuSerie = std::move(otras);
  return r;
}

// Each keeps its own record in the serial's one file: a save, a damaged
// record or an erase of one leaves the other's as it was.
TEST(RegistroSinBorrar, two_clocks_of_one_serial_keep_a_record_each) {
  EntornoPrueba ep;
  const RelojSinBorrar a = RelojDe(kL1, {kL2}), b = RelojDe(kL2, {kL1});
  auto registros = [&](const RelojSinBorrar& r) {
    const ConsultaSinBorrar c = ConsultarSinBorrar(ep.entorno, r);
    EXPECT_EQ(c.dano, DanoSinBorrar::Ninguno);
    return c.registro ? c.registro->registros : 0;
  };
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, a, Registro("00888", 3)));
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, b, Registro("00888", 5)));
  EXPECT_EQ(registros(a), 3);
  EXPECT_EQ(registros(b), 5);
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, a, Registro("00888", 4)));
  EXPECT_EQ(registros(a), 4);
  EXPECT_EQ(registros(b), 5);
  EXPECT_EQ(SeriesSinBorrar(ep.entorno), std::vector<std::string>{"00888"});

  // One record's digest damaged: that clock learns it, the other does not.
  std::string texto = ep.Leer(ArchivoSinBorrar("00888"));
  char& c = texto[texto.find("\nC ") + 3];
  c = c == '0' ? '1' : '0';
  ep.Escribir(ArchivoSinBorrar("00888"), texto);
  EXPECT_EQ(ConsultarSinBorrar(ep.entorno, a).dano, DanoSinBorrar::Falta);
  EXPECT_EQ(registros(b), 5);
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, a, Registro("00888", 2)));
  EXPECT_EQ(registros(a), 2);
  EXPECT_EQ(registros(b), 5);

  EXPECT_TRUE(OlvidarSinBorrar(ep.entorno, a));
  EXPECT_EQ(registros(a), 0);
  EXPECT_EQ(registros(b), 5);
  EXPECT_TRUE(OlvidarSinBorrar(ep.entorno, b));
  EXPECT_FALSE(ep.Existe(ArchivoSinBorrar("00888")));
  EXPECT_FALSE(ep.Existe(std::string(kArchivoSeriesSinBorrar)));
}

// A record that names no line (an earlier version's), or a line no
// configured clock of its serial has: the single clock reads it as its own
// (where its ring read stood, say), but it becomes the clock's to replace
// only once the clock's read took it (RelojSinBorrar::tomado); until then
// a save of the clock's own record leaves it, as it may be a clock's taken
// out for a while. With two clocks it is no one's by its line: each may
// find it its own by what it holds, and nothing is said of it.
TEST(RegistroSinBorrar, a_record_of_no_known_line_is_taken_only_by_what_a_clock_holds) {
  struct Caso {
    const char* nombre;
    std::string lineaDelRegistro;
    bool dos;  // two clocks report the serial
  };
  const std::vector<Caso> casos{
      {"an earlier version's, one clock", "", false},
      {"the clock moved to another line", "3^9600^", false},
      {"an earlier version's, two clocks", "", true},
      {"a line no clock has, two clocks", "3^9600^", true},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    EntornoPrueba ep;
    FichadasSinBorrar viejo = Registro("00888", 7);
    viejo.linea = caso.lineaDelRegistro;
    ASSERT_TRUE(GuardarSinBorrar(ep.entorno, viejo));
    RelojSinBorrar a = RelojDe(kL1, caso.dos ? std::vector<std::string>{kL2} : std::vector<std::string>{});
    const ConsultaSinBorrar c = ConsultarSinBorrar(ep.entorno, a);
    EXPECT_EQ(c.dano, DanoSinBorrar::Ninguno);
    EXPECT_EQ(c.registro.has_value(), !caso.dos);
    ASSERT_EQ(c.otros.size(), caso.dos ? 1u : 0u);
    const std::string clave = caso.dos ? ClaveSinBorrar(c.otros[0]) : c.clave;
    EXPECT_EQ(clave, ClaveSinBorrar(viejo));
    if (caso.dos) {
      EXPECT_FALSE(RepartirSueltosSinBorrar(ep.entorno, "00888", {kL1, kL2})) << "nothing to hand over";
    }

    ASSERT_TRUE(GuardarSinBorrar(ep.entorno, a, Registro("00888", 8)));
    EXPECT_EQ(LeerSinBorrar(ep.entorno).size(), 2u) << "not taken: it stays beside the clock's";
    ASSERT_TRUE(OlvidarSinBorrar(ep.entorno, a));
    EXPECT_EQ(LeerSinBorrar(ep.entorno).size(), 1u) << "nor does it go with the clock's";
    a.tomado = clave;
    ASSERT_TRUE(GuardarSinBorrar(ep.entorno, a, Registro("00888", 9)));
    const std::vector<FichadasSinBorrar> quedan = LeerSinBorrar(ep.entorno);
    ASSERT_EQ(quedan.size(), 1u) << "the one it took goes with it";
    EXPECT_EQ(quedan[0].registros, 9);
    EXPECT_EQ(quedan[0].linea, kL1);
  }
}

// Damage in a serial's file that names none of its clocks' lines cannot be
// told whose: with two clocks, each says so once (the hand-over leaves each
// a word in its place, which its next record replaces and its erase
// removes).
TEST(RegistroSinBorrar, damage_of_no_known_line_is_said_once_by_each_clock_of_the_serial) {
  EntornoPrueba ep;
  FichadasSinBorrar viejo = Registro("00888", 7);
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, viejo));
  std::string texto = ep.Leer(ArchivoSinBorrar("00888"));
  char& c = texto[texto.find("\nC ") + 3];
  c = c == '0' ? '1' : '0';
  ep.Escribir(ArchivoSinBorrar("00888"), texto);
  const RelojSinBorrar a = RelojDe(kL1, {kL2}), b = RelojDe(kL2, {kL1});
  for (const RelojSinBorrar& r : {a, b}) EXPECT_EQ(ConsultarSinBorrar(ep.entorno, r).dano, DanoSinBorrar::Indistinto);
  EXPECT_TRUE(RepartirSueltosSinBorrar(ep.entorno, "00888", {kL1, kL2}));
  EXPECT_FALSE(RepartirSueltosSinBorrar(ep.entorno, "00888", {kL1, kL2})) << "nothing left to hand over";
  for (const RelojSinBorrar& r : {a, b}) EXPECT_EQ(ConsultarSinBorrar(ep.entorno, r).dano, DanoSinBorrar::Indistinto);
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, a, Registro("00888", 2)));
  EXPECT_EQ(ConsultarSinBorrar(ep.entorno, a).dano, DanoSinBorrar::Ninguno);
  EXPECT_EQ(ConsultarSinBorrar(ep.entorno, b).dano, DanoSinBorrar::Indistinto);
  EXPECT_TRUE(OlvidarSinBorrar(ep.entorno, b));
  EXPECT_EQ(ConsultarSinBorrar(ep.entorno, b).dano, DanoSinBorrar::Ninguno);
  EXPECT_EQ(ConsultarSinBorrar(ep.entorno, a).registro.value_or(FichadasSinBorrar{}).registros, 2);
}

// The record of a clock's line that the clock showed is not its own. After
// an erase that clock acknowledged, saying it held none of them after it,
// the single clock of the serial drops it; with two, it may be the other's
// (lines swapped) and stays loose until the other shows none of its punches
// either. Without that acknowledgement, or when the clock said it still
// held some, the clock may not be the one the record is of (a clock of the
// serial put on its line while its own is away, its memory whole or with
// the last of them): it stays loose, with one clock or two, as it does when
// the clock's read took another record as its own. A loose record is no
// clock's by its line, remembers the line it named, and what keeps it loose
// stays on disk.
TEST(RegistroSinBorrar, the_record_of_a_clock_s_line_it_showed_is_not_its_own_stays_loose_while_another_may_be_its) {
  struct Caso {
    const char* nombre;
    bool dos;
    bool acusado;   // the clock acknowledged the erase of the record's punches
    bool tomaOtro;  // the clock's read took another record; otherwise it showed none
    bool conservaba = false;  // after the acknowledged erase the clock said it still held one
  };
  for (const Caso& caso : std::vector<Caso>{{"one clock, erase acknowledged", false, true, false},
                                             {"one clock, erase not acknowledged", false, false, false},
                                             {"one clock, erase acknowledged, one held", false, true, false, true},
                                             {"two clocks, erase acknowledged", true, true, false},
                                             {"two clocks, erase not acknowledged", true, false, false},
                                             {"two clocks, erase acknowledged, one held", true, true, false, true},
                                             {"two clocks, another record taken", true, true, true}}) {
    SCOPED_TRACE(caso.nombre);
    EntornoPrueba ep;
    RelojSinBorrar a = RelojDe(kL1, caso.dos ? std::vector<std::string>{kL2} : std::vector<std::string>{});
    const RelojSinBorrar b = RelojDe(kL2, {kL1});
    FichadasSinBorrar propio = Registro("00888", 3);
    propio.borradoPropio = propio.borradoAcusado = caso.acusado;
    if (caso.conservaba) propio.conservadas = ConservadasTrasBorrado{1, "06141158", "06141203"};
    ASSERT_TRUE(GuardarSinBorrar(ep.entorno, a, propio));
    FichadasSinBorrar otro = Registro("00888", 5);
    otro.linea = "3^9600^";
    ASSERT_TRUE(GuardarSinBorrar(ep.entorno, otro));
    if (caso.tomaOtro) {
      a.tomado = ClaveSinBorrar(otro);
      ASSERT_TRUE(GuardarSinBorrar(ep.entorno, a, Registro("00888", 6)));
    } else {
      ASSERT_TRUE(SoltarSinBorrar(ep.entorno, a));
    }
    a.tomado.reset();
    std::vector<int> quedan;
    for (const FichadasSinBorrar& r : LeerSinBorrar(ep.entorno)) quedan.push_back(r.registros);
    std::sort(quedan.begin(), quedan.end());
    if (!caso.dos && caso.acusado && !caso.conservaba) {
      EXPECT_EQ(quedan, std::vector<int>{5}) << "the other line's record stays";
      continue;
    }
    const std::vector<int> esperados = caso.tomaOtro ? std::vector<int>{3, 6} : std::vector<int>{3, 5};
    EXPECT_EQ(quedan, esperados);
    const ConsultaSinBorrar c = ConsultarSinBorrar(ep.entorno, caso.dos ? b : a);
    if (caso.dos) {
      EXPECT_FALSE(c.registro);
    }
    EXPECT_EQ(c.dano, DanoSinBorrar::Ninguno);
    const auto suelto = std::find_if(c.otros.begin(), c.otros.end(), [](const auto& r) { return r.registros == 3; });
    ASSERT_NE(suelto, c.otros.end());
    EXPECT_TRUE(suelto->suelto);
    EXPECT_TRUE(suelto->linea.empty());
    EXPECT_EQ(suelto->sueltoDe, kL1);
    EXPECT_FALSE(suelto->sueltoDesde.empty());
    if (!caso.dos) continue;
    const ConsultaSinBorrar propia = ConsultarSinBorrar(ep.entorno, a);
    EXPECT_EQ(propia.registro.has_value(), caso.tomaOtro) << "only the record the clock took is its own";

    // Loose as its clock showed none of the punches it had acknowledged the
    // erase of, it most likely was that clock's own: it goes once the other
    // clock shows none of them either. Otherwise it may be a clock's away
    // with its memory whole, or some other clock's: it stays.
    const bool visto = caso.acusado && !caso.tomaOtro && !caso.conservaba;
    EXPECT_EQ(suelto->vistoPor, visto ? std::vector<std::string>{kL1} : std::vector<std::string>{});
    ASSERT_TRUE(NoLasTieneSinBorrar(ep.entorno, b, {ClaveSinBorrar(*suelto)}));
    const std::vector<FichadasSinBorrar> despues = LeerSinBorrar(ep.entorno);
    EXPECT_EQ(std::count_if(despues.begin(), despues.end(), [](const auto& r) { return r.registros == 3; }),
              visto ? 0 : 1);
  }
}

// The serial's file is lost while the list names it: the first clock of
// the serial to save leaves each other clock that may report it a word that
// its record may be missing, said at its next read and gone with its save.
TEST(RegistroSinBorrar, a_lost_file_is_said_by_each_clock_of_the_serial_whichever_saves_first) {
  EntornoPrueba ep;
  const RelojSinBorrar a = RelojDe(kL1, {kL2}), b = RelojDe(kL2, {kL1});
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, a, Registro("00888", 3)));
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, b, Registro("00888", 4)));
  std::filesystem::remove(ep.entorno.Archivo(ArchivoSinBorrar("00888")));
  for (const RelojSinBorrar& r : {a, b}) EXPECT_EQ(ConsultarSinBorrar(ep.entorno, r).dano, DanoSinBorrar::Falta);
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, a, Registro("00888", 5)));
  EXPECT_EQ(ConsultarSinBorrar(ep.entorno, a).dano, DanoSinBorrar::Ninguno);
  EXPECT_EQ(ConsultarSinBorrar(ep.entorno, b).dano, DanoSinBorrar::Falta);
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, b, Registro("00888", 6)));
  EXPECT_EQ(ConsultarSinBorrar(ep.entorno, b).dano, DanoSinBorrar::Ninguno);
  EXPECT_EQ(ConsultarSinBorrar(ep.entorno, b).registro.value_or(FichadasSinBorrar{}).registros, 6);
  EXPECT_EQ(ConsultarSinBorrar(ep.entorno, a).registro.value_or(FichadasSinBorrar{}).registros, 5);
}

TEST(RegistroSinBorrar, an_append_is_known_as_made_by_the_bytes_after_the_length_it_was_announced_at) {
  EntornoPrueba ep;
  const auto archivo = ep.entorno.Archivo("a.txt");
  ep.Escribir("a.txt", "antes\r\nnuevo\r\ndespues\r\n");
  AgregadoAnunciado a{archivo.string(), 7, 7, ResumenBytes("nuevo\r\n")};
  EXPECT_TRUE(AgregadoHecho(a));
  a.desde = 0;
  EXPECT_FALSE(AgregadoHecho(a));
  a.desde = 20;
  EXPECT_FALSE(AgregadoHecho(a)) << "the file ends before";
  std::filesystem::remove(archivo);
  a.desde = 7;
  EXPECT_FALSE(AgregadoHecho(a));
}

}  // namespace
}  // namespace vw
