// The administration window's lists and the changes made to a person on
// disk from them, without the window.
#include "fingerprint/person_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "fingerprint/module_parameters.h"
#include "fingerprint/names_file.h"
#include "fingerprint/tests/template_fixture.h"
#include "platform/runtime.h"
#include "platform/testing/entorno_prueba.h"

namespace vw::huella {
namespace {

struct Disco {
  EntornoPrueba t;
  ArchivosHuella a{t.temporal.Ruta()};
  const std::filesystem::path& carpeta() { return t.entorno.carpeta; }
  IdeEnMemoria Leida(int64_t ide) {
    IdeEnMemoria p;
    CargarPersona(a, ide, p);
    return p;
  }
};

TEST(PersonLists, the_lists_go_by_id_and_take_the_names_file_names) {
  Disco d;
  ASSERT_TRUE(GuardarEnArchivoDeNombres(d.carpeta(), "Gomez Ana", 7));
  ListaModulo modulo;
  modulo.leida = true;
  modulo.usuarios = {{9, 1}, {7, 3}};
  const auto m = FilasListaModulo(modulo, d.carpeta());
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].ide, 7);
  EXPECT_EQ(m[0].nombre, "Gomez Ana");
  EXPECT_EQ(m[0].cantidad, 3);
  EXPECT_EQ(m[1].ide, 9);
  EXPECT_EQ(m[1].nombre, "");

  ASSERT_TRUE(d.a.GuardarIdeEnDisco(9, Persona(2, 9, "RUIZ")));
  ASSERT_TRUE(d.a.GuardarIdeEnDisco(7, Persona(1, 7)));
  const auto disco = FilasListaDisco(d.a, d.carpeta());
  ASSERT_EQ(disco.size(), 2u);
  EXPECT_EQ(disco[0].nombre, "Gomez Ana");  // the names file's, over the file's own
  EXPECT_EQ(disco[1].nombre, "RUIZ");
  EXPECT_EQ(disco[1].cantidad, 2);
}

TEST(PersonLists, a_persons_templates_show_finger_and_quality) {
  IdeEnMemoria p = Persona(3, 5);
  p.Dedos = "9x";  // the third template has no finger digit at all
  const auto filas = TemplatesDePersona(p);
  ASSERT_EQ(filas.size(), 3u);
  EXPECT_EQ(filas[0].numero, 1);
  EXPECT_EQ(filas[0].dedo, NombresDedos()[9]);
  EXPECT_EQ(filas[0].calidad, "56");
  EXPECT_EQ(filas[1].dedo, "");
  EXPECT_EQ(filas[2].dedo, "");
  EXPECT_EQ(filas[2].calidad, "58");
}

TEST(PersonLists, deleting_templates_keeps_the_others_in_order_on_disk) {
  struct Caso {
    std::vector<int> numeros;
    std::string quedan;  // the templates' letters left
    std::string dedos;
    std::string calidades;
  };
  for (const Caso& c : {Caso{{1, 3}, "b", "1", "57"}, Caso{{3, 1}, "b", "1", "57"}, Caso{{2, 9, 0}, "ac", "02", "5658"},
                        Caso{{9}, "abc", "012", "565758"}}) {
    SCOPED_TRACE(c.quedan);
    Disco d;
    IdeEnMemoria p = Persona(3, 5);
    ASSERT_TRUE(d.a.GuardarIdeEnDisco(5, p));
    EXPECT_TRUE(BorrarTemplates(d.a, p, c.numeros));
    const IdeEnMemoria leida = d.Leida(5);
    std::string letras;
    for (int k = 0; k < leida.CantidadTemplates(); ++k) letras += leida.Templates[static_cast<std::size_t>(k) * 385];
    EXPECT_EQ(letras, c.quedan);
    EXPECT_EQ(leida.Dedos, c.dedos);
    EXPECT_EQ(leida.Calidades, c.calidades);
    EXPECT_EQ(Val(leida.Cantidad), static_cast<double>(c.quedan.size()));
  }
}

TEST(PersonLists, a_finger_changed_or_a_person_renamed_reaches_the_files) {
  Disco d;
  IdeEnMemoria p = Persona(2, 5);
  ASSERT_TRUE(d.a.GuardarIdeEnDisco(5, p));
  const auto cambio = CambiarDedoDeTemplate(d.a, p, 2, 8);
  ASSERT_TRUE(cambio && *cambio);
  EXPECT_EQ(d.Leida(5).Dedos, "08");
  EXPECT_EQ(p.Dedos, "08");
  EXPECT_FALSE(CambiarDedoDeTemplate(d.a, p, 3, 1));
  EXPECT_FALSE(CambiarDedoDeTemplate(d.a, p, 0, 1));

  // The rename changes the name only: the person's own templates, fingers
  // and qualities stay, in both copies.
  const std::string antes = d.t.Leer("HUELLAS/H0000000005.hul");
  EXPECT_TRUE(RenombrarPersona(d.a, d.carpeta(), 5, "Lopez Eva"));
  const std::string despues = d.t.Leer("HUELLAS/H0000000005.hul");
  EXPECT_EQ(despues.substr(0, 30), NombreDeArchivo("Lopez Eva"));
  EXPECT_EQ(despues.substr(30), antes.substr(30));
  EXPECT_EQ(d.t.Leer("HUELLAS/BACK/H0000000005.hul"), despues);
  const auto nombres = LeerArchivoDeNombres(d.carpeta());
  ASSERT_EQ(nombres.size(), 1u);
  EXPECT_EQ(Trim(nombres[0].nombre), "Lopez Eva");
  // A person without a file is named in the names file only.
  EXPECT_TRUE(RenombrarPersona(d.a, d.carpeta(), 6, "Sin Huellas"));
  EXPECT_FALSE(d.a.Existe(6));
  EXPECT_EQ(LeerArchivoDeNombres(d.carpeta()).size(), 2u);
  // A file that cannot be read whole is not renamed, nor named.
  d.t.Escribir("HUELLAS/H0000000007.hul", "\x01garbag");
  const ResultadoHuellas ilegible = RenombrarPersona(d.a, d.carpeta(), 7, "Siete");
  EXPECT_FALSE(ilegible);
  EXPECT_EQ(ilegible.mensaje, "Archivo H0000000007.hul ilegible: no se puede leer entero y no se renombr\xF3.");
  EXPECT_EQ(d.t.Leer("HUELLAS/H0000000007.hul"), "\x01garbag");
  EXPECT_EQ(LeerArchivoDeNombres(d.carpeta()).size(), 2u);
}

