#include "app/ui/type_ahead.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vw {

namespace {

// The X protocol's key events: their type, the bit an event sent by a
// client carries, and where the server's time stamp, the window it goes
// to and the child under the pointer stand.
constexpr unsigned char kPresion = 2;
constexpr unsigned char kSuelta = 3;
constexpr unsigned char kEnviado = 0x80;
constexpr std::size_t kInstante = 4;
constexpr std::size_t kVentana = 12;
constexpr std::size_t kHija = 16;

unsigned char Tipo(const EventoX& e) { return e[0] & static_cast<unsigned char>(~kEnviado); }
bool EsTecla(const EventoX& e) { return Tipo(e) == kPresion || Tipo(e) == kSuelta; }
bool EsPresion(const EventoX& e) { return Tipo(e) == kPresion; }

void Dirigir(EventoX& e, std::uint32_t ventana) {
  std::memcpy(e.data() + kVentana, &ventana, sizeof ventana);
  const std::uint32_t ninguna = 0;
  std::memcpy(e.data() + kHija, &ninguna, sizeof ninguna);
}

}  // namespace

std::uint64_t TiempoDeMirar::Ahora(std::uint64_t real) {
  if (ultimaMirada_ && real > *ultimaMirada_) tiempo_ += std::min(real - *ultimaMirada_, kPasoMaximo);
  ultimaMirada_ = real;
  return tiempo_;
}

void TecleoAnticipado::TodasDeVuelta() {
  enVuelo_ = 0;
  retenidas_.insert(retenidas_.end(), esperan_.begin(), esperan_.end());
  esperan_.clear();
}

void TecleoAnticipado::OlvidarPerdidas(std::uint64_t ahora) {
  if (enVuelo_ > 0 && ahora - ultimoEnvio_ > kMaximaVuelta) TodasDeVuelta();
  if (porEntregar_ && ahora - porEntregar_->desde > kMaximaEntrega) SinEntregar();
}

bool TecleoAnticipado::Descarto() { return std::exchange(descartadas_, false); }

void TecleoAnticipado::NoEnviadas(std::size_t cuantas) {
  descartadas_ = descartadas_ || cuantas > 0;
  enVuelo_ -= std::min(cuantas, enVuelo_);
  if (enVuelo_ == 0) TodasDeVuelta();
}

void TecleoAnticipado::Entregando(const EventoX& evento, std::uint64_t ahora) {
  if (!EsPresion(evento)) return;
  PorEntregar p;
  p.codigo = evento[1];
  std::memcpy(&p.instante, evento.data() + kInstante, sizeof p.instante);
  p.desde = ahora;
  porEntregar_ = p;
}

bool TecleoAnticipado::Entregada(std::uint8_t codigo, std::uint32_t instante) {
  if (!porEntregar_ || porEntregar_->codigo != codigo || porEntregar_->instante != instante) return false;
  Despachada();
  return true;
}

void TecleoAnticipado::ParaVentana(std::uint8_t codigo, std::uint32_t instante) {
  if (porEntregar_ && porEntregar_->codigo == codigo && porEntregar_->instante == instante)
    porEntregar_->paraVentana = true;
}

void TecleoAnticipado::SinEntregar() {
  if (!porEntregar_) return;
  // Typed for a window and never given to it: the operator is told. One
  // the input method took went into the character it composes.
  descartadas_ = descartadas_ || porEntregar_->paraVentana;
  Despachada();
}

void TecleoAnticipado::Esperando(const Teclado& teclado, std::uint64_t ahora) {
  if (teclado.enCamino) ultimaEspera_ = std::max(ultimaEspera_, ahora);
}

void TecleoAnticipado::Despachada() {
  porEntregar_.reset();
  // What was typed after it was typed for wherever it left the keyboard,
  // not for the window that had it before.
  for (Retenida& r : retenidas_) r.destino = 0;
  for (Retenida& r : esperan_) r.destino = 0;
}

bool TecleoAnticipado::Llega(const EventoX& evento, const Teclado& teclado, std::uint64_t ahora) {
  if (!EsTecla(evento)) return false;
  OlvidarPerdidas(ahora);
  Esperando(teclado, ahora);
  const bool bloqueada = teclado.bloqueada && teclado.destino != 0 && !teclado.enCamino;
  // With the keyboard nowhere the toolkit has no window to give a key to
  // (the prompt it was typed into is gone and no window took the keyboard
  // yet, or will only once the prompt's answer arrived): it waits for the
  // window that takes it next.
  const bool enNinguna = !bloqueada && (teclado.ventana == 0 || teclado.enCamino);
  const Retenida retenida{evento, bloqueada ? teclado.destino : 0, ahora};
  if ((evento[0] & kEnviado) != 0 && enVuelo_ > 0) {
    // One of the keys sent again, back: it goes on unless a window opened
    // meanwhile blocks it, or one sent before it was held again. Held
    // again, it keeps its place ahead of those still held.
    const bool retener = bloqueada || enNinguna || devueltas_ > 0;
    if (retener)
      retenidas_.insert(retenidas_.begin() + static_cast<std::ptrdiff_t>(devueltas_++), retenida);
    else
      Entregando(evento, ahora);
    if (--enVuelo_ == 0) TodasDeVuelta();
    return retener;
  }
  if (enVuelo_ > 0) {
    esperan_.push_back(retenida);
    return true;
  }
  // A release of a key whose press went on goes on after it, to the same
  // window; a press waits until the press before it acted.
  const bool detras = !retenidas_.empty() || (EsPresion(evento) && porEntregar_.has_value());
  if (!bloqueada && !enNinguna && !detras) {
    Entregando(evento, ahora);
    return false;
  }
  retenidas_.push_back(retenida);
  return true;
}

std::vector<EventoX> TecleoAnticipado::Soltar(const Teclado& teclado, std::uint64_t ahora) {
  OlvidarPerdidas(ahora);
  Esperando(teclado, ahora);
  std::vector<EventoX> enviar;
  if (teclado.bloqueada || teclado.enCamino || enVuelo_ > 0 || porEntregar_ || teclado.ventana == 0) return enviar;
  while (!retenidas_.empty()) {
    Retenida r = retenidas_.front();
    retenidas_.pop_front();
    // Keys go one press at a time: a key behind many waits for its window
    // only from the last one sent.
    const std::uint64_t espera = std::max({r.instante, ultimoEnvio_, ultimaEspera_});
    // Past the bound, or typed for a window that went without taking the
    // keyboard: dropped, and the operator is told.
    const bool vencida = ahora > espera && ahora - espera > kMaximaRetencion;
    if (vencida || (r.destino != 0 && r.destino != teclado.ventana)) {
      descartadas_ = descartadas_ || EsPresion(r.evento);
      continue;
    }
    Dirigir(r.evento, teclado.ventana);
    enviar.push_back(r.evento);
    // What follows it goes where this one leaves the keyboard.
    if (EsPresion(r.evento)) break;
  }
  if (!enviar.empty()) {
    devueltas_ = 0;
    enVuelo_ = enviar.size();
    ultimoEnvio_ = ahora;
  }
  return enviar;
}

}  // namespace vw
