// The canteen editors' questions asked from inside a wait on the line (a
// session's): each is put up in a box that holds nobody, so the command
// returns with it open and nothing changed; the answer, when it comes, acts
// on the menu it named, where it is then, and on nothing else.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "canteen/menu_editor.h"
#include "canteen/price_titles.h"
#include "platform/testing/entorno_prueba.h"
#include "platform/testing/question_in_wait.h"

namespace vw {
namespace {

struct EnEspera {
  EntornoPrueba p;
  TablaTextos textos;
  EditorMenus editor{p.entorno, textos, kIdiomaEspanol};
  ValoresAjustes ajustes;
  PanelTitulos titulos{ajustes, textos, p.dialogos};
  std::optional<std::string> fin;  // what the command handed over, as text

  EnEspera() {
    CargarTextosFijos(textos);
    CargarIdioma(textos, kIdiomaEspanol);
    p.Escribir("Comedor.dat", "01  07:00  10:00  DESAYUNO\r\n05  12:00  14:00  ALMUERZO\r\n");
    editor.Cargar();
    ajustes.TitulosComedor.Fijar(1, "General");
    ajustes.CantTitulosComedor = 1;
    titulos.Preparar();
    p.dialogos.retener = true;
    p.dialogos.FijarDentroDeEspera([] { return true; });
  }
  std::function<void(bool)> Anotar() {
    return [this](bool v) { fin = v ? "si" : "no"; };
  }
  // The editor's menus, and the first line of the menus file.
  std::string Menus() const {
    std::string m;
    for (const auto& f : editor.Filas()) m += f.Codigo + " " + f.Descripcion + ";";
    const std::string archivo = p.Leer("Comedor.dat");
    return m + "|" + archivo.substr(0, archivo.find('\r'));
  }
};

using Caso = PreguntaEnEspera<EnEspera>;

struct PreguntaEnEsperaComedor : ::testing::TestWithParam<Caso> {};

TEST_P(PreguntaEnEsperaComedor, the_box_holds_nobody_and_its_answer_acts_on_the_menu_it_named) {
  ComprobarPreguntaEnEspera(GetParam());
}

void Si(EnEspera& t) { t.p.dialogos.Responder(Respuesta::Yes); }
std::function<void(EnEspera&)> Escribe(const char* texto) {
  return [texto](EnEspera& t) { t.p.dialogos.Responder(std::optional<std::string>(texto)); };
}

std::string Menus(const EnEspera& t) { return t.Menus(); }
// A new menu's prompts answered up to its end, whose prompt stays open.
void AgregarHastaLaHora(EnEspera& t) {
  t.editor.Agregar([&t](std::optional<int> fila) { t.fin = fila ? std::to_string(*fila) : "nada"; });
  for (const char* e : {"cena", "7", "2000"}) Escribe(e)(t);
}
const std::string kPrimera = "|01  07:00  10:00  DESAYUNO";
const std::string kMenus = "01 DESAYUNO;05 ALMUERZO;" + kPrimera;

INSTANTIATE_TEST_SUITE_P(
    Comedor, PreguntaEnEsperaComedor,
    ::testing::Values(
        Caso{"menu_eliminado", "Preguntar", [](EnEspera& t) { t.editor.Eliminar(1, t.Anotar()); }, {}, Si, "si",
             Menus, kMenus, "01 DESAYUNO;" + kPrimera},
        // The file read again meanwhile, with a menu before it: the one
        // named goes, from where it is then.
        Caso{"menu_movido", "Preguntar", [](EnEspera& t) { t.editor.Eliminar(0, t.Anotar()); },
             [](EnEspera& t) {
               t.p.Escribir("Comedor.dat", "00  06:00  07:00  MATE\r\n01  07:00  10:00  DESAYUNO\r\n");
               t.editor.Cargar();
             },
             Si, "si", Menus, "00 MATE;01 DESAYUNO;|00  06:00  07:00  MATE", "00 MATE;|00  06:00  07:00  MATE"},
        Caso{"celda_editada", "PedirTexto", [](EnEspera& t) { t.editor.Editar(1, kColDescripcion, t.Anotar()); },
             {}, Escribe("cena"), "si", Menus, kMenus, "01 DESAYUNO;05 CENA;" + kPrimera},
        Caso{"celda_de_otra_fila", "PedirTexto",
             [](EnEspera& t) { t.editor.Editar(1, kColDescripcion, t.Anotar()); },
             [](EnEspera& t) {
               t.p.Escribir("Comedor.dat", "01  07:00  10:00  DESAYUNO\r\n07  20:00  22:00  CENA\r\n");
               t.editor.Cargar();
             },
             Escribe("postre"), "no", Menus, "01 DESAYUNO;07 CENA;" + kPrimera, "01 DESAYUNO;07 CENA;" + kPrimera},
        // The last prompt of a new menu left open; its answer adds it.
        Caso{"menu_agregado", "PedirTexto", AgregarHastaLaHora, {}, Escribe("2200"), "2", Menus, kMenus,
             "01 DESAYUNO;05 ALMUERZO;07 CENA;" + kPrimera},
        // The same code given to another menu meanwhile: told, not added.
        Caso{"codigo_tomado_entretanto", "PedirTexto", AgregarHastaLaHora,
             [](EnEspera& t) {
               t.p.Escribir("Comedor.dat", "07  20:00  22:00  MERIENDA\r\n");
               t.editor.Cargar();
             },
             Escribe("2200"), "nada", Menus, "07 MERIENDA;|07  20:00  22:00  MERIENDA",
             "07 MERIENDA;|07  20:00  22:00  MERIENDA"},
        Caso{"cierre_con_cambios", "Preguntar",
             [](EnEspera& t) {
               t.editor.Eliminar(0, [](bool) {});
               Si(t);
               t.editor.Cerrar(t.Anotar());
             },
             {}, Si, "si", Menus, "05 ALMUERZO;" + kPrimera, "05 ALMUERZO;|05  12:00  14:00  ALMUERZO"},
        Caso{"titulos_al_cancelar", "Preguntar",
             [](EnEspera& t) {
               t.titulos.TomarTitulo(1, "Visitas");
               t.titulos.Cancelar([&t](CierrePanel c) {
                 t.fin = (c == CierrePanel::Oculto ? "oculto " : "abierto ") + t.ajustes.TitulosComedor[1];
               });
             },
             {}, Si, "oculto Visitas", Menus, kMenus, kMenus}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace vw
