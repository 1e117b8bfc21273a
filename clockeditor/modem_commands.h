#pragma once
// The modem-command editor of the clocks editor: the ten commands the modem
// dialling sends before it dials, edited as one text, a command a line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings_list.h"

namespace vw {

using ComandosModemLista = ListaFija<10>;

// The text the editor opens with: each non-empty command and CR LF.
std::string TextoComandosModem(const ComandosModemLista& comandos);

// The commands of an edited text: the pieces between CR LF (the last one
// too) that are not blank, untrimmed, in order. Nothing when there are more
// than ten: the list holds ten, and dropping some silently would lose the
// operator's work.
std::optional<std::vector<std::string>> ComandosDeTexto(std::string_view texto);

// Replaces the list with the commands (the rest emptied).
void FijarComandosModem(ComandosModemLista& lista, const std::vector<std::string>& comandos);

}  // namespace vw
