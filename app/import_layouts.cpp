/*
 * Rewrites the older tokens in punch layouts and merges the older history file into the current
 * one. PaseDeVersion2 runs both: each layout goes through ConvertirFormatoAntiguo, and then the
 * history is converted whether or not a layout changed. File problems end up as warnings in the
 * result and don't undo the layout changes.
 */
#include "app/import_layouts.h"

#include <system_error>

#include "app/import_file_move.h"
#include "platform/cp1252.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"

namespace fs = std::filesystem;

namespace vw {
namespace {

// A quoted stretch: inicio is the position just after the opening quote, and texto is what stood
// there before masking.
struct Literal {
  size_t inicio;
  std::string texto;
};

void ConvertirHistorico(std::string_view directorioACU, const Entorno& entorno,
                        ResultadoPaseDeVersion2& r) {
  const fs::path carpeta = ResolverNombre(entorno.carpeta, directorioACU);
  const fs::path viejo = ResolverNombre(carpeta, kHistoricoViejo);
  std::error_code ec;
  if (!fs::is_regular_file(viejo, ec)) return;
  const auto antiguo = LeerArchivo(viejo);
  if (!antiguo) {
    r.avisos.push_back("No se pudo leer " + std::string(kHistoricoViejo) + "; se deja donde est\xE1.");
    return;
  }
  const fs::path nuevo = ResolverNombre(carpeta, kHistorico);
  std::string contenido = *antiguo;
  if (fs::exists(nuevo, ec)) {
    const auto actual = LeerArchivo(nuevo);
    if (!actual) {
      r.avisos.push_back("No se pudo leer " + std::string(kHistorico) + "; " +
                         std::string(kHistoricoViejo) + " se deja donde est\xE1.");
      return;
    }
    // Without a line end here, the last older line would run into the first current one.
    if (!contenido.empty() && contenido.back() != '\n' && contenido.back() != '\r')
      contenido += "\r\n";
    contenido += *actual;
  }
  if (!GrabarVerificado(nuevo, contenido)) {
    r.avisos.push_back("No se pudo grabar " + std::string(kHistorico) + "; " +
                       std::string(kHistoricoViejo) + " se deja donde est\xE1.");
    return;
  }
  if (!fs::remove(viejo, ec) || ec)
    r.avisos.push_back(std::string(kHistoricoViejo) + " se copi\xF3 pero no se pudo borrar.");
}

}  // namespace

std::string ConvertirFormatoAntiguo(std::string_view campo) {
  std::string f(campo);
  // Literals set aside, each replaced by as many "-" so no token is found
  // inside it; replacements keep lengths, so their places stay valid.
  std::vector<Literal> literales;
  auto abre = f.find(kComillaLiteral);
  while (abre != std::string::npos) {
    const auto cierra = f.find(kComillaLiteral, abre + 1);
    // With no closing quote the literal runs to the end of the field, and the search stops after
    // it.
    const size_t fin = cierra == std::string::npos ? f.size() : cierra;
    literales.push_back({abre + 1, f.substr(abre + 1, fin - abre - 1)});
    for (size_t i = abre + 1; i < fin; ++i) f[i] = '-';
    if (cierra == std::string::npos) break;
    abre = f.find(kComillaLiteral, cierra + 1);
  }
  if (const auto p = UCase(f).find(kTokenViejoCodigo); p != std::string::npos)
    f.replace(p, kTokenViejoCodigo.size(), kTokenCodigo);
  // Ends because "yy" in upper case no longer matches "AA". Traced with CF'AA'AA: the literal is
  // masked to give CF'--'AA, the tokens turn it into cc'--'yy, and the loop below puts the literal
  // back for cc'AA'yy.
  for (auto p = UCase(f).find(kTokenViejoAnio); p != std::string::npos;
       p = UCase(f).find(kTokenViejoAnio))
    f.replace(p, kTokenViejoAnio.size(), kTokenAnio);
  for (const auto& l : literales) f.replace(l.inicio, l.texto.size(), l.texto);
  return f;
}

ResultadoPaseDeVersion2 PaseDeVersion2(std::vector<std::string>& formatos,
                                       std::string_view directorioACU, const Entorno& entorno) {
  ResultadoPaseDeVersion2 r;
  for (auto& formato : formatos) {
    std::string nuevo = ConvertirFormatoAntiguo(formato);
    // Only a real difference sets the flag, so layouts without older tokens don't cause the clocks
    // file to be rewritten.
    if (nuevo != formato) {
      formato = std::move(nuevo);
      r.reescribirRelojes = true;
    }
  }
  ConvertirHistorico(directorioACU, entorno, r);
  return r;
}

}  // namespace vw
