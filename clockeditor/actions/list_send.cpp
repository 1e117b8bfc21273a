// The card list and the events file of the clock in hand, sent at once
// from the clocks editor, with the progress window and the operator's
// Cancelar between any two commands. Both files are read by their owner in
// lists/ and go through the one sender of each that the session uses too,
// so a clock gets the same commands from either, and a send cut short
// leaves the same pending mark for the next session.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "clockeditor/actions/action_texts.h"
#include "clockeditor/actions/quick_actions.h"
#include "clockeditor/editor_texts.h"
#include "config/clock_identification.h"
#include "config/configured_clock.h"
#include "link/clock_codec.h"
#include "link/link_support.h"
#include "link/memory.h"
#include "lists/card_list_file.h"
#include "lists/card_list_send.h"
#include "lists/events_file.h"
#include "lists/events_send.h"
#include "lists/list_texts.h"
#include "punches/unerased_record.h"
#include "platform/cp1252.h"
#include "platform/runtime.h"

namespace vw {

namespace ta = texto_acciones;

namespace {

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
// on its own line, the pauses end at the operator's Cancelar, the progress
// window follows the file and the lines left out are kept to be said.
class DestinoAccion final : public DestinoLista {
 public:
  DestinoAccion(ContextoAcciones& c, const RelojEnMano& reloj, OpcionesIntercambio opciones, Progreso& progreso)
      : c_(c), reloj_(reloj), opciones_(std::move(opciones)), progreso_(progreso) {}
  bool Enviar(const std::string& comando) override {
    cuenta_.Anotar(EnviarAlReloj(c_.e, reloj_, comando, opciones_, c_.cancelar));
    return static_cast<bool>(cuenta_.Ultimo());
  }
  // Not stopped by the operator's Cancelar; the command that stopped the
  // send stays the one said.
  bool EnviarCierre(const std::string& comando) override {
    const Cancelacion ninguna;
    const bool tomado = static_cast<bool>(EnviarAlReloj(c_.e, reloj_, comando, opciones_, ninguna));
    cuenta_.AnotarCierre(tomado);
    return tomado;
  }
  std::optional<std::string> LeerMemoria(int64_t direccion) override {
    if (c_.cancelar.Pedida() || cuenta_.Ultimo().callado || !AsegurarReloj(c_.e, reloj_, c_.cancelar))
      return std::nullopt;
    const ResultadoEnlace r = LeerBloque(c_.e, reloj_.indice, direccion, c_.cancelar);
    if (!r) return std::nullopt;
    return r.datos;
  }
  bool Abortado() override { return c_.cancelar.Pedida(); }
  void Pausa(double segundos) override { Esperar(c_, static_cast<int>(segundos * 1000)); }
  void Avance(int64_t leidos, int64_t largo, int64_t) override { progreso_.Avance(leidos, largo); }
  void Omitida(DefectoLinea defecto, size_t numero) override { omitidas_.push_back({defecto, numero}); }

  // The command that failed, and why.
  const ResultadoEnlace& Ultimo() const { return cuenta_.Ultimo(); }
  const std::vector<LineaNoEnviada>& Omitidas() const { return omitidas_; }
  bool Respondio() const { return cuenta_.Respondio(); }
  bool PudoCambiarReloj() const { return cuenta_.PudoCambiarReloj(); }

