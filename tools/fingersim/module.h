#pragma once
// One simulated fingerprint module of the current generation, written from
// the module's side of its packet protocol: it takes the PC's 15-byte
// packets (and the data that follows an upload), answers the commands the
// program sends, holds users with their templates, its system parameters,
// its clock and, in an MH terminal, its log of events; finger placements
// and their verdicts can be scripted, and faults injected.
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/date_time.h"
#include "platform/time_source.h"

namespace vw::sim {

inline constexpr size_t kLargoTemplateModulo = 384;
inline constexpr size_t kMaximoEventosModulo = 65535;
inline constexpr size_t kMaximoUsuariosModulo = 12000;

// Faults on demand; each counter is "the next k replies".
struct FallasModulo {
  int silencio = 0;         // no reply (-1: never answers)
  int sumaErronea = 0;      // the reply's sum is wrong
  int ajena = 0;            // a reply of another terminal id goes first
  int ocupado = 0;          // the reply leaves late (after demoraOcupadoMs)
  int64_t demoraOcupadoMs = 1500;
  // A slow module: every reply (and the block behind it) leaves this long
  // after the packet it answers came in; 0 answers at once.
  int64_t demoraRespuestaMs = 0;
  int bloqueFaltante = 0;   // the data block after a reply is not sent
  int bloqueCortado = 0;    // the data block after a reply is cut short
  int bloquesEnteros = 0;   // blocks still sent whole before those cut
  int largoCortado = 0;     // the bytes a cut block keeps (0: half of it)
  int sinConfirmarId = 0;   // a write of the terminal id is refused (flag 0x63)
  // Template uploads (0x07) refused with flag 0x6D, after the next
  // subidasAceptadas are stored (-1: every one after them).
  int subidaRechazada = 0;
  int subidasAceptadas = 0;
  // Template uploads (0x07), each counter the next N of them: stored and
  // answered demoraSubidaMs late; stored and never answered; lost on the
  // way (neither stored nor answered); stored twice, as by a module that
  // took the packet twice.
  int subidaTardia = 0;
  int64_t demoraSubidaMs = 1500;
  int subidaMuda = 0;
  int subidaPerdida = 0;
  int subidaDoble = 0;
  // Answers to template uploads (0x07) that go twice, as on a line or a
  // relay that delivered them twice: after the next subidasSinRepetir
  // uploads answered once, the answer to each of the next subidaRepetida
  // goes again demoraRepetidaMs after it.
  int subidaRepetida = 0;
  int subidasSinRepetir = 0;
  int64_t demoraRepetidaMs = 500;
  // Every answer that goes twice, as on such a line or relay: after the
  // next respuestasSinRepetir requests answered once, the answer to each of
  // the next respuestaRepetida (-1: every one after them), its reply and
  // the block behind it alike, goes again demoraRespuestaRepetidaMs after
  // it; what the module sends after it waits behind the copy.
  int respuestaRepetida = 0;
  int respuestasSinRepetir = 0;
  int64_t demoraRespuestaRepetidaMs = 500;
  // Each of the next N outputs (replies and blocks alike; -1: every one
  // from then on) goes twice, the copy right behind it, as a relay that
  // delivers every packet twice.
  int salidasDobles = 0;
  // The next N commits (0x23) are done, but their replies are lost.
  int fijadoMudo = 0;
  // The next N deletes of one user (0x16) never reach it: nothing is
  // deleted and nothing answered (-1: every one).
  int borradoMudo = 0;
  // Template download requests (0x89) answered 0x69, as if the template
  // were not there, after the next bajadasAtendidas are answered as they
  // should (-1: every one after them).
  int bajadaInexistente = 0;
  int bajadasAtendidas = 0;
  // A reply or block split in two: the module's output number
  // `salidaPartida` (replies and blocks counted from its start, 1 the
  // first; 0 none) sends its first `bytesPartida` bytes in time and the
  // rest `demoraPartidaMs` later.
  int salidaPartida = 0;
  int bytesPartida = 5;
  int64_t demoraPartidaMs = 0;
  int salidasContadas = 0;
  // An event read answered twice: the event read (0x3D) numbered
  // `lecturaDoble` (event reads counted from the module's start, 1 the
  // first; 0 none) sends its reply and record, and `demoraDobleMs` after
  // them both again; with `dobleSoloRespuesta` only its reply goes again,
  // `demoraDobleMs` after it (0: before its record).
  int lecturaDoble = 0;
  int64_t demoraDobleMs = 0;
  bool dobleSoloRespuesta = false;
  int lecturasContadas = 0;
  // A terminal whose replies to an event read do not name the event: they
  // carry this in param instead of the event's index (-1: they name it).
  int64_t paramEvento = -1;

