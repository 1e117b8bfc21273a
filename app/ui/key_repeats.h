#pragma once
// Whether a key press is the keyboard's repeat of a key held down.
//
// The window systems do not all say so the same way, nor always: a press
// may come marked as a repeat; or, as an X server repeats a held key (the
// one pressed last), as a release and a press of that key with one time
// stamp, which the toolkit marks as a repeat only when it happens to have
// both in hand at once (on a busy PC, often not); or as a press after a
// press with no release in between, while the key is still held. Each of
// these is a repeat here.
//
// A key pressed and let go is let go whatever window its release went to:
// a release the toolkit drops (its window closed on the press, as Return
// or Escape closes a prompt; a reader of cards, an on-screen keyboard or a
// remote desktop sends the release with the press) still counts, so the
// key's next press is a press of its own. For that the program hands over
// the X server's key events as they come off its connection, before the
// toolkit decides where they go (EventoDelServidorX): they are judged
// there, in the server's order, and the toolkit's event for each keeps the
// verdict it had.
//
// Plain C++: the program's key filter hands each key event over as it
// sees it, as often as the toolkit hands that one event on (from the
// window to the widget with the keyboard and its parents, and as the
// question about shortcuts that goes before a press), and each time gets
// the verdict the event had the first time.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <span>

namespace vw {

// A key event as the window system gave it.
struct EventoDeTeclado {
  bool presionada = false;     // a press; otherwise a release
  int tecla = 0;               // the key, as the toolkit names it; 0 when not known
  std::uint32_t codigo = 0;    // the key's own code on the keyboard; 0 when not known
  std::uint64_t instante = 0;  // the window system's time stamp, in ms; 0 when not known
  bool marcada = false;        // marked by the window system as a repeat

  bool operator==(const EventoDeTeclado&) const = default;
};

// The key press or release an X server's event is, as it came off the
// connection (its 32 bytes, in the program's byte order); nothing for
// any other event.
std::optional<EventoDeTeclado> EventoDelServidorX(std::span<const unsigned char> evento);
// The same of an X server's raw key event (`extension` being the major
// opcode of its input extension): a key pressed or let go on the
// keyboard, sent whatever window has the keyboard, or none.
std::optional<EventoDeTeclado> EventoCrudoDelServidorX(std::span<const unsigned char> evento, unsigned char extension);

class RepeticionesDeTeclado {
 public:
  // The longest a keyboard waits before it repeats a held key, and then
  // between repeats: a press of a key after a press of it with no release
  // seen in between is a repeat within this time. Past it, the release was
  // lost (it went to another program's window) and the press is a new one.
  static constexpr std::uint64_t kMaximaEspera = 3000;
  // How many events keep their verdict: the X server's may be judged a
  // whole burst ahead of the toolkit's (a reader's typing, a busy PC).
  static constexpr std::size_t kJuzgadosRecordados = 256;
  // How many of a key's raw releases are kept: those since its last
  // presses the program has not judged yet.
  static constexpr std::size_t kSueltasRecordadas = 16;

  // Whether `e` is a repeat. For a release: whether it is marked as one.
  bool EsRepeticion(const EventoDeTeclado& e);
  // The X server says a key was let go on the keyboard at `instante`:
  // so it is, even if no window got its release (the keyboard was
  // nowhere as one window closed and the next opened). Its presses
  // after it are presses of their own, in whatever order they reach
  // the program.
  void SueltaEnElServidor(std::uint32_t codigo, std::uint64_t instante);
  // Whether a key pressed is not known let go since: its release reached
  // neither the program nor, as a raw release, the X server's word.
  bool AlgunaAbajo() const;

 private:
  struct Tecla {
    bool abajo = false;              // pressed, and not released since
    std::uint64_t ultimaPresion = 0;  // time stamp of its last press or repeat
    std::optional<std::uint64_t> soltada;  // time stamp of its last release not marked as a repeat
    std::uint64_t presionesHastaSuPresion = 0;  // presses of any key judged up to its last press
    std::deque<std::uint64_t> sueltasEnElServidor;  // time stamps of its last raw releases
  };
  struct Juzgado {
    EventoDeTeclado evento;
    bool repeticion = false;
  };

  bool Juzgar(const EventoDeTeclado& e);

  std::map<std::uint64_t, Tecla> teclas_;
  // Presses of any key judged so far.
  std::uint64_t presiones_ = 0;
  // The last events judged: the same event handed on again keeps its
  // verdict, even when other key events came in between (a window the
  // press opened, waiting for its answer, took them; the X server's
  // events judged before the toolkit hands this one on).
  std::deque<Juzgado> juzgados_;
};

}  // namespace vw
