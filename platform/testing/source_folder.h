#pragma once
// Where a test's own source file lies, to find the fixtures kept beside it.
#include <filesystem>

namespace vw::prueba {

// The folder of the source file named by __FILE__. A compiler cache may hand
// the compiler paths relative to the build folder; such a path is resolved
// against the build folder, so fixtures are found however the tree was built.
std::filesystem::path CarpetaDelFuente(const char* archivo);

}  // namespace vw::prueba
