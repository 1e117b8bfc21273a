#pragma once
// The state of the link to the clocks: the command engine's values, the open
// lines, and what is known of the connected clock. One instance, owned by the
// program, passed by reference.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include "platform/lines/line.h"

namespace vw {

// Why the last device operation failed: which clock, which command, which
// attempt. The Boolean result (RespuestaOk) stays what callers test; this
// tells the monitor, the session report and a person reading a test why.
enum class MotivoFallo {
  Ninguno,
  IndiceInvalido,      // a clock record outside 0..500
  LineaCerrada,        // no open line to send on
  ErrorLinea,          // the system refused a write, an open or a read
  NoConecta,           // TCP connection not established
  SinAcuse,            // no ACK within the attempts
  Abortado,            // the operator's abort
  SinRespuesta,        // answer missing or short on every attempt
  RespuestaMalEnmarcada,
  RespuestaSobredimensionada,
  RespuestaBccErroneo,
  LargoInvalido,       // an answer length no frame can have
  DatosNoHex,          // a memory answer whose data is not hexadecimal
  Modem,               // the modem refused, did not answer or did not connect
  Identificacion,      // the identification was refused or its serial unusable
  Archivo,             // a file could not be read or written
  MonitorComm,         // the monitor log could not be written
};

struct FalloEnlace {
  MotivoFallo motivo = MotivoFallo::Ninguno;
  int indice = 0;          // clock record
  std::string comando;     // command text (without framing)
  int intento = 0;         // attempts made
  std::string detalle;     // the system's or the check's words
};

// A datagram that arrived on the UDP socket from somewhere other than the
// clock: dropped, and written to the monitor log at the next chance.
struct DescarteUdp {
  std::string origen;
  std::string datos;
};

// Lines of the link: the serial port, and the two sockets (0 TCP, 1 UDP).
struct LineasEnlace {
  std::unique_ptr<Linea> Comm1;
  std::array<std::unique_ptr<Linea>, 2> Red1;
  // Shared with the UDP line, which adds to it from its collection; bounded.
  std::shared_ptr<std::deque<DescarteUdp>> descartes = std::make_shared<std::deque<DescarteUdp>>();
};

inline constexpr int kSocketTcp = 0;
inline constexpr int kSocketUdp = 1;
inline constexpr std::size_t kMaximoDescartesUdp = 100;

// Lines made by a test's factory belong to that factory: the factory must
// outlive the state.
struct EstadoEnlace {
  EstadoEnlace() = default;
  EstadoEnlace(const EstadoEnlace&) = delete;
  EstadoEnlace& operator=(const EstadoEnlace&) = delete;

  // Switches the shell sets: the communication monitor log is written, and
  // the main window runs minimised (the modem dialog then opens so).
  bool MonitorComm = false;
  bool Minimizado = false;

  // Command engine.
  std::string Comando;            // the command text most callers build
  bool RespuestaOk = false;       // result of the last device operation
  int RelojConectado = 0;         // record whose line is open and identified; 0 none
  bool AbortarComunicacion = false;
  int IntentosComando = 0;        // frames per command; 0 means 5
  std::string UltimoComando;      // first character of the latest command
  int SocketActual = kSocketTcp;  // socket of the network clock in use
  LineasEnlace lineas;
  FalloEnlace UltimoFallo;

  // The connected clock.
  std::string ModeloReloj;        // KORA, KORAXL, VORN, VRN8, PX, PZ, R57, MH, NWC1, NWL1, NWM1, ""
  int DigitosTarjeta = 0;
  std::string IdentReloj;         // 15 characters of the answer to "A"
  std::string EstadoReloj;        // 15 characters of the answer to "B"
  bool IdentOk = false;
  bool EstadoOk = false;
  bool ModoModulo = false;        // reached through an Ethernet module at "99999"
  std::string DireccionModulo;    // in module mode, the serial of the clock behind it
  std::string ParametrosEquipo;   // parameter block, hex, two digits per byte
  std::string InicioAnilloFichadas;  // 2 hex digits: "00" ring at 0xB000, else 0xD000

  // Per clock record 1..500: the PC's time of day minus the clock's, in
  // seconds, and the PC's date minus the clock's, in days. A display of the
  // clock's time shows the PC's time and date minus them.
  std::array<int64_t, 501> DiferenciaHora{};
  std::array<int64_t, 501> DiferenciaFecha{};

  // The clock in hand (CargarVariablesEquipo).
  std::string SerieReloj;         // 5 characters; "99999" in module mode
  std::string PuertoReloj;
  std::string VelocidadReloj;
  std::string TelefonoReloj;
  std::string ArchivoFichadas;
  std::string ArchivoExcepciones;
  std::string ArchivoEventosActual;
  std::string CacheoReloj;
  std::string TmefReloj;
  std::string UbicacionReloj;

  // The modem dialog: the operator's answer (0 none, 1 Continuar,
  // 2 Cancelar) and the monotonic moment the current modem wait ends.
  int EstadoModem = 0;
  int64_t LimiteEsperaModem = 0;
};

}  // namespace vw
