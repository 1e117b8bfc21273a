#pragma once
// Which clocks count in the day list (`RelojesValidos`): the presence
// clocks, the word "SERIE" and the anomaly codes, each standing between
// blanks so that a clock field counts only when it is one of the words
// whole. Punches added or changed by hand always count; deleted punches and
// day observations never do.
#include <string>
#include <string_view>

#include "core/settings_list.h"
#include "masterdata/anomaly.h"

namespace vw {

// Text 1077: the clock field of punches that name no clock of the table.
inline constexpr std::string_view kRelojSerie = "SERIE";

// `GetRelPresentismo`: " " + every presence clock up to the first empty
// entry, "SERIE" and every anomaly code padded or cut to 5 characters, each
// followed by one blank.
std::string GetRelPresentismo(const ListaFija<500>& relojesPresentismo, const TablaAnormalidades& anormalidades);

// A punch of that clock field counts in the day list: a hand correction
// ("AGREG", "MODIF"), any clock while the registry's "TLR" is "Yes", or a
// word of `relojesValidos` (a number field and a serial compared by
// numeric value). "DELET" and "OBSER" lines are never punches.
bool RelojCuenta(std::string_view relojesValidos, std::string_view campoReloj, std::string_view valorTLR);

}  // namespace vw
