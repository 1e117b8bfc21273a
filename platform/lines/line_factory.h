#pragma once
// The small factory that makes a line from what a clock record says: a
// serial port number and speed, or a network host and port. The program uses
// the system's lines; tests use lines in memory.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "platform/lines/line.h"
#include "platform/lines/memory_line.h"
#include "platform/lines/udp_line.h"

namespace vw {

class FabricaLineas {
 public:
  virtual ~FabricaLineas() = default;
  // Nothing when the line cannot be opened; `error` says why.
  virtual std::unique_ptr<Linea> AbrirSerie(int puerto, int velocidad, ErrorLinea& error) = 0;
  // A line that may still be connecting; nothing when the address is unusable.
  virtual std::unique_ptr<Linea> ConectarTcp(const std::string& host, int puerto,
                                             ErrorLinea& error) = 0;
  virtual std::unique_ptr<Linea> AbrirUdp(const std::string& host, int puerto,
                                          AvisoDescarte aviso, ErrorLinea& error) = 0;
};

// Where the clocks' serial port numbers lead on this machine. A port with no
// entry is /dev/ttyS0 for port 1, /dev/ttyS1 for port 2, and so on; an entry
// points a port anywhere (a USB adapter, or a pseudo-terminal in a test).
struct AjustesLineas {
  std::map<int, std::filesystem::path> dispositivos;
};

std::filesystem::path RutaPuertoSerie(const AjustesLineas& ajustes, int puerto);

// The refusal of a serial port number below 1, naming the port as given
// (or as the clock's record writes it, when that is no number).
std::string TextoPuertoSerieInvalido(std::string_view puerto);

// The machine's serial ports and sockets.
class FabricaLineasSistema : public FabricaLineas {
 public:
  explicit FabricaLineasSistema(AjustesLineas ajustes = {}) : ajustes_(std::move(ajustes)) {}
  std::unique_ptr<Linea> AbrirSerie(int puerto, int velocidad, ErrorLinea& error) override;
  std::unique_ptr<Linea> ConectarTcp(const std::string& host, int puerto,
                                     ErrorLinea& error) override;
  std::unique_ptr<Linea> AbrirUdp(const std::string& host, int puerto, AvisoDescarte aviso,
                                  ErrorLinea& error) override;
  AjustesLineas& Ajustes() { return ajustes_; }

 private:
  AjustesLineas ajustes_;
};

// Lines in memory for tests. The factory owns every line it makes, so a test
// can look at a line after the program closed it; `alCrear` prepares each new
// line (its scripted clock); `fallar` makes the next openings fail.
class FabricaLineasMemoria : public FabricaLineas {
 public:
  struct Apertura {
    std::string tipo;  // "serie", "tcp", "udp"
    std::string destino;  // port number, or host:port
    int velocidad = 0;
    LineaMemoria* linea = nullptr;  // null when the opening failed
  };

  explicit FabricaLineasMemoria(FuenteTiempo* tiempo = nullptr) : tiempo_(tiempo) {}
  std::unique_ptr<Linea> AbrirSerie(int puerto, int velocidad, ErrorLinea& error) override;
  std::unique_ptr<Linea> ConectarTcp(const std::string& host, int puerto,
                                     ErrorLinea& error) override;
  std::unique_ptr<Linea> AbrirUdp(const std::string& host, int puerto, AvisoDescarte aviso,
                                  ErrorLinea& error) override;

  std::function<void(LineaMemoria&, const Apertura&)> alCrear;
  bool fallar = false;
  EstadoLinea estadoInicialTcp = EstadoLinea::Abierta;
  std::vector<Apertura> aperturas;
  std::vector<AvisoDescarte> avisosUdp;  // what each UDP opening was given

  // The line of the latest opening that succeeded; null when none.
  LineaMemoria* Ultima() const;

 private:
  std::unique_ptr<Linea> Crear(Apertura a, ErrorLinea& error);
  FuenteTiempo* tiempo_;
  std::vector<std::unique_ptr<LineaMemoria>> lineas_;
};

}  // namespace vw
