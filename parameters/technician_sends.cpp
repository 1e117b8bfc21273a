/*
 * Turns each console action into link traffic. The model's nw trait decides the road: a text
 * command through EnviarAlReloj, or one byte changed inside the parameter block through
 * EscribirEnBloqueNw. The link's result goes back unchanged beside a text slot, and a default
 * EnvioTecnico means nothing was sent. The manual command has its own path, which checks the
 * record and the line before it looks at the text.
 */
#include "parameters/technician_sends.h"

#include "config/clock_model.h"
#include "link/line_control.h"
#include "link/link_support.h"
#include "link/typed_command.h"
#include "parameters/parameter_block.h"
#include "parameters/parameter_encoding.h"
#include "parameters/parameter_texts.h"
#include "parameters/technician_commands.h"
#include "platform/runtime.h"

namespace vw {

namespace tp = texto_param;

namespace {

// One setting of the NW parameter block: read, changed, written back, on
// the clock's line.
ResultadoEnlace EscribirEnBloqueNw(Enlace& e, const RelojEnMano& reloj, int byte, const std::string& digitos,
                                   const Cancelacion& cancelar) {
  // ActualizarBloqueNw gets only the record's index, so the line has to be made this clock's
  // first; otherwise the block of another clock could be changed.
  const ResultadoEnlace linea = AsegurarReloj(e, reloj, cancelar);
  if (!linea) return linea;
  return ActualizarBloqueNw(e, reloj.indice, kBloqueParametrosNw,
                            [&](std::string h) { return FijarByteNw(std::move(h), byte, digitos); }, cancelar);
}

}  // namespace

bool OrdenAdmitida(Modelo modelo) { return !Rasgos(modelo).nw; }

// The texts are Latin-1. A literal is split after an escape because a hex digit behind it, such as
// the b after \xE1, would be read as part of the escape.
std::optional<std::string> PreguntaOrden(OrdenTecnica orden) {
  switch (orden) {
    case OrdenTecnica::SuspenderTodas:
      return "\xBF" "Suspender todas las tarjetas del equipo?";
    case OrdenTecnica::Inicializar:
      return "\xBF" "Inicializar el equipo como de f\xE1" "brica? Pierde todos sus par\xE1metros.";
    case OrdenTecnica::HabilitarTodas:
      break;
  }
  return std::nullopt;
}

std::string ComandoOrden(OrdenTecnica orden, const TablaTextos& t) {
  switch (orden) {
    case OrdenTecnica::SuspenderTodas: return "6";
    case OrdenTecnica::HabilitarTodas: return "3";
    case OrdenTecnica::Inicializar: return t[tp::Borrado];
  }
  return {};
}

EnvioTecnico EnviarOrden(Enlace& e, const RelojEnMano& reloj, OrdenTecnica orden, const Cancelacion& cancelar) {
  if (!OrdenAdmitida(reloj.modelo)) return {};
  // Indexed by the order's enum value, so the slots must stay in the order OrdenTecnica declares:
  // Inicializar is 2 and takes the third.
  static constexpr int kAviso[] = {tp::InhabilitacionTotal, tp::HabilitacionTotal, tp::Inicializado};
  // enviado is true even when the exchange failed; only resultado tells that.
  return {true, EnviarAlReloj(e, reloj, ComandoOrden(orden, e.textos), cancelar), kAviso[static_cast<int>(orden)]};
}

ResultadoEnlace EnviarTarjetaUno(Enlace& e, const RelojEnMano& reloj, bool habilitar, const std::string& tarjeta,
                                 const Cancelacion& cancelar) {
  return EnviarAlReloj(e, reloj, (habilitar ? "5" : "4") + tarjeta, cancelar);
}

EnvioTecnico EnviarCacheo(Enlace& e, const RelojEnMano& reloj, const std::string& digitos,
                          const Cancelacion& cancelar) {
  // The NW byte holds a converted number, so the text must be decimal digits: std::stoi throws on
  // anything it cannot parse. On the other models "25" goes out as "725".
  const ResultadoEnlace r = Rasgos(reloj.modelo).nw
      ? EscribirEnBloqueNw(e, reloj, kByteCacheoNw, ByteHex(CacheoNw(std::stoi(digitos))), cancelar)
      : EnviarAlReloj(e, reloj, "7" + digitos, cancelar);
  return {true, r, tp::CacheoEnviado};
}

EnvioTecnico EnviarTmef(Enlace& e, const RelojEnMano& reloj, const std::string& digitos,
                        const Cancelacion& cancelar) {
  const bool nw = Rasgos(reloj.modelo).nw;
  // These digits are hex already, so they go unconverted on both roads.
  const ResultadoEnlace r =
      nw ? EscribirEnBloqueNw(e, reloj, kByteTmefNw, digitos, cancelar)
         : EnviarAlReloj(e, reloj, "W" + std::string(Parametrizacion(reloj.modelo).direccionTmef) + digitos, cancelar);
  return {true, r, nw ? tp::TiempoMinimoEnviado : tp::TmefEnviado};
}

bool AperturaAlInstante(Modelo modelo) { return Rasgos(modelo).nw; }

EnvioTecnico EnviarTiempoApertura(Enlace& e, const RelojEnMano& reloj, double segundos,
                                  const Cancelacion& cancelar) {
  if (!AperturaAlInstante(reloj.modelo)) return {};
  // The byte counts half seconds: 4.5 seconds becomes 9.
  return {true, EscribirEnBloqueNw(e, reloj, kByteAbrepuertaNw, ByteHex(Int(segundos * 2)), cancelar),
          tp::AperturaEnviada};
}

ResultadoEnlace ComandoManualTecnico(Enlace& e, const RelojEnMano& reloj, const std::string& texto,
                                     const Cancelacion& cancelar) {
  if (!SigueEnSuRegistro(e.config, reloj))
    return Fallido(MotivoFallo::OtroReloj, reloj.indice, texto, 0, "el registro tiene otro equipo");
  // A "+" or "-" typed would close the line under a session or another
  // window's command.
  if (ResultadoEnlace libre = LineaLibre(e, reloj.indice); !libre) return libre;
  // Both act on the line itself, so they return before AsegurarReloj, which serves text meant for
  // the clock.
  if (texto == "+") return AbrirLinea(e, reloj.indice, cancelar);
  if (texto == "-") return CerrarLinea(e, reloj.indice);
  const ResultadoEnlace linea = AsegurarReloj(e, reloj, cancelar);
  if (!linea) return linea;
  return EnviarComandoTecleado(e, reloj.indice, texto, cancelar);
}

}  // namespace vw
