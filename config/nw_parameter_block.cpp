#include "config/nw_parameter_block.h"

#include "platform/runtime.h"

namespace vw {

int CacheoNw(double porcentaje) {
  const double p = porcentaje < 0 ? 0 : (porcentaje > 100 ? 100 : porcentaje);
  // The product with 2.55 as the machine holds it, rounded to the nearest
  // whole number with a tie going to the even one: the byte the clocks were
  // always given (10 % is 0x1A, 50 % 0x7F, 100 % 0xFF).
  return static_cast<int>(RedondeoBancario(p * 2.55));
}

std::string ByteCacheoNw(double porcentaje) { return Right("0" + Hex(CacheoNw(porcentaje)), 2); }

}  // namespace vw
