/*
 * Plays one line shared by clocks, modules and perhaps a modem. A poll reads the PC's bytes,
 * splits them into frames and packets, hands these to the simulated devices, sends what has fallen
 * due and last restarts clocks. Answers wait in one queue timed in ticks, late copies in a list of
 * their own. At most one data answer is pending, and the PC's ACK or NAK decides whether it moves
 * on, is repeated or ends. A hang-up clears the reader, the queue, the copies and that answer.
 */
#include "tools/clocksim/line.h"

#include <algorithm>
#include <cstdio>

namespace vw::sim {

namespace {

// A lossy line's draw: true when this frame is lost. The seed moves on with
// each draw (splitmix64), so a run is the same for the same seed.
bool Perder(FallasReloj& f) {
  // Losses by number: the count moves only while numbers remain and no start command is awaited,
  // so the order of these tests matters. Counting from 0, {2, 5} loses the second and fifth draws.
  // The numbers must rise, as one already passed would block those behind it.
  if (!f.perderNumeros.empty() && f.perderDesde.empty() && f.perderNumeros.front() == ++f.perderContadas) {
    f.perderNumeros.erase(f.perderNumeros.begin());
    return true;
  }
  // A loss by number returns earlier and leaves the seed alone. Here 4 loses about one draw in
  // four, 1 loses every draw, and 0 or less none.
  if (f.perdidaUnaEn <= 0) return false;
  uint64_t z = (f.semillaPerdida += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return z % static_cast<uint64_t>(f.perdidaUnaEn) == 0;
}

}  // namespace

std::string_view NombreTransporte(Transporte t) {
  switch (t) {
    case Transporte::Memoria:
      return "memoria";
    case Transporte::Tcp:
      return "tcp";
    case Transporte::Udp:
      return "udp";
    case Transporte::Pty:
      return "pty";
  }
  return "?";
}

LineaSimulada::LineaSimulada(const ConfiguracionLinea& c, std::unique_ptr<Extremo> extremo,
                             FuenteTiempo& tiempo, const Bitacora* bitacora)
    : transporte_(c.transporte),
      extremo_(std::move(extremo)),
      tiempo_(tiempo),
      bitacora_(bitacora),
      velocidad_(c.velocidad),
      atiendeSinSerie_(c.atiendeSinSerie),
      cola_(c.velocidad) {
  memoria_ = dynamic_cast<ExtremoMemoria*>(extremo_.get());
  if (c.modem) modem_.emplace(*c.modem);
  // pendiente_ and reinicios_ keep plain pointers to these clocks, so a clock must not be
  // destroyed while either refers to it.
  for (const auto& r : c.relojes) relojes_.push_back(std::make_unique<RelojSimulado>(r, tiempo_));
  for (const auto& m : c.modulos) modulos_.push_back(std::make_unique<ModuloSimulado>(m, tiempo_));
  for (const auto& m : c.modulosAnteriores) anteriores_.push_back(std::make_unique<ModuloAnteriorSimulado>(m));
}

std::vector<ModuloAnteriorSimulado*> LineaSimulada::ModulosAnteriores() {
  std::vector<ModuloAnteriorSimulado*> m;
  for (auto& a : anteriores_) m.push_back(a.get());
  for (auto& r : relojes_)
    if (ModuloAnteriorSimulado* a = r->ModuloAnteriorActivo()) m.push_back(a);
  return m;
}

void LineaSimulada::EntradaPaqueteAnterior(const std::string& paquete, int64_t ahoraMs, int64_t recibido) {
  // Low byte first: 0x34 at position 4 and 0x12 at position 5 give 0x1234. A packet too short to
  // hold it counts as 0.
  const uint16_t opcode =
      paquete.size() > 5 ? static_cast<uint16_t>(static_cast<uint8_t>(paquete[4]) | (static_cast<uint8_t>(paquete[5]) << 8))
                         : 0;
  // The modules wired to the line, and those the clocks relay to now, each
  // with the clock that relays to it.
  std::vector<std::pair<ModuloAnteriorSimulado*, RelojSimulado*>> destinos;
  for (auto& a : anteriores_) destinos.emplace_back(a.get(), nullptr);
  for (auto& r : relojes_)
    if (ModuloAnteriorSimulado* a = r->ModuloAnteriorActivo()) destinos.emplace_back(a, r.get());
  for (const auto& [m, reloj] : destinos) {
    using Bajo = FallasReloj::ReinicioBajoPaquete;
    const std::optional<Bajo> reinicio = reloj ? reloj->ReinicioBajoPaquete(opcode) : std::nullopt;
    // The clock restarts under the packet, once what it lets out has left.
    if (reinicio) reinicios_.push_back({reloj, ahoraMs});
    if (reinicio == Bajo::Perdido) {
      Anotar(reloj->Serie() + ": el paquete al modulo anterior se pierde en su reinicio");
      continue;
    }
    std::vector<SalidaModulo> salidas = m->Recibir(paquete);
    // The module has taken the packet in either case. With Acusado its first output still leaves,
    // if there is one; with the other kind of restart nothing does.
    if (reinicio) salidas.resize(reinicio == Bajo::Acusado ? std::min<size_t>(1, salidas.size()) : 0);
    if (bitacora_ && *bitacora_ && paquete.size() > 5) {
      char linea[80];
      std::snprintf(linea, sizeof linea, "modulo anterior <- opcode %02X%02X: %zu paquete(s)",
                    static_cast<unsigned>(static_cast<uint8_t>(paquete[5])),
                    static_cast<unsigned>(static_cast<uint8_t>(paquete[4])), salidas.size());
      Anotar(linea);
    }
    // Each delay runs from the output before it: delays of 10 and 20 ms put the two outputs 10 and
    // 30 ms after reception.
    int64_t cuando = recibido;
    for (const SalidaModulo& s : salidas) {
      cuando += cola_.Ticks(s.demoraMs);
      cola_.AgregarEnTick(s.bytes, cuando);
    }
  }
}

bool LineaSimulada::HayModuloEscuchando() {
  if (!modulos_.empty()) return true;
  for (auto& r : relojes_)
    if (r->ModuloActivo()) return true;
  return false;
}

// The length the packet in paquete_ is known to need so far. It can grow once the first 15 bytes
// are in, so the caller asks again after adding bytes.
size_t LineaSimulada::LargoPaquete() const {
  if (!paquete_.empty() && static_cast<uint8_t>(paquete_[0]) == 0x55) return ModuloAnteriorSimulado::LargoPaquete(paquete_);
  constexpr size_t kLargo = 15;
  if (paquete_.size() < kLargo) return kLargo;
  // An upload (0x07) carries its record and one more LF after the packet.
  if (static_cast<uint8_t>(paquete_[3]) != 0x07) return kLargo;
  uint32_t size = 0;
  // The record size is at bytes 8 to 11, low byte first: 2C 01 00 00 is 300, for a total of 15 +
  // 300 + 1 = 316. A size of 0 or above 4096 is not believed, and the packet is taken as a plain
  // one of 15.
  for (int i = 3; i >= 0; --i) size = (size << 8) | static_cast<uint8_t>(paquete_[8 + static_cast<size_t>(i)]);
  return size > 0 && size <= 4096 ? kLargo + size + 1 : kLargo;
}

// Every listening module gets the packet, those wired to the line before those the clocks have
// active, and each one's answers are timed from the same moment of reception.
void LineaSimulada::EntradaPaquete(const std::string& paquete, int64_t recibido) {
  std::vector<ModuloSimulado*> destinos;
  for (auto& m : modulos_) destinos.push_back(m.get());
  for (auto& r : relojes_)
    if (ModuloSimulado* m = r->ModuloActivo()) destinos.push_back(m);
  for (ModuloSimulado* m : destinos) {
    const auto salidas = m->Recibir(paquete);
    if (bitacora_ && *bitacora_ && paquete.size() > 3) {
      char linea[64];
      std::snprintf(linea, sizeof linea, "modulo %05u <- comando %02X: %zu respuesta(s)", m->Terminal(),
                    static_cast<unsigned>(static_cast<uint8_t>(paquete[3])), salidas.size());
      Anotar(linea);
    }
    int64_t cuando = recibido;
    for (const SalidaModulo& s : salidas) {
      cuando += cola_.Ticks(s.demoraMs);
      cola_.AgregarEnTick(s.bytes, cuando);
    }
  }
}

RelojSimulado* LineaSimulada::Reloj(std::string_view serie) {
  for (auto& r : relojes_)
    if (r->Serie() == serie) return r.get();
  return nullptr;
}

void LineaSimulada::Procesar() { ProcesarEn(tiempo_.Milisegundos() * 1000); }

void LineaSimulada::ProcesarEn(int64_t ahoraUs) {
  const int64_t ahora = ahoraUs / 1000;
  const int64_t ahoraTicks = cola_.TicksDeMicrosegundos(ahoraUs);
  bool colgo = false;
  const std::string bytes = extremo_->Recibir(colgo);
  // The reset comes before the new bytes are handled, so they meet an empty reader and no pending
  // answer.
  if (colgo) {
    Anotar("linea cerrada por el PC");
    Reiniciar();
  }
  if (!bytes.empty()) Entrada(bytes, ahora, FinRecepcion(bytes.size(), ahoraTicks));
  if (modem_) {
    SalidaModem s = modem_->Avanzar(ahora);
    if (!s.bytes.empty()) {
      // A result between line ends is logged; the noise of a noisy line is not.
      if (s.bytes.size() > 4 && s.bytes.substr(0, 2) == "\r\n") Anotar("modem: " + s.bytes.substr(2, s.bytes.size() - 4));
      cola_.Agregar(std::move(s.bytes), s.noAntesDeMs);
    }
  }
  // A late copy goes out when its moment comes, whatever else is queued.
  for (auto c = copias_.begin(); c != copias_.end();) {
    if (c->noAntesTicks > ahoraTicks) {
      ++c;
      continue;
    }
    extremo_->Enviar(c->bytes, c->ajeno);
    c = copias_.erase(c);
  }
  for (;;) {
    bool ajeno = false;
    const std::string salida = cola_.TomarEnTick(ahoraTicks, ajeno);
    if (salida.empty()) break;
    extremo_->Enviar(salida, ajeno);
  }
  // Last, so that output due in this poll has left before a restart can drop the connection.
  Reinicios(ahora);
}

// Notes the restarts the clocks ask for, then carries out those whose time has come. None runs
// while the queue or the late copies hold anything, because on TCP a restart empties both.
void LineaSimulada::Reinicios(int64_t ahoraMs) {
  for (auto& r : relojes_)
    if (r->TomarReinicio()) reinicios_.push_back({r.get(), ahoraMs + std::max<int64_t>(0, r->Fallas().demoraReinicioMs)});
  // What the clock sent before goes out first.
  if (reinicios_.empty() || cola_.ProximoTick() || !copias_.empty()) return;
  for (auto r = reinicios_.begin(); r != reinicios_.end();) {
    if (r->desdeMs > ahoraMs) {
      ++r;
      continue;
    }
    // Copied out first, because the erase destroys the entry it is read from.
    RelojSimulado* reloj = r->reloj;
    r = reinicios_.erase(r);
    ReiniciarReloj(*reloj);
  }
}

int64_t LineaSimulada::PausaSugeridaUs(int64_t ahoraUs) const {
  // Input wakes the caller by itself; what the line waits for is its next
  // byte to send (a paced line's bytes are due every few hundred
  // microseconds) or a delayed answer.
  constexpr int64_t kPausaUs = 1000;
  const auto proximo = cola_.ProximoTick();
  if (!proximo) return kPausaUs;
  // Ticks to microseconds, rounded up so the caller does not wake just before the byte is due: at
  // speed 9600, tick 10000 is 1041.67 us and gives 1042. Without a speed a tick is a millisecond.
  // An overdue byte gives a pause of 0.
  const int64_t enUs =
      velocidad_ > 0 ? (*proximo * 1000 + velocidad_ - 1) / velocidad_ : *proximo * 1000;
  return std::clamp<int64_t>(enUs - ahoraUs, 0, kPausaUs);
}

// When the last of these bytes would have come in on a line of this speed. Bursts follow one
// another: 10 bytes arriving while 3 byte times of earlier input remain end 13 byte times from
// now. Without a speed they are in at once.
int64_t LineaSimulada::FinRecepcion(size_t bytes, int64_t ahora) {
  if (velocidad_ <= 0) return ahora;
  entradaLibreTicks_ = std::max(entradaLibreTicks_, ahora) + static_cast<int64_t>(bytes) * kTicksPorByte;
  return entradaLibreTicks_;
}

void LineaSimulada::Entrada(std::string_view bytes, int64_t ahoraMs, int64_t recibido) {
  // The mode is tested once for the whole chunk, so bytes that follow a dialling command in the
  // same read also go to the modem.
  if (modem_ && modem_->EnComandos()) {
    std::string salida;
    const int llamadas = modem_->Llamadas();
    modem_->Recibir(bytes, ahoraMs, salida);
    if (modem_->Llamadas() != llamadas) Anotar("modem: marcando " + modem_->UltimoNumero());
    cola_.AgregarEnTick(std::move(salida), recibido);
    return;
  }
  // Frames and module packets share the line: split them as they come.
  std::vector<EventoEntrada> eventos;
  size_t i = 0;
  while (i < bytes.size()) {
    // A packet can start only between frames: inside one, 0x41 and 0x55 are the ordinary
    // characters "A" and "U", or a check character. With no module listening they go to the frame
    // reader as well.
    const bool inicioPaquete = lector_.Libre() && ((bytes[i] == 0x41 && HayModuloEscuchando()) ||
                                                   (bytes[i] == 0x55 && !ModulosAnteriores().empty()));
    if (paquete_.empty() && !inicioPaquete) {
      lector_.Agregar(bytes.substr(i, 1), eventos);
      ++i;
      continue;
    }
    // What came before the packet is served first, so answers are queued in the order the PC
    // asked.
    if (!eventos.empty()) {
      AtenderEventos(eventos, recibido);
      eventos.clear();
    }
    // Never takes more than the length known now, as what follows may be a frame. For the 316-byte
    // upload the first turn takes up to 15 bytes; then the length grows and later turns take the
    // other 301.
    const size_t falta = LargoPaquete() - paquete_.size();
    const size_t n = std::min(falta, bytes.size() - i);
    paquete_.append(bytes.substr(i, n));
    i += n;
    if (paquete_.size() >= LargoPaquete()) {
      const std::string p = std::move(paquete_);
      paquete_.clear();
      if (static_cast<uint8_t>(p[0]) == 0x55) EntradaPaqueteAnterior(p, ahoraMs, recibido);
      else EntradaPaquete(p, recibido);
    }
  }
  AtenderEventos(eventos, recibido);
}

void LineaSimulada::AtenderEventos(std::vector<EventoEntrada>& eventos, int64_t recibido) {
  for (auto& e : eventos) {
    // On a lossy line the PC's ACK or NAK may never reach the clock that
    // waits for it.
    if (e.tipo != EventoEntrada::Tipo::Trama && pendiente_ && Perder(pendiente_->reloj->Fallas())) {
      Anotar(pendiente_->reloj->Serie() + std::string(e.tipo == EventoEntrada::Tipo::Ack ? " <- ACK" : " <- NAK") +
             " : perdido");
      continue;
    }
    switch (e.tipo) {
      case EventoEntrada::Tipo::Ack:
        // In a flow, an ACK brings the next record, which becomes the pending answer with its
        // repeats counted afresh. Without a flow, or with no record left, the exchange ends here.
        // A stray ACK changes nothing.
        if (pendiente_) pendiente_->reloj->RespuestaAcusada(pendiente_->flujo);
        if (pendiente_ && pendiente_->flujo) {
          if (auto siguiente = pendiente_->reloj->SiguienteRegistro()) {
            pendiente_->datos = std::move(*siguiente);
            pendiente_->reenvios = 0;
            EnviarRespuesta(Demorado(*pendiente_->reloj, recibido));
            break;
          }
        }
        pendiente_.reset();
        break;
      case EventoEntrada::Tipo::Nak:
        if (!pendiente_) break;
        // If the limit were 3, three NAKs would each bring a repeat and the fourth would end the
        // exchange.
        if (++pendiente_->reenvios > kMaximoReenvios) {
          pendiente_->reloj->TerminarFlujo();
          pendiente_.reset();
          break;
        }
        // The frame is built again from the stored data, so one damaged by a counted fault can
        // come out intact on the repeat.
        EnviarRespuesta(Demorado(*pendiente_->reloj, recibido));
        break;
      case EventoEntrada::Tipo::Trama:
        // Checked before the pending answer is given up: a clock that never heard the frame goes
        // on waiting for its ACK.
        if (TramaPerdida(e.trama)) break;
        if (pendiente_) {
          pendiente_->reloj->TerminarFlujo();
          pendiente_.reset();
        }
        AtenderTrama(e.trama, recibido);
        break;
    }
  }
}

// If several clocks accept the address, the last one in the list is taken. The fallback lets the
// first clock answer the address without a serial, only if the line is set to and no clock claimed
// it.
RelojSimulado* LineaSimulada::Destinatario(const TramaComandoLeida& leida) {
  RelojSimulado* reloj = nullptr;
  for (auto& r : relojes_)
    if (r->AtiendeDireccion(leida.direccion)) reloj = r.get();
  if (!reloj && atiendeSinSerie_ && leida.direccion == kDireccionSinSerie && !relojes_.empty())
    reloj = relojes_.front().get();
  return reloj;
}

bool LineaSimulada::TramaPerdida(const std::string& trama) {
  const auto leida = LeerTramaComando(trama);
  RelojSimulado* reloj = leida ? Destinatario(*leida) : nullptr;
  if (!reloj) return false;
  FallasReloj& f = reloj->Fallas();
  // Lost "2" commands have their own count, which is used first; such a loss makes no draw in
  // Perder and leaves its numbering alone.
  const bool borrado = leida->texto == "2" && f.borradosPerdidos > 0;
  if (borrado) --f.borradosPerdidos;
  if (!borrado && !Perder(f)) return false;
  reloj->Registrar(leida->texto, Contestacion::Perdida);
  Anotar(reloj->Serie() + " <- " + leida->texto.substr(0, 60) + " : perdida");
  return true;
}

// One draw for each call. Command frames, the PC's replies to a pending answer and the clock's
// output all draw from the same clock's count, so the numbers in perderNumeros run over both
// directions.
void LineaSimulada::Encolar(RelojSimulado& reloj, std::string bytes, int64_t cuando, bool ajeno) {
  if (Perder(reloj.Fallas())) {
    Anotar(reloj.Serie() + " -> " + std::to_string(bytes.size()) + " bytes : perdidos");
    return;
  }
  cola_.AgregarEnTick(std::move(bytes), cuando, ajeno);
}

// Tries the clock's faults in a fixed order: dropped connection, silence, no status, then the
// NAKs, and only then the command itself. The first that applies ends the matter, so the counts of
// those behind it are not used up.
void LineaSimulada::AtenderTrama(const std::string& trama, int64_t recibido) {
  const auto leida = LeerTramaComando(trama);
  if (!leida) {
    Anotar("trama mal formada descartada");
    return;
  }
  RelojSimulado* reloj = Destinatario(*leida);
  if (!reloj) return;  // another clock's address: not ours to answer

  FallasReloj& f = reloj->Fallas();
  auto registrar = [&](Contestacion c) {
    reloj->Registrar(leida->texto, c);
    std::string texto = leida->texto.size() > 60 ? leida->texto.substr(0, 60) + "..." : leida->texto;
    Anotar(reloj->Serie() + " <- " + texto + " : " + std::string(NombreContestacion(c)));
  };

  if (f.cortarConexion > 0) {
    --f.cortarConexion;
    if (extremo_->Cortar()) {
      registrar(Contestacion::ConexionCortada);
      Reiniciar();
    } else {
      registrar(Contestacion::Silencio);  // nothing to drop: the frame goes unanswered
    }
    return;
  }
  // A negative count is never lowered, so that silence has no end. silencioDesde is emptied only
  // further down, so the command it names is still answered and the silence begins with the next.
  if (f.silencio != 0 && f.silencioDesde.empty()) {
    if (f.silencio > 0) --f.silencio;
    registrar(Contestacion::Silencio);
    return;
  }
  if (f.sinEstado && leida->texto == "B") {
    registrar(Contestacion::Silencio);
    return;
  }
  // A slow clock answers everything late.
  if (f.demorasDesde == leida->texto) f.demorasDesde.clear();
  // Emptied before the reply is made, so these faults start with the named command itself: if
  // perderNumeros is {1} and its count is 0, the reply to the command in perderDesde is the one
  // lost.
  if (f.partidaDesde == leida->texto) f.partidaDesde.clear();
  if (f.perderDesde == leida->texto) f.perderDesde.clear();
  if (f.silencioDesde == leida->texto) f.silencioDesde.clear();
  // Decided before nakDesde is emptied, so the named command escapes the NAK and the next one gets
  // it.
  const bool nakAhora = f.nak > 0 && f.nakDesde.empty();
  if (f.nakDesde == leida->texto) f.nakDesde.clear();
  if (f.doblesDesde == leida->texto) f.doblesDesde.clear();
  recibido = Demorado(*reloj, recibido);
  bool ajeno = false;
  if (f.remitenteAjeno > 0 && transporte_ == Transporte::Udp) {
    --f.remitenteAjeno;
    ajeno = true;
  }
  const std::string nak(1, kNak);
  // Comes before the forced NAKs, so a damaged frame does not use one up.
  if (!leida->bccCorrecto) {
    Encolar(*reloj, nak, recibido, ajeno);
    registrar(Contestacion::NakBccErroneo);
    return;
  }
  if (nakAhora) {
    --f.nak;
    Encolar(*reloj, nak, recibido, ajeno);
    registrar(Contestacion::Nak);
    return;
  }
  if (!f.rechaza.empty() && leida->texto == f.rechaza) {
    Encolar(*reloj, nak, recibido, ajeno);
    registrar(Contestacion::Nak);
    return;
  }
  // The clock acts before it is known whether its ACK gets through. If that ACK is lost and the PC
  // sends the command again, it is carried out again.
  Atencion a = reloj->Atender(leida->texto);
  if (!a.aceptado) {
    Encolar(*reloj, nak, recibido, ajeno);
    registrar(Contestacion::NakRechazado);
    return;
  }
  int64_t cuando = recibido;
  Contestacion c = Contestacion::Ack;
  if (f.ackTardio > 0) {
    --f.ackTardio;
    cuando += cola_.Ticks(f.demoraAckMs);
    c = Contestacion::AckTardio;
  }
  Encolar(*reloj, std::string(1, kAck), cuando, ajeno);
  registrar(c);
  // The data shares the ACK's moment, so a late ACK delays it too. The answer becomes pending even
  // if the ACK was lost.
  if (a.datos) {
    pendiente_ = Pendiente{reloj, std::move(*a.datos), a.flujo, ajeno, 0};
    EnviarRespuesta(cuando);
  }
}

// Uses up one listed delay per call, and repeats and further records call it too: with {50, 200}
// the first reply waits 50 ms, the second 200, and later ones demoraRespuestaMs.
int64_t LineaSimulada::Demorado(RelojSimulado& reloj, int64_t recibido) {
  FallasReloj& f = reloj.Fallas();
  int64_t ms = f.demoraRespuestaMs;
  if (!f.demoras.empty() && f.demorasDesde.empty()) {
    ms = f.demoras.front();
    f.demoras.erase(f.demoras.begin());
  }
  return recibido + cola_.Ticks(std::max<int64_t>(0, ms));
}

// Needs a pending answer. At most one of the first three faults damages the frame; doubling and
// splitting then work on the result.
void LineaSimulada::EnviarRespuesta(int64_t cuando) {
  FallasReloj& f = pendiente_->reloj->Fallas();
  const std::string& datos = pendiente_->datos;
  std::string trama = TramaRespuesta(datos);
  if (f.respuestaCorta > 0) {
    --f.respuestaCorta;
    const size_t faltan = static_cast<size_t>(f.bytesFaltantes > 0 ? f.bytesFaltantes : 1);
    // Cuts from the end: a 6-byte frame short of 2 keeps its first 4. A count as large as the
    // frame leaves nothing.
    trama.erase(trama.size() > faltan ? trama.size() - faltan : 0);
  } else if (f.etxAdelantado > 0 && !datos.empty()) {
    // Same length, ETX one place early: STX, data less its last character,
    // ETX, check character, and the character that was dropped.
    --f.etxAdelantado;
    // For "ABC" this gives STX, A, B, ETX, check character, C: still 6 bytes, with a check
    // character that is right for "AB".
    trama = TramaRespuesta(std::string_view(datos).substr(0, datos.size() - 1));
    trama.push_back(datos.back());
  } else if (f.bccErroneo > 0) {
    --f.bccErroneo;
    trama.back() = static_cast<char>(trama.back() ^ 0x5A);
  }
  const bool ajeno = pendiente_->ajeno;
  // Every send counts, repeats included. A late copy goes into copias_ and skips Encolar, so it
  // can arrive even when the frame itself is lost.
  if (!f.tramasDobles.empty() && f.doblesDesde.empty() && f.tramasDobles.front() == ++f.doblesContadas) {
    // The frame, and right behind it (or, from the line, later) the same
    // frame again.
    f.tramasDobles.erase(f.tramasDobles.begin());
    Anotar(pendiente_->reloj->Serie() + " -> trama doble");
    if (f.demoraCopiaMs > 0)
      copias_.push_back({trama, cuando + cola_.Ticks(f.demoraCopiaMs), ajeno});
    else
      trama += trama;
  }
  if (!f.tramasPartidas.empty() && f.partidaDesde.empty() && f.tramasPartidas.front() == ++f.tramasContadas) {
    // Its first bytes in time, the rest late.
    f.tramasPartidas.erase(f.tramasPartidas.begin());
    // Held between 0 and the length of the frame, so either part may be empty.
    const size_t n = std::min(trama.size(), static_cast<size_t>(std::max(f.bytesPartida, 0)));
    std::string resto = trama.substr(n);
    trama.resize(n);
    Anotar(pendiente_->reloj->Serie() + " -> trama partida: " + std::to_string(n) + " bytes, el resto " +
           std::to_string(f.demoraPartidaMs) + " ms despues");
    Encolar(*pendiente_->reloj, std::move(trama), cuando, ajeno);
    // Queued without a draw of its own: if the first part is lost, the rest still goes out.
    cola_.AgregarEnTick(std::move(resto), cuando + cola_.Ticks(std::max<int64_t>(0, f.demoraPartidaMs)), ajeno);
    return;
  }
  Encolar(*pendiente_->reloj, std::move(trama), cuando, ajeno);
}

void LineaSimulada::CortarConexion() {
  if (extremo_->Cortar()) Anotar("conexion cortada");
  Reiniciar();
}

// The pending answer is dropped without ending its flow, as the clock itself restarts next. On
// transports other than TCP the line stays up, and the reader and the queue keep what they hold.
void LineaSimulada::ReiniciarReloj(RelojSimulado& reloj) {
  Anotar(reloj.Serie() + " se reinicia");
  if (pendiente_ && pendiente_->reloj == &reloj) pendiente_.reset();
  reloj.Reiniciar();
  if (transporte_ == Transporte::Tcp) CortarConexion();
}

// Puts the line back as if nobody had connected yet. The flow must end while pendiente_ still
// holds the clock. Restarts already scheduled are kept, since they belong to the clocks and not to
// the connection.
void LineaSimulada::Reiniciar() {
  lector_.Reiniciar();
  paquete_.clear();
  if (pendiente_) pendiente_->reloj->TerminarFlujo();
  pendiente_.reset();
  cola_.Vaciar();
  copias_.clear();
  if (modem_ && !modem_->EnComandos()) Anotar("modem: llamada terminada");
  if (modem_) modem_->Colgar();
}

void LineaSimulada::Anotar(const std::string& texto) {
  if (bitacora_ && *bitacora_) (*bitacora_)(texto);
}

}  // namespace vw::sim
