#pragma once
// SHA-256 over bytes, for the stored form of passwords: the logic stays
// free of any library, and the digest is what every other SHA-256 gives.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vw {

using ResumenSha256 = std::array<uint8_t, 32>;

ResumenSha256 Sha256(std::string_view datos);

// Lower-case hexadecimal of bytes, and back (nothing on a bad digit or an
// odd length).
std::string Hexadecimal(std::string_view bytes);
bool DesdeHexadecimal(std::string_view hex, std::string& bytes);

}  // namespace vw
