#pragma once
// The address a network endpoint listens on: only the loopback range, so a
// simulator never offers itself to the network.
#include <arpa/inet.h>
#include <netinet/in.h>

#include <string>

namespace vw::sim {

// False, with the reason in `error`, for anything but an IPv4 address of
// 127.0.0.0/8 written as four numbers.
inline bool DireccionLoopback(const std::string& anfitrion, in_addr& direccion, std::string& error) {
  if (::inet_pton(AF_INET, anfitrion.c_str(), &direccion) != 1) {
    error = "direccion invalida: \"" + anfitrion + "\" (se espera 127.x.y.z)";
    return false;
  }
  if ((ntohl(direccion.s_addr) >> 24) != 127) {
    error = "solo direcciones de loopback (127.x.y.z): " + anfitrion;
    return false;
  }
  return true;
}

}  // namespace vw::sim
