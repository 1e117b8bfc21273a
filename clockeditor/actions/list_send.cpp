// The card list and the events file of the clock in hand, sent at once
// from the clocks editor, with the progress window and the operator's
// Cancelar between any two commands. Both files are read by their owner in
// lists/ and go through the one sender of each that the session uses too,
// so a clock gets the same commands from either, and a send cut short
// leaves the same pending mark for the next session.
#include <string>
#include <vector>

#include "clockeditor/actions/action_texts.h"
#include "clockeditor/actions/quick_actions.h"
#include "clockeditor/editor_texts.h"
#include "config/clock_identification.h"
#include "config/configured_clock.h"
#include "link/clock_codec.h"
#include "link/command_engine.h"
#include "link/identification.h"
#include "link/link_support.h"
#include "lists/card_list_file.h"
#include "lists/card_list_send.h"
#include "lists/events_file.h"
#include "lists/events_send.h"
#include "lists/list_texts.h"
#include "platform/cp1252.h"
#include "platform/runtime.h"

namespace vw {

namespace ta = texto_acciones;

namespace {

constexpr int kNoConecta = 274;
constexpr int kAbortada = 251;
constexpr int kArchivoEnviado = 1424;
constexpr int kEnviandoHabilitados = 542;
constexpr int kEnviandoSuspendidos = 545;
constexpr int kEnviandoEventos = 555;
constexpr int kDeseaContinuar = 1442;
constexpr int kTituloAtencion = 434;

const TablaTextos& T(const ContextoAcciones& c) { return c.e.textos; }

// The progress window, shown for the whole send and unloaded before the
// closing message whatever ends it.
class Progreso {
 public:
  explicit Progreso(ContextoAcciones& c) : c_(c) {}
  ~Progreso() {
    if (mostrado_ && c_.cerrarProgreso) c_.cerrarProgreso();
  }
  void Mostrar(const std::string& rotulo) {
    mostrado_ = true;
    if (c_.mostrarProgreso) c_.mostrarProgreso(rotulo);
  }
  void Avance(int64_t leidos, int64_t largo) {
    if (!c_.avance || largo <= 0) return;
    // A last line without its line end counts two bytes too many.
    const int64_t p = leidos * 100 / largo;
    c_.avance(static_cast<int>(p > 100 ? 100 : p));
  }

 private:
  ContextoAcciones& c_;
  bool mostrado_ = false;
};

ResultadoAccion Con(bool ok, std::string m) { return {ok, std::move(m), {}}; }

ResultadoAccion Abortada(const ContextoAcciones& c) { return Con(false, T(c)[kAbortada]); }

ResultadoAccion FalloEnvio(const ContextoAcciones& c, const ResultadoEnlace& r) {
  if (r.Cancelado()) return Abortada(c);
  std::string m = T(c)[kNoConecta];
  if (std::string porque = ta::ExplicarFallo(c.e, r, c.idioma); !porque.empty()) m += "\r\n" + porque;
  return Con(false, m);
}

ResultadoAccion NoConectado(const ContextoAcciones& c, const ResultadoEnlace& r) {
  return Con(false, ta::NoConectado(c.e, c.cancelar, r, c.idioma));
}

// A wait that the operator's Cancelar ends at once.
bool Esperar(ContextoAcciones& c, int ms) {
  EsperarEnlace(c.e, ms, [&] { return c.cancelar.Pedida(); }, &c.cancelar);
  return !c.cancelar.Pedida();
}

std::string NoExiste(const ContextoAcciones& c, int slot, const std::string& nombre) {
  return T(c)[slot] + nombre + T(c)[texto_config::NoExisteRecuerde];
}

// The clock in hand as the destination of a card list: the commands go
// through the link, the pauses end at the operator's Cancelar, the progress
// window follows the file and the lines left out are kept to be said.
class DestinoAccion final : public DestinoLista {
 public:
  DestinoAccion(ContextoAcciones& c, int reloj, OpcionesIntercambio opciones, Progreso& progreso)
      : c_(c), reloj_(reloj), opciones_(std::move(opciones)), progreso_(progreso) {}
  bool Enviar(const std::string& comando) override {
    ultimo_ = EnviarComando(c_.e, reloj_, comando, opciones_, c_.cancelar);
    return static_cast<bool>(ultimo_);
  }
  bool Abortado() override { return c_.cancelar.Pedida(); }
  void Pausa(double segundos) override { Esperar(c_, static_cast<int>(segundos * 1000)); }
  void Avance(int64_t leidos, int64_t largo, int64_t) override { progreso_.Avance(leidos, largo); }
  void Omitida(DefectoLinea defecto, size_t numero) override { omitidas_.push_back({defecto, numero}); }

