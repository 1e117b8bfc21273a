/*
 * Marked guards push the current event depth and pop the last one, so they must end in reverse
 * order.
 */
#include "platform/initiative.h"

namespace vw {

Iniciativa::Propia::Propia(Iniciativa& iniciativa, bool porSiMisma) : iniciativa_(iniciativa), marcada_(porSiMisma) {
  if (marcada_) iniciativa_.marcos_.push_back(iniciativa_.Profundidad());
}

Iniciativa::Propia::~Propia() {
  if (marcada_ && !iniciativa_.marcos_.empty()) iniciativa_.marcos_.pop_back();
}

}  // namespace vw
