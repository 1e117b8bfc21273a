// A clock's record of the punches saved from it and not yet erased is the
// one whose saved punches are the clock's first ones, whatever line it
// names: two clocks that report one serial keep theirs when their lines are
// swapped between two sessions, when one is taken out and the other put on
// its line, when a record names no line or a line no clock has now. And a
// clock taken out of the clocks file for a while keeps its record: put
// back, its saved punches are not written again. Each session runs through
// the runner, from the clocks file, as the program runs one; every punch
// ends once in the history, the punch file and the daily files, and no
// report says a punch may be written twice.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/clocks_file.h"
#include "link/line_control.h"
#include "platform/text_file.h"
#include "punches/unerased_loose.h"
#include "punches/unerased_record.h"
#include "session/runner_communicator.h"
#include "session/tests/reading_roads.h"
#include "session/tests/runner_over_simulator.h"
#include "session/tests/session_fixture.h"
#include "tools/clocksim/pc_line.h"

namespace vw {
namespace {

using prueba::PorTarjeta;

// How the PC reaches the clocks: each on a network address of its own, or
// on a serial port of its own.
enum class Acceso { Tcp, Serie };

struct Camino {
  const char* nombre;
  sim::Modelo modelo;
  bool anillo;  // the VORN ring read from memory
  Acceso acceso;
};
const Camino kCaminos[] = {
    {"kora_tcp", sim::Modelo::Kora, false, Acceso::Tcp},
    {"kora_serie", sim::Modelo::Kora, false, Acceso::Serie},
    {"vorn_anillo_tcp", sim::Modelo::Vorn, true, Acceso::Tcp},
};

// The site's cables: where the line a clock record names leads. A serial
// port leads to a simulator line in memory; a network address to the
// simulator's address the test says (itself unless told otherwise).
class Cables : public FabricaLineas {
 public:
  explicit Cables(sim::SimuladorRelojes& s) : sim_(s), red_(AjustesLineas{}) {}
  std::map<int, int> puertos;
  std::map<std::string, std::string> anfitriones;

  std::unique_ptr<Linea> AbrirSerie(int puerto, int, ErrorLinea& error) override {
    const auto l = puertos.find(puerto);
    if (l == puertos.end()) {
      error.descripcion = "sin cable";
      return nullptr;
    }
    return std::make_unique<sim::LineaHaciaSimulador>(sim_, l->second);
  }
  std::unique_ptr<Linea> ConectarTcp(const std::string& host, int puerto, ErrorLinea& error) override {
    const auto a = anfitriones.find(host);
    return red_.ConectarTcp(a == anfitriones.end() ? host : a->second, puerto, error);
  }
  std::unique_ptr<Linea> AbrirUdp(const std::string& host, int puerto, AvisoDescarte aviso,
                                  ErrorLinea& error) override {
    return red_.AbrirUdp(host, puerto, std::move(aviso), error);
  }
  FabricaObservada& Red() { return red_; }

 private:
  sim::SimuladorRelojes& sim_;
  FabricaObservada red_;
};

// Forwards to the real dialogue, with the clock record in hand known to
// the test, and keeps each clock's result.
struct Observado : ComunicadorEquipo {
  ComunicadorDialogo& real;
  int actual = 0;
  std::vector<ResultadoEquipo> resultados;
  explicit Observado(ComunicadorDialogo& r) : real(r) {}
  Comunicacion Comunicar(int indice) override {
    actual = indice;
    Comunicacion c = real.Comunicar(indice);
    resultados.push_back(c.resultado);
    return c;
  }
  void Abortar() override { real.Abortar(); }
  void OlvidarLinea() override { real.OlvidarLinea(); }
};

constexpr int kDeA = 40, kDeB = 30;

std::vector<sim::Fichada> Fichadas(uint64_t primera, int n, int hora) {
  std::vector<sim::Fichada> f;
  for (int i = 0; i < n; ++i) f.push_back(Fichada(primera + static_cast<uint64_t>(i), 2024, 6, 14, hora, i));
  return f;
}

// What the clock does as the program's erase goes. TomaSinLeer: a punch is
// made after the read passed the ring's records (cards 7001 on A, 7002 on
// B), the erase takes it unread with everything else, and the pointers'
// read after the erase goes unanswered.
enum class AlBorrar { Borra, NoContesta, PierdeUltimoAcuse, TomaSinLeer };

// Two clocks, A (cards 1000 on) and B (cards 2000 on), each on a line of
// its own: lines 1 and 2 of the site, a third line free.
struct Sitio {
  SesionPrueba p;
  Cables* cables = nullptr;
  int simulador[3] = {-1, -1, -1};  // the simulator's line of A (1) and B (2)
  std::string serie[3];
  ConfiguracionReloj linea[4];       // where lines 1, 2 and 3 are, as a record names them
  std::map<int, AlBorrar> alBorrar;  // by clock record, in the next session
  bool anillo = false;
  sim::Modelo modelo = sim::Modelo::Kora;