 private:
  ContextoAcciones& c_;
  const RelojEnMano& reloj_;
  OpcionesIntercambio opciones_;
  Progreso& progreso_;
  CuentaComandos cuenta_;
  std::vector<LineaNoEnviada> omitidas_;
};

// Where the senders keep the clock's pending mark: under its own serial
// (also behind a module) and its line, as the session keeps it.
MarcaEnvio MarcaDelReloj(const ContextoAcciones& c, const RelojEnMano& reloj) {
  return MarcaDeReloj(c.e.entorno, c.e.config, RelojSinBorrarDe(c.e.config, reloj.indice, SerieDelReloj(reloj)),
                      reloj.modulo);
}

// How a send ended, as the window and the failures log say it.
struct FinEnvio {
  bool eventos = false;  // the events file; otherwise the card list
  FinEnvioLista fin = FinEnvioLista::Enviada;
  int64_t tomados = 0;   // cards or events the clock acknowledged
  int64_t aEnviar = 0;   // cards or events the file sends
  // Gone whole with nothing to send (a file with nothing in it, a list of
  // table headers alone, events none of which the clock keeps): the clear
  // alone, which empties what the clock held. The text that says so.
  std::optional<ta::Propio> vaciado;
  EstadoMarca marca;
  // The line was opened for the send, so the clock answered its
  // identification.
  bool identificado = false;
  // The clock is known to keep what it held, whatever the send sent.
  bool conservado = false;
};

// What the clear alone of a send that went whole did, if that is all it
// did: the text that says so.
std::optional<ta::Propio> SoloElVaciado(FinEnvioLista fin, int64_t aEnviar, ta::Propio texto) {
  if (fin != FinEnvioLista::Enviada || aEnviar != 0) return std::nullopt;
  return texto;
}

// What the window says once a send ended, and what it leaves for the
// failures log: how far the file went when it stopped, why (the operator's
// Cancelar, the clock's refusal or silence) and whether the clock holds
// part of it or what it held; that nothing could be sent; or "Archivo
// enviado" with what a clear alone did. Then, one a line, the lines that
// did not go and `avisos`; after any of them, a pending mark that could
// not be written or taken off, said as the session says it.
ResultadoAccion AlTerminar(ContextoAcciones& c, int reloj, const std::string& archivo, const FinEnvio& f,
                           const DestinoAccion& destino, std::vector<AvisoInforme> avisos) {
  using ta::Propio;
  InformeEnvio informe;
  informe.eventos = f.eventos;
  informe.archivo = archivo;
  informe.omitidas = destino.Omitidas();
  const bool abortada = f.fin == FinEnvioLista::Abortada ||
                        (f.fin == FinEnvioLista::SinAcuse && destino.Ultimo().Cancelado());
  ResultadoAccion r;
  if (abortada || f.fin == FinEnvioLista::SinAcuse) {
    // The count is what the clock acknowledged: a command in course when
    // the send stopped is not counted, whatever became of it.
    r = Con(false,
            ta::ConValores(ta::Texto(f.eventos ? Propio::EventosCortados : Propio::TarjetasCortadas, c.idioma),
                           archivo, std::to_string(f.tomados), std::to_string(f.aEnviar)));
    const std::string porque = abortada ? T(c)[kAbortada] : ta::ExplicarFallo(c.e, destino.Ultimo(), c.idioma);
    if (!porque.empty()) r.mensaje += "\r\n" + porque;
    const bool cambio = destino.PudoCambiarReloj() && !f.conservado;
    const Propio queda = f.eventos ? (cambio ? Propio::EventosIncompletos : Propio::EventosConservados)
                                   : (cambio ? Propio::ListaIncompleta : Propio::ListaConservada);
    r.mensaje += "\r\n" + ta::Texto(queda, c.idioma);
    // A cancel that left the clock as it was is no failure to look at.
    if (!abortada || cambio) {
      // A cancel between two commands stopped no command of its own.
      informe.corte = abortada && !destino.Ultimo().Cancelado() ? Fallido(MotivoFallo::Abortado, reloj, "")
                                                                 : destino.Ultimo();
      informe.respondio = f.identificado || destino.Respondio();
      informe.incompleta = cambio;
      informe.tomados = f.tomados;
      informe.aEnviar = f.aEnviar;
    }
  } else if (f.fin == FinEnvioLista::NadaEnviable) {
    const AvisoEnvio aviso = f.eventos ? AvisoEnvio::EventosNadaEnviable : AvisoEnvio::ListaNadaEnviable;
    r = Con(false, TextoAvisoEnvio(aviso, archivo, "", c.idioma));
    informe.avisos.push_back({aviso, archivo, ""});
  } else {
    r = Con(true, T(c)[kArchivoEnviado]);
    if (f.vaciado) r.mensaje += "\r\n" + ta::ConValores(ta::Texto(*f.vaciado, c.idioma), archivo, "", "");
  }
  // The lines left out before the send stopped, whatever stopped it.
  for (const std::string& t : TextosLineasNoEnviadas(archivo, destino.Omitidas(), c.idioma)) r.mensaje += "\r\n" + t;
  for (const AvisoInforme& a : avisos) r.mensaje += "\r\n" + TextoAvisoEnvio(a.aviso, a.uno, a.dos, c.idioma);
  informe.avisos.insert(informe.avisos.end(), avisos.begin(), avisos.end());
  for (const auto& [falla, aviso] : {std::pair{f.marca.noAnotada, AvisoEnvio::MarcaNoAnotada},
                                     std::pair{f.marca.noQuitada, AvisoEnvio::MarcaNoQuitada}}) {
    if (!falla) continue;
    r.mensaje += "\r\n" + TextoAvisoEnvio(aviso, std::string(kArchivoEnviosPendientes), archivo, c.idioma);
    informe.avisos.push_back({aviso, std::string(kArchivoEnviosPendientes), archivo});
  }
  if (!informe.Vacio() && c.anotarFallas) c.anotarFallas(reloj, informe);
  return r;
}

}  // namespace

Mensaje PreguntaAviso(const TablaTextos& textos, int aviso) {
  return Mensaje{textos[aviso] + "\r\n" + textos[kDeseaContinuar], textos[kTituloAtencion], Botones::YesNo,
                 Icono::Pregunta, 1};
}

ResultadoAccion EnviarListaTarjetas(ContextoAcciones& c, int reloj, const std::string& archivo) {
  const bool identificado = c.e.estado.RelojConectado != reloj;
  RelojEnMano enMano;
  const ResultadoEnlace conexion = IrAConectar(c, reloj, enMano);
  if (!conexion) return NoConectado(c, conexion);
  // Only the file named is sent: a missing one sends nothing.
  const auto ruta = c.e.entorno.Archivo(archivo);
  const auto lista = LeerArchivoLista(ruta);
  if (!lista) return Con(false, NoExiste(c, texto_config::ExcepcionesNoExiste, archivo));
  // The clock's model and digits by the connection's rule, as the
  // session's list takes them; an NW clock by the dialogue's rule.
  const ModeloDecidido decidido = ModeloParaLista(enMano.ident, enMano.modelo, enMano.digitos);
  const Modelo modelo = decidido.modelo;
  const auto tipo = TipoListaEnviable(archivo);
  // An NW clock takes only enabled cards, as the session says it.
  if (GuardaListaEnMemoria(modelo) && tipo != TipoLista::Habilitados)
    return Con(false, TextoAvisoEnvio(AvisoEnvio::SoloHabilitados, archivo, "", c.idioma));
  if (!tipo) return Con(false, ta::Texto(ta::Propio::ListaSinExtension, c.idioma));
  const RasgosModelo& rasgos = Rasgos(modelo);
  // What the model may lose is asked about by the window, once this action
  // ended and the line is free: a box that waited here would hold the line,
  // and a session waiting for it, for as long as nobody answers.
  if (rasgos.avisoLista != 0 && rasgos.avisoLista != c.avisoAceptado) {
    ResultadoAccion r = Con(false, "");
    r.aviso = rasgos.avisoLista;
    return r;
  }
  Progreso progreso(c);
  if (c.avance) c.avance(0);
  progreso.Mostrar(T(c)[*tipo == TipoLista::Habilitados ? kEnviandoHabilitados : kEnviandoSuspendidos] + "\r\n" +
                   Win1252DeUtf8(ruta.string()));
  // A list by commands goes with ten attempts a command; one written into
  // memory with the link's own.
  DestinoAccion destino(c, enMano,
                        GuardaListaEnMemoria(modelo) ? OpcionesComando(c.e, reloj)
                                                     : OpcionesComando(c.e, reloj, kIntentosListaSerie),
                        progreso);
  const ResultadoEnvioLista r =
      EnviarListaAlReloj(*lista, *tipo, modelo, decidido.digitos, destino, MarcaDelReloj(c, enMano));
  // A clock that holds fewer cards than the list took its first ones.
  std::vector<AvisoInforme> avisos;
  if (r.fin == FinEnvioLista::Enviada && r.sobrantes > 0)
    avisos.push_back({AvisoEnvio::ListaRecortada, archivo, std::to_string(Rasgos(modelo).capacidadTarjetas)});
  // One that keeps its list in memory, cut short, still takes the cards of
  // an older list after those it took (one left as it was says so).
  if (const auto anteriores = AvisoAnteriores(r); anteriores && destino.PudoCambiarReloj())
    avisos.push_back({*anteriores, archivo, std::to_string(r.anteriores)});
  // A file with no card in it (nothing at all, or table headers alone)
  // went as the clear alone: the clock's list is empty now, which is how an
  // operator empties it on purpose.
  return AlTerminar(c, reloj, archivo,
                    {false, r.fin, r.tarjetas, r.aEnviar, SoloElVaciado(r.fin, r.aEnviar, ta::Propio::ListaVaciada), r.marca,
                     identificado},
                    destino, std::move(avisos));
}

ResultadoAccion EnviarEventos(ContextoAcciones& c, int reloj, const std::string& archivo) {
  const bool identificado = c.e.estado.RelojConectado != reloj;
  RelojEnMano enMano;
  const ResultadoEnlace conexion = IrAConectar(c, reloj, enMano);
  if (!conexion) return NoConectado(c, conexion);
  Progreso progreso(c);
  const auto ruta = c.e.entorno.Archivo(archivo);
  const auto eventos = LeerArchivoEventos(ruta);
  if (!eventos) return Con(false, NoExiste(c, texto_config::EventosNoExiste, archivo));
  const Modelo modelo = ModeloEnMano(enMano);
  // An NW clock searching personnel keeps its events, as in a session.
  if (!TomaEventos(modelo, Val(LeerReloj(c.e.config.ConfiguracionArchivo[reloj]).cacheo)))
    return Con(false, TextoAvisoEnvio(AvisoEnvio::EventosNwConCacheo, archivo, "", c.idioma));
  progreso.Mostrar(T(c)[kEnviandoEventos] + "\r\n" + Win1252DeUtf8(ruta.string()));
  // Events by commands go with ten attempts a command; into memory with the
  // link's own, as a card list.
  DestinoAccion destino(c, enMano,
                        GuardaEventosEnMemoria(modelo) ? OpcionesComando(c.e, reloj)
                                                       : OpcionesComando(c.e, reloj, kIntentosListaSerie),
                        progreso);
  const ResultadoEnvioEventos r =
      EnviarEventosAlReloj(*eventos, modelo, RitmoEventos::Ahora, destino, MarcaDelReloj(c, enMano));
  // A file with no event in it, or none an NW clock keeps in its table,
  // went as the clear alone: the clock has no events now.
  const ta::Propio vaciado = ListaVacia(*eventos) ? ta::Propio::EventosVaciados : ta::Propio::EventosSinTimbreUno;
  std::vector<AvisoInforme> avisos;
  if (r.tablaAbierta) avisos.push_back({AvisoEnvio::EventosTablaAbierta, archivo, ""});
  return AlTerminar(c, reloj, archivo,
                    {true, r.fin, r.eventos, r.aEnviar, SoloElVaciado(r.fin, r.aEnviar, vaciado), r.marca, identificado,
                     r.tablaAnterior},
                    destino, std::move(avisos));
}

}  // namespace vw
