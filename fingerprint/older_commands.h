#pragma once
// The commands of the older fingerprint module as packets, and the module
// as the window talks to it: one exchange per command, its reply read into
// the values the window keeps, and what went wrong told once (the sensor
// silent, a damaged packet, the module's result code while its errors are
// shown).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "fingerprint/older_exchange.h"
#include "fingerprint/older_replies.h"

namespace vw::huella::anterior {

// The requests. Every number is a little-endian word.
Paquete PedidoLeds(Led led, ModoLed modo, ColorLed color);              // 1107
Paquete PedidoEstadoFlash();                                            // 1105
Paquete PedidoPersona(uint16_t id, uint16_t referencia, uint16_t modo);        // 1412
Paquete PedidoEstadoPersona(uint16_t id, uint16_t referencia, uint16_t modo);  // 1416
Paquete PedidoBorrar(uint16_t id, uint16_t referencia);                // 1413, mode 0
Paquete PedidoIdentificar();                                            // 1201, capture mode 1
Paquete PedidoComparar(uint16_t id);                                    // 1211: 1, 0, id, 10
Paquete PedidoEnrolar(uint16_t id, uint16_t dedo);                      // 1401
Paquete PedidoDedoColocado();                                           // 1402: 1, 1
Paquete PedidoDatosPersona(std::string_view datosPersona);              // 1403
Paquete PedidoGuardarPersona(std::string_view registro);                // 1411
Paquete PedidoCambiarDatos(std::string_view datosPersona);              // 1414
Paquete PedidoLeerConfiguracion();                                      // 1104: 7F 00
Paquete PedidoEscribirConfiguracion(std::string_view bloque);           // 1103

// What one command gave.
struct ResultadoModulo {
  bool RespuestaOk = false;  // the exchange was whole and, for a result reply, its code 00000000
  FinEnvio fin = FinEnvio::SinRespuesta;
  LecturaRespuesta lectura = LecturaRespuesta::Otra;
  uint16_t opcode = 0;       // the reply's
  std::string bytes;         // the response packet as it came
  // The text of the last transport status this exchange took ("Modulo
  // ocupado" for a module that stayed busy); empty when none came.
  std::string TextoEstado;
  // A result reply other than success: "0x", its code, "-" and its text.
  std::string TextoResultado;
  bool avisado = false;      // the operator was already shown why it failed
  // The command went and no verdict came: the module may have done it
  // (RespuestaEnvio::quizaHecho).
  bool quizaHecho = false;
  ResultadoEnlace enlace;    // the exchange's own result, for its words
  explicit operator bool() const { return RespuestaOk; }
};

// An exchange that ended without the module being reached (silent, the
// line gone, the operator's cancel): the next one would fail the same way.
bool FalloDeTransporte(const ResultadoModulo& r);

class ModuloAnterior {
 public:
  ModuloAnterior(Enlace& e, const Cancelacion& cancelar) : e_(e), cancelar_(cancelar) {}

  ConversacionAnterior& Conversacion() { return conversacion_; }
  ValoresRespuesta& Valores() { return valores_; }
  const ValoresRespuesta& Valores() const { return valores_; }
  // Module result errors are shown in a message box.
  bool MostrarErroresModulo = true;
  // A silent module is shown in a message box ("El sensor no responde");
  // an operation that says it once itself clears it.
  bool MostrarSilencios = true;
  // Every failure of the exchange itself (the sensor silent, a damaged
  // response, the line) is shown so; an operation that first finds out
  // what came of a command, and says it, clears it (Decir says it then).
  bool MostrarTransporte = true;
  // How a message is said: by the window that talks to the module, over
  // itself; none: a message box.
  std::function<void(const Mensaje&)> DecirMensaje;
  // When the last packet went (monotonic ms): the clock's keep-alive waits
  // a minute from there.
  int64_t UltimoEnvioMs = 0;

  // The exchange's failures go unshown (MostrarTransporte) for as long as
  // it lives: the operation says once what came of it.
  class SinMostrarTransporte {
   public:
    explicit SinMostrarTransporte(ModuloAnterior& m) : m_(m), antes_(m.MostrarTransporte) {
      m_.MostrarTransporte = false;
    }
    ~SinMostrarTransporte() { m_.MostrarTransporte = antes_; }
    SinMostrarTransporte(const SinMostrarTransporte&) = delete;
    SinMostrarTransporte& operator=(const SinMostrarTransporte&) = delete;

   private:
    ModuloAnterior& m_;
    bool antes_;
  };

  // One exchange of a request.
  ResultadoModulo Enviar(const Paquete& pedido);
  // Shows why `r` failed, as the exchange would have while its failures
  // were shown (nothing for a failure already shown, or one it leaves to
  // its caller).
  void Decir(ResultadoModulo& r);

  // The window's command procedures.
  ResultadoModulo SetLeds(Led led, ModoLed modo, ColorLed color) { return Enviar(PedidoLeds(led, modo, color)); }
  ResultadoModulo GetFlashStatus() { return Enviar(PedidoEstadoFlash()); }
  // The person record arrives in DatosPersona and DatosBiometricos; a
  // request without such a reply leaves them empty.
  ResultadoModulo GetPerson(uint16_t id, uint16_t referencia, uint16_t modo);
  ResultadoModulo GetPersonStatus(uint16_t id, uint16_t referencia, uint16_t modo) {
    return Enviar(PedidoEstadoPersona(id, referencia, modo));
  }
  ResultadoModulo EliminarHuella(uint16_t id, uint16_t referencia) { return Enviar(PedidoBorrar(id, referencia)); }

 private:
  void Avisar(ResultadoModulo& r);
  // A failure said, as DecirMensaje says it.
  void Mostrar(std::string texto, std::string titulo);

  Enlace& e_;
  const Cancelacion& cancelar_;
  ConversacionAnterior conversacion_;
  ValoresRespuesta valores_;
};

}  // namespace vw::huella::anterior
