#pragma once
// Dependent programs: outside programs the operator registers to run at
// six moments (program start and exit, before and after each clock's
// communication, before and after a session), each either only started or
// waited for until it ends.
//
// An entry (`ProgramaDependiente`) is the trigger's text as the editor
// showed it, ":" (started) or "::" (waited for), and the command line. The
// trigger is read back by its meaning, in any of the three languages, so a
// change of language never silently stops an entry.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/settings_list.h"
#include "core/subsystem_hooks.h"
#include "core/shell_state.h"
#include "core/waits.h"
#include "platform/entorno.h"
#include "platform/processes.h"

namespace vw {

using TablaDependientes = ListaFija<100>;
// The runner looks at positions 1 to 10 only, as it always has.
inline constexpr int kPosicionesEjecutadas = 10;

inline constexpr int kPrimerDisparador = static_cast<int>(Disparador::AlEjecutarse);
inline constexpr int kUltimoDisparador = static_cast<int>(Disparador::PosteriorSesion);

struct EntradaDependiente {
  std::string textoDisparador;  // as stored, before the first ":"
  int disparador = -1;          // its slot 2011..2016, -1 when no language has it
  bool esperar = false;         // "::"
  std::string comando;          // after the colon or colons
};
// Nothing for an entry without ":" (there is no trigger to split off).
std::optional<EntradaDependiente> LeerEntradaDependiente(std::string_view entrada);
std::string ArmarEntradaDependiente(std::string_view disparador, bool esperar, std::string_view comando);

// The first word of a command line (a quoted first word without its
// quotes). When it names a file by a path (it holds "/" or "\"), whether
// that file exists and may be run; a bare name is left to the shell.
bool ProgramaAlcanzable(std::string_view comando, const std::filesystem::path& carpeta);

// What the runner needs besides the settings and the processes.
struct ServiciosDependientes {
  // The banner: the text for some seconds (windows keep running).
  std::function<void(const std::string& texto, double segundos)> MostrarCartel;
};

// `EjecutarProgramasDependientes`: runs the entries of positions 1 to 10
// whose trigger is the one given, in position order; a program that cannot
// be started, or that the shell could not run, shows "No se pudo ejecutar"
// and the command in the banner for 5 seconds and is written to the trace
// log; the next entry runs either way. An entry waited for is polled once a
// second (windows keep running) until it ends; there is no time limit.
class EjecutorDependientes : public ProgramasDependientes {
 public:
  EjecutorDependientes(const Entorno& entorno, EstadoShell& shell, EstadoEspera& espera, Procesos& procesos,
                       ServiciosDependientes servicios);

  void Ejecutar(Disparador disparador) override;
  // A run is in progress (a program is being waited for, or the banner
  // shown): the exit timer then waits.
  bool EnCurso() const { return enCurso_ > 0; }

 private:
  void NoSePudo(const std::string& comando, const std::string& motivo);

  const Entorno& entorno_;
  EstadoShell& shell_;
  EstadoEspera& espera_;
  Procesos& procesos_;
  ServiciosDependientes servicios_;
  int enCurso_ = 0;
};

}  // namespace vw
