#pragma once
// What the tests of the punch reads share: the roads by which a clock's
// punches are read, and the counts of where each punch ended.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/clock_record.h"
#include "link/line_control.h"
#include "platform/lines/line_factory.h"
#include "punches/unerased_record.h"
#include "tools/clocksim/pc_line.h"
#include "session/session_notes.h"
#include "session/tests/session_fixture.h"

namespace vw::prueba {

// One road that reads punches.
struct Camino {
  const char* nombre;
  sim::Modelo modelo;
  bool anillo;          // the VORN ring read from memory
  bool modulo;          // behind an Ethernet module: no history lines
  std::string formato;  // field 12; "" for the default
};

inline const Camino kRegistros{"registros", sim::Modelo::Kora, false, false, ""};
inline const Camino kRegistrosVorn{"registros_vorn", sim::Modelo::Vorn, false, false, ""};
inline const Camino kAnilloVorn{"anillo_vorn", sim::Modelo::Vorn, true, false, ""};
inline const Camino kAnilloNw{"anillo_nw", sim::Modelo::Nwc1, false, false, "3 0\\tttttttt dd/mm/yy hh:mm rrrrr cc"};
inline const Camino kImagenModulo{"imagen_modulo", sim::Modelo::Vorn, false, true, ""};
inline const Camino kEventosMh{"eventos_mh", sim::Modelo::Mh, false, false, ""};

// `n` punches, cards 1000 on, over two days; the NW clocks' codes are
// their own.
inline std::vector<sim::Fichada> FichadasDelCamino(const Camino& c, int n) {
  std::vector<sim::Fichada> f;
  for (int i = 0; i < n; ++i)
    f.push_back(Fichada(1000 + i, 2024, 6, 13 + i % 2, 7 + i % 10, i % 60, c.modelo == sim::Modelo::Nwc1 ? "E1" : "20"));
  return f;
}

// The road's clock with `n` punches: 00321 (behind a module when the road
// says so), or the MH terminal 00042 whose module holds them as events.
inline RelojDePrueba RelojDelCamino(const Camino& c, int n) {
  if (c.modelo == sim::Modelo::Mh) {
    RelojDePrueba r = Reloj(sim::Modelo::Mh, "00042");
    r.c.modulos.resize(1);
    for (int i = 0; i < n; ++i)
      r.c.modulos[0].eventos.push_back(
          {39, {2024, 6, 13 + i % 2, 7 + i % 10, i % 60, i % 60}, static_cast<uint32_t>(1000 + i)});
    return r;
  }
  RelojDePrueba r = Reloj(c.modelo, "00321", FichadasDelCamino(c, n));
  r.c.detrasDeModulo = c.modulo;
  return r;
}

// The road's clock with `n` punches whose next erase takes card 5000
// unread: the card is read right after the clock answers `ficharTras` the
// second time (the pointers' look before the erase, a module image's
// header), the erase takes every record, and the frames after it (the
// pointers' read) go unanswered.
inline RelojDePrueba RelojQueTomaSinLeer(const Camino& c, int n, const std::string& ficharTras) {
  RelojDePrueba reloj = RelojDelCamino(c, n);
  sim::FallasReloj& f = reloj.c.fallasIniciales;
  f.borraTodo = true;
  f.ficharTras = ficharTras;
  f.ficharVez = 2;
  f.tarjetaFichada = 5000;
  f.silencioDesde = "2";
  f.silencio = kIntentosComandoSerie;
  return reloj;
}

// A road whose next erase takes card 5000 unread, and the answer after
// which the card is read (the second: the pointers looked at before the
// erase, a module image's header).
struct Camino5000 {
  Camino camino;
  std::string ficharTras;
  friend void PrintTo(const Camino5000& c, std::ostream* os) { *os << c.camino.nombre; }
};
// The ring road and the module road, as the tests of such erases take them.
inline const Camino5000 kAnillo5000{kAnilloVorn, "9900C"};
inline const Camino5000 kModulo5000{kImagenModulo, "99000"};
// A parameterised test's name: its road's.
inline std::string NombreDelCamino5000(const ::testing::TestParamInfo<Camino5000>& info) {
  return std::string(info.param.camino.nombre);
}

// How often each card appears in a file's lines (the card is the line's
// first field).
inline std::map<uint64_t, int> PorTarjeta(const std::vector<std::string>& lineas) {
  std::map<uint64_t, int> n;
  for (const std::string& l : lineas) {
    const std::string campo = l.substr(0, l.find(' '));
    if (campo.empty() || campo.find_first_not_of("0123456789") != std::string::npos) continue;
    ++n[std::stoull(campo)];
  }
  return n;
}

// The clock's record as an earlier version kept it: under its serial
// alone, naming no line.
inline void ComoVersionAnterior(const Entorno& entorno, const RelojSinBorrar& reloj) {
  std::optional<FichadasSinBorrar> r = SinBorrarDe(entorno, reloj);
  ASSERT_TRUE(r);
  ASSERT_TRUE(OlvidarSinBorrar(entorno, reloj));
  r->linea.clear();
  ASSERT_TRUE(GuardarSinBorrar(entorno, *r));
}

// Every line of the daily files.
inline std::vector<std::string> Diarios(const SesionPrueba& p) {
  std::vector<std::string> diarios;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(p.ep.temporal.Ruta() / "ACU", ec))
    if (e.path().extension() == ".ACU")
      for (const std::string& l : p.Lineas("ACU/" + e.path().filename().string())) diarios.push_back(l);
  return diarios;
}

