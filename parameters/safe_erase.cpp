#include "parameters/safe_erase.h"

#include "parameters/console_texts.h"
#include "parameters/parameter_texts.h"
#include "session/session_report.h"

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
  ResultadoEquipo r = ComunicarConEquipo(dialogo, indice);
  if (cx.servicios.AgregarFalla)
    for (const std::string& linea : AvisosEnRegistroDeFallas(b.entorno.tiempo.Ahora(), r.serie, r.ubicacion,
                                                              r.avisos, cx.servicios.idioma))
      cx.servicios.AgregarFalla(linea);
  return r;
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

std::string TextoDelBorrado(const ResultadoEquipo& r, const TablaTextos& textos, int idioma) {
  namespace tp = texto_param;
  std::string texto;
  switch (Desenlace(r)) {
    case DesenlaceBorrado::Borradas: texto = textos[tp::FichadasBorradas]; break;
    case DesenlaceBorrado::SinFichadas: texto = TextoSinFichadasParaBorrar(idioma); break;
    case DesenlaceBorrado::NoAseguradas: texto = TextoNoAseguradasParaBorrar(idioma); break;
    case DesenlaceBorrado::NoResponde: texto = textos[tp::NoResponde]; break;
  }
  for (const NotaSesion& n : r.avisos) texto += "\r\n" + TextoNota(n, idioma);
  return texto;
}

}  // namespace vw
