#include "session/card_list_send.h"

#include <algorithm>
#include <system_error>

#include "config/clock_identification.h"
#include "config/clock_model.h"
#include "config/clock_options.h"
#include "core/display_message.h"
#include "link/identification.h"
#include "link/memory.h"
#include "lists/card_list_file.h"
#include "lists/message_assignments.h"
#include "platform/cp1252.h"
#include "platform/runtime.h"
#include "platform/text_file.h"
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

enum class TipoEnvio { Habilitados, Suspendidos, Otro };

TipoEnvio TipoDeNombre(std::string_view nombre) {
  const std::string fin = UCase(Right(nombre, 4));
  if (fin == ".HAB") return TipoEnvio::Habilitados;
  if (fin == ".SUS") return TipoEnvio::Suspendidos;
  return TipoEnvio::Otro;
}

std::string Ceros(std::string_view tarjeta, int ancho) { return Right(std::string(12, '0') + std::string(tarjeta), ancho); }

// The card field of a card line after `prefijo`.
std::string CampoTarjeta(const std::string& prefijo, std::string_view linea, const RasgosModelo& r,
                         int digitos) {
  const std::string t = Trim(linea);
  if (prefijo.rfind("X+T2", 0) == 0 || prefijo.rfind("X+T3", 0) == 0) return Right(std::string(10, '0') + t, 10);
  return Ceros(t, r.digitosHabilitados != 0 ? r.digitosHabilitados : digitos);
}

// The NW enabled list: a 4-byte entry per card from address 0, as many as
// the model holds, closed by FFFFFFFF.
std::string EscrituraNw(int64_t direccion, std::string_view linea) {
  const uint64_t v = static_cast<uint64_t>(std::max(0.0, Val(Trim(linea))));
  return "W" + DireccionHex16(direccion) + Right("00000000" + Hex(static_cast<int64_t>(v & 0xFFFFFFFFu)), 8);
}

struct ComandosTarjetas {
  std::string borrar;       // the clear command (non-NW)
  std::string prefijo;      // card prefix before any header
  int estado = 0;           // status text slot
};

ComandosTarjetas Comandos(TipoEnvio tipo, const RasgosModelo& r) {
  switch (tipo) {
    case TipoEnvio::Habilitados: return {std::string(r.borrarHabilitados), "5", kEnviandoHabilitados};
    case TipoEnvio::Suspendidos: return {"3", "4", kEnviandoSuspendidos};
    case TipoEnvio::Otro: break;
  }
  return {};
}

// The nominal command of a card line; updates the prefix on a header.
std::optional<std::string> ComandoDeLinea(const std::string& linea, std::string& prefijo,
                                          const RasgosModelo& r, int digitos) {
  if (!linea.empty() && linea[0] == 'T') {
    prefijo = "X+" + linea;
    return std::nullopt;
  }
  if (!r.prefijoTarjeta.empty()) prefijo = std::string(r.prefijoTarjeta);
  return prefijo + CampoTarjeta(prefijo, linea, r, digitos);
}

}  // namespace

namespace {

struct ArchivoLista {
  std::filesystem::path ruta;
  std::vector<std::string> lineas;
  int64_t largo = 0;
};

// The list file when it exists; a file of length 0 is deleted and gives
// nothing. Unreadable: a warning, nothing sent.
std::optional<ArchivoLista> AbrirLista(DialogoReloj& d, const std::string& nombre, Nota ilegible) {
  ArchivoLista a;
  a.ruta = ArchivoDeLista(d, nombre);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(a.ruta, ec)) return std::nullopt;
  a.largo = static_cast<int64_t>(std::filesystem::file_size(a.ruta, ec));
  if (ec) return std::nullopt;
  if (a.largo == 0) {
    std::filesystem::remove(a.ruta, ec);
    return std::nullopt;
  }
  auto lineas = LeerLineas(a.ruta);
  if (!lineas) {
    Avisar(d, NotaReloj(d, ilegible, false, nombre));
    return std::nullopt;
  }
  a.lineas = std::move(*lineas);
  return a;
}

