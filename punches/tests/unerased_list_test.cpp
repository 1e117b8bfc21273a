// The list of the clocks that have a record of punches saved and not yet
// erased: damage to it is known, a list that cannot say whether a clock had
// a record makes that clock's punches "may be written twice", once, and
// a list that cannot be shown whole by its digest is damaged.
#include "punches/unerased_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"
#include "punches/capture_safekeeping.h"
#include "punches/unerased_record.h"

namespace vw {
namespace {

const std::string kLista(kArchivoSeriesSinBorrar);
const std::string kRegistros(kCarpetaSinBorrar);

FichadasSinBorrar Registro(const std::string& serie) {
  FichadasSinBorrar r;
  r.serie = serie;
  r.registros = 4;
  r.resumen = std::string(64, 'A');
  r.enHistorico = 4;
  r.enArchivo = 4;
  return r;
}

// Two clocks with a record, then the records' folder deleted: the list is
// all that says they had one.
void DosRelojesSinRegistros(EntornoPrueba& ep) {
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, Registro("00123")));
  ASSERT_TRUE(GuardarSinBorrar(ep.entorno, Registro("00456")));
  std::filesystem::remove_all(ep.entorno.Archivo(kRegistros));
}

TEST(ListaSinBorrar, a_list_that_cannot_be_read_or_is_damaged_leaves_every_clock_without_a_record_in_doubt) {
  struct Caso {
    const char* nombre;
    std::function<void(EntornoPrueba&)> danar;
    DanoSinBorrar dano;
  };
  auto reescribir = [](EntornoPrueba& ep, const std::function<std::string(std::string)>& cambio) {
    ep.Escribir(kLista, cambio(ep.Leer(kLista)));
  };
  const std::vector<Caso> casos{
      {"replaced by a folder",
       [](EntornoPrueba& ep) {
         std::filesystem::remove(ep.entorno.Archivo(kLista));
         std::filesystem::create_directory(ep.entorno.Archivo(kLista));
       },
       DanoSinBorrar::ListaIlegible},
      {"random bytes",
       [](EntornoPrueba& ep) {
         std::string basura;
         uint32_t x = 4242;
         for (int i = 0; i < 300; ++i) {
           x = x * 1103515245u + 12345u;
           basura += static_cast<char>(x >> 24);
         }
         ep.Escribir(kLista, basura);
       },
       DanoSinBorrar::ListaDanada},
      {"a serial changed", [&](EntornoPrueba& ep) { reescribir(ep, [](std::string t) { return t.replace(t.find("00456"), 5, "00457"); }); },
       DanoSinBorrar::ListaDanada},
      {"its digest's line cut off",
       [&](EntornoPrueba& ep) { reescribir(ep, [](std::string t) { return t.substr(0, t.find("C ")); }); },
       DanoSinBorrar::ListaDanada},
      {"emptied", [](EntornoPrueba& ep) { ep.Escribir(kLista, ""); }, DanoSinBorrar::ListaDanada},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EntornoPrueba ep;
    DosRelojesSinRegistros(ep);
    ASSERT_TRUE(GuardarSinBorrar(ep.entorno, Registro("00999")));  // a whole record is still used
    c.danar(ep);
    for (const char* serie : {"00123", "00456", "00789"}) {
      SCOPED_TRACE(serie);
      const ConsultaSinBorrar q = ConsultarSinBorrar(ep.entorno, serie);
      EXPECT_FALSE(q.registro);
      EXPECT_EQ(q.dano, c.dano);
      EXPECT_EQ(q.detalle.empty(), c.dano == DanoSinBorrar::ListaDanada);
    }
    EXPECT_TRUE(ConsultarSinBorrar(ep.entorno, "00999").registro);
  }
}

TEST(ListaSinBorrar, any_one_byte_changed_is_known) {
  EntornoPrueba ep;
  DosRelojesSinRegistros(ep);
  const std::string sana = ep.Leer(kLista);
  for (size_t i = 0; i < sana.size(); ++i) {
    for (const unsigned char mascara : {0x01, 0x20, 0x80}) {
      std::string t = sana;
      t[i] = static_cast<char>(static_cast<unsigned char>(t[i]) ^ mascara);
      ep.Escribir(kLista, t);
      for (const char* serie : {"00123", "00456"})
        EXPECT_EQ(ConsultarSinBorrar(ep.entorno, serie).dano, DanoSinBorrar::ListaDanada)
            << serie << ", byte " << i << " ^ " << static_cast<int>(mascara);
    }
  }
}

