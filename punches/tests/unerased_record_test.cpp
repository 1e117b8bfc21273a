// The record of punches saved and not yet erased: its file and how an
// append announced in it is known as made (its use by the capture's road is
// tested with that road).
#include "punches/unerased_record.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"

namespace vw {
namespace {

TEST(RegistroSinBorrar, is_kept_per_clock_for_its_owner_only_and_goes_with_the_last_clock) {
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
  FichadasSinBorrar b;
  b.serie = "_ 9\xF1";  // whatever a clock answers
  b.registros = 1;
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, a));
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, b));
  struct stat st {};
  ASSERT_EQ(::stat(ep.entorno.Archivo(kArchivoSinBorrar).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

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
  EXPECT_TRUE(SinBorrarDe(ep.entorno, b.serie));

  EXPECT_TRUE(OlvidarSinBorrar(ep.entorno, "00123"));
  EXPECT_FALSE(SinBorrarDe(ep.entorno, "00123"));
  EXPECT_TRUE(OlvidarSinBorrar(ep.entorno, b.serie));
  EXPECT_FALSE(ep.Existe(std::string(kArchivoSinBorrar)));

  // A file that is not understood is no record: nothing will be skipped.
  ep.Escribir(std::string(kArchivoSinBorrar), "SinBorrar 1\r\nR 3030313233 x\r\n");
  EXPECT_TRUE(LeerSinBorrar(ep.entorno).empty());
}

// Where a ring read stood is kept with the record, pending code and the
// last record's bytes (any bytes) included; a line of it that is not
// understood makes the record damaged, as any other.
TEST(RegistroSinBorrar, keeps_where_a_ring_read_stood) {
  EntornoPrueba ep;
  FichadasSinBorrar a;
  a.serie = "00321";
  a.quedadas = {{"0123456789ABCDEF", true}};
  a.anillo = AnilloSinBorrar{0xB000, 0xFFE0, 0xB008, 12, 11580, "E1", "", std::string("\x07\x00\x20\x01", 4)};
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, a));
  const auto leido = SinBorrarDe(ep.entorno, "00321");
  ASSERT_TRUE(leido);
  ASSERT_TRUE(leido->anillo);
  EXPECT_EQ(*leido->anillo, *a.anillo);
  EXPECT_EQ(leido->quedadas.size(), 1u);

  auto lineas = LeerLineas(ep.entorno.Archivo(kArchivoSinBorrar));
  ASSERT_TRUE(lineas);
  for (std::string& l : *lineas)
    if (l.rfind("V ", 0) == 0) l.replace(2, 5, "45056 X");
  ASSERT_TRUE(EscribirLineas(ep.entorno.Archivo(kArchivoSinBorrar), *lineas));
  EXPECT_FALSE(SinBorrarDe(ep.entorno, "00321"));
  EXPECT_EQ(ConsultarSinBorrar(ep.entorno, "00321").dano, DanoSinBorrar::Falta);
}

FichadasSinBorrar Registro(const std::string& serie, int registros) {
  FichadasSinBorrar r;
  r.serie = serie;
  r.registros = registros;
  r.resumen = std::string(64, 'A');
  r.enHistorico = registros;
  r.enArchivo = registros;
  return r;
}

