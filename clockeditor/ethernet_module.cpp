/*
 * Checks and converts what the operator types for an Ethernet module, and builds the command lines
 * that program and test it. The boxes travel as text, and ValidarModulo has to pass before
 * CadenaProgramacion, which takes the address digits as they stand and checks nothing. Its digits
 * then go to ComandoDifusion as one argument. The functions here share no state; only LeerInitEth
 * and GrabarInitEth touch the disk, and the commands are returned, not run.
 */
#include "clockeditor/ethernet_module.h"

#include "clockeditor/editor_texts.h"
#include "platform/cp1252.h"
#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw {

namespace t = texto_config;

namespace {

bool EsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// The number a box holds when it is only digits, at most `maximo`.
std::optional<int> Numero(std::string_view texto, int maximo) {
  const std::string s = Trim(texto);
  // Five characters at most keep std::stoi far from overflow, yet let 65535 and zeros in front
  // through: "00038" is 38.
  if (s.empty() || s.size() > 5 || !SonDigitos(s)) return std::nullopt;
  const int n = std::stoi(s);
  if (n > maximo) return std::nullopt;
  return n;
}

// 38 gives "038"; above 999 the leading digits would be lost, so it is meant for single bytes.
std::string Tres(int64_t n) { return Right("000" + std::to_string(n), 3); }

// A box's hexadecimal value: digits read until the first that is not one.
int64_t ValorHex(std::string_view texto) {
  int64_t v = 0;
  for (char c : texto) {
    if (!EsHex(c)) break;
    // "1F" runs 1, then 1 * 16 + 15 = 31.
    v = v * 16 + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::toupper(c) - 'A' + 10));
  }
  return v;
}

std::string Con(std::string texto, const std::string& valor) {
  const size_t p = texto.find("%1");
  // Only the first "%1" is filled, and a text without one comes back unchanged.
  if (p != std::string::npos) texto.replace(p, 2, valor);
  return texto;
}

}  // namespace

std::optional<SaltoFlecha> SaltoConFlecha(CajaModulo desde, bool derecha, bool modelo2) {
  using F = FilaModulo;
  const int ultimo = desde.fila == F::Mac ? 5 : 3;
  if (derecha) {
    if (desde.indice < ultimo) return SaltoFlecha{{desde.fila, desde.indice + 1}, false};
    switch (desde.fila) {
      case F::Mac: return SaltoFlecha{{F::Ip, 0}, false};
      case F::Ip: return SaltoFlecha{modelo2 ? CajaModulo{F::Gateway, 0} : CajaModulo{F::Mac, 0}, false};
      case F::Gateway: return SaltoFlecha{{F::Mascara, 0}, false};
      case F::Mascara: return SaltoFlecha{{F::Mac, 0}, false};
    }
    return std::nullopt;
  }
  if (desde.indice > 0) return SaltoFlecha{{desde.fila, desde.indice - 1}, true};
  switch (desde.fila) {
    case F::Mac: return SaltoFlecha{{F::Ip, 3}, true};
    case F::Ip: return SaltoFlecha{{F::Mac, 5}, false};
    case F::Gateway: return SaltoFlecha{{F::Ip, 3}, false};
    case F::Mascara: return SaltoFlecha{{F::Gateway, 3}, false};
  }
  return std::nullopt;
}

std::optional<ArchivoInitEth> LeerInitEth(const std::filesystem::path& archivo) {
  auto lineas = LeerLineas(archivo);
  if (!lineas) return std::nullopt;
  ArchivoInitEth a;
  // The bound of ten stops a longer file from writing past ip[3].
  for (size_t i = 0; i < lineas->size() && i < 10; ++i) {
    const std::string v = Trim((*lineas)[i]);
    if (i < 6) a.mac[i] = v;
    else a.ip[i - 6] = v;
  }
  return a;
}

bool GrabarInitEth(const std::filesystem::path& archivo, const Mac& mac, const Cuarteto& ip) {
  // The boxes go out as they stand, since LeerInitEth trims on reading; the order has to match its
  // indices.
  std::vector<std::string> lineas(mac.begin(), mac.end());
  lineas.insert(lineas.end(), ip.begin(), ip.end());
  return EscribirLineas(archivo, lineas);
}

std::optional<DireccionConfig> LeerIPDeConfig(std::string_view t) {
  const size_t p1 = t.find('.');
  if (p1 == std::string_view::npos) return std::nullopt;
  const size_t p2 = t.find('.', p1 + 1);
  if (p2 == std::string_view::npos) return std::nullopt;
  const size_t p3 = t.find('.', p2 + 1);
  if (p3 == std::string_view::npos) return std::nullopt;
  const size_t c = t.find(':', p3 + 1);
  if (c == std::string_view::npos) return std::nullopt;
  DireccionConfig d;
  d.ip = {std::string(t.substr(0, p1)), std::string(t.substr(p1 + 1, p2 - p1 - 1)),
          std::string(t.substr(p2 + 1, p3 - p2 - 1)), std::string(t.substr(p3 + 1, c - p3 - 1))};
  d.puerto = std::string(t.substr(c + 1));
  return d;
}

