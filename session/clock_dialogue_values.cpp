#include "session/clock_dialogue_values.h"

#include "core/waits.h"
#include "link/command_engine.h"
#include "link/memory.h"
#include "platform/runtime.h"

namespace vw {

bool EsModeloNw(const std::string& modelo) {
  return modelo == "NWC1" || modelo == "NWL1" || modelo == "NWM1";
}

bool DialogoReloj::EsNw() const { return EsModeloNw(cx.enlace.estado.ModeloReloj); }

int64_t DialogoReloj::Opciones() const { return static_cast<int64_t>(Val(OpcionesReloj)); }

bool Abortado(DialogoReloj& d) {
  if (d.s().AbortarComunicacion) d.abortado = true;
  return d.abortado;
}

bool Enviar(DialogoReloj& d, const std::string& comando) {
  if (Abortado(d)) {
    d.s().RespuestaOk = false;
    return false;
  }
  d.s().Comando = comando;
  EnviarComando(d.e(), d.indice, comando, d.s().RespuestaOk);
  Abortado(d);
  return d.s().RespuestaOk;
}

bool LeerBloqueDialogo(DialogoReloj& d, int64_t direccion, std::string& hex32) {
  if (Abortado(d)) {
    d.s().RespuestaOk = false;
    return false;
  }
  LeerBloque(d.e(), direccion, hex32, d.s().RespuestaOk);
  Abortado(d);
  return d.s().RespuestaOk;
}

bool EscribirDialogo(DialogoReloj& d, int64_t direccion, const std::string& hex) {
  if (Abortado(d)) {
    d.s().RespuestaOk = false;
    return false;
  }
  EscribirMemoria(d.e(), direccion, hex, d.s().RespuestaOk);
  Abortado(d);
  return d.s().RespuestaOk;
}

void EsperaComunica(DialogoReloj& d, double segundos) {
  if (d.cx.sesion.VentanaMinimizada || segundos <= 0) return;
  d.e().entorno.tiempo.Dormir(static_cast<int64_t>(segundos * 1000));
}

void EsperarVivo(DialogoReloj& d, double segundos) {
  Esperar(d.e().entorno.tiempo, d.e().entorno.bomba, d.e().espera, segundos);
  Abortado(d);
}

void FinPaso(DialogoReloj& d) {
  d.cx.vista.MostrarEnvio(false);
  d.s().IntentosComando = 5;
  d.cx.vista.Archivo("");
  d.cx.vista.Estado("");
}

bool PasoElegido(const DialogoReloj& d, int64_t bit) {
  return d.cx.sesion.HacerTodo || (d.cx.sesion.SoloHacer & bit) == bit;
}

void AnotarFalla(DialogoReloj& d, const std::string& linea) {
  d.resultado.fallas.push_back(linea);
  d.cx.sesion.HuboFalla = true;
  if (d.cx.servicios.AgregarFalla) d.cx.servicios.AgregarFalla(linea);
}

void Fallar(DialogoReloj& d, const std::string& motivo) {
  d.ok = false;
  if (d.resultado.motivo.empty()) d.resultado.motivo = motivo;
}

}  // namespace vw
