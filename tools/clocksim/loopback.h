#pragma once
// The address a network endpoint listens on: only the loopback range, so a
// simulator never offers itself to the network.
#include <arpa/inet.h>
#include <netinet/in.h>

#include <unistd.h>

#include <atomic>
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

// A loopback address for this process only, a new one at each call: a
// clock that must listen on a given port (TCP clocks are told by ":3001")
// gets one of its own, so tests and runs side by side never compete for
// the port. The middle numbers are the process id's own (ids below 65280
// never share them), never 127.0.x.y, which people give their own
// simulators; the last counts the calls, 250 before it comes round.
inline std::string DireccionLoopbackPropia() {
  static std::atomic<int> contador{0};
  const int pid = static_cast<int>(::getpid());
  const int n = contador++;
  return "127." + std::to_string(1 + (pid >> 8) % 255) + "." + std::to_string(pid & 0xFF) + "." +
         std::to_string(2 + n % 250);
}

}  // namespace vw::sim
