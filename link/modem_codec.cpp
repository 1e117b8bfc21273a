#include "link/modem_codec.h"

namespace vw {

Codec CodecTextoModem() {
  Codec c;
  // Always one byte more than has come: the text ends only by silence.
  c.respuesta = DescripcionTrama{[](std::string_view recibido) { return recibido.size() + 1; }};
  c.juzgarFaltante = [](std::string_view) { return Juicio{Veredicto::Aceptar, MotivoFallo::Ninguno, {}, 0}; };
  return c;
}

OpcionesIntercambio OpcionesTextoModem(int64_t primerByteMs) {
  OpcionesIntercambio o;
  o.intentos = 1;
  // The text ends by silence, or at the latest one silence's length after
  // the time its first byte had: a line that keeps bringing bytes (noise)
  // does not hold the step open for as long as they come.
  o.plazos = Plazos{primerByteMs, kSilencioFinTextoModemMs, primerByteMs + kSilencioFinTextoModemMs};
  o.vaciado = Vaciado::AntesDeEnviar;
  o.sobrante = Sobrante::Tomar;
  o.registrarFaltante = false;
  o.reenviarTrasSilencio = false;
  o.tardiaTrasSilencio = false;
  return o;
}

}  // namespace vw