// What the detail of a person shows is what its changes act on: a file
// that no longer holds the templates shown is not changed, and the person
// comes back as the file now is.
TEST(PersonLists, a_change_from_a_persons_detail_needs_the_file_to_hold_what_was_shown) {
  struct Caso {
    const char* nombre;
    std::function<void(Disco&)> despues;  // what happens to the file after it was shown
    std::string mensaje;
    int quedan;  // the templates of the person handed back
  };
  const std::vector<Caso> casos{
      {"a template added",
       [](Disco& d) { ASSERT_TRUE(d.a.GuardarIdeEnDisco(5, Persona(4, 5))); },
       "El archivo H0000000005.hul cambi\xF3 desde que se mostr\xF3: no se modific\xF3. Se muestra como est\xE1 "
       "ahora.",
       4},
      {"the fingers changed",
       [](Disco& d) {
         IdeEnMemoria otra = Persona(3, 5);
         otra.Dedos = "999";
         ASSERT_TRUE(d.a.GuardarIdeEnDisco(5, otra));
       },
       "El archivo H0000000005.hul cambi\xF3 desde que se mostr\xF3: no se modific\xF3. Se muestra como est\xE1 "
       "ahora.",
       3},
      {"the file deleted", [](Disco& d) { ASSERT_TRUE(d.a.EliminarHuellaDisco(5)); },
       "El archivo H0000000005.hul ya no est\xE1 en el disco.", 0},
      {"the file cut", [](Disco& d) { d.t.Escribir("HUELLAS/H0000000005.hul", "PEREZ"); },
       "Archivo H0000000005.hul ilegible: no se puede leer entero y no se modific\xF3.", 0},
  };
  for (const Caso& k : casos) {
    for (int accion = 0; accion < 2; ++accion) {
      Disco d;
      IdeEnMemoria mostrada = Persona(3, 5);
      ASSERT_TRUE(d.a.GuardarIdeEnDisco(5, mostrada));
      k.despues(d);
      const std::string archivo = d.t.Leer("HUELLAS/H0000000005.hul");
      const ResultadoHuellas r =
          accion == 0 ? BorrarTemplates(d.a, mostrada, {1}) : *CambiarDedoDeTemplate(d.a, mostrada, 1, 9);
      EXPECT_FALSE(r) << k.nombre << accion;
      EXPECT_EQ(r.mensaje, k.mensaje) << k.nombre << accion;
      EXPECT_EQ(d.t.Leer("HUELLAS/H0000000005.hul"), archivo) << k.nombre << accion;
      EXPECT_EQ(mostrada.Ide, 5) << k.nombre << accion;
      EXPECT_EQ(mostrada.CantidadTemplates(), k.quedan) << k.nombre << accion;
    }
  }
  // A rename of the person meanwhile is no change to what was shown, and
  // the name it gave stays.
  Disco d;
  IdeEnMemoria mostrada = Persona(3, 5);
  ASSERT_TRUE(d.a.GuardarIdeEnDisco(5, mostrada));
  ASSERT_TRUE(RenombrarPersona(d.a, d.carpeta(), 5, "Lopez Eva"));
  EXPECT_TRUE(BorrarTemplates(d.a, mostrada, {2}));
  const IdeEnMemoria leida = d.Leida(5);
  EXPECT_EQ(leida.Nombre, NombreDeArchivo("Lopez Eva"));
  EXPECT_EQ(leida.Dedos, "02");
  EXPECT_EQ(mostrada.Dedos, "02");
}

TEST(ModuleParameterTable, an_item_chosen_or_a_terminal_typed_changes_its_row_only) {
  const DefinicionParametro& lista = *std::find_if(ParametrosModulo().begin(), ParametrosModulo().end(),
                                                   [](const DefinicionParametro& d) { return !d.items.empty(); });
  std::vector<FilaParametro> tabla = {{kParametroTerminal, 1}, {lista.id, 0}};
  ElegirItem(tabla, lista.id, 1);
  EXPECT_EQ(tabla[1].valor, ValorDeItem(lista, 1));
  ElegirItem(tabla, lista.id, static_cast<int>(lista.items.size()));  // no such item
  ElegirItem(tabla, lista.id, -1);
  EXPECT_EQ(tabla[1].valor, ValorDeItem(lista, 1));
  struct Caso {
    const char* texto;
    uint32_t valor;
  };
  for (const Caso& c : {Caso{"12", 12}, Caso{"-3", 0}, Caso{"abc", 0}, Caso{"99999999999", 4294967295u}}) {
    EscribirTerminal(tabla, c.texto);
    EXPECT_EQ(tabla[0].valor, c.valor) << c.texto;
  }
  EXPECT_EQ(tabla[1].valor, ValorDeItem(lista, 1));
}

}  // namespace
}  // namespace vw::huella
