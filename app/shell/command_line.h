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

// Each switch counts only as a whole word of the line (words are separated
// by blanks), in any case: "/DEMOX" is not "/DEMO" and "X/MINI" is not
// "/MINI". "/SOLOHACER=" is the word that begins with it; its value is the
// number the rest of the word begins with, 0 when it begins with none.
SwitchesLinea LeerSwitches(std::string_view lineaComandos);

}  // namespace vw
