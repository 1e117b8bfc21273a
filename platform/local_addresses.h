#pragma once
// The machine's own IPv4 addresses, as the Ethernet module programmer needs
// one for the route to a module.
#include <string>
#include <vector>

namespace vw {

// Every IPv4 address of an interface that is up, loopback included, in the
// system's order; empty when they cannot be listed.
std::vector<std::string> DireccionesIPv4Locales();

}  // namespace vw
