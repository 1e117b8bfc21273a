#include "app/ui/key_repeats.h"

#include <algorithm>
#include <cstring>

namespace vw {

namespace {

// A key is known by its code on the keyboard, which its repeats and its
// release carry whatever the modifiers make of it; without one, by the
// toolkit's name for it.
std::uint64_t Clave(const EventoDeTeclado& e) {
  if (e.codigo != 0) return e.codigo;
  return (std::uint64_t{1} << 32) | static_cast<std::uint32_t>(e.tecla);
}

// One event seen twice: the X server's and then the toolkit's, which
// names the key and may mark it, are one when they carry one code and one
// time stamp (no key is pressed twice, nor released twice, in one ms).
bool MismoEvento(const EventoDeTeclado& a, const EventoDeTeclado& b) {
  if (a.codigo != 0 && a.instante != 0 && b.codigo != 0 && b.instante != 0)
    return a.presionada == b.presionada && a.codigo == b.codigo && a.instante == b.instante;
  return a == b;
}

// The X protocol's key events, and the bit an event sent by another
// client carries.
constexpr unsigned char kPresion = 2;
constexpr unsigned char kSuelta = 3;
constexpr unsigned char kEnviado = 0x80;

}  // namespace

std::optional<EventoDeTeclado> EventoDelServidorX(std::span<const unsigned char> evento) {
  // The type, the key's code, a sequence number, then the server's time.
  if (evento.size() < 8) return std::nullopt;
  const unsigned char tipo = evento[0] & static_cast<unsigned char>(~kEnviado);
  if (tipo != kPresion && tipo != kSuelta) return std::nullopt;
  std::uint32_t instante = 0;
  std::memcpy(&instante, evento.data() + 4, sizeof instante);
  EventoDeTeclado e;
  e.presionada = tipo == kPresion;
  e.codigo = evento[1];
  e.instante = instante;
  return e;
}

std::optional<EventoDeTeclado> EventoCrudoDelServidorX(std::span<const unsigned char> evento,
                                                      unsigned char extension) {
  // A generic event of the extension: its type at 8, then the device, the
  // server's time at 12 and the key's code at 16.
  constexpr unsigned char kGenerico = 35;
  constexpr std::uint16_t kPresionCruda = 13;
  constexpr std::uint16_t kSueltaCruda = 14;
  if (evento.size() < 20 || (evento[0] & static_cast<unsigned char>(~kEnviado)) != kGenerico ||
      evento[1] != extension)
    return std::nullopt;
  std::uint16_t tipo = 0;
  std::memcpy(&tipo, evento.data() + 8, sizeof tipo);
  if (tipo != kPresionCruda && tipo != kSueltaCruda) return std::nullopt;
  std::uint32_t instante = 0;
  std::uint32_t codigo = 0;
  std::memcpy(&instante, evento.data() + 12, sizeof instante);
  std::memcpy(&codigo, evento.data() + 16, sizeof codigo);
  EventoDeTeclado e;
  e.presionada = tipo == kPresionCruda;
  e.codigo = codigo;
  e.instante = instante;
  return e;
}

void RepeticionesDeTeclado::SueltaEnElServidor(std::uint32_t codigo, std::uint64_t instante) {
  if (codigo == 0) return;
  std::deque<std::uint64_t>& sueltas = teclas_[codigo].sueltasEnElServidor;
  sueltas.push_back(instante);
  if (sueltas.size() > kSueltasRecordadas) sueltas.pop_front();
}

bool RepeticionesDeTeclado::AlgunaAbajo() const {
  return std::any_of(teclas_.begin(), teclas_.end(), [](const auto& par) {
    const Tecla& t = par.second;
    return t.abajo && std::none_of(t.sueltasEnElServidor.begin(), t.sueltasEnElServidor.end(),
                                   [&](std::uint64_t s) { return s >= t.ultimaPresion; });
  });
}

bool RepeticionesDeTeclado::EsRepeticion(const EventoDeTeclado& e) {
  for (auto j = juzgados_.rbegin(); j != juzgados_.rend(); ++j)
    if (MismoEvento(j->evento, e)) return e.presionada ? j->repeticion || e.marcada : e.marcada;
  const bool repeticion = Juzgar(e);
  juzgados_.push_back(Juzgado{e, repeticion});
  if (juzgados_.size() > kJuzgadosRecordados) juzgados_.pop_front();
  return repeticion;
}

bool RepeticionesDeTeclado::Juzgar(const EventoDeTeclado& e) {
  Tecla& t = teclas_[Clave(e)];
  if (!e.presionada) {
    // A release marked as a repeat is half of one: the key stays down.
    if (!e.marcada) {
      t.abajo = false;
      t.soltada = e.instante;
    }
    return e.marcada;
  }
  // A release and a press with one time stamp: the window system's repeat,
  // which repeats the key pressed last: no other key was pressed since this
  // one. Only the window system's own events carry the key's code and the
  // time it stamped; events made up without them tell nothing by their
  // times. A typing tool or a remote desktop flushing what it holds sends
  // whole keys within a millisecond: "1", "5", "1" is two presses of "1".
  const bool ultimaPresionada = presiones_ == t.presionesHastaSuPresion;
  const bool alPar = e.codigo != 0 && e.instante != 0 && t.soltada == e.instante && ultimaPresionada;
  // A press after a press, the key still held: no release of it was seen,
  // wherever it went.
  // The X server saying it was let go in between settles it.
  const bool sueltaEntre = std::any_of(t.sueltasEnElServidor.begin(), t.sueltasEnElServidor.end(),
                                       [&](std::uint64_t s) { return s >= t.ultimaPresion && s <= e.instante; });
  const bool otraVez = t.abajo && !sueltaEntre && e.instante != 0 && t.ultimaPresion != 0 &&
                       e.instante >= t.ultimaPresion && e.instante - t.ultimaPresion <= kMaximaEspera;
  t.abajo = true;
  t.ultimaPresion = e.instante;
  t.presionesHastaSuPresion = ++presiones_;
  return e.marcada || alPar || otraVez;
}

}  // namespace vw