// Once the read begins ("Leyendo registraciones"), `cambio` acts once on
// the module of the terminal 00042, and then `ademas` on the session;
// `puesto` tells that they did.
inline void AlLeerElTerminal(SesionPrueba& p, bool& puesto, std::function<void(sim::ModuloSimulado&)> cambio,
                             std::function<void(SesionPrueba&)> ademas = {}) {
  p.vista.alTexto = [&p, &puesto, cambio, ademas](const std::string& t) {
    if (puesto || t != "Leyendo registraciones") return;
    puesto = true;
    p.sim.ConModulo("00042", 0, cambio);
    if (ademas) ademas(p);
  };
}

// Where the punches of the road's clock (00321, or the terminal 00042)
// ended: still on the clock, and by card in the history, the daily files
// and the punch file.
struct Conteo {
  size_t enReloj = 0;
  std::map<uint64_t, int> historico, diarios, archivo;
};
inline Conteo Contar(SesionPrueba& p, const Camino& c) {
  Conteo n;
  if (c.modelo == sim::Modelo::Mh)
    n.enReloj = p.sim.DatosDeModulo("00042")->eventos.size();
  else
    n.enReloj = p.Datos("00321").fichadas.size();
  n.historico = PorTarjeta(p.Historico());
  n.archivo = PorTarjeta(p.Lineas("VORN.TXT"));
  n.diarios = PorTarjeta(Diarios(p));
  return n;
}

// Erased with each of its `total` punches once in the history (none for a
// clock behind a module), the daily files and the punch file; or kept: every
// punch still on the clock, none written twice, and the result says why.
inline void UnaVezOConservadas(const Conteo& n, const ResultadoEquipo& r, size_t total, const Camino& c) {
  if (n.enReloj == 0) {
    for (const auto* m : {&n.historico, &n.diarios, &n.archivo}) {
      if (m == &n.historico && c.modulo) continue;
      EXPECT_EQ(m->size(), total);
      for (const auto& [tarjeta, veces] : *m) EXPECT_EQ(veces, 1) << tarjeta;
    }
  } else {
    EXPECT_EQ(n.enReloj, total);
    EXPECT_FALSE(r.borrado);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.motivo.empty());
    for (const auto* m : {&n.historico, &n.diarios, &n.archivo})
      for (const auto& [tarjeta, veces] : *m) EXPECT_LE(veces, 1) << tarjeta;
  }
}

