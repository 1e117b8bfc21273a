/*
 * Gives the link tests a scripted clock in place of hardware. A line created by the memory factory
 * passes what the program writes to Recibir of each registered clock. A valid frame is recorded,
 * then offered to the test's alComando, and Responder answers when that gives nothing. Answers
 * return on the same line after demoraMs, and reads and writes share one sparse byte map.
 */
#include "link_fixture.h"

#include "link/line_control.h"
#include "link/frame.h"
#include "link/memory.h"
#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw {

void RelojPrueba::Poner(int64_t d, std::string_view hex) {
  std::string bytes = BytesDeHex(hex);
  // Addresses are kept to 24 bits, so data running past FFFFFF goes on at 000000.
  for (std::size_t i = 0; i < bytes.size(); ++i)
    memoria[(d + static_cast<int64_t>(i)) & 0xFFFFFF] = static_cast<unsigned char>(bytes[i]);
}

std::string RelojPrueba::Hex(int64_t d, int bytes) const {
  std::string r;
  for (int i = 0; i < bytes; ++i) {
    auto it = memoria.find((d + i) & 0xFFFFFF);
    // A byte not set before reads as 00, so a test sets only the bytes it checks.
    r += static_cast<char>(it == memoria.end() ? 0 : it->second);
  }
  return HexDeBytes(r);
}

std::string RelojPrueba::Responder(const std::string& c) {
  const std::string ack(1, ACK);
  if (c == "A") return ack + ArmarTramaRespuesta(ident);
  if (c == "B") return ack + ArmarTramaRespuesta(estado);
  if (!c.empty() && c[0] == '9' && (c.size() == 5 || c.size() == 7) && EsHex(c.substr(1))) {
    auto d = static_cast<int64_t>(std::stoll(c.substr(1), nullptr, 16));
    return ack + ArmarTramaRespuesta(Hex(d, 16));
  }
  if (!c.empty() && c[0] == 'W' && c.size() >= 5) {
    // The width decides where the data begins: W901A090A is 090A at 901A with width 4, but 0A at
    // 901A09 with width 6.
    const std::size_t ancho = static_cast<std::size_t>(anchoDireccion);
    if (!EsHex(c.substr(1, ancho))) return ack;
    auto d = static_cast<int64_t>(std::stoll(c.substr(1, ancho), nullptr, 16));
    Poner(d, c.substr(1 + ancho));
    return ack;
  }
  return ack;
}

void RelojPrueba::Recibir(LineaMemoria& linea, std::string_view b) {
  if (mudo) return;
  if (b.size() == 1) {
    acuses += b;
    return;
  }
  // STX, S, five address digits, ETX and the check byte make nine; whatever exceeds them is the
  // command.
  if (b.size() < 9 || b[0] != STX || b[1] != 'S') {
    otros.emplace_back(b);
    return;
  }
  const std::string destino(b.substr(2, 5));
  if (!direccion.empty() && destino != direccion) return;
  // A whole frame, check byte included, must come to 0. A damaged one gets NAK and stays out of
  // comandos.
  if (b[b.size() - 2] != ETX || CalcularBCC(b) != 0) {
    linea.EntregarEn(demoraMs, std::string(1, NAK));
    return;
  }
  const std::string comando(b.substr(7, b.size() - 9));
  comandos.push_back(comando);
  if (alComando) {
    if (auto propia = alComando(comando)) {
      linea.EntregarEn(demoraMs, *propia);
      return;
    }
  }
  linea.EntregarEn(demoraMs, Responder(comando));
}

EnlacePrueba::EnlacePrueba() {
  CargarTextosFijos(textos);
  CargarEspanol(textos);
  ajustes.RTimerRS = 2;
  ajustes.RTimerIP = 3;
  relojes.push_back(&reloj);
  fabrica.alCrear = [this](LineaMemoria& l, const FabricaLineasMemoria::Apertura&) {
    l.alEscribir = [this](LineaMemoria& linea, std::string_view b) {
      // The list is read at each write, so a clock added after the line opened answers too.
      for (RelojPrueba* r : relojes) r->Recibir(linea, b);
    };
  };
}

void EnlacePrueba::RelojSerie(int i, std::string serie, std::string puerto, std::string velocidad,
                              std::string telefono) {
  ConfiguracionReloj r = ConfiguracionNueva();
  r[campo::NumeroSerie] = std::move(serie);
  r[campo::Puerto] = std::move(puerto);
  r[campo::Velocidad] = std::move(velocidad);
  r[campo::Telefono] = std::move(telefono);
  config.ConfiguracionArchivo[i] = r;
  if (config.CantConfig < i) config.CantConfig = i;
}

void EnlacePrueba::RelojRed(int i, std::string serie, std::string direccion) {
  // For a network record the telephone field carries the address.
  RelojSerie(i, std::move(serie), "IP", "9600", std::move(direccion));
}

void EnlacePrueba::Abrir(int i) {
  config.RelojActual = i;
  AbrirLinea(e, i, cancelar);
}

std::vector<std::string> EnlacePrueba::Monitor() const {
  return LeerLineas(ep.entorno.Archivo("mntrcomm.txt")).value_or(std::vector<std::string>{});
}

}  // namespace vw
