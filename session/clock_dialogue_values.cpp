/*
 * Wraps the link's exchanges for one clock dialogue, so that each one leaves its outcome in the
 * shared DialogoReloj. A send, request, or memory read or write first passes the abandonment
 * guard, then runs with the dialogue's cancel token, and ends in Anotar, which records the result,
 * shows a failure and notes a cancel. Later steps read that state rather than the link's results.
 * The remaining helpers pause between steps, tell whether a step was chosen, and build the notes
 * that the session's result carries.
 */
#include "session/clock_dialogue_values.h"

#include "config/configured_clock.h"
#include "core/waits.h"
#include "link/command_engine.h"
#include "link/identification.h"
#include "link/link_support.h"
#include "link/memory.h"
#include "platform/runtime.h"

namespace vw {

// A clock reached through a module goes by the module address; its own serial counts when that
// address is empty.
std::string SerieDelReloj(const EquipoDelDialogo& equipo) {
  return equipo.DireccionModulo.empty() ? equipo.SerieReloj : equipo.DireccionModulo;
}

bool DialogoReloj::EsNw() const { return Rasgos(equipo.ModeloReloj).nw; }

RelojSinBorrar DialogoReloj::SinBorrar() {
  RelojSinBorrar r = RelojSinBorrarDe(cx.enlace.config, indice, SerieDelReloj(equipo));
  r.conocido = sinBorrarConocido;
  return r;
}

// Read as the clock's record is read everywhere else.
int64_t DialogoReloj::Opciones() const { return vw::OpcionesReloj(OpcionesReloj); }

// Copies just the connection part of the link's state, then the serial by itself; the rest of the
// dialogue's copy stays as it was.
void TomarConexion(DialogoReloj& d) {
  const EstadoEnlace& s = d.e().estado;
  static_cast<IdentificacionConexion&>(d.equipo) = s;
  d.equipo.SerieReloj = s.SerieReloj;
}

// Latches the cancel: once abortado is set it stays set for this dialogue, even if the token is
// cleared later.
bool Abortado(DialogoReloj& d) {
  if (d.cx.cancelar.Pedida()) d.abortado = true;
  return d.abortado;
}

bool IrregularEnDialogo(DialogoReloj& d) { return d.e().estado.tardias.irregulares != d.irregularesAlComenzar; }

bool RespuestaTardiaEnDialogo(DialogoReloj& d) { return d.e().estado.tardias.llegadas != d.tardiasAlComenzar; }

// The static token is one nobody requests, and it outlives the call, so returning a reference to
// it is valid.
const Cancelacion& CancelacionDialogo(DialogoReloj& d) {
  static const Cancelacion ninguna;
  return d.sinCancelar ? ninguna : d.cx.cancelar;
}

// Returns whether the clock answered, not whether to go on: a good answer with a cancel pending
// gives true and sets abortado. Callers test Abortado separately.
bool Anotar(DialogoReloj& d, const ResultadoEnlace& r) {
  if (!r) MostrarFalloEnlace(d, r);
  d.ultimo = r;
  d.RespuestaOk = r.RespuestaOk;
  // The modem dialog's Cancelar abandons the clock as the session's does.
  if (r.Cancelado()) d.abortado = true;
  Abortado(d);
  return d.RespuestaOk;
}

void MostrarFalloEnlace(DialogoReloj& d, const ResultadoEnlace& r) {
  if (!d.cx.servicios.MostrarCartel) return;
  const std::string texto = TextoFalloEnlace(d.e(), r);
  if (!texto.empty()) d.cx.servicios.MostrarCartel(texto, kSegundosCartelFallo);
}

namespace {

// A command of the dialogue: the attempts the dialogue gives it.
OpcionesIntercambio OpcionesDialogo(DialogoReloj& d) { return OpcionesComando(d.e(), d.indice, d.intentosSerie); }

// Nothing more goes to a clock the operator abandoned, but what an erase
// already sent still asks.
bool Abandonado(DialogoReloj& d) {
  // Abortado runs first, so a cancel is noted even while sinCancelar lets the exchange through.
  if (!Abortado(d) || d.sinCancelar) return false;
  // d.ultimo is left alone: it still describes the last exchange that really ran.
  d.RespuestaOk = false;
  return true;
}

}  // namespace

bool Enviar(DialogoReloj& d, const std::string& comando) {
  if (Abandonado(d)) return false;
  return Anotar(d, EnviarComando(d.e(), d.indice, comando, OpcionesDialogo(d), CancelacionDialogo(d)));
}

bool EnviarSinRepetir(DialogoReloj& d, const std::string& comando) {
  if (Abandonado(d)) return false;
  OpcionesIntercambio o = OpcionesDialogo(d);
  // After silence the clock may already have carried out the command, so it is not sent again.
  o.reenviarTrasSilencio = false;
  return Anotar(d, EnviarComando(d.e(), d.indice, comando, o, CancelacionDialogo(d)));
}

bool PedirDialogo(DialogoReloj& d, const std::string& comando, int largo, std::string& respuesta) {
  if (Abandonado(d)) return false;
  const ResultadoEnlace r =
      Pedir(d.e(), d.indice, comando, largo, ReglaRespuesta::Reintentar, OpcionesDialogo(d), CancelacionDialogo(d));
  // On failure the caller's string keeps its old value; RecibirDialogo below overwrites it either
  // way.
  if (r) respuesta = r.datos;
  return Anotar(d, r);
}

bool RecibirDialogo(DialogoReloj& d, const std::string& comando, int largo, std::string& respuesta) {
  if (Abandonado(d)) return false;
  const ResultadoEnlace r =
      RecibirRespuesta(d.e(), d.indice, comando, largo, ReglaRespuesta::Reintentar, CancelacionDialogo(d));
  respuesta = r.trama;
  return Anotar(d, r);
}

bool LeerBloqueDialogo(DialogoReloj& d, int64_t direccion, std::string& hex32) {
  if (Abandonado(d)) return false;
  const ResultadoEnlace r = LeerBloque(d.e(), d.indice, direccion, CancelacionDialogo(d));
  if (r) hex32 = r.datos;
  return Anotar(d, r);
}

bool LeerMemoriaDialogo(DialogoReloj& d, int64_t direccion, int64_t largo, std::string& hex) {
  if (Abandonado(d)) return false;
  const LecturaMemoria m = LeerMemoria(d.e(), d.indice, direccion, largo, CancelacionDialogo(d));
  // Assigned even when the read failed, so callers check the result or the length before using it.
  hex = m.hex;
  return Anotar(d, m.resultado);
}

bool EscribirDialogo(DialogoReloj& d, int64_t direccion, const std::string& hex) {
  if (Abandonado(d)) return false;
  return Anotar(d, EscribirMemoria(d.e(), d.indice, direccion, hex, CancelacionDialogo(d)));
}

void EsperaComunica(DialogoReloj& d, double segundos) {
  // 0.5 sleeps 500 ms; a minimised window skips the pause entirely.
  if (d.cx.sesion.VentanaMinimizada || segundos <= 0) return;
  d.e().entorno.tiempo.Dormir(static_cast<int64_t>(segundos * 1000));
}

void EsperarVivo(DialogoReloj& d, double segundos) {
  Esperar(d.e().entorno.tiempo, d.e().entorno.bomba, d.e().espera, segundos);
  Abortado(d);
}

void FinPaso(DialogoReloj& d) {
  d.cx.vista.MostrarEnvio(false);
  // A step may have changed the number of attempts; the next one starts from the usual figure.
  d.intentosSerie = kIntentosComandoSerie;
  d.cx.vista.Archivo("");
  d.cx.vista.Estado("");
}

bool PasoElegido(const DialogoReloj& d, int64_t bit) {
  const Interruptores& i = d.cx.enlace.interruptores;
  // With SoloHacer = 6, bits 2 and 4 are chosen and 8 is not.
  return i.HacerTodo || (i.SoloHacer & bit) == bit;
}

void AnotarFalla(DialogoReloj& d, const std::string& linea) {
  d.resultado.fallas.push_back(linea);
  d.cx.sesion.HuboFalla = true;
  if (d.cx.servicios.AgregarFalla) d.cx.servicios.AgregarFalla(linea);
}

NotaSesion NotaReloj(DialogoReloj& d, Nota clave, bool deEnlace, std::string dato, std::string dato2) {
  NotaSesion n;
  // Link details are added only if the last exchange failed with a known reason; otherwise the
  // note carries just its key and data.
  if (deEnlace && !d.ultimo.RespuestaOk && d.ultimo.motivo != MotivoFallo::Ninguno) {
    const DestinoReloj destino = LeerReloj(d.guardado()).destino;
    // A serial port as the clocks file writes it: one that is no number
    // reads as 0, which names no port.
    n = NotaDeEnlace(clave, d.ultimo, destino.EsRed(),
                     destino.EsRed() ? destino.red.host + ":" + destino.red.puerto
                                     : Trim(d.guardado()[campo::Puerto]));
  }
  n.clave = clave;
  n.dato = std::move(dato);
  n.dato2 = std::move(dato2);
  // When both happened during this dialogue, the late answer is the one told.
  n.tras = RespuestaTardiaEnDialogo(d) ? Antecedente::Tardia
           : IrregularEnDialogo(d)     ? Antecedente::Error
                                       : Antecedente::Ninguno;
  return n;
}

std::string TextoNota(const DialogoReloj& d, const NotaSesion& n) { return TextoNota(n, d.cx.servicios.idioma); }

void Fallar(DialogoReloj& d, NotaSesion motivo) {
  d.ok = false;
  // The first reason stays, so a later failure caused by it cannot hide it.
  if (d.resultado.motivo.empty()) d.resultado.motivo = std::move(motivo);
}

void Avisar(DialogoReloj& d, NotaSesion aviso) { d.resultado.avisos.push_back(std::move(aviso)); }

}  // namespace vw