void NotaEnvio(DialogoReloj& d, Nota clave, std::string dato = {}, std::string dato2 = {}) {
  d.resultado.envios.push_back(NotaReloj(d, clave, false, std::move(dato), std::move(dato2)));
}

void YaTransferido(DialogoReloj& d, const std::string& nombre) {
  d.cx.vista.Archivo(NombreMostrado(nombre) + d.t()[kYaTransferido]);
  d.resultado.pasosOmitidos.push_back(NotaReloj(d, Nota::ListaSinCambios, false, nombre));
  EsperaComunica(d, 2);
}

// Sends the card commands after the clear one; false (ok False) when one
// was not acknowledged; also false on an abort.
bool EnviarTarjetas(DialogoReloj& d, const ArchivoLista& a, const std::string& nombre) {
  auto& vista = d.cx.vista;
  const Modelo modelo = d.s().ModeloReloj;
  const RasgosModelo& r = Rasgos(modelo);
  const ComandosTarjetas t = Comandos(TipoDeNombre(nombre), r);
  vista.Estado(d.t()[t.estado]);
  d.s().IntentosComando = 10;
  EsperaComunica(d, 1);
  if (Abortado(d)) return false;
  if (!Enviar(d, t.borrar)) {
    Fallar(d, NotaReloj(d, Nota::TarjetasRechazadas, true, nombre));
    return false;
  }
  vista.MostrarEnvio(true);
  std::string prefijo = t.prefijo;
  int64_t bytes = 0;
  int64_t tarjetas = 0;
  const bool pausar = a.largo < 100;
  LineasOmitidas omitidas(d, nombre);
  // The cards under a header that cannot be read would go to another table.
  bool bajoEncabezadoIlegible = false;
  size_t numero = 0;
  for (const auto& linea : a.lineas) {
    ++numero;
    bytes += static_cast<int64_t>(linea.size()) + 2;
    vista.Progreso(Porcentaje(bytes, a.largo));
    const DefectoLinea defecto = DefectoLineaLista(linea);
    if (EsEncabezadoTabla(linea)) bajoEncabezadoIlegible = defecto != DefectoLinea::Ninguno;
    if ((bajoEncabezadoIlegible && !EsEncabezadoTabla(linea)) || !omitidas.Aceptar(defecto, numero)) {
      vista.PasanDatos(tarjetas, 18, 2);
      continue;
    }
    if (auto cmd = ComandoDeLinea(linea, prefijo, r, d.s().DigitosTarjeta)) {
      if (Abortado(d)) return false;
      if (!Enviar(d, *cmd)) {
        Fallar(d, NotaReloj(d, Nota::TarjetasRechazadas, true, nombre));
        return false;
      }
      if (pausar) EsperaComunica(d, 0.2);
      ++tarjetas;
    }
    vista.PasanDatos(tarjetas, 18, 2);
  }
  vista.MostrarEnvio(false);
  if (!r.cierreLista.empty() && !Enviar(d, std::string(r.cierreLista))) {
    Fallar(d, NotaReloj(d, Nota::TarjetasRechazadas, true, nombre));
    return false;
  }
  NotaEnvio(d, Nota::TarjetasEnviadas, nombre, std::to_string(tarjetas));
  return true;
}

// The card list of every model but NW; false when the step ends here.
bool ListaPorComandos(DialogoReloj& d) {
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
  const auto a = AbrirLista(d, nombre, Nota::ListaIlegible);
  if (!a) return true;
  // A list whose name says neither suspended nor enabled has no command to
  // clear it nor a card prefix: it is not sent.
  if (TipoDeNombre(nombre) == TipoEnvio::Otro) {
    Avisar(d, NotaReloj(d, Nota::ListaTipoDesconocido, false, nombre));
    return true;
  }
  if (d.s().DigitosTarjeta == 0) d.s().DigitosTarjeta = 5;
  d.cx.vista.MostrarCaptura(true);
  d.cx.vista.Progreso(0);
  d.cx.vista.Archivo(NombreMostrado(nombre));
  MarcarEnvio(d, EnvioLista::Tarjetas, nombre, true);
  if (!EnviarTarjetas(d, *a, nombre)) return false;
  MarcarEnvio(d, EnvioLista::Tarjetas, nombre, false);
  return true;
}

