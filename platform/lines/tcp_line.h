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

 private:
  LineaTcp() = default;
};

}  // namespace vw
