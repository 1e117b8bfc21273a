#include "session/module_erase.h"

#include "link/identification.h"
#include "punches/capture_safekeeping.h"
#include "punches/module_image_decoder.h"
#include "session/punch_read.h"

namespace vw {

bool TrasBorrarImagen(DialogoReloj& d, bool confirmado) {
  if (!d.imagenModulo || d.imagenModulo->orden.size() != d.leidasAseguradas.size()) return false;
  std::string hex;
  const bool leido = LeerBloqueDialogo(d, Rasgos(d.s().ModeloReloj).moduloBloque, hex);
  // The erase is done or not whatever this read gave: the dialogue goes on.
  d.RespuestaOk = true;
  if (!leido) return false;
  const std::optional<size_t> borradas = EntradasBorradas(*d.imagenModulo, d.s().ModeloReloj, hex);
  if (!borradas || (!confirmado && *borradas == 0)) return false;
  const std::vector<bool> enSuLugar(d.leidasAseguradas.size(), true);
  const size_t conserva = d.leidasAseguradas.size() - *borradas;
  const std::string motivo = "su memoria conserva " + std::to_string(conserva) + " de las fichadas le\xED" "das";
  if (!TrasBorrado(d.e().entorno, SerieDelReloj(d.s()), d.leidasAseguradas, enSuLugar, *borradas, motivo))
    Avisar(d, NotaReloj(d, Nota::SinBorrarNoGrabado));
  return true;
}

}  // namespace vw
