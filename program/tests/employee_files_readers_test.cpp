// One employee file read by each of its readers: the master data's
// employee table, the employee-linked card list and the present-now list.
// The program writes it in the system's encoding; a person may save it in
// UTF-8, with or without a byte-order mark, as the manual allows. Every
// reader sees the same cards, names and schedules whichever way it was
// saved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "masterdata/legajo.h"
#include "core/shell_state.h"
#include "core/texts/tabla_textos.h"
#include "lists/employee_list_editor.h"
#include "masterdata/master_data.h"
#include "platform/cp1252.h"
#include "platform/testing/entorno_prueba.h"
#include "reports/present_now.h"

namespace vw {
namespace {

// Two employees as the employee editor writes them: accented names (two
// bytes each in UTF-8, which would move every later column), a schedule.
const Legajo kPerez{"P\xE9rez Juan", "501", "123", "ADM"};
const Legajo kMunoz{"MU\xD1OZ ANA", "502", "4567", ""};
// The schedule file's line of code ADM (its characters 31-40).
const std::string kHorarioAdm = "Administracion" + std::string(16, ' ') + "ADM" + std::string(7, ' ') + "0800";

struct Guardado {
  const char* como;
  std::string contenido;
};

std::vector<Guardado> Guardados() {
  const std::string cp1252 = LineaLegajo(kPerez) + "\r\n" + LineaLegajo(kMunoz) + "\r\n";
  return {{"Windows-1252", cp1252},
          {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + Utf8DeWin1252(cp1252)},
          {"UTF-8 without a byte-order mark", Utf8DeWin1252(cp1252)}};
}

TEST(EmployeeFilesReaders, every_reader_takes_the_same_employees_from_either_encoding) {
  for (const Guardado& g : Guardados()) {
    SCOPED_TRACE(g.como);
    EntornoPrueba p;
    p.Escribir("Emples00.TXT", g.contenido);
    p.Escribir("Horarios.Txt", kHorarioAdm + "\r\n");

    // The master data: the current company's table, sorted by name.
    DatosMaestros d;
    d.actual.EmpresaArchivoLegajos = "Emples00.TXT";
    ASSERT_EQ(CargarLegajos(d, p.entorno.carpeta), EstadoArchivoLegajos::Ok);
    EXPECT_EQ(d.legajos.Filas(), (std::vector<Legajo>{kMunoz, kPerez}));

    // The employee-linked card list: every employee in file order; the
    // marked ones' cards are what the list holds.
    TablaTextos textos;
    CargarTextosFijos(textos);
    CargarEspanol(textos);
    EditorListaLegajos e(p.entorno, textos, kIdiomaEspanol);
    e.Iniciar("");
    ASSERT_EQ(e.Filas().size(), 2u);
    EXPECT_EQ(e.Filas()[0].tarjeta, 123u);
    EXPECT_EQ(e.Filas()[0].nombre, kPerez.Nombre);
    EXPECT_EQ(e.Filas()[1].tarjeta, 4567u);
    EXPECT_EQ(e.Filas()[1].nombre, kMunoz.Nombre);
    e.Marcar(0);
    e.Marcar(1);
    p.dialogos.archivos.push_back(p.entorno.Archivo("legajos.hab").string());
    e.Guardar();
    EXPECT_EQ(p.Leer("legajos.hab"), "00000123\r\n00004567\r\n");

    // The present-now list: card, name and the employee's schedule.
    const std::vector<FilaPresente> filas = CargarTodosLosLegajos(p.entorno.carpeta);
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].tarjeta, "4567");
    EXPECT_EQ(filas[0].nombre, kMunoz.Nombre);
    EXPECT_EQ(filas[0].horario, "");
    EXPECT_EQ(filas[1].tarjeta, "123");
    EXPECT_EQ(filas[1].nombre, kPerez.Nombre);
    EXPECT_EQ(filas[1].horario, kHorarioAdm);
  }
}

}  // namespace
}  // namespace vw
