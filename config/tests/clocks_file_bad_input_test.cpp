// Clocks files that are damaged or that another program wrote: read as far
// as they make sense, never a crash, and never written back with less than
// they held beyond what the format itself drops.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "config/clocks_file.h"
#include "config/tests/clocks_file_fixture.h"
#include "platform/runtime.h"

namespace vw {
namespace {

using prueba::ConArchivo;
using prueba::kFormato;
using prueba::LineaReloj;
using Accion = ResultadoGrabacion::Accion;
using Lector = ResultadoLecturaRelojes (*)(EstadoConfiguracion&);

std::string Lineas(int desde, int hasta) {
  std::string contenido;
  for (int i = desde; i <= hasta; ++i) contenido += LineaReloj(Cero(i, 5), "Reloj " + std::to_string(i)) + "\r\n";
  return contenido;
}

// What an editor's Aplicar does: its table committed and written; it goes
// on from the saved table.
ResultadoGrabacion Grabar(ConArchivo& f, TablaRelojes& trabajo) {
  const ResultadoGrabacion r = GrabarConfiguraciones(f.e, trabajo);
  trabajo = f.e.ConfiguracionArchivo;
  return r;
}

TEST(ArchivoRelojesDanado, a_truncated_last_line_gives_a_clock_with_the_fields_it_has) {
  ConArchivo f;
  TablaRelojes t;
  f.Archivo(LineaReloj("00001", "A") + "\r\n00002^1^96");
  const ResultadoLecturaRelojes r = LeerConfiguraciones(f.e);
  t = f.e.ConfiguracionArchivo;
  ASSERT_EQ(f.e.CantConfig, 2);
  EXPECT_EQ(r.lineas, 2);
  EXPECT_EQ(r.lineasIncompletas, 1);
  const ConfiguracionReloj& cortado = t[2];
  EXPECT_EQ(cortado[campo::Puerto], "1");
  EXPECT_EQ(cortado[campo::Velocidad], "") << "a piece without its caret is no field";
  EXPECT_EQ(cortado[campo::FormatoRegistro], kFormato);

  // Nothing changed: the file stays as it was; after an edit the cut line
  // is written whole.
  EXPECT_EQ(Grabar(f, t).accion, Accion::SinCambios);
  EXPECT_EQ(f.Archivo(), LineaReloj("00001", "A") + "\r\n00002^1^96");
  t[1][campo::Ubicacion] = "B";
  ASSERT_EQ(Grabar(f, t).accion, Accion::Grabado);
  EXPECT_EQ(f.Archivo(), LineaReloj("00001", "B") + "\r\n00002^1^^^^^^^^^^" + kFormato + "^\r\n");
}

TEST(ArchivoRelojesDanado, fields_past_the_twelfth_stay_with_their_clock_through_every_copy) {
  for (Lector leer : {&LeerConfiguraciones, &RecargarConfiguraciones}) {
    ConArchivo f;
    TablaRelojes t;
    const std::string conMas = LineaReloj("00002", "B") + "IPX^10.0.0.9^";
    f.Archivo(LineaReloj("00001", "A") + "\r\n" + conMas + "\r\n" + LineaReloj("00003", "C") + "\r\n");

    const ResultadoLecturaRelojes r = leer(f.e);
    t = f.e.ConfiguracionArchivo;
    EXPECT_EQ(r.lineasConTextoDeMas, 1);
    EXPECT_EQ(t[2][campo::FormatoRegistro], kFormato);

    // The operator deletes clock 1: clock 2 moves up with its extra text.
    t[1].Vaciar();
    ASSERT_EQ(Grabar(f, t).accion, Accion::Grabado);
    EXPECT_EQ(f.Archivo(), conMas + "\r\n" + LineaReloj("00003", "C") + "\r\n");
  }
}

TEST(ArchivoRelojesDanado, a_stray_caret_in_a_field_shifts_the_fields_but_loses_nothing) {
  // "Planta^Norte" as location: fields 11 and 12 get "Norte" and "1", the
  // real field 12 is kept after the twelfth caret.
  const std::string linea = "00001^1^9600^^F.TXT^^^0^0^Planta^Norte^1^" + std::string(kFormato) + "^";
  ConArchivo f;
  TablaRelojes t;
  f.Archivo(linea + "\r\n");

  RecargarConfiguraciones(f.e);
  t = f.e.ConfiguracionArchivo;
  EXPECT_EQ(t[1][campo::GruposConfiguracion], "Norte");
  EXPECT_EQ(t[1][campo::FormatoRegistro], "1");
  t[2] = t[1];
  t[2][campo::NumeroSerie] = "00002";
  ASSERT_EQ(Grabar(f, t).accion, Accion::Grabado);
  EXPECT_EQ(f.Archivo(), linea + "\r\n" + "00002" + linea.substr(5) + "\r\n")
      << "the line comes back as it was";

  // The first reader gives field 12 the default ("1" has no option blank);
  // the layout the line held is still there after it.
  LeerConfiguraciones(f.e);
  t = f.e.ConfiguracionArchivo;
  EXPECT_EQ(t[1][campo::FormatoRegistro], kFormato);
  EXPECT_EQ(t[1].sobrante, std::string(kFormato) + "^");
}

TEST(ArchivoRelojesDanado, very_long_lines_and_stray_bytes_come_back_byte_for_byte) {
  const std::string ubicacion = std::string("Pla\0nta \xFF\x81\x7F\t", 12) + std::string(1 << 20, 'x');
  const std::string contenido = LineaReloj("00001", ubicacion, "F\xD1.TXT") + "\r\n" + LineaReloj("00002") + "\r\n";
  for (Lector leer : {&LeerConfiguraciones, &RecargarConfiguraciones}) {
    ConArchivo f;
    TablaRelojes t;
    f.Archivo(contenido);
    leer(f.e);
    t = f.e.ConfiguracionArchivo;
    ASSERT_EQ(f.e.CantConfig, 2);
    EXPECT_EQ(t[1][campo::Ubicacion], ubicacion);
    t[3] = t[2];
    t[3][campo::NumeroSerie] = "00003";
    ASSERT_EQ(Grabar(f, t).accion, Accion::Grabado);
    EXPECT_EQ(f.Archivo(), contenido + LineaReloj("00003") + "\r\n");
  }
}

TEST(ArchivoRelojesDanado, lines_without_any_field_are_skipped_and_the_rest_is_read) {
  ConArchivo f;
  TablaRelojes t;
  f.Archivo("\r\n\r\ngarbage without carets\r\n" + LineaReloj("00001") + "\r\n\x01\x02\x03\r\n" +
            LineaReloj("00002") + "\r\n\r\n");
  const ResultadoLecturaRelojes r = LeerConfiguraciones(f.e);
  t = f.e.ConfiguracionArchivo;
  EXPECT_EQ(f.e.CantConfig, 2);
  EXPECT_EQ(r.lineasSinReloj, 2);
  EXPECT_EQ(t[2][campo::NumeroSerie], "00002");
}

// Comments, lines without a serial and garbage are no clocks: they come
// back as they were, where they were, when the file is written again; a
// run that changed nothing does not write the file at all.
TEST(ArchivoRelojesDanado, lines_that_are_no_clocks_survive_every_save) {
  const std::string basura(1 << 20, '\x07');
  const std::string cabecera = "# Relojes de la planta\r\n; otra nota\r\n";
  const std::string contenido = cabecera + LineaReloj("00001", "A") + "\r\n" + basura + "\r\n" +
                                LineaReloj("", "libre") + "\r\n" + LineaReloj("00002", "B") +
                                "\r\n# fin\r\n";
  for (Lector leer : {&LeerConfiguraciones, &RecargarConfiguraciones}) {
    ConArchivo f;
    TablaRelojes t;
    f.Archivo(contenido);
    const ResultadoLecturaRelojes r = leer(f.e);
    t = f.e.ConfiguracionArchivo;
    EXPECT_EQ(r.lineasSinReloj, 5);
    ASSERT_EQ(f.e.CantConfig, 2);
    EXPECT_EQ(Grabar(f, t).accion, Accion::SinCambios);
    EXPECT_EQ(f.Archivo(), contenido);

    // An edit outside the program while it runs survives a save that has
    // nothing of its own to write.
    f.Archivo(contenido + LineaReloj("00003", "C") + "\r\n");
    EXPECT_EQ(Grabar(f, t).accion, Accion::SinCambios);
    EXPECT_EQ(f.Archivo(), contenido + LineaReloj("00003", "C") + "\r\n");
    leer(f.e);
    t = f.e.ConfiguracionArchivo;

    // The operator changes the first clock and removes the second: what
    // stood between the clocks stays between those left.
    t[1][campo::Ubicacion] = "A2";
    t[2].Vaciar();
    ASSERT_EQ(Grabar(f, t).accion, Accion::Grabado);
    EXPECT_EQ(f.Archivo(), cabecera + LineaReloj("00001", "A2") + "\r\n" + basura + "\r\n" +
                               LineaReloj("", "libre") + "\r\n# fin\r\n" + LineaReloj("00003", "C") +
                               "\r\n");
    EXPECT_EQ(Grabar(f, t).accion, Accion::SinCambios);
  }
}

// Each kept line stands in front of the clock line that followed it in the
// file (or of the next clock still there), and what followed the last
// clock line stays last; empty lines are kept like comments.
TEST(ArchivoRelojesDanado, comments_and_empty_lines_stay_where_they_stood) {
  const std::string a = LineaReloj("00001", "A") + "\r\n";
  const std::string b = LineaReloj("00002", "B") + "\r\n";
  const std::string c = LineaReloj("00003", "C") + "\r\n";
  const std::string n = LineaReloj("00009", "N") + "\r\n";
  const std::string contenido = "# cabecera\r\n" + a + "\r\n# sobre B\r\n" + b + c + "\r\n# fin\r\n\r\n";
  struct Caso {
    const char* nombre;
    std::vector<int> quitar;  // records the operator removes
    bool agregar;             // and a new clock at the end
    std::string esperado;
  } casos[] = {
      {"a change only", {}, false, contenido},
      {"the first clock removed", {1}, false, "# cabecera\r\n\r\n# sobre B\r\n" + b + c + "\r\n# fin\r\n\r\n"},
      {"the clock after the comments removed", {2}, false,
       "# cabecera\r\n" + a + "\r\n# sobre B\r\n" + c + "\r\n# fin\r\n\r\n"},
      {"the last clock removed", {3}, false, "# cabecera\r\n" + a + "\r\n# sobre B\r\n" + b + "\r\n# fin\r\n\r\n"},
      {"the last two removed, one added", {2, 3}, true,
       "# cabecera\r\n" + a + "\r\n# sobre B\r\n" + n + "\r\n# fin\r\n\r\n"},
      {"a clock added", {}, true, "# cabecera\r\n" + a + "\r\n# sobre B\r\n" + b + c + n + "\r\n# fin\r\n\r\n"},
  };
  for (Lector leer : {&LeerConfiguraciones, &RecargarConfiguraciones}) {
    for (const auto& k : casos) {
      ConArchivo f;
      TablaRelojes t;
      f.Archivo(contenido);
      const ResultadoLecturaRelojes r = leer(f.e);
      t = f.e.ConfiguracionArchivo;
      ASSERT_EQ(f.e.CantConfig, 3);
      EXPECT_EQ(r.lineasSinReloj, 3) << "empty lines are not counted";
      t[1][campo::Tmef] = "5";
      for (int i : k.quitar) t[i].Vaciar();
      if (k.agregar) t[4] = PartirLineaConfiguracion(n.substr(0, n.size() - 2)).registro;
      ASSERT_EQ(Grabar(f, t).accion, Accion::Grabado) << k.nombre;
      std::string esperado = k.esperado;
      if (const size_t p = esperado.find("^0^0^A^"); p != std::string::npos) esperado.replace(p, 7, "^0^5^A^");
      EXPECT_EQ(f.Archivo(), esperado) << k.nombre;
      // Later saves keep them where they are.
      for (const char* grupos : {"3", "1"}) {
        t[1][campo::GruposConfiguracion] = grupos;
        ASSERT_EQ(Grabar(f, t).accion, Accion::Grabado) << k.nombre;
      }
      EXPECT_EQ(f.Archivo(), esperado) << k.nombre;
    }
  }
}

TEST(ArchivoRelojesDanado, a_file_with_no_clock_in_it_is_not_deleted_by_the_next_save) {
  // Start-up reads it, the program ends: the exit's save must leave it.
  for (Lector leer : {&LeerConfiguraciones, &RecargarConfiguraciones}) {
    ConArchivo f;
    TablaRelojes t;
    const std::string contenido = "garbage\r\n^1^9600^\r\n\x00\x00\r\n";
    f.Archivo(contenido);
    leer(f.e);
    t = f.e.ConfiguracionArchivo;
    EXPECT_EQ(f.e.CantConfig, 0);
    const ResultadoGrabacion r = Grabar(f, t);
    EXPECT_EQ(r.accion, Accion::SinCambios);
    EXPECT_FALSE(r.menusHabilitados);
    EXPECT_EQ(f.Archivo(), contenido);
  }
}

TEST(ArchivoRelojesDanado, clocks_past_500_are_reported_and_kept_in_the_file) {
  for (Lector leer : {&LeerConfiguraciones, &RecargarConfiguraciones}) {
    ConArchivo f;
    TablaRelojes t;
    const std::string contenido = Lineas(1, 503);
    f.Archivo(contenido);

    const ResultadoLecturaRelojes r = leer(f.e);
    t = f.e.ConfiguracionArchivo;

    EXPECT_EQ(f.e.CantConfig, kMaxRelojes);
    EXPECT_EQ(r.lineasExcedentes, 3);
    EXPECT_NE(r.mensaje.find("500"), std::string::npos) << r.mensaje;
    EXPECT_EQ(t[500][campo::NumeroSerie], "00500");

    // Left as it is while nothing changed, and after the operator removes a
    // clock the first kept line moves into the table at the next reading.
    ASSERT_EQ(Grabar(f, t).accion, Accion::SinCambios);
    EXPECT_EQ(f.Archivo(), contenido);
    t[10].Vaciar();
    ASSERT_EQ(Grabar(f, t).accion, Accion::Grabado);
    EXPECT_EQ(f.Archivo(), Lineas(1, 9) + Lineas(11, 503));
    const ResultadoLecturaRelojes otra = leer(f.e);
    t = f.e.ConfiguracionArchivo;
    EXPECT_EQ(otra.lineasExcedentes, 2);
    EXPECT_EQ(t[500][campo::NumeroSerie], "00501");
  }
}

TEST(ArchivoRelojesDanado, blank_and_serial_less_lines_do_not_count_towards_500) {
  ConArchivo f;
  TablaRelojes t;
  f.Archivo("\r\n" + LineaReloj("") + "\r\n" + Lineas(1, 500));
  const ResultadoLecturaRelojes r = LeerConfiguraciones(f.e);
  t = f.e.ConfiguracionArchivo;
  EXPECT_EQ(f.e.CantConfig, 500);
  EXPECT_EQ(r.lineasExcedentes, 0);
  EXPECT_TRUE(r.mensaje.empty());
}

TEST(ArchivoRelojesDanado, a_file_that_cannot_be_read_is_neither_replaced_nor_deleted) {
  for (Lector leer : {&LeerConfiguraciones, &RecargarConfiguraciones}) {
    ConArchivo f;
    TablaRelojes t;
    // Something stands at the file's name that cannot be read as a file.
    std::filesystem::create_directory(f.e.ArchivoConfiguracion);
    std::filesystem::create_directory(f.e.ArchivoConfiguracion / "kept");

    const ResultadoLecturaRelojes r = leer(f.e);
    t = f.e.ConfiguracionArchivo;
    EXPECT_TRUE(r.existe);
    EXPECT_FALSE(r.leido);
    EXPECT_FALSE(r.mensaje.empty());

    t[1] = ConfiguracionNueva();  // the editor adds a clock
    const ResultadoGrabacion g = Grabar(f, t);
    EXPECT_EQ(g.accion, Accion::Rechazado);
    EXPECT_FALSE(g.mensaje.empty());
    EXPECT_TRUE(std::filesystem::exists(f.e.ArchivoConfiguracion / "kept"));
  }
}

}  // namespace
}  // namespace vw
