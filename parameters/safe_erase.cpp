#include "parameters/safe_erase.h"

namespace vw {

ResultadoEquipo BorrarFichadasComoSesion(ContextoSesion& cx, int indice) {
  Interruptores pasos = cx.enlace.interruptores;
  pasos.HacerTodo = false;
  pasos.SoloHacer = paso::Descarga | paso::Borrado;
  const Enlace& b = cx.enlace;
  Enlace enlace{b.entorno, b.textos, b.config, b.ajustes, b.estado, b.espera, b.fabrica, b.vista, pasos};
  EstadoSesion sesion;
  sesion.VentanaMinimizada = true;  // no pauses between the steps
  ContextoSesion dialogo{enlace, sesion, cx.vista, cx.escritor, cx.servicios, cx.cancelar};
  return ComunicarConEquipo(dialogo, indice);
}

DesenlaceBorrado Desenlace(const ResultadoEquipo& r) {
  if (r.borrado) return DesenlaceBorrado::Borradas;
  if (r.descargaEjecutada && !r.fichadasAseguradas) return DesenlaceBorrado::NoAseguradas;
  // A clock that gave no count may hold punches: that is no "none".
  bool sinCuenta = false;
  for (const NotaSesion& n : r.avisos) sinCuenta = sinCuenta || n.clave == Nota::SinCuentaDeFichadas;
  if (r.ok && r.identificado && r.fichadasAnunciadas == 0 && !sinCuenta) return DesenlaceBorrado::SinFichadas;
  return DesenlaceBorrado::NoResponde;
}

}  // namespace vw
