// What a clock left kept under its line (a list send cut short, punches
// its punch file could not take, its parameter backups) is found again
// when its address is edited in the clocks file by hand: a clock alone
// with its serial takes it, and of two clocks of one serial, what can be
// told to be the moved clock's goes to it, what cannot reaches each that
// may be its own when that is harmless (a list sent whole), and is said at
// each session when it is not (lost punches, a backup never written back).
// Each session is a clock dialogue over the simulator; the clocks are
// network clocks at addresses of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "config/configured_clock.h"
#include "config/kept_for_clock.h"
#include "platform/runtime.h"
#include "session/kept_for_clock.h"
#include "session/session_notes.h"
#include "session/tests/reading_roads.h"
#include "session/tests/session_fixture.h"

namespace vw {
namespace {

using prueba::PorTarjeta;
using prueba::TieneAviso;
using V = std::vector<std::string>;

// Clocks each on a line of the simulator of its own, records 1, 2, ... at
// the addresses 10.0.0.1, 10.0.0.2, ...: each record leads to its clock's
// line whatever address it names, as a site's network leads a clock's new
// address to it.
struct Sitio {
  SesionPrueba p;
  std::vector<int> simulador{-1};  // the simulator's line of clock k

  explicit Sitio(const std::vector<RelojDePrueba>& relojes, const std::string& formato = "") {
    p.Relojes({relojes[0]}, formato);
    simulador.push_back(p.linea);
    const ConfiguracionReloj primero = p.Registro(1);
    for (size_t k = 1; k < relojes.size(); ++k) {
      sim::ConfiguracionLinea l;
      l.transporte = sim::Transporte::Memoria;
      l.relojes = {relojes[k].c};
      const sim::LineaAbierta abierta = p.sim.AgregarLinea(l);
      if (!abierta.ok) throw std::runtime_error(abierta.error);
      simulador.push_back(abierta.indice);
      ConfiguracionReloj reg = primero;
      reg[campo::NumeroSerie] = relojes[k].c.serie;
      reg[campo::Ubicacion] = relojes[k].c.detrasDeModulo ? "Planta /MODULO" : "Planta";
      p.config.ConfiguracionArchivo[static_cast<int>(k + 1)] = reg;
      Con(static_cast<int>(k + 1), [&](sim::RelojSimulado& r) { r.AgregarFichadas(relojes[k].fichadas); });
    }
    p.config.CantConfig = static_cast<int>(relojes.size());
    for (int i = 1; i <= p.config.CantConfig; ++i) Direccion(i, "10.0.0." + std::to_string(i) + ":3001");
  }

