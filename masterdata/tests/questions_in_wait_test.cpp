// The master-data editors' questions asked from inside a wait on the line
// (a session's): each is put up in a box that holds nobody, so the command
// returns with it open and nothing changed; the answer, when it comes, acts
// on what the question named, where it is then, and on nothing else.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "masterdata/company_editor.h"
#include "masterdata/employee_editor.h"
#include "masterdata/holiday_editor.h"
#include "masterdata/schedule_editor.h"
#include "masterdata/tests/editor_fixture.h"
#include "platform/testing/question_in_wait.h"

namespace vw {
namespace {

// One set of data for every case: two employees, two holidays and two companies, with the boxes
// held open until Responder is called. The cases differ only in the command they run, what changes
// meanwhile and the answer.
struct EnEspera : Edicion {
  EditorLegajos legajos{e};
  EdicionHorarios horarios;
  // Stays empty until a callback runs, so a dropped answer can be told from one that handed over 0
  // or false.
  std::optional<std::string> fin;  // what the command handed over, as text
  EnEspera() {
    p.dialogos.retener = true;
    // Makes the dialogs believe they are always inside a wait, which is the situation under test.
    p.dialogos.FijarDentroDeEspera([] { return true; });
    datos.actual.EmpresaArchivoLegajos = "Emples00.TXT";
    datos.legajos.Agregar(Legajo{"ACOSTA", "1", "123", "ADM"});
    datos.legajos.Agregar(Legajo{"PEREZ", "2", "456", "ADM"});
    datos.feriados = {{"01/05/2024", "01/05/2024", "Trabajo"}, {"25/12/2024", "25/12/2024", "Navidad"}};
    datos.empresas[0] = Empresa{"Uno", "A", ""};
    datos.empresas[1] = Empresa{"Dos", "B", ""};
    // No Horarios.Txt has been written at this point; the schedule case relies on that to see the
    // file appear.
    horarios.Cargar(p.entorno.carpeta);
  }
  template <typename T>
  std::function<void(T)> Anotar() {
    // A bool becomes 0 or 1 here, so int and bool commands share one text form. The callback holds
    // this, so the object must outlive an open question.
    return [this](T v) { fin = std::to_string(v); };
  }
  std::string Nombres() const {
    std::string n;
    for (const auto& l : datos.legajos.Filas()) n += l.Nombre + ";";
    return n;
  }
  // Shows three rows, the third so that an added or shifted company is seen. A free row has an
  // empty name, hence the trailing semicolon in "Uno;Dos;".
  std::string Empresas() const { return datos.empresas[0].Nombre + ";" + datos.empresas[1].Nombre + ";" + datos.empresas[2].Nombre; }
  std::string Feriados() const {
    std::string n;
    for (const auto& f : datos.feriados) n += f.FechaReal + " " + f.Motivo + ";";
    return n;
  }
};

using Caso = PreguntaEnEspera<EnEspera>;

// Adds nothing to the base; it gives the parameterized cases their suite.
struct PreguntaEnEsperaMaestros : ::testing::TestWithParam<Caso> {};

TEST_P(PreguntaEnEsperaMaestros, the_box_holds_nobody_and_its_answer_acts_on_what_it_named) {
  ComprobarPreguntaEnEspera(GetParam());
}

void Si(EnEspera& t) { t.p.dialogos.Responder(Respuesta::Yes); }
void No(EnEspera& t) { t.p.dialogos.Responder(Respuesta::No); }
// The lambda keeps only the pointer and reads the text when the answer is given, so pass a string
// literal. The explicit optional marks the answer as text and not as a button.
std::function<void(EnEspera&)> Escribe(const char* texto) {
  return [texto](EnEspera& t) { t.p.dialogos.Responder(std::optional<std::string>(texto)); };
}
// Plain functions over the members, to fit the slot of a Caso that reads the state.
std::string Nombres(const EnEspera& t) { return t.Nombres(); }
std::string Empresas(const EnEspera& t) { return t.Empresas(); }
std::string Feriados(const EnEspera& t) { return t.Feriados(); }

// Each Caso gives, in order: its name, the kind of box expected, the command, what changes while
// the box is open (or {}), the answer, the text expected in fin, the function that reads the
// state, that state with the box still open, and the state after the answer. The open state
// already includes the change made meanwhile, so "empleado_de_otra_tabla" shows ROMERO both times:
// the Yes was meant for PEREZ and must not delete whoever took row 2.
INSTANTIATE_TEST_SUITE_P(
    Editores, PreguntaEnEsperaMaestros,
    ::testing::Values(
        Caso{"empleado_eliminado", "Preguntar", [](EnEspera& t) { t.legajos.Eliminar(2, t.Anotar<int>()); }, {},
             Si, "1", Nombres, "ACOSTA;PEREZ;", "ACOSTA;"},
        // Another company's table loaded entretanto: row 2 is someone else.
        Caso{"empleado_de_otra_tabla", "Preguntar", [](EnEspera& t) { t.legajos.Eliminar(2, t.Anotar<int>()); },
             [](EnEspera& t) { t.datos.legajos.Fijar(2, Legajo{"ROMERO", "9", "999", "ADM"}); }, Si, "1", Nombres,
             "ACOSTA;ROMERO;", "ACOSTA;ROMERO;"},
        Caso{"empleado_renombrado", "PedirTexto",
             [](EnEspera& t) { t.legajos.EditarCelda(2, 0, t.Anotar<bool>()); }, {}, Escribe("gomez"), "1", Nombres,
             "ACOSTA;PEREZ;", "ACOSTA;GOMEZ;"},
        Caso{"empleado_cambiado_antes_del_nombre", "PedirTexto",
             [](EnEspera& t) { t.legajos.EditarCelda(2, 0, t.Anotar<bool>()); },
             [](EnEspera& t) { t.datos.legajos.Fijar(2, Legajo{"ROMERO", "9", "999", "ADM"}); }, Escribe("gomez"),
             "0", Nombres, "ACOSTA;ROMERO;", "ACOSTA;ROMERO;"},
        Caso{"empleados_descartados", "Preguntar",
             [](EnEspera& t) {
               // Without the flag Cerrar would not ask. No then rereads the employee file, which
               // was never written here, so the table ends empty.
               t.legajos.FijarModificado(true);
               t.legajos.Cerrar(t.Anotar<bool>());
             },
             {}, No, "1", Nombres, "ACOSTA;PEREZ;", ""},
        // A company inserted before it entretanto: the one named goes, from
        // where it is then.
        Caso{"empresa_movida", "Preguntar",
             [](EnEspera& t) { EliminarEmpresa(t.e, 0, t.vida, t.Anotar<bool>()); },
             [](EnEspera& t) {
               // Copies from the last row backwards so that no company is overwritten before it
               // has moved. Uno goes from index 0 to 1; deleting it there lets Dos slide up from 2
               // to 1 and leaves "Cero;Dos;".
               t.datos.empresas[2] = t.datos.empresas[1];
               t.datos.empresas[1] = t.datos.empresas[0];
               t.datos.empresas[0] = Empresa{"Cero", "", ""};
             },
             Si, "1", Empresas, "Cero;Uno;Dos", "Cero;Dos;"},
        Caso{"empresa_renombrada", "PedirTexto",
             [](EnEspera& t) { EditarEmpresa(t.e, 1, 0, t.vida, t.Anotar<bool>()); }, {}, Escribe("Segunda"), "1",
             Empresas, "Uno;Dos;", "Uno;Segunda;"},
        Caso{"empresa_agregada", "PedirTexto",
             [](EnEspera& t) {
               // The company is stored only once both texts are in: with the second prompt open
               // the list is still "Uno;Dos;". Then Tres takes index 2, the first free row.
               AgregarEmpresa(t.e, t.vida, t.Anotar<int>());
               Escribe("Tres")(t);  // the name; the second line stays open
             },
             {}, Escribe("C"), "2", Empresas, "Uno;Dos;", "Uno;Dos;Tres"},
        Caso{"feriado_movido", "Preguntar", [](EnEspera& t) { EliminarFeriado(t.e, 1, t.vida, t.Anotar<bool>()); },
             [](EnEspera& t) { t.datos.feriados.insert(t.datos.feriados.begin(), {"01/01/2024", "01/01/2024", "Anio"}); },
             Si, "1", Feriados, "01/01/2024 Anio;01/05/2024 Trabajo;25/12/2024 Navidad;",
             "01/01/2024 Anio;25/12/2024 Navidad;"},
        Caso{"feriado_sin_motivo", "PedirTexto",
             [](EnEspera& t) {
               // The new row goes at the end and gets its date before the reason is asked, so the
               // open state shows it there without a reason. The sort waits for the answer, which
               // moves 9 July between the other two.
               const int fila = AgregarFeriado(t.datos.feriados);
               TomarFechaFeriado(t.e, fila, FechaHora{2024, 7, 9}, t.vida, t.Anotar<bool>());
             },
             {}, Escribe("Independencia"), "1", Feriados,
             "01/05/2024 Trabajo;25/12/2024 Navidad;09/07/2024 ;",
             "01/05/2024 Trabajo;09/07/2024 Independencia;25/12/2024 Navidad;"},
        // A refused schedule: Yes blanks the schedule that was on screen.
        Caso{"horario_rechazado", "Preguntar",
             [](EnEspera& t) {
               // Only the description differs from the screen as shown. The state read is whether
               // Horarios.Txt exists: 0 while the question is open, 1 once Yes has led to a write.
               PantallaHorario p = t.horarios.Mostrar();
               p.DescriHorario = "Oficina";
               t.horarios.Aplicar(t.e, p, [&t](const EdicionHorarios::Aplicacion& a) {
                 // The result is an enum, so it is cast to a number to fit fin; the expected text
                 // is built with the same cast.
                 t.fin = std::to_string(static_cast<int>(a.aplicado));
               });
             },
             {}, Si, std::to_string(static_cast<int>(EdicionHorarios::Aplicado::Grabado)),
             [](const EnEspera& t) { return std::to_string(t.p.Existe("Horarios.Txt")); }, "0", "1"}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

// The window went before the answer: the answer is dropped, the table
// stays as it is.
TEST(PreguntaEnEsperaMaestros, an_answer_after_the_asker_went_changes_nothing) {
  EnEspera t;
  // A lifetime of its own instead of t.vida, so it can end while the fixture and the open box live
  // on.
  auto vida = std::make_unique<Vigencia>();
  EliminarFeriado(t.e, 1, *vida, t.Anotar<bool>());
  vida.reset();
  t.p.dialogos.Responder(Respuesta::Yes);
  // The callback was not called at all, not even with false; a Yes that got through would have
  // deleted row 1.
  EXPECT_FALSE(t.fin);
  EXPECT_EQ(t.datos.feriados.size(), 2u);
}

}  // namespace
}  // namespace vw
