// A clock's count is a claim. Whole runs against the simulator, over two or
// three sessions, counting the punches on the clock and, by card, in the
// history, the daily files and the punch file: a VORN ring that holds more
// than its clock counted (a punch made while the session ran, a count that
// falls short), a count of none while the clock still holds the punches an
// earlier session saved, a clock dated ahead of the PC across midnight, and
// a stop between the erase and the count asked after it. Every punch is
// saved once, or the clock keeps it and the report says why.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "punches/unerased_list.h"
#include "punches/unerased_record.h"
#include "session/session_notes.h"
#include "session/tests/reading_roads.h"
#include "session/tests/session_fixture.h"

namespace vw {
namespace {

using sim::Modelo;
using namespace prueba;

// Sessions until the clock is erased (at most `maximo`); the results.
std::vector<ResultadoEquipo> HastaBorrar(SesionPrueba& p, int maximo = 3) {
  std::vector<ResultadoEquipo> r;
  for (int i = 0; i < maximo; ++i) {
    r.push_back(p.Comunicar());
    if (p.Datos("00321").fichadas.empty()) break;
  }
  return r;
}

// Card 5000 punched at the clock 00321 right after it answers
// `ficharTras`, from the moment the session shows a text that begins with
// `desde` ("": from the session's start); the clock is then given to the
// session.
void FicharDurante(SesionPrueba& p, RelojDePrueba reloj, const std::string& ficharTras, const std::string& desde) {
  auto fichar = [ficharTras](sim::FallasReloj& f) {
    f.ficharTras = ficharTras;
    f.tarjetaFichada = 5000;
  };
  if (desde.empty()) fichar(reloj.c.fallasIniciales);
  p.Relojes({reloj});
  p.vista.alTexto = [&p, desde, fichar, puesto = false](const std::string& t) mutable {
    if (puesto || desde.empty() || t.rfind(desde, 0) != 0) return;
    puesto = true;
    p.sim.CambiarFallas("00321", fichar);
  };
}

// A VORN ring read from memory holding more than the clock counted.
struct Anillo {
  const char* nombre;
  int fichadas;
  std::string cuenta;      // the status count shown; "" the true one
  // A punch made right after the clock answers `ficharTras`, from the
  // moment the session shows a text that begins with `desde` ("": from
  // its start).
  std::string ficharTras;
  std::string desde;
  bool borraTodo;          // the erase takes every record the ring holds
  int nuevas;              // punches made during the first session
};

class AnilloConMas : public ::testing::TestWithParam<Anillo> {};

TEST_P(AnilloConMas, every_record_the_pointers_bound_is_saved_once_before_what_can_erase_it) {
  const Anillo c = GetParam();
  SesionPrueba p;
  p.ajustes.OptiIPMem = true;
  RelojDePrueba reloj = RelojDelCamino(kAnilloVorn, c.fichadas);
  reloj.c.fallasIniciales.cuentaEstado = c.cuenta;
  reloj.c.fallasIniciales.borraTodo = c.borraTodo;
  FicharDurante(p, reloj, c.ficharTras, c.desde);
  const ResultadoEquipo r1 = p.Comunicar();
  p.vista.alTexto = nullptr;
  p.sim.CambiarFallas("00321", [](sim::FallasReloj& f) { f.cuentaEstado.clear(); });
  EXPECT_TRUE(r1.borrado) << TextoNota(r1.motivo, 0);
  if (!c.cuenta.empty() || c.desde != "Borrado de") {
    EXPECT_TRUE(TieneAviso(r1, Nota::AnilloConMasRegistros) || TieneAviso(r1, Nota::FichadasDuranteLectura));
  }
  HastaBorrar(p);
  const Conteo n = Contar(p, kAnilloVorn);
  EXPECT_EQ(n.enReloj, 0u);
  CadaUnaUnaVez(n, static_cast<size_t>(c.fichadas + c.nuevas));
  EXPECT_FALSE(SinBorrarDe(p.ep.entorno, "00321").has_value());
}

// The dialogue asks the status ("B") and then reads the ring's pointers
// (at 0x900C, "9900C"); the erase step reads them again before the erase.
INSTANTIATE_TEST_SUITE_P(
    Casos, AnilloConMas,
    ::testing::Values(
        Anillo{"fichada_entre_estado_y_punteros", 40, "", "B", "Inicializaci", false, 1},
        Anillo{"fichada_entre_estado_y_punteros_borra_todo", 40, "", "B", "Inicializaci", true, 1},
        Anillo{"fichada_durante_la_lectura", 40, "", "9900C", "", false, 1},
        Anillo{"fichada_durante_la_lectura_borra_todo", 40, "", "9900C", "", true, 1},
        Anillo{"fichada_antes_del_borrado", 40, "", "9900C", "Borrado de", false, 1},
        Anillo{"fichada_antes_del_borrado_borra_todo", 40, "", "9900C", "Borrado de", true, 1},
        Anillo{"cuenta_menor", 45, "0020", "", "", false, 0},
        Anillo{"cuenta_menor_borra_todo", 45, "0020", "", "", true, 0},
        Anillo{"cuenta_una_menor_borra_todo", 45, "0044", "", "", true, 0},
        Anillo{"cuenta_cero", 45, "0000", "", "", true, 0}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The status counts none while the clock still holds the 40 punches an
// earlier session saved (its erase went unanswered): nothing is read, and
// the record of what was saved stays, so the session after it, with a count
// that adds up, writes none of them again. (A VORN ring read from memory
// is read as far as its pointers go, whatever the count: AnilloConMas.)
TEST(CuentaCero, at_the_opening_keeps_the_record_of_punches_saved) {
  for (const Camino& c : {kRegistros, kRegistrosVorn}) {
    SCOPED_TRACE(c.nombre);
    SesionPrueba p;
    p.ajustes.OptiIPMem = c.anillo;
    p.Relojes({RelojDelCamino(c, 40)});
    p.vista.alTexto = [&p](const std::string& t) {
      if (t.rfind("Borrado de", 0) == 0) p.sim.CambiarFallas("00321", [](sim::FallasReloj& f) { f.silencio = 1; });
    };
    p.Comunicar();
    p.vista.alTexto = nullptr;
    ASSERT_EQ(p.Datos("00321").fichadas.size(), 40u);
    ASSERT_TRUE(SinBorrarDe(p.ep.entorno, "00321").has_value());

    p.sim.CambiarFallas("00321", [](sim::FallasReloj& f) { f.cuentaEstado = "0000"; });
    p.Comunicar();
    EXPECT_TRUE(SinBorrarDe(p.ep.entorno, "00321").has_value());
    p.sim.CambiarFallas("00321", [](sim::FallasReloj& f) { f.cuentaEstado.clear(); });
    HastaBorrar(p);
    const Conteo n = Contar(p, c);
    EXPECT_EQ(n.enReloj, 0u);
    CadaUnaUnaVez(n, 40);
  }
}

// The clock erases only what it saw acknowledged; the PC's ACK of the last
// record (or of a ring read) is lost, so the clock keeps that punch, and
// the count asked after the erase says none. The record of what was saved
// stays: the next session writes none of them again.
TEST(CuentaCero, after_the_erase_keeps_the_record_of_punches_saved) {
  struct Caso {
    Camino camino;
    int fichadas;
    std::string desde;
    int perdida;
  };
  for (const Caso& c : {Caso{kRegistros, 40, "0", 81}, Caso{kRegistrosVorn, 40, "0", 81},
                        Caso{kAnilloVorn, 60, "9B03C", 3}}) {
    SCOPED_TRACE(c.camino.nombre);
    SesionPrueba p;
    p.ajustes.OptiIPMem = c.camino.anillo;
    RelojDePrueba reloj = RelojDelCamino(c.camino, c.fichadas);
    reloj.c.fallasIniciales.borraAcusadas = true;
    reloj.c.fallasIniciales.perderDesde = c.desde;
    reloj.c.fallasIniciales.perderNumeros = {c.perdida};
    reloj.c.fallasIniciales.cuentaTrasBorrado = "0000";
    p.Relojes({reloj});
    const ResultadoEquipo r1 = p.Comunicar();
    EXPECT_TRUE(r1.borrado) << TextoNota(r1.motivo, 0);
    ASSERT_GT(p.Datos("00321").fichadas.size(), 0u);
    EXPECT_TRUE(SinBorrarDe(p.ep.entorno, "00321").has_value());

    HastaBorrar(p);
    const Conteo n = Contar(p, c.camino);
    EXPECT_EQ(n.enReloj, 0u);
    CadaUnaUnaVez(n, static_cast<size_t>(c.fichadas));
  }
}

// The clock's date is a few minutes ahead of the PC's, across midnight
// (clock 15/12 00:01, PC 14/12 23:58). It erases everything it holds, and
// the card of its last punch, made in that minute, is read again right
// after the erase: a real double punch. It is no punch saved, whatever the
// PC's date makes of the year: it is written at the next session.
TEST(RelojAdelantado, a_real_double_punch_right_after_the_erase_is_written) {
  for (const Camino& c : {kRegistros, kRegistrosVorn, kAnilloVorn}) {
    SCOPED_TRACE(c.nombre);
    SesionPrueba p;
    p.ep.tiempo.FijarFechaHora(FechaHora{2024, 12, 14, 23, 58, 0});
    p.ajustes.OptiIPMem = c.anillo;
    std::vector<sim::Fichada> f = FichadasDelCamino(c, 5);
    f.push_back(Fichada(1100, 2024, 12, 15, 0, 1));
    RelojDePrueba reloj = Reloj(c.modelo, "00321", f);
    reloj.c.hora = FechaHora{2024, 12, 15, 0, 1, 0};
    reloj.c.fallasIniciales.borraTodo = true;
    reloj.c.fallasIniciales.ficharTras = "2";
    p.Relojes({reloj});
    const ResultadoEquipo r1 = p.Comunicar();
    EXPECT_TRUE(r1.borrado) << TextoNota(r1.motivo, 0);
    ASSERT_EQ(p.Datos("00321").fichadas.size(), 1u);

    HastaBorrar(p);
    const Conteo n = Contar(p, c);
    EXPECT_EQ(n.enReloj, 0u);
    CadaUnaUnaVez(n, 6, {{1100, 2}});
  }
}

// A clock three minutes ahead of the PC, set to the PC's time at the end of
// the session: its last punch (card 1039, the minute before the read) is
// saved, the clock erases what it counted and goes back three minutes, and
// when it reaches that minute again the same card punches with the same
// code. That punch is no punch saved: the next session writes it, and the
// report says it may be one written twice (not behind a module, whose
// pointers show the erase took every punch saved).
TEST(PuestaEnHoraAtras, a_punch_made_again_in_a_minute_the_clock_was_set_back_over_is_written) {
  for (const Camino& c : {kRegistros, kRegistrosVorn, kImagenModulo}) {
    SCOPED_TRACE(c.nombre);
    SesionPrueba p;
    p.ep.tiempo.FijarFechaHora(FechaHora{2024, 6, 15, 2, 13, 0});
    p.sesion.OptConPc = true;
    std::vector<sim::Fichada> f = FichadasDelCamino(c, 5);
    f.push_back(Fichada(1039, 2024, 6, 15, 2, 15));
    RelojDePrueba reloj = Reloj(c.modelo, "00321", f);
    reloj.c.detrasDeModulo = c.modulo;
    reloj.c.hora = FechaHora{2024, 6, 15, 2, 16, 0};
    p.Relojes({reloj});
    const ResultadoEquipo r1 = p.Comunicar();
    EXPECT_TRUE(r1.ok) << TextoNota(r1.motivo, 0);
    ASSERT_FALSE(p.Datos("00321").puestasEnHora.empty());
    ASSERT_TRUE(p.Datos("00321").fichadas.empty());
    ASSERT_TRUE(p.sim.AgregarFichada("00321", f.back()));

    const ResultadoEquipo r2 = p.Comunicar();
    EXPECT_TRUE(r2.ok) << TextoNota(r2.motivo, 0);
    // Behind a module the pointers read after the erase show it took every
    // punch saved: the record goes, and the punch made again is plainly new.
    EXPECT_EQ(TieneAviso(r2, Nota::SinBorrarIguales), !c.modulo);
    EXPECT_FALSE(TieneAviso(r2, Nota::SinBorrarNoCoincide));
    Conteo n = Contar(p, c);
    EXPECT_EQ(n.enReloj, 0u);
    if (c.modulo) n.historico = n.archivo;  // no history lines behind a module
    CadaUnaUnaVez(n, 6, {{1039, 2}});
  }
}

// The session stops right after the clock did the erase, before the count
// asked after it: the record of what was saved is the whole read's. The
// clock kept its last punch (the PC's ACK of it never came): the next
// session finds it first, as the last of the read saved, and writes it
// once.
TEST(ParadaTrasElBorrado, the_punches_the_clock_kept_are_the_tail_of_the_read_saved) {
  struct Caso {
    Camino camino;
    int fichadas;
    std::string desde;
    int perdida;
  };
  for (const Caso& c : {Caso{kRegistros, 40, "0", 81}, Caso{kAnilloVorn, 60, "9B03C", 3}}) {
    SCOPED_TRACE(c.camino.nombre);
    SesionPrueba p;
    p.ajustes.OptiIPMem = c.camino.anillo;
    RelojDePrueba reloj = RelojDelCamino(c.camino, c.fichadas);
    reloj.c.fallasIniciales.borraAcusadas = true;
    reloj.c.fallasIniciales.perderDesde = c.desde;
    reloj.c.fallasIniciales.perderNumeros = {c.perdida};
    p.Relojes({reloj});
    // The record as the stop leaves it: the one written before the erase.
    const auto carpeta = p.ep.temporal.Ruta();
    const auto copia = carpeta / "copia";
    std::filesystem::create_directory(copia);
    p.vista.alTexto = [&](const std::string& t) {
      if (t.rfind("Borrado de", 0) != 0) return;
      for (const auto& e : std::filesystem::directory_iterator(carpeta))
        if (e.path().filename().string().rfind("SinBorrar", 0) == 0)
          std::filesystem::copy(e.path(), copia / e.path().filename(),
                                std::filesystem::copy_options::overwrite_existing |
                                    std::filesystem::copy_options::recursive);
    };
    const ResultadoEquipo r1 = p.Comunicar();
    EXPECT_TRUE(r1.borrado) << TextoNota(r1.motivo, 0);
    ASSERT_GT(p.Datos("00321").fichadas.size(), 0u);
    p.vista.alTexto = nullptr;
    for (const auto& e : std::filesystem::directory_iterator(copia))
      std::filesystem::copy(e.path(), carpeta / e.path().filename(),
                            std::filesystem::copy_options::overwrite_existing |
                                std::filesystem::copy_options::recursive);

    const ResultadoEquipo r2 = p.Comunicar();
    EXPECT_FALSE(TieneAviso(r2, Nota::SinBorrarNoCoincide));
    HastaBorrar(p);
    const Conteo n = Contar(p, c.camino);
    EXPECT_EQ(n.enReloj, 0u);
    CadaUnaUnaVez(n, static_cast<size_t>(c.fichadas));
  }
}

// A clock behind its module, card 5000 punched as FicharDurante says. The
// module shows the count at the identification and
// the clock erases what it counted: a punch made after that and before the
// image's header block is read is in the image, saved, and left on the
// clock by the erase. Its ring's pointers read again after the erase show
// it still in its place, so the next session skips it as saved, whatever
// its time; one made after the header was read is not in the image and the
// next session reads it for the first time.
TEST(ImagenDelModulo, a_punch_made_while_the_image_is_read_is_saved_once) {
  struct Caso {
    const char* nombre;
    std::string ficharTras;
    std::string desde;
    bool enLaImagen;
  };
  for (const Caso& c : {Caso{"tras_la_cuenta", "91FE0", "", true},
                        Caso{"al_leer_la_imagen", "98000", "Leyendo registraciones", true},
                        Caso{"tras_la_cabecera", "99000", "Leyendo registraciones", false}}) {
    SCOPED_TRACE(c.nombre);
    SesionPrueba p;
    FicharDurante(p, RelojDelCamino(kImagenModulo, 5), c.ficharTras, c.desde);
    const ResultadoEquipo r1 = p.Comunicar();
    p.vista.alTexto = nullptr;
    EXPECT_TRUE(r1.ok) << TextoNota(r1.motivo, 0);
    EXPECT_TRUE(r1.borrado);
    EXPECT_EQ(r1.fichadasLeidas, c.enLaImagen ? 6 : 5);
    ASSERT_EQ(p.Datos("00321").fichadas.size(), 1u);

    const ResultadoEquipo r2 = p.Comunicar();
    EXPECT_TRUE(r2.ok) << TextoNota(r2.motivo, 0);
    EXPECT_EQ(TieneAviso(r2, Nota::YaGuardadas), c.enLaImagen);
    EXPECT_FALSE(TieneAviso(r2, Nota::SinBorrarIguales));
    EXPECT_FALSE(TieneAviso(r2, Nota::SinBorrarNoCoincide));
    EXPECT_EQ(r2.ningunaEscrita, c.enLaImagen);
    Conteo n = Contar(p, kImagenModulo);
    EXPECT_EQ(n.enReloj, 0u);
    n.historico = n.archivo;  // no history lines behind a module
    CadaUnaUnaVez(n, 6);
    EXPECT_FALSE(SinBorrarDe(p.ep.entorno, "99999").has_value());
  }
}

// The pointers cannot be read again after the erase: the record cannot
// tell whether the punch the erase left is the one saved, as it was made
// in the read's minute. It is written again, and the report says it may be
// written twice.
TEST(ImagenDelModulo, without_the_pointers_after_the_erase_a_punch_it_left_is_written_and_said) {
  SesionPrueba p;
  RelojDePrueba reloj = RelojDelCamino(kImagenModulo, 5);
  reloj.c.fallasIniciales.ficharTras = "91FE0";
  reloj.c.fallasIniciales.tarjetaFichada = 5000;
  p.Relojes({reloj});
  p.vista.alTexto = [&p, puesto = false](const std::string& t) mutable {
    if (puesto || t.rfind("Borrado de", 0) != 0) return;
    puesto = true;
    p.sim.CambiarFallas("00321", [](sim::FallasReloj& f) {
      f.perderDesde = "2";
      for (int i = 2; i <= 60; ++i) f.perderNumeros.push_back(i);  // all after the ACK of the erase
    });
  };
  const ResultadoEquipo r1 = p.Comunicar();
  p.vista.alTexto = nullptr;
  EXPECT_TRUE(r1.borrado) << TextoNota(r1.motivo, 0);
  ASSERT_EQ(p.Datos("00321").fichadas.size(), 1u);
  const std::vector<std::string> traza = p.Lineas("Trace.Txt");
  EXPECT_TRUE(std::any_of(traza.begin(), traza.end(), [](const std::string& l) {
    return l.find("sus punteros no dicen qu\xE9 conserva: se recuerdan las \xFAltimas 6") != std::string::npos;
  }));
  p.sim.CambiarFallas("00321", [](sim::FallasReloj& f) { f.perderNumeros.clear(); });

  const ResultadoEquipo r2 = p.Comunicar();
  EXPECT_TRUE(r2.ok) << TextoNota(r2.motivo, 0);
  EXPECT_TRUE(TieneAviso(r2, Nota::SinBorrarIguales));
  Conteo n = Contar(p, kImagenModulo);
  EXPECT_EQ(n.enReloj, 0u);
  n.historico = n.archivo;
  CadaUnaUnaVez(n, 6, {{5000, 2}});
}

// A clock whose erase takes everything it holds: a punch made after the
// image's header was read is not in the image, and the erase takes it
// (with the date record before it) from behind the start pointer. Read from
// the memory after the erase, it is saved once and said; when that read
// fails, the clock fails saying how many records the erase took unread and
// from which address (the reason a failed clock's report and failures log
// line give), and the next session reads it from there and saves it once.
TEST(ImagenDelModulo, what_an_erase_of_everything_took_unread_is_read_after_it_or_said) {
  for (const bool leeTrasBorrado : {true, false}) {
    SCOPED_TRACE(leeTrasBorrado ? "leido tras el borrado" : "lectura fallida");
    SesionPrueba p;
    RelojDePrueba reloj = RelojDelCamino(kImagenModulo, 5);
    reloj.c.fallasIniciales.borraTodo = true;
    FicharDurante(p, reloj, "99000", "Leyendo registraciones");
    if (!leeTrasBorrado) {
      auto fichar = p.vista.alTexto;
      p.vista.alTexto = [&p, fichar, puesto = false](const std::string& t) mutable {
        fichar(t);
        if (puesto || t.rfind("Borrado de", 0) != 0) return;
        puesto = true;
        // Mute from its answer to the header read after the erase on.
        p.sim.CambiarFallas("00321", [](sim::FallasReloj& f) {
          f.silencioDesde = "99000";
          f.silencio = -1;
        });
      };
    }
    const ResultadoEquipo r1 = p.Comunicar();
    p.vista.alTexto = nullptr;
    EXPECT_TRUE(r1.borrado);
    EXPECT_TRUE(p.Datos("00321").fichadas.empty());
    Conteo n = Contar(p, kImagenModulo);
    n.historico = n.archivo;  // no history lines behind a module
    if (leeTrasBorrado) {
      EXPECT_TRUE(r1.ok) << TextoNota(r1.motivo, 0);
      EXPECT_TRUE(TieneAviso(r1, Nota::FichadasTrasBorrado));
      EXPECT_EQ(r1.fichadasLeidas, 6);
      CadaUnaUnaVez(n, 6);
      // Nothing of it is left for the next session, nor written again.
      const ResultadoEquipo r2 = p.Comunicar();
      EXPECT_TRUE(r2.ok) << TextoNota(r2.motivo, 0);
      n = Contar(p, kImagenModulo);
      n.historico = n.archivo;
      CadaUnaUnaVez(n, 6);
    } else {
      EXPECT_FALSE(r1.ok);
      EXPECT_EQ(r1.motivo.clave, Nota::BorradoTomoSinGuardar) << TextoNota(r1.motivo, 0);
      const std::string dice = TextoNota(r1.motivo, 0);
      EXPECT_NE(dice.find("se llev\xF3 2 registros"), std::string::npos) << dice;
      EXPECT_NE(dice.find("B024"), std::string::npos) << dice;
      EXPECT_TRUE(TieneAviso(r1, Nota::BloqueModuloIlegible));
      CadaUnaUnaVez(n, 5);
      p.sim.CambiarFallas("00321", [](sim::FallasReloj& f) { f.silencio = 0; });
      const ResultadoEquipo r2 = p.Comunicar();
      EXPECT_TRUE(r2.ok) << TextoNota(r2.motivo, 0);
      EXPECT_TRUE(TieneAviso(r2, Nota::FichadasRecuperadas));
      EXPECT_EQ(r2.fichadasLeidas, 1);
      n = Contar(p, kImagenModulo);
      n.historico = n.archivo;
      CadaUnaUnaVez(n, 6);
      EXPECT_FALSE(SinBorrarDe(p.ep.entorno, "00321").has_value());
    }
    EXPECT_FALSE(SinBorrarDe(p.ep.entorno, "99999").has_value());
  }
}

}  // namespace
}  // namespace vw
