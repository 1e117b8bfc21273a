#pragma once
// The command line of the program and its four switches.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vw {

// The arguments as one text: joined by blanks, upper-cased, trimmed and
// followed by one blank; "" when there are none. Arguments arrive in UTF-8
// and are kept, as every text, in Windows-1252.
std::string LineaComandosDe(const std::vector<std::string>& argumentos);

struct SwitchesLinea {
  bool ModoDemo = false;      // "/DEMO"
  bool Minimizado = false;    // "/MINI"
  bool MonitorComm = false;   // "/MONITORCOMM"
  bool SoloHacerDado = false; // "/SOLOHACER=" present
  int64_t SoloHacer = 0;      // the number after "=", 0 when none
};

// Each switch is found anywhere in the line, in any case, also inside a
// longer word: "/DEMOX" counts as "/DEMO", "/SOLOHACER=6/MINI" as both.
// The value of "/SOLOHACER=" is the number the text after its "=" begins
// with, 0 when it begins with none.
SwitchesLinea LeerSwitches(std::string_view lineaComandos);

}  // namespace vw
