#pragma once
// A tiny PC side for the tests, written from the protocol description and
// not from the simulator's code: it builds command frames, checks answer
// frames and talks to an in-memory line, stepping the simulator and a fake
// clock by hand so nothing depends on the machine's timing.
#include <cstdint>
#include <string>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/time_source.h"
#include "tools/clocksim/simulator.h"

namespace vw::sim::prueba {

inline constexpr char STX = 0x02, ETX = 0x03, ACK = 0x06, NAK = 0x15;

// STX, "S", address, text, ETX, then the XOR of all of those.
inline std::string Trama(std::string_view direccion, std::string_view texto) {
  std::string t;
  t += STX;
  t += 'S';
  t += direccion;
  t += texto;
  t += ETX;
  char x = 0;
  for (char c : t) x = static_cast<char>(x ^ c);
  t += x;
  return t;
}

// An answer of `largo` characters is good when it starts with STX, has ETX
// in its last but one place and all its bytes XOR to 0.
inline bool RespuestaValida(std::string_view r, size_t largo) {
  if (r.size() != largo || largo < 3 || r[0] != STX || r[largo - 2] != ETX) return false;
  char x = 0;
  for (char c : r) x = static_cast<char>(x ^ c);
  return x == 0;
}

// The data of an answer: between STX and ETX.
inline std::string Datos(std::string_view r) {
  return r.size() >= 3 ? std::string(r.substr(1, r.size() - 3)) : std::string();
}

class PcEnMemoria {
 public:
  PcEnMemoria(SimuladorRelojes& sim, int linea, TiempoFalso& tiempo) : sim_(sim), linea_(linea), tiempo_(tiempo) {}

  void Enviar(std::string_view bytes) { sim_.EntregarDesdePc(linea_, bytes); }

  // Steps the simulator through `ms` milliseconds of fake time (at least one
  // step) and returns everything the clocks sent meanwhile.
  std::string Recibir(int64_t ms = 0) {
    std::string r;
    sim_.Procesar();
    r += sim_.TomarHaciaPc(linea_);
    for (int64_t i = 0; i < ms; ++i) {
      tiempo_.Avanzar(1);
      sim_.Procesar();
      r += sim_.TomarHaciaPc(linea_);
    }
    return r;
  }

  struct Intercambio {
    char acuse = 0;        // the first byte back, 0 for none
    std::string respuesta; // what followed it
  };

  // Sends one command and collects what comes back within `ms`.
  Intercambio Comando(std::string_view direccion, std::string_view texto, int64_t ms = 0) {
    Enviar(Trama(direccion, texto));
    std::string r = Recibir(ms);
    Intercambio i;
    if (!r.empty()) {
      i.acuse = r[0];
      i.respuesta = r.substr(1);
    }
    return i;
  }

  // Command with an answer of `largo` characters, acknowledged when valid.
  std::string Pedir(std::string_view direccion, std::string_view texto, size_t largo) {
    Intercambio i = Comando(direccion, texto);
    if (i.acuse != ACK || !RespuestaValida(i.respuesta, largo)) return {};
    Enviar(std::string(1, ACK));
    Recibir();
    return Datos(i.respuesta);
  }

 private:
  SimuladorRelojes& sim_;
  int linea_;
  TiempoFalso& tiempo_;
};

// One in-memory line with the given clocks, a fake clock set to Friday
// 15 March 2024 08:30:00, and the PC side that talks to it.
class Banco {
 public:
  explicit Banco(std::vector<ConfiguracionReloj> relojes, std::optional<ConfiguracionModem> modem = {},
                 int velocidad = 0, bool atiendeSinSerie = true)
      : sim(tiempo),
        linea(Abrir(std::move(relojes), std::move(modem), velocidad, atiendeSinSerie)),
        pc(sim, linea, tiempo) {}

  TiempoFalso tiempo{FechaHora{2024, 3, 15, 8, 30, 0}};
  SimuladorRelojes sim;
  int linea;
  PcEnMemoria pc;

  DatosReloj Datos(std::string_view serie) { return sim.Datos(serie).value(); }

 private:
  int Abrir(std::vector<ConfiguracionReloj> relojes, std::optional<ConfiguracionModem> modem, int velocidad,
            bool atiendeSinSerie) {
    ConfiguracionLinea c;
    c.atiendeSinSerie = atiendeSinSerie;
    c.relojes = std::move(relojes);
    c.modem = std::move(modem);
    c.velocidad = velocidad;
    const LineaAbierta a = sim.AgregarLinea(c);
    return a.ok ? a.indice : -1;
  }
};

inline ConfiguracionReloj Reloj(Modelo m, std::string serie, int fichadas = 0) {
  ConfiguracionReloj c;
  c.modelo = m;
  c.serie = std::move(serie);
  c.fichadas.cantidad = fichadas;
  return c;
}

}  // namespace vw::sim::prueba