  Sitio(const Camino& c, const std::string& serieA, const std::string& serieB)
      : p(c.acceso == Acceso::Tcp ? Via::Tcp : Via::Memoria) {
    p.ajustes.OptiIPMem = c.anillo;
    anillo = c.anillo;
    modelo = c.modelo;
    serie[1] = serieA;
    serie[2] = serieB;
    p.Relojes({Reloj(c.modelo, serieA, Fichadas(1000, kDeA, 7))});
    simulador[1] = p.linea;
    sim::ConfiguracionReloj b = Reloj(c.modelo, serieB).c;
    ConfiguracionReloj rb = p.Registro(1);
    rb[campo::NumeroSerie] = serieB;
    auto cables_ = std::make_unique<Cables>(p.sim);
    if (c.acceso == Acceso::Tcp) {
      std::string anfitrion;
      simulador[2] = p.OtraLineaTcp({b}, anfitrion);
      rb[campo::Telefono] = anfitrion + ":3001";
    } else {
      sim::ConfiguracionLinea l;
      l.transporte = sim::Transporte::Memoria;
      l.relojes = {b};
      const sim::LineaAbierta abierta = p.sim.AgregarLinea(l);
      if (!abierta.ok) throw std::runtime_error(abierta.error);
      simulador[2] = abierta.indice;
      rb[campo::Puerto] = "2";
      cables_->puertos = {{1, simulador[1]}, {2, simulador[2]}};
    }
    Con(2, [](sim::RelojSimulado& r) { r.AgregarFichadas(Fichadas(2000, kDeB, 8)); });
    linea[1] = p.Registro(1);
    linea[2] = rb;
    // A third line, where no clock is until one is put there.
    linea[3] = rb;
    if (c.acceso == Acceso::Tcp) linea[3][campo::Telefono] = "127.3.3.3:3001";
    else linea[3][campo::Puerto] = "3";
    cables = cables_.get();
    p.UsarFabrica(std::move(cables_));
    if (c.acceso == Acceso::Tcp) p.observada = &cables->Red();
    Configurar({{1, 1}, {2, 2}});
  }

  void Con(int reloj, const std::function<void(sim::RelojSimulado&)>& accion) {
    if (!p.sim.ConRelojEnLinea(simulador[reloj], serie[reloj], accion)) throw std::runtime_error("reloj desconocido");
  }
  size_t EnReloj(int reloj) {
    size_t n = 0;
    Con(reloj, [&](sim::RelojSimulado& r) { n = r.Datos().fichadas.size(); });
    return n;
  }

  // The address a record of that line names, for the network.
  static std::string Anfitrion(const ConfiguracionReloj& r) {
    const std::string t = r[campo::Telefono];
    return t.substr(0, t.find(':'));
  }
  // The cable of site line `n` leads to clock `reloj` (0: nowhere).
  void Cable(int n, int reloj) {
    if (!linea[n][campo::Telefono].empty()) {
      const ConfiguracionReloj& destino = linea[reloj == 0 ? 3 : reloj];
      cables->anfitriones[Anfitrion(linea[n])] = reloj == 0 ? "127.0.0.0" : Anfitrion(destino);
      return;
    }
    if (reloj == 0) cables->puertos.erase(std::stoi(linea[n][campo::Puerto]));
    else cables->puertos[std::stoi(linea[n][campo::Puerto])] = simulador[reloj];
  }

  // A loaner: another clock set to clock `reloj`'s serial, holding
  // `fichadas`, to which site line `n`'s cable now leads (the clocks file
  // unchanged). Its line in the simulator.
  int Prestado(int n, int reloj, const std::vector<sim::Fichada>& fichadas) {
    const sim::ConfiguracionReloj c = Reloj(modelo, serie[reloj]).c;
    int l = -1;
    if (!linea[n][campo::Telefono].empty()) {
      std::string anfitrion;
      l = p.OtraLineaTcp({c}, anfitrion);
      cables->anfitriones[Anfitrion(linea[n])] = anfitrion;
    } else {
      sim::ConfiguracionLinea memoria;
      memoria.transporte = sim::Transporte::Memoria;
      memoria.relojes = {c};
      const sim::LineaAbierta abierta = p.sim.AgregarLinea(memoria);
      if (!abierta.ok) throw std::runtime_error(abierta.error);
      l = abierta.indice;
      cables->puertos[std::stoi(linea[n][campo::Puerto])] = l;
    }
    if (!p.sim.ConRelojEnLinea(l, serie[reloj], [&](sim::RelojSimulado& r) { r.AgregarFichadas(fichadas); }))
      throw std::runtime_error("prestado");
    return l;
  }

