#pragma once
// The events of an MH fingerprint terminal: the 17-byte record the terminal
// sends for each (code, year, month, day, hour, minute, user id) and the
// capture line it becomes. Codes 39 and 55 are punches (code "20"); any
// other event keeps its own code behind a "1" and goes to the events file.
#include <optional>
#include <string>
#include <string_view>

namespace vw {

inline constexpr std::size_t kLargoEventoMH = 17;
inline constexpr std::string_view kArchivoEventosMH = "EvnFile.txt";

// The capture line of one record: user id in ten digits, dd/MM/yy, hh:mm,
// the clock text as given, and the code. Nothing when the record is not
// 17 bytes.
std::optional<std::string> LineaEventoMH(std::string_view registro, std::string_view campoReloj);

// A line of an MH event that is a punch: its last three characters have the
// value 20.
bool EsFichadaMH(std::string_view linea);

}  // namespace vw
