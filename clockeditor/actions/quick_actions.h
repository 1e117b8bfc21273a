#pragma once
// The clocks editor's quick device actions on the clock in hand: each one
// connects to it (the editor has committed its records first), builds what
// the operator asked for from the clock as that connection read it, sends
// it on the clock's own line, and says what happened in one message for
// the window to show. Values out of range are refused before anything is
// sent; a failure says the link's reason in words.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/settings_list.h"
#include "core/texts/tabla_textos.h"
#include "link/clock_in_hand.h"
#include "link/link_context.h"
#include "lists/list_texts.h"
#include "platform/dialogs.h"

namespace vw {

struct ResultadoAccion {
  bool ok = false;
  std::string mensaje;  // what the window shows; "" nothing
  std::string titulo;   // the box's title ("" none)
  // Nothing was sent: the clock's model warns first (its text slot). The
  // window asks, with the line free, in a box that holds nobody, and on
  // Yes runs the action again with it in ContextoAcciones::avisoAceptado.
  int aviso = 0;
};

// What a send now of a list leaves for the failures log, as a session
// would note it of the clock: the command that cut the send short (or the
// operator's cancel), how far the file went when the clock may hold part
// of it, the lines left out, and the other warnings with their values.
struct AvisoInforme {
  AvisoEnvio aviso;
  std::string uno;
  std::string dos;
};
struct InformeEnvio {
  bool eventos = false;  // the events file; otherwise the card list
  std::string archivo;
  std::optional<ResultadoEnlace> corte;
  // The clock answered during the send (its identification on a line
  // opened for it, an acknowledgement or a refusal): the send failed with a
  // clock that communicated, not one that never did.
  bool respondio = true;
  // The clock may hold part of the file: `tomados` of the `aEnviar` cards
  // or events it acknowledged, and what it held before may be gone.
  bool incompleta = false;
  int64_t tomados = 0;
  int64_t aEnviar = 0;
  std::vector<LineaNoEnviada> omitidas;
  std::vector<AvisoInforme> avisos;
  bool Vacio() const { return !corte && omitidas.empty() && avisos.empty(); }
};

// What an action works with: the link, the operator's cancel of the window
// (read by every wait, never cleared here), the language of the messages,
// and the progress window of the sends.
struct ContextoAcciones {
  Enlace& e;
  const Cancelacion& cancelar;
  int idioma = 0;
  std::function<void(const std::string& rotulo)> mostrarProgreso;  // Enviador shown with its label
  std::function<void(int porciento)> avance;                      // 0..100
  std::function<void()> cerrarProgreso;                           // Enviador unloaded
  // A send now that was cut short or left something out, for the failures
  // log of clock `reloj`.
  std::function<void(int reloj, const InformeEnvio&)> anotarFallas;
  // The model's warning the operator accepted before this run (the text
  // slot ResultadoAccion::aviso gave): the action goes on past it.
  int avisoAceptado = 0;
};

// The question of a model's warning before its card list goes: text
// `aviso`, then "Desea continuar...".
Mensaje PreguntaAviso(const TablaTextos& textos, int aviso);

// The model of the clock in hand as the actions take it: by the session's
// rule, which knows the NW clocks, from the clock's own identification
// (the connection's rule takes an NWC1 for a VRN8 and an NWM1 for an R57,
// whose commands would write elsewhere in their memory).
Modelo ModeloEnMano(const RelojEnMano& reloj);

// IrAConectar after the commit: the waiting box, no module mode, and
// ConectarEquipo to `reloj` (a line already open to it is kept); on
// success `enMano` is the clock as the connection read it, which every
// command of the action is built from and sent to (EnviarAlReloj).
// Refused, nothing sent (MotivoFallo::LineaOcupada), while a session or
// another window's command holds the line.
ResultadoEnlace IrAConectar(ContextoAcciones& c, int reloj, RelojEnMano& enMano);

// "Probar conexión": connects anew; on success the serial to put in the
// serial box (the module's configured clock in module mode).
ResultadoAccion ProbarConexion(ContextoAcciones& c, int reloj, std::string& serie);

// The personnel-search percentage (a whole number 0..100) and the minimum
// time between two punches (0..240 minutes).
ResultadoAccion EnviarCacheo(ContextoAcciones& c, int reloj, const std::string& porcentaje);
ResultadoAccion EnviarTmef(ContextoAcciones& c, int reloj, const std::string& minutos);

// The clock's date and time from the PC's; the clock's offsets become 0.
ResultadoAccion PonerEnHora(ContextoAcciones& c, int reloj);

// "Borrar Mensajes": the 15 display messages, each centred in 20
// characters (and kept so), sent with "LM"; no session is started.
ResultadoAccion BorrarMensajes(ContextoAcciones& c, int reloj, ListaFija<15>& mensajes);

// The two parameter sets read from the clock into "S" & serial & ".pr1" and
// ".pr2", by the range lists "ParametrosASalvartipo1.dat" and "...2.dat".
ResultadoAccion ConseguirParametros(ContextoAcciones& c, int reloj);
// The sets written back to the clock: ".pr1" and ".pr2", or the ".mcf"
// configuration file of a 24-bit model.
ResultadoAccion EnviarParametrosReloj(ContextoAcciones& c, int reloj);

// The card list and the events file named in the editor, now.
ResultadoAccion EnviarListaTarjetas(ContextoAcciones& c, int reloj, const std::string& archivo);
ResultadoAccion EnviarEventos(ContextoAcciones& c, int reloj, const std::string& archivo);

}  // namespace vw
