/*
 * Thins the capture lines by giving each well-shaped one text keys and sorting twice: first by
 * card and day, where the two ends of a run are the punches to keep, then by date and time for the
 * output. The keys point back to the caller's lines, so the padding used for comparing never
 * reaches the file. Other lines that are not blank bypass the sorting and go at the end.
 */
#include "punches/first_last_filter.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw {

namespace {

bool EsDigito(char c) { return c >= '0' && c <= '9'; }

// Position of the first blank when the line has a card before it and a
// "dd/MM/yy" after it; nothing otherwise.
std::optional<size_t> BlancoDeCaptura(std::string_view linea) {
  const size_t b = linea.find(' ');
  // The b + 9 minimum guarantees eight characters after the blank, so the fixed indexes below stay
  // inside `f`. Only the shape is checked: "99/99/99" passes.
  if (b == std::string_view::npos || b == 0 || linea.size() < b + 9) return std::nullopt;
  const std::string_view f = linea.substr(b + 1, 8);
  if (f[2] != '/' || f[5] != '/') return std::nullopt;
  for (size_t i : {0u, 1u, 3u, 4u, 6u, 7u})
    if (!EsDigito(f[i])) return std::nullopt;
  return b;
}

struct Fichada {
  std::string grupo;       // card, blank, yyMMdd: one card on one day
  std::string clave;       // grupo and the rest from the blank after the date
  std::string cronologia;  // yy/MM/dd, blank and time, card, blank, the rest
  const std::string* linea;
};

void Ordenar(std::vector<Fichada>& v, std::string Fichada::*campo) {
  std::stable_sort(v.begin(), v.end(),
                   [campo](const Fichada& a, const Fichada& b) { return a.*campo < b.*campo; });
}

}  // namespace

std::vector<std::string> PrimeraYUltima(const std::vector<std::string>& lineas) {
  size_t anchoTarjeta = 0;
  for (const auto& l : lineas)
    if (const auto b = BlancoDeCaptura(l)) anchoTarjeta = std::max(anchoTarjeta, *b);

  std::vector<Fichada> fichadas;
  std::vector<const std::string*> otras;
  for (const auto& l : lineas) {
    const auto b = BlancoDeCaptura(l);
    if (!b) {
      if (!Trim(l).empty()) otras.push_back(&l);
      continue;
    }
    std::string tarjeta = l.substr(0, *b);
    // The widest card came from the same test on the same lines, so the subtraction cannot go
    // below zero; with a width of 5, "123" compares as "00123".
    tarjeta.insert(0, anchoTarjeta - tarjeta.size(), '0');
    const std::string dd = l.substr(*b + 1, 2), mm = l.substr(*b + 4, 2), yy = l.substr(*b + 7, 2);
    const std::string resto = l.substr(*b + 9);  // blank, time, blank, clock, blank, code...
    Fichada f;
    f.grupo = tarjeta + " " + yy + mm + dd;
    f.clave = f.grupo + resto;
    f.cronologia = yy + "/" + mm + "/" + dd + Left(resto, 6) + tarjeta + " " + Mid(resto, 7);
    f.linea = &l;
    fichadas.push_back(std::move(f));
  }

  Ordenar(fichadas, &Fichada::clave);
  std::vector<Fichada> quedan;
  for (size_t i = 0; i < fichadas.size(); ++i) {
    // After the sort a card's day is one unbroken run, so a change of `grupo` marks its ends:
    // 08:00, 12:00 and 17:00 keep 08:00 and 17:00. A lone punch is both ends but is pushed once.
    const bool primera = i == 0 || fichadas[i].grupo != fichadas[i - 1].grupo;
    const bool ultima = i + 1 == fichadas.size() || fichadas[i].grupo != fichadas[i + 1].grupo;
    if (primera || ultima) quedan.push_back(fichadas[i]);
  }
  Ordenar(quedan, &Fichada::cronologia);

  std::vector<std::string> salida;
  salida.reserve(quedan.size() + otras.size());
  for (const auto& f : quedan) salida.push_back(*f.linea);
  for (const auto* l : otras) salida.push_back(*l);
  return salida;
}

bool DejarPrimeraYUltima(const std::filesystem::path& archivoCaptura) {
  std::error_code ec;
  if (!std::filesystem::exists(archivoCaptura, ec)) return true;
  const auto lineas = LeerLineas(archivoCaptura);
  if (!lineas) return false;
  return EscribirLineas(archivoCaptura, PrimeraYUltima(*lineas));
}

}  // namespace vw
