#pragma once
// The parameter block of the NW models: 16 bytes at 0x1E10 (bytes 0x10 to
// 0x1F of the block read at identification). Byte 2 is the door-opener
// time, byte 3 the personnel search, byte 4 the minimum minutes between
// punches, byte 15 its check byte. The session, the clocks editor's quick
// actions and the technician console write the search byte with the one
// encoder below, so a percentage reaches the clock alike from all three.
#include <cstdint>
#include <string>

namespace vw {

inline constexpr int64_t kBloqueParametrosNw = 0x1E10;
inline constexpr int kByteAbrepuertaNw = 2;
inline constexpr int kByteCacheoNw = 3;
inline constexpr int kByteTmefNw = 4;

// The search byte for a percentage: 2.55 times it, rounded to the nearest
// whole number, a tie to the even one (10 % is 26, 30 % 76, 50 % 127,
// 100 % 255); below 0 counts as 0, above 100 as 100.
int CacheoNw(double porcentaje);
// The same byte as two upper-case hex digits ("19", "7F", "FF").
std::string ByteCacheoNw(double porcentaje);

}  // namespace vw