std::optional<std::string> TelefonoDeModulo(const Cuarteto& ip, const std::string& puerto) {
  // Blanks count as empty here, but the join below keeps each box untrimmed. The port is not
  // tested.
  for (const auto& b : ip)
    if (Trim(b).empty()) return std::nullopt;
  return ip[0] + "." + ip[1] + "." + ip[2] + "." + ip[3] + ":" + puerto;
}

// "a" becomes "00a", then "0a", then "0A"; an empty box becomes "00" and a longer text keeps its
// last two characters.
std::string MacAlSalir(std::string_view texto) { return UCase(Right("00" + Trim(texto), 2)); }

std::string IpNormalizada(std::string_view texto) {
  const double v = Val(texto);
  if (v < 0) return "0";
  // A number no int64 holds stays as typed, for the check to refuse.
  const auto n = EnteroLeido<int64_t>(v);
  return n ? std::to_string(*n) : Trim(texto);
}

std::string ValidarDireccion(const Cuarteto& ip, int idioma) {
  // The message shows all four boxes, not only the one that failed.
  for (const auto& b : ip)
    if (!Numero(b, 255)) return Con(t::TextoPropio(t::Propio::DireccionInvalida, idioma), Direccion(ip));
  return {};
}

std::string ValidarModulo(const DatosModulo& d, int idioma) {
  for (const auto& b : d.mac) {
    const std::string m = Trim(b);
    // The length test comes first, so m[0] and m[1] exist when they are read.
    if (m.size() != 2 || !EsHex(m[0]) || !EsHex(m[1])) return t::TextoPropio(t::Propio::MacInvalida, idioma);
  }
  if (auto m = ValidarDireccion(d.ip, idioma); !m.empty()) return m;
  // Without Modelo II the gateway, mask and ports are neither checked here nor used by
  // CadenaProgramacion.
  if (!d.modelo2) return {};
  if (auto m = ValidarDireccion(d.gateway, idioma); !m.empty()) return m;
  if (auto m = ValidarDireccion(d.mascara, idioma); !m.empty()) return m;
  for (const auto& p : {d.puertoTcp, d.puertoUdp}) {
    const auto n = Numero(p, 65535);
    // Numero lets 0 through, as an address may hold it, so a port of 0 is refused here.
    if (!n || *n == 0) return Con(t::TextoPropio(t::Propio::PuertoInvalido, idioma), p);
  }
  return {};
}

std::string Direccion(const Cuarteto& ip) {
  return Trim(ip[0]) + "." + Trim(ip[1]) + "." + Trim(ip[2]) + "." + Trim(ip[3]);
}

std::string CadenaProgramacion(const DatosModulo& d) {
  std::string s;
  // The MAC is typed in hex and sent in decimal: "FF" gives "255".
  for (const auto& b : d.mac) s += Tres(ValorHex(Trim(b)));
  auto cuarteto = [&](const Cuarteto& c) {
    // Address boxes are decimal already and only get zeros in front: "8" gives "008".
    for (const auto& b : c) s += Right("000" + Trim(b), 3);
  };
  cuarteto(d.ip);
  if (!d.modelo2) return s;
  cuarteto(d.gateway);
  cuarteto(d.mascara);
  for (const auto& p : {d.puertoTcp, d.puertoUdp}) {
    // Masking to 16 bits keeps both halves within a byte, so each takes three digits. 3001 is 11 *
    // 256 + 185 and adds "011185".
    const int64_t n = static_cast<int64_t>(Val(p)) & 0xFFFF;
    s += Tres(n >> 8) + Tres(n & 0xFF);
  }
  return s;
}

std::vector<std::string> ComandoRutaAgregar(const ProgramasModulo& p, const std::string& modulo,
                                            const std::string& propia) {
  return {p.ruta, "add", "-host", modulo, "gw", propia};
}

std::vector<std::string> ComandoRutaQuitar(const ProgramasModulo& p, const std::string& modulo) {
  // Only the host identifies the route, so `modulo` has to be the address ComandoRutaAgregar was
  // given.
  return {p.ruta, "del", "-host", modulo};
}

std::vector<std::string> ComandoDifusion(const ProgramasModulo& p, const std::string& cadena) {
  return {p.difusion, "-e", "3001", "-m", cadena};
}

std::vector<std::string> ComandoPrueba(const ProgramasModulo& p, const std::string& modulo) {
  return {p.ping, "-c", "1", "-W", "5", modulo};
}

std::vector<std::string> ComandoPing(const ProgramasModulo& p, const std::string& modulo) {
  return {p.ping, "-c", "4", modulo};
}

std::string DireccionPropia(const std::vector<std::string>& direcciones, const Cuarteto& modulo) {
  // The closing dot keeps a third number 1 from matching 10 or 100.
  const std::string red = Trim(modulo[0]) + "." + Trim(modulo[1]) + "." + Trim(modulo[2]) + ".";
  std::string primera;
  for (const auto& d : direcciones) {
    if (d.rfind("127.", 0) == 0) continue;
    if (d.rfind(red, 0) == 0) return d;
    // Kept only as a fallback: the loop goes on, since a later address may be on the module's
    // network.
    if (primera.empty()) primera = d;
  }
  return primera;
}

}  // namespace vw
