/*
 * Maps a section to the bracketed line that opens it, as views of compile-time constants that stay
 * valid for the whole run.
 */
#include "core/settings_names.h"

namespace vw {

std::string_view NombreSeccion(Seccion s) {
  switch (s) {
    // The Windows-1252 spelling, with one byte for the accented letter, not the UTF-8 one.
    case Seccion::Automatico: return kSeccionAutomatico;
    case Seccion::Idioma: return kSeccionIdioma;
    case Seccion::Procesos: return kSeccionProcesos;
    case Seccion::RPEquipos: return kSeccionRPEquipos;
    case Seccion::Firmware: return kSeccionFirmware;
    case Seccion::ComedorValues: return kSeccionComedorValues;
    case Seccion::PosFReg: return kSeccionPosFReg;
    case Seccion::Empresas: return kSeccionEmpresas;
    case Seccion::ModemCmnd: return kSeccionModemCmnd;
    case Seccion::Mensajes: return kSeccionMensajes;
    case Seccion::ChCode: return kSeccionChCode;
    case Seccion::SchedulP: return kSeccionSchedulP;
    case Seccion::Huellas: return kSeccionHuellas;
    case Seccion::ComuProg: return kSeccionComuProg;
    case Seccion::Resguardos: return kSeccionResguardos;
    // Ninguna has no line: it leaves the switch for the empty view below.
    case Seccion::Ninguna: break;
  }
  return {};
}

}  // namespace vw
