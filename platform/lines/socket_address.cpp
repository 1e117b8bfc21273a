/*
 * Resolves a host and port to the first address the system offers, and prints and compares such
 * addresses. Failures come back as an empty result with the reason in the error argument.
 */
#include "platform/lines/socket_address.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>

namespace vw {

std::optional<DireccionSocket> ResolverDireccion(const std::string& host, int puerto, int tipo,
                                                 ErrorLinea& error) {
  if (host.empty()) {
    // The literal is split because "a" is a hex digit and would be read as part of the escape.
    error = ErrorLinea{EINVAL, "Direcci\xF3n vac\xED" "a"};
    return std::nullopt;
  }
  if (puerto < 1 || puerto > 65535) {
    error = ErrorLinea{EINVAL, "Puerto fuera de rango: " + std::to_string(puerto)};
    return std::nullopt;
  }
  addrinfo pedido{};
  pedido.ai_family = AF_UNSPEC;
  pedido.ai_socktype = tipo;
  // The first try accepts numeric addresses only, so it never waits on a name server. EAI_NONAME
  // means the text is not one, and only then is it looked up as a name.
  pedido.ai_flags = AI_NUMERICSERV | AI_NUMERICHOST;
  addrinfo* lista = nullptr;
  std::string servicio = std::to_string(puerto);
  int r = ::getaddrinfo(host.c_str(), servicio.c_str(), &pedido, &lista);
  if (r == EAI_NONAME) {
    pedido.ai_flags = AI_NUMERICSERV;
    r = ::getaddrinfo(host.c_str(), servicio.c_str(), &pedido, &lista);
  }
  if (r != 0 || lista == nullptr) {
    error = ErrorLinea{EHOSTUNREACH, std::string(::gai_strerror(r)) + " (" + host + ")"};
    return std::nullopt;
  }
  DireccionSocket d;
  // Copied out because the list is freed before returning; sockaddr_storage has room for either IP
  // family.
  std::memcpy(&d.direccion, lista->ai_addr, lista->ai_addrlen);
  d.largo = lista->ai_addrlen;
  d.familia = lista->ai_family;
  ::freeaddrinfo(lista);
  return d;
}

std::string TextoDireccion(const sockaddr* direccion, socklen_t largo) {
  // The "?" stands when getnameinfo cannot handle the address family.
  char host[NI_MAXHOST] = "?";
  char puerto[NI_MAXSERV] = "?";
  ::getnameinfo(direccion, largo, host, sizeof host, puerto, sizeof puerto,
                NI_NUMERICHOST | NI_NUMERICSERV);
  return std::string(host) + ":" + puerto;
}

// Compares fields rather than raw bytes, so padding, IPv6 flow label and scope play no part. The
// length is checked before the wider structure is read, and a family other than IPv4 or IPv6 never
// matches.
bool MismaDireccion(const DireccionSocket& a, const sockaddr* b, socklen_t largoB) {
  if (b->sa_family != a.familia) return false;
  if (a.familia == AF_INET && largoB >= static_cast<socklen_t>(sizeof(sockaddr_in))) {
    auto* x = reinterpret_cast<const sockaddr_in*>(&a.direccion);
    auto* y = reinterpret_cast<const sockaddr_in*>(b);
    return x->sin_port == y->sin_port && x->sin_addr.s_addr == y->sin_addr.s_addr;
  }
  if (a.familia == AF_INET6 && largoB >= static_cast<socklen_t>(sizeof(sockaddr_in6))) {
    auto* x = reinterpret_cast<const sockaddr_in6*>(&a.direccion);
    auto* y = reinterpret_cast<const sockaddr_in6*>(b);
    return x->sin6_port == y->sin6_port &&
           std::memcmp(&x->sin6_addr, &y->sin6_addr, sizeof x->sin6_addr) == 0;
  }
  return false;
}

}  // namespace vw