  // Record `i`'s field, as written by hand in the clocks file.
  void Campo(int i, int campo, const std::string& valor) {
    p.config.ConfiguracionArchivo[i][campo] = valor;
  }
  void Direccion(int i, const std::string& direccion) {
    Campo(i, campo::Puerto, "IP");
    Campo(i, campo::Telefono, direccion);
  }
  void Con(int reloj, const std::function<void(sim::RelojSimulado&)>& accion) {
    const std::string serie = p.Registro(reloj)[campo::NumeroSerie];
    if (!p.sim.ConRelojEnLinea(simulador[static_cast<size_t>(reloj)], serie, accion))
      throw std::runtime_error("reloj desconocido");
  }
  sim::DatosReloj Datos(int reloj) {
    sim::DatosReloj d;
    Con(reloj, [&](sim::RelojSimulado& r) { d = r.Datos(); });
    return d;
  }
  // Record `i`'s clock dialogue; `antesDelBorrado` acts on its clock's
  // faults as the erase is about to go.
  ResultadoEquipo Comunicar(int i, const std::function<void(sim::FallasReloj&)>& antesDelBorrado = nullptr) {
    p.linea = simulador[static_cast<size_t>(i)];
    p.vista.alTexto = [&](const std::string& t) {
      if (antesDelBorrado && t.rfind("Borrado de", 0) == 0)
        Con(i, [&](sim::RelojSimulado& r) { antesDelBorrado(r.Fallas()); });
    };
    const ResultadoEquipo r = p.Comunicar(i);
    p.vista.alTexto = nullptr;
    Con(i, [](sim::RelojSimulado& c) { c.Fallas() = sim::FallasReloj{}; });
    return r;
  }
  // How many commands of the clock began with `prefijo` since it had got
  // `desde` commands.
  int Comandos(int reloj, const std::string& prefijo, size_t desde = 0) {
    const sim::DatosReloj d = Datos(reloj);
    const size_t nuevos = d.comandosTotales - desde;
    int n = 0;
    for (size_t k = d.comandos.size() > nuevos ? d.comandos.size() - nuevos : 0; k < d.comandos.size(); ++k)
      n += d.comandos[k].texto.rfind(prefijo, 0) == 0;
    return n;
  }
};

std::vector<sim::Fichada> Fichadas(uint64_t primera, int n, int hora = 7) {
  std::vector<sim::Fichada> f;
  for (int i = 0; i < n; ++i) f.push_back(Fichada(primera + static_cast<uint64_t>(i), 2024, 6, 14, hora, i));
  return f;
}

bool AlgunoLleva(const V& v, const std::string& t) {
  return std::any_of(v.begin(), v.end(), [&](const std::string& l) { return l.find(t) != std::string::npos; });
}

// L8.HAB (8 cards, sent only when changed) goes to each clock; clock 1
// goes quiet after its third card. Then its address is edited by hand, and
// the list is older than every clock's last erase: clock 1 gets it whole
// at its next session. Of two clocks of one serial, which one was cut
// cannot be told from a line no configured clock has any more: each gets
// it whole once, and then neither again.
TEST(RelojMudado, a_list_cut_short_goes_whole_at_the_next_session_after_the_clock_s_address_is_edited) {
  for (const bool solo : {true, false}) {
    SCOPED_TRACE(solo ? "a clock alone with its serial" : "one of two clocks of one serial");
    std::vector<RelojDePrueba> relojes{Reloj(sim::Modelo::Kora, "00888")};
    if (!solo) relojes.push_back(Reloj(sim::Modelo::Kora, "00888"));
    Sitio s(relojes, "259 0\\ttttt dd/mm/yy hh:mm rrrrr cc");
    s.p.interruptores.HacerTodo = false;
    s.p.interruptores.SoloHacer = paso::Tarjetas;
    std::string lista;
    for (int c = 1; c <= 8; ++c) lista += std::to_string(10000 + c) + "\r\n";
    s.p.ep.Escribir("L8.HAB", lista);
    const int n = static_cast<int>(relojes.size());
    for (int i = 1; i <= n; ++i) s.Campo(i, campo::ArchivoExcepcionesCfg, "L8.HAB");
    s.Con(1, [](sim::RelojSimulado& r) {
      r.Fallas().silencioDesde = "510003";
      r.Fallas().silencio = -1;
    });
    for (int i = 1; i <= n; ++i) s.Comunicar(i);
    ASSERT_EQ(s.Datos(1).tarjetas["HAB"], (V{"10001", "10002", "10003"}));
    if (!solo) {
      ASSERT_EQ(s.Datos(2).tarjetas["HAB"].size(), 8u);
    }

    ASSERT_NO_FATAL_FAILURE(Envejecer(s.p, "L8.HAB"));
    s.Direccion(1, "10.0.7.1:3001");
    std::vector<size_t> antes{0};
    for (int i = 1; i <= n; ++i) antes.push_back(s.Datos(i).comandosTotales);
    for (int i = 1; i <= n; ++i) EXPECT_TRUE(s.Comunicar(i).ok) << i;
    EXPECT_EQ(s.Datos(1).tarjetas["HAB"].size(), 8u);
    EXPECT_EQ(s.Comandos(1, "6", antes[1]), 1);
    if (!solo) {
      EXPECT_EQ(s.Comandos(2, "6", antes[2]), 1);
    }

    for (int i = 1; i <= n; ++i) antes[static_cast<size_t>(i)] = s.Datos(i).comandosTotales;
    for (int i = 1; i <= n; ++i) s.Comunicar(i);
    for (int i = 1; i <= n; ++i) EXPECT_EQ(s.Comandos(i, "6", antes[static_cast<size_t>(i)]), 0) << i;
  }
}

// Two KORA of 00888, each with its own punch file, neither of which can be
// written at their first session: the lines go to Perdidas.txt, each
// clock's under its line. Clock 1's address is then edited by hand. Where
// its erase went unanswered, its next read shows its first punches are
// those its old line's record saved: it came from that line, and takes
// its lost lines into its punch file, each once. Where nothing tells, its
// lost lines go to no punch file, and each clock's report and failures log
// say so at each session; the other clock's go to its own file.
TEST(RelojMudado, lost_punches_follow_a_clock_whose_address_is_edited_when_it_can_be_told_and_are_said_when_not) {
  for (const bool seSabe : {true, false}) {
    SCOPED_TRACE(seSabe ? "its erase unanswered" : "its erase done");
    Sitio s({Reloj(sim::Modelo::Kora, "00888", Fichadas(1000, 5)), Reloj(sim::Modelo::Kora, "00888", Fichadas(2000, 5))});
    s.Campo(1, campo::ArchivoRegistraciones, "RA.TXT");
    s.Campo(2, campo::ArchivoRegistraciones, "RB.TXT");
    for (const char* f : {"RA.TXT", "RB.TXT"}) std::filesystem::create_directory(s.p.ep.entorno.Archivo(f));
    const ResultadoEquipo r1 =
        s.Comunicar(1, seSabe ? std::function<void(sim::FallasReloj&)>([](sim::FallasReloj& f) { f.silencio = 1; })
                              : nullptr);
    ASSERT_TRUE(r1.enPerdidas);
    ASSERT_EQ(r1.borrado, !seSabe);
    ASSERT_TRUE(s.Comunicar(2).enPerdidas);
    const std::string vieja = LeerReloj(s.p.Registro(1)).linea;
    for (const char* f : {"RA.TXT", "RB.TXT"}) std::filesystem::remove(s.p.ep.entorno.Archivo(f));

    s.Direccion(1, "10.0.7.1:3001");
    s.Con(1, [](sim::RelojSimulado& r) { r.AgregarFichada(Fichada(1100, 2024, 6, 14, 9, 0)); });
    s.Con(2, [](sim::RelojSimulado& r) { r.AgregarFichada(Fichada(2100, 2024, 6, 14, 9, 0)); });
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
      SCOPED_TRACE(vuelta);
      const ResultadoEquipo a = s.Comunicar(1);
      const ResultadoEquipo b = s.Comunicar(2);
      EXPECT_TRUE(a.ok && b.ok);
      for (const ResultadoEquipo* r : {&a, &b}) {
        EXPECT_EQ(TieneAviso(*r, Nota::PerdidasSinDueno), !seSabe);
        if (seSabe) continue;
        const V fallas = FallasDelReporte(s.p, *r, "00888");
        EXPECT_TRUE(AlgunoLleva(fallas, "Perdidas.txt guarda 5 fichadas de este n\xFAmero de serie bajo la l\xEDnea " +
                                            vieja))
            << ::testing::PrintToString(fallas);
      }
      std::map<uint64_t, int> propias = {{1100, 1}};
      if (seSabe)
        for (uint64_t t = 1000; t < 1005; ++t) propias[t] = 1;
      EXPECT_EQ(PorTarjeta(s.p.Lineas("RA.TXT")), propias);
      std::map<uint64_t, int> deB = {{2100, 1}};
      for (uint64_t t = 2000; t < 2005; ++t) deB[t] = 1;
      EXPECT_EQ(PorTarjeta(s.p.Lineas("RB.TXT")), deB);
      EXPECT_EQ(s.p.ep.Existe("Perdidas.txt"), !seSabe);
    }
  }
}

// A clock alone with its serial: what its punch file could not take is
// its own whatever line it is on now.
TEST(RelojMudado, the_lost_punches_of_a_clock_alone_with_its_serial_reach_its_punch_file_after_its_address_is_edited) {
  Sitio s({Reloj(sim::Modelo::Kora, "00777", Fichadas(1000, 5))});
  std::filesystem::create_directory(s.p.ep.entorno.Archivo("VORN.TXT"));
  ASSERT_TRUE(s.Comunicar(1).enPerdidas);
  std::filesystem::remove(s.p.ep.entorno.Archivo("VORN.TXT"));
  s.Direccion(1, "10.0.7.1:3001");
  s.Con(1, [](sim::RelojSimulado& r) { r.AgregarFichada(Fichada(1100, 2024, 6, 14, 9, 0)); });
  const ResultadoEquipo r = s.Comunicar(1);
  EXPECT_TRUE(r.ok);
  EXPECT_FALSE(TieneAviso(r, Nota::PerdidasSinDueno));
  EXPECT_EQ(PorTarjeta(s.p.Lineas("VORN.TXT")),
            (std::map<uint64_t, int>{{1000, 1}, {1001, 1}, {1002, 1}, {1003, 1}, {1004, 1}, {1100, 1}}));
  EXPECT_FALSE(s.p.ep.Existe("Perdidas.txt"));
}

// Two clocks of 00888 whose punch files could not be written; clock 2 is
// then taken out of the clocks file (for repair, say). Clock 1, now alone
// with the serial, takes its own lost punches and not clock 2's: those
// were kept under clock 2's line while it reported the serial too, and
// that line is all that tells whose they are; taken, they would be written
// into another clock's punch file, and clock 2, put back, would find none.
// They stay, said at clock 1's sessions, and clock 2 put back takes them.
TEST(RelojMudado, the_lost_punches_of_a_clock_taken_out_wait_for_it_and_are_said_meanwhile) {
  Sitio s({Reloj(sim::Modelo::Kora, "00888", Fichadas(1000, 3)), Reloj(sim::Modelo::Kora, "00888", Fichadas(2000, 3))});
  s.Campo(1, campo::ArchivoRegistraciones, "RA.TXT");
  s.Campo(2, campo::ArchivoRegistraciones, "RB.TXT");
  for (const char* f : {"RA.TXT", "RB.TXT"}) std::filesystem::create_directory(s.p.ep.entorno.Archivo(f));
  for (int i : {1, 2}) ASSERT_TRUE(s.Comunicar(i).enPerdidas) << i;
  for (const char* f : {"RA.TXT", "RB.TXT"}) std::filesystem::remove(s.p.ep.entorno.Archivo(f));

  const ConfiguracionReloj segundo = s.p.Registro(2);
  s.p.config.ConfiguracionArchivo[2].Vaciar();
  s.p.config.CantConfig = 1;
  s.Con(1, [](sim::RelojSimulado& r) { r.AgregarFichada(Fichada(1100, 2024, 6, 14, 9, 0)); });
  const ResultadoEquipo a = s.Comunicar(1);
  EXPECT_TRUE(a.ok);
  EXPECT_EQ(PorTarjeta(s.p.Lineas("RA.TXT")), (std::map<uint64_t, int>{{1000, 1}, {1001, 1}, {1002, 1}, {1100, 1}}));
  EXPECT_TRUE(AlgunoLleva(FallasDelReporte(s.p, a, "00888"),
                          "Perdidas.txt guarda 3 fichadas de este n\xFAmero de serie bajo la l\xEDnea " +
                              LeerReloj(segundo).linea));

  s.p.config.ConfiguracionArchivo[2] = segundo;
  s.p.config.CantConfig = 2;
  s.Con(2, [](sim::RelojSimulado& r) { r.AgregarFichada(Fichada(2100, 2024, 6, 14, 9, 0)); });
  const ResultadoEquipo b = s.Comunicar(2);
  EXPECT_TRUE(b.ok);
  EXPECT_FALSE(TieneAviso(b, Nota::PerdidasSinDueno));
  EXPECT_EQ(PorTarjeta(s.p.Lineas("RB.TXT")), (std::map<uint64_t, int>{{2000, 1}, {2001, 1}, {2002, 1}, {2100, 1}}));
  EXPECT_FALSE(s.p.ep.Existe("Perdidas.txt"));
}

// The display texts of the two clocks' parameter blocks, as the backups
// and the memory writes carry them from byte 0x50.
constexpr const char* kPrimero = "5052494D45524F";  // PRIMERO
constexpr const char* kSegundo = "534547554E444F";  // SEGUNDO

V Respaldos(const SesionPrueba& p) {
  V r;
  for (const auto& e : std::filesystem::directory_iterator(p.ep.temporal.Ruta()))
    if (e.path().filename().string().rfind("par", 0) == 0) r.push_back(e.path().filename().string());
  std::sort(r.begin(), r.end());
  return r;
}

// Two VORN report 00888, displays PRIMERO and SEGUNDO, reached directly or
// each behind a module whose module holds 00888. Each keeps its own
// backups: sessions that find its block as it was add none, and at a
// memory fault each gets its own block back, never a byte of the other's,
// whichever backup is newest. With clock 1's address edited by hand, its
// backups name a line no configured clock has while clock 2 reports the
// serial: whose they are cannot be told, so none is written back; the
// clock gets its standard values, and the report and the failures log
// name the file.
TEST(RelojMudado, two_clocks_of_one_serial_each_get_their_own_parameter_block_back) {
  for (const bool modulo : {false, true}) {
    SCOPED_TRACE(modulo ? "behind modules" : "reached directly");
    std::vector<RelojDePrueba> relojes{Reloj(sim::Modelo::Vorn, "00888", Fichadas(1000, 2)),
                                       Reloj(sim::Modelo::Vorn, "00888", Fichadas(2000, 2))};
    relojes[0].c.textoDisplay = "PRIMERO";
    relojes[1].c.textoDisplay = "SEGUNDO";
    for (RelojDePrueba& r : relojes) r.c.detrasDeModulo = modulo;
    Sitio s(relojes);
    for (int vuelta = 0; vuelta < 3; ++vuelta)
      for (int i : {1, 2}) EXPECT_TRUE(s.Comunicar(i).ok) << i;
    ASSERT_EQ(Respaldos(s.p), (V{"par00888.000", "par00888.001"}));
    EXPECT_NE(s.p.ep.Leer("par00888.000").find(std::string("9050") + kPrimero), std::string::npos);
    EXPECT_NE(s.p.ep.Leer("par00888.001").find(std::string("9050") + kSegundo), std::string::npos);

    for (const auto& [reloj, propio, ajeno] :
         {std::tuple{1, kPrimero, kSegundo}, std::tuple{2, kSegundo, kPrimero}}) {
      // The other clock's backup is the newest of the serial's.
      const auto otro = s.p.ep.entorno.Archivo(reloj == 1 ? "par00888.001" : "par00888.000");
      std::filesystem::last_write_time(otro, std::filesystem::last_write_time(otro) + std::chrono::minutes(5));
      s.Con(reloj, [](sim::RelojSimulado& r) { r.Fallas().errorMemoria = true; });
      const size_t antes = s.Datos(reloj).comandosTotales;
      EXPECT_TRUE(s.Comunicar(reloj).ok);
      EXPECT_EQ(s.Datos(reloj).rehabilitaciones, 1) << reloj;
      EXPECT_EQ(s.Datos(reloj).parametrosPorDefecto, 0) << reloj;
      EXPECT_EQ(s.Comandos(reloj, std::string("W9050") + propio, antes), 1) << reloj;
      EXPECT_EQ(s.Comandos(reloj, std::string("W9050") + ajeno, antes), 0) << reloj;
      EXPECT_EQ(Respaldos(s.p), (V{"par00888.000", "par00888.001"}));
    }

    s.Direccion(1, "10.0.7.1:3001");
    s.Con(1, [](sim::RelojSimulado& r) { r.Fallas().errorMemoria = true; });
    const size_t antes = s.Datos(1).comandosTotales;
    const ResultadoEquipo r = s.Comunicar(1);
    EXPECT_EQ(s.Datos(1).parametrosPorDefecto, 1);
    EXPECT_EQ(s.Comandos(1, "W9050", antes), 0);
    EXPECT_TRUE(TieneAviso(r, Nota::RespaldoIndistintoNoRepuesto));
    const V fallas = FallasDelReporte(s.p, r, "00888");
    EXPECT_TRUE(AlgunoLleva(fallas, "no se repuso par00888.000: puede ser de otro reloj con el n\xFAmero de serie 00888"))
        << ::testing::PrintToString(fallas);
  }
}

// Two VORN of 00888, PRIMERO at "Entrada" on 10.0.0.1 and SEGUNDO at
// "Salida" on 10.0.0.2, reached directly or each behind a module, one
// session each. In the clocks editor they swap addresses one clock at a
// time (SEGUNDO put on PRIMERO's address first; while both are on it,
// SEGUNDO's block changes, a session saves it, and SEGUNDO's memory fails),
// or in one Aplicar, or they swap locations in one Aplicar, or one clock at
// a time (PRIMERO given "Salida" first, the same steps between), or
// PRIMERO is given "Salida" and then "Entrada" back: SEGUNDO's backups,
// which name "Salida", the location PRIMERO leaves, stay SEGUNDO's. Each
// clock's backups go with
// it: at a memory fault after, each gets its own block back, never a byte
// of the other's, whichever backup is the newest. PRIMERO is then deleted
// and added again under its location with another address (its line
// edited by hand): its backups are still its own.
TEST(RelojMudado, a_backup_follows_its_clock_through_a_swap_made_in_the_clocks_editor) {
  struct Edicion {
    int reloj;
    const char* direccion;  // null: the same
    const char* ubicacion;  // null: the same
  };
  struct Caso {
    const char* que;
    std::vector<std::vector<Edicion>> aplicar;
  };
  const Caso casos[] = {
      {"addresses swapped one clock at a time",
       {{{2, "10.0.0.1:3001", nullptr}}, {{1, "10.0.0.2:3001", nullptr}}}},
      {"addresses swapped in one Aplicar", {{{2, "10.0.0.1:3001", nullptr}, {1, "10.0.0.2:3001", nullptr}}}},
      {"locations swapped", {{{1, nullptr, "Salida"}, {2, nullptr, "Entrada"}}}},
      {"locations swapped one clock at a time", {{{1, nullptr, "Salida"}}, {{2, nullptr, "Entrada"}}}},
      {"renamed through the other's location and back", {{{1, nullptr, "Salida"}}, {{1, nullptr, "Entrada"}}}},
  };
  for (const bool modulo : {false, true})
    for (const Caso& caso : casos) {
      SCOPED_TRACE(std::string(modulo ? "behind modules, " : "reached directly, ") + caso.que);
      std::vector<RelojDePrueba> relojes{Reloj(sim::Modelo::Vorn, "00888"), Reloj(sim::Modelo::Vorn, "00888")};
      relojes[0].c.textoDisplay = "PRIMERO";
      relojes[1].c.textoDisplay = "SEGUNDO";
      for (RelojDePrueba& r : relojes) r.c.detrasDeModulo = modulo;
      Sitio s(relojes);
      const std::string marca = modulo ? " /MODULO" : "";
      s.Campo(1, campo::Ubicacion, "Entrada" + marca);
      s.Campo(2, campo::Ubicacion, "Salida" + marca);
      for (int i : {1, 2}) ASSERT_TRUE(s.Comunicar(i).ok) << i;
      ASSERT_EQ(Respaldos(s.p), (V{"par00888.000", "par00888.001"}));

      // The clock's memory fails: it gets its own block back, though the
      // other's backups are newer than every one of its own.
      const auto falla = [&](int reloj) {
        SCOPED_TRACE(reloj);
        const std::string propio = reloj == 1 ? kPrimero : kSegundo, ajeno = reloj == 1 ? kSegundo : kPrimero;
        const auto ahora = std::filesystem::file_time_type::clock::now();
        for (const std::string& r : Respaldos(s.p))
          if (s.p.ep.Leer(r).find("9050" + ajeno) != std::string::npos)
            std::filesystem::last_write_time(s.p.ep.entorno.Archivo(r), ahora + std::chrono::minutes(5));
        s.Con(reloj, [](sim::RelojSimulado& r) { r.Fallas().errorMemoria = true; });
        const size_t antes = s.Datos(reloj).comandosTotales;
        const int rehabilitaciones = s.Datos(reloj).rehabilitaciones;
        EXPECT_TRUE(s.Comunicar(reloj).ok);
        EXPECT_EQ(s.Datos(reloj).rehabilitaciones, rehabilitaciones + 1);
        EXPECT_EQ(s.Datos(reloj).parametrosPorDefecto, 0);
        EXPECT_EQ(s.Comandos(reloj, "W9050" + propio, antes), 1);
        EXPECT_EQ(s.Comandos(reloj, "W9050" + ajeno, antes), 0);
      };
      for (size_t paso = 0; paso < caso.aplicar.size(); ++paso) {
        // The editor: the clocks as the file has them, then as they are
        // applied.
        for (int i : {1, 2}) s.p.config.ConfiguracionArchivo[i].lineaEnArchivo = i;
        const TablaRelojes antes = s.p.config.ConfiguracionArchivo;
        for (const Edicion& e : caso.aplicar[paso]) {
          if (e.direccion != nullptr) s.Direccion(e.reloj, e.direccion);
          if (e.ubicacion != nullptr) s.Campo(e.reloj, campo::Ubicacion, e.ubicacion + marca);
        }
        EXPECT_TRUE(MudarLoGuardado(s.p.ep.entorno,
                                    CambiosDeLinea(antes, s.p.config.ConfiguracionArchivo, s.p.config.CantConfig))
                        .empty());
        if (paso + 1 < caso.aplicar.size()) {
          s.Con(2, [](sim::RelojSimulado& r) { r.EscribirMemoria(0x9060, "\x01\x02\x03\x04"); });
          for (int i : {1, 2}) EXPECT_TRUE(s.Comunicar(i).ok) << i;
          EXPECT_EQ(Respaldos(s.p).size(), 3u) << "SEGUNDO's new block saved";
          falla(2);
        }
      }
      for (int i : {1, 2}) EXPECT_TRUE(s.Comunicar(i).ok) << i;
      falla(1);
      falla(2);
      // Each backup holds one clock's block, and names that clock's line
      // and location.
      for (const std::string& r : Respaldos(s.p)) {
        SCOPED_TRACE(r);
        const std::string texto = s.p.ep.Leer(r);
        const int reloj = texto.find(std::string("9050") + kPrimero) != std::string::npos ? 1 : 2;
        EXPECT_EQ(texto.find(std::string("9050") + (reloj == 1 ? kSegundo : kPrimero)), std::string::npos);
        const RelojConfigurado suyo = LeerReloj(s.p.Registro(reloj));
        EXPECT_EQ(s.p.Lineas(r).at(0), "*00888\t" + suyo.linea + "\t" + Trim(suyo.ubicacion));
      }

      s.Direccion(1, "10.0.7.1:3001");
      falla(1);
    }
}

// The same two clocks, reached directly or behind modules. Clock 1's newest backup of its
// own is cut inside its 9050 line, and clock 2's whole one is newer than
// clock 1's whole one: a memory fault of clock 1 writes back its own whole
// backup, never clock 2's, and says which and why. Clock 2's fault says
// nothing of clock 1's damaged file. With none of clock 1's own whole, it
// gets its standard values, said, and still nothing of clock 2's.
TEST(RelojMudado, of_two_clocks_of_one_serial_a_damaged_backup_is_passed_over_for_the_clock_s_own_whole_one) {
  for (const bool modulo : {false, true}) {
    SCOPED_TRACE(modulo ? "behind modules" : "reached directly");
    std::vector<RelojDePrueba> relojes{Reloj(sim::Modelo::Vorn, "00888"), Reloj(sim::Modelo::Vorn, "00888")};
    relojes[0].c.textoDisplay = "PRIMERO";
    relojes[1].c.textoDisplay = "SEGUNDO";
    for (RelojDePrueba& r : relojes) r.c.detrasDeModulo = modulo;
    Sitio s(relojes);
    for (int i : {1, 2}) ASSERT_TRUE(s.Comunicar(i).ok) << i;
    ASSERT_EQ(Respaldos(s.p), (V{"par00888.000", "par00888.001"}));
    V propio = s.p.Lineas("par00888.000");
    ASSERT_EQ(propio.size(), 10u);
    ASSERT_EQ(propio[8].substr(0, 18), std::string("9050") + kPrimero);
    V cortado(propio.begin(), propio.begin() + 8);
    cortado.push_back(propio[8].substr(0, 20));
    std::string texto;
    for (const std::string& l : cortado) texto += l + "\r\n";
    s.p.ep.Escribir("par00888.002", texto);
    const auto base = std::filesystem::last_write_time(s.p.ep.entorno.Archivo("par00888.000"));
    std::filesystem::last_write_time(s.p.ep.entorno.Archivo("par00888.001"), base + std::chrono::minutes(5));
    std::filesystem::last_write_time(s.p.ep.entorno.Archivo("par00888.002"), base + std::chrono::minutes(10));

    const auto falla = [&](int reloj) {
      s.Con(reloj, [](sim::RelojSimulado& r) { r.Fallas().errorMemoria = true; });
      const size_t antes = s.Datos(reloj).comandosTotales;
      const ResultadoEquipo r = s.Comunicar(reloj);
      EXPECT_TRUE(r.ok) << reloj;
      return std::pair{r, antes};
    };
    const auto [r1, antes1] = falla(1);
    EXPECT_EQ(s.Datos(1).parametrosPorDefecto, 0);
    EXPECT_EQ(s.Comandos(1, "W90", antes1), 8);
    EXPECT_EQ(s.Comandos(1, "W" + propio[8], antes1), 1);
    EXPECT_EQ(s.Comandos(1, std::string("W9050") + kSegundo, antes1), 0);
    ASSERT_EQ(r1.avisos.size(), 1u);
    EXPECT_EQ(TextoNota(r1.avisos[0], kIdiomaEspanol),
              "no se escribi\xF3 en el reloj par00888.002: su l\xEDnea 9050 est\xE1 cortada o da\xF1" "ada; se escribi\xF3 "
              "par00888.000, el respaldo de par\xE1metros entero m\xE1s reciente del reloj");
    EXPECT_EQ(TextoNota(r1.avisos[0], kIdiomaPortugues),
              "par00888.002 n\xE3o foi gravado no rel\xF3gio: sua linha 9050 est\xE1 cortada ou danificada; foi gravado "
              "par00888.000, a c\xF3pia de par\xE2metros inteira mais recente do rel\xF3gio");
    const V fallas = FallasDelReporte(s.p, r1, "00888");
    EXPECT_TRUE(AlgunoLleva(fallas, "no se escribi\xF3 en el reloj par00888.002")) << ::testing::PrintToString(fallas);

    const auto [r2, antes2] = falla(2);
    EXPECT_EQ(s.Comandos(2, std::string("W9050") + kSegundo, antes2), 1);
    EXPECT_EQ(s.Comandos(2, std::string("W9050") + kPrimero, antes2), 0);
    EXPECT_TRUE(r2.avisos.empty()) << TextoNota(r2.avisos.front(), kIdiomaEspanol);

    s.p.ep.Escribir("par00888.000", texto);
    std::filesystem::last_write_time(s.p.ep.entorno.Archivo("par00888.000"), base);
    const auto [r3, antes3] = falla(1);
    EXPECT_EQ(s.Datos(1).parametrosPorDefecto, 1);
    EXPECT_EQ(s.Comandos(1, "W90", antes3), 0);
    ASSERT_EQ(r3.avisos.size(), 1u);
    EXPECT_EQ(r3.avisos[0].siguen.size(), 2u);
    EXPECT_EQ(r3.avisos[0].siguen.back().clave, Nota::RespaldoNingunoEntero);
  }
}

}  // namespace
}  // namespace vw
