/*
 * Keeps the text of a time box well formed while it is typed and turns a short entry into a full
 * time on Enter. Completion only arranges characters by length and colon position; whether the
 * result is a real time is decided afterwards by MinutosDeHora, so a refused entry may come back
 * already padded.
 */
#include "reports/time_entry.h"

#include <algorithm>

#include "punches/daily_line.h"

namespace vw {
namespace {

bool Digito(char c) { return c >= '0' && c <= '9'; }

// The completion of a text of 1 to 5 characters; nothing when refused.
std::optional<std::string> Completar(const std::string& t) {
  // The text must not be empty, since front and back are read at once; CompletarHoraFichada
  // returns before calling with one.
  const size_t largo = t.size();
  const size_t p = t.find(':') == std::string::npos ? 0 : t.find(':') + 1;  // 1-based, 0 none
  const char d1 = t.front();
  const char dL = t.back();
  const std::string ultimos2 = largo >= 2 ? t.substr(largo - 2) : std::string();
  switch (largo) {
    case 1:
      return p == 0 ? "00:0" + std::string(1, d1) : std::string("00:00");
    case 2:
      if (p == 0) return "00:" + t;
      if (p == 1) return "00:0" + std::string(1, dL);
      return "0" + std::string(1, d1) + ":00";
    case 3:
      if (p == 0) return "0" + std::string(1, d1) + ":" + ultimos2;
      if (p == 1) return "00:" + ultimos2;
      if (p == 2) return "0" + std::string(1, d1) + ":0" + std::string(1, dL);
      return t + "00";
    case 4:
      if (p == 0) return t.substr(0, 2) + ":" + ultimos2;
      if (p == 2) return "0" + t;
      if (p == 3) return t.substr(0, 3) + "0" + std::string(1, dL);
      // With four characters this is reached when the colon is first or last.
      return std::nullopt;  // ":830", "830:"
    case 5:
      return t;
    default:
      return std::nullopt;
  }
}

}  // namespace

void ReglaTecleoHora(std::string& texto, int& cursor) {
  // The colon goes in before the filter runs, so two letters leave a lone ":" behind.
  if (texto.size() == 2) {
    texto += ':';
    cursor = static_cast<int>(texto.size());
  }
  std::string limpio;
  int nuevoCursor = cursor;
  for (size_t i = 0; i < texto.size(); ++i) {
    // Characters removed at or after the caret do not move it.
    if (Digito(texto[i]) || texto[i] == ':')
      limpio += texto[i];
    else if (static_cast<int>(i) < cursor)
      --nuevoCursor;
  }
  texto = limpio;
  cursor = std::max(0, std::min(nuevoCursor, static_cast<int>(texto.size())));
}

HoraCompletada CompletarHoraFichada(std::string_view entrada) {
  std::string t(entrada);
  // One colon goes per pass and the search restarts, so ":::" also ends as ":".
  for (size_t i = t.find("::"); i != std::string::npos; i = t.find("::")) t.erase(i, 1);
  HoraCompletada r;
  r.texto = t;
  if (t.empty()) return r;
  const auto completo = Completar(t);
  if (!completo) {
    r.estado = EntradaHora::Rechazada;
    return r;
  }
  r.texto = *completo;
  // A negative result means no valid time: "08:60" passes through Completar unchanged and is
  // refused here.
  r.estado = MinutosDeHora(r.texto) >= 0 ? EntradaHora::Aceptada : EntradaHora::Rechazada;
  return r;
}

}  // namespace vw