  // The command that failed, and why.
  const ResultadoEnlace& Ultimo() const { return ultimo_; }
  const std::vector<LineaNoEnviada>& Omitidas() const { return omitidas_; }

 private:
  ContextoAcciones& c_;
  int reloj_;
  OpcionesIntercambio opciones_;
  Progreso& progreso_;
  ResultadoEnlace ultimo_;
  std::vector<LineaNoEnviada> omitidas_;
};

// Where the senders keep the clock's pending mark: under its own serial,
// also behind a module, as the session keeps it.
MarcaEnvio MarcaDelReloj(const ContextoAcciones& c) {
  return MarcaDeReloj(c.e.entorno, c.e.config, SerieDelReloj(c.e.estado), !c.e.estado.DireccionModulo.empty());
}

// What the window says once a send ended: why it stopped, or "Archivo
// enviado" and, one a line, the lines that did not go and `avisos`; after
// either, a pending mark that could not be written or taken off, said as
// the session says it.
ResultadoAccion AlTerminar(const ContextoAcciones& c, const std::string& archivo, FinEnvioLista fin,
                           const EstadoMarca& marca, const DestinoAccion& destino, std::vector<std::string> avisos) {
  ResultadoAccion r;
  switch (fin) {
    case FinEnvioLista::Abortada: r = Abortada(c); break;
    case FinEnvioLista::SinAcuse: r = FalloEnvio(c, destino.Ultimo()); break;
    case FinEnvioLista::Enviada: {
      r = Con(true, T(c)[kArchivoEnviado]);
      for (const std::string& t : TextosLineasNoEnviadas(archivo, destino.Omitidas(), c.idioma)) r.mensaje += "\r\n" + t;
      for (const std::string& t : avisos) r.mensaje += "\r\n" + t;
      break;
    }
  }
  if (marca.noAnotada)
    r.mensaje += "\r\n" + TextoAvisoEnvio(AvisoEnvio::MarcaNoAnotada, kArchivoEnviosPendientes, archivo, c.idioma);
  if (marca.noQuitada)
    r.mensaje += "\r\n" + TextoAvisoEnvio(AvisoEnvio::MarcaNoQuitada, kArchivoEnviosPendientes, archivo, c.idioma);
  return r;
}

}  // namespace

ResultadoAccion EnviarListaTarjetas(ContextoAcciones& c, int reloj, const std::string& archivo) {
  const ResultadoEnlace conexion = IrAConectar(c, reloj);
  if (!conexion) return NoConectado(c, conexion);
  // Only the file named is sent: a missing one sends nothing.
  const auto ruta = c.e.entorno.Archivo(archivo);
  const auto lista = LeerArchivoLista(ruta);
  if (!lista) return Con(false, NoExiste(c, texto_config::ExcepcionesNoExiste, archivo));
  // As the session reads it: a list with nothing in it is not sent, which
  // would only clear the clock's own.
  if (ListaVacia(*lista)) {
    std::string m = ta::Texto(ta::Propio::ListaVacia, c.idioma);
    m.replace(m.find("%1"), 2, archivo);
    return Con(false, m);
  }
  // The model and digits the connection's rule gives, as the session's list
  // takes them; an NW clock by the dialogue's rule.
  const ModeloDecidido decidido =
      ModeloParaLista(c.e.estado.IdentReloj.texto, c.e.estado.ModeloReloj, c.e.estado.DigitosTarjeta);
  const Modelo modelo = decidido.modelo;
  const auto tipo = TipoListaEnviable(archivo);
  // An NW clock takes only enabled cards, as the session says it.
  if (GuardaListaEnMemoria(modelo) && tipo != TipoLista::Habilitados)
    return Con(false, TextoAvisoEnvio(AvisoEnvio::SoloHabilitados, archivo, "", c.idioma));
  if (!tipo) return Con(false, ta::Texto(ta::Propio::ListaSinExtension, c.idioma));
  const RasgosModelo& rasgos = Rasgos(modelo);
  if (rasgos.avisoLista != 0) {
    const Respuesta r = c.e.entorno.dialogos.MsgBox(Mensaje{T(c)[rasgos.avisoLista] + "\r\n" + T(c)[kDeseaContinuar],
                                                          T(c)[kTituloAtencion], Botones::YesNo, Icono::Pregunta, 1});
    if (r != Respuesta::Yes) return Con(false, "");
  }
  Progreso progreso(c);
  if (c.avance) c.avance(0);
  progreso.Mostrar(T(c)[*tipo == TipoLista::Habilitados ? kEnviandoHabilitados : kEnviandoSuspendidos] + "\r\n" +
                   Win1252DeUtf8(ruta.string()));
  // A list by commands goes with ten attempts a command; one written into
  // memory with the link's own.
  DestinoAccion destino(c, reloj,
                        GuardaListaEnMemoria(modelo) ? OpcionesComando(c.e, reloj)
                                                     : OpcionesComando(c.e, reloj, kIntentosListaSerie),
                        progreso);
  const ResultadoEnvioLista r =
      EnviarListaAlReloj(*lista, *tipo, modelo, decidido.digitos, destino, MarcaDelReloj(c));
  // A clock that holds fewer cards than the list took its first ones.
  std::vector<std::string> avisos;
  if (r.sobrantes > 0)
    avisos.push_back(TextoAvisoEnvio(AvisoEnvio::ListaRecortada, archivo,
                                     std::to_string(Rasgos(modelo).capacidadTarjetas), c.idioma));
  return AlTerminar(c, archivo, r.fin, r.marca, destino, std::move(avisos));
}

ResultadoAccion EnviarEventos(ContextoAcciones& c, int reloj, const std::string& archivo) {
  const ResultadoEnlace conexion = IrAConectar(c, reloj);
  if (!conexion) return NoConectado(c, conexion);
  Progreso progreso(c);
  const auto ruta = c.e.entorno.Archivo(archivo);
  const auto eventos = LeerArchivoEventos(ruta);
  if (!eventos) return Con(false, NoExiste(c, texto_config::EventosNoExiste, archivo));
  const Modelo modelo = ModeloEnMano(c.e);
  // An NW clock searching personnel keeps its events, as in a session.
  if (!TomaEventos(modelo, Val(LeerReloj(c.e.config.ConfiguracionArchivo[reloj]).cacheo)))
    return Con(false, TextoAvisoEnvio(AvisoEnvio::EventosNwConCacheo, archivo, "", c.idioma));
  progreso.Mostrar(T(c)[kEnviandoEventos] + "\r\n" + Win1252DeUtf8(ruta.string()));
  // Events by commands go with ten attempts a command; into memory with the
  // link's own, as a card list.
  DestinoAccion destino(c, reloj,
                        GuardaEventosEnMemoria(modelo) ? OpcionesComando(c.e, reloj)
                                                       : OpcionesComando(c.e, reloj, kIntentosListaSerie),
                        progreso);
  const ResultadoEnvioEventos r =
      EnviarEventosAlReloj(*eventos, modelo, RitmoEventos::Ahora, destino, MarcaDelReloj(c));
  return AlTerminar(c, archivo, r.fin, r.marca, destino, {});
}

}  // namespace vw
