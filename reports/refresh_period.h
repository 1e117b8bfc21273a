#pragma once
// The refresh periods of the present-now list and its count-down: the
// window ticks once a second, and the tick that brings the count to 0
// refreshes the list and starts the count again from the full period.
#include <array>
#include <string>

namespace vw {

// Items of the period list `Cada`, in order; item 0 ("5 segundos") is the
// default.
inline constexpr std::array<int, 8> kSegundosRefresco{5, 15, 30, 60, 300, 900, 1800, 3600};

// "5 segundos" ... "1 hora" in the language given (0 Spanish, 1
// Portuguese, 2 English).
std::string TextoPeriodo(int item, int idioma);

class CuentaRegresiva {
 public:
  // A new period: the count starts again from it.
  void Elegir(int segundos);
  // One second; true when the list is to be refreshed now.
  bool Tick();

  int Periodo() const { return periodo_; }
  int Restantes() const { return restantes_; }

 private:
  int periodo_ = kSegundosRefresco[0];
  int restantes_ = kSegundosRefresco[0];
};

}  // namespace vw
