#pragma once
// A TCP connection to a clock or its network module. The connect does not
// wait: the line starts as Conectando and the caller polls Estado. Once
// connected, the socket blocks only in EsperarRecibir (its own timeout, a
// receive of the count that wakes as each segment comes); every other read
// and write asks the system not to wait.
#include <memory>
#include <string>
#include "platform/lines/descriptor_line.h"

namespace vw {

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
};

}  // namespace vw