  // The clocks file: each pair is a clock (1: A, 2: B) and the line it is
  // configured on; the cables lead each of those lines to its clock.
  void Configurar(const std::vector<std::pair<int, int>>& relojes) {
    p.config.ConfiguracionArchivo.Vaciar();
    int i = 0;
    for (const auto& [reloj, n] : relojes) {
      ConfiguracionReloj r = linea[n];
      r[campo::NumeroSerie] = serie[reloj];
      p.config.ConfiguracionArchivo[++i] = r;
      Cable(n, reloj);
    }
    p.config.CantConfig = i;
    if (!GrabarConfiguracionesGuardadas(p.config).Ok()) throw std::runtime_error("VornW.cfg");
  }

  // A session through the runner, one pass; each clock's result in the
  // order it was read.
  std::vector<ResultadoEquipo> Sesion() {
    CorridaSimulada corrida(p, 1);
    ComunicadorDialogo real(*p.enlace, p.sesion, p.vista, p.escritor, p.servicios);
    Observado comunicador(real);
    p.vista.alTexto = [&](const std::string& t) {
      if (t.rfind("Borrado de", 0) != 0) return;
      const auto a = alBorrar.find(comunicador.actual);
      if (a == alBorrar.end() || a->second != AlBorrar::NoContesta) return;
      // A ring's pointers are read once more before the erase goes.
      const std::string desde = anillo ? "9900C" : "";
      for (int reloj : {1, 2})
        if (EnLinea(comunicador.actual, reloj))
          Con(reloj, [&](sim::RelojSimulado& r) {
            r.Fallas().silencioDesde = desde;
            r.Fallas().silencio = 1;
          });
    };
    for (const auto& [indice, al] : alBorrar) {
      if (al == AlBorrar::TomaSinLeer) {
        for (int reloj : {1, 2})
          if (EnLinea(indice, reloj))
            Con(reloj, [reloj](sim::RelojSimulado& r) {
              sim::FallasReloj& f = r.Fallas();
              f.borraTodo = true;
              f.ficharTras = "9900C";
              f.ficharVez = 2;
              f.tarjetaFichada = 7000 + static_cast<uint64_t>(reloj);
              f.silencioDesde = "2";
              f.silencio = kIntentosComandoRed;
            });
        continue;
      }
      if (al != AlBorrar::PierdeUltimoAcuse) continue;
      for (int reloj : {1, 2})
        if (EnLinea(indice, reloj)) {
          const size_t n = EnReloj(reloj);
          Con(reloj, [n](sim::RelojSimulado& r) {
            sim::FallasReloj& f = r.Fallas();
            f.borraAcusadas = true;
            f.perderDesde = "0";
            f.perderNumeros = {static_cast<int>(2 * n + 1)};
            f.cuentaTrasBorrado = "0000";
          });
        }
    }
    EXPECT_TRUE(corrida.Correr(comunicador));
    p.vista.alTexto = nullptr;
    alBorrar.clear();
    for (int reloj : {1, 2}) Con(reloj, [](sim::RelojSimulado& r) { r.Fallas() = sim::FallasReloj{}; });
    return comunicador.resultados;
  }

  // Whether clock record `indice` reaches clock `reloj` now.
  bool EnLinea(int indice, int reloj) {
    const ConfiguracionReloj& r = p.config.ConfiguracionArchivo[indice];
    if (r[campo::NumeroSerie] != serie[reloj]) return false;
    if (!r[campo::Telefono].empty()) {
      const auto a = cables->anfitriones.find(Anfitrion(r));
      return a != cables->anfitriones.end() && a->second == Anfitrion(linea[reloj]);
    }
    const auto c = cables->puertos.find(std::stoi(r[campo::Puerto]));
    return c != cables->puertos.end() && c->second == simulador[reloj];
  }

  // Punches made since: `n` more on clock `reloj` (cards 3000 on for A,
  // 5000 on for B).
  void Fichar(int reloj, int n) {
    const uint64_t primera = 1000 + 2000 * static_cast<uint64_t>(reloj) + nuevas[reloj];
    Con(reloj, [&](sim::RelojSimulado& r) { r.AgregarFichadas(Fichadas(primera, n, 9 + nuevas[reloj])); });
    nuevas[reloj] += n;
  }
  uint64_t nuevas[3] = {0, 0, 0};

