#include "session/clock_values_check.h"

#include <algorithm>
#include <initializer_list>

#include "config/clock_settings.h"
#include "platform/runtime.h"
#include "punches/layout_template.h"

namespace vw {
namespace {

bool Avisado(const std::vector<NotaSesion>& avisos, std::initializer_list<Nota> claves) {
  return std::any_of(avisos.begin(), avisos.end(), [&](const NotaSesion& n) {
    return std::find(claves.begin(), claves.end(), n.clave) != claves.end();
  });
}

// A clock the operator abandoned may have been left before its settings.
bool Abandonado(const std::vector<NotaSesion>& avisos) {
  return Avisado(avisos, {Nota::AbandonadoSinBorrar, Nota::AbandonadoTrasBorrado, Nota::AbandonadoTrasGuardar});
}

}  // namespace

std::optional<int> CacheoAEnviar(DialogoReloj& d) {
  const std::string& campo = d.guardado()[campo::PorcentajeCacheo];
  const std::optional<int> v = CacheoDelRegistro(campo);
  if (!v) {
    Avisar(d, NotaReloj(d, Nota::CacheoFueraDeRango, false, Trim(campo)));
    return std::nullopt;
  }
  const Modelo modelo = d.s().ModeloReloj;
  if (!d.EsNw() && !ComandoCacheo(modelo, *v)) {
    Avisar(d, NotaReloj(d, Nota::CacheoSinComando, false, std::string(NombreModelo(modelo))));
    return std::nullopt;
  }
  return v;
}

std::optional<int> TmefAEnviar(DialogoReloj& d) {
  const std::string& campo = d.guardado()[campo::Tmef];
  const std::optional<int> t = TmefDelRegistro(campo);
  if (!t) Avisar(d, NotaReloj(d, Nota::TmefFueraDeRango, false, Trim(campo)));
  return t;
}

bool OpcionesLegibles(DialogoReloj& d) {
  // Read as the punch-file writer reads them, from a copy.
  std::string campo12 = d.guardado()[campo::FormatoRegistro];
  // A field that begins with its blank has no option number at all: the
  // writer, which looks for the blank after the options' first character,
  // would not find the layout behind it.
  const bool sinOpciones = !campo12.empty() && campo12.front() == ' ';
  const std::optional<FormatoRegistroLeido> f = LeerFormatoRegistro(campo12);
  if (!sinOpciones && (!f || OpcionesDelRegistro(f->OpcionesReloj))) return true;
  Fallar(d, NotaReloj(d, Nota::OpcionesIlegibles, false, sinOpciones ? std::string() : f->OpcionesReloj));
  return false;
}

bool CacheoInformable(const std::string& cacheo, const std::vector<NotaSesion>& avisos) {
  return CacheoDelRegistro(cacheo) && !Avisado(avisos, {Nota::CacheoFueraDeRango, Nota::CacheoSinComando}) &&
         !Abandonado(avisos);
}

bool TmefInformable(const std::string& tmef, const std::vector<NotaSesion>& avisos) {
  return TmefDelRegistro(tmef) && !Avisado(avisos, {Nota::TmefFueraDeRango}) && !Abandonado(avisos);
}

}  // namespace vw
