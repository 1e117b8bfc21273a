#include "session/unerased_notes.h"

#include <algorithm>

namespace vw {

namespace {

void AvisarUnaVez(DialogoReloj& d, Nota clave, std::string_view archivo, std::string dato2 = {}) {
  const auto& avisos = d.resultado.avisos;
  if (std::any_of(avisos.begin(), avisos.end(), [&](const NotaSesion& n) { return n.clave == clave; })) return;
  Avisar(d, NotaReloj(d, clave, false, std::string(archivo), std::move(dato2)));
}

// A clock's line as the report names it: its network address or
// telephone, or its serial port's number.
std::string NombreDeLinea(const std::string& linea) {
  if (linea.empty()) return "?";
  const size_t a = linea.find('^');
  const size_t b = a == std::string::npos ? std::string::npos : linea.find('^', a + 1);
  if (b != std::string::npos && b + 1 < linea.size()) return linea.substr(b + 1);
  return linea.substr(0, a);
}

}  // namespace

void AvisarSueltosDescartados(DialogoReloj& d) {
  if (!d.sinBorrarConocido) return;
  for (const SueltoDescartado& s : d.sinBorrarConocido->descartados)
    Avisar(d, NotaReloj(d, Nota::SinBorrarSueltoDescartado, false, NombreDeLinea(s.linea),
                        std::to_string(s.fichadas)));
  d.sinBorrarConocido->descartados.clear();
}

void AvisarRegistroSinBorrar(DialogoReloj& d, const ResultadoCaptura& r) {
  switch (r.registroDanado) {
    case DanoSinBorrar::Ninguno: break;
    case DanoSinBorrar::Ilegible: AvisarUnaVez(d, Nota::SinBorrarIlegible, r.archivoRegistro, r.porQueDanado); break;
    case DanoSinBorrar::Falta: AvisarUnaVez(d, Nota::SinBorrarFalta, r.archivoRegistro); break;
    case DanoSinBorrar::Indistinto: AvisarUnaVez(d, Nota::SinBorrarIndistinto, r.archivoRegistro); break;
    case DanoSinBorrar::VersionAnterior: AvisarUnaVez(d, Nota::SinBorrarVersionAnterior, r.archivoRegistro); break;
    case DanoSinBorrar::ListaIlegible:
      AvisarUnaVez(d, Nota::SinBorrarListaIlegible, kArchivoSeriesSinBorrar, r.porQueDanado);
      break;
    case DanoSinBorrar::ListaDanada: AvisarUnaVez(d, Nota::SinBorrarListaDanada, kArchivoSeriesSinBorrar); break;
    case DanoSinBorrar::SinDueno: AvisarUnaVez(d, Nota::SinBorrarSinDueno, r.archivoRegistro); break;
  }
  if (r.registroDescartado) AvisarUnaVez(d, Nota::SinBorrarNoCoincide, r.archivoRegistro);
  if (r.igualesEscritas > 0)
    Avisar(d, NotaReloj(d, Nota::SinBorrarIguales, false, std::to_string(r.igualesEscritas)));
  if (r.registroNoGrabado) AvisarUnaVez(d, Nota::SinBorrarNoGrabado, r.archivoRegistro);
}

}  // namespace vw
