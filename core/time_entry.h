#pragma once
// As-you-type completion of a time entry "HH:MM": run after every change of
// the text, it adds the leading zeros and the colon the operator left out.
#include <string>

namespace vw {

// Normalises a partly typed time in place ("9" -> "09:", "12:7" -> "12:07",
// "25" -> "02:5"). Texts of 0, 3, 5 or more characters are left as they are.
void FormatearHora(std::string& texto);

}  // namespace vw
