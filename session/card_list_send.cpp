#include "session/card_list_send.h"

#include <system_error>

#include "config/clock_identification.h"
#include "config/clock_model.h"
#include "config/clock_options.h"
#include "core/display_message.h"
#include "link/clock_codec.h"
#include "link/identification.h"
#include "lists/card_list_file.h"
#include "lists/card_list_send.h"
#include "lists/message_assignments.h"
#include "platform/runtime.h"
#include "session/list_send_support.h"

namespace vw {

namespace {

// Text slots of the card-list and message steps.
constexpr int kEnviandoHabilitados = 542;
constexpr int kEnviandoSuspendidos = 545;
constexpr int kProgramacionMensajes = 552;
constexpr int kAsignacionMensajes = 553;
constexpr int kYaTransferido = 1340;
constexpr int kMensaje = 390;
constexpr int kSeccionMensajes = 1102;  // "[Mensajes]", where the settings file keeps them

// The list file when it exists. An empty one (ListaVacia) is deleted and
// gives nothing. Unreadable: a warning, nothing sent.
std::optional<ArchivoLista> AbrirLista(DialogoReloj& d, const std::string& nombre) {
  const auto ruta = ArchivoDeLista(d, nombre);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(ruta, ec)) return std::nullopt;
  auto lista = LeerArchivoLista(ruta);
  if (!lista) {
    Avisar(d, NotaReloj(d, Nota::ListaIlegible, false, nombre));
    return std::nullopt;
  }
  if (ListaVacia(*lista)) {
    std::filesystem::remove(ruta, ec);
    return std::nullopt;
  }
  return lista;
}

void NotaEnvio(DialogoReloj& d, Nota clave, std::string dato = {}, std::string dato2 = {}) {
  d.resultado.envios.push_back(NotaReloj(d, clave, false, std::move(dato), std::move(dato2)));
}

void YaTransferido(DialogoReloj& d, const std::string& nombre) {
  d.cx.vista.Archivo(NombreMostrado(nombre) + d.t()[kYaTransferido]);
  d.resultado.pasosOmitidos.push_back(NotaReloj(d, Nota::ListaSinCambios, false, nombre));
  EsperaComunica(d, 2);
}

// Sends the list through the one card-list sender to a clock of `modelo`;
// false (ok False) when a command was not acknowledged, also false on an
// abort. A file none of whose lines can go sends nothing and is said.
bool EnviarTarjetas(DialogoReloj& d, const ArchivoLista& lista, const std::string& nombre, TipoLista tipo,
                    Modelo modelo) {
  auto& vista = d.cx.vista;
  vista.MostrarCaptura(true);
  vista.Progreso(0);
  vista.Archivo(NombreMostrado(nombre));
  vista.Estado(d.t()[tipo == TipoLista::Habilitados ? kEnviandoHabilitados : kEnviandoSuspendidos]);
  vista.MostrarEnvio(true);
  ResultadoEnvioLista r;
  bool cambio = false;  // what the clock held may have changed
  {
    DestinoDialogo destino(d, nombre, DestinoDialogo::Indicador::PorEnviados, 18);
    r = EnviarListaAlReloj(lista, tipo, modelo, d.s().DigitosTarjeta, destino, MarcaDelReloj(d));
    cambio = destino.PudoCambiarReloj();
  }
  AvisarMarca(d, r.marca, nombre);
  if (const auto anteriores = AvisoAnteriores(r))
    Avisar(d, NotaReloj(d, NotaDeAviso(*anteriores), false, nombre, std::to_string(r.anteriores)));
  switch (r.fin) {
    case FinEnvioLista::Abortada: return false;
    case FinEnvioLista::SinAcuse:
      FallarEnvioCortado(d, false, nombre, r.tarjetas, r.aEnviar, cambio);
      return false;
    case FinEnvioLista::NadaEnviable:
      // Nothing reached the clock: it keeps its list, and a mark of an
      // earlier send cut short stays.
      vista.MostrarEnvio(false);
      Avisar(d, NotaReloj(d, Nota::ListaNadaEnviable, false, nombre));
      return true;
    case FinEnvioLista::Enviada: break;
  }
  vista.MostrarEnvio(false);
  if (r.sobrantes > 0) {
    const int capacidad = Rasgos(modelo).capacidadTarjetas;
    Avisar(d, NotaReloj(d, Nota::ListaRecortada, false, nombre, std::to_string(capacidad)));
  }
  NotaEnvio(d, Nota::TarjetasEnviadas, nombre, std::to_string(r.tarjetas));
  return true;
}

// The card list of every model but NW, to a clock of `modelo`; false when
// the step ends here.
bool ListaPorComandos(DialogoReloj& d, Modelo modelo) {
  const std::string nombre = d.s().ArchivoExcepciones;
  if (nombre.empty()) return true;
  const auto ruta = ArchivoDeLista(d, nombre);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(ruta, ec)) return true;
  // Behind a module every list counts as changed.
  if (d.EsModulo()) d.FechaUltimoBorrado = FechaHora{};
  if (!DebeEnviarse(d, OpcionExcepcionesSiModificadas, FechaArchivo(ruta), EnvioLista::Tarjetas)) {
    YaTransferido(d, nombre);
    return true;
  }
  const auto lista = AbrirLista(d, nombre);
  if (!lista) return true;
  // A list whose name says neither suspended nor enabled has no command to
  // clear it nor a card prefix: it is not sent.
  const auto tipo = TipoListaEnviable(nombre);
  if (!tipo) {
    Avisar(d, NotaReloj(d, Nota::ListaTipoDesconocido, false, nombre));
    return true;
  }
  if (d.s().DigitosTarjeta == 0) d.s().DigitosTarjeta = 5;
  d.intentosSerie = kIntentosListaSerie;
  return EnviarTarjetas(d, *lista, nombre, *tipo, modelo);
}

