#include "parameters/technician_sends.h"

#include "config/clock_model.h"
#include "link/command_engine.h"
#include "link/line_control.h"
#include "parameters/parameter_block.h"
#include "parameters/parameter_encoding.h"
#include "parameters/parameter_texts.h"
#include "parameters/technician_commands.h"
#include "platform/runtime.h"

namespace vw {

namespace tp = texto_param;

namespace {

// One setting of the NW parameter block: read, changed, written back.
ResultadoEnlace EscribirEnBloqueNw(Enlace& e, int indice, int byte, const std::string& digitos,
                                   const Cancelacion& cancelar) {
  return ActualizarBloqueNw(e, indice, kBloqueParametrosNw,
                            [&](std::string h) { return FijarByteNw(std::move(h), byte, digitos); }, cancelar);
}

}  // namespace

bool OrdenAdmitida(Modelo modelo) { return !Rasgos(modelo).nw; }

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

EnvioTecnico EnviarOrden(Enlace& e, int indice, OrdenTecnica orden, const Cancelacion& cancelar) {
  if (!OrdenAdmitida(e.estado.ModeloReloj)) return {};
  static constexpr int kAviso[] = {tp::InhabilitacionTotal, tp::HabilitacionTotal, tp::Inicializado};
  return {true, EnviarComando(e, indice, ComandoOrden(orden, e.textos), cancelar), kAviso[static_cast<int>(orden)]};
}

ResultadoEnlace EnviarTarjetaUno(Enlace& e, int indice, bool habilitar, const std::string& tarjeta,
                                 const Cancelacion& cancelar) {
  return EnviarComando(e, indice, (habilitar ? "5" : "4") + tarjeta, cancelar);
}

EnvioTecnico EnviarCacheo(Enlace& e, int indice, const std::string& digitos, const Cancelacion& cancelar) {
  const ResultadoEnlace r = Rasgos(e.estado.ModeloReloj).nw
      ? EscribirEnBloqueNw(e, indice, kByteCacheoNw, ByteHex(CacheoNw(std::stoi(digitos))), cancelar)
      : EnviarComando(e, indice, "7" + digitos, cancelar);
  return {true, r, tp::CacheoEnviado};
}

EnvioTecnico EnviarTmef(Enlace& e, int indice, const std::string& digitos, const Cancelacion& cancelar) {
  const Modelo modelo = e.estado.ModeloReloj;
  const bool nw = Rasgos(modelo).nw;
  const ResultadoEnlace r =
      nw ? EscribirEnBloqueNw(e, indice, kByteTmefNw, digitos, cancelar)
         : EnviarComando(e, indice, "W" + std::string(Parametrizacion(modelo).direccionTmef) + digitos, cancelar);
  return {true, r, nw ? tp::TiempoMinimoEnviado : tp::TmefEnviado};
}

bool AperturaAlInstante(Modelo modelo) { return Rasgos(modelo).nw; }

EnvioTecnico EnviarTiempoApertura(Enlace& e, int indice, double segundos, const Cancelacion& cancelar) {
  if (!AperturaAlInstante(e.estado.ModeloReloj)) return {};
  return {true, EscribirEnBloqueNw(e, indice, kByteAbrepuertaNw, ByteHex(Int(segundos * 2)), cancelar),
          tp::AperturaEnviada};
}

ResultadoEnlace ComandoManualTecnico(Enlace& e, int indice, const std::string& texto, const Cancelacion& cancelar) {
  if (texto == "+") return AbrirLinea(e, indice, cancelar);
  if (texto == "-") return CerrarLinea(e, indice);
  return EnviarComando(e, indice, texto, cancelar);
}

}  // namespace vw
