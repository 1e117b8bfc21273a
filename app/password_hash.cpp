#include "app/password_hash.h"

#include "platform/cp1252.h"
#include "platform/runtime.h"

namespace vw {
namespace {

constexpr int kLargoClave = 16;

// Conversion to a 32-bit integer by rounding half to even, then the
// remainder by 10000: the values stay far inside 32 bits (h < 10000,
// character codes < 256).
double Paso(double valor) {
  return static_cast<double>(RedondeoBancario(valor) % 10000);
}

}  // namespace

int HashClave(std::string_view entrada, std::string_view relleno) {
  double h = 1760.176;
  for (char ch : relleno.substr(0, kLargoClave)) {
    const double c = static_cast<unsigned char>(ch);
    h = Paso((h * c + 0.176) / 0.9876);
  }
  const std::string s = (UCase(entrada) + std::string(relleno)).substr(0, kLargoClave);
  for (char ch : s) {
    const double c = static_cast<unsigned char>(ch);
    h = Paso((h * c) / 0.9876);
  }
  return static_cast<int>(h);
}

std::string TextoClave(int hash) { return Str(static_cast<int64_t>(hash)); }

}  // namespace vw
