#include "core/texts/tabla_textos.h"

#include <algorithm>

#include "core/texts/text_sets.h"
#include "platform/cp1252.h"
#include "platform/runtime.h"

namespace vw {
namespace {

void Escribir(TablaTextos& tabla, const ConjuntoTextos& conjunto) {
  for (const auto& t : conjunto.textos) tabla.Fijar(t.numero, std::string(t.texto));
}

// The slot's text in one set, or nothing.
const std::string_view* Buscar(const ConjuntoTextos& conjunto, int n) {
  const auto it = std::lower_bound(conjunto.textos.begin(), conjunto.textos.end(), n,
                                   [](const TextoGenerado& t, int numero) { return t.numero < numero; });
  if (it == conjunto.textos.end() || it->numero != n) return nullptr;
  return &it->texto;
}

}  // namespace

const std::string& TablaTextos::operator[](int n) const {
  static const std::string vacio;
  if (n < 0 || n >= kCantidadTextos) return vacio;
  return slots_[static_cast<size_t>(n)];
}

void TablaTextos::Fijar(int n, std::string texto) {
  if (n < 0 || n >= kCantidadTextos) return;
  slots_[static_cast<size_t>(n)] = std::move(texto);
}

void CargarTextosFijos(TablaTextos& tabla) { Escribir(tabla, TextosFijos()); }

void CargarEspanol(TablaTextos& tabla) { Escribir(tabla, TextosEspanol()); }

// Portuguese and English write the Spanish set first, then their own. The
// translations lack texts 2020-2029, 2328 and 2329 (fingerprint removal and
// the "persons without fingerprint" filter exist in Spanish only), so a run
// started in Portuguese or English would otherwise show those messages as
// empty until Spanish happened to be loaded. Loading Spanish underneath means
// no language slot is ever empty, whatever language comes first, and a
// translation that is still incomplete shows Spanish where it has no text.
void CargarPortugues(TablaTextos& tabla) {
  CargarEspanol(tabla);
  Escribir(tabla, TextosPortugues());
}

void CargarIngles(TablaTextos& tabla) {
  CargarEspanol(tabla);
  Escribir(tabla, TextosIngles());
}

std::string TextoEnIdioma(int n, int idioma) {
  // The translations stand over Spanish, as their loaders write them.
  const ConjuntoTextos propio = idioma == kIdiomaPortugues ? TextosPortugues()
                                : idioma == kIdiomaIngles  ? TextosIngles()
                                                           : TextosEspanol();
  if (const auto* t = Buscar(propio, n)) return std::string(*t);
  if (const auto* t = Buscar(TextosEspanol(), n)) return std::string(*t);
  return {};
}

int SlotDeTexto(std::string_view texto, int primero, int ultimo) {
  const std::string buscado = UCase(Trim(texto));
  if (buscado.empty()) return -1;
  for (int n = primero; n <= ultimo; ++n)
    for (int idioma : {kIdiomaEspanol, kIdiomaPortugues, kIdiomaIngles}) {
      const std::string t = TextoEnIdioma(n, idioma);
      if (!t.empty() && UCase(Trim(t)) == buscado) return n;
    }
  return -1;
}

bool CargarIdioma(TablaTextos& tabla, int idioma) {
  switch (idioma) {
    case kIdiomaEspanol: CargarEspanol(tabla); return true;
    case kIdiomaPortugues: CargarPortugues(tabla); return true;
    case kIdiomaIngles: CargarIngles(tabla); return true;
    default: return false;
  }
}

}  // namespace vw
