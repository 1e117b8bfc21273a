#pragma once
// A serial port through termios: raw 8 data bits, no parity, 1 stop bit, no
// flow control, at the clock's speed; DTR asserted while open.
#include <termios.h>

#include <filesystem>
#include <memory>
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

 protected:
  void Recoger() override;
  void DescartarSistema() override;
  // VMIN: with VTIME 0 a poll reports the port readable once that many
  // bytes arrived (reads stay non-blocking and take what is there). The
  // attributes set at the opening are kept here, so a change of the mark
  // is one call to the system and no change none.
  bool FijarMarcaBaja(std::size_t bytes) override;
  // VMIN holds at most 255.
  std::size_t MarcaBajaMaxima() const override { return 255; }

 private:
  LineaSerie() = default;
  termios atributos_{};  // as last set on the port
};

// True when termios has that speed.
bool VelocidadAdmitida(int velocidad);

}  // namespace vw
