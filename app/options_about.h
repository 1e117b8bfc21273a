#pragma once
// The texts of the about box `Acerca`: its title, its notices, the version
// line and the company line.
#include <optional>
#include <string>

#include "core/texts/tabla_textos.h"
#include "platform/date_time.h"

namespace vw {

struct VersionPrograma {
  int mayor = 0;
  int menor = 0;
  int revision = 0;
};
// The program's version, the project's version of the build: the one
// that the about box and the main window's title show.
VersionPrograma VersionDelPrograma();
// "VornWin " and major.minor, as the main window's title and the about box
// show the program's name.
std::string NombreConVersion(const VersionPrograma& version);

inline constexpr int kTextoAcercaDe = 122;     // "Acerca de "
inline constexpr int kTextoNombrePrograma = 1;
inline constexpr int kTextoAceptarAcerca = 129;
inline constexpr int kTextoVersion = 1350;     // "Versión: "
inline constexpr int kTextoDel = 392;          // " del "
inline constexpr int kTextoEmpresaInicio = 147;  // company line, dark grey part
inline constexpr int kTextoEmpresaFin = 626;     // company line, dark blue part
// The about box's notices, in order (slots 2 to 5).
inline constexpr int kTextoPrimeraNota = 2;
inline constexpr int kTextoUltimaNota = 5;

// Text 122 followed by text 1.
std::string TituloAcerca(const TablaTextos& textos);
// Texts 2, 3, 4 and 5 joined by CR LF (none after the last).
std::string NotasAcerca(const TablaTextos& textos);
// Text 1350, major.minor.revision, then text 392 and the program file's date
// and time "dd/MM/yyyy hh:mm" (24-hour). Without a date (the program file
// cannot be read) the line ends after the version.
std::string LineaVersion(const TablaTextos& textos, const VersionPrograma& version,
                         const std::optional<FechaHora>& fechaPrograma);

}  // namespace vw
