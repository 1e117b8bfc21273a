// Every clock behind a module is reached at the modules' common address,
// but the record of the punches saved from it and not yet erased is its
// own: another clock behind a module neither reads nor drops it. A record
// an earlier version kept under the common address is handed over once.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "punches/unerased_module_carryover.h"
#include "punches/unerased_record.h"
#include "session/session_notes.h"
#include "session/tests/reading_roads.h"
#include "session/tests/session_fixture.h"

namespace vw {
namespace {

using prueba::PorTarjeta;
using prueba::TieneAviso;

// Five punches, cards from `primera` on.
RelojDePrueba DetrasDeModulo(const std::string& serie, uint64_t primera) {
  std::vector<sim::Fichada> f;
  for (uint64_t i = 0; i < 5; ++i) f.push_back(Fichada(primera + i, 2024, 6, 14, 7, static_cast<int>(i)));
  RelojDePrueba r = Reloj(sim::Modelo::Kora, serie, f);
  r.c.detrasDeModulo = true;
  return r;
}

// Clocks 00321 (cards 1000 on) and 00322 (cards 2000 on), each behind a
// module of its own on a network line of its own: a line holds one.
struct DosModulos {
  SesionPrueba p{Via::Tcp};
  DosModulos() { p.RelojesEnDosLineas(DetrasDeModulo("00321", 1000), DetrasDeModulo("00322", 2000)); }

  // The clock's punches are saved, and the operator's Cancelar stops the
  // erase: the clock keeps them, and its record says they are saved.
  void GuardarSinBorrar(int indice) {
    p.vista.alTexto = [this](const std::string& t) {
      if (t.rfind("Borrado de", 0) == 0) p.cancelar.Pedir();
    };
    const ResultadoEquipo r = p.Comunicar(indice);
    p.vista.alTexto = nullptr;
    p.cancelar.Reiniciar();
    EXPECT_TRUE(r.ok) << TextoNota(r.motivo, 0);
    EXPECT_FALSE(r.borrado);
  }

  ResultadoEquipo Descargar(int indice) {
    const ResultadoEquipo r = p.Comunicar(indice);
    EXPECT_TRUE(r.ok) << TextoNota(r.motivo, 0);
    EXPECT_TRUE(r.borrado);
    return r;
  }

  // How often each card is in the punch file.
  std::map<uint64_t, int> EnArchivo() { return PorTarjeta(p.Lineas("VORN.TXT")); }
};

void CadaTarjetaVeces(const std::map<uint64_t, int>& n, int veces1000, int veces2000) {
  EXPECT_EQ(n.size(), 10u);
  for (const auto& [tarjeta, veces] : n) EXPECT_EQ(veces, tarjeta < 2000 ? veces1000 : veces2000) << tarjeta;
}

TEST(RegistroDetrasDeModulo, two_clocks_behind_modules_each_keep_their_own_record) {
  DosModulos m;
  m.GuardarSinBorrar(1);
  EXPECT_TRUE(SinBorrarDe(m.p.ep.entorno, "00321"));
  EXPECT_FALSE(SinBorrarDe(m.p.ep.entorno, "99999"));

  // The other clock's download reads and drops nothing of it.
  const ResultadoEquipo otro = m.Descargar(2);
  EXPECT_FALSE(TieneAviso(otro, Nota::SinBorrarNoCoincide));
  EXPECT_TRUE(SinBorrarDe(m.p.ep.entorno, "00321"));

  // The first clock's punches saved before are skipped, then erased.
  const ResultadoEquipo primero = m.Descargar(1);
  EXPECT_TRUE(TieneAviso(primero, Nota::YaGuardadas));
  EXPECT_EQ(m.p.Datos("00321").fichadas.size(), 0u);
  CadaTarjetaVeces(m.EnArchivo(), 1, 1);
}

// A record of an earlier version under the modules' address: the single
// clock behind a module takes it as its own; with several, whose it was
// cannot be told, and each one's next download says once that its punches
// may be written twice.
TEST(RegistroDetrasDeModulo, the_record_kept_under_the_modules_address_is_handed_over) {
  for (const bool varios : {false, true}) {
    SCOPED_TRACE(varios ? "several clocks behind modules" : "one clock behind a module");
    DosModulos m;
    if (!varios) m.p.Registro(2)[campo::Ubicacion] = "Planta";
    m.GuardarSinBorrar(1);
    // As the earlier version left it.
    std::optional<FichadasSinBorrar> r = SinBorrarDe(m.p.ep.entorno, "00321");
    ASSERT_TRUE(r);
    r->serie = "99999";
    ASSERT_TRUE(GuardarSinBorrar(m.p.ep.entorno, *r));
    ASSERT_TRUE(OlvidarSinBorrar(m.p.ep.entorno, "00321"));

    EXPECT_TRUE(RepartirSinBorrarDeModulos(m.p.ep.entorno, m.p.config));
    EXPECT_FALSE(SinBorrarDe(m.p.ep.entorno, "99999"));
    EXPECT_EQ(SinBorrarDe(m.p.ep.entorno, "00321").has_value(), !varios);

    const ResultadoEquipo primero = m.Descargar(1);
    EXPECT_EQ(TieneAviso(primero, Nota::YaGuardadas), !varios);
    EXPECT_FALSE(TieneAviso(primero, Nota::SinBorrarFalta));
    EXPECT_EQ(TieneAviso(primero, Nota::SinBorrarSinDueno), varios);
    if (varios) {
      const ResultadoEquipo otro = m.Descargar(2);
      EXPECT_TRUE(TieneAviso(otro, Nota::SinBorrarSinDueno));
      // Said as it is: the record is neither missing nor damaged.
      const std::vector<std::string> fallas = FallasDelReporte(m.p, otro, "00322");
      ASSERT_EQ(fallas.size(), 1u);
      EXPECT_NE(fallas[0].find("bajo la direcci\xF3n 99999"), std::string::npos) << fallas[0];
      EXPECT_NE(fallas[0].find("no dice de cu\xE1l de ellos eran"), std::string::npos) << fallas[0];
      EXPECT_EQ(fallas[0].find("falta o est\xE1 da\xF1" "ado"), std::string::npos) << fallas[0];
    }
    // Said once: a new punch on each clock is read without it.
    for (int i = 1; i <= (varios ? 2 : 1); ++i) {
      const std::string serie = i == 1 ? "00321" : "00322";
      ASSERT_TRUE(m.p.sim.AgregarFichada(serie, Fichada(3000 + static_cast<uint64_t>(i), 2024, 6, 14, 8, 0)));
      EXPECT_FALSE(TieneAviso(m.Descargar(i), Nota::SinBorrarSinDueno));
    }
    const std::map<uint64_t, int> n = PorTarjeta(m.p.Lineas("VORN.TXT"));
    for (uint64_t tarjeta = 1000; tarjeta < 1005; ++tarjeta) EXPECT_EQ(n.at(tarjeta), varios ? 2 : 1) << tarjeta;
  }
}

}  // namespace
}  // namespace vw
