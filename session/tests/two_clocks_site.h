#pragma once
// A site of two clocks, A and B, each on a line of its own, whose sessions
// run through the runner from the clocks file, as the program runs one:
// the site's cables say where each line a clock record names leads, so a
// test can swap lines, take a clock out, put a loaner on a clock's line or
// leave a line with no clock; what each clock does as the program's erase
// goes is chosen per session. Shared by the tests of the records of
// punches saved and not yet erased.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/clocks_file.h"
#include "link/line_control.h"
#include "platform/text_file.h"
#include "punches/unerased_record.h"
#include "session/runner_communicator.h"
#include "session/tests/reading_roads.h"
#include "session/tests/runner_over_simulator.h"
#include "session/tests/session_fixture.h"
#include "tools/clocksim/pc_line.h"

namespace vw::prueba::sitio {

// How the PC reaches the clocks: each on a network address of its own, or
// on a serial port of its own.
enum class Acceso { Tcp, Serie };

struct Camino {
  const char* nombre;
  sim::Modelo modelo;
  bool anillo;  // the VORN ring read from memory
  Acceso acceso;
  bool modulo = false;  // each clock behind an Ethernet module of its own (Tcp): no history lines
};
inline const Camino kCaminos[] = {
    {"kora_tcp", sim::Modelo::Kora, false, Acceso::Tcp},
    {"kora_serie", sim::Modelo::Kora, false, Acceso::Serie},
    {"vorn_anillo_tcp", sim::Modelo::Vorn, true, Acceso::Tcp},
};
// Not among those above: what a clock behind a module keeps differs.
inline const Camino kModulosTcp{"kora_modulos_tcp", sim::Modelo::Kora, false, Acceso::Tcp, true};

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

inline constexpr int kDeA = 40, kDeB = 30;

inline std::vector<sim::Fichada> Fichadas(uint64_t primera, int n, int hora) {
  std::vector<sim::Fichada> f;
  for (int i = 0; i < n; ++i) f.push_back(Fichada(primera + static_cast<uint64_t>(i), 2024, 6, 14, hora, i));
  return f;
}

// What the clock does as the program's erase goes. PierdeUltimoAcuse: the
// clock erases only what it saw acknowledged, and the acknowledgement of
// the last punch read is lost: it keeps that one, and says so when asked
// after the erase. TomaSinLeer: a
// punch is made after the read passed the ring's records (cards 7001 on A,
// 7002 on B), the erase takes it unread with everything else, and the
// pointers' read after the erase goes unanswered. HechoSinRespuesta: the
// clock erases, and its answer is lost on the way back.
enum class AlBorrar { Borra, NoContesta, PierdeUltimoAcuse, TomaSinLeer, HechoSinRespuesta };

// Two clocks, A (cards 1000 on) and B (cards 2000 on), each on a line of
// its own: lines 1 and 2 of the site, a third line free.
struct Sitio {
  SesionPrueba p;
  Cables* cables = nullptr;
  int simulador[3] = {-1, -1, -1};  // the simulator's line of A (1) and B (2)
  std::string serie[3];
  ConfiguracionReloj linea[4];       // where lines 1, 2 and 3 are, as a record names them
  std::map<int, AlBorrar> alBorrar;  // by clock record, in the next session
  // Told each status text of the session, with the clock record in hand,
  // and each line that goes into the failures log: a test stops the
  // session at a chosen point.
  std::function<void(int indice, const std::string& texto)> alTexto;
  std::function<void(const std::string& linea)> trasFalla;
  bool anillo = false;
  bool modulo = false;
  sim::Modelo modelo = sim::Modelo::Kora;

  Sitio(const Camino& c, const std::string& serieA, const std::string& serieB)
      : p(c.acceso == Acceso::Tcp ? Via::Tcp : Via::Memoria) {
    p.ajustes.OptiIPMem = c.anillo;
    anillo = c.anillo;
    modulo = c.modulo;
    modelo = c.modelo;
    serie[1] = serieA;
    serie[2] = serieB;
    RelojDePrueba a = Reloj(c.modelo, serieA, Fichadas(1000, kDeA, 7));
    a.c.detrasDeModulo = c.modulo;
    p.Relojes({a});
    simulador[1] = p.linea;
    sim::ConfiguracionReloj b = Reloj(c.modelo, serieB).c;
    b.detrasDeModulo = c.modulo;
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
    // A clock behind a module is told so by its location.
    const std::string modulo = c.modulo ? " /MODULO" : "";
    linea[1][campo::Ubicacion] = "Reloj A" + modulo;
    rb[campo::Ubicacion] = "Reloj B" + modulo;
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
    if (trasFalla)
      p.servicios.AgregarFalla = [&corrida, this](const std::string& l) {
        corrida.fallas.AgregarFalla(l);
        trasFalla(l);
      };
    ComunicadorDialogo real(*p.enlace, p.sesion, p.vista, p.escritor, p.servicios);
    Observado comunicador(real);
    p.vista.alTexto = [&](const std::string& t) {
      if (alTexto) alTexto(comunicador.actual, t);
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
      if (al == AlBorrar::HechoSinRespuesta) {
        for (int reloj : {1, 2})
          if (EnLinea(indice, reloj))
            Con(reloj, [](sim::RelojSimulado& r) {
              r.Fallas().perderDesde = "2";
              r.Fallas().perderNumeros = {1};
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

  // Every card either clock ever held, once in the history (none behind
  // modules), the punch file and the daily files (those of `dosVeces`
  // twice).
  void CadaTarjetaUnaVez(size_t tarjetas, const std::set<uint64_t>& dosVeces = {}) {
    std::vector<std::vector<std::string>> archivos{p.Lineas("VORN.TXT"), prueba::Diarios(p)};
    if (!modulo) archivos.push_back(p.Historico());
    for (const auto& lineas : archivos) {
      const std::map<uint64_t, int> n = PorTarjeta(lineas);
      EXPECT_EQ(n.size(), tarjetas);
      for (const auto& [tarjeta, veces] : n) EXPECT_EQ(veces, dosVeces.count(tarjeta) ? 2 : 1) << tarjeta;
    }
  }
};

// A clock's result says nothing may be written twice, and how many of its
// punches were saved before (none: not said).
inline void SinDobles(const ResultadoEquipo& r, int yaGuardadas) {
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
inline size_t Quedan(AlBorrar a, size_t fichadas) {
  switch (a) {
    case AlBorrar::Borra: return 0;
    case AlBorrar::NoContesta: return fichadas;
    case AlBorrar::PierdeUltimoAcuse: return 1;
    case AlBorrar::TomaSinLeer: return 0;
    case AlBorrar::HechoSinRespuesta: return 0;
  }
  return 0;
}

}  // namespace vw::prueba::sitio
