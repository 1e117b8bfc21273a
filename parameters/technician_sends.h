#pragma once
// What each command of the technician console sends to the clock in hand:
// the general orders, one card, the search percentage, the minimum time
// between punches, the door opener's time and the manual command. Each is
// built for the clock in hand as it was read (its model, its card digits)
// and goes on its line: an NW clock takes the three settings as bytes of
// its parameter block, the other models as commands. Each returns the
// link's result and the text that tells the operator it was done.
#include <optional>
#include <string>

#include "core/texts/tabla_textos.h"
#include "link/clock_in_hand.h"
#include "link/link_context.h"

namespace vw {

// What a console command did.
struct EnvioTecnico {
  bool enviado = false;       // false: the model takes nothing from this command
  ResultadoEnlace resultado;  // the last exchange, when sent
  int aviso = 0;              // the text slot that says it was done
};

// The orders on the whole clock: "Susp.total" ("6"), "Habil.total" ("3")
// and "Set Eprom" (the factory initialisation, its letter in the text
// table). An NW clock takes none of them.
enum class OrdenTecnica { SuspenderTodas, HabilitarTodas, Inicializar };
bool OrdenAdmitida(Modelo modelo);
// The question asked before the order is sent; none for "Habil.total".
std::optional<std::string> PreguntaOrden(OrdenTecnica orden);
// The order as the clock takes it.
std::string ComandoOrden(OrdenTecnica orden, const TablaTextos& t);
EnvioTecnico EnviarOrden(Enlace& e, const RelojEnMano& reloj, OrdenTecnica orden, const Cancelacion& cancelar);

// "Habil.a uno" ("5") and "Susp.a uno" ("4") with the card as the clock's
// card digits (NumeroTarjeta).
ResultadoEnlace EnviarTarjetaUno(Enlace& e, const RelojEnMano& reloj, bool habilitar, const std::string& tarjeta,
                                 const Cancelacion& cancelar);

// The search percentage as two decimal digits (DigitosCacheo): "7" and the
// digits; to an NW clock, byte 3 of its parameter block.
EnvioTecnico EnviarCacheo(Enlace& e, const RelojEnMano& reloj, const std::string& digitos,
                          const Cancelacion& cancelar);

// The minimum time as two hex digits (DigitosTmef): written at the
// address of the clock's model; to an NW clock, byte 4 of its parameter
// block.
EnvioTecnico EnviarTmef(Enlace& e, const RelojEnMano& reloj, const std::string& digitos,
                        const Cancelacion& cancelar);

// The door opener's seconds: an NW clock takes them at once (byte 2 of its
// parameter block, in half seconds); the other models keep them for
// Aplicar (nothing is sent).
bool AperturaAlInstante(Modelo modelo);
EnvioTecnico EnviarTiempoApertura(Enlace& e, const RelojEnMano& reloj, double segundos, const Cancelacion& cancelar);

// The manual command line: "+" opens the clock's line, "-" closes it, any
// other text is sent as the operator typed it (typed_command.h: an "AT"
// text to the modem of a serial line), on the clock's line.
ResultadoEnlace ComandoManualTecnico(Enlace& e, const RelojEnMano& reloj, const std::string& texto,
                                     const Cancelacion& cancelar);

}  // namespace vw
