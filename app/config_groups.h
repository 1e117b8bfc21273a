#pragma once
// Configuration groups: each clock belongs to zero or more of eight groups
// (field 11 of its record, a number whose bit n-1 means group n); a
// communication session serves one group, the active one. Here: the
// communicate command's decision, the group question, and the model of the
// `Configuraciones` window (grid of clocks by groups, the conflict check and
// what "Aplicar" writes).
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/texts/tabla_textos.h"
#include "config/clock_tables.h"
#include "config/clocks_file.h"

namespace vw {

inline constexpr int kCantidadGrupos = 8;

// `configuracionElegida` below is the program's ConfiguracionElegida: the
// active group 1..8, 0 while none has been chosen.

// Texts used here.
inline constexpr int kTextoConfiguraciones = 1407;
inline constexpr int kTextoFlechaConfiguraciones = 1420;  // " -> "
inline constexpr int kTextoErrorConfiguracion = 1414;
inline constexpr int kTextoNoSePuedeGuardar = 1415;
inline constexpr int kTextoDatosModificados = 1082;
inline constexpr int kTextoConfiguracionActiva = 2099;

// Whether a field 11 holds group n (1..8): the number, blanks skipped; one
// that no 32-bit integer holds belongs to no group.
bool PerteneceAGrupo(std::string_view campoGrupos, int grupo);

// The group decision (`ElegirConfiguracion`): when every clock of the saved
// table has field 11 "0" or "1" (outer blanks aside), group 1 becomes active
// and true is returned; otherwise nothing changes and false is returned:
// the question must be asked.
bool ElegirConfiguracion(const EstadoConfiguracion& relojes, int& configuracionElegida);

// What the main window does after the communicate command.
enum class AccionComunicar {
  Nada,            // a session runs: the command is ignored
  PreguntarGrupo,  // show the group question (FrameCFG), focus on "1"
  AbrirSesion,     // (re)open the session window for ConfiguracionElegida
};

// Seconds of the session window's countdown when the menu opens it (the
// scheduler lowers it to 1).
inline constexpr int kSegundosParaComenzarMenu = 11;

struct ResultadoComunicar {
  AccionComunicar accion = AccionComunicar::Nada;
  int SegundosParaComenzar = 0;  // for AbrirSesion
};

// `MenuComunicar_Click`: nothing during a session; when no group is active,
// the decision above; with a group, the session opens after 11 seconds and
// OperacionActual := "" for the session window's load.
ResultadoComunicar MenuComunicar(int& configuracionElegida, std::string& operacionActual,
                                 const EstadoConfiguracion& relojes, bool comunicacionEnCurso);

// A group button of the main window's question (index 0..7). During a
// session nothing happens and the question stays; otherwise the group
// becomes active, the question is hidden and the command runs.
struct RespuestaSelCFG {
  bool ocultarPregunta = false;
  ResultadoComunicar comunicar;
};
RespuestaSelCFG SelCFGPrincipal(int indice, int& configuracionElegida,
                                std::string& operacionActual, const EstadoConfiguracion& relojes,
                                bool comunicacionEnCurso);

// A group button of the `Configuraciones` window (index 0..7): the group
// becomes active (no session starts); the message to show, text 2099
// followed by the number with its leading blank.
std::string SelCFGConfiguraciones(int indice, int& configuracionElegida,
                                  const TablaTextos& textos);

// The `Configuraciones` grid: one row per clock of the saved table, in
// record order.
struct FilaGrupos {
  std::string ubicacion;  // field 10
  std::string serie;      // field 1
  std::array<bool, kCantidadGrupos> marcas{};
};
struct GrillaGrupos {
  std::vector<FilaGrupos> filas;
};

GrillaGrupos ArmarGrillaGrupos(const EstadoConfiguracion& relojes);
// The heading of the clocks column: text 1407 followed by text 1420.
std::string TituloGrillaGrupos(const TablaTextos& textos);

// The rule: one clock serial may appear in a group only once. The cells in
// conflict (both clocks' cells of each group they share with the same
// serial) are true.
struct ConflictosGrupos {
  std::vector<std::array<bool, kCantidadGrupos>> celdas;
  bool hay = false;
};
ConflictosGrupos BuscarConflictos(const GrillaGrupos& grilla);

// Field 11 as the window writes it: the sum of 2^(n-1), one blank in front.
std::string CampoGrupos(const std::array<bool, kCantidadGrupos>& marcas);

// "Aplicar". Only the group fields are written: the saved table with the
// grid's fields is written through `grabar` (GrabarConfiguracionesGuardadas),
// so changes that the clocks editor holds unapplied in its own copy are
// neither written nor lost; the editor takes the new fields into its copy
// of the records whose groups the operator left alone there.
struct ResultadoAplicarGrupos {
  enum class Estado {
    Grabado,
    Conflicto,     // refused: texts 1414 and 1415
    TablaCambiada, // refused: the clocks changed since the grid was built; rebuild it
    Fallido,       // the clocks file could not be written: `mensaje`
  };
  Estado estado = Estado::Grabado;
  std::string mensaje;
  bool Ok() const { return estado == Estado::Grabado; }
};
using GrabarRelojes = std::function<ResultadoGrabacion(EstadoConfiguracion&)>;
ResultadoAplicarGrupos AplicarGrupos(EstadoConfiguracion& relojes, const GrillaGrupos& grilla,
                                     const GrabarRelojes& grabar);

// The refusal shown for a conflict: text 1414, a line end, text 1415.
std::string MensajeConflictoGrupos(const TablaTextos& textos);

}  // namespace vw
