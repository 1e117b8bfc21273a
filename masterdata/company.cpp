/*
 * Converts a company between its three fields and the stored entry, where backslashes part them;
 * joining checks nothing, so the fields have to pass CampoEmpresaValido beforehand.
 */
#include "masterdata/company.h"

#include "masterdata/three_fields.h"

namespace vw {

std::optional<Empresa> PartirEmpresa(std::string_view entrada) {
  auto campos = PartirEnTres(entrada, '\\');
  if (!campos) return std::nullopt;
  return Empresa{std::move((*campos)[0]), std::move((*campos)[1]), std::move((*campos)[2])};
}

std::string UnirEmpresa(const Empresa& e) { return e.Nombre + "\\" + e.Linea2 + "\\" + e.ArchivoLegajos; }

bool CampoEmpresaValido(std::string_view texto) { return texto.find('\\') == std::string_view::npos; }

}  // namespace vw
