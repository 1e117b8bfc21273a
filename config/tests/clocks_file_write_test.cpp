/*
 * Checks what a save does to the clocks file and to the table kept in EstadoConfiguracion.
 * GrabarConfiguraciones takes an edited copy of that table and answers with an Accion: file
 * written, deleted or left alone, or the save refused or failed. What the state held before the
 * save matters, so several tests read the file first and then edit a copy. The last tests cover
 * the creation of a first file, and GetConfiguraciones, which reads, repairs old group fields and
 * saves only if it repaired something.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "config/clocks_file.h"
#include "config/default_clocks_file.h"
#include "config/group_repair.h"
#include "config/tests/clocks_file_fixture.h"

namespace vw {
namespace {

using prueba::ConArchivo;
using prueba::LineaReloj;
using Accion = ResultadoGrabacion::Accion;

// Counts what lies directly in the folder by walking to the default-constructed iterator, which is
// the end. A subfolder counts as one entry and is not entered; a folder that cannot be opened
// throws filesystem_error.
int Entradas(const std::filesystem::path& carpeta) {
  return static_cast<int>(std::distance(std::filesystem::directory_iterator(carpeta),
                                        std::filesystem::directory_iterator()));
}

TEST(GrabarConfiguraciones, commits_and_writes_one_crlf_line_per_clock) {
  ConArchivo f;
  TablaRelojes trabajo;
  trabajo[1] = PartirLineaConfiguracion(LineaReloj("00001", "A")).registro;
  // Index 2 stays free. The save must skip the gap without writing a line for it, and the
  // committed table closes it: C goes in at 3 and is found at 2.
  trabajo[3] = PartirLineaConfiguracion(LineaReloj("00003", "C")).registro;

  const ResultadoGrabacion r = GrabarConfiguraciones(f.e, trabajo);

  EXPECT_EQ(r.accion, Accion::Grabado);
  EXPECT_TRUE(r.menusHabilitados);
  EXPECT_EQ(f.e.CantConfig, 2);
  EXPECT_EQ(f.e.ConfiguracionArchivo[2][campo::Ubicacion], "C");
  EXPECT_EQ(f.Archivo(), LineaReloj("00001", "A") + "\r\n" + LineaReloj("00003", "C") + "\r\n");
  EXPECT_EQ(Entradas(f.p.temporal.Ruta()), 1) << "no temporary file left behind";
}

TEST(GrabarConfiguraciones, removing_the_last_clock_deletes_the_file_and_a_new_one_brings_it_back) {
  ConArchivo f;
  f.Archivo(LineaReloj("00001") + "\r\n");
  LeerConfiguraciones(f.e);
  TablaRelojes trabajo = f.e.ConfiguracionArchivo;
  trabajo[1].Vaciar();  // the editor's delete

  ResultadoGrabacion r = GrabarConfiguraciones(f.e, trabajo);
  EXPECT_EQ(r.accion, Accion::Eliminado);
  EXPECT_FALSE(r.menusHabilitados);
  EXPECT_FALSE(f.p.Existe("VornW.cfg"));

  // The saved table is empty and the file is already gone, so this save has nothing to do and must
  // not leave an empty file behind.
  r = GrabarConfiguracionesGuardadas(f.e);  // e.g. at program exit
  EXPECT_EQ(r.accion, Accion::SinCambios);
  EXPECT_FALSE(f.p.Existe("VornW.cfg"));

  trabajo[1] = ConfiguracionNueva();
  r = GrabarConfiguraciones(f.e, trabajo);
  EXPECT_EQ(r.accion, Accion::Grabado);
  EXPECT_TRUE(r.menusHabilitados);
  EXPECT_EQ(f.Archivo(), LineaConfiguracion(ConfiguracionNueva()) + "\r\n");
}

// Lines another program keeps in the file besides the clocks (a note) are
// no clocks to delete the file for: the last clock removed, they stay
// alone; blank lines alone are nothing, and the file goes.
TEST(GrabarConfiguraciones, removing_the_last_clock_keeps_another_program_s_lines) {
  for (const char* otras : {"; relojes del sitio\r\n", "\r\n  \r\n"}) {
    SCOPED_TRACE(otras);
    ConArchivo f;
    f.Archivo(std::string(otras) + LineaReloj("00001") + "\r\n");
    LeerConfiguraciones(f.e);
    TablaRelojes trabajo = f.e.ConfiguracionArchivo;
    trabajo[1].Vaciar();
    // The first character tells the two cases apart: ';' starts the note, while the blank lines
    // start with a carriage return.
    const bool nota = otras[0] == ';';
    EXPECT_EQ(GrabarConfiguraciones(f.e, trabajo).accion, nota ? Accion::Grabado : Accion::Eliminado);
    EXPECT_EQ(f.p.Existe("VornW.cfg"), nota);
    if (nota) {
      EXPECT_EQ(f.Archivo(), otras);
    }
    // Saving the still empty table once more must neither delete the note nor bring back the
    // deleted file.
    EXPECT_EQ(GrabarConfiguracionesGuardadas(f.e).accion, Accion::SinCambios);
  }
}

TEST(GrabarConfiguraciones, an_empty_table_never_filled_does_not_touch_the_file) {
  // The file holds something no reading turned into clocks (here: it was
  // never read). Writing the empty table must not delete it.
  ConArchivo f;
  const std::string contenido = LineaReloj("00001") + "\r\n";
  f.Archivo(contenido);
  const ResultadoGrabacion r = GrabarConfiguraciones(f.e, TablaRelojes{});
  EXPECT_EQ(r.accion, Accion::SinCambios);
  EXPECT_FALSE(r.menusHabilitados);
  EXPECT_EQ(f.Archivo(), contenido);
}

TEST(GrabarConfiguraciones, a_field_that_would_split_its_line_keeps_the_old_file) {
  // The caret separates fields and a line break ends the record. "Planta^Norte" would put "Norte"
  // in field 11 and push the rest one place on; the second value would make two lines of one
  // clock.
  for (const char* ubicacion : {"Planta^Norte", "Planta\r\nNorte"}) {
    ConArchivo f;
    const std::string contenido = LineaReloj("00001") + "\r\n";
    f.Archivo(contenido);
    LeerConfiguraciones(f.e);
    TablaRelojes trabajo = f.e.ConfiguracionArchivo;
    trabajo[1][campo::Ubicacion] = ubicacion;

    const ResultadoGrabacion r = GrabarConfiguraciones(f.e, trabajo);

    EXPECT_EQ(r.accion, Accion::Rechazado);
    EXPECT_FALSE(r.Ok());
    // The message must name the serial of the clock at fault, so the operator can find it among
    // the others.
    EXPECT_NE(r.mensaje.find("00001"), std::string::npos) << r.mensaje;
    EXPECT_TRUE(r.menusHabilitados);
    EXPECT_EQ(f.Archivo(), contenido);
  }
}

// A failed write commits nothing: the program's clocks stay what the file
// holds, for whatever writes the saved table next not to write what the
// operator was told was not saved.
TEST(GrabarConfiguraciones, a_failed_write_is_reported_and_commits_nothing) {
  ConArchivo f;
  // The parent folder does not exist, so the file cannot be written; the save is expected to
  // report that, not to create the folder.
  f.e.ArchivoConfiguracion = f.p.temporal.Ruta() / "no-such-folder" / "VornW.cfg";
  TablaRelojes trabajo;
  trabajo[1] = ConfiguracionNueva();
  const ResultadoGrabacion r = GrabarConfiguraciones(f.e, trabajo);
  EXPECT_EQ(r.accion, Accion::Fallido);
  EXPECT_FALSE(r.mensaje.empty());
  EXPECT_EQ(f.e.CantConfig, 0);
  EXPECT_TRUE(f.e.ConfiguracionArchivo[1].Libre());
  EXPECT_FALSE(r.menusHabilitados);
}

TEST(ArchivoInicial, written_only_when_no_clocks_file_exists) {
  ConArchivo f;
  // The escape \xF3 ends at the "g", which is no hex digit, so it is one single byte. It must
  // reach the file as it is, not turned into UTF-8.
  EXPECT_EQ(CrearArchivoConfiguracionInicial(f.e.ArchivoConfiguracion, "Rel\xF3gio de ponto"),
            ArchivoInicial::Creado);
  EXPECT_EQ(f.Archivo(),
            "_____^1^9600^^VORN.TXT^^^0^0^Rel\xF3gio de ponto^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n");
  LeerConfiguraciones(f.e);
  // The placeholder "_____" is not an empty serial, so the reader counts the initial line as a
  // clock.
  EXPECT_EQ(f.e.CantConfig, 1);

  f.Archivo("anything\r\n");
  EXPECT_EQ(CrearArchivoConfiguracionInicial(f.e.ArchivoConfiguracion, "x"), ArchivoInicial::YaExistia);
  EXPECT_EQ(f.Archivo(), "anything\r\n");
}

TEST(GetConfiguraciones, older_group_fields_become_group_1_and_the_file_is_written) {
  ConArchivo f;
  std::string viejo = LineaReloj("00002", "B");
  // Replaces the three characters "^1^" around field 11, giving it an old folder path. The search
  // includes the start of field 12, because "^1^" alone would first match field 2.
  viejo.replace(viejo.find("^1^3 0"), 3, "^C:\\VIEJO^");
  f.Archivo(LineaReloj("00001", "A") + "\n" + viejo + "\n");

  const ResultadoGetConfiguraciones r = GetConfiguraciones(f.e);

  EXPECT_EQ(r.reparados, 1);
  ASSERT_TRUE(r.grabacion.has_value());
  EXPECT_EQ(r.grabacion->accion, Accion::Grabado);
  EXPECT_EQ(f.e.ConfiguracionArchivo[2][campo::GruposConfiguracion], "1");
  // Both lines went in with LF and come out with CRLF, so the save writes the clock that needed no
  // repair again too.
  EXPECT_EQ(f.Archivo(), LineaReloj("00001", "A") + "\r\n" + LineaReloj("00002", "B") + "\r\n");
}

TEST(GetConfiguraciones, nothing_to_repair_leaves_the_file_as_it_is) {
  ConArchivo f;
  const std::string contenido = LineaReloj("00001", "A") + "\n";  // LF: a rewrite would show
  f.Archivo(contenido);
  const ResultadoGetConfiguraciones r = GetConfiguraciones(f.e);
  EXPECT_EQ(r.reparados, 0);
  // With nothing repaired there is no save result at all, which is not the same as a save that
  // answered SinCambios.
  EXPECT_FALSE(r.grabacion.has_value());
  EXPECT_EQ(f.e.CantConfig, 1);
  EXPECT_EQ(f.Archivo(), contenido);
}

}  // namespace
}  // namespace vw
