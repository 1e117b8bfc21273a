#include <gtest/gtest.h>

#include <functional>

#include "lists/employee_list_editor.h"
#include "lists/multi_list_editor.h"
#include "lists/single_list_editor.h"
#include "lists/tests/lists_fixture.h"

namespace vw {
namespace {

using prueba::Dado;
using prueba::ListasPrueba;

struct UnaTabla : ListasPrueba {
  EditorTablaUnica e{p.entorno, t(), kIdiomaEspanol, TipoLista::Suspendidos};
  std::string Ruta(const std::string& n) { return p.entorno.Archivo(n).string(); }
};

TEST(SingleListEditor, typed_cards_ranges_and_saving) {
  UnaTabla f;
  EXPECT_EQ(f.e.Iniciar(""), EditorLista::Ninguno);
  EXPECT_EQ(f.e.Titulo(), "Archivo de suspendidos");
  EXPECT_FALSE(f.e.Agregar("00123"));
  EXPECT_EQ(f.e.Entrada(0), "         123");
  EXPECT_FALSE(f.e.Agregar("123"));
  EXPECT_TRUE(f.e.Agregar("1234567890123"));  // kept for correction
  EXPECT_FALSE(f.e.Agregar("5-1"));
  EXPECT_FALSE(f.e.Agregar("-5"));
  EXPECT_EQ(f.e.Lista().Valores(), (std::vector<uint64_t>{1, 2, 3, 4, 5, 123}));
  EXPECT_TRUE(f.e.Modificada());
  EXPECT_EQ(f.e.Marco(), "Sin nombre");
  // Save without a name goes to the save dialog.
  f.p.dialogos.archivos.push_back(f.Ruta("nueva.sus"));
  f.e.Guardar();
  EXPECT_FALSE(f.e.Modificada());
  EXPECT_EQ(f.e.Marco(), "nueva.sus");
  EXPECT_EQ(f.p.Leer("nueva.sus"),
            "000000000001\r\n000000000002\r\n000000000003\r\n000000000004\r\n000000000005\r\n000000000123\r\n");
  // Deleting the last entry selects the new last one; the only one leaves none.
  EXPECT_EQ(f.e.Eliminar(5), 4);
  for (int i = 0; i < 4; ++i) f.e.Eliminar(0);
  EXPECT_EQ(f.e.Eliminar(0), std::nullopt);
  EXPECT_FALSE(f.e.EliminarHabilitado());
  // An emptied list saved to its name is a file of length 0.
  f.e.Guardar();
  EXPECT_TRUE(f.p.Existe("nueva.sus"));
  EXPECT_EQ(f.p.Leer("nueva.sus"), "");
}

TEST(SingleListEditor, a_file_with_table_headers_goes_to_the_four_table_editor) {
  UnaTabla f;
  f.p.Escribir("multi.hab", "5\r\n7\r\nT0\r\n9\r\n");
  EXPECT_EQ(f.e.Iniciar("multi.hab"), EditorLista::CuatroTablas);
  EditorTablasMultiples m(f.p.entorno, f.t(), kIdiomaEspanol, TipoLista::Habilitados, DisenoLista::CuatroTablas);
  m.Iniciar("multi.hab");
  EXPECT_EQ(m.Tabla(0).Valores(), (std::vector<uint64_t>{5, 7, 9}));
  EXPECT_EQ(m.Seleccionada(), 0);
  // Accept right after opening writes it back in the four-table layout.
  EXPECT_EQ(Dado<bool>([&](auto d) { m.Aceptar(d); }), true);
  EXPECT_EQ(f.p.Leer("multi.hab"), "T0\r\n0000000005\r\n0000000007\r\n0000000009\r\nT1\r\nT2\r\nT3\r\n");
}

TEST(SingleListEditor, questions_before_new_and_closing) {
  UnaTabla f;
  f.p.Escribir("a.sus", "000000000025\r\n");
  f.e.Iniciar("a.sus");
  f.e.Eliminar(0);
  // New on a modified, emptied list with a name, answered Yes, deletes it.
  f.p.dialogos.respuestas.push_back(Respuesta::Yes);
  f.e.Nuevo();
  EXPECT_FALSE(f.p.Existe("a.sus"));
  EXPECT_TRUE(f.e.Archivo().empty());
  // Closing a modified list: Cancel stays, No closes without saving.
  f.e.Agregar("42");
  auto cerrar = [&] { return Dado<bool>([&](auto d) { f.e.Cerrar(d); }); };
  f.p.dialogos.respuestas.push_back(Respuesta::Cancel);
  EXPECT_EQ(cerrar(), false);
  f.p.dialogos.respuestas.push_back(Respuesta::Yes);
  f.p.dialogos.archivos.push_back(std::nullopt);  // the save dialog cancelled: the list stays
  EXPECT_EQ(cerrar(), false);
  f.p.dialogos.respuestas.push_back(Respuesta::No);
  EXPECT_EQ(cerrar(), true);
  // Save As of an empty list shows 797 and deletes nothing unnamed.
  UnaTabla g;
  g.e.Iniciar("");
  g.e.GuardarComo();
  ASSERT_FALSE(g.p.dialogos.preguntas.empty());
  EXPECT_EQ(g.p.dialogos.preguntas.back().texto, "El archivo no tiene ning\xFAn registro. No se guardar\xE1");
}

TEST(SingleListEditor, a_hand_over_to_the_employee_editor_sets_usalegash) {
  UnaTabla f;
  EditorTablaUnica hab(f.p.entorno, f.t(), kIdiomaEspanol, TipoLista::Habilitados);
  EXPECT_FALSE(hab.RelacionarVisible());
  f.p.Escribir("Emples00.TXT", "       123Perez\r\n");
  EXPECT_TRUE(hab.RelacionarVisible());
  EXPECT_FALSE(f.e.RelacionarVisible());
  EXPECT_FALSE(f.e.MultiplesVisible());
  ValoresAjustes v;
  EXPECT_EQ(Dado<bool>([&](auto d) { hab.Traspasar(EditorLista::Legajos, v, d); }), true);
  EXPECT_TRUE(v.UsaLegaSH);
}

TEST(MultiListEditor, tables_selection_ranges_and_empty_saves) {
  ListasPrueba f;
  EditorTablasMultiples m(f.p.entorno, f.t(), kIdiomaEspanol, TipoLista::Habilitados, DisenoLista::OchoTablas);
  m.Iniciar("");
  EXPECT_FALSE(m.AceptarHabilitado());
  m.Nuevo();
  EXPECT_FALSE(m.Seleccionada());
  EXPECT_FALSE(m.Agregar("42"));
  EXPECT_EQ(m.Seleccionada(), 1);  // the first table of the eight
  m.Seleccionar(3);
  EXPECT_FALSE(m.Agregar("42"));   // a card may stand in several tables
  EXPECT_FALSE(m.Agregar("41-43"));
  EXPECT_EQ(m.Tabla(3).Valores(), (std::vector<uint64_t>{41, 42, 43}));
  EXPECT_EQ(m.Entrada(3, 0), "        41");
  EXPECT_TRUE(m.Agregar("12345678901"));
  // Deleting the last entry of a table disables Eliminar, other tables
  // holding entries or not.
  EXPECT_EQ(m.Eliminar(1, 0), std::nullopt);
  EXPECT_FALSE(m.EliminarHabilitado());
  f.p.dialogos.archivos.push_back(f.p.entorno.Archivo("ocho.hab").string());
  m.Aplicar();
  EXPECT_FALSE(m.Modificada());
  EXPECT_EQ(f.p.Leer("ocho.hab"),
            "T1\r\nT2\r\nT3\r\n0000000041\r\n0000000042\r\n0000000043\r\nT4\r\nT5\r\nT6\r\nT7\r\nT8\r\n");
  // Every table emptied: Apply says 797 and deletes the file. (Eliminar
  // comes back with the next card added.)
  m.Seleccionar(3);
  m.Agregar("44");
  for (int i = 0; i < 4; ++i) m.Eliminar(3, 0);
  EXPECT_TRUE(m.Lista().Vacia());
  m.Aplicar();
  EXPECT_FALSE(f.p.Existe("ocho.hab"));
  EXPECT_EQ(f.p.dialogos.preguntas.back().texto, "El archivo no tiene ning\xFAn registro. No se guardar\xE1");
}

// Both card-list editors save through one rule: a cancelled dialog or a
// write that fails keeps the changes and the name; a write that succeeds
// takes the chosen name.
TEST(CardListEditors, a_save_that_does_not_happen_keeps_the_changes_and_the_name) {
  struct Editor {
    const char* nombre;
    std::function<void(const std::string& archivo)> abrirYCambiar;
    std::function<void()> guardarComo;
    std::function<bool()> modificada;
    std::function<std::string()> archivo;
    std::function<std::string()> marco;
  };
  ListasPrueba f;
  EditorTablaUnica u(f.p.entorno, f.t(), kIdiomaEspanol, TipoLista::Habilitados);
  EditorTablasMultiples m(f.p.entorno, f.t(), kIdiomaEspanol, TipoLista::Habilitados, DisenoLista::CuatroTablas);
  const Editor editores[] = {
      {"single", [&](const std::string& a) { u.Iniciar(a); u.Agregar("77"); }, [&] { u.GuardarComo(); },
       [&] { return u.Modificada(); }, [&] { return u.Archivo(); }, [&] { return u.Marco(); }},
      {"multi", [&](const std::string& a) { m.Iniciar(a); m.Agregar("77"); }, [&] { m.GuardarComo(); },
       [&] { return m.Modificada(); }, [&] { return m.Archivo(); }, [&] { return m.Marco(); }},
  };
  f.p.Escribir("u.hab", "000000000005\r\n");
  f.p.Escribir("m.hab", "T0\r\n0000000005\r\n");
  const std::string sinCarpeta = f.p.entorno.Archivo("no/existe/otra.hab").string();
  for (const Editor& e : editores) {
    SCOPED_TRACE(e.nombre);
    const std::string propio = e.nombre[0] == 's' ? "u.hab" : "m.hab";
    const std::string antes = f.p.Leer(propio);
    e.abrirYCambiar(propio);
    ASSERT_TRUE(e.modificada());
    f.p.dialogos.archivos.push_back(std::nullopt);
    e.guardarComo();
    f.p.dialogos.archivos.push_back(sinCarpeta);
    const std::size_t avisos = f.p.dialogos.preguntas.size();
    e.guardarComo();
    EXPECT_GT(f.p.dialogos.preguntas.size(), avisos);  // the failed write is said
    EXPECT_TRUE(e.modificada());
    EXPECT_EQ(e.archivo(), propio);
    EXPECT_EQ(e.marco(), propio);
    EXPECT_EQ(f.p.Leer(propio), antes);
    f.p.dialogos.archivos.push_back(f.p.entorno.Archivo("copia_" + propio).string());
    e.guardarComo();
    EXPECT_FALSE(e.modificada());
    EXPECT_EQ(e.marco(), "copia_" + propio);
    EXPECT_TRUE(f.p.Existe("copia_" + propio));
    EXPECT_EQ(f.p.Leer(propio), antes);
  }
}

TEST(EmployeeListEditor, marks_follow_the_list_and_the_save_writes_marked_cards) {
  ListasPrueba f;
  f.p.Escribir("Emples00.TXT", "       123Perez Juan\r\n1234567890Gomez Ana\r\n       123Otro con la misma\r\n");
  f.p.Escribir("Emples01.TXT", "       777Ruiz\r\n");
  f.p.Escribir("hab.hab", "00000123\r\n00000999\r\n34567890\r\n");
  EditorListaLegajos e(f.p.entorno, f.t(), kIdiomaEspanol);
  e.Iniciar("hab.hab");
  ASSERT_EQ(e.Filas().size(), 4u);
  EXPECT_TRUE(e.Filas()[0].marca);
  EXPECT_TRUE(e.Filas()[1].marca);  // a ten-digit card known by its last eight
  EXPECT_TRUE(e.Filas()[2].marca);
  EXPECT_FALSE(e.Filas()[3].marca);
  e.Marcar(3);
  e.Ordenar(1);  // names ascending
  e.Ordenar(1);  // then descending
  EXPECT_EQ(e.Filas()[0].nombre, "Ruiz");
  e.Guardar();
  EXPECT_EQ(f.p.Leer("hab.hab"), "00000777\r\n00000123\r\n00000123\r\n34567890\r\n");
  // New keeps the marks and forgets the name; the close question's Cancel
  // keeps the window.
  e.Nuevo();
  EXPECT_TRUE(e.Archivo().empty());
  EXPECT_TRUE(e.Filas()[0].marca);
  e.Marcar(0);
  f.p.dialogos.respuestas.push_back(Respuesta::Cancel);
  EXPECT_EQ(Dado<bool>([&](auto d) { e.Cerrar(d); }), false);
  ValoresAjustes v;
  v.UsaLegaSH = true;
  f.p.dialogos.respuestas.push_back(Respuesta::No);
  EXPECT_EQ(Dado<bool>([&](auto d) { e.Traspasar(EditorLista::TablaUnica, v, d); }), true);
  EXPECT_FALSE(v.UsaLegaSH);
}

}  // namespace
}  // namespace vw
