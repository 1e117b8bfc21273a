/*
 * Erases a clock's punches by running the session dialogue with its steps cut down to download and
 * erase, then sorts the result into an outcome and words it for the console. The dialogue does the
 * reading, saving and erasing; the code here picks the steps and reports. Failures and warnings go
 * to the log callback when there is one, while the same result returns to the caller for Desenlace
 * and TextoDelBorrado.
 */
#include "parameters/safe_erase.h"

#include "parameters/console_texts.h"
#include "parameters/parameter_texts.h"
#include "platform/runtime.h"
#include "session/session_notes.h"
#include "session/session_report.h"

namespace vw {

ResultadoEquipo BorrarFichadasComoSesion(ContextoSesion& cx, int indice) {
  // A copy, so the caller's own steps stay as they were. HacerTodo has to be off for the selection
  // in SoloHacer to be the one that counts.
  Interruptores pasos = cx.enlace.interruptores;
  pasos.HacerTodo = false;
  pasos.SoloHacer = paso::Descarga | paso::Borrado;
  const Enlace& b = cx.enlace;
  Enlace enlace{b.entorno, b.textos, b.config, b.ajustes, b.estado, b.espera, b.fabrica, b.vista, pasos};
  EstadoSesion sesion;
  sesion.VentanaMinimizada = true;  // no pauses between the steps
  ContextoSesion dialogo{enlace, sesion, cx.vista, cx.escritor, cx.servicios, cx.cancelar};
  ResultadoEquipo r = ComunicarConEquipo(dialogo, indice);
  if (!cx.servicios.AgregarFalla) return r;
  // The clock named as a session's failures log names it: from its record
  // when the dialogue stopped before it showed the clock.
  const ConfiguracionReloj& registro = b.config.ConfiguracionArchivo[TablaRelojes::IndiceValido(indice) ? indice : 0];
  // Serial and location fall back separately, so a dialogue that gave just one of them still has
  // it used. An index out of range reads record 0.
  const std::string serie = Trim(r.serie).empty() ? registro[campo::NumeroSerie] : r.serie;
  const std::string ubicacion = Trim(r.ubicacion).empty() ? registro[campo::Ubicacion] : r.ubicacion;
  const FechaHora ahora = b.entorno.tiempo.Ahora();
  const int idioma = cx.servicios.idioma;
  if (!r.ok)
    cx.servicios.AgregarFalla(LineaFallaNoComunica(b.textos, ahora, serie, ubicacion,
                                                   r.motivo.empty() ? std::string() : TextoNota(r.motivo, idioma)));
  // Logged after a success too: an erase that went well can still carry warnings.
  for (const std::string& linea : AvisosEnRegistroDeFallas(ahora, serie, ubicacion, r.avisos, idioma))
    cx.servicios.AgregarFalla(linea);
  return r;
}

// The order of the tests matters: an acknowledged erase wins even if the dialogue failed later,
// and punches not made safe are told before any reason for the failure.
DesenlaceBorrado Desenlace(const ResultadoEquipo& r) {
  if (r.borrado) return DesenlaceBorrado::Borradas;
  if (r.descargaEjecutada && !r.fichadasAseguradas) return DesenlaceBorrado::NoAseguradas;
  // A clock that gave no count may hold punches: that is no "none".
  bool sinCuenta = false;
  for (const NotaSesion& n : r.avisos) sinCuenta = sinCuenta || n.clave == Nota::SinCuentaDeFichadas;
  // A count of 0 alone is not enough: the dialogue must also have succeeded and identified the
  // clock.
  if (r.ok && r.identificado && r.fichadasAnunciadas == 0 && !sinCuenta) return DesenlaceBorrado::SinFichadas;
  // A reason no exchange with the clock gave is the program's own refusal.
  if (!r.ok && !r.motivo.empty() && r.motivo.enlace == MotivoFallo::Ninguno) return DesenlaceBorrado::Fallido;
  return DesenlaceBorrado::NoResponde;
}

std::string TextoDelBorrado(const ResultadoEquipo& r, const TablaTextos& textos, int idioma) {
  namespace tp = texto_param;
  std::vector<std::string> lineas;
  switch (Desenlace(r)) {
    case DesenlaceBorrado::Borradas: lineas.push_back(textos[tp::FichadasBorradas]); break;
    case DesenlaceBorrado::SinFichadas: lineas.push_back(TextoSinFichadasParaBorrar(idioma)); break;
    case DesenlaceBorrado::NoAseguradas: lineas.push_back(TextoNoAseguradasParaBorrar(idioma)); break;
    case DesenlaceBorrado::NoResponde: lineas.push_back(textos[tp::NoResponde]); break;
    case DesenlaceBorrado::Fallido: break;
  }
  // For Fallido this is the first line of the text, as that outcome adds none of its own.
  if (!r.ok && !r.motivo.empty()) lineas.push_back(TituloFalla(idioma) + TextoNota(r.motivo, idioma));
  for (const NotaSesion& n : r.avisos) lineas.push_back(TextoNota(n, idioma));
  std::string texto;
  for (const std::string& l : lineas) texto += (texto.empty() ? "" : "\r\n") + l;
  return texto;
}

}  // namespace vw
