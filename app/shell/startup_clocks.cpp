// The clocks-file steps of start-up and exit (see startup_steps.h).
#include <filesystem>

#include "app/import_layouts.h"
#include "app/shell/startup_steps.h"
#include "config/clocks_file.h"
#include "config/default_clocks_file.h"
#include "config/group_repair.h"

namespace vw::pasos {
namespace {

// Text 1406: the location of the default clock, in the language loaded.
constexpr int kTextoUbicacionInicial = 1406;

Grabacion DeResultado(const ResultadoGrabacion& r) {
  return Grabacion{r.Ok(), r.menusHabilitados, r.mensaje};
}

void AvisoLectura(const ResultadoLecturaRelojes& r, std::vector<std::string>& avisos) {
  if (!r.mensaje.empty()) avisos.push_back(r.mensaje);
}

}  // namespace

void NombrarArchivoRelojes(NucleoPrograma& programa) {
  programa.relojes.ArchivoConfiguracion = RutaArchivoConfiguracion(programa.entorno);
}

void CrearRelojesPorDefecto(NucleoPrograma& programa, std::vector<std::string>& avisos) {
  auto& relojes = programa.relojes;
  std::error_code ec;
  if (std::filesystem::exists(relojes.ArchivoConfiguracion, ec)) return;
  const auto creado = CrearArchivoConfiguracionInicial(
      relojes.ArchivoConfiguracion, programa.shell.textos[kTextoUbicacionInicial]);
  if (creado == ArchivoInicial::Fallido)
    avisos.push_back("No se pudo crear " + relojes.ArchivoConfiguracion.filename().string() + ".");
  AvisoLectura(LeerConfiguraciones(relojes), avisos);
}

std::optional<Grabacion> CargarRelojes(NucleoPrograma& programa, std::vector<std::string>& avisos) {
  const auto r = GetConfiguraciones(programa.relojes);
  AvisoLectura(r.lectura, avisos);
  // Said once a run: the start-up is the one reading that reports.
  if (r.lectura.lineasSinReloj > 0)
    avisos.push_back(std::string(kArchivoRelojes) + ": " + std::to_string(r.lectura.lineasSinReloj) +
                     " l\xEDneas que no son relojes se conservan tal como est\xE1n.");
  if (!r.grabacion) return std::nullopt;
  return DeResultado(*r.grabacion);
}

std::optional<Grabacion> ConvertirFormatosViejos(NucleoPrograma& programa,
                                                 std::vector<std::string>& avisos) {
  auto& relojes = programa.relojes;
  std::vector<std::string> formatos;
  for (int i = 1; i <= relojes.CantConfig; ++i)
    formatos.push_back(relojes.ConfiguracionArchivo[i][campo::FormatoRegistro]);
  const auto r = PaseDeVersion2(formatos, programa.shell.ajustes.DirectorioACU, programa.entorno);
  avisos.insert(avisos.end(), r.avisos.begin(), r.avisos.end());
  for (int i = 1; i <= relojes.CantConfig; ++i) {
    const auto& nuevo = formatos[static_cast<size_t>(i - 1)];
    relojes.ConfiguracionArchivo[i][campo::FormatoRegistro] = nuevo;
  }
  if (!r.reescribirRelojes) return std::nullopt;
  return DeResultado(GrabarConfiguracionesGuardadas(relojes));
}

Grabacion GrabarRelojes(NucleoPrograma& programa) {
  // What the clocks editor holds and was never validated stays out of the
  // file: the exit writes the saved table.
  return DeResultado(GrabarConfiguracionesGuardadas(programa.relojes));
}

}  // namespace vw::pasos
