// A read during which any exchange did not go clean (a NAK for a damaged
// record or block, a frame of the wrong framing, one come short, a
// silence) is checked before the erase as one with a late reply is: the
// status asked again (record by record), the ring's pointers and first
// block read again (VORN and NW rings), the stretches the decoding used
// read again (the memory image behind a module). A clean read costs no
// command more. And the erase: an acknowledgement that comes late, or an
// erase that never reaches the clock, is an erase not confirmed (the clock
// counts as communicated, and the next session knows from the count), not
// a refusal. All on the fake clock.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "config/clocks_file.h"
#include "platform/text_file.h"
#include "session/runner_communicator.h"
#include "session/tests/reading_roads.h"
#include "session/tests/runner_over_simulator.h"
#include "session/tests/session_fixture.h"

namespace vw {
namespace {

using sim::Modelo;
using prueba::Diarios;
using prueba::PorTarjeta;

// In the order they were made, so that no dump is asked for.
std::vector<sim::Fichada> Fichadas(int n, const std::string& codigo) {
  std::vector<sim::Fichada> f;
  for (int i = 0; i < n; ++i) f.push_back(Fichada(1000 + i, 2024, 6, 13, 7 + i / 6, (i % 6) * 10, codigo));
  return f;
}

struct Camino {
  const char* nombre;
  Modelo modelo;
  bool anillo;
  bool modulo;
  std::string formato;
  // The command the check sends (counted against a clean read's).
  std::string comprobacion;
  int64_t espera;  // the wait of the first reply after the read begins
};

const Camino kCaminos[] = {
    {"registros", Modelo::Kora, false, false, "", "B", 7000},
    {"anillo_vorn", Modelo::Vorn, true, false, "", "9900C", 2000},
    {"anillo_nw", Modelo::Nwc1, false, false, "3 0\\tttttttt dd/mm/yy hh:mm rrrrr cc", "91E00", 2000},
    {"imagen_modulo", Modelo::Vorn, false, true, "", "9B000", 2000},
};

struct Irregularidad {
  const char* nombre;
  std::function<void(sim::FallasReloj&, const Camino&)> poner;  // none: a clean read
};

const Irregularidad kIrregularidades[] = {
    {"limpia", nullptr},
    {"bcc", [](sim::FallasReloj& f, const Camino&) { f.bccErroneo = 1; }},
    {"etx", [](sim::FallasReloj& f, const Camino&) { f.etxAdelantado = 1; }},
    {"corta", [](sim::FallasReloj& f, const Camino&) {
       f.respuestaCorta = 1;
       f.bytesFaltantes = 5;
     }},
    {"silencio", [](sim::FallasReloj& f, const Camino& c) {
       f.demorasDesde.clear();
       f.demoras = {c.espera + 100};
     }},
};

struct Corrida {
  ResultadoEquipo r;
  int comprobaciones = 0;
  size_t enReloj = 0;
  std::map<uint64_t, int> archivo, historico;
};

// One session with the fault set as the read begins; `alLeer` runs then too.
Corrida Correr(const Camino& c, const Irregularidad& i, const std::function<void(SesionPrueba&)>& alLeer = {}) {
  SesionPrueba p;
  p.ajustes.OptiIPMem = c.anillo;
  RelojDePrueba reloj = Reloj(c.modelo, "00321", Fichadas(12, c.modelo == Modelo::Nwc1 ? "E1" : "20"));
  reloj.c.detrasDeModulo = c.modulo;
  p.Relojes({reloj}, c.formato);
  bool leyendo = false;
  p.vista.alTexto = [&](const std::string& t) {
    if (leyendo || t != "Leyendo registraciones") return;
    leyendo = true;
    if (i.poner) p.sim.CambiarFallas("00321", [&](sim::FallasReloj& f) { i.poner(f, c); });
    if (alLeer) alLeer(p);
  };
  Corrida r;
  r.r = p.Comunicar();
  EXPECT_TRUE(leyendo);
  r.comprobaciones = p.ContarComandos("00321", c.comprobacion);
  r.enReloj = p.Datos("00321").fichadas.size();
  r.archivo = PorTarjeta(p.Lineas("VORN.TXT"));
  r.historico = PorTarjeta(p.Historico());
  return r;
}

TEST(LecturaIrregular, any_exchange_that_did_not_go_clean_has_the_read_checked_before_the_erase) {
  for (const Camino& c : kCaminos) {
    const Corrida limpia = Correr(c, kIrregularidades[0]);
    ASSERT_TRUE(limpia.r.ok) << c.nombre << ": " << limpia.r.motivo;
    for (const Irregularidad& i : kIrregularidades) {
      if (!i.poner) continue;
      SCOPED_TRACE(std::string(c.nombre) + " " + i.nombre);
      const Corrida r = Correr(c, i);
      EXPECT_TRUE(r.r.ok) << r.r.motivo;
      EXPECT_TRUE(r.r.borrado);
      EXPECT_GT(r.comprobaciones, limpia.comprobaciones) << "the check was made";
      EXPECT_EQ(r.enReloj, 0u);
      EXPECT_EQ(r.archivo.size(), 12u);
      for (const auto& [tarjeta, veces] : r.archivo) EXPECT_EQ(veces, 1) << tarjeta;
    }
  }
}

// A damaged record (its NAK and the record sent again) while a card is read
// at the clock: the status asked again counts one more, and as the erase
// takes what the last status counted nothing is erased; the report says it
// after a communication error, not after a late reply.
TEST(LecturaIrregular, a_nak_during_the_transfer_and_a_punch_made_meanwhile_erase_nothing) {
  const Corrida r = Correr(kCaminos[0], kIrregularidades[1], [](SesionPrueba& p) {
    p.sim.AgregarFichada("00321", Fichada(2000, 2024, 6, 14, 18, 0, "20"));
  });
  EXPECT_FALSE(r.r.ok);
  EXPECT_EQ(r.r.motivo.clave, Nota::CuentaCambiada);
  EXPECT_EQ(TextoNota(r.r.motivo, kIdiomaEspanol),
            "lectura sin cuadrar tras un error de comunicaci\xF3n: el reloj anunci\xF3 12 fichadas y ahora informa 13; "
            "no se borra");
  EXPECT_EQ(r.enReloj, 13u);
  EXPECT_TRUE(r.archivo.empty());
}

// The erase: its acknowledgement 50 ms past the wait (the network's 3 s,
// a serial line's 2 s), or the erase lost on its way. Neither is a
// refusal: the clock counts as communicated, the report warns that the
// erase was not confirmed, and the next session finds from the count what
// happened. Whole session runs, each punch counted on the clock, in the
// history, the daily files and the punch file.
TEST(BorradoSinConfirmar, a_late_or_lost_acknowledgement_of_the_erase_is_no_refusal) {
  struct Caso {
    const char* nombre;
    bool red;
    bool perdido;  // the erase never reaches the clock
  };
  for (const Caso& k : {Caso{"tardio_red", true, false}, Caso{"tardio_serie", false, false},
                        Caso{"perdido_red", true, true}, Caso{"perdido_serie", false, true}}) {
    SCOPED_TRACE(k.nombre);
    SesionPrueba p;
    RelojDePrueba reloj = Reloj(Modelo::Kora, "00321", Fichadas(12, "20"));
    if (!k.perdido) {
      reloj.c.fallasIniciales.demorasDesde = "2";
      reloj.c.fallasIniciales.demoras = {k.red ? 3050 : 2050};
    }
    p.Relojes({reloj});
    if (k.red) prueba::ComoRelojDeRed(p);
    ASSERT_TRUE(GrabarConfiguracionesGuardadas(p.config).Ok());
    bool perder = k.perdido;
    p.vista.alTexto = [&](const std::string& t) {
      if (perder && t.rfind("Borrado de", 0) == 0) {
        perder = false;
        p.sim.CambiarFallas("00321", [](sim::FallasReloj& f) { f.silencio = 1; });
      }
    };
    {
      CorridaSimulada corrida(p, 3);
      ComunicadorDialogo comunicador(*p.enlace, p.sesion, p.vista, p.escritor, p.servicios);
      ASSERT_TRUE(corrida.Correr(comunicador));
    }
    const std::string reporte = p.ep.Leer("Reportes.his");
    EXPECT_NE(reporte.find("el reloj no confirm\xF3 el borrado"), std::string::npos) << reporte;
    EXPECT_EQ(reporte.find("no acept\xF3 el borrado"), std::string::npos);
    EXPECT_EQ(reporte.find("No se realiz\xF3 la comunicaci\xF3n"), std::string::npos);
    EXPECT_EQ(p.ep.Leer(std::string(kArchivoRegistroFallas)), "") << "no clock failed";
    EXPECT_EQ(p.Datos("00321").fichadas.size(), k.perdido ? 12u : 0u);
    EXPECT_EQ(p.Datos("00321").borrados, k.perdido ? 0 : 1);

    // The next session: a clock that erased says so with its count; one
    // that did not is read again, nothing is saved twice, and it is erased.
    {
      CorridaSimulada corrida(p, 3);
      ComunicadorDialogo comunicador(*p.enlace, p.sesion, p.vista, p.escritor, p.servicios);
      ASSERT_TRUE(corrida.Correr(comunicador));
    }
    EXPECT_TRUE(p.Datos("00321").fichadas.empty());
    EXPECT_EQ(p.Datos("00321").borrados, 1);
    for (const auto& lineas : {p.Historico(), Diarios(p), p.Lineas("VORN.TXT")}) {
      const std::map<uint64_t, int> n = PorTarjeta(lineas);
      EXPECT_EQ(n.size(), 12u);
      for (const auto& [tarjeta, veces] : n) EXPECT_EQ(veces, 1) << tarjeta;
    }
    EXPECT_EQ(p.ep.Leer(std::string(kArchivoRegistroFallas)), "");
  }
}

}  // namespace
}  // namespace vw
