#pragma once
// The state of the link to the clocks: the open lines, what is known of the
// connected clock and the modem dialog. It holds no result of an exchange:
// each call returns its own. One instance, owned by the program, passed by
// reference.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include "config/clock_identification.h"
#include "config/clock_model.h"
#include "link/link_result.h"
#include "platform/lines/line.h"

namespace vw {

// A datagram that arrived on the UDP socket from somewhere other than the
// clock: dropped, and written to the monitor log at the next chance.
struct DescarteUdp {
  std::string origen;
  std::string datos;
};

// The sessions asked for (from the menu, or due on the schedule) that wait
// for a window's command to let the line go.
struct SesionesEnEspera {
  int64_t desdeMs = 0;        // since when the first of them waits (monotonic ms)
  bool comunicacion = false;  // one opened as the menu (or the start-up) asks for it
  std::string captura;        // the time of the scheduled capture ("08:00"); empty: none
};

// Lines of the link: the serial port, and the two sockets (0 TCP, 1 UDP).
struct LineasEnlace {
  std::unique_ptr<Linea> Comm1;
  std::array<std::unique_ptr<Linea>, 2> Red1;
  // Shared with the UDP line, which adds to it from its collection; bounded.
  std::shared_ptr<std::deque<DescarteUdp>> descartes = std::make_shared<std::deque<DescarteUdp>>();
  // The line each was opened to (LugarDeLinea, link_support.h); empty when
  // it is closed. A line is a clock's only when it was opened to that
  // clock's own port, speed and telephone, or network address.
  std::string destinoSerie;
  std::array<std::string, 2> destinoRed;
};

inline constexpr int kSocketTcp = 0;
inline constexpr int kSocketUdp = 1;
inline constexpr std::size_t kMaximoDescartesUdp = 100;

// Replies that may still come on a line to requests whose waits ended
// (exchange.h). Until `hasta` (monotonic milliseconds) whatever the line
// brings belongs to them, and it is dropped before the next bytes go out on
// that line.
struct RespuestasTardias {
  const Linea* linea = nullptr;  // compared only; null: none pending
  int64_t hasta = 0;
  // Since the program started, exchanges that did not go clean: a wait
  // that ended with nothing or only part of a frame come, a frame refused
  // or sent again, a reply of another device, bytes dropped as late. A read
  // compares it before and after to know whether it must be checked.
  int64_t irregulares = 0;
  // Of those, replies that really came late: part of a frame when its wait
  // ended, or bytes that came after their wait and were dropped.
  int64_t llegadas = 0;
};

// A line an exchange left clean (compared only) and when.
struct LineaLimpia {
  const Linea* linea = nullptr;
  int64_t desdeMs = 0;
};

// What the connection's identification found of the clock it identified
// last. The link's bookkeeping: a session and each window take it as their
// clock's own the moment their own connection or read returned (as
// RelojLeido, clock_in_hand.h, does) and build nothing from it later, when
// it may describe another clock.
struct IdentificacionConexion {
  Modelo ModeloReloj = Modelo::Ninguno;
  int DigitosTarjeta = 0;
  RespuestaIdentificacion IdentReloj;  // the answer to "A"
  RespuestaEstado EstadoReloj;         // the answer to "B"
  bool IdentOk = false;
  bool EstadoOk = false;
  std::string DireccionModulo;    // in module mode, the serial of the clock behind it
  std::string ParametrosEquipo;   // parameter block, hex, two digits per byte
  std::string InicioAnilloFichadas;  // 2 hex digits: "00" ring at 0xB000, else 0xD000
};

// Lines made by a test's factory belong to that factory: the factory must
// outlive the state.
struct EstadoEnlace : IdentificacionConexion {
  EstadoEnlace() = default;
  EstadoEnlace(const EstadoEnlace&) = delete;
  EstadoEnlace& operator=(const EstadoEnlace&) = delete;


  // The connection.
  int RelojConectado = 0;         // record whose line is open and identified; 0 none
  // The record the connection's identification (IdentReloj, ModoModulo,
  // SerieReloj) describes, while its line stays open to it; 0 none. Set
  // for every model, also those the link leaves unmarked as connected.
  int RelojIdentificado = 0;
  int SocketActual = kSocketTcp;  // socket of the network clock in use
  LineasEnlace lineas;
  // Exchanges, and pauses between the commands of one dialogue, running
  // on the line (OcupacionLinea, link_support.h).
  int intercambiosEnCurso = 0;
  // A session holds the line from its window's start to its end (its
  // ComunicacionEnCurso), also between its steps, when no exchange runs:
  // no window's command goes meanwhile. Set by the program; none: no
  // session ever runs.
  std::function<bool()> SesionEnCurso;
  // The session in hand was started by nobody at the PC (a scheduled
  // capture, the automatic start): what the link would ask the operator is
  // answered No without a box, which would hold the capture for as long as
  // nobody comes. Set by the program; none: somebody answers.
  std::function<bool()> SesionDesatendida;
  // A session asked for (from the menu, or due on the schedule) waits for
  // a window's command to let the line go: which, and since when; none
  // while no session waits. Set by the program; none: no session ever
  // waits.
  std::function<std::optional<SesionesEnEspera>()> SesionEnEspera;
  // What the window's command that holds the line waits for while it waits
  // for the operator (the finger an enrolment asks for), in the words a
  // waiting session's notes in the main window and the trace give it;
  // empty while no command waits so.
  std::string esperaDelOperador;
  // Lines opened since the program started: what a clock was told on one
  // opening of its line (a fingerprint relay) is not known to hold on the
  // next.
  int64_t aperturas = 0;
  RespuestasTardias tardias;
  // The line whose last exchange got its reply whole, in time, at the first
  // sending, and left nothing received behind it (none after any other
  // ending, and when a line is opened, closed or used for a modem): a
  // request that follows at once goes without emptying the line first
  // (SigueLimpia, link_support.h).
  LineaLimpia limpia;

  // The connected clock (and IdentificacionConexion).
  bool ModoModulo = false;        // frames go to "99999": reached through an Ethernet module

  // Per clock record 1..500: the PC's time of day minus the clock's, in
  // seconds, and the PC's date minus the clock's, in days. A display of the
  // clock's time shows the PC's time and date minus them.
  std::array<int64_t, 501> DiferenciaHora{};
  std::array<int64_t, 501> DiferenciaFecha{};

  // The serial the connection's identification gave; "99999" in module
  // mode. A session and each window keep their clock's own values
  // (CargarVariablesEquipo, RelojEnMano): none is taken from here.
  std::string SerieReloj;

  // The modem dialog: the operator's answer (0 none, 1 Continuar,
  // 2 Cancelar) and the monotonic moment the current modem wait ends.
  int EstadoModem = 0;
  int64_t LimiteEsperaModem = 0;
  int RelojModem = 0;             // the record the dialog dials for
};

}  // namespace vw
