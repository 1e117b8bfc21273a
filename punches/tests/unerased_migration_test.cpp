// The single file of earlier versions carried over to the clocks' own
// files: every whole record exactly, every damage still said for the clock
// it was said for, and a stop in the middle loses nothing.
#include "punches/unerased_migration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"
#include "punches/tests/unerased_record_fixture.h"
#include "punches/unerased_list.h"
#include "punches/unerased_record.h"
#include "punches/unerased_record_file.h"

namespace vw {
namespace {

const std::string kAnterior(kArchivoSinBorrarAnterior);

// A record with every kind of line.
FichadasSinBorrar Registro(const std::string& serie, int registros) {
  FichadasSinBorrar r = RegistroDePrueba(serie, registros);
  r.enArchivo = registros - 1;
  r.etapa = EtapaSinBorrar::Archivo;
  r.hasta = registros;
  r.agregados.push_back({"/tmp/FICHADAS.TXT", 10, 20, "CD"});
  r.perdidasPorQuitar = {"linea perdida"};
  r.quedadas = {{"0123456789ABCDEF", true}, {"FEDCBA9876543210", false}};
  return r;
}

// The single file as earlier versions wrote it, with both clocks listed.
std::string Anterior(EntornoPrueba& ep, const std::vector<FichadasSinBorrar>& registros) {
  std::vector<std::string> lineas{"SinBorrar 2"};
  for (const FichadasSinBorrar& r : registros) {
    const std::vector<std::string> propias = LineasSinBorrar(r);
    lineas.insert(lineas.end(), propias.begin() + 1, propias.end());
    EXPECT_TRUE(ListarSinBorrar(ep.entorno, r.serie, true));
  }
  return UnirLineas(lineas);
}

void Igual(const FichadasSinBorrar& a, const FichadasSinBorrar& b) {
  EXPECT_EQ(LineasSinBorrar(a), LineasSinBorrar(b));
}

TEST(MigracionSinBorrar, every_whole_record_is_carried_over_exactly_and_the_file_goes) {
  EntornoPrueba ep;
  const FichadasSinBorrar a = Registro("00123", 8), b = Registro("_ 9\xF1", 3);
  ep.Escribir(kAnterior, Anterior(ep, {a, b}));
  EXPECT_TRUE(MigrarSinBorrar(ep.entorno));
  EXPECT_FALSE(ep.Existe(kAnterior));
  EXPECT_FALSE(ep.Existe(std::string(kCarpetaSinBorrar) + ".nueva"));
  for (const FichadasSinBorrar& r : {a, b}) {
    const ConsultaSinBorrar c = ConsultarSinBorrar(ep.entorno, r.serie);
    ASSERT_TRUE(c.registro) << r.serie;
    Igual(*c.registro, r);
    EXPECT_EQ(ep.Leer(ArchivoSinBorrar(r.serie)), UnirLineas(LineasSinBorrar(r)));
  }
  EXPECT_NE(ep.Leer("Trace.Txt").find("SinBorrar.dat pasado a la carpeta SinBorrar: 2 registros enteros"),
            std::string::npos);
  EXPECT_TRUE(MigrarSinBorrar(ep.entorno)) << "nothing left to do";
}

// The first form, without digests, is carried over in the form with them.
TEST(MigracionSinBorrar, a_file_of_the_first_form_without_digests_is_still_read) {
  EntornoPrueba ep;
  ep.Escribir(kAnterior, "SinBorrar 1\r\nR 3030313233 2 4142 2 1 2 2\r\nP 6C696E6561\r\n");
  // Read before anything carried it over: it is, then.
  const ConsultaSinBorrar c = ConsultarSinBorrar(ep.entorno, "00123");
  ASSERT_TRUE(c.registro);
  EXPECT_EQ(c.registro->enArchivo, 1);
  EXPECT_EQ(c.registro->perdidasPorQuitar, std::vector<std::string>{"linea"});
  EXPECT_EQ(c.dano, DanoSinBorrar::Ninguno);
  EXPECT_FALSE(ep.Existe(kAnterior));
  EXPECT_EQ(ep.Leer(ArchivoSinBorrar("00123")).substr(0, 11), "SinBorrar 2");
}

// Each way the single file could be damaged is said, after it is carried
// over, to each clock as it was said before: the clock whose record is
// hurt learns that it is missing or damaged; a clock whose record is whole
// keeps using it; a clock that never had one hears nothing.
TEST(MigracionSinBorrar, damage_is_still_said_for_the_clock_it_was_said_for) {
  struct Caso {
    const char* nombre;
    std::function<std::string(std::string)> danar;
    DanoSinBorrar primero, segundo;
    bool sinLista = false;  // the list of serials deleted too
    DanoSinBorrar otro = DanoSinBorrar::Ninguno;  // a clock not listed
  };
  auto reemplazar = [](std::string texto, const std::string& de, const std::string& por) {
    const size_t p = texto.find(de);
    return p == std::string::npos ? texto : texto.replace(p, de.size(), por);
  };
  using D = DanoSinBorrar;
  const std::vector<Caso> casos{
      {"truncated in the second record", [](const std::string& t) { return t.substr(0, t.size() - 40); }, D::Ninguno,
       D::Falta},
      {"truncated in the first record", [](const std::string& t) { return t.substr(0, 40); }, D::Falta, D::Falta},
      {"a byte flipped in the first record's digest",
       [](std::string t) {
         char& c = t[t.find("\nC ") + 3];
         c = c == '0' ? '1' : '0';
         return t;
       },
       D::Falta, D::Ninguno},
      {"the first record's counts edited", [&](const std::string& t) { return reemplazar(t, " 8 7 2 8", " 8 5 2 8"); },
       D::Falta, D::Ninguno},
      {"a header that is no header", [](const std::string& t) { return "X" + t; }, D::Falta, D::Falta},
      {"a line that names no clock", [](const std::string& t) { return t + "basura\r\n"; }, D::Ninguno, D::Ninguno},
      {"a line that names no clock, without the list",
       [](const std::string& t) { return t.substr(0, t.find("R ", 20)) + "basura\r\n"; }, D::Ninguno, D::Falta, true,
       D::Falta},
      {"a header that is no header, without the list", [](const std::string& t) { return "X" + t; }, D::Falta,
       D::Falta, true, D::Falta},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EntornoPrueba ep;
    const std::string sano = Anterior(ep, {Registro("00123", 8), Registro("00456", 2)});
    const std::string danado = c.danar(sano);
    ASSERT_NE(danado, sano);
    ep.Escribir(kAnterior, danado);
    if (c.sinLista) std::filesystem::remove(ep.entorno.Archivo(kArchivoSeriesSinBorrar));
    EXPECT_TRUE(MigrarSinBorrar(ep.entorno));
    EXPECT_FALSE(ep.Existe(kAnterior));
    for (const auto& [serie, dano] : {std::pair{"00123", c.primero}, std::pair{"00456", c.segundo},
                                      std::pair{"00789", c.otro}}) {
      const ConsultaSinBorrar q = ConsultarSinBorrar(ep.entorno, serie);
      EXPECT_EQ(q.dano, dano) << serie;
      EXPECT_EQ(q.registro.has_value(), dano == D::Ninguno && std::string(serie) != "00789") << serie;
    }
    // Once each clock is erased, nothing is kept of it, nor said.
    for (const char* serie : {"00123", "00456"}) EXPECT_TRUE(OlvidarSinBorrar(ep.entorno, serie));
    for (const char* serie : {"00123", "00456", "00789"})
      EXPECT_EQ(ConsultarSinBorrar(ep.entorno, serie).dano, D::Ninguno) << serie;
  }
}

// A single file that cannot be read stays, and is said to each clock that
// may have had a record in it; once it can be read it is carried over.
TEST(MigracionSinBorrar, a_file_that_cannot_be_read_stays_and_is_said_until_it_can) {
  EntornoPrueba ep;
  const FichadasSinBorrar a = Registro("00123", 8);
  const std::string texto = Anterior(ep, {a});
  std::filesystem::create_directory(ep.entorno.Archivo(kAnterior));
  EXPECT_FALSE(MigrarSinBorrar(ep.entorno));
  const ConsultaSinBorrar c = ConsultarSinBorrar(ep.entorno, "00123");
  EXPECT_EQ(c.dano, DanoSinBorrar::Ilegible);
  EXPECT_EQ(c.archivo, kAnterior);
  EXPECT_FALSE(c.detalle.empty());
  EXPECT_EQ(ConsultarSinBorrar(ep.entorno, "00789").dano, DanoSinBorrar::Ninguno);
  // Nothing is written past it: its records would be taken for gone.
  EXPECT_FALSE(GuardarSinBorrar(ep.entorno, Registro("00789", 1)));
  EXPECT_FALSE(ep.Existe(std::string(kCarpetaSinBorrar)));

  std::filesystem::remove(ep.entorno.Archivo(kAnterior));
  ep.Escribir(kAnterior, texto);
  const ConsultaSinBorrar despues = ConsultarSinBorrar(ep.entorno, "00123");
  ASSERT_TRUE(despues.registro);
  Igual(*despues.registro, a);
  EXPECT_FALSE(ep.Existe(kAnterior));
}

// A stop anywhere in the carrying over: a new folder half made is made
// again; a folder put in place before the single file went keeps every
// record, and, since that cannot be told from a single file an earlier
// version wrote after it, each of its clocks says once that its punches
// may be written twice.
TEST(MigracionSinBorrar, a_stop_in_the_middle_loses_nothing_and_is_finished_next_time) {
  const FichadasSinBorrar a = Registro("00123", 8), b = Registro("00456", 2);
  {
    SCOPED_TRACE("a new folder half made");
    EntornoPrueba ep;
    ep.Escribir(kAnterior, Anterior(ep, {a, b}));
    const std::string nueva = std::string(kCarpetaSinBorrar) + ".nueva";
    std::filesystem::create_directory(ep.entorno.Archivo(nueva));
    ep.Escribir(nueva + "/" + NombreSinBorrar("00123"), "SinBorrar 2\r\nR a medias");
    EXPECT_TRUE(MigrarSinBorrar(ep.entorno));
    EXPECT_FALSE(ep.Existe(nueva));
    for (const FichadasSinBorrar& r : {a, b}) {
      const auto leido = SinBorrarDe(ep.entorno, r.serie);
      ASSERT_TRUE(leido) << r.serie;
      Igual(*leido, r);
    }
  }
  {
    SCOPED_TRACE("the folder in place, the single file not gone yet");
    EntornoPrueba ep;
    const std::string texto = Anterior(ep, {a, b});
    ep.Escribir(kAnterior, texto);
    ASSERT_TRUE(MigrarSinBorrar(ep.entorno));
    ep.Escribir(kAnterior, texto);  // as the stop left it
    for (int vez = 0; vez < 2; ++vez) {
      EXPECT_TRUE(MigrarSinBorrar(ep.entorno));
      EXPECT_FALSE(ep.Existe(kAnterior));
      for (const FichadasSinBorrar& r : {a, b}) {
        const ConsultaSinBorrar c = ConsultarSinBorrar(ep.entorno, r.serie);
        ASSERT_TRUE(c.registro) << r.serie;
        EXPECT_EQ(c.registro->registros, r.registros);
        EXPECT_EQ(c.registro->quedadas.size(), r.quedadas.size());
        EXPECT_EQ(c.dano, DanoSinBorrar::VersionAnterior) << r.serie;
      }
      ep.Escribir(kAnterior, texto);  // stopped again, carrying over in place
    }
    // Said once: the clock's next record says nothing of it.
    ASSERT_TRUE(MigrarSinBorrar(ep.entorno));
    ASSERT_TRUE(GuardarSinBorrar(ep.entorno, Registro("00123", 3)));
    EXPECT_EQ(ConsultarSinBorrar(ep.entorno, "00123").dano, DanoSinBorrar::Ninguno);
    EXPECT_EQ(ConsultarSinBorrar(ep.entorno, "00456").dano, DanoSinBorrar::VersionAnterior);
  }
}

// An earlier version run after this one's records (a rolled-back upgrade,
// a task still pointing at it) keeps its own single file: found at a
// start, it was written after the folder's files. Its records take the
// place of those of their clocks; a clock the folder held a record of,
// whatever the single file holds of it, says once that its punches may
// have been written twice by that version; a clock the folder knew nothing
// of takes its record and hears nothing.
TEST(MigracionSinBorrar, a_single_file_written_after_the_folder_takes_the_place_of_its_records) {
  EntornoPrueba ep;
  FichadasSinBorrar antes = Registro("00123", 4);
  antes.linea = "IP^^127.0.0.1:3001";  // as this version writes it: its clock's line
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, antes));
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, Registro("00789", 5)));
  const FichadasSinBorrar despues = Registro("00123", 6), nuevo = Registro("00456", 2);
  ep.Escribir(kAnterior, Anterior(ep, {despues, nuevo}));
  EXPECT_TRUE(MigrarSinBorrar(ep.entorno));
  EXPECT_FALSE(ep.Existe(kAnterior));

  struct Caso {
    const char* serie;
    int registros;
    DanoSinBorrar dano;
  };
  for (const Caso& c : {Caso{"00123", 6, DanoSinBorrar::VersionAnterior}, Caso{"00456", 2, DanoSinBorrar::Ninguno},
                        Caso{"00789", 5, DanoSinBorrar::VersionAnterior}}) {
    SCOPED_TRACE(c.serie);
    RelojSinBorrar reloj(c.serie);
    reloj.linea = "IP^^127.0.0.1:3001";
    const ConsultaSinBorrar q = ConsultarSinBorrar(ep.entorno, reloj);
    ASSERT_TRUE(q.registro);
    EXPECT_EQ(q.registro->registros, c.registros);
    EXPECT_EQ(q.dano, c.dano);
  }
}

}  // namespace
}  // namespace vw
