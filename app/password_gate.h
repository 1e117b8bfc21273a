#pragma once
// The operator-password gate and the logic of the password window
// `UserKey`: checking the password, setting it at first use and changing it.
// The window only shows what these functions decide.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "core/texts/tabla_textos.h"
#include "platform/entorno.h"

namespace vw {

// The gate's state, for the whole run (never stored).
struct EstadoClave {
  int ClaveAceptada = 0;        // 1 once the password was accepted in this run
  bool ClaveTerminada = false;  // the password window has closed
};

// What `OperacionActual` tells the password window.
inline constexpr std::string_view kOperacionEntrarClave = "ENTUK";   // text 1216: the gate
inline constexpr std::string_view kOperacionCambiarClave = "CHKEY";  // a change: current password
inline constexpr std::string_view kOperacionClaveNueva = "CHKEY1";   // text 1218: the new one
inline constexpr std::string_view kOperacionClaveRepetida = "CHKEY2";  // text 1220: again

// Texts the window shows.
inline constexpr int kTextoClaveIncorrecta = 1217;
inline constexpr int kTextoIngreseNuevaClave = 1219;
inline constexpr int kTextoReingreseNuevaClave = 1221;
inline constexpr int kTextoClavesDiferentes = 1222;
inline constexpr int kTextoTituloClave = 1223;

// The 19 menu items whose command first passes the gate (control names of
// the main window).
inline constexpr std::array<std::string_view, 19> kMenusConClave = {
    "MenuRegistradores", "MenuConfiguraciones", "MenuEventos",      "MenuSuspendidos",
    "MenuHabilitados",   "menuSinHuella",       "MenuABMHuellas",   "MenuComedor",
    "MenuMensajes",      "MenuHorarios",        "MenuChangeCodes",  "MenuAuditoria",
    "MenuProgMome",      "MenuProcesos",        "MenuRecuperar",    "MenuParametros",
    "ScheduleProg",      "CambioHorarioEstacional", "MenuOpcionesVornwin"};
bool MenuConClave(std::string_view nombreMenu);

// The gate at the start of a gated command. When the password was not yet
// accepted: ClaveTerminada := false, OperacionActual := "ENTUK", `mostrar`
// shows the password window (without blocking), and window events run
// through the pump until the window closes. True when the command may go on.
bool PuertaClave(EstadoClave& estado, std::string& operacionActual, BombaEventos& bomba,
                 FuenteTiempo& tiempo, const std::function<void()>& mostrar);

// "Cambio de clave" (and its separator) is offered only after the password
// was accepted in this run.
inline bool CambioDeClaveVisible(const EstadoClave& estado) { return estado.ClaveAceptada != 0; }

// What the window must do after its "Aceptar".
struct RespuestaClave {
  enum class Accion {
    Nada,        // an operation the window does not know
    Reintentar,  // show `mensaje`, select the whole entry, keep the focus in it
    Siguiente,   // empty the entry, focus it, caption := text `titulo`
    Cerrar,      // show `mensaje` when not 0, then close (CerrarClave)
  };
  Accion accion = Accion::Nada;
  int mensaje = 0;  // text slot, 0 none
  int titulo = 0;   // text slot of the new caption, for Siguiente
  // The password file could not be read or written: the window shows this
  // fixed text (0 in `mensaje`) and the password is neither taken nor changed.
  std::string error;
};

// The window's member state between two "Aceptar".
struct DialogoClave {
  std::string ClaveNueva;  // key text of the first entry of a new password
};

// Checks, sets or changes the password by `operacionActual`, as typed in
// `entrada` (Windows-1252). `textos` gives the pad (text 1215).
RespuestaClave AceptarClave(const Entorno& entorno, const TablaTextos& textos,
                            std::string& operacionActual, EstadoClave& estado,
                            DialogoClave& dialogo, std::string_view entrada);

// "Cancelar": the password is refused (ClaveAceptada 0); the window then
// closes through CerrarClave.
void CancelarClave(EstadoClave& estado);

// The window closes, whatever the outcome: ClaveTerminada := true and
// OperacionActual := "SALUK" (text 146) & what followed its fifth character.
void CerrarClave(EstadoClave& estado, std::string& operacionActual);

}  // namespace vw
