#pragma once
// The on-screen clock `MuestraReloj`: it shows the time each second and
// closes itself at the sixth tick after it was loaded or last restored to
// normal size.
#include <string>

#include "platform/date_time.h"

namespace vw {

inline constexpr int kTicksRelojPantalla = 6;

class CuentaRelojPantalla {
 public:
  // The load, or a restore to normal size.
  void Reiniciar() { cuenta_ = kTicksRelojPantalla; }
  // One tick: true when the window closes now.
  bool Tick() {
    if (cuenta_ > 1) {
      --cuenta_;
      return false;
    }
    cuenta_ = 0;
    return true;
  }
  int Cuenta() const { return cuenta_; }

 private:
  int cuenta_ = kTicksRelojPantalla;
};

// The label: "HH:mm:ss".
inline std::string TextoRelojPantalla(const FechaHora& ahora) { return Format(ahora, "HH:nn:ss"); }

}  // namespace vw