// The enabled list of an NW clock, into its memory.
void ListaEnMemoria(DialogoReloj& d) {
  const std::string nombre = d.s().ArchivoExcepciones;
  if (nombre.empty()) return;
  const auto lista = AbrirLista(d, nombre);
  if (!lista) return;
  d.cx.vista.MostrarCaptura(true);
  const Modelo modelo = d.s().ModeloReloj;
  const auto tipo = TipoListaEnviable(nombre);
  if (!tipo || !TomaLista(modelo, *tipo)) {
    d.resultado.pasosOmitidos.push_back(NotaReloj(d, Nota::ListaNoAdmitida, false, nombre));
    return;
  }
  EnviarTarjetas(d, *lista, nombre, *tipo, modelo);
}

// The display-message loop shared with LimpiarMensajes: false on an abort,
// `todos` false when a message was not acknowledged.
bool BucleMensajes(DialogoReloj& d, bool& todos) {
  auto& mensajes = d.e().ajustes.MensajesReloj;
  todos = true;
  for (int i = 1; i <= 15; ++i) {
    PausaSiempre(d, 0.5);
    std::string m = mensajes[i];
    if (static_cast<int>(Trim(m).size()) < kLargoMensajeReloj) {
      m = CentrarMensaje(m);
      mensajes.Fijar(i, m);
    }
    d.cx.vista.Archivo(d.t()[kMensaje] + std::to_string(i) + ":" + m);
    if (!Enviar(d, d.t()[1103] + Cero(i, 2) + m)) todos = false;
    d.cx.vista.Progreso(Porcentaje(i, 15));
    if (Abortado(d)) return false;
    d.cx.vista.PasanDatos(i, 5, 2);
  }
  // The messages' answers never stop the session.
  d.RespuestaOk = true;
  return true;
}

void Asignaciones(DialogoReloj& d) {
  auto& vista = d.cx.vista;
  vista.Estado(d.t()[kAsignacionMensajes]);
  vista.Archivo(kArchivoAsignaciones);
  const Entorno& entorno = d.e().entorno;
  const auto archivo = LeerArchivoAsignaciones(entorno);
  if (!archivo) {
    Avisar(d, NotaReloj(d, Nota::ListaIlegible, false, kArchivoAsignaciones));
    return;
  }
  vista.Progreso(0);
  EsperaComunica(d, 1);
  int64_t bytes = 0;
  int enviadas = 0;
  bool todas = true;
  MarcarEnvio(d, EnvioLista::Asignaciones, kArchivoAsignaciones, true);
  LineasOmitidas omitidas(d, kArchivoAsignaciones);
  size_t numero = 0;
  for (const AsignacionMensaje& a : archivo->lineas) {
    if (Abortado(d)) return;
    const FechaHora hoy = entorno.tiempo.Ahora();
    bytes += static_cast<int64_t>(a.linea.size()) + 2;
    if (omitidas.Aceptar(a.defecto, ++numero) && a.Vigente(NumeroDia(hoy.anio, hoy.mes, hoy.dia))) {
      if (Enviar(d, ComandoAsignacion(a, d.s().DigitosTarjeta))) ++enviadas;
      else todas = false;
    }
    vista.Progreso(Porcentaje(bytes, archivo->largo));
    vista.PasanDatos(bytes, 65, 2);
    EsperaComunica(d, 0.1);
  }
  d.RespuestaOk = true;
  if (todas) MarcarEnvio(d, EnvioLista::Asignaciones, kArchivoAsignaciones, false);
  else Avisar(d, NotaReloj(d, Nota::AsignacionesSinAcuse, true));
  NotaEnvio(d, Nota::AsignacionesEnviadas, std::to_string(enviadas));
}

