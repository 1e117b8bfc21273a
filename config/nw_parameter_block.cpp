#include "config/nw_parameter_block.h"

#include "platform/runtime.h"

namespace vw {

int CacheoNw(double porcentaje) {
  const double p = porcentaje < 0 ? 0 : (porcentaje > 100 ? 100 : porcentaje);
  // Worked as 255 / 100, not as 2.55, so that a whole percentage gives its
  // exact byte (20 % is 51, 100 % is 255).
  return static_cast<int>(Int(p * 255 / 100));
}

std::string ByteCacheoNw(double porcentaje) { return Right("0" + Hex(CacheoNw(porcentaje)), 2); }

}  // namespace vw
