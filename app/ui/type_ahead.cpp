#include "app/ui/type_ahead.h"

#include <algorithm>
#include <cstring>

namespace vw {

namespace {

// The X protocol's key events: their type, the bit an event sent by a
// client carries, and where the window it goes to and the child under
// the pointer stand.
constexpr unsigned char kPresion = 2;
constexpr unsigned char kSuelta = 3;
constexpr unsigned char kEnviado = 0x80;
constexpr std::size_t kVentana = 12;
constexpr std::size_t kHija = 16;

bool EsTecla(const EventoX& e) {
  const unsigned char tipo = e[0] & static_cast<unsigned char>(~kEnviado);
  return tipo == kPresion || tipo == kSuelta;
}

void Dirigir(EventoX& e, std::uint32_t ventana) {
  std::memcpy(e.data() + kVentana, &ventana, sizeof ventana);
  const std::uint32_t ninguna = 0;
  std::memcpy(e.data() + kHija, &ninguna, sizeof ninguna);
}

}  // namespace

void TecleoAnticipado::TodasDeVuelta() {
  enVuelo_ = 0;
  retenidas_.insert(retenidas_.end(), esperan_.begin(), esperan_.end());
  esperan_.clear();
}

void TecleoAnticipado::OlvidarVueltaPerdida(std::uint64_t ahora) {
  if (enVuelo_ > 0 && ahora - ultimoEnvio_ > kMaximaVuelta) TodasDeVuelta();
}

void TecleoAnticipado::NoEnviadas(std::size_t cuantas) {
  enVuelo_ -= std::min(cuantas, enVuelo_);
  if (enVuelo_ == 0) TodasDeVuelta();
}

bool TecleoAnticipado::Llega(const EventoX& evento, const Teclado& teclado, std::uint64_t ahora) {
  if (!EsTecla(evento)) return false;
  OlvidarVueltaPerdida(ahora);
  const bool bloqueada = teclado.bloqueada && teclado.destino != 0;
  const Retenida retenida{evento, bloqueada ? teclado.destino : 0, ahora};
  if ((evento[0] & kEnviado) != 0 && enVuelo_ > 0) {
    // One of the keys sent again, back: it goes on unless a window opened
    // by one before it blocks it too, or one before it is held again.
    const bool retener = bloqueada || !retenidas_.empty();
    if (retener) retenidas_.push_back(retenida);
    if (--enVuelo_ == 0) TodasDeVuelta();
    return retener;
  }
  if (enVuelo_ > 0) {
    esperan_.push_back(retenida);
    return true;
  }
  if (!bloqueada && retenidas_.empty()) return false;
  retenidas_.push_back(retenida);
  return true;
}

std::vector<EventoX> TecleoAnticipado::Soltar(const Teclado& teclado, std::uint64_t ahora) {
  OlvidarVueltaPerdida(ahora);
  std::vector<EventoX> enviar;
  if (teclado.bloqueada || enVuelo_ > 0 || teclado.ventana == 0) return enviar;
  while (!retenidas_.empty()) {
    Retenida r = retenidas_.front();
    retenidas_.pop_front();
    if (ahora - r.instante > kMaximaRetencion) continue;
    if (r.destino != 0 && r.destino != teclado.ventana) continue;
    Dirigir(r.evento, teclado.ventana);
    enviar.push_back(r.evento);
  }
  if (!enviar.empty()) {
    enVuelo_ = enviar.size();
    ultimoEnvio_ = ahora;
  }
  return enviar;
}

}  // namespace vw
