#include "session/clock_dialogue.h"

#include <span>

#include "config/clock_options.h"
#include "config/clocks_file.h"
#include "link/command_engine.h"
#include "link/line_control.h"
#include "link/connection.h"
#include "link/identification.h"
#include "link/link_support.h"
#include "link/memory.h"
#include "link/model.h"
#include "link/model_rules.h"
#include "platform/log_text.h"
#include "platform/runtime.h"
#include "session/session_texts.h"
#include "session/access_schedules_send.h"
#include "session/canteen_menus_send.h"
#include "session/card_list_send.h"
#include "session/clock_values_check.h"
#include "session/clock_state.h"
#include "session/employees_send.h"
#include "session/events_send.h"
#include "session/erase_and_settings.h"
#include "session/memory_fault.h"
#include "session/punch_download.h"
#include "session/unerased_notes.h"
#include "punches/record_decoders.h"

namespace vw {

FechaHora FechaDeUltimoBorrado(std::string_view t, int anioPc) {
  const int64_t mes = static_cast<int64_t>(Val(Mid(t, 1, 2)));
  const int64_t dia = static_cast<int64_t>(Val(Mid(t, 3, 2)));
  const int64_t hora = static_cast<int64_t>(Val(Mid(t, 5, 2)));
  const int64_t minuto = static_cast<int64_t>(Val(Mid(t, 7, 2)));
  const int64_t anio = anioPc + (mes >= 1 ? (mes - 1) / 12 : -((12 - mes) / 12));
  const int64_t m = ((mes - 1) % 12 + 12) % 12 + 1;
  const int64_t numero = NumeroDia(static_cast<int>(anio), static_cast<int>(m), 1) + dia - 1;
  return FechaHoraDeSegundos(numero * 86400 + hora * 3600 + minuto * 60);
}

namespace {

// False when the clock's own record refuses it: nothing goes to the clock.
bool Conexion(DialogoReloj& d) {
  auto& s = d.s();
  auto& vista = d.cx.vista;
  Enlace& e = d.e();
  vista.Estado(d.t()[texto_sesion::BuscandoDatos]);
  const FechaHora ahora = e.entorno.tiempo.Ahora();
  d.m().FechaHoraComunicacion = Format(ahora, "mm/dd/yyyy") + Format(ahora, "hh:mm:ss");
  d.resultado.variables = static_cast<const VariablesEquipo&>(s);
  d.resultado.serie = s.SerieReloj;
  d.resultado.puerto = s.PuertoReloj;
  d.resultado.velocidad = s.VelocidadReloj;
  d.resultado.ubicacion = s.UbicacionReloj;
  vista.DatosReloj(s.SerieReloj, s.PuertoReloj, s.VelocidadReloj, !EsRelojDeRed(e, d.indice),
                   s.UbicacionReloj);
  if (!OpcionesLegibles(d)) return false;
  vista.Estado(d.t()[texto_sesion::ConectandoConReloj]);
  // The settings hold the network's acknowledgement wait, which the link
  // keeps fixed: a session that talks to a network clock sets it so, and
  // the settings file then says what the line does.
  if (EsRelojDeRed(e, d.indice)) e.ajustes.RTimerIP = kEsperaAcuseRedSegundos;
  Anotar(d, ConectarEquipo(e, d.indice, d.cx.cancelar));
  TomarConexion(d);
  if (d.RespuestaOk) d.ok = true;
  vista.Archivo("");
  vista.Estado("");
  return true;
}

// Why the connection failed. A module holding a serial no clock has was
// not asked about when nobody is there to answer: said so, with its serial.
NotaSesion NotaSinConexion(DialogoReloj& d) {
  if (d.abortado) return NotaReloj(d, Nota::Abandonado);
  if (d.ultimo.motivo == MotivoFallo::ModuloNoConfigurado && NadieResponde(d.e()))
    return NotaReloj(d, Nota::ModuloSinPreguntar, false, d.ultimo.datos);
  return NotaReloj(d, Nota::NoConecta, true);
}

void TomarOpciones(DialogoReloj& d) {
  RefrescarOpciones(d);
  if ((d.Opciones() & OpcionPonerEnHora) != 0 && !d.cx.sesion.OptConPc) {
    d.cx.sesion.OptConPc = true;
    d.cx.vista.PonerEnHoraMarcado();
  }
}

void IdentificacionFallida(DialogoReloj& d) {
  Fallar(d, NotaReloj(d, Nota::SinIdentificacion, true));
  d.identificacionFallida = true;
  d.cx.vista.Archivo("");
  d.cx.vista.MostrarPanelReloj(false);
}

void SeguirSerie(ListaFija<500>& lista, const std::string& anterior, const std::string& nueva) {
  for (int i = ListaFija<500>::kPrimero; i <= ListaFija<500>::kUltimo && !lista[i].empty(); ++i)
    if (lista[i] == anterior) lista.Fijar(i, nueva);
}

void AdoptarSerie(DialogoReloj& d) {
  auto& s = d.s();
  s.SerieReloj = s.IdentReloj.serie;
  if (InStr(d.resultado.serie, "_") == 0) return;
  // Every list that named the clock by its old serial follows: the presence
  // clocks here (written with the settings), the canteen clocks with the
  // clocks file below.
  SeguirSerie(d.e().ajustes.RelojesPresentismo, d.resultado.serie, s.SerieReloj);
  d.resultado.serie = s.SerieReloj;
  d.cx.vista.DatosReloj(s.SerieReloj, s.PuertoReloj, s.VelocidadReloj, !EsRelojDeRed(d.e(), d.indice),
                        s.UbicacionReloj);
  d.e().config.ConfiguracionArchivo[d.indice][campo::NumeroSerie] = s.SerieReloj;
  // The saved table alone is written: a clocks editor open meanwhile holds
  // its own copy, and takes the serial into it when the operator left that
  // record's serial alone.
  const ResultadoGrabacion g = GrabarConfiguracionesGuardadas(d.e().config);
  if (!g.Ok()) Avisar(d, NotaReloj(d, Nota::SerieNoGrabada, false, g.mensaje));
}

void LecturaNw(DialogoReloj& d) {
  auto& s = d.s();
  d.EstadoMemoria = MemoriaNwSana(s.IdentReloj) ? "0" : "2";
  d.m().FechaHoraReloj = s.IdentReloj.fechaHora;
  d.msHoraReloj = d.e().entorno.tiempo.Milisegundos();
  d.anilloNw = AnilloNwAbierto{};
  std::string hex;
  const bool leido = LeerBloqueDialogo(d, 0x1E00, hex);
  if (Abortado(d)) return;
  const BloqueAnillo b = LeerBloqueAnilloNw(hex);
  d.BloqueAnilloNW = leido ? hex : "";
  d.anilloNw.leido = leido && b.valido;
  d.anilloNw.fin = b.fin;
  d.anilloNw.transmision = b.transmision;
  d.anilloNw.anio = b.anio;
  d.anilloNw.mes = b.mes;
  d.AnioFichada = b.anio;
  d.MesFichada = b.mes;
  const int64_t total = d.anilloNw.leido ? BytesSegmentos(SegmentosAnilloNw(b.transmision, b.fin)) : 0;
  d.m().FichadasEnReloj = static_cast<double>(total) / 6.0;
  d.resultado.fichadasAnunciadas = d.m().FichadasEnReloj;
  d.cx.vista.Acumuladas(Right("    " + Trim(Str(d.m().FichadasEnReloj)), 4));
  // A failed read leaves the dialogue's result False, which would stop
  // every later step; the download itself refuses to go on without the
  // block.
  d.RespuestaOk = true;
}

// A VRN8 ("C" and anything but "0") is not asked for its status by the
// identification; the dialogue asks it, as it needs the punch count.
bool EstadoPorPedir(DialogoReloj& d) {
  const auto& s = d.s();
  return !d.EsModulo() && s.EstadoReloj.texto.empty() && PideEstadoElDialogo(s.IdentReloj, s.ModeloReloj);
}

// The status command to a clock whose identification did not ask it. A
// clock that does not answer gives no count: nothing is read from it and
// nothing erased, and the report and the failures log say why.
void PedirEstado(DialogoReloj& d) {
  auto& s = d.s();
  std::string respuesta;
  if (PedirDialogo(d, "B", kLargoIdentificacion, respuesta)) {
    s.EstadoReloj = LeerEstado(respuesta);
    return;
  }
  if (Abortado(d)) return;
  d.sinCuentaDeFichadas = true;
  Avisar(d, NotaReloj(d, Nota::SinCuentaDeFichadas, true));
  // The clock answers otherwise: the other steps still run.
  d.RespuestaOk = true;
}

void LecturaEstado(DialogoReloj& d) {
  auto& s = d.s();
  d.m().FechaHoraReloj = s.IdentReloj.fechaHora;
  d.msHoraReloj = d.e().entorno.tiempo.Milisegundos();
  if (EstadoPorPedir(d)) {
    PedirEstado(d);
    if (Abortado(d) || d.sinCuentaDeFichadas) return;
  }
  if (!s.EstadoOk) return IdentificacionFallida(d);
  // A count that is no number says nothing of what the clock holds: as
  // with a clock that gave none, nothing is read or erased, and the record
  // of punches saved from it stays.
  if (!s.EstadoReloj.cuentaLeida) {
    d.sinCuentaDeFichadas = true;
    Avisar(d, NotaReloj(d, Nota::CuentaNoNumerica, false, TextoDeLog(Mid(s.EstadoReloj.texto, 12, 4))));
  }
  d.EstadoMemoria = s.EstadoReloj.estadoMemoria;
  d.m().UltimoBorrado = s.EstadoReloj.ultimoBorrado;
  d.m().FichadasEnReloj = static_cast<double>(s.EstadoReloj.fichadas);
  d.resultado.fichadasAnunciadas = d.m().FichadasEnReloj;
  const double mostradas = d.TarjetaPartida ? Int(d.m().FichadasEnReloj / 2) : d.m().FichadasEnReloj;
  d.cx.vista.Acumuladas(Right("    " + Trim(Str(mostradas)), 4));
  d.FechaUltimoBorrado = FechaDeUltimoBorrado(d.m().UltimoBorrado, d.e().entorno.tiempo.Ahora().anio);
}

}  // namespace

void Inicializacion(DialogoReloj& d) {
  if (!d.ok) return;
  auto& s = d.s();
  auto& vista = d.cx.vista;
  Enlace& e = d.e();
  vista.MostrarCaptura(true);
  vista.Estado(d.t()[texto_sesion::Inicializacion]);
  d.m().FechaHoraReloj.clear();
  d.m().UltimoBorrado.clear();
  d.m().FichadasEnReloj = 0;
  d.EstadoMemoria.clear();
  if (!d.EsModulo()) {
    const Identificacion id = IdentificarEquipo(e, d.indice, d.cx.cancelar);
    s.IdentOk = id.okA;
    s.EstadoOk = id.okB;
    s.IdentReloj = id.ident;
    s.EstadoReloj = id.estado;
    Anotar(d, id.resultado);
    if (Abortado(d)) return;
    if (!s.IdentOk) return IdentificacionFallida(d);
    // The identification wrote the serial the clock reported into its saved
    // record: the dialogue's copy of the record follows.
    d.registro[campo::NumeroSerie] = s.IdentReloj.serie;
  }
  d.resultado.identificado = true;

  const ModeloDialogo m = ReglaModeloDialogo(s.IdentReloj.texto, s.ModeloReloj, s.DigitosTarjeta);
  if (m.refrescarPunteros) {
    std::string hex;
    LeerMemoriaDialogo(d, 0x900C, 4, hex);
    if (s.ParametrosEquipo.size() < 32) s.ParametrosEquipo.resize(32, ' ');
    if (hex.size() == 8) s.ParametrosEquipo.replace(24, 8, hex);
  }
  if (Rasgos(m.modelo).nw && !Rasgos(s.ModeloReloj).nw)
    AnotarModeloPorSerie(e.ajustes, d.guardado()[campo::NumeroSerie] + "=" +
                                        std::string(NombreModelo(m.modelo)));
  s.ModeloReloj = m.modelo;
  s.DigitosTarjeta = m.digitos;
  d.TarjetaPartida = m.tarjetaPartida;
  d.resultado.modelo = NombreModelo(m.modelo);
  // A fingerprint terminal's events need the fingerprint administration.
  if (Rasgos(m.modelo).lectura == LecturaFichadas::EventosHuella && !d.cx.servicios.huellas) {
    Fallar(d, NotaReloj(d, Nota::RelojDeHuella));
    d.omitirEmergencia = true;
    vista.Estado(TextoNota(d, d.resultado.motivo));
    return;
  }
  if (!d.EsModulo()) AdoptarSerie(d);

  if (d.EsNw()) {
    LecturaNw(d);
    if (Abortado(d)) return;
  } else if (Rasgos(s.ModeloReloj).leeEstado) {
    LecturaEstado(d);
    if (Abortado(d) || d.identificacionFallida) return;
  }

  const std::string reloj = d.m().FechaHoraReloj;
  const FechaHora ahora = e.entorno.tiempo.Ahora();
  vista.Horas(Mid(reloj, 3, 2) + "/" + Mid(reloj, 1, 2) + "/" + Format(ahora, "yyyy") + "  " +
                  Mid(reloj, 5, 2) + ":" + Mid(reloj, 7, 2),
              Format(ahora, "dd/mm/yyyy  hh:mm"));
  EsperaComunica(d, 1);

  ManejarEstadoMemoria(d);
  vista.Estado("");
  vista.Archivo("");
  FinPaso(d);
}

namespace {

// One step position of the frame: its guard, then the end-of-step test.
class Marco {
 public:
  explicit Marco(DialogoReloj& d) : d_(d) {}