// Each clock is told once: the damaged list is written anew as one that
// says an earlier list was lost, and names the clocks seen since (a record
// made, or the clock erased); once every configured clock has been seen,
// nothing of the loss is left.
TEST(ListaSinBorrar, after_the_damage_each_clock_is_in_doubt_until_it_is_seen_again) {
  for (const bool carpeta : {false, true}) {
    SCOPED_TRACE(carpeta ? "a folder" : "damaged");
    EntornoPrueba ep;
    DosRelojesSinRegistros(ep);
    if (carpeta) {
      std::filesystem::remove(ep.entorno.Archivo(kLista));
      std::filesystem::create_directory(ep.entorno.Archivo(kLista));
    } else {
      ep.Escribir(kLista, "00123\r\n0\x01" "456\r\n");
    }
    const DanoSinBorrar dano = carpeta ? DanoSinBorrar::ListaIlegible : DanoSinBorrar::ListaDanada;
    // The first clock's punches are saved again (told), and it is erased.
    EXPECT_EQ(ConsultarSinBorrar(ep.entorno, "00123").dano, dano);
    ASSERT_TRUE(GuardarSinBorrar(ep.entorno, Registro("00123")));
    EXPECT_TRUE(ConsultarSinBorrar(ep.entorno, "00123").registro);
    EXPECT_EQ(ConsultarSinBorrar(ep.entorno, "00456").dano, dano);
    EXPECT_TRUE(BorradoConfirmado(ep.entorno, "00123"));
    if (carpeta) {
      // A folder cannot be replaced: every session says it, as it is so.
      EXPECT_EQ(ConsultarSinBorrar(ep.entorno, "00123").dano, dano);
      continue;
    }
    EXPECT_EQ(ConsultarSinBorrar(ep.entorno, "00123").dano, DanoSinBorrar::Ninguno);
    const ConsultaSinBorrar otro = ConsultarSinBorrar(ep.entorno, "00456");
    EXPECT_EQ(otro.dano, dano);
    EXPECT_TRUE(otro.detalle.empty());
    // Not every configured clock was seen: the loss stays.
    CerrarListaPerdida(ep.entorno, {"00123", "00456"});
    EXPECT_EQ(ConsultarSinBorrar(ep.entorno, "00456").dano, dano);
    // The second clock turns out to hold no punch.
    SinFichadasEnReloj(ep.entorno, "00456");
    EXPECT_EQ(ConsultarSinBorrar(ep.entorno, "00456").dano, DanoSinBorrar::Ninguno);
    EXPECT_TRUE(ep.Existe(kLista));
    CerrarListaPerdida(ep.entorno, {"00123", "00456"});
    EXPECT_FALSE(ep.Existe(kLista));
    EXPECT_EQ(ConsultarSinBorrar(ep.entorno, "00789").dano, DanoSinBorrar::Ninguno);
  }
}

// With the records' folder gone, a list that cannot be shown whole by its
// digest cannot say that a clock had no record: cut to its first bytes,
// replaced by other text, naming only another clock, or in the form before
// the digest (serials alone). Every clock is told its punches may be
// written twice, once: the list is written anew at the next change.
TEST(ListaSinBorrar, a_list_without_its_digest_cannot_say_a_clock_had_no_record) {
  struct Caso {
    const char* nombre;
    std::function<std::string(const std::string& sana)> texto;
  };
  const std::vector<Caso> casos{
      {"cut to its first bytes", [](const std::string& t) { return t.substr(0, 5); }},
      {"cut within its first line", [](const std::string& t) { return t.substr(0, 12) + "\r\n"; }},
      {"other text", [](const std::string&) { return std::string("hola mundo\r\n"); }},
      {"naming another clock", [](const std::string&) { return std::string("00999\r\n"); }},
      {"the first form", [](const std::string&) { return std::string("00123\r\n00456\r\n"); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EntornoPrueba ep;
    DosRelojesSinRegistros(ep);
    ep.Escribir(kLista, c.texto(ep.Leer(kLista)));
    for (const char* serie : {"00123", "00456", "00789"})
      EXPECT_EQ(ConsultarSinBorrar(ep.entorno, serie).dano, DanoSinBorrar::ListaDanada) << serie;
    // Once a clock is seen again it is told no more; the list is whole again.
    ASSERT_TRUE(GuardarSinBorrar(ep.entorno, Registro("00123")));
    EXPECT_TRUE(ConsultarSinBorrar(ep.entorno, "00123").registro);
    EXPECT_EQ(ConsultarSinBorrar(ep.entorno, "00456").dano, DanoSinBorrar::ListaDanada);
    EXPECT_NE(ep.Leer(kLista).find("SinBorrar lista 2"), std::string::npos);
  }
}

}  // namespace
}  // namespace vw