void ListaEnMemoria(DialogoReloj& d) {
  const std::string nombre = d.s().ArchivoExcepciones;
  if (nombre.empty()) return;
  const auto a = AbrirLista(d, nombre, Nota::ListaIlegible);
  if (!a) return;
  auto& vista = d.cx.vista;
  vista.MostrarCaptura(true);
  if (TipoDeNombre(nombre) != TipoEnvio::Habilitados) return;
  vista.Progreso(0);
  vista.Archivo(NombreMostrado(nombre));
  vista.Estado(d.t()[kEnviandoHabilitados]);
  vista.MostrarEnvio(true);
  const int capacidad = Rasgos(d.s().ModeloReloj).capacidadTarjetas;
  int64_t direccion = 0;
  int64_t bytes = 0;
  int contadas = 0;
  const bool pausar = a->largo < 100;
  LineasOmitidas omitidas(d, nombre);
  size_t numero = 0;
  for (const auto& linea : a->lineas) {
    if (Abortado(d)) return;
    // The list holds no tables: a header is no card either.
    const DefectoLinea defecto = EsEncabezadoTabla(linea) ? DefectoLinea::NoEsTarjeta : DefectoLineaLista(linea);
    if (!omitidas.Aceptar(defecto, ++numero)) continue;
    ++contadas;
    if (contadas > capacidad) continue;
    bytes += static_cast<int64_t>(linea.size()) + 2;
    vista.Progreso(Porcentaje(bytes, a->largo));
    if (!Enviar(d, EscrituraNw(direccion, linea))) {
      Fallar(d, NotaReloj(d, Nota::TarjetasRechazadas, true, nombre));
      return;
    }
    direccion += 4;
    if (pausar) EsperaComunica(d, 0.2);
    vista.PasanDatos(contadas, 18, 2);
  }
  vista.MostrarEnvio(false);
  Enviar(d, "W" + DireccionHex16(direccion) + d.t()[554]);
  if (contadas > capacidad)
    Avisar(d, NotaReloj(d, Nota::ListaRecortada, false, nombre, std::to_string(capacidad)));
  NotaEnvio(d, Nota::TarjetasEnviadas, nombre, std::to_string(direccion / 4));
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

void Asignaciones(DialogoReloj& d, const std::filesystem::path& ruta) {
  auto& vista = d.cx.vista;
  vista.Estado(d.t()[kAsignacionMensajes]);
  vista.Archivo(kArchivoAsignaciones);
  const auto lineas = LeerLineas(ruta);
  if (!lineas) {
    Avisar(d, NotaReloj(d, Nota::ListaIlegible, false, kArchivoAsignaciones));
    return;
  }
  std::error_code ec;
  const int64_t largo = static_cast<int64_t>(std::filesystem::file_size(ruta, ec));
  vista.Progreso(0);
  EsperaComunica(d, 1);
  int64_t bytes = 0;
  int enviadas = 0;
  bool todas = true;
  const Entorno& entorno = d.e().entorno;
  MarcarEnvio(d, EnvioLista::Asignaciones, kArchivoAsignaciones, true);
  LineasOmitidas omitidas(d, kArchivoAsignaciones);
  size_t numero = 0;
  for (const auto& linea : *lineas) {
    if (Abortado(d)) return;
    const FechaHora hoy = entorno.tiempo.Ahora();
    const int64_t dia = NumeroDia(hoy.anio, hoy.mes, hoy.dia);
    bytes += static_cast<int64_t>(linea.size()) + 2;
    const auto desde = LeerFecha(Mid(linea, 11, 10));
    const auto hasta = LeerFecha(Mid(linea, 21, 10));
    if (omitidas.Aceptar(DefectoLineaAsignacion(linea), ++numero) &&
        NumeroDia(desde->anio, desde->mes, desde->dia) <= dia && dia <= NumeroDia(hasta->anio, hasta->mes, hasta->dia)) {
      if (Enviar(d, ComandoAsignacion(linea, d.s().DigitosTarjeta))) ++enviadas;
      else todas = false;
    }
    vista.Progreso(Porcentaje(bytes, largo));
    vista.PasanDatos(bytes, 65, 2);
    EsperaComunica(d, 0.1);
  }
  d.RespuestaOk = true;
  if (todas) MarcarEnvio(d, EnvioLista::Asignaciones, kArchivoAsignaciones, false);
  else Avisar(d, NotaReloj(d, Nota::AsignacionesSinAcuse, true));
  NotaEnvio(d, Nota::AsignacionesEnviadas, std::to_string(enviadas));
}

void Mensajes(DialogoReloj& d) {
  if (Abortado(d) || !Rasgos(d.s().ModeloReloj).mensajes) return;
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
    Asignaciones(d, ruta);
}

}  // namespace

