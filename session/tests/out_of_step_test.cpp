// Reads that fall out of step, and erases a clock does not do whole, run
// against the simulator over two or three sessions: a record frame that
// comes twice, a clock that holds more than its status counts, a status
// count that is no number, a clock that keeps the punches whose ACK it
// never saw (the last record's, or a ring read's), an erase that goes
// unanswered. Each counts the punches on the clock and, by card, in the
// history, the daily files and the punch file: every punch saved once and
// the clock erased, or the clock keeps them and the report says why.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "platform/text_file.h"
#include "punches/capture_files.h"
#include "punches/unerased_record.h"
#include "session/session_notes.h"
#include "session/tests/reading_roads.h"
#include "session/tests/session_fixture.h"

namespace vw {
namespace {

using sim::Modelo;
using namespace prueba;

// Sets the clock's faults once the read begins.
void AlLeer(SesionPrueba& p, std::function<void(sim::FallasReloj&)> fallas) {
  p.vista.alTexto = [&p, fallas, puesto = false](const std::string& t) mutable {
    if (puesto || t != "Leyendo registraciones") return;
    puesto = true;
    p.sim.CambiarFallas("00321", fallas);
  };
}

struct Doblada {
  Camino camino;
  Acceso acceso;
};

class RegistroDoble : public ::testing::TestWithParam<Doblada> {};

// The clock's answer for record 10 of 40 comes twice, back to back. Taken
// for record 11, every later record would come one place late and the
// clock's last punch would still be on its way when the 40th frame is in:
// the read is never erased on trust. It is made again in step, or left
// unerased with the reason; after the next session every punch is saved
// once and the clock is erased.
TEST_P(RegistroDoble, no_punch_is_lost_or_written_twice) {
  const Doblada c = GetParam();
  SesionPrueba p(ViaDe(c.acceso));
  p.Relojes({RelojDelCamino(c.camino, 40)});
  Alcanzar(p, c.acceso);
  AlLeer(p, [](sim::FallasReloj& f) {
    f.doblesDesde.clear();
    f.doblesContadas = 0;
    f.tramasDobles = {10};
  });
  const ResultadoEquipo r = p.Comunicar();
  if (!p.Datos("00321").fichadas.empty()) {
    EXPECT_FALSE(r.borrado);
    EXPECT_EQ(r.motivo.clave, Nota::RegistrosDeMas) << TextoNota(r.motivo, 0);
    p.vista.alTexto = nullptr;
    p.Comunicar();
  }
  const Conteo n = Contar(p, c.camino);
  EXPECT_EQ(n.enReloj, 0u);
  CadaUnaUnaVez(n, 40);
}

std::vector<Doblada> CasosDobles() {
  std::vector<Doblada> casos;
  for (Acceso a : {Acceso::MemoriaSerie, Acceso::MemoriaRed, Acceso::MemoriaPorCuenta, Acceso::Tcp, Acceso::Udp,
                   Acceso::Pty})
    casos.push_back({kRegistros, a});
  for (Acceso a : {Acceso::MemoriaSerie, Acceso::MemoriaRed, Acceso::MemoriaPorCuenta})
    casos.push_back({kRegistrosVorn, a});
  return casos;
}

std::string NombreDoblada(const ::testing::TestParamInfo<Doblada>& info) {
  return std::string(info.param.camino.nombre) + "_" + NombreAcceso(info.param.acceso);
}

INSTANTIATE_TEST_SUITE_P(Caminos, RegistroDoble, ::testing::ValuesIn(CasosDobles()), NombreDoblada);

// The answer for record 10 of 40 comes twice and the clock's answer for
// record 40 is lost on its way, as on a line that repeats one frame and
// loses another. Where the copy is seen behind its frame, it goes with the
// line's emptying, or the exchanges are checked; where it comes in a later
// receive (a TCP connection), it is taken for record 11 with every
// exchange clean, and the frame lost leaves the count right and the line
// quiet after the 40th. Two identical records are confirmed by a second
// read, whatever the exchanges: no punch is lost or written twice.
class DobleYPerdida : public ::testing::TestWithParam<Doblada> {};

TEST_P(DobleYPerdida, the_record_come_twice_is_read_again_and_no_punch_is_lost_or_written_twice) {
  const Doblada c = GetParam();
  SesionPrueba p;
  RelojDePrueba reloj = RelojDelCamino(c.camino, 40);
  reloj.c.fallasIniciales.doblesDesde = "0";
  reloj.c.fallasIniciales.tramasDobles = {10};
  reloj.c.fallasIniciales.perderDesde = "0";
  reloj.c.fallasIniciales.perderNumeros = {80};
  p.Relojes({reloj});
  Alcanzar(p, c.acceso);
  const ResultadoEquipo r = p.Comunicar();
  if (!p.Datos("00321").fichadas.empty()) {
    EXPECT_FALSE(r.borrado);
    EXPECT_FALSE(r.motivo.empty());
    p.Comunicar();
  }
  const Conteo n = Contar(p, c.camino);
  EXPECT_EQ(n.enReloj, 0u);
  CadaUnaUnaVez(n, 40);
}

INSTANTIATE_TEST_SUITE_P(Caminos, DobleYPerdida,
                         ::testing::Values(Doblada{kRegistros, Acceso::MemoriaSerie},
                                           Doblada{kRegistros, Acceso::MemoriaRed},
                                           Doblada{kRegistros, Acceso::MemoriaPorCuenta},
                                           Doblada{kRegistrosVorn, Acceso::MemoriaPorCuenta}),
                         NombreDoblada);

// 40 punches a minute apart, in the clock's order.
std::vector<sim::Fichada> EnOrden(int n) {
  std::vector<sim::Fichada> f;
  for (int i = 0; i < n; ++i) f.push_back(Fichada(1000 + i, 2024, 6, 13, 7 + i / 60, i % 60));
  return f;
}

// The answer for record 10 comes twice, its copy 5 ms late, as a network
// delivers a frame twice: the clock's later records (each 1 or 2 ms after
// the ACK of the one before) do not wait for it, and it is taken for a
// later record, out of sequence: alone, or with the record it came with
// behind it. The read it spoils is made again, or read a second time; it
// is no memory fault: neither "Errores.dat", nor a memory dump, nor a
// failures-log line asking to send one to the supplier. Every punch is
// saved once and the clock erased.
TEST(CopiaTardia, a_read_made_again_on_purpose_is_no_memory_fault) {
  for (Acceso a : {Acceso::MemoriaSerie, Acceso::MemoriaRed, Acceso::MemoriaPorCuenta})
  for (int64_t demora : {1, 2}) {
    SCOPED_TRACE(std::string(NombreAcceso(a)) + " " + std::to_string(demora));
    SesionPrueba p;
    RelojDePrueba reloj = Reloj(Modelo::Vorn, "00321", EnOrden(40));
    reloj.c.fallasIniciales.demoraRespuestaMs = demora;
    reloj.c.fallasIniciales.doblesDesde = "0";
    reloj.c.fallasIniciales.tramasDobles = {10};
    reloj.c.fallasIniciales.demoraCopiaMs = 5;
    p.Relojes({reloj});
    Alcanzar(p, a);
    const ResultadoEquipo r = p.Comunicar();
    if (!p.Datos("00321").fichadas.empty()) {
      EXPECT_FALSE(r.motivo.empty());
      p.Comunicar();
    }
    const Conteo n = Contar(p, kRegistrosVorn);
    EXPECT_EQ(n.enReloj, 0u);
    CadaUnaUnaVez(n, 40);
    EXPECT_TRUE(p.Lineas(std::string(kArchivoErroresSecuencia)).empty());
    for (const auto& e : std::filesystem::directory_iterator(p.ep.temporal.Ruta()))
      EXPECT_NE(e.path().extension(), ".DMP") << e.path();
    EXPECT_TRUE(p.fallasAgregadas.empty()) << p.fallasAgregadas.front();
  }
}

// A clock whose punches are out of sequence (the days alternate) keeps
// "Errores.dat" and its memory dump, once, from the read that counts,
// though a frame come twice had its first transfer made again.
TEST(CopiaTardia, punches_out_of_sequence_are_noted_once_from_the_read_that_counts) {
  SesionPrueba p;
  p.Relojes({RelojDelCamino(kRegistrosVorn, 40)});
  Alcanzar(p, Acceso::MemoriaPorCuenta);
  p.sim.CambiarFallas("00321", [](sim::FallasReloj& f) {
    f.doblesDesde = "0";
    f.tramasDobles = {40};
  });
  const ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(r.borrado) << TextoNota(r.motivo, 0);
  CadaUnaUnaVez(Contar(p, kRegistrosVorn), 40);
  // Records 3, 5, ... 39: a day earlier than the record before each.
  EXPECT_EQ(p.Lineas(std::string(kArchivoErroresSecuencia)).size(), 19u);
  EXPECT_EQ(p.fallasAgregadas.size(), 1u);
}

// The answer for the last record comes twice: its copy stays behind it in
// the system (a TCP connection's receive takes the frame alone), or comes
// a few milliseconds later. The read, every exchange clean and no record
// twice, is saved while the line is watched; the copy found then has the
// transfer made again. The punches saved are the clock's first ones, in
// order: the record of what was saved has them skipped, none is written
// twice, and the clock is erased once the transfer made again is in step.
TEST(GuardadaMientrasSeVigila, a_read_found_out_of_step_once_saved_is_not_written_twice) {
  struct Fila {
    Acceso acceso;
    int64_t demoraCopiaMs;
  };
  for (const Fila& f : {Fila{Acceso::MemoriaPorCuenta, 0}, Fila{Acceso::MemoriaSerie, 5}, Fila{Acceso::MemoriaRed, 30}}) {
    SCOPED_TRACE(NombreAcceso(f.acceso));
    SesionPrueba p;
    RelojDePrueba reloj = RelojDelCamino(kRegistros, 40);
    reloj.c.fallasIniciales.doblesDesde = "0";
    reloj.c.fallasIniciales.tramasDobles = {40};
    reloj.c.fallasIniciales.demoraCopiaMs = f.demoraCopiaMs;
    p.Relojes({reloj});
    Alcanzar(p, f.acceso);
    // The history as the transfer is asked again.
    size_t vistas = 0, transferencias = 0, historicoAlRepetir = 0;
    p.alBombear = [&] {
      for (; vistas < p.bitacora.size(); ++vistas)
        if (p.bitacora[vistas].find(" <- 0 :") != std::string::npos && ++transferencias == 2)
          historicoAlRepetir = p.Historico().size();
    };
    const ResultadoEquipo r = p.Comunicar();
    EXPECT_TRUE(r.borrado) << TextoNota(r.motivo, 0);
    EXPECT_EQ(transferencias, 2u);
    EXPECT_EQ(historicoAlRepetir, 40u);
    const Conteo n = Contar(p, kRegistros);
    EXPECT_EQ(n.enReloj, 0u);
    CadaUnaUnaVez(n, 40);
  }
}

// The operator stops the session once the punches are saved, while the
// line is still watched after the last record: the clock is left unerased,
// in step or not, and the next session erases it without writing any punch
// again.
TEST(GuardadaMientrasSeVigila, a_session_stopped_once_the_punches_are_saved_leaves_the_clock_for_the_next) {
  for (bool sobra : {false, true}) {
    SCOPED_TRACE(sobra ? "el reloj manda de mas" : "en paso");
    SesionPrueba p;
    RelojDePrueba reloj = RelojDelCamino(kRegistros, 40);
    reloj.c.fallasIniciales.registrosDeMas = sobra ? 1 : 0;
    p.Relojes({reloj});
    p.alBombear = [&p] {
      if (!p.cancelar.Pedida() && p.Historico().size() == 40) p.cancelar.Pedir();
    };
    const ResultadoEquipo r = p.Comunicar();
    EXPECT_TRUE(p.cancelar.Pedida());
    EXPECT_FALSE(r.borrado);
    EXPECT_EQ(p.ContarComandos("00321", "0"), 1);
    EXPECT_EQ(p.ContarComandos("00321", "2"), 0);
    EXPECT_EQ(Contar(p, kRegistros).enReloj, 40u);

    p.alBombear = nullptr;
    p.cancelar.Reiniciar();
    p.sim.CambiarFallas("00321", [](sim::FallasReloj& f) { f.registrosDeMas = 0; });
    const ResultadoEquipo otra = p.Comunicar();
    EXPECT_TRUE(otra.borrado) << TextoNota(otra.motivo, 0);
    const Conteo n = Contar(p, kRegistros);
    EXPECT_EQ(n.enReloj, 0u);
    CadaUnaUnaVez(n, 40);
  }
}

// A status that counts 20 punches while the clock holds 45 (and erases
// every one it holds): once the 20th record is in, the clock sends the
// 21st. The read says so and nothing is erased; the next session, with a
// count that adds up, saves each punch once.
TEST(CuentaMenor, what_comes_after_the_last_counted_record_erases_nothing) {
  for (Acceso a : {Acceso::MemoriaSerie, Acceso::MemoriaRed, Acceso::MemoriaPorCuenta}) {
    SCOPED_TRACE(NombreAcceso(a));
    SesionPrueba p;
    RelojDePrueba reloj = RelojDelCamino(kRegistros, 45);
    reloj.c.fallasIniciales.cuentaEstado = "0020";
    reloj.c.fallasIniciales.borraTodo = true;
    p.Relojes({reloj});
    Alcanzar(p, a);
    const ResultadoEquipo r = p.Comunicar();
    EXPECT_FALSE(r.borrado);
    EXPECT_EQ(r.motivo.clave, Nota::RegistrosDeMas);
    // No reply came late, and no exchange failed: the clock sent more.
    EXPECT_EQ(TextoNota(r.motivo, 0),
              "lectura sin cuadrar: el reloj envi\xF3 m\xE1s de las 20 fichadas anunciadas; no se borra");
    EXPECT_EQ(p.ContarComandos("00321", "2"), 0);
    EXPECT_EQ(p.Datos("00321").fichadas.size(), 45u);
    // The 20 read, which are the clock's first, were saved while the line
    // was watched; the transfer made again wrote none of them twice.
    CadaUnaUnaVez(Contar(p, kRegistros), 20);
    EXPECT_TRUE(SinBorrarDe(p.ep.entorno, "00321").has_value());

    p.sim.CambiarFallas("00321", [](sim::FallasReloj& f) { f.cuentaEstado.clear(); });
    const ResultadoEquipo r2 = p.Comunicar();
    EXPECT_TRUE(r2.borrado) << TextoNota(r2.motivo, 0);
    const Conteo n = Contar(p, kRegistros);
    EXPECT_EQ(n.enReloj, 0u);
    CadaUnaUnaVez(n, 45);
  }
}

// The erase of a clock whose 40 punches are saved goes unanswered (the
// frame lost): the record of what was saved stays. The next session's
// status gives a count that is no number: nothing is read or erased, the
// report and the failures log say why, and the record stays. The third,
// with a sound count, skips the 40 as saved and erases the clock.
TEST(CuentaQueNoEsNumero, reads_and_erases_nothing_and_the_saved_once_record_stays) {
  for (const char* cuenta : {"9e99", "1e15", "abcd", "    "}) {
    SCOPED_TRACE(cuenta);
    SesionPrueba p;
    p.Relojes({RelojDelCamino(kRegistros, 40)});
    p.vista.alTexto = [&p](const std::string& t) {
      if (t.rfind("Borrado de", 0) == 0) p.sim.CambiarFallas("00321", [](sim::FallasReloj& f) { f.silencio = 1; });
    };
    const ResultadoEquipo r1 = p.Comunicar();
    EXPECT_FALSE(r1.borrado);
    EXPECT_TRUE(TieneAviso(r1, Nota::BorradoSinConfirmar));
    ASSERT_EQ(p.Datos("00321").fichadas.size(), 40u);
    ASSERT_TRUE(SinBorrarDe(p.ep.entorno, "00321").has_value());

    p.vista.alTexto = nullptr;
    p.sim.CambiarFallas("00321", [&](sim::FallasReloj& f) { f.cuentaEstado = cuenta; });
    const ResultadoEquipo r2 = p.Comunicar();
    const auto aviso = std::find_if(r2.avisos.begin(), r2.avisos.end(),
                                    [](const NotaSesion& a) { return a.clave == Nota::CuentaNoNumerica; });
    ASSERT_NE(aviso, r2.avisos.end());
    EXPECT_TRUE(VaAlRegistroDeFallas(*aviso));
    EXPECT_NE(TextoNota(*aviso, 0).find(cuenta), std::string::npos) << TextoNota(*aviso, 0);
    EXPECT_FALSE(r2.borrado);
    EXPECT_EQ(p.Datos("00321").fichadas.size(), 40u);
    EXPECT_TRUE(SinBorrarDe(p.ep.entorno, "00321").has_value());

    p.sim.CambiarFallas("00321", [](sim::FallasReloj& f) { f.cuentaEstado.clear(); });
    const ResultadoEquipo r3 = p.Comunicar();
    EXPECT_TRUE(r3.borrado);
    const Conteo n = Contar(p, kRegistros);
    EXPECT_EQ(n.enReloj, 0u);
    CadaUnaUnaVez(n, 40);
    // What may stay of the record is the punches the clock's count could
    // not show gone: no capture waits.
    EXPECT_EQ(SinBorrarDe(p.ep.entorno, "00321").value_or(FichadasSinBorrar{}).registros, 0);
  }
}

// A clock that erases only the punches it saw acknowledged. The PC's ACK
// of the last record (record by record) or of one ring read never reaches
// it: the erase leaves those punches in the clock, the clock says it still
// holds them, and the record of what was saved keeps them, so the next
// session skips them as saved and erases them. Then the record goes.
struct Acuse {
  const char* nombre;
  Camino camino;
  Acceso acceso;
  int fichadas;
  std::string desde;  // the command the lost frames count from
  int perdida;        // after "0": 2k + 1 is the PC's ACK of record k; after a read, 3 its ACK of the answer
};

class AcuseSinLlegar : public ::testing::TestWithParam<Acuse> {};

TEST_P(AcuseSinLlegar, the_punches_the_erase_left_are_not_written_twice) {
  const Acuse c = GetParam();
  SesionPrueba p;
  RelojDePrueba reloj = RelojDelCamino(c.camino, c.fichadas);
  reloj.c.fallasIniciales.borraAcusadas = true;
  reloj.c.fallasIniciales.perderDesde = c.desde;
  reloj.c.fallasIniciales.perderNumeros = {c.perdida};
  p.ajustes.OptiIPMem = c.camino.anillo;
  p.Relojes({reloj});
  if (c.acceso == Acceso::MemoriaRed) ComoRelojDeRed(p);
  const ResultadoEquipo r1 = p.Comunicar();
  EXPECT_TRUE(r1.borrado) << TextoNota(r1.motivo, 0);
  const size_t quedan = p.Datos("00321").fichadas.size();
  EXPECT_GT(quedan, 0u);
  ASSERT_TRUE(SinBorrarDe(p.ep.entorno, "00321").has_value());
  // Every punch the clock may still hold: those it kept among them.
  EXPECT_GE(SinBorrarDe(p.ep.entorno, "00321")->quedadas.size(), quedan);

  const ResultadoEquipo r2 = p.Comunicar();
  EXPECT_TRUE(r2.borrado) << TextoNota(r2.motivo, 0);
  EXPECT_FALSE(TieneAviso(r2, Nota::SinBorrarNoCoincide));
  const Conteo n = Contar(p, c.camino);
  EXPECT_EQ(n.enReloj, 0u);
  CadaUnaUnaVez(n, static_cast<size_t>(c.fichadas));
  EXPECT_EQ(SinBorrarDe(p.ep.entorno, "00321").value_or(FichadasSinBorrar{}).registros, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Caminos, AcuseSinLlegar,
    ::testing::Values(Acuse{"ultimo_registro_serie", kRegistros, Acceso::MemoriaSerie, 40, "0", 81},
                      Acuse{"ultimo_registro_red", kRegistros, Acceso::MemoriaRed, 40, "0", 81},
                      Acuse{"ultimo_registro_vorn", kRegistrosVorn, Acceso::MemoriaSerie, 40, "0", 81},
                      Acuse{"lectura_del_anillo_serie", kAnilloVorn, Acceso::MemoriaSerie, 60, "9B03C", 3},
                      Acuse{"lectura_del_anillo_red", kAnilloVorn, Acceso::MemoriaRed, 60, "9B03C", 3}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A real double punch made while the read ran (the same card in the same
// minute as the last punch read, which was made in the minute the session
// began) is kept by the erase as a punch it never announced. The next
// read's first punch is that record again: it may be the punch saved or a
// real double of it, so it is written, and the report says it may be
// twice; it is never dropped.
TEST(DobleRealTrasLaLectura, is_written_and_never_taken_for_the_punch_saved) {
  SesionPrueba p;
  const FechaHora ahora = p.ep.tiempo.Ahora();
  std::vector<sim::Fichada> f = FichadasDelCamino(kRegistros, 5);
  f.push_back(Fichada(1100, ahora.anio, ahora.mes, ahora.dia, ahora.hora, ahora.minuto));
  p.Relojes({Reloj(Modelo::Kora, "00321", f)});
  p.vista.alTexto = [&p, &f](const std::string& t) {
    if (t.rfind("Borrado de", 0) == 0 && p.Datos("00321").fichadas.size() == 6) p.sim.AgregarFichada("00321", f.back());
  };
  const ResultadoEquipo r1 = p.Comunicar();
  EXPECT_TRUE(r1.borrado);
  ASSERT_EQ(p.Datos("00321").fichadas.size(), 1u);

  p.vista.alTexto = nullptr;
  const ResultadoEquipo r2 = p.Comunicar();
  EXPECT_TRUE(r2.borrado);
  EXPECT_TRUE(TieneAviso(r2, Nota::SinBorrarIguales)) << "it may be written twice, and the report says why";
  EXPECT_FALSE(TieneAviso(r2, Nota::SinBorrarNoCoincide)) << "the clock's first punch is the one kept";
  const Conteo n = Contar(p, kRegistros);
  EXPECT_EQ(n.enReloj, 0u);
  CadaUnaUnaVez(n, 6, {{1100, 2}});
}

// The erase itself is lost: the clock keeps every punch, the report says
// the erase was not confirmed, and the next session erases it, each punch
// saved once.
TEST(BorradoSinRespuesta, is_sent_again_at_the_next_session) {
  for (const Camino& c : {kRegistros, kAnilloVorn}) {
    SCOPED_TRACE(c.nombre);
    SesionPrueba p;
    p.ajustes.OptiIPMem = c.anillo;
    p.Relojes({RelojDelCamino(c, 40)});
    // The erase of a ring read from memory comes once its pointers were
    // read again.
    int lecturas = -1;
    auto callar = [&p] { p.sim.CambiarFallas("00321", [](sim::FallasReloj& f) { f.silencio = 1; }); };
    p.vista.alTexto = [&](const std::string& t) {
      if (t.rfind("Borrado de", 0) != 0) return;
      if (c.anillo)
        lecturas = p.ContarComandos("00321", "9900C");
      else
        callar();
    };
    p.alBombear = [&] {
      if (lecturas < 0 || p.ContarComandos("00321", "9900C") <= lecturas) return;
      lecturas = -1;
      callar();
    };
    const ResultadoEquipo r1 = p.Comunicar();
    EXPECT_TRUE(TieneAviso(r1, Nota::BorradoSinConfirmar));
    EXPECT_EQ(p.Datos("00321").fichadas.size(), 40u);
    p.vista.alTexto = nullptr;
    p.alBombear = nullptr;
    const ResultadoEquipo r2 = p.Comunicar();
    EXPECT_TRUE(r2.borrado);
    const Conteo n = Contar(p, c);
    EXPECT_EQ(n.enReloj, 0u);
    CadaUnaUnaVez(n, 40);
  }
}

}  // namespace
}  // namespace vw
