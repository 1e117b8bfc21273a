#pragma once
// The audit file "VornWin.aud", produced by another program and only shown
// here: its part of the last 60 days.
#include <filesystem>
#include <string>

#include "platform/date_time.h"

namespace vw {

inline constexpr int kDiasAuditoria = 60;

// From the first line that is dated ("dd-mm-yyyy" in its first ten
// characters) on or after `hoy` minus 60 days, that line and every later
// one, whatever it holds, joined by CR LF. "" when the file is missing or
// no dated line is recent enough.
std::string LeerAuditoriaReciente(const std::filesystem::path& archivo, const FechaHora& hoy);

}  // namespace vw