// Every way the file can be damaged: the clock whose record is hurt learns
// that its record is missing or damaged (or that the file cannot be read,
// and why); a clock whose record is whole keeps using it.
TEST(RegistroSinBorrar, a_damaged_record_is_known_as_damaged_and_which_clock_it_was) {
  struct Caso {
    const char* nombre;
    std::function<void(EntornoPrueba&, const std::string&)> danar;
    DanoSinBorrar danoPrimero;
    bool segundoSano;
  };
  const auto archivo = std::string(kArchivoSinBorrar);
  auto reemplazar = [](std::string texto, const std::string& de, const std::string& por) {
    const size_t p = texto.find(de);
    return p == std::string::npos ? texto : texto.replace(p, de.size(), por);
  };
  const std::vector<Caso> casos{
      {"truncated in the second record",
       [&](EntornoPrueba& ep, const std::string& t) { ep.Escribir(archivo, t.substr(0, t.size() - 40)); },
       DanoSinBorrar::Ninguno, false},
      {"truncated in the first record",
       [&](EntornoPrueba& ep, const std::string& t) { ep.Escribir(archivo, t.substr(0, 40)); },
       DanoSinBorrar::Falta, false},
      {"a byte flipped in the first record's digest",
       [&](EntornoPrueba& ep, const std::string& t) { ep.Escribir(archivo, reemplazar(t, "41414141", "41414241")); },
       DanoSinBorrar::Falta, true},
      {"its counts edited", [&](EntornoPrueba& ep, const std::string& t) { ep.Escribir(archivo, reemplazar(t, " 8 8 0 0", " 8 5 0 0")); },
       DanoSinBorrar::Falta, true},
      {"a header that is no header", [&](EntornoPrueba& ep, const std::string& t) { ep.Escribir(archivo, "X" + t); },
       DanoSinBorrar::Falta, false},
      {"deleted", [&](EntornoPrueba& ep, const std::string&) { std::filesystem::remove(ep.entorno.Archivo(archivo)); },
       DanoSinBorrar::Falta, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EntornoPrueba ep;
    ASSERT_TRUE(GuardarSinBorrar(ep.entorno, Registro("00123", 8)));
    ASSERT_TRUE(GuardarSinBorrar(ep.entorno, Registro("00456", 2)));
    c.danar(ep, ep.Leer(archivo));
    const ConsultaSinBorrar primero = ConsultarSinBorrar(ep.entorno, "00123");
    EXPECT_EQ(primero.dano, c.danoPrimero);
    EXPECT_EQ(primero.registro.has_value(), c.danoPrimero == DanoSinBorrar::Ninguno);
    const ConsultaSinBorrar segundo = ConsultarSinBorrar(ep.entorno, "00456");
    EXPECT_EQ(segundo.registro.has_value(), c.segundoSano);
    EXPECT_EQ(segundo.dano, c.segundoSano ? DanoSinBorrar::Ninguno : DanoSinBorrar::Falta);
    // A clock that never had a record has none to miss.
    EXPECT_EQ(ConsultarSinBorrar(ep.entorno, "00789").dano, DanoSinBorrar::Ninguno);
    // A new record of the clock replaces what was damaged; the other
    // clock's damage is still known until its own record comes.
    ASSERT_TRUE(GuardarSinBorrar(ep.entorno, Registro("00123", 9)));
    EXPECT_TRUE(ConsultarSinBorrar(ep.entorno, "00123").registro);
    EXPECT_EQ(ConsultarSinBorrar(ep.entorno, "00456").dano, c.segundoSano ? DanoSinBorrar::Ninguno : DanoSinBorrar::Falta);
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
  std::filesystem::remove(ep.entorno.Archivo(kArchivoSinBorrar));
  std::filesystem::create_directory(ep.entorno.Archivo(kArchivoSinBorrar));
  const ConsultaSinBorrar c = ConsultarSinBorrar(ep.entorno, "00123");
  EXPECT_EQ(c.dano, DanoSinBorrar::Ilegible);
  EXPECT_FALSE(c.detalle.empty());
  EXPECT_EQ(ConsultarSinBorrar(ep.entorno, "00789").dano, DanoSinBorrar::Ninguno);
  EXPECT_FALSE(GuardarSinBorrar(ep.entorno, Registro("00123", 9)));
  // Without the list of serials either, any clock's punches may be at risk.
  std::filesystem::remove(ep.entorno.Archivo(kArchivoSeriesSinBorrar));
  EXPECT_EQ(ConsultarSinBorrar(ep.entorno, "00789").dano, DanoSinBorrar::Ilegible);
}

TEST(RegistroSinBorrar, a_file_of_the_first_form_without_digests_is_still_read) {
  EntornoPrueba ep;
  ep.Escribir(std::string(kArchivoSinBorrar), "SinBorrar 1\r\nR 3030313233 2 4142 2 1 2 2\r\nP 6C696E6561\r\n");
  const ConsultaSinBorrar c = ConsultarSinBorrar(ep.entorno, "00123");
  ASSERT_TRUE(c.registro);
  EXPECT_EQ(c.registro->enArchivo, 1);
  EXPECT_EQ(c.registro->perdidasPorQuitar, std::vector<std::string>{"linea"});
  EXPECT_EQ(c.dano, DanoSinBorrar::Ninguno);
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
