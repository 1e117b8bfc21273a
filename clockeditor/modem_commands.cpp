/*
 * Turns the modem command list into one editable text and back. Every command leaves with its own
 * CR LF, so the text ends in an empty piece, which the reading drops again.
 */
#include "clockeditor/modem_commands.h"

#include "platform/runtime.h"

namespace vw {

std::string TextoComandosModem(const ComandosModemLista& comandos) {
  std::string t;
  for (const auto& c : comandos.Entradas())
    if (!c.empty()) t += c + "\r\n";
  return t;
}

std::optional<std::vector<std::string>> ComandosDeTexto(std::string_view texto) {
  std::vector<std::string> r;
  size_t inicio = 0;
  while (true) {
    const size_t fin = texto.find("\r\n", inicio);
    const std::string_view pieza = texto.substr(inicio, fin == std::string_view::npos ? std::string_view::npos
                                                                                       : fin - inicio);
    if (!Trim(pieza).empty()) r.emplace_back(pieza);
    if (fin == std::string_view::npos) break;
    inicio = fin + 2;
  }
  // Counted after blank pieces are dropped, so ten commands with empty lines between them still
  // fit.
  if (r.size() > static_cast<size_t>(ComandosModemLista::kCapacidad)) return std::nullopt;
  return r;
}

void FijarComandosModem(ComandosModemLista& lista, const std::vector<std::string>& comandos) {
  // Emptied first, or a shorter set would leave old commands behind it.
  lista.Vaciar();
  int n = 1;
  for (const auto& c : comandos) lista.Fijar(n++, c);
}

}  // namespace vw
