/*
 * Follows a company from its entry in the settings to the current company and its employee table.
 * An entry is split into name, second line and employee file; CargarEmpresas fills the list and
 * picks the current one, and ElegirEmpresa switches to another and reloads the employees.
 */
#include <gtest/gtest.h>

#include "masterdata/master_data.h"
#include "platform/testing/entorno_prueba.h"

namespace vw {
namespace {

struct Datos {
  EntornoPrueba p;
  TablaTextos textos;
  ListaFija<kCantidadEmpresas> tabla;
  DatosMaestros d;
  // The texts are filled here because CargarEmpresas and CargarDatosMaestros take them as input.
  Datos() {
    CargarTextosFijos(textos);
    CargarEspanol(textos);
  }
};

// Only the first two backslashes separate, so A\B\C\D leaves C\D as the file. Two backslashes
// alone give an entry with three empty fields, which is not the same as no entry.
TEST(Empresas, entries_split_into_three_fields_and_an_entry_without_two_backslashes_is_a_free_row) {
  EXPECT_EQ(PartirEmpresa("ACME\\Ruta 3\\Emples01.dat"), (Empresa{"ACME", "Ruta 3", "Emples01.dat"}));
  EXPECT_EQ(PartirEmpresa("\\\\"), Empresa{});
  EXPECT_EQ(PartirEmpresa("A\\B\\C\\D"), (Empresa{"A", "B", "C\\D"}));
  EXPECT_FALSE(PartirEmpresa("ACME\\Ruta 3").has_value());
  EXPECT_FALSE(PartirEmpresa("").has_value());
  EXPECT_EQ(UnirEmpresa({"ACME", "Ruta 3", "Emples01.TXT"}), "ACME\\Ruta 3\\Emples01.TXT");
}

TEST(Empresas, without_companies_the_default_one_is_current_and_the_others_are_free) {
  for (const bool comoGuardada : {false, true}) {
  SCOPED_TRACE(comoGuardada);
  Datos c;
  // A fresh install's settings file holds every entry as the empty entry.
  if (comoGuardada)
    for (int k = 1; k <= kCantidadEmpresas; ++k) c.tabla.Fijar(k, "\\\\");
  CargarEmpresas(c.d, c.tabla, c.textos);
  EXPECT_EQ(c.d.empresas[0], (Empresa{"Su Empresa S.A.", "Su Direcci\xF3n", "Emples00.dat"}));
  for (int i = 1; i < kCantidadEmpresas; ++i) EXPECT_TRUE(c.d.empresas[static_cast<size_t>(i)].Libre());
  // The list is written back in entry form, free rows included. tabla counts from 1 and empresas
  // from 0, so tabla[1] is empresas[0].
  EXPECT_EQ(c.tabla[1], "Su Empresa S.A.\\Su Direcci\xF3n\\Emples00.dat");
  EXPECT_EQ(c.tabla[100], "\\\\");
  EXPECT_EQ(c.d.actual.EmpresaNombre, "Su Empresa S.A.");
  EXPECT_EQ(c.d.actual.EmpresaLinea2, "Su Direcci\xF3n");
  EXPECT_EQ(c.d.actual.EmpresaArchivoLegajos, "Emples00.dat");
  // The first employee saved has a file to go to.
  c.d.legajos.Agregar({"GOMEZ", "5", "77", "ADM"});
  EXPECT_EQ(GuardarLegajos(c.d, c.p.entorno.carpeta), EstadoArchivoLegajos::Ok);
  EXPECT_TRUE(c.p.Existe("Emples00.TXT"));
  }
}

TEST(Empresas, picking_a_company_loads_its_employees_and_a_company_without_file_has_none) {
  Datos c;
  c.tabla.Fijar(1, "Uno\\A\\Emples00.dat");
  c.tabla.Fijar(2, "Dos\\B\\Emples01.dat");
  // Without backslashes this entry does not split, so the third row is free.
  c.tabla.Fijar(3, "roto");
  c.p.Escribir("Emples01.TXT", LineaLegajo({"GOMEZ", "5", "77", "ADM"}) + "\r\n");
  c.p.Escribir("Horarios.Txt", std::string(30, 'x') + "ADM\r\n");
  c.p.Escribir("Feriados.txt", "01/05/201830/04/2018Trabajo\r\n");
  c.p.Escribir("Anormali.txt", "ENF^SI^Enfermedad\r\n");
  CargarDatosMaestros(c.d, c.tabla, c.textos, c.p.entorno.carpeta);
  EXPECT_EQ(c.d.legajos.CantLegajos(), 0);
  EXPECT_EQ(c.d.estadoLegajos, EstadoArchivoLegajos::SinArchivo);
  EXPECT_TRUE(c.d.empresas[2].Libre());
  EXPECT_EQ(c.d.horarios.Buscar("ADM"), 0);
  // Found by its observed date, 30 April, not by its own date, 1 May.
  EXPECT_NE(BuscarFeriado(c.d.feriados, FechaHora{2018, 4, 30}), nullptr);
  EXPECT_EQ(c.d.anormalidades.registros.size(), 1u);

  EXPECT_EQ(ElegirEmpresa(c.d, 1, c.p.entorno.carpeta), EstadoArchivoLegajos::Ok);
  EXPECT_EQ(c.d.actual.EmpresaNombre, "Dos");
  // Loading replaced the .dat ending with .TXT in the current company's file name.
  EXPECT_EQ(c.d.actual.EmpresaArchivoLegajos, "Emples01.TXT");
  EXPECT_EQ(c.d.empresaMarcada, 1);
  // Cards compare by numeric value, so the leading zeros don't matter.
  const Legajo* gomez = BuscarLegajoPorTarjeta(c.d, "0000000077");
  ASSERT_NE(gomez, nullptr);
  EXPECT_EQ(gomez->Nombre, "GOMEZ");
  EXPECT_EQ(BuscarLegajoPorTarjeta(c.d, "78"), nullptr);

  // A free row is no company: nothing changes.
  ElegirEmpresa(c.d, 2, c.p.entorno.carpeta);
  EXPECT_EQ(c.d.actual.EmpresaNombre, "Dos");
  EXPECT_EQ(c.d.legajos.CantLegajos(), 1);

  // Back to a company without file: the table is emptied.
  ElegirEmpresa(c.d, 0, c.p.entorno.carpeta);
  // Otherwise GOMEZ would still be listed under a company he doesn't belong to.
  EXPECT_EQ(c.d.legajos.CantLegajos(), 0);
}

}  // namespace
}  // namespace vw
