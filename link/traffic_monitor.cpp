/*
 * Passes traffic blocks on to the link's own monitor writer.
 */
#include "link/traffic_monitor.h"

#include "link/link_support.h"

namespace vw {

// Without `vw::` this member's own name would hide the free function.
bool MonitorComm::Registrar(std::string_view datos, int sentido) { return vw::Registrar(e_, datos, sentido); }

}  // namespace vw
