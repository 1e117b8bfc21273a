#include "session/unerased_notes.h"

#include <algorithm>

namespace vw {

namespace {

void AvisarUnaVez(DialogoReloj& d, Nota clave, std::string dato2 = {}) {
  const auto& avisos = d.resultado.avisos;
  if (std::any_of(avisos.begin(), avisos.end(), [&](const NotaSesion& n) { return n.clave == clave; })) return;
  Avisar(d, NotaReloj(d, clave, false, std::string(kArchivoSinBorrar), std::move(dato2)));
}

}  // namespace

void AvisarRegistroSinBorrar(DialogoReloj& d, const ResultadoCaptura& r) {
  switch (r.registroDanado) {
    case DanoSinBorrar::Ninguno: break;
    case DanoSinBorrar::Ilegible: AvisarUnaVez(d, Nota::SinBorrarIlegible, r.porQueDanado); break;
    case DanoSinBorrar::Falta: AvisarUnaVez(d, Nota::SinBorrarFalta); break;
  }
  if (r.registroDescartado) AvisarUnaVez(d, Nota::SinBorrarNoCoincide);
  if (r.registroNoGrabado) AvisarUnaVez(d, Nota::SinBorrarNoGrabado);
}

}  // namespace vw
