// An employee, holiday or schedule file that is there but cannot be read is
// never written over by its editor: the editor's table holds only what was
// typed, and saving it would lose every line of the file. (The files here
// are folders while the program loads them, as root reads any file; they
// are gone by the time the editor saves, so a save would have written.)
#include <gtest/gtest.h>

#include "masterdata/employee_editor.h"
#include "masterdata/holiday_editor.h"
#include "masterdata/master_data.h"
#include "masterdata/messages.h"
#include "masterdata/schedule_editor.h"
#include "masterdata/tests/editor_fixture.h"

namespace vw {
namespace {

struct Ilegibles : Edicion {
  ListaFija<kCantidadEmpresas> empresas;
  // Loads every table with each of the three files unreadable.
  void CargarConArchivosIlegibles() {
    empresas.Fijar(1, "Uno\\A\\Emples00.TXT");
    for (const char* f : {"Emples00.TXT", "Feriados.txt", "Horarios.Txt"})
      std::filesystem::create_directory(p.entorno.Archivo(f));
    CargarDatosMaestros(datos, empresas, textos, p.entorno.carpeta);
    sobrantes = horarios.Cargar(p.entorno.carpeta);
    for (const char* f : {"Emples00.TXT", "Feriados.txt", "Horarios.Txt"})
      std::filesystem::remove(p.entorno.Archivo(f));
  }
  std::string UltimaPregunta() const { return p.dialogos.preguntas.empty() ? "" : p.dialogos.preguntas.back().texto; }
  EdicionHorarios horarios;
  int sobrantes = 0;
};

TEST(ArchivosIlegibles, the_employee_editor_says_so_and_writes_nothing) {
  Ilegibles c;
  c.CargarConArchivosIlegibles();
  EXPECT_EQ(c.datos.estadoLegajos, EstadoArchivoLegajos::Ilegible);
  EditorLegajos editor(c.e);
  c.Textos({"gomez", "77", "77"});
  ASSERT_GT(Fin<int>([&](auto h) { editor.Agregar(h); }).value_or(0), 0);
  EXPECT_FALSE(editor.Aplicar());
  EXPECT_TRUE(editor.Modificado());
  EXPECT_EQ(c.UltimaPregunta(), TextoMaestros(MensajeMaestros::ArchivoIlegible, kIdiomaEspanol, "Emples00.TXT"));
  EXPECT_FALSE(c.p.Existe("Emples00.TXT"));
}

TEST(ArchivosIlegibles, the_holiday_editor_says_so_and_writes_nothing) {
  Ilegibles c;
  c.CargarConArchivosIlegibles();
  EXPECT_TRUE(c.datos.feriadosIlegibles);
  c.Textos({"Navidad"});
  ASSERT_EQ(Fin<bool>([&](auto h) { TomarFechaFeriado(c.e, 1, FechaHora{2024, 12, 25}, c.vida, h); }), true);
  EXPECT_FALSE(AplicarFeriados(c.e));
  EXPECT_EQ(c.UltimaPregunta(), TextoMaestros(MensajeMaestros::ArchivoIlegible, kIdiomaEspanol, "Feriados.txt"));
  EXPECT_FALSE(c.p.Existe("Feriados.txt"));
}

TEST(ArchivosIlegibles, the_schedule_editor_says_so_and_writes_nothing) {
  Ilegibles c;
  c.CargarConArchivosIlegibles();
  EXPECT_TRUE(c.horarios.Ilegible());
  PantallaHorario pantalla = c.horarios.Mostrar();
  pantalla.DescriHorario = "Oficina";
  pantalla.CodeHorario = "OFI";
  pantalla.Horafich[0] = "08:00";
  pantalla.Horafich[1] = "17:00";
  c.Respuestas({Respuesta::Yes});  // should the screen be refused, it is deleted
  const auto a = Fin<EdicionHorarios::Aplicacion>([&](auto h) { c.horarios.Aplicar(c.e, pantalla, h); });
  ASSERT_TRUE(a);
  EXPECT_EQ(a->aplicado, EdicionHorarios::Aplicado::Fallo);
  EXPECT_EQ(c.UltimaPregunta(), TextoMaestros(MensajeMaestros::ArchivoIlegible, kIdiomaEspanol, "Horarios.Txt"));
  EXPECT_FALSE(c.p.Existe("Horarios.Txt"));
}

// A file that is simply missing is no refusal: the first save creates it.
TEST(ArchivosIlegibles, a_missing_file_is_created_by_the_first_save) {
  Ilegibles c;
  c.empresas.Fijar(1, "Uno\\A\\Emples00.TXT");
  CargarDatosMaestros(c.datos, c.empresas, c.textos, c.p.entorno.carpeta);
  EditorLegajos editor(c.e);
  c.Textos({"gomez", "77", "77"});
  ASSERT_GT(Fin<int>([&](auto h) { editor.Agregar(h); }).value_or(0), 0);
  EXPECT_TRUE(editor.Aplicar());
  EXPECT_TRUE(c.p.Existe("Emples00.TXT"));
  c.Textos({"Navidad"});
  ASSERT_EQ(Fin<bool>([&](auto h) { TomarFechaFeriado(c.e, 1, FechaHora{2024, 12, 25}, c.vida, h); }), true);
  EXPECT_TRUE(AplicarFeriados(c.e));
  EXPECT_TRUE(c.p.Existe("Feriados.txt"));
}

}  // namespace
}  // namespace vw