  // Every card either clock ever held, once in the history, the punch file
  // and the daily files (those of `dosVeces` twice).
  void CadaTarjetaUnaVez(size_t tarjetas, const std::set<uint64_t>& dosVeces = {}) {
    for (const auto& lineas : {p.Historico(), p.Lineas("VORN.TXT"), prueba::Diarios(p)}) {
      const std::map<uint64_t, int> n = PorTarjeta(lineas);
      EXPECT_EQ(n.size(), tarjetas);
      for (const auto& [tarjeta, veces] : n) EXPECT_EQ(veces, dosVeces.count(tarjeta) ? 2 : 1) << tarjeta;
    }
  }
};

// A clock's result says nothing may be written twice, and how many of its
// punches were saved before (none: not said).
void SinDobles(const ResultadoEquipo& r, int yaGuardadas) {
  EXPECT_TRUE(r.borrado) << TextoNota(r.motivo, 0);
  for (const NotaSesion& n : r.avisos) {
    EXPECT_NE(n.clave, Nota::SinBorrarNoCoincide) << TextoNota(n, 0);
    EXPECT_NE(n.clave, Nota::SinBorrarIndistinto) << TextoNota(n, 0);
    EXPECT_NE(n.clave, Nota::SinBorrarFalta) << TextoNota(n, 0);
    EXPECT_NE(n.clave, Nota::SinBorrarIguales) << TextoNota(n, 0);
  }
  const auto ya = std::find_if(r.avisos.begin(), r.avisos.end(),
                               [](const NotaSesion& n) { return n.clave == Nota::YaGuardadas; });
  if (yaGuardadas == 0) {
    EXPECT_EQ(ya, r.avisos.end()) << TextoNota(*ya, 0);
  } else {
    ASSERT_NE(ya, r.avisos.end());
    EXPECT_EQ(ya->dato, std::to_string(yaGuardadas));
  }
}


// What a clock still holds of its punches after session 1's erase, and
// how many of them session 2 finds saved already.
size_t Quedan(AlBorrar a, size_t fichadas) {
  switch (a) {
    case AlBorrar::Borra: return 0;
    case AlBorrar::NoContesta: return fichadas;
    case AlBorrar::PierdeUltimoAcuse: return 1;
    case AlBorrar::TomaSinLeer: return 0;
  }
  return 0;
}

// Both clocks report 00888; session 1 saves their punches, and each erase
// goes unanswered, or the clock keeps the last punch, its acknowledgement
// lost, or it is erased. Before session 2 the site changes (and the clocks
// may take new punches); session 2 reads each clock that is configured:
// each skips its own saved punches and writes its new ones, whichever
// record names which line. A single punch kept does not tell whose record
// of another line it is (a person may have punched both clocks in the same
// minute): each clock writes it again, and says it may be written twice.
TEST(RegistroPorLoQueTiene, two_clocks_of_one_serial_each_find_their_own_record_whatever_line_it_names) {
  struct Caso {
    const char* nombre;
    AlBorrar a, b;                              // session 1's erases
    std::vector<std::pair<int, int>> relojes;   // configured in session 2: (clock, line)
    std::function<void(Sitio&)> cambio;         // besides, before session 2
    bool anillo;                                // also on the ring road
    bool nuevas;                                // punches made before session 2 (A 3, B 2)
  };
  const std::vector<Caso> casos{
      {"lines swapped", AlBorrar::NoContesta, AlBorrar::NoContesta, {{1, 2}, {2, 1}}, nullptr, true, false},
      {"lines swapped, punches made since", AlBorrar::NoContesta, AlBorrar::NoContesta, {{2, 1}, {1, 2}}, nullptr,
       true, true},
      {"lines swapped, the last acknowledgements lost", AlBorrar::PierdeUltimoAcuse, AlBorrar::PierdeUltimoAcuse,
       {{2, 1}, {1, 2}}, nullptr, false, true},
      {"lines swapped, B erased", AlBorrar::NoContesta, AlBorrar::Borra, {{2, 1}, {1, 2}}, nullptr, true, true},
      {"A taken out, B put on A's line", AlBorrar::NoContesta, AlBorrar::NoContesta, {{2, 1}}, nullptr, true, false},
      {"B moved to a line no clock had", AlBorrar::NoContesta, AlBorrar::NoContesta, {{1, 1}, {2, 3}}, nullptr,
       true, false},
      {"an earlier version's record of B, naming no line", AlBorrar::Borra, AlBorrar::NoContesta, {{1, 1}, {2, 2}},
       [](Sitio& s) { prueba::ComoVersionAnterior(s.p.ep.entorno, RelojSinBorrarDe(s.p.config, 2, "00888")); },
       true, true},
  };
  for (const Camino& camino : kCaminos) {
    for (const Caso& caso : casos) {
      if (camino.anillo && !caso.anillo) continue;
      SCOPED_TRACE(std::string(camino.nombre) + ": " + caso.nombre);
      Sitio s(camino, "00888", "00888");
      s.alBorrar = {{1, caso.a}, {2, caso.b}};
      s.Sesion();
      ASSERT_EQ(s.EnReloj(1), Quedan(caso.a, kDeA));
      ASSERT_EQ(s.EnReloj(2), Quedan(caso.b, kDeB));
      if (caso.cambio) caso.cambio(s);
      const int nuevasA = caso.nuevas ? 3 : 0, nuevasB = caso.nuevas ? 2 : 0;
      s.Fichar(1, nuevasA);
      s.Fichar(2, nuevasB);
      s.Configurar(caso.relojes);
      const std::vector<ResultadoEquipo> r = s.Sesion();
      ASSERT_EQ(r.size(), caso.relojes.size());
      const bool unaQueda = caso.a == AlBorrar::PierdeUltimoAcuse;
      bool conA = false;
      for (size_t i = 0; i < r.size(); ++i) {
        const int reloj = caso.relojes[i].first;
        SCOPED_TRACE(reloj == 1 ? "A" : "B");
        conA = conA || reloj == 1;
        if (unaQueda) {
          EXPECT_TRUE(r[i].borrado) << TextoNota(r[i].motivo, 0);
          EXPECT_TRUE(prueba::TieneAviso(r[i], Nota::SinBorrarIndistinto));
        } else {
          SinDobles(r[i], static_cast<int>(reloj == 1 ? Quedan(caso.a, kDeA) : Quedan(caso.b, kDeB)));
        }
        EXPECT_EQ(s.EnReloj(reloj), 0u);
      }
      s.CadaTarjetaUnaVez(static_cast<size_t>(kDeA + kDeB + nuevasB + (conA ? nuevasA : 0)),
                          unaQueda ? std::set<uint64_t>{1000 + kDeA - 1, 2000 + kDeB - 1} : std::set<uint64_t>{});
    }
  }
}

// A person punches both clocks of serial 00888 in the same minute: A's
// punch is the last one session 1 saved from A (its erase unanswered), and
// B's, made after B's erase, is B's first. B is read first in session 2:
// that one punch does not make A's record B's, so B's punch is written (and
// may be, B says, one written twice), and A still skips all it saved.
TEST(RegistroPorLoQueTiene, a_punch_equal_to_one_another_clock_of_the_serial_saved_is_written) {
  for (const Camino& camino : kCaminos) {
    SCOPED_TRACE(camino.nombre);
    Sitio s(camino, "00888", "00888");
    s.alBorrar = {{1, AlBorrar::NoContesta}, {2, AlBorrar::Borra}};
    s.Sesion();
    ASSERT_EQ(s.EnReloj(1), static_cast<size_t>(kDeA));
    ASSERT_EQ(s.EnReloj(2), 0u);
    s.Con(2, [](sim::RelojSimulado& r) { r.AgregarFichadas({Fichada(1000 + kDeA - 1, 2024, 6, 14, 7, kDeA - 1)}); });
    s.Configurar({{2, 2}, {1, 1}});
    const std::vector<ResultadoEquipo> r = s.Sesion();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_TRUE(r[0].borrado) << TextoNota(r[0].motivo, 0);
    EXPECT_TRUE(prueba::TieneAviso(r[0], Nota::SinBorrarIndistinto));
    SinDobles(r[1], kDeA);
    EXPECT_EQ(s.EnReloj(1), 0u);
    EXPECT_EQ(s.EnReloj(2), 0u);
    s.CadaTarjetaUnaVez(kDeA + kDeB, {1000 + kDeA - 1});
  }
}

// Both clocks of serial 00888 have their rings read from memory; in
// session 1 each erase takes a punch made after the read (cards 7001 on A,
// 7002 on B) unread, and the pointers after it go unanswered: each record
// keeps where its clock's read ended. Then the site changes: each clock,
// at its first session since, finds the punch behind its pointer from its
// own record, by what its memory holds where that read ended, not from the
// record of the line it is on now, and saves it once; a session after that
// recovers nothing again.
TEST(RegistroPorLoQueTiene, each_clock_recovers_what_its_own_erase_took_unread_whatever_line_it_is_on) {
  struct Caso {
    const char* nombre;
    std::vector<std::vector<std::pair<int, int>>> sesiones;  // sessions 2 and 3: (clock, line)
  };
  const std::vector<Caso> casos{
      {"lines as they were", {{{1, 1}, {2, 2}}, {{1, 1}, {2, 2}}}},
      {"lines swapped, A read first", {{{1, 2}, {2, 1}}, {{1, 2}, {2, 1}}}},
      {"lines swapped, B read first", {{{2, 1}, {1, 2}}, {{2, 1}, {1, 2}}}},
      {"A taken out, B on A's line, A back on B's", {{{2, 1}}, {{2, 1}, {1, 2}}}},
  };
  const Camino& camino = kCaminos[2];
  ASSERT_TRUE(camino.anillo);
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Sitio s(camino, "00888", "00888");
    s.alBorrar = {{1, AlBorrar::TomaSinLeer}, {2, AlBorrar::TomaSinLeer}};
    for (const ResultadoEquipo& r : s.Sesion())
      EXPECT_TRUE(prueba::TieneAviso(r, Nota::TrasBorradoSinPunteros)) << TextoNota(r.motivo, 0);
    ASSERT_EQ(s.EnReloj(1), 0u);
    ASSERT_EQ(s.EnReloj(2), 0u);
    std::set<int> recuperados;
    int tarjetas = kDeA + kDeB + 2;
    for (size_t sesion = 0; sesion < caso.sesiones.size(); ++sesion) {
      SCOPED_TRACE("session " + std::to_string(sesion + 2));
      s.Configurar(caso.sesiones[sesion]);
      for (const auto& [reloj, linea] : caso.sesiones[sesion]) s.Fichar(reloj, 1);
      tarjetas += static_cast<int>(caso.sesiones[sesion].size());
      const std::vector<ResultadoEquipo> r = s.Sesion();
      ASSERT_EQ(r.size(), caso.sesiones[sesion].size());
      for (size_t i = 0; i < r.size(); ++i) {
        const int reloj = caso.sesiones[sesion][i].first;
        SCOPED_TRACE(reloj == 1 ? "A" : "B");
        EXPECT_EQ(prueba::TieneAviso(r[i], Nota::FichadasRecuperadas), recuperados.insert(reloj).second);
        EXPECT_FALSE(prueba::TieneAviso(r[i], Nota::RegistrosIrrecuperables));
        SinDobles(r[i], 0);
        EXPECT_EQ(s.EnReloj(reloj), 0u);
      }
    }
    s.CadaTarjetaUnaVez(static_cast<size_t>(tarjetas));
  }
}

// Two clocks of different serials, each alone with its serial, whose rings
// are read from memory: each erase of session 1 takes a punch unread (the
// pointers after it unanswered). Then the two swap addresses, session
// after session: each recovers its punch once, from its own record, which
// is then the record of the line it is on, and nothing is recovered or
// written twice over four sessions.
TEST(RegistroPorLoQueTiene, clocks_of_two_serials_swapping_lines_recover_what_their_erase_took_once) {
  const Camino& camino = kCaminos[2];
  ASSERT_TRUE(camino.anillo);
  Sitio s(camino, "00321", "00456");
  s.alBorrar = {{1, AlBorrar::TomaSinLeer}, {2, AlBorrar::TomaSinLeer}};
  for (const ResultadoEquipo& r : s.Sesion())
    EXPECT_TRUE(prueba::TieneAviso(r, Nota::TrasBorradoSinPunteros)) << TextoNota(r.motivo, 0);
  std::set<int> recuperados;
  for (int sesion = 2; sesion <= 5; ++sesion) {
    SCOPED_TRACE("session " + std::to_string(sesion));
    const bool cruzados = sesion % 2 == 0;
    s.Configurar(cruzados ? std::vector<std::pair<int, int>>{{1, 2}, {2, 1}}
                          : std::vector<std::pair<int, int>>{{1, 1}, {2, 2}});
    s.Fichar(1, 1);
    s.Fichar(2, 1);
    const std::vector<ResultadoEquipo> r = s.Sesion();
    ASSERT_EQ(r.size(), 2u);
    for (size_t i = 0; i < r.size(); ++i) {
      const int reloj = static_cast<int>(i) + 1;
      SCOPED_TRACE(reloj == 1 ? "A" : "B");
      EXPECT_EQ(prueba::TieneAviso(r[i], Nota::FichadasRecuperadas), recuperados.insert(reloj).second);
      SinDobles(r[i], 0);
      EXPECT_EQ(s.EnReloj(reloj), 0u);
    }
  }
  s.CadaTarjetaUnaVez(kDeA + kDeB + 2 + 8);
}

// Both clocks of serial 00888 write to punch files of their own (A.TXT,
// B.TXT), which cannot be written in session 1: every punch goes to
// Perdidas.txt, under the same clock field. Session 2 puts each clock's
// lost punches back into its own punch file, whichever is read first.
TEST(RegistroPorLoQueTiene, the_lost_punches_of_two_clocks_of_one_serial_each_go_back_to_their_own_clock) {
  const Camino& camino = kCaminos[0];
  for (const bool aPrimero : {true, false}) {
    SCOPED_TRACE(aPrimero ? "A first" : "B first");
    Sitio s(camino, "00888", "00888");
    const auto archivos = [&s](const std::vector<std::pair<int, int>>& relojes) {
      s.Configurar(relojes);
      for (size_t i = 0; i < relojes.size(); ++i)
        s.p.config.ConfiguracionArchivo[static_cast<int>(i) + 1][campo::ArchivoRegistraciones] =
            relojes[i].first == 1 ? "A.TXT" : "B.TXT";
      ASSERT_TRUE(GrabarConfiguracionesGuardadas(s.p.config).Ok());
    };
    archivos({{1, 1}, {2, 2}});
    for (const char* f : {"A.TXT", "B.TXT"}) std::filesystem::create_directory(s.p.ep.entorno.Archivo(f));
    for (const ResultadoEquipo& r : s.Sesion()) EXPECT_TRUE(r.enPerdidas);
    ASSERT_EQ(s.p.Lineas("Perdidas.txt").size(), static_cast<size_t>(kDeA + kDeB + 2));
    for (const char* f : {"A.TXT", "B.TXT"}) std::filesystem::remove(s.p.ep.entorno.Archivo(f));

    archivos(aPrimero ? std::vector<std::pair<int, int>>{{1, 1}, {2, 2}}
                      : std::vector<std::pair<int, int>>{{2, 2}, {1, 1}});
    s.Fichar(1, 1);
    s.Fichar(2, 1);
    for (const ResultadoEquipo& r : s.Sesion()) SinDobles(r, 0);
    std::map<uint64_t, int> a, b;
    for (int i = 0; i <= kDeA; ++i) a[static_cast<uint64_t>(i < kDeA ? 1000 + i : 3000)] = 1;
    for (int i = 0; i <= kDeB; ++i) b[static_cast<uint64_t>(i < kDeB ? 2000 + i : 5000)] = 1;
    EXPECT_EQ(PorTarjeta(s.p.Lineas("A.TXT")), a);
    EXPECT_EQ(PorTarjeta(s.p.Lineas("B.TXT")), b);
    EXPECT_FALSE(s.p.ep.Existe("Perdidas.txt"));
  }
}

// A's last erase goes unanswered; A is then taken out of the clocks file
// for a session (being repaired), with its memory kept, and put back. Its
// saved punches are not written again: beside a clock of another serial,
// beside a clock of its own serial, and when that clock (its own erase
// unanswered too) took A's line meanwhile and A comes back on the other.
TEST(RegistroPorLoQueTiene, a_clock_taken_out_for_a_session_keeps_its_record_until_it_is_back) {
  struct Caso {
    const char* nombre;
    std::string serieB;
    std::vector<std::pair<int, int>> sinA;  // session 2, A out
    std::vector<std::pair<int, int>> conA;  // session 3, A back
    AlBorrar b;                             // B's erase in session 1
  };
  const std::vector<Caso> casos{
      {"another serial", "00456", {{2, 2}}, {{1, 1}, {2, 2}}, AlBorrar::Borra},
      {"one serial", "00888", {{2, 2}}, {{1, 1}, {2, 2}}, AlBorrar::Borra},
      {"one serial, B on A's line meanwhile", "00888", {{2, 1}}, {{2, 1}, {1, 2}}, AlBorrar::NoContesta},
  };
  for (const Camino& camino : kCaminos) {
    for (const Caso& caso : casos) {
      SCOPED_TRACE(std::string(camino.nombre) + ": " + caso.nombre);
      Sitio s(camino, "00888", caso.serieB);
      s.alBorrar = {{1, AlBorrar::NoContesta}, {2, caso.b}};
      s.Sesion();
      ASSERT_EQ(s.EnReloj(1), static_cast<size_t>(kDeA));
      ASSERT_EQ(s.EnReloj(2), Quedan(caso.b, kDeB));
      s.Configurar(caso.sinA);
      s.Fichar(2, 2);
      const std::vector<ResultadoEquipo> sinA = s.Sesion();
      ASSERT_EQ(sinA.size(), 1u);
      SinDobles(sinA[0], static_cast<int>(Quedan(caso.b, kDeB)));
      EXPECT_TRUE(std::filesystem::exists(s.p.ep.entorno.Archivo(ArchivoSinBorrar("00888"))));

      s.Configurar(caso.conA);
      s.Fichar(1, 3);
      s.Fichar(2, 1);
      const std::vector<ResultadoEquipo> conA = s.Sesion();
      ASSERT_EQ(conA.size(), 2u);
      for (size_t i = 0; i < conA.size(); ++i) {
        const int reloj = caso.conA[i].first;
        SCOPED_TRACE(reloj == 1 ? "A" : "B");
        SinDobles(conA[i], reloj == 1 ? kDeA : 0);
        EXPECT_EQ(s.EnReloj(reloj), 0u);
      }
      s.CadaTarjetaUnaVez(kDeA + 3 + kDeB + 3);
    }
  }
}

// Two clocks of one serial, session after session, each erase done: the
// record each keeps after its erase (the clock may still hold the last
// punches) is no longer its own once its clock holds none of them, and
// goes once both clocks showed so. The serial's file holds each clock's
// record and at most the one made loose last, until the other clock's next
// read: it does not grow.
TEST(RegistroPorLoQueTiene, records_of_two_clocks_of_one_serial_do_not_pile_up) {
  for (const Camino& camino : kCaminos) {
    SCOPED_TRACE(camino.nombre);
    Sitio s(camino, "00888", "00888");
    for (int sesion = 1; sesion <= 4; ++sesion) {
      SCOPED_TRACE(sesion);
      if (sesion > 1) {
        s.Fichar(1, 2);
        s.Fichar(2, 1);
      }
      for (const ResultadoEquipo& r : s.Sesion()) SinDobles(r, 0);
      const std::vector<FichadasSinBorrar> registros = LeerSinBorrar(s.p.ep.entorno);
      EXPECT_LE(registros.size(), 3u);
    }
    s.CadaTarjetaUnaVez(kDeA + kDeB + 3 * 3);
  }
}

// B's erase goes unanswered: it keeps the punches session 1 saved. B then
// goes for repair and a loaner set to B's serial is put on B's line, the
// clocks file unchanged, for two sessions; then B is back, its memory
// whole. The loaner's punches are written, B's record is kept meanwhile
// (loose: the loaner is not the clock it is of), and B writes none of its
// saved punches again: alone with its serial, and beside A of the same
// serial (which shows it holds none of B's punches either).
TEST(RegistroPorLoQueTiene, a_loaner_on_an_absent_clock_s_line_leaves_that_clock_s_record_for_its_return) {
  for (const Camino& camino : kCaminos) {
    for (const std::string serieB : {"00456", "00888"}) {
      SCOPED_TRACE(std::string(camino.nombre) + ", B " + serieB);
      Sitio s(camino, "00888", serieB);
      s.alBorrar = {{1, AlBorrar::Borra}, {2, AlBorrar::NoContesta}};
      s.Sesion();
      ASSERT_EQ(s.EnReloj(2), static_cast<size_t>(kDeB));
      const int prestado = s.Prestado(2, 2, Fichadas(8000, 5, 10));
      for (int sesion = 2; sesion <= 3; ++sesion) {
        SCOPED_TRACE(sesion);
        s.Fichar(1, 1);
        if (sesion == 3) {
          ASSERT_TRUE(s.p.sim.ConRelojEnLinea(prestado, serieB, [](sim::RelojSimulado& r) {
            r.AgregarFichadas(Fichadas(8100, 1, 11));
          }));
        }
        for (const ResultadoEquipo& r : s.Sesion()) SinDobles(r, 0);
      }
      s.Cable(2, 2);
      s.Fichar(1, 1);
      s.Fichar(2, 1);
      const std::vector<ResultadoEquipo> r = s.Sesion();
      ASSERT_EQ(r.size(), 2u);
      SinDobles(r[0], 0);
      SinDobles(r[1], kDeB);
      EXPECT_EQ(s.EnReloj(2), 0u);
      s.CadaTarjetaUnaVez(kDeA + 3 + kDeB + 1 + 5 + 1);
    }
  }
}

// B, configured beside A with the same serial, is never reached; A is read
// and erased session after session, and each time its record of the
// session before becomes loose (B has not shown it does not hold them).
// Eight such are kept; the ninth goes, the oldest, and A's report and the
// failures log say which, and that its clock, if it still holds those
// punches, would write them again.
TEST(RegistroPorLoQueTiene, records_of_no_known_clock_are_bounded_and_the_one_that_goes_is_said) {
  const Camino& camino = kCaminos[1];
  Sitio s(camino, "00888", "00888");
  s.Cable(2, 0);
  for (int sesion = 1; sesion <= 10; ++sesion) {
    SCOPED_TRACE(sesion);
    if (sesion > 1) s.Fichar(1, 1);
    const std::vector<ResultadoEquipo> r = s.Sesion();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_TRUE(r[0].borrado);
    const auto dicho = std::find_if(r[0].avisos.begin(), r[0].avisos.end(), [](const NotaSesion& n) {
      return n.clave == Nota::SinBorrarSueltoDescartado;
    });
    size_t sueltos = 0;
    for (const FichadasSinBorrar& x : LeerSinBorrar(s.p.ep.entorno)) sueltos += x.suelto ? 1 : 0;
    if (sesion < 10) {
      EXPECT_EQ(dicho, r[0].avisos.end());
      EXPECT_EQ(sueltos, static_cast<size_t>(sesion - 1));
      continue;
    }
    EXPECT_EQ(sueltos, kSueltosPorSerie);
    ASSERT_NE(dicho, r[0].avisos.end());
    EXPECT_EQ(dicho->dato, "1");
    EXPECT_EQ(dicho->dato2, std::to_string(kDeA)) << "the oldest: session 1's";
    EXPECT_NE(TextoNota(*dicho, 0).find("si ese reloj todav\xED" "a las tiene, se escribir\xE1n otra vez"),
              std::string::npos)
        << TextoNota(*dicho, 0);
    EXPECT_TRUE(VaAlRegistroDeFallas(*dicho));
  }
  s.CadaTarjetaUnaVez(kDeA + 9);
}

}  // namespace
}  // namespace vw
