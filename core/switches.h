#pragma once
// The switches of a run of the program: set once by the start-up from the
// command line, the settings and the files it finds, and read by every
// subsystem that acts on them. One copy, in the program's start-up state;
// the link and the session read that one.
#include <cstdint>
#include <string>

namespace vw {

struct Interruptores {
  bool ModoDemo = false;     // "/DEMO": punches read but not erased, and more
  bool Minimizado = false;   // "/MINI", or captures are scheduled
  bool MonitorComm = false;  // "/MONITORCOMM", or "mntrcomm.txt" exists
  bool HacerTodo = true;     // false with "/SOLOHACER="
  int64_t SoloHacer = 0;     // the session steps "/SOLOHACER=" asks for
  std::string DireccionRedoEqui;  // where the session marks a clock after reading; "" the default
};

}  // namespace vw
