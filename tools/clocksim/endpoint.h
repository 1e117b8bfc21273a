#pragma once
// The clock side of a transport: where the PC's bytes come from and where
// the clock's go. All of them are non-blocking: the simulator polls them.
// Network endpoints listen on the loopback interface only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vw::sim {

// The bytes that crossed a transport with the PC's current end, as the
// clock side read them and handed them to the system. A test that steps
// the simulator on its own thread, on a fake clock, compares them with
// what the PC's end wrote and took, to tell whether bytes are still on
// their way through the system before it lets its clock move on.
struct Trafico {
  // Which end of the PC: the count of connections accepted (TCP) or of
  // senders heard (UDP), each new one starting afresh; 0 on a line the PC
  // reopens as the same port (a pseudo-terminal), whose counts run on.
  int generacion = 0;
  uint64_t recibidos = 0;  // from the PC
  uint64_t enviados = 0;   // to the PC (a foreign sender's bytes are not)
};

class Extremo {
 public:
  virtual ~Extremo() = default;
  // What arrived since the last call. `colgo` turns true when the PC closed
  // the line or a new connection replaced the old one: the line starts afresh.
  virtual std::string Recibir(bool& colgo) = 0;
  // `ajeno`: send from another port than the one the PC talks to (UDP).
  virtual void Enviar(std::string_view bytes, bool ajeno) = 0;
  // Drops the connection as a failing network does. False when the
  // transport has no connection to drop.
  virtual bool Cortar() = 0;
  virtual int Puerto() const { return 0; }
  virtual std::string Ruta() const { return {}; }
  // Descriptors that turn readable when the PC sends (or connects), so a
  // simulator running on its own can sleep until then; none in memory.
  virtual std::vector<int> Descriptores() const { return {}; }
  virtual Trafico TraficoPc() const { return trafico_; }

 protected:
  Trafico trafico_;
};

// In-process: a test hands the PC's bytes in and takes the clock's out.
class ExtremoMemoria : public Extremo {
 public:
  std::string Recibir(bool& colgo) override;
  void Enviar(std::string_view bytes, bool ajeno) override;
  bool Cortar() override;

  void EntregarDesdePc(std::string_view bytes) { desdePc_ += bytes; }
  std::string TomarHaciaPc();
  void Colgar() { colgado_ = true; }

 private:
  std::string desdePc_;
  std::string haciaPc_;
  bool colgado_ = false;
};

// Where the network endpoints listen unless told otherwise. Any address of
// the loopback range 127.0.0.0/8 may be given instead, so tests that run at
// the same time can each have a port 3001 (the port that makes VornWin speak
// TCP) on an address of their own.
inline constexpr std::string_view kAnfitrionPorDefecto = "127.0.0.1";

// TCP server on 127.0.0.1 (or `anfitrion`); `puerto` 0 takes any free port.
// One connection at a time: a new one replaces the old.
std::unique_ptr<Extremo> AbrirTcp(int puerto, std::string& error);
std::unique_ptr<Extremo> AbrirTcp(const std::string& anfitrion, int puerto, std::string& error);
// UDP on 127.0.0.1 (or `anfitrion`); replies go to whoever sent last.
std::unique_ptr<Extremo> AbrirUdp(int puerto, std::string& error);
std::unique_ptr<Extremo> AbrirUdp(const std::string& anfitrion, int puerto, std::string& error);
// A pseudo-terminal; the PC opens Ruta() as its serial port. Closing it is
// taken as DTR dropped.
std::unique_ptr<Extremo> AbrirPty(std::string& error);

}  // namespace vw::sim
