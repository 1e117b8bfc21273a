/*
 * Turns a port number, or a host and port, into a line. The system factory refuses serial ports
 * below 1, maps the others to a device path and leaves the opening to the serial, TCP or UDP line
 * classes, passing on their result and error. The in-memory factory sends its three openings
 * through Crear, which logs each attempt, keeps the real line and hands back a wrapper that
 * forwards to it, so a test and the program work on the same line.
 */
#include "platform/lines/line_factory.h"

#include <cerrno>
#include "platform/lines/serial_line.h"
#include "platform/lines/tcp_line.h"

namespace vw {

std::filesystem::path RutaPuertoSerie(const AjustesLineas& ajustes, int puerto) {
  auto it = ajustes.dispositivos.find(puerto);
  if (it != ajustes.dispositivos.end()) return it->second;
  return "/dev/ttyS" + std::to_string(puerto - 1);
}

std::string TextoPuertoSerieInvalido(std::string_view puerto) {
  return "Puerto serie inv\xE1lido: " + std::string(puerto);
}

std::unique_ptr<Linea> FabricaLineasSistema::AbrirSerie(int puerto, int velocidad,
                                                        ErrorLinea& error) {
  // Checked before the path is built: port 0 would otherwise become /dev/ttyS-1. An entry in the
  // map for such a number is not consulted.
  if (puerto < 1) {
    error = ErrorLinea{ENODEV, TextoPuertoSerieInvalido(std::to_string(puerto))};
    return nullptr;
  }
  return LineaSerie::Abrir(RutaPuertoSerie(ajustes_, puerto), velocidad, error);
}

std::unique_ptr<Linea> FabricaLineasSistema::ConectarTcp(const std::string& host, int puerto,
                                                         ErrorLinea& error) {
  return LineaTcp::Conectar(host, puerto, error);
}

std::unique_ptr<Linea> FabricaLineasSistema::AbrirUdp(const std::string& host, int puerto,
                                                      AvisoDescarte aviso, ErrorLinea& error) {
  return LineaUdp::Abrir(host, puerto, std::move(aviso), error);
}

namespace {

// Hands out a line the factory keeps owning.
class LineaPrestada : public Linea {
 public:
  // Holds a bare pointer, so the factory must outlive the lent line: the destructor still calls
  // through it.
  explicit LineaPrestada(LineaMemoria* l) : l_(l) {}
  // Dropping a line closes it, as with the system's lines.
  ~LineaPrestada() override { l_->Cerrar(); }
  EstadoLinea Estado() override { return l_->Estado(); }
  void Cerrar() override { l_->Cerrar(); }
  bool Escribir(std::string_view b) override { return l_->Escribir(b); }
  std::size_t BytesEsperando() override { return l_->BytesEsperando(); }
  std::string Leer(std::size_t m) override { return l_->Leer(m); }
  std::string Mirar(std::size_t m) override { return l_->Mirar(m); }
  void Vaciar() override { l_->Vaciar(); }
  bool FijarDtr(bool a) override { return l_->FijarDtr(a); }
  ErrorLinea UltimoError() const override { return l_->UltimoError(); }

 private:
  LineaMemoria* l_;
};

}  // namespace

std::unique_ptr<Linea> FabricaLineasMemoria::Crear(Apertura a, ErrorLinea& error) {
  if (fallar) {
    error = ErrorLinea{ENOENT, "Apertura fallida (prueba)"};
    // A failed attempt is logged too, with its line still null, which is how Ultima knows to skip
    // it.
    aperturas.push_back(a);
    return nullptr;
  }
  lineas_.push_back(std::make_unique<LineaMemoria>(tiempo_));
  // The vector may move its owning pointers as it grows, but the line itself stays put, so this
  // address remains good.
  a.linea = lineas_.back().get();
  // Set before alCrear runs, so the callback can still change the starting state.
  if (a.tipo == "tcp") a.linea->estado = estadoInicialTcp;
  aperturas.push_back(a);
  if (alCrear) alCrear(*a.linea, a);
  return std::make_unique<LineaPrestada>(a.linea);
}

std::unique_ptr<Linea> FabricaLineasMemoria::AbrirSerie(int puerto, int velocidad,
                                                        ErrorLinea& error) {
  return Crear(Apertura{"serie", std::to_string(puerto), velocidad, nullptr}, error);
}

std::unique_ptr<Linea> FabricaLineasMemoria::ConectarTcp(const std::string& host, int puerto,
                                                         ErrorLinea& error) {
  return Crear(Apertura{"tcp", host + ":" + std::to_string(puerto), 0, nullptr}, error);
}

std::unique_ptr<Linea> FabricaLineasMemoria::AbrirUdp(const std::string& host, int puerto,
                                                      AvisoDescarte aviso, ErrorLinea& error) {
  // Kept before Crear runs, so a failed opening leaves its entry here as well.
  avisosUdp.push_back(aviso);
  return Crear(Apertura{"udp", host + ":" + std::to_string(puerto), 0, nullptr}, error);
}

LineaMemoria* FabricaLineasMemoria::Ultima() const {
  for (auto it = aperturas.rbegin(); it != aperturas.rend(); ++it)
    if (it->linea) return it->linea;
  return nullptr;
}

}  // namespace vw
