#pragma once
// Taking in what older versions left in the program folder. Runs at every
// start and does nothing once the older files are gone.
//
// The older list files are read before the settings file (start-up order),
// but that reading empties exactly these lists; so the lists wait in
// `EstadoShell::importacion` and start-up merges them after it has
// read the settings file, saves the file, reads it back to check it holds
// them, and only then deletes the older files. A list the settings file
// already holds with other entries is kept: an older file never replaces
// current data (the older file then stays, and a warning says so).
#include <array>
#include <string>
#include <string_view>
#include <vector>
#include "core/shell_state.h"
#include "platform/entorno.h"

namespace vw {

// Older file names (text-table constant slots where the table has them).
inline constexpr std::string_view kArchivoEmpleadoViejo = "Empleado.dat";    // text 1240
inline constexpr std::string_view kArchivoEmpleados00 = "Emples00.dat";      // text 1242
inline constexpr std::string_view kArchivoLiquiPar = "LiquiPar.Txt";         // text 1243
inline constexpr std::string_view kArchivoEmpresasViejo = "Empresas.dat";    // text 1246
inline constexpr std::string_view kArchivoModemViejo = "ModemVrn.Ini";       // text 1248
inline constexpr std::string_view kArchivoMensajesViejo = "Mensajes.msg";
inline constexpr std::string_view kArchivoComedorViejo = "Comedor.Ini";      // text 1264
inline constexpr std::string_view kArchivoComedor = "Comedor.Dat";           // text 1265
inline constexpr std::string_view kArchivoCambioCodigosViejo = "ChCode.dat";
inline constexpr std::string_view kArchivoHorariosViejo = "VornTime.dat";

struct ResultadoImportacion {
  std::vector<std::string> avisos;  // what was left in place, and why
};

// Start-up, before the settings file is read: moves "Empleado.dat" to
// "Emples00.dat" and "Comedor.Ini" to "Comedor.Dat" (verified; a newer
// destination is not replaced) and reads the older list files into
// `estado.importacion`.
ResultadoImportacion PaseDeVersion1(EstadoShell& estado, const Entorno& entorno);

// Called by start-up once the settings file is read: merges the
// waiting lists, saves, verifies and deletes the older files.
ResultadoImportacion AplicarImportacionPendiente(EstadoShell& estado, const Entorno& entorno);

// Start-up, right after the settings file is read: moves the files of a
// daily-files folder named by an older "[Resguardos]" section into the
// program's "ACU" folder, each verified before its source is deleted, and
// then sets DirectorioACU to "ACU\". A file that cannot be moved, or that
// would replace a different file of the same name, stays where it is and
// DirectorioACU keeps naming the older folder (the settings file then keeps
// "[Resguardos]" so the next start tries again). The program folder itself
// (or a folder holding it) is refused as a source.
ResultadoImportacion MoverResguardosAACU(ValoresAjustes& v, const Entorno& entorno);

}  // namespace vw
