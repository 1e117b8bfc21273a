#pragma once
// The program's own source files, for the tests that read the whole tree
// for a rule no compiler checks (where a model may be compared, what may
// reach the whole program). Tests, the simulators and the benchmarks are
// left out: they build and name whatever they need.
#include <filesystem>
#include <string>
#include <vector>

namespace vw::prueba {

struct ArchivoFuente {
  std::filesystem::path relativo;  // below the root, e.g. "config/clock_model.h"
  std::string texto;
};

// Every .cpp and .h below `raiz`, outside folders named tests, tools or
// bench, hidden folders, and build trees made inside the sources.
std::vector<ArchivoFuente> FuentesDelPrograma(const std::filesystem::path& raiz);

}  // namespace vw::prueba
