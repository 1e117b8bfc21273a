#pragma once
// The failures-log entries of a card list or events file sent now from the
// clocks editor that was cut short or left something out: the same lines a
// session writes of the clock when its send of the file ends so.
#include <string>
#include <vector>

#include "clockeditor/actions/quick_actions.h"
#include "config/clock_record.h"
#include "core/texts/tabla_textos.h"
#include "platform/date_time.h"

namespace vw {

// A send cut short (by the clock, or by the operator once the clock may
// hold part of it) gives the entry of a clock whose communication failed,
// or of one that did not communicate when it never answered, naming the
// command and what the clock did with it, and how far the file went when
// the clock holds part of it; each line left out (the first few, then how
// many more) and each other warning that a session logs gives an entry
// that names the clock.
std::vector<std::string> LineasFallaEnvioAhora(const TablaTextos& textos, const FechaHora& ahora,
                                               const ConfiguracionReloj& registro, const InformeEnvio& informe,
                                               int idioma);

}  // namespace vw
