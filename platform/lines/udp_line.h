#pragma once
// A UDP socket aimed at one clock. Datagrams are sent to the configured host
// and port; only datagrams from that same host and port are taken as
// answers. Anything else is dropped and told to `alDescartar` (the link
// writes it to the monitor log), so a stranger on the network cannot feed
// answers into a dialogue.
#include <functional>
#include <memory>
#include <string>
#include "platform/lines/descriptor_line.h"
#include "platform/lines/socket_address.h"

namespace vw {

// Origin ("host:puerto") and bytes of a datagram that was not taken.
using AvisoDescarte = std::function<void(const std::string& origen, const std::string& datos)>;

class LineaUdp : public LineaDescriptor {
 public:
  // No connect and no local binding: the system chooses the local port.
  static std::unique_ptr<LineaUdp> Abrir(const std::string& host, int puerto, AvisoDescarte aviso,
                                         ErrorLinea& error);

 protected:
  void Recoger() override;
  long EscribirUnaVez(std::string_view bytes) override;
  void DescartarSistema() override;

 private:
  LineaUdp() = default;
  DireccionSocket destino_;
  AvisoDescarte aviso_;
};

}  // namespace vw