std::string ComandoAsignacion(std::string_view linea, int digitos) {
  std::string tarjeta = Mid(linea, 1, 10);
  std::erase(tarjeta, ' ');
  return "LT" + Right(std::string(12, '0') + tarjeta, digitos) + Cero(NumeroDeAsignacion(linea), 2);
}

// The clock is asked who it is again, and its cards take the digits the
// connection's rule gives its identification. The dialogue's rule halves
// them for a VORN clock that sends each punch in two records ("A7" to
// "AF"): a card list or an assignment cut to that half would name other
// cards. The model stays the one the dialogue decided. A clock that does not
// answer keeps the identification it gave at the opening; the commands
// that follow tell whether it still answers. (An NW clock's list is a run
// of card values in its memory, whatever its digits: it is not asked.)
// False when the operator abandoned the clock meanwhile.
bool ReconocerParaLista(DialogoReloj& d) {
  auto& s = d.s();
  std::string ident = s.IdentReloj.texto;
  if (!d.EsModulo()) {
    if (Abortado(d)) return false;
    const Identificacion id = IdentificarEquipo(d.e(), d.indice, CancelacionDialogo(d));
    d.ultimo = id.resultado;
    if (Abortado(d)) return false;
    if (id.okA) ident = id.ident.texto;
  }
  s.DigitosTarjeta = DecidirModelo(ident, s.ModeloReloj, s.DigitosTarjeta).digitos;
  return true;
}

void EnvioEcepciones(DialogoReloj& d) {
  d.s().ArchivoExcepciones = Trim(d.s().ArchivoExcepciones);
  if (Rasgos(d.s().ModeloReloj).listaTarjetas == ListaTarjetas::HabilitadosEnMemoria) {
    ListaEnMemoria(d);
  } else if (ReconocerParaLista(d) && ListaPorComandos(d)) {
    Mensajes(d);
  }
  FinPaso(d);
}

void LimpiarMensajes(DialogoReloj& d) {
  EsperaComunica(d, 1);
  bool todos = true;
  if (BucleMensajes(d, todos)) EsperaComunica(d, 0.5);
}

void CleanMensajes(const Entorno& entorno) {
  const auto ruta = entorno.Archivo(kArchivoAsignaciones);
  const auto lineas = LeerLineas(ruta);
  if (!lineas) return;
  const FechaHora hoy = entorno.tiempo.Ahora();
  const int64_t dia = NumeroDia(hoy.anio, hoy.mes, hoy.dia);
  std::vector<std::string> quedan;
  for (const auto& l : *lineas) {
    const auto hasta = LeerFecha(Mid(l, 21, 10));
    // A line whose last day cannot be read is kept: nothing says it ended.
    if (!hasta || NumeroDia(hasta->anio, hasta->mes, hasta->dia) >= dia) quedan.push_back(l);
  }
  if (quedan.size() == lineas->size()) return;
  std::error_code ec;
  if (quedan.empty()) {
    std::filesystem::remove(ruta, ec);
    return;
  }
  EscribirLineas(ruta, quedan);
}

}  // namespace vw
