#pragma once
// A TCP connection to a clock or its network module. The connect does not
// wait: the line starts as Conectando and the caller polls Estado. Once
// connected, the socket blocks only in EsperarRecibir (a receive with a
// timeout of its own); every other read and write asks the system not to
// wait.
//
// How EsperarRecibir waits follows the pace of the answers. One that comes
// fast (a byte in less than half a millisecond, as from a 115,200 bps line
// behind a network module) is received part by part as the system brings
// each segment, as a blocking client's receive is: a wake-up from a long
// sleep takes tens of microseconds more, a few percent of such an exchange.
// One that comes slowly (9,600 bps) is waited for whole, the system holding
// the wake-up until the mark is reached: there those microseconds are a
// fraction of a percent, and a wake-up a segment costs more than the whole
// wait. The first answers are taken as slow.
#include <memory>
#include <string>
#include "platform/lines/descriptor_line.h"

namespace vw {

// The receive timeout a wait of `pedido` ms blocks for, the socket's being
// `puesto` (-1 none). Each wait is given what is left of the window's
// slice, a little less each time, and setting the timeout is a system call
// of its own: the one set is kept while it is no longer than asked and at
// least half of it, and a new one is half of what is asked (in steps of
// 5 ms; a short wait gets all of it), so one timeout serves the whole
// range of waits between two turns of the window events. A receive that
// times out before the wait is over receives again for the rest of it.
int PlazoRecepcion(int puesto, int pedido);

class LineaTcp : public LineaDescriptor {
 public:
  // Starts connecting. Nothing when the address cannot be used at all
  // (empty host, bad port, unknown name); `error` says why.
  static std::unique_ptr<LineaTcp> Conectar(const std::string& host, int puerto, ErrorLinea& error);
  EstadoLinea Estado() override;
  bool EsperaPorCuenta() const override { return bloqueante_; }
  bool EsperarRecibir(std::size_t minimo, int milisegundos) override;

 protected:
  void Recoger() override;
  long EscribirUnaVez(std::string_view bytes) override;
  void DescartarSistema() override;
  // SO_RCVLOWAT: a poll reports the socket readable once that many bytes
  // are queued (or the peer closed).
  bool FijarMarcaBaja(std::size_t bytes) override;
  // A peer that sends an answer a few bytes at a time (byte by byte, as a
  // serial line behind a network module may) gets its next bytes out only
  // as this side acknowledges the earlier ones, and this side does so
  // promptly only when it reads them: with a mark much above what such a
  // peer may have on its way unacknowledged, the answer would sit until the
  // delayed acknowledgement, some 40 ms later (measured on the loopback:
  // none at 18 one-byte segments, every time from 19 on). 18 covers the
  // clocks' usual answers (an identification, a punch record) in one
  // wake-up; a longer one wakes to be read every 18 bytes.
  std::size_t MarcaBajaMaxima() const override { return 18; }
  // A fast answer's wait wakes for every segment.
  std::size_t MarcaPara(std::size_t faltan) const override;

 private:
  LineaTcp() = default;
  // The connection is made: the socket may block, for EsperarRecibir.
  void Conectada();
  // The receive timeout EsperarRecibir blocks for, set only when it
  // changes.
  bool FijarPlazo(int milisegundos);
  // Takes what a receive brought (n > 0), or marks the line closed for a
  // far end that hung up (0) or a broken connection; EAGAIN and EINTR
  // leave it as it is. False when nothing came.
  bool Tomar(const char* bytes, long n);

  bool bloqueante_ = false;
  int plazoMs_ = -1;  // the receive timeout set on the socket, -1 none
  // The last answer waited for whole in one receive came at the slow pace.
  bool lenta_ = true;
};

}  // namespace vw
