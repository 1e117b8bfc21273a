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
// sent to it again through the X server, with the modifiers each had;
// keys typed meanwhile wait behind them. Keys held for a window that goes
// without ever taking the keyboard, or held longer than a keyboard would
// wait, are dropped as the toolkit drops them.
//
// Plain C++: the program hands each X key event over with where the
// keyboard is, and sends what it is given back.
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

namespace vw {

// An X server's event, as it came off the connection.
using EventoX = std::array<unsigned char, 32>;

// Where the keyboard is: the window the toolkit gives keys to, and whether
// a modal window blocks it (`destino`, which then is that modal window).
struct Teclado {
  std::uint32_t ventana = 0;  // the window with the keyboard; 0 for none
  bool bloqueada = false;     // keys for it are dropped: a modal window is up over it
  std::uint32_t destino = 0;  // the modal window keys are typed for, when blocked
};

class TecleoAnticipado {
 public:
  // Longest a key waits for its window, in ms: past it, it is dropped.
  static constexpr std::uint64_t kMaximaRetencion = 3000;
  // Longest the keys sent again are awaited back, in ms. Each send that the
  // server refused is told (NoEnviadas), so this is only a last resort
  // against a key that never shows: past it, keys flow again.
  static constexpr std::uint64_t kMaximaVuelta = kMaximaRetencion;

  // A key event came (any other event is not looked at): whether it is
  // held, so that the toolkit must not see it now.
  bool Llega(const EventoX& evento, const Teclado& teclado, std::uint64_t ahora);
  // The keys to send again now, each addressed to the window with the
  // keyboard: those held for it once it is no longer blocked. To be asked
  // whenever the keyboard changes window and after each key event.
  std::vector<EventoX> Soltar(const Teclado& teclado, std::uint64_t ahora);
  // Of the keys Soltar gave, these many never went (their window is gone).
  void NoEnviadas(std::size_t cuantas);
  // Whether keys are held or awaited back (a later Soltar has work).
  bool Pendiente() const { return !retenidas_.empty() || !esperan_.empty() || enVuelo_ > 0; }

 private:
  struct Retenida {
    EventoX evento;
    std::uint32_t destino = 0;  // the window it was typed for; 0: whichever has the keyboard
    std::uint64_t instante = 0;
  };

  void OlvidarVueltaPerdida(std::uint64_t ahora);
  void TodasDeVuelta();

  // Held, in the order they were typed.
  std::deque<Retenida> retenidas_;
  // Typed while keys sent again are on their way: they go behind those.
  std::deque<Retenida> esperan_;
  // Keys sent again and not back yet, and when the last went.
  std::size_t enVuelo_ = 0;
  std::uint64_t ultimoEnvio_ = 0;
};

}  // namespace vw
