/*
 * Pairs the object names of the parametrization window's controls with their texts and puts the
 * table into the caption registry. Controls with a text of their own are listed one by one, and
 * the numbered families are added by loops in which the number gives both the control's suffix and
 * the offset from the family's first text. Those texts must therefore stay consecutive and in the
 * controls' order.
 */
#include "parameters/ui/parame_captions.h"

#include "parameters/parameter_texts.h"
#include "parameters/ui/parame_window.h"

namespace vw {

namespace tp = texto_param;

std::vector<FilaTitulo> FilasTitulosParame() {
  std::vector<FilaTitulo> f = {
      Titulo("", tp::Titulo),
      Titulo("Equipo", tp::Equipo),
      Titulo("Lectores", tp::Lectores),
      Titulo("Lector1", tp::Lector1),
      Titulo("Lector2", tp::Lector2),
      Titulo("Huella1", tp::ConHuella),
      Titulo("Huella2", tp::ConHuella),
      Titulo("Tarjeta", tp::Tarjeta),
      Titulo("codigo", tp::TipoLector),
      Titulo("CardType_5", {Fijo("C\xF3" "digo de barras Code-128")}),
      Titulo("CardType_10", tp::HuellaDigital),
      Titulo("CardType_11", tp::SinLector),
      Titulo("formato", tp::Formato),
      Titulo("especiales", tp::Especiales),
      Titulo("Display", tp::Display),
      Titulo("Misce", tp::Misce),
      Titulo("AntiPassBack", tp::AntiPassBack),
      Titulo("dentrada", tp::SoloEntradas),
      Titulo("dsalida", tp::SoloSalidas),
      Titulo("regisuspe", tp::RegistraSuspendidos),
      Titulo("mcomedor", tp::Comedor),
      Titulo("tipoprn", tp::TipoImpresora),
      Titulo("prnticketEPS", tp::TicketSerial),
      Titulo("prnticketCIT", tp::TicketParalela),
      Titulo("prnlinea", tp::LineaParalela),
      Titulo("modem", tp::PorModem),
      Titulo("tfuncion", tp::TeclaFuncion),
      Titulo("Aplicar", tp::Aplicar),
      Titulo("Tecnico", tp::Tecnico),
      Titulo("TimeApertura", tp::TiempoApertura),
      Titulo("HacerDMP", tp::HacerDump),
      Titulo("Salir", tp::Salir),
      Titulo("SaveChanges", tp::GuardarModificaciones),
  };
  for (int n = 0; n < 8; ++n) {
    f.push_back(Titulo("menulec1_" + std::to_string(n), tp::UsosLector + n));
    f.push_back(Titulo("menulec2_" + std::to_string(n), tp::UsosLector + n));
    // The eight controls share two runs of four texts: number 3 takes IngresoTeclado + 3 and
    // number 5 takes IngresoTarjeta + 1.
    f.push_back(Titulo("fn_xtoc_" + std::to_string(n), (n < 4 ? tp::IngresoTeclado : tp::IngresoTarjeta) + n % 4));
  }
  for (int n = 0; n < 4; ++n) f.push_back(Titulo("funcion_hab_" + std::to_string(n), tp::FuncionHabilitada + n));
  for (int n = 0; n < 5; ++n) f.push_back(Titulo("CardType_" + std::to_string(n), tp::TiposTarjeta + n));
  // The second run starts again from its own base: number 6 takes TiposTarjeta2 + 0 and number 9
  // takes TiposTarjeta2 + 3. Numbers 5, 10 and 11 are in the list above.
  for (int n = 6; n < 10; ++n) f.push_back(Titulo("CardType_" + std::to_string(n), tp::TiposTarjeta2 + n - 6));
  return f;
}

void RegistrarTitulosParame(RegistroTitulos& registro) {
  // Registers only while the window has no rows, so calling this again does not add them twice.
  if (registro.Filas(kVentanaParame).empty()) registro.Registrar(kVentanaParame, FilasTitulosParame());
}

}  // namespace vw
