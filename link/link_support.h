#pragma once
// Small pieces every link routine shares: which line a clock uses, the
// polling waits, the monitor log call, failures built from a line's error,
// and the words a window shows for a failure.
#include <functional>
#include <string>
#include <string_view>
#include "config/configured_clock.h"
#include "link/link_context.h"

namespace vw {

// A record index the tables have (0..500; 0 is the empty record).
bool IndiceTabla(int indice);
// Where the clock of saved record `indice` is reached (a serial port
// outside the tables).
DestinoReloj DestinoDe(const Enlace& e, int indice);
// The saved record's port is "IP": a network clock.
bool EsRelojDeRed(const Enlace& e, int indice);

// The serial port, or the socket in use; null when none is there.
Linea* LineaSerie(Enlace& e);
Linea* LineaRed(Enlace& e);

// Where the line of a clock record leads: the link's line it uses (the
// serial port, or the TCP or the UDP socket) and the place it is opened to
// (a port at a speed through a telephone, or a network address). Clocks
// with the same place share the line, each answering to its own address;
// a line opened to another place is another clock's, not theirs.
struct LugarLinea {
  bool red = false;
  int socket = kSocketTcp;  // network: the socket it uses
  std::string destino;
  bool operator==(const LugarLinea&) const = default;
};
LugarLinea LugarDeLinea(const Enlace& e, int indice);
// The link's line for `lugar` while it is open to that place (for the
// network, while its socket is the one in use); null otherwise.
Linea* LineaEn(Enlace& e, const LugarLinea& lugar);
// The open line of clock record `indice` (LineaEn of its place): a line
// open to another clock's place is not its line, and no frame of this
// clock goes on it.
Linea* LineaAbierta(Enlace& e, int indice);
// That line, while it can still carry a frame: a connection the far end
// dropped (a clock that restarted) or a port that failed is open to the
// place no more, and is made again before anything goes on it.
Linea* LineaViva(Enlace& e, int indice);
// The line of `lugar` was opened to that place, or closed (`abierta`
// false). A connected clock whose line it is no longer is no longer
// connected.
void AnotarLinea(Enlace& e, const LugarLinea& lugar, bool abierta);

// A line in the middle of an exchange, or of a pause between the commands
// of one dialogue (EsperarSegundos, EsperarEnlace), is busy: while they
// wait they run window events, and a timer among them (a keep-alive, the
// scheduler) must not start a second exchange on the line then; it waits
// its turn.
bool LineaOcupada(const EstadoEnlace& s);

// Whether a window's command may take the line now, before it sends
// anything or connects its clock: not while a session runs
// (EstadoEnlace::SesionEnCurso), nor while another exchange or dialogue
// is under way on the line (LineaOcupada; the window's command would run
// inside that one's wait, and cut it). Refused: MotivoFallo::LineaOcupada,
// nothing sent. The command is refused rather than kept waiting: it runs
// inside the other one's wait, which cannot end before it returns.
ResultadoEnlace LineaLibre(const Enlace& e, int indice);
// What the operator is told of a command so refused, in `idioma`: who
// holds the line, that nothing was sent, and to try again once it ends.
std::string TextoLineaOcupada(const ResultadoEnlace& r, int idioma);
// What the operator is told of a session asked for while another window's
// command holds the line (LineaOcupada), in `idioma`: it begins once that
// command ends.
std::string TextoSesionTrasComando(int idioma);
// What a session waiting for the line waits on, in the trace's words: what
// the window's command holding it waits for, when it waits for the
// operator (EstadoEnlace::esperaDelOperador); else that another window has
// a command under way on the line.
std::string EsperaEnLinea(const EstadoEnlace& s);

// After an exchange that got its reply whole, in time and at the first
// sending, nothing of it can still come: the request that follows at once
// is written without emptying the line first. The next command of a
// transfer follows within a millisecond or two; a line left alone longer (a
// step's pause, the operator) may have taken bytes nobody asked for, and is
// emptied as after any other ending.
inline constexpr int64_t kLineaLimpiaMs = 50;
// `l` is the line of the mark, left clean less than kLineaLimpiaMs ago, and
// holds nothing received since.
bool SigueLimpia(const LineaLimpia& marca, Linea* l, int64_t ahoraMs);
// Marks the link's line busy for its own lifetime (nested marks add up).
class OcupacionLinea {
 public:
  explicit OcupacionLinea(EstadoEnlace& s) : s_(s) { ++s_.intercambiosEnCurso; }
  ~OcupacionLinea() { --s_.intercambiosEnCurso; }
  OcupacionLinea(const OcupacionLinea&) = delete;
  OcupacionLinea& operator=(const OcupacionLinea&) = delete;

 private:
  EstadoEnlace& s_;
};

enum class FinEspera { Listo, Tiempo, Abortado };

// Waits, pumping window events, until `listo` holds, `ms` milliseconds
// have passed since the call (monotonic time, so midnight changes nothing),
// or the operator's cancel is set (when one is given). Without a line only
// a window event can change what it waits for: with the machine's clock it
// sleeps in the event pump until one comes or the time is up (as the
// shared wait does), and looks at `listo` after each; with any other time
// source (tests) it looks every millisecond of the source. A pause of a
// dialogue with a clock: the line is busy meanwhile (LineaOcupada).
FinEspera EsperarEnlace(Enlace& e, int64_t ms, const std::function<bool()>& listo,
                        const Cancelacion* cancelar);
// The same for a wait for `minimo` bytes of a line (`linea` gives the line
// each time, as window events may close it). With the machine's clock it
// blocks on the line and the window events at once (the event pump's wait),
// so it ends the moment the bytes are there or an event comes (the
// operator's cancel among them) and costs nothing while neither does: a
// look every few milliseconds would add to every answer and wake the
// processor for nothing all through a silence. With any other time source
// (tests), or a line that cannot be waited on, it looks every millisecond
// of the source.
FinEspera EsperarEnLinea(Enlace& e, int64_t ms, const std::function<Linea*()>& linea,
                         std::size_t minimo, const std::function<bool()>& listo,
                         const Cancelacion* cancelar);

// The shared wait (Esperar) with the link's time and pump. Like
// EsperarEnlace, a pause of a dialogue with a clock: the line is busy
// meanwhile (LineaOcupada).
void EsperarSegundos(Enlace& e, double segundos);

// One monitor line; false when the monitor file could not be written.
// Datagrams dropped on the UDP socket since the last call go first.
bool Registrar(Enlace& e, std::string_view datos, int sentido);

// A failure that the line or the system reported, with its words.
ResultadoEnlace FalloDeLinea(const ErrorLinea& error, MotivoFallo motivo, int indice,
                             std::string_view comando);
// The monitor (by default the communication monitor) could not be
// written: the exchange fails.
ResultadoEnlace FalloDelMonitor(int indice, std::string_view comando);
ResultadoEnlace FalloDelMonitor(int indice, std::string_view comando, std::string_view archivo);

// The words a window or the session shows for a failed exchange, in the
// program's language: the system's error ("Error: " and its number and
// description) for a serial line that failed; for a network clock that
// could not be reached (TCP not connected, UDP without a socket or without
// an answer), the address that does not answer, or that the record has no
// address; nothing for the failures the session reports in its own words.
std::string TextoFalloEnlace(const Enlace& e, const ResultadoEnlace& r);
// How long the banner shows those words.
inline constexpr int kSegundosCartelFallo = 10;

}  // namespace vw
