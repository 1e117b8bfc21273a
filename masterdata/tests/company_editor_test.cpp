/*
 * Exercises adding, deleting, editing and applying companies against a temporary program folder
 * with scripted answers. Each test starts from three companies loaded from a table, queues the
 * replies, runs an operation through Fin to get its result, then checks the list in memory, the
 * files on disk or the questions asked. Replies are consumed in order, so they must be queued
 * before the operation that needs them. Changes reach the table only through AplicarEmpresas.
 */
#include <gtest/gtest.h>

#include "masterdata/company_editor.h"
#include "masterdata/tests/editor_fixture.h"

namespace vw {
namespace {

// Table entries count from 1 and the companies in memory from 0, so "Uno" is entry 1 and row 0.
// Its file name ends in ".dat" on purpose, for the deletion test.
struct EdicionEmpresas : Edicion {
  ListaFija<kCantidadEmpresas> tabla;
  EdicionEmpresas() {
    tabla.Fijar(1, "Uno\\A\\Emples00.dat");
    tabla.Fijar(2, "Dos\\B\\Emples01.TXT");
    tabla.Fijar(3, "Tres\\C\\Emples02.TXT");
    CargarEmpresas(datos, tabla, textos);
  }
};

TEST(EditorEmpresas, a_new_company_gets_the_first_file_name_no_file_and_no_company_uses) {
  EdicionEmpresas c;
  // Numbers 00 to 02 belong to the loaded companies, 03 and 05 exist on disk (05 in other letter
  // case) and 04 is held only in memory, so 06 is the first one free.
  c.p.Escribir("Emples03.TXT", "");
  c.p.Escribir("EMPLES05.txt", "");
  c.datos.empresas[3] = {"Cuatro", "", "Emples04.TXT"};  // not yet written
  c.Textos({"Cinco", "Calle 1"});
  EXPECT_EQ(Fin<int>([&](auto h) { AgregarEmpresa(c.e, c.vida, h); }), 4);
  EXPECT_EQ(c.datos.empresas[4], (Empresa{"Cinco", "Calle 1", "Emples06.TXT"}));
  // An empty name adds nothing; a backslash is refused and asked again.
  c.Textos({""});
  EXPECT_EQ(Fin<int>([&](auto h) { AgregarEmpresa(c.e, c.vida, h); }), -1);
  // Three replies serve one addition: the refused name, the accepted one, and a Cancel on the
  // second field, which still adds the company with that field empty.
  c.Textos({"Se\\is", "Seis", std::nullopt});
  EXPECT_EQ(Fin<int>([&](auto h) { AgregarEmpresa(c.e, c.vida, h); }), 5);
  EXPECT_EQ(c.datos.empresas[5].Nombre, "Seis");
  EXPECT_EQ(c.datos.empresas[5].Linea2, "");

  AplicarEmpresas(c.e, c.tabla);
  EXPECT_EQ(c.tabla[5], "Cinco\\Calle 1\\Emples06.TXT");
  // The doubled separator is the empty second field; an unused entry is written as two separators
  // with nothing around them.
  EXPECT_EQ(c.tabla[6], "Seis\\\\Emples07.TXT");
  EXPECT_EQ(c.tabla[7], "\\\\");
}

TEST(EditorEmpresas, a_full_list_is_told_and_nothing_is_added) {
  EdicionEmpresas c;
  // A name alone is enough to make a row count as taken.
  for (auto& e : c.datos.empresas) e = {"X", "", ""};
  EXPECT_EQ(Fin<int>([&](auto h) { AgregarEmpresa(c.e, c.vida, h); }), -1);
  EXPECT_EQ(c.Preguntas(), (std::vector<std::string>{"No se pueden registrar m\xE1s de 100 empresas."}));
}

TEST(EditorEmpresas, deleting_asks_with_the_file_s_name_and_never_deletes_a_file_another_company_uses) {
  EdicionEmpresas c;
  c.p.Escribir("Emples00.TXT", "x\r\n");
  c.p.Escribir("Emples00.dat", "viejo\r\n");
  // No to the file question: company, file and rows stay.
  c.Respuestas({Respuesta::Yes, Respuesta::No});
  EXPECT_EQ(false, Fin<bool>([&](auto h) { EliminarEmpresa(c.e, 0, c.vida, h); }));
  EXPECT_EQ(c.datos.empresas[0].Nombre, "Uno");
  EXPECT_TRUE(c.p.Existe("Emples00.TXT"));
  EXPECT_EQ(c.Preguntas()[1],
            "Esta empresa tiene un archivo de empleados asociado. Desea eliminarlo (Emples00.TXT)");

  // Yes to both: the file the employees are in goes, not the ".dat".
  c.Respuestas({Respuesta::Yes, Respuesta::Yes});
  EXPECT_EQ(true, Fin<bool>([&](auto h) { EliminarEmpresa(c.e, 0, c.vida, h); }));
  EXPECT_FALSE(c.p.Existe("Emples00.TXT"));
  EXPECT_TRUE(c.p.Existe("Emples00.dat"));
  // The later rows move up one place, so the steps below find "Dos" in row 0 and "Tres" in row 1.
  EXPECT_EQ(c.datos.empresas[0].Nombre, "Dos");
  EXPECT_EQ(c.datos.empresas[1].Nombre, "Tres");
  EXPECT_TRUE(c.datos.empresas[2].Libre());

  // A file another company shares is kept, and the operator is told.
  c.p.Escribir("Emples01.TXT", "x\r\n");
  // The name differs in letter case and extension but must still count as the same employee file.
  c.datos.empresas[1].ArchivoLegajos = "emples01.dat";
  // One reply is enough because the shared file brings a notice in place of the second question;
  // the company itself is still removed.
  c.Respuestas({Respuesta::Yes});
  EXPECT_EQ(true, Fin<bool>([&](auto h) { EliminarEmpresa(c.e, 0, c.vida, h); }));
  EXPECT_TRUE(c.p.Existe("Emples01.TXT"));
  EXPECT_EQ(c.Preguntas().back(), "El archivo de empleados Emples01.TXT lo usa tambi\xE9n la empresa Tres: no se elimina.");

  // A file name that is not a bare name deletes nothing.
  c.p.Escribir("sub/Emples09.TXT", "x\r\n");
  c.datos.empresas[0].ArchivoLegajos = "sub/Emples09.TXT";
  c.Respuestas({Respuesta::Yes});
  EXPECT_EQ(true, Fin<bool>([&](auto h) { EliminarEmpresa(c.e, 0, c.vida, h); }));
  EXPECT_TRUE(c.p.Existe("sub/Emples09.TXT"));

  // No to the first question changes nothing.
  c.datos.empresas[0] = {"Otra", "", ""};
  c.Respuestas({Respuesta::No});
  EXPECT_EQ(false, Fin<bool>([&](auto h) { EliminarEmpresa(c.e, 0, c.vida, h); }));
  EXPECT_EQ(c.datos.empresas[0].Nombre, "Otra");
}

TEST(EditorEmpresas, deleting_the_second_of_three_and_applying_closes_up_the_entries) {
  EdicionEmpresas c;
  // Emples01.TXT was not created in this folder, so no file question follows the first Yes.
  c.Respuestas({Respuesta::Yes});
  EXPECT_EQ(true, Fin<bool>([&](auto h) { EliminarEmpresa(c.e, 1, c.vida, h); }));
  AplicarEmpresas(c.e, c.tabla);
  // The stored name keeps its ".dat" ending through loading and applying.
  EXPECT_EQ(c.tabla[1], "Uno\\A\\Emples00.dat");
  EXPECT_EQ(c.tabla[2], "Tres\\C\\Emples02.TXT");
  for (int k = 3; k <= kCantidadEmpresas; ++k) EXPECT_EQ(c.tabla[k], "\\\\");

  // An edit cannot empty a cell.
  c.Textos({""});
  EXPECT_EQ(false, Fin<bool>([&](auto h) { EditarEmpresa(c.e, 0, 0, c.vida, h); }));
  c.Textos({"Nuevo nombre"});
  EXPECT_EQ(true, Fin<bool>([&](auto h) { EditarEmpresa(c.e, 0, 0, c.vida, h); }));
  EXPECT_EQ(c.datos.empresas[0].Nombre, "Nuevo nombre");
}

}  // namespace
}  // namespace vw
