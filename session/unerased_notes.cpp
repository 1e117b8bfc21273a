#include "session/unerased_notes.h"

#include <algorithm>

#include "config/configured_clock.h"
#include "core/logs.h"
#include "platform/runtime.h"
#include "platform/text_file.h"
#include "punches/punch_separator_file.h"
#include "session/failures_log.h"
#include "session/session_report.h"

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

// The clock a dropped record was of, as the record kept it: its serial,
// and its location when the record tells it, as the failures log files it
// (serial and name) and as the note names it. A record an earlier version
// kept does not tell its location: the note names the serial alone, and
// the failures log files it under the clock whose dialogue says it.
struct RelojDelDescarte {
  std::string serie, ubicacion, nombre;
};
// The clock whose dialogue this is, as the failures log files its lines.
RelojDelDescarte EsteReloj(DialogoReloj& d) {
  const std::string serie = Trim(d.resultado.serie).empty() ? d.guardado()[campo::NumeroSerie] : d.resultado.serie;
  const std::string ubicacion =
      Trim(d.resultado.ubicacion).empty() ? d.guardado()[campo::Ubicacion] : d.resultado.ubicacion;
  return {serie, ubicacion, SerieCinco(serie)};
}
RelojDelDescarte RelojDelRegistro(DialogoReloj& d, const SueltoDescartado& s) {
  if (!s.ubicacion.empty()) return {s.serie, s.ubicacion, SerieCinco(s.serie) + " (" + s.ubicacion + ")"};
  RelojDelDescarte este = EsteReloj(d);
  este.nombre = SerieCinco(s.serie);
  return este;
}

// What is said of a drop: that it went, under the clock it came from, or,
// once its punches came back, that they were written again, under this
// clock, at which they came back.
struct DichoDelDescarte {
  NotaSesion nota;
  std::string serie, ubicacion;  // the clock the failures log files it under
  std::string momento;           // what it says happened then (yyyyMMddhhmmss)
};
DichoDelDescarte QueDecir(DialogoReloj& d, const SueltoDescartado& s) {
  if (const auto& v = s.vuelta) {
    const RelojDelDescarte este = EsteReloj(d);
    const Nota clave = v->escritas == 1 ? Nota::SinBorrarDescartadaEscrita : Nota::SinBorrarDescartadasEscritas;
    return {NotaReloj(d, clave, false, std::to_string(v->escritas)), este.serie, este.ubicacion, v->momento};
  }
  const RelojDelDescarte suyo = RelojDelRegistro(d, s);
  const Nota clave = s.fichadas == 1 ? Nota::SinBorrarSueltoDescartadoUna : Nota::SinBorrarSueltoDescartado;
  NotaSesion n = NotaReloj(d, clave, false, NombreDeLinea(s.linea), std::to_string(s.fichadas));
  n.dato3 = suyo.nombre;
  return {std::move(n), suyo.serie, suyo.ubicacion, s.momento};
}

// Whether the failures log holds the line `motivo` (what follows its date
// and time), put there at or after `momento` (yyyyMMddhhmmss); each line
// found answers for one drop only.
bool YaDicho(std::vector<FilaFalla>& filas, const std::string& motivo, const std::string& momento) {
  const std::string desde = momento.substr(0, 12);
  for (FilaFalla& f : filas)
    if (!f.Vacia() && f.motivo == motivo && f.clave >= desde) {
      f = FilaFalla{};
      return true;
    }
  return false;
}

}  // namespace

void AvisarSueltosDescartados(DialogoReloj& d) {
  const Entorno& entorno = d.e().entorno;
  const RelojSinBorrar reloj = d.SinBorrar();
  const std::vector<SueltoDescartado> pendientes = DescartesPorDecir(entorno, reloj);
  if (pendientes.empty()) return;
  const FechaHora ahora = entorno.tiempo.Ahora();
  std::vector<FilaFalla> enRegistro;
  for (const std::string& l : LeerLineas(entorno.Archivo(kArchivoRegistroFallas)).value_or(std::vector<std::string>{}))
    enRegistro.push_back(FilaDeLinea(l));
  for (const SueltoDescartado& s : pendientes) {
    DichoDelDescarte dicho = QueDecir(d, s);
    NotaSesion& n = dicho.nota;
    const std::vector<std::string> linea =
        AvisosEnRegistroDeFallas(ahora, dicho.serie, dicho.ubicacion, {n}, d.cx.servicios.idioma);
    // Put in the failures log by a session that stopped before it could
    // note it said: it is not said twice.
    if (!linea.empty() && YaDicho(enRegistro, FilaDeLinea(linea.front()).motivo, dicho.momento)) continue;
    if (!linea.empty() && d.cx.servicios.AgregarFalla) {
      AnotarFalla(d, linea.front());
      n.enRegistroDeFallas = true;
    }
    Avisar(d, std::move(n));
  }
  if (!DescartesDichos(entorno, reloj, pendientes))
    GrabarTrace(entorno, "Reloj " + reloj.serie + ": no se pudo anotar en " + ArchivoSinBorrar(reloj.serie) +
                             " que se dijo el descarte de registros de fichadas guardadas sin borrar, o que "
                             "volvieron sus fichadas");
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
