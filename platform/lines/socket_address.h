#pragma once
// Turning a host text and a port number into a socket address.
#include <optional>
#include <string>
#include <sys/socket.h>
#include "platform/lines/line.h"

namespace vw {

struct DireccionSocket {
  sockaddr_storage direccion{};
  socklen_t largo = 0;
  int familia = 0;
};

// A numeric address is taken at once; a name is looked up. Nothing when the
// host is empty, the port is outside 1..65535 or the name is unknown.
std::optional<DireccionSocket> ResolverDireccion(const std::string& host, int puerto, int tipo,
                                                 ErrorLinea& error);

// "host:puerto" of an address, for messages and the monitor log.
std::string TextoDireccion(const sockaddr* direccion, socklen_t largo);

// Same family, address and port.
bool MismaDireccion(const DireccionSocket& a, const sockaddr* b, socklen_t largoB);

}  // namespace vw
