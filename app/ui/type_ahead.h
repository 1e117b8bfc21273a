#pragma once
// Keys typed ahead of a window that is opening.
//
// A press that opens a prompt or a question (Insert, a prompt's Return)
// makes the window it went to wait for the new one; until the window
// manager gives the new window the keyboard, the X server sends what is
// typed next to the waiting window, and the toolkit drops keys addressed
// to a window a modal one blocks. On an idle PC that takes a few ms; on a
// busy one long enough for a card reader, an on-screen keyboard or a quick
// typist to lose the first characters of what goes into the new window
// (a card "882" kept as "82"). So such keys are held, in the order they
// came, until the window they were typed for has the keyboard, and then
// sent to it again through the X server, with the modifiers each had.
//
// Where a key goes is known only once the key before it has acted: the
// X server's events are handed over a whole batch at a time, before the
// toolkit delivers the first of them, so the key typed right after Insert
// would seem to go to the grid under the prompt Insert is opening, and
// the digit typed right after a prompt's Return to the prompt that Return
// closes. So a key press handed to the toolkit holds every key after it
// until the toolkit has delivered it (Entregada); held keys are sent
// again one press at a time, each waiting for the one before it to be
// delivered, and go wherever that one left the keyboard. Keys typed while
// a press is on its way wait behind it. Keys held for a window that goes
// without ever taking the keyboard, or that wait for their window longer
// than a keyboard would, are dropped as the toolkit drops them, but not
// silently: the program beeps, so that the operator looks at what was
// typed. So is a press handed to the toolkit that it then drops (a window
// that came up first holds the one it went to). A press the toolkit's
// input method takes to compose a character (a dead key, and the letter
// it accents: "´" then "e" for "é") is never delivered as a key, and is
// not dropped: only one the toolkit took for a window and then did not
// deliver is.
//
// A prompt that waits for its answer in a loop of its own, answered while
// something the program runs under that loop (a capture's dialogue with a
// clock) still holds the window events, hands its answer over only once
// that is done: what the answer opens next (the next prompt) is not up
// yet, and the window the prompt belonged to must not take what was typed
// for it. Keys typed meanwhile are held as with the keyboard nowhere, for
// as long as the answer is on its way; the bound on how long they wait
// counts from when it arrived.
//
// Plain C++: the program hands each X key event over with where the
// keyboard is, tells each press the toolkit delivers, and sends what it
// is given back.
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace vw {

// An X server's event, as it came off the connection.
using EventoX = std::array<unsigned char, 32>;

// Where the keyboard is: the window the toolkit gives keys to, and whether
// a modal window blocks it (`destino`, which then is that modal window).
// Keys that come with the keyboard nowhere (no window the toolkit would
// give them to: the one they were typed into closed, and the next has not
// taken the keyboard yet) are held for the window that takes it next.
struct Teclado {
  std::uint32_t ventana = 0;  // the window with the keyboard; 0 for none
  bool bloqueada = false;     // keys for it are dropped: a box that holds it is up over it
  std::uint32_t destino = 0;  // the box keys are typed for, when blocked
  bool enCamino = false;      // a prompt's answer is on its way: where keys go next is not known yet
};

// The time keys held count against their bound: how long the program
// could look at them. Each gap between two looks counts at most
// kPasoMaximo: while the window thread is held (a capture's dialogue with
// a clock, for seconds on a busy PC) nothing can reach its window, and
// the keys wait on the program, not on their window. While keys are held
// the program looks at them every few hundred ms.
class TiempoDeMirar {
 public:
  static constexpr std::uint64_t kPasoMaximo = 250;
  // The program looks at `real` ms: its time then.
  std::uint64_t Ahora(std::uint64_t real);

 private:
  std::uint64_t tiempo_ = 0;
  std::optional<std::uint64_t> ultimaMirada_;
};

class TecleoAnticipado {
 public:
  // Longest a key waits for its window, in ms of the program's time
  // (TiempoDeMirar), from when it came or from the last key sent again
  // before it, whichever is later: past it, it is dropped. Keys queued
  // behind keys still going are not dropped.
  static constexpr std::uint64_t kMaximaRetencion = 3000;
  // Longest the keys sent again are awaited back, in ms. Each send that the
  // server refused is told (NoEnviadas), so this is only a last resort
  // against a key that never shows: past it, keys flow again.
  static constexpr std::uint64_t kMaximaVuelta = kMaximaRetencion;
  // Longest a press handed to the toolkit is awaited delivered, in ms. One
  // it drops is told (SinEntregar), so this too is a last resort, short
  // enough that the keys behind it still go.
  static constexpr std::uint64_t kMaximaEntrega = kMaximaRetencion / 2;

  // A key event came (any other event is not looked at): whether it is
  // held, so that the toolkit must not see it now.
  bool Llega(const EventoX& evento, const Teclado& teclado, std::uint64_t ahora);
  // The toolkit delivered the press of the key `codigo` stamped `instante`
  // by the X server (to a window, or to a shortcut): whether it is the one
  // the keys after it waited for. They go wherever it leaves the keyboard.
  bool Entregada(std::uint8_t codigo, std::uint32_t instante);
  // The toolkit took the press of `codigo` stamped `instante` as a key for
  // a window (rather than its input method composing a character with it):
  // if it is not delivered, it was dropped.
  void ParaVentana(std::uint8_t codigo, std::uint32_t instante);
  // The toolkit has no event of the server's left to deliver, and did not
  // deliver the press handed to it: the keys after it go on, and if it
  // had taken it for a window (it dropped it) the operator is to be told.
  void SinEntregar();
  // Whether a press handed to the toolkit is awaited delivered.
  bool EsperaEntrega() const { return porEntregar_.has_value(); }
  // The keys to send again now, each addressed to the window with the
  // keyboard: those held, once it is not blocked and the press before
  // them was delivered, up to and including the next press. To be asked
  // whenever the keyboard changes window and after each delivered press.
  std::vector<EventoX> Soltar(const Teclado& teclado, std::uint64_t ahora);
  // Of the keys Soltar gave, these many never went (their window is gone).
  void NoEnviadas(std::size_t cuantas);
  // Whether keys were dropped since last asked (past the bound, their
  // window gone): the operator is to be told.
  bool Descarto();
  // Whether keys are held, awaited back or awaited delivered (a later
  // Soltar may have work).
  bool Pendiente() const {
    return !retenidas_.empty() || !esperan_.empty() || enVuelo_ > 0 || porEntregar_.has_value();
  }

 private:
  struct Retenida {
    EventoX evento;
    std::uint32_t destino = 0;  // the window it was typed for; 0: whichever has the keyboard
    std::uint64_t instante = 0;
  };
  struct PorEntregar {
    std::uint8_t codigo = 0;
    std::uint32_t instante = 0;  // the server's time stamp
    std::uint64_t desde = 0;     // when it was handed over
    bool paraVentana = false;    // the toolkit took it for a window, not to compose
  };

  void OlvidarPerdidas(std::uint64_t ahora);
  void TodasDeVuelta();
  // The press handed to the toolkit is done with, delivered or not.
  void Despachada();
  // A prompt's answer is on its way (Teclado::enCamino): held keys wait for
  // it, and their bound counts from when it is no longer.
  void Esperando(const Teclado& teclado, std::uint64_t ahora);
  // A press goes to the toolkit: the keys after it wait for its delivery.
  void Entregando(const EventoX& evento, std::uint64_t ahora);

  // Held, in the order they were typed.
  std::deque<Retenida> retenidas_;
  // Typed while keys sent again are on their way: they go behind those.
  std::deque<Retenida> esperan_;
  // Keys sent again and not back yet, and when the last went.
  std::size_t enVuelo_ = 0;
  std::uint64_t ultimoEnvio_ = 0;
  // When a prompt's answer was last seen on its way.
  std::uint64_t ultimaEspera_ = 0;
  // Of those back, how many were held again (they lead the held ones).
  std::size_t devueltas_ = 0;
  // The press handed to the toolkit and not delivered yet.
  std::optional<PorEntregar> porEntregar_;
  // Keys were dropped and nobody was told yet.
  bool descartadas_ = false;
};

}  // namespace vw