// How the clock is reached: the simulator's line in memory taken as a
// serial port or as a network clock (MemoriaPorCuenta: one whose receive
// takes what a wait asks for and no more, as a TCP connection's does), or a
// real transport.
enum class Acceso { MemoriaSerie, MemoriaRed, MemoriaPorCuenta, Tcp, Udp, Pty };
inline const char* NombreAcceso(Acceso l) {
  switch (l) {
    case Acceso::MemoriaSerie: return "serie";
    case Acceso::MemoriaRed: return "red";
    case Acceso::MemoriaPorCuenta: return "red_por_cuenta";
    case Acceso::Tcp: return "tcp";
    case Acceso::Udp: return "udp";
    case Acceso::Pty: return "pty";
  }
  return "?";
}
inline Via ViaDe(Acceso l) {
  switch (l) {
    case Acceso::Tcp: return Via::Tcp;
    case Acceso::Udp: return Via::Udp;
    case Acceso::Pty: return Via::Pty;
    default: return Via::Memoria;
  }
}

// Clock record 1 taken as a network clock at 127.0.0.1:3001: the
// simulator's line in memory then acts as a TCP connection (3 s for an
// acknowledgement, and what a short answer leaves stays for the next).
inline void ComoRelojDeRed(SesionPrueba& p) {
  for (auto* tabla : {&p.config.ConfiguracionArchivo}) {
    (*tabla)[1][campo::Puerto] = "IP";
    (*tabla)[1][campo::Telefono] = "127.0.0.1:3001";
  }
}

// The simulator's line in memory received as a TCP connection receives on
// a quick line: each wait takes the bytes it asks for and no more, so what
// follows a frame stays in the system, unseen, until the next wait asks
// for it. A frame the clock sends twice then comes in a later receive,
// after the first was answered, with every exchange clean.
class LineaPorCuenta : public LineaEnvuelta {
 public:
  using LineaEnvuelta::LineaEnvuelta;
  std::size_t BytesYaRecibidos() override { return 0; }
};

class FabricaPorCuenta : public FabricaLineas {
 public:
  FabricaPorCuenta(sim::SimuladorRelojes& s, const int& linea) : f_(s, linea) {}
  std::unique_ptr<Linea> AbrirSerie(int p, int v, ErrorLinea& e) override { return Envolver(f_.AbrirSerie(p, v, e)); }
  std::unique_ptr<Linea> ConectarTcp(const std::string& h, int p, ErrorLinea& e) override {
    return Envolver(f_.ConectarTcp(h, p, e));
  }
  std::unique_ptr<Linea> AbrirUdp(const std::string& h, int p, AvisoDescarte a, ErrorLinea& e) override {
    return Envolver(f_.AbrirUdp(h, p, std::move(a), e));
  }

 private:
  static std::unique_ptr<Linea> Envolver(std::unique_ptr<Linea> l) {
    return l ? std::make_unique<LineaPorCuenta>(std::move(l)) : nullptr;
  }
  sim::FabricaHaciaSimulador f_;
};

// The session's clock reached as `a` says, once its clocks are added
// (SesionPrueba::Relojes) on the line in memory.
inline void Alcanzar(SesionPrueba& p, Acceso a) {
  if (a == Acceso::MemoriaRed || a == Acceso::MemoriaPorCuenta) ComoRelojDeRed(p);
  if (a == Acceso::MemoriaPorCuenta) p.UsarFabrica(std::make_unique<FabricaPorCuenta>(p.sim, p.linea));
}

// A line holding `texto`.
inline bool Contiene(const std::vector<std::string>& lineas, const std::string& texto) {
  return std::any_of(lineas.begin(), lineas.end(),
                     [&](const std::string& l) { return l.find(texto) != std::string::npos; });
}

// A warning of this kind in the clock's result.
inline bool TieneAviso(const ResultadoEquipo& r, Nota n) {
  return std::any_of(r.avisos.begin(), r.avisos.end(), [n](const NotaSesion& a) { return a.clave == n; });
}

// Each of `total` cards once in the history (none for a clock behind a
// module), the daily files and the punch file; a card in `dobles` that many
// times.
inline void CadaUnaUnaVez(const Conteo& n, size_t total, const std::map<uint64_t, int>& dobles = {}) {
  for (const auto* m : {&n.historico, &n.diarios, &n.archivo}) {
    EXPECT_EQ(m->size(), total);
    for (const auto& [tarjeta, veces] : *m) {
      const auto d = dobles.find(tarjeta);
      EXPECT_EQ(veces, d == dobles.end() ? 1 : d->second) << tarjeta;
    }
  }
}

}  // namespace vw::prueba
