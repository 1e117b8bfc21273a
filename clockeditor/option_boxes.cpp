/*
 * Converts between the option number at the front of field 12 and the check boxes, and spreads the
 * encryption box to other records. PropagarEncriptado reads each record's number with
 * LeerOpcionesRegistro, changes one bit and puts it back with ConOpciones, writing straight into
 * the editor's copy.
 */
#include "clockeditor/option_boxes.h"

#include "config/clock_options.h"
#include "config/clock_settings.h"
#include "config/configured_clock.h"
#include "platform/runtime.h"

namespace vw {

CasillasOpciones CasillasDeOpciones(int64_t opciones) {
  CasillasOpciones c{};
  // 129 is 128 + 1, so it checks boxes 0 and 7.
  for (int i = 0; i < kCasillasOpciones; ++i) c[static_cast<size_t>(i)] = (opciones >> i) & 1;
  return c;
}

int64_t OpcionesDeCasillas(const CasillasOpciones& casillas) {
  int64_t suma = 0;
  for (int i = 0; i < kCasillasOpciones; ++i)
    if (casillas[static_cast<size_t>(i)]) suma += int64_t{1} << i;
  return suma;
}

std::string ConOpciones(std::string_view formato, int64_t opciones) {
  const size_t blanco = formato.find(' ');
  const std::string numero = Trim(Str(opciones));
  if (blanco == std::string_view::npos) return numero;
  // The blank belongs to the kept part: "5 A\X" with 133 gives "133 A\X".
  return numero + std::string(formato.substr(blanco));
}

OpcionesRegistro LeerOpcionesRegistro(const ConfiguracionReloj& registro) {
  const RelojConfigurado c = LeerReloj(registro);
  return {OpcionesDelRegistro(c.opcionesTexto), c.opcionesTexto};
}

Propagacion PropagarEncriptado(CopiaRelojes& copia, int actual, std::string_view archivo, bool marcado) {
  Propagacion p;
  for (int i = 1; i <= copia.Cantidad(); ++i) {
    if (i == actual) continue;
    ConfiguracionReloj& r = copia[i];
    std::string& formato = r[campo::FormatoRegistro];
    if (r[campo::ArchivoRegistraciones] != archivo || formato.find('\\') == std::string::npos) continue;
    const std::optional<int64_t> antes = LeerOpcionesRegistro(r).bits;
    if (!antes) {
      p.ilegibles.push_back(i);
      continue;
    }
    // Only this bit moves: 5 becomes 133 when marked, 133 becomes 5 when not.
    const int64_t despues = marcado ? (*antes | OpcionEncriptado) : (*antes & ~OpcionEncriptado);
    formato = ConOpciones(formato, despues);
    // Counts records rewritten, even where the bit already stood as asked.
    ++p.cambiados;
  }
  return p;
}

}  // namespace vw
