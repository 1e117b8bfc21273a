#pragma once
// The technician console's commands to a clock: what each answer becomes
// (date and time, a card, the search percentage, the minimum time), the NW
// blocks that take these settings as memory, and the calls that send them.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "link/link_context.h"
#include "parameters/option_prompts.h"

namespace vw {

// What a prompt's answer gives: nothing to send (a cancel, an empty answer,
// a card of zeros), an answer that cannot be sent as it is, or the text.
using Entrada = Respondido<std::string>;

// "1", yy, MM, dd, the weekday (Sunday 0), hh, mm and the PC's seconds, from
// an answer "dd/mm/yyyy hh:mm" naming a date and time that exist.
Entrada ComandoFechaHora(const std::optional<std::string>& respuesta, int segundosPc);

// A card as the clock's card digits, zeros in front. Invalid when it holds
// anything but digits or more digits than the clock reads.
Entrada NumeroTarjeta(const std::optional<std::string>& respuesta, int digitos);

// The search percentage as two decimal digits ("99" from 99 up); the
// minimum minutes between punches as two hex digits ("F0" above 240).
// Invalid unless a number is typed (NumeroEscrito); an empty answer is 0.
Entrada DigitosCacheo(const std::optional<std::string>& respuesta);
Entrada DigitosTmef(const std::optional<std::string>& respuesta);

// NW blocks of 16 bytes as 32 hex digits: byte k replaced by two digits,
// the erase of the pointer block (bytes 0-4 copied over 5-9), and the
// check byte 15 (0x55 XOR bytes 0 to 14).
std::string FijarByteNw(std::string hex32, int byte, std::string_view dosDigitos);
std::string BorrarPunterosNw(std::string hex32);
std::string ConChequeoNw(std::string hex32);

// The clock's line is open: its serial port, or its network clock's socket.
bool LineaDelRelojAbierta(Enlace& e, int indice);

// Reads the NW block at `direccion`, changes it, puts its check byte and
// writes it back; a block whose read failed is never written.
ResultadoEnlace ActualizarBloqueNw(Enlace& e, int indice, int64_t direccion,
                                   const std::function<std::string(std::string)>& cambio,
                                   const Cancelacion& cancelar);

}  // namespace vw
