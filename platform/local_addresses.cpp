/*
 * Walks the list getifaddrs allocates, keeps the IPv4 entries and copies each out as dotted text.
 */
#include "platform/local_addresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace vw {

std::vector<std::string> DireccionesIPv4Locales() {
  std::vector<std::string> r;
  ifaddrs* lista = nullptr;
  if (getifaddrs(&lista) != 0) return r;
  for (ifaddrs* i = lista; i != nullptr; i = i->ifa_next) {
    // ifa_addr may be null for an interface without an address, so that test comes before
    // sa_family is read.
    if (i->ifa_addr == nullptr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP)) continue;
    char texto[INET_ADDRSTRLEN] = {};
    const auto* a = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
    if (inet_ntop(AF_INET, &a->sin_addr, texto, sizeof texto) != nullptr) r.emplace_back(texto);
  }
  freeifaddrs(lista);
  return r;
}

}  // namespace vw
