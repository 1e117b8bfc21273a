#include "app/ui/key_repeats.h"

namespace vw {

namespace {

// A key is known by its code on the keyboard, which its repeats and its
// release carry whatever the modifiers make of it; without one, by the
// toolkit's name for it.
std::uint64_t Clave(const EventoDeTeclado& e) {
  if (e.codigo != 0) return e.codigo;
  return (std::uint64_t{1} << 32) | static_cast<std::uint32_t>(e.tecla);
}

}  // namespace

bool RepeticionesDeTeclado::EsRepeticion(const EventoDeTeclado& e) {
  for (const std::optional<Juzgado>& j : juzgados_)
    if (j && j->evento == e) return j->repeticion;
  const bool repeticion = Juzgar(e);
  juzgados_[siguiente_] = Juzgado{e, repeticion};
  siguiente_ = (siguiente_ + 1) % juzgados_.size();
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
  // A release and a press with one time stamp: the window system's repeat.
  // Only the window system's own events carry the key's code and the time
  // it stamped; events made up without them tell nothing by their times.
  const bool alPar = e.codigo != 0 && e.instante != 0 && t.soltada == e.instante;
  // A press after a press, the key never released in between.
  const bool otraVez = t.abajo && e.instante != 0 && t.ultimaPresion != 0 && e.instante >= t.ultimaPresion &&
                       e.instante - t.ultimaPresion <= kMaximaEspera;
  t.abajo = true;
  t.ultimaPresion = e.instante;
  return e.marcada || alPar || otraVez;
}

}  // namespace vw
