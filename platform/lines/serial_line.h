#pragma once
// A serial port through termios: raw 8 data bits, no parity, 1 stop bit, no
// flow control, at the clock's speed; DTR asserted while open.
//
// The port is read without blocking. A wait for an answer blocks in
// EsperarRecibir: the system wakes a wait on a terminal for every byte that
// comes, whatever count it was asked to report, so rather than sleep on the
// port for the whole answer the wait sleeps on the clock while the rest
// cannot have come yet. Ten bits carry a byte, so once part of an answer
// is in, the bytes still missing take at least that many byte times less
// one (the next may be under way); the wait looks at the port again only
// then, and sleeps on the port for the last of them.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include "platform/lines/descriptor_line.h"

namespace vw {

class LineaSerie : public LineaDescriptor {
 public:
  // Opens the device at the speed in bits per second. Nothing when the
  // device is missing, in use or refuses the speed; `error` says why.
  static std::unique_ptr<LineaSerie> Abrir(const std::filesystem::path& dispositivo, int velocidad,
                                           ErrorLinea& error);
  bool FijarDtr(bool activo) override;
  // Closing drops DTR, as the modem relies on to hang up.
  void Cerrar() override;
  bool EsperaPorCuenta() const override { return fd_ >= 0 && estado_ == EstadoLinea::Abierta; }
  bool EsperarRecibir(std::size_t minimo, int milisegundos) override;

 protected:
  void Recoger() override;
  void DescartarSistema() override;
  // The port reads ready at its first byte (VMIN stays 0): a wait that
  // blocks on the port outside EsperarRecibir returns with the first part
  // of an answer, and EsperarRecibir sleeps through the rest.

 private:
  explicit LineaSerie(int64_t nsPorByte) : nsPorByte_(nsPorByte) {}
  const int64_t nsPorByte_;  // ten bits at the port's speed
};

// True when termios has that speed.
bool VelocidadAdmitida(int velocidad);
// The refusal of a speed termios does not have, naming the speed as given
// (or as the clock's record writes it, when that is no number).
std::string TextoVelocidadNoAdmitida(std::string_view velocidad);

}  // namespace vw