  bool operator==(const FallasModulo&) const = default;
};

// One finger placed on the sensor: the finger is the template it gives; a
// forced flag answers instead of the module's own verdict.
struct Colocacion {
  std::string templateDedo;       // 384 bytes; empty: the module makes one up
  std::optional<uint8_t> bandera; // forced verdict (0x63, 0x6B, 0x6C, 0x6D, ...)
  uint8_t calidad = 90;           // quality of an enrolment
  int64_t demoraMs = 200;         // the person's time to place and lift it
};

// One event of an MH terminal's log.
struct EventoModulo {
  uint8_t codigo = 39;  // 39 and 55 are punches
  FechaHora cuando;
  uint32_t usuario = 0;
};

struct ConfiguracionModulo {
  uint16_t terminal = 1;
  // Users and their templates, each 384 bytes.
  std::map<uint32_t, std::vector<std::string>> usuarios;
  std::vector<EventoModulo> eventos;
  int capacidad = 2000;           // templates it holds at most (enrolment 0x72 beyond)
  std::optional<FechaHora> hora;  // the module's clock at the start
  FallasModulo fallasIniciales;
  // In an MH terminal: events that are not punches (code 7), one after each
  // of the first made-up punches.
  int otrosEventos = 0;
  std::vector<Colocacion> colocaciones;  // scripted placements, in order
};

// A template made up from a number, the same every time.
std::string TemplateDePrueba(uint32_t semilla);

// Something to send to the PC after a delay.
struct SalidaModulo {
  std::string bytes;
  int64_t demoraMs = 0;
};

// What the PC has done, for tests and the log.
struct PaqueteRecibidoModulo {
  uint16_t terminal = 0;
  uint8_t comando = 0;
  uint32_t param = 0;
  uint32_t size = 0;
  uint8_t flag = 0;
  bool sumaCorrecta = true;
  bool atendido = false;  // this module answered (or took) it
};

struct DatosModulo {
  uint16_t terminal = 0;
  std::map<uint32_t, std::vector<std::string>> usuarios;
  std::vector<EventoModulo> eventos;
  std::map<int, uint32_t> parametros;
  FechaHora hora;
  std::vector<FechaHora> puestasEnHora;
  size_t eventosBorrados = 0;
  std::vector<PaqueteRecibidoModulo> paquetes;
  int guardados = 0;      // 0x02
  int fijados = 0;        // 0x23
  int descartados = 0;    // 0x24
  FallasModulo fallas;
};

class ModuloSimulado {
 public:
  ModuloSimulado(const ConfiguracionModulo& c, FuenteTiempo& tiempo);

  uint16_t Terminal() const { return terminal_; }
  // Bytes from the PC. Returns what goes back, each with its delay from now.
  std::vector<SalidaModulo> Recibir(std::string_view bytes);
  // Whether a packet is half received (the line keeps sending it here).
  bool EnPaquete() const { return !entrada_.empty(); }
  void Reiniciar() { entrada_.clear(); }

  FallasModulo& Fallas() { return fallas_; }
  void Colocar(const Colocacion& c) { colocaciones_.push_back(c); }
  bool AgregarEvento(const EventoModulo& e);
  size_t CantidadEventos() const { return eventos_.size(); }
  FechaHora Hora() const;
  DatosModulo Datos() const;

 private:
  std::vector<SalidaModulo> Atender(const PaqueteRecibidoModulo& p, std::string_view datos);
  std::string Respuesta(uint8_t comando, uint32_t param, uint32_t size, uint8_t flag, uint16_t terminal) const;
  void Agregar(std::vector<SalidaModulo>& s, std::string bytes, int64_t demora = 0, bool bloque = false);
  Colocacion SiguienteColocacion(uint32_t usuario);
  size_t TemplatesTotales() const;
  std::vector<SalidaModulo> Escaneo(uint8_t comando, uint32_t usuario);

  FuenteTiempo& tiempo_;
  uint16_t terminal_;
  std::map<uint32_t, std::vector<std::string>> usuarios_;
  std::vector<EventoModulo> eventos_;
  std::map<int, uint32_t> parametros_;
  int capacidad_;
  int64_t desfaseSegundos_ = 0;
  std::vector<FechaHora> puestasEnHora_;
  size_t eventosBorrados_ = 0;
  std::string ultimoEnrolado_;  // the template of the last scan enrolment
  std::deque<Colocacion> colocaciones_;
  uint32_t semillaDedos_ = 1;
  FallasModulo fallas_;
  std::string entrada_;
  std::deque<PaqueteRecibidoModulo> paquetes_;
  int guardados_ = 0, fijados_ = 0, descartados_ = 0;
};

inline constexpr size_t kMaximoPaquetesGuardados = 20000;

}  // namespace vw::sim
