#pragma once
// A TCP connection to a clock or its network module. The connect does not
// wait: the line starts as Conectando and the caller polls Estado.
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

 protected:
  void Recoger() override;
  long EscribirUnaVez(std::string_view bytes) override;
  // SO_RCVLOWAT: a poll reports the socket readable once that many bytes
  // are queued (or the peer closed).
  bool FijarMarcaBaja(std::size_t bytes) override;
  // A peer that sends an answer a few bytes at a time (byte by byte, as a
  // serial line behind a network module may) gets its next bytes out only
  // once this side acknowledges the earlier ones, and this side does so
  // promptly only when it reads them: a mark at or above the number of
  // segments the peer may have unacknowledged (10 for a start or after a
  // pause, more later) would hold the answer until the delayed
  // acknowledgement, some 40 ms later. Just below it, a wait wakes to read
  // every 9 bytes of such an answer, and once for an answer that comes
  // whole.
  std::size_t MarcaBajaMaxima() const override { return 9; }

 private:
  LineaTcp() = default;
};

}  // namespace vw