  bool Guarda() {
    if (d_.abortado || !d_.ok) return false;
    if (!d_.RespuestaOk) {
      if (!avisado_) {
        d_.resultado.pasosOmitidos.push_back(NotaReloj(d_, Nota::PasosSiguientes, true));
        avisado_ = true;
      }
      return false;
    }
    return true;
  }
  // False when the dialogue must go to its close.
  bool FinDePaso() {
    if (Abortado(d_)) return false;
    EsperaComunica(d_, 0.5);
    return true;
  }
  void Omitir(int64_t bit, Nota clave) {
    NotaSesion n = NotaReloj(d_, clave);
    n.bit = bit;
    d_.resultado.pasosOmitidos.push_back(std::move(n));
  }

 private:
  DialogoReloj& d_;
  bool avisado_ = false;
};

// One step of the dialogue, a row of the step tables below. A reached step
// runs when the frame's guard lets it, then the dialogue pauses before the
// next one.
struct PasoDialogo {
  // The operator's choice (SoloHacer) that runs it; 0: it runs whenever reached.
  int64_t bit = 0;
  // False: the step and its pause are passed by. Missing: always reached.
  bool (*tieneLugar)(DialogoReloj&) = nullptr;
  // Runs once the step is reached, chosen or not.
  void (*preparar)(DialogoReloj&) = nullptr;
  // Whether this clock takes the step; false: chosen or not, nothing is
  // sent and nothing is said. Missing: every clock takes it.
  bool (*admite)(DialogoReloj&) = nullptr;
  // The step. Missing: not part of this build; the result names it passed
  // over with `omitida`.
  void (*hacer)(DialogoReloj&) = nullptr;
  Nota omitida = Nota::Ninguna;
};

bool HayFichadasOBorradoForzado(DialogoReloj& d) { return d.m().FichadasEnReloj > 0 || d.ForzarBorrado; }
bool PonerEnHoraElegido(DialogoReloj& d) { return d.cx.sesion.OptConPc; }
bool AdmiteEventos(DialogoReloj& d) { return Rasgos(d.s().ModeloReloj).eventos; }
bool AdmiteMenues(DialogoReloj& d) {
  return Rasgos(d.s().ModeloReloj).comedor && (d.Opciones() & OpcionEquipoComedor) != 0;
}
bool AdmiteHorarios(DialogoReloj& d) { return Rasgos(d.s().ModeloReloj).horariosAcceso; }

// The capture and the list sends, in their order. The list sends are
// filled in here as they are built.
constexpr PasoDialogo kPasosCaptura[] = {
    {.bit = paso::Descarga, .hacer = DescargarFichadas},
    {.bit = paso::Borrado, .tieneLugar = HayFichadasOBorradoForzado, .hacer = BorrarFichadas},
    {.bit = paso::Tarjetas, .preparar = RefrescarOpciones, .hacer = EnvioEcepciones},
    {.bit = paso::Empleados, .hacer = PasoEmpleados},
    {.bit = paso::Eventos, .admite = AdmiteEventos, .hacer = EnviarEventos},
    {.bit = paso::Menues, .admite = AdmiteMenues, .hacer = EnviarMenues},
    {.bit = paso::Horarios, .admite = AdmiteHorarios, .hacer = PasoHorarios},
    {.hacer = LeerEstadoDelReloj},
};

// The settings sent once the capture panel is hidden.
constexpr PasoDialogo kPasosAjustes[] = {
    {.bit = paso::Cacheo, .hacer = EnviarCacheo},
    {.bit = paso::TiempoMinimo, .hacer = EnviarTiempoMinimo},
    {.tieneLugar = PonerEnHoraElegido, .hacer = PonerEnHora},
};

// Runs the steps of one table; false when the dialogue ends at the close.
bool Correr(DialogoReloj& d, Marco& marco, std::span<const PasoDialogo> pasos) {
  for (const PasoDialogo& p : pasos) {
    if (!marco.Guarda()) continue;
    if (p.tieneLugar && !p.tieneLugar(d)) continue;
    if (p.preparar) p.preparar(d);
    if ((p.bit == 0 || PasoElegido(d, p.bit)) && (!p.admite || p.admite(d))) {
      if (p.hacer) p.hacer(d);
      else marco.Omitir(p.bit, p.omitida);
    }
    if (!marco.FinDePaso()) return false;
  }
  return true;
}

// The steps in their order; false when the dialogue ends at the close. A
// cancel ends it after the step it came in: no erase follows, and punches
// read and saved stay in the clock, recorded as saved.
bool Pasos(DialogoReloj& d) {
  Marco marco(d);
  if (!Correr(d, marco, kPasosCaptura)) return false;
  d.cx.vista.MostrarCaptura(false);
  return Correr(d, marco, kPasosAjustes);
}

// What a clock abandoned after its punches were saved was left with: an
// erase not sent, one the clock acknowledged, or one whose own note tells
// (and nothing to erase).
Nota NotaDeAbandono(DialogoReloj& d) {
  if (!d.borradoEnviado && d.m().FichadasEnReloj > 0) return Nota::AbandonadoSinBorrar;
  return d.resultado.borrado ? Nota::AbandonadoTrasBorrado : Nota::AbandonadoTrasGuardar;
}

void Cerrar(DialogoReloj& d) {
  auto& s = d.e().estado;
  // The line is closed whatever happened; the operator's abort must not
  // keep it open.
  const ResultadoEnlace cierre = CerrarLinea(d.e(), d.indice);
  if (!cierre) MostrarFalloEnlace(d, cierre);
  s.RelojConectado = 0;
  d.cx.vista.MostrarCaptura(false);
  d.cx.vista.Repintar();
  // A clock's first backup of its own stays, also when it says what the one
  // an earlier version kept under the modules' address did.
  if (!d.RespaldoHeredado)
    CompararRespaldos(d.e().entorno, d.RespaldoNuevo, d.RespaldoAnterior, RangosDelReloj(d), d.t());
}

}  // namespace

ResultadoEquipo ComunicarConEquipo(ContextoSesion& cx, int indiceReloj) {
  ResultadoEquipo r;
  r.indice = indiceReloj;
  if (!TablaRelojes::IndiceValido(indiceReloj)) {
    r.motivo.clave = Nota::RegistroFueraDeTabla;
    return r;
  }
  Enlace& e = cx.enlace;
  auto& s = e.estado;
  e.config.RelojActual = indiceReloj;
  DialogoReloj d(cx, r, indiceReloj);

  cx.vista.Repintar();
  // What the link knows of the clock identified last starts afresh; the
  // dialogue keeps its own clock (DialogoReloj::equipo).
  s.IdentReloj = {};
  s.EstadoReloj = {};
  s.IdentOk = false;
  s.EstadoOk = false;
  cx.vista.MostrarPanelReloj(true);
  s.DireccionModulo.clear();
  cx.vista.Titulo(d.guardado()[campo::Ubicacion]);

  const bool admitido = Conexion(d);
  r.conectado = d.ok;
  if (!admitido) {
    // No line was opened: there is none to close.
    cx.vista.MostrarPanelReloj(false);
  } else if (!d.RespuestaOk || d.abortado) {
    Fallar(d, NotaSinConexion(d));
    Cerrar(d);
  } else {
    TomarOpciones(d);
    const RelojSinBorrar suyo = d.SinBorrar();
    const NombresRespaldo n = NombrarRespaldos(e.entorno, SerieDelReloj(d.s()), ComunDeModulosPara(e.config, indiceReloj),
                                               DuenoDeRespaldos(e.config, indiceReloj, suyo));
    d.RespaldoNuevo = n.nuevo;
    d.RespaldoAnterior = n.anterior;
    d.RespaldosAnteriores = n.anteriores;
    d.RespaldoHeredado = n.heredado;
    d.RespaldoAjeno = n.ajeno;
    d.RespaldoAjenoComun = n.ajenoComun;
    // The frames now carry the clock's own address; a clock behind a
    // module is still known by DireccionModulo.
    s.ModoModulo = false;
    bool seguir = true;
    if (d.RespuestaOk && d.ok) {
      cx.vista.IniciarHoraReloj();
      Inicializacion(d);
      if (Abortado(d) || d.identificacionFallida) seguir = false;
      else EsperaComunica(d, 0.5);
    }
    if (seguir && Pasos(d) && !d.omitirEmergencia) Emergencia(d);
    Cerrar(d);
  }

  AvisarSueltosDescartados(d);
  const bool guardadas = d.abortado && d.descargaEjecutada && d.descargaSegura;
  if (d.abortado) {
    r.abortado = true;
    if (guardadas) Avisar(d, NotaReloj(d, NotaDeAbandono(d)));
    else Fallar(d, NotaReloj(d, Nota::Abandonado));
  }
  // A clock abandoned once its punches were safe was communicated: the
  // report says what was done and what was not.
  r.ok = d.ok && (!d.abortado || guardadas);
  if (r.ok) r.motivo = {};
  if (r.modelo.empty()) r.modelo = NombreModelo(d.s().ModeloReloj);
  r.miembros = d.m();
  return r;
}

}  // namespace vw
