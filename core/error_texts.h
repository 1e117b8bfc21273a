#pragma once
// Descriptions of the run-time error numbers that the error log and the
// scheduler's trace line carry.
#include <string>

namespace vw {

// Spanish description (Windows-1252) of a run-time error number; numbers the
// program does not know get a generic text, never an empty one.
std::string DescripcionError(int numero);

}  // namespace vw