void Mensajes(DialogoReloj& d, Modelo modelo) {
  if (Abortado(d) || !Rasgos(modelo).mensajes) return;
  auto& vista = d.cx.vista;
  const Entorno& entorno = d.e().entorno;
  if (DebeEnviarse(d, OpcionMensajesSiModificados, d.e().ajustes.FechaMensajes, EnvioLista::Mensajes)) {
    vista.Estado(d.t()[kProgramacionMensajes]);
    vista.Progreso(0);
    EsperaComunica(d, 1);
    vista.MostrarEnvio(true);
    MarcarEnvio(d, EnvioLista::Mensajes, d.t()[kSeccionMensajes], true);
    bool todos = true;
    if (!BucleMensajes(d, todos)) return;
    if (todos) {
      MarcarEnvio(d, EnvioLista::Mensajes, d.t()[kSeccionMensajes], false);
      NotaEnvio(d, Nota::MensajesEnviados);
    } else {
      Avisar(d, NotaReloj(d, Nota::MensajesSinAcuse, true));
    }
    vista.MostrarEnvio(false);
    EsperaComunica(d, 0.5);
  }
  const auto ruta = entorno.Archivo(kArchivoAsignaciones);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(ruta, ec)) return;
  if (DebeEnviarse(d, OpcionMensajesSiModificados, FechaArchivo(ruta), EnvioLista::Asignaciones))
    Asignaciones(d);
}

}  // namespace

std::string ComandoAsignacion(const AsignacionMensaje& a, int digitos) {
  return "LT" + Right(std::string(12, '0') + a.tarjeta, digitos) + Cero(a.mensaje, 2);
}

// The clock is asked who it is again, and its list takes the model and the
// digits the connection's rule gives its identification, as "Enviar ahora"
// takes them (config/clock_identification.h): the dialogue's own rule takes
// some clocks for others ("M5" for a PX, "BO" for a PX with ten digits) and
// halves the digits of a VORN that sends each punch in two records ("A7"
// to "AF"), which would send a list the clock keeps elsewhere, or cut to
// other cards. The rest of the dialogue keeps the model it decided. A clock
// that does not answer keeps the identification it gave at the opening;
// the commands that follow tell whether it still answers. Nothing when the
// operator abandoned the clock meanwhile.
std::optional<Modelo> ReconocerParaLista(DialogoReloj& d) {
  auto& s = d.s();
  std::string ident = s.IdentReloj.texto;
  if (!d.EsModulo()) {
    if (Abortado(d)) return std::nullopt;
    const Identificacion id = IdentificarEquipo(d.e(), d.indice, CancelacionDialogo(d));
    d.ultimo = id.resultado;
    if (Abortado(d)) return std::nullopt;
    if (id.okA) ident = id.ident.texto;
  }
  const ModeloDecidido m = ModeloParaLista(ident, s.ModeloReloj, s.DigitosTarjeta);
  s.DigitosTarjeta = m.digitos;
  return m.modelo;
}

void EnvioEcepciones(DialogoReloj& d) {
  d.s().ArchivoExcepciones = Trim(d.s().ArchivoExcepciones);
  if (GuardaListaEnMemoria(d.s().ModeloReloj)) {
    ListaEnMemoria(d);
  } else if (const auto modelo = ReconocerParaLista(d)) {
    if (ListaPorComandos(d, *modelo)) Mensajes(d, *modelo);
  }
  FinPaso(d);
}

void LimpiarMensajes(DialogoReloj& d) {
  EsperaComunica(d, 1);
  bool todos = true;
  if (BucleMensajes(d, todos)) EsperaComunica(d, 0.5);
}

void CleanMensajes(const Entorno& entorno) { QuitarAsignacionesVencidas(entorno, entorno.tiempo.Ahora()); }

}  // namespace vw
