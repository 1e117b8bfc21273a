#include "session/runner.h"

#include <algorithm>
#include <utility>

#include "core/logs.h"
#include "config/clocks_file.h"
#include "platform/program_folder.h"
#include "platform/runtime.h"
#include "punches/capture_safekeeping.h"
#include "punches/unerased_list.h"
#include "punches/unerased_migration.h"
#include "punches/unerased_module_carryover.h"
#include "punches/unerased_shared_serial.h"

namespace vw {
namespace {

constexpr int kTextoCL = 113;
constexpr int kTextoAbortadaPorOperador = 251;
constexpr int kTextoAguarde = 1301;
constexpr int kTextoPatronDiarios = 625;
constexpr int kTextoSeleccioneEquipos = 686;
constexpr int kTextoSinRelojes = 687;
constexpr int kTextoReintentar = 620;
constexpr int kTextoCancelar = 622;
constexpr int kTextoTerminar = 623;
constexpr int kTextoComenzar = 624;

constexpr char kOperacionSaleComunica[] = "SALECOMUNICA";
// The trace lines keep the wording (and the spelling) the trace log has
// always had, so that whoever reads it finds them.
constexpr char kTraceInicioSesion[] = "Incio sesi\xF3n de comunicaciones";
constexpr char kTraceInicioReloj[] = "Inicio comunicaci\xF3n con ";
constexpr char kTraceFinReloj[] = "Fin comunicaci\xF3n con ";
constexpr char kTraceSinComunicar[] = "Sesi\xF3n cancelada por el operador antes de comunicar con ";

// How long a session waits for another copy of the program to end its own
// session on the same folder before it gives up.
constexpr int64_t kEsperaSesionAjenaMs = 15 * 60 * 1000;
constexpr char kEsperandoSesionAjena[] =
    "Otra copia de VornWin est\xE1 comunicando en esta carpeta; se espera que termine.";
constexpr char kSinEsperarSesionAjena[] =
    "Sesi\xF3n de comunicaciones no realizada: otra copia de VornWin sigui\xF3 comunicando en esta "
    "carpeta durante 15 minutos.";

// Error number written to the error log when a report file cannot be written
// (the runtime's "path/file access error").
constexpr int kErrorArchivo = 75;

}  // namespace

bool ComunicacionLograda(const ResultadoEquipo& r, bool abandonado) {
  if (!r.ok) return false;
  // A clock the dialogue saw abandoned was communicated when its punches
  // were safe before the cancel (the report says what was left undone); one
  // only the runner saw abandoned stays failed.
  if (r.abortado ? !(r.descargaEjecutada && r.fichadasAseguradas) : abandonado) return false;
  // Punches read but not safe on disk: a failure the operator must see,
  // never "leídas: N". Punches safe in the lost-punch file because the
  // punch file could not be written are safe: the clock was communicated,
  // and the report and the failures log say where they are.
  if (r.descargaEjecutada && !r.fichadasAseguradas) return false;
  return true;
}

CorridaSesion::CorridaSesion(ContextoCorrida cx) : cx_(std::move(cx)) {}

CorridaSesion::~CorridaSesion() {
  // A window that goes away without ending its session still lets the
  // other copies communicate.
  if (cx_.comunicaciones.cerrojo != nullptr) cx_.comunicaciones.cerrojo->SoltarSesion();
}

void CorridaSesion::Temporizador(bool activo, int intervaloMs) { timer1_ = {activo, intervaloMs}; }

void CorridaSesion::Trace(const std::string& texto) {
  if (!GrabarTrace(cx_.entorno, texto)) AvisarLogNoEscrito(cx_.shell.logs, kArchivoTrace);
}

void CorridaSesion::AvisarMarcas() { cx_.vista.Marcas(marcas_); }

CorridaSesion::Carga CorridaSesion::Cargar(int segundosParaComenzar) {
  if (cx_.shell.OperacionActual == T()[kTextoCL]) return Carga::SoloTitulos;
  cx_.comunicaciones.ComunicacionEnCurso = true;
  AvisarAjustesCorregidos();
  if (!Trim(cx_.shell.ajustes.DirectorioACU).empty())
    NormalizarArchivosDiarios(ResolverNombre(cx_.entorno.carpeta, cx_.shell.ajustes.DirectorioACU),
                              T()[kTextoPatronDiarios]);
  // The clocks as the file holds them. An open clocks editor keeps what it
  // holds unapplied and lays this table under it.
  LeerConfiguraciones(cx_.relojes);
  // Before any clock's record is read: a record file of an earlier version
  // becomes the clocks' own files.
  MigrarSinBorrar(cx_.entorno);
  // The record earlier versions kept for every clock behind a module under
  // the modules' address is handed over before any of them reads its own.
  CerrarListaSinBorrar(RepartirSinBorrarDeModulos(cx_.entorno, cx_.relojes));
  // A record that cannot be told whose of the clocks that report one
  // serial leaves each of them a word to say at its next read.
  RepartirSinBorrarCompartidos(cx_.entorno, cx_.relojes);
  for (MiembrosReloj& m : cx_.sesion.relojes) m = MiembrosReloj{};
  lineas_ = LineasListaRelojes(cx_.relojes);
  marcas_.assign(lineas_.size(), false);
  intentados_.assign(lineas_.size(), false);
  AvisarMarcas();
  IntentoActual_ = 1;
  SegundosParaComenzar_ = segundosParaComenzar;
  fase_ = FaseCorrida::Cuenta;

  if (cx_.relojes.CantConfig == 0) {
    cx_.vista.MostrarEleccion(false);
    cx_.vista.Accionar(false, kTextoComenzar);
    Terminar();
    cx_.entorno.dialogos.MsgBox(T()[kTextoSinRelojes], Botones::Ok);
    return Carga::SinRelojes;
  }
  cx_.vista.MostrarEleccion(cx_.relojes.CantConfig != 1);
  cx_.vista.Accionar(true, kTextoComenzar);
  cx_.vista.Cancelar(kTextoCancelar);
  Temporizador(true, 100);
  cx_.vista.Repintar();
  return Carga::Lista;
}

void CorridaSesion::AvisarAjustesCorregidos() {
  const std::vector<AjusteCorregido> corregidos = std::exchange(cx_.shell.ajustes.ajustesCorregidos, {});
  const std::string cuando = Format(cx_.entorno.tiempo.Ahora(), "dd/MM/yyyy hh:mm");
  for (const AjusteCorregido& a : corregidos) {
    NotaSesion n;
    n.clave = Nota::AjusteFueraDeRango;
    n.dato = a.linea;
    n.dato2 = std::to_string(a.usado);
    if (cx_.AgregarFalla) cx_.AgregarFalla(cuando + " : " + TextoNota(n, cx_.shell.IdiomaActual));
    cx_.sesion.HuboFalla = true;
  }
}

std::string CorridaSesion::PrimeraActivacion(int grupo) {
  marcas_ = MarcasDeGrupo(cx_.relojes, grupo);
  marcas_.resize(lineas_.size(), false);
  AvisarMarcas();
  if (MaxIntentos() <= 0) MaxIntentos() = kIntentosPorDefecto;
  return Trim(Str(static_cast<int64_t>(MaxIntentos())));
}

void CorridaSesion::Tick() {
  Temporizador(false, timer1_.intervaloMs);
  if (fase_ == FaseCorrida::Cuenta) {
    if (SegundosParaComenzar_ > 0) {
      if (IntentoActual_ > MaxIntentos()) {
        cx_.vista.LimpiarPanel();
        cx_.vista.Estado("");
        Terminar();
        return;
      }
      --SegundosParaComenzar_;
      cx_.vista.Estado(TextoCuentaRegresiva(T(), IntentoActual_, SegundosParaComenzar_));
      if (IntentoActual_ > 1) cx_.vista.Accionar(true, kTextoReintentar);
      Temporizador(true, 1000);
      return;
    }
    if (!CerrojoDeSesion()) return;
    IniciarPasada();
  }
  if (fase_ != FaseCorrida::Pasada) return;

  // One clock a tick: the window gets its events between clocks, and a
  // closing asked for during a clock takes effect here, between two clocks.
  if (!cierrePendiente_) {
    int n = siguiente_;
    while (n <= cantidadPasada_ && !marcas_[static_cast<size_t>(n - 1)]) ++n;
    if (n > cantidadPasada_) {
      FinDePasada();
      return;
    }
    ComunicarReloj(n);
    siguiente_ = n + 1;
  }
  if (cierrePendiente_) {
    // The operator closed the window during the pass: what the pass did so
    // far goes to the history, and the session ends without retries and
    // without the end-of-session programs.
    AnotarNoComunicados();
    CerrarReporte();
    cx_.comunicador.OlvidarLinea();
    Terminar();
    return;
  }
  Temporizador(true, 0);
}

bool CorridaSesion::CerrojoDeSesion() {
  CerrojoCarpeta* cerrojo = cx_.comunicaciones.cerrojo;
  if (cerrojo == nullptr || cerrojo->TomarSesion()) {
    esperandoCerrojoDesde_.reset();
    return true;
  }
  const int64_t ahora = cx_.entorno.tiempo.Milisegundos();
  if (!esperandoCerrojoDesde_) {
    esperandoCerrojoDesde_ = ahora;
    Trace(kEsperandoSesionAjena);
  }
  if (ahora - *esperandoCerrojoDesde_ >= kEsperaSesionAjenaMs) {
    Trace(kSinEsperarSesionAjena);
    cx_.vista.Estado("");
    Terminar();
    return false;
  }
  cx_.vista.Estado(kEsperandoSesionAjena);
  Temporizador(true, 1000);
  return false;
}

void CorridaSesion::IniciarPasada() {
  fase_ = FaseCorrida::Pasada;
  cx_.vista.MostrarEleccion(false);
  cx_.vista.Accionar(false, IntentoActual_ > 1 ? kTextoReintentar : kTextoComenzar);
  // The report of the last pass stays whole in "Reportes.lst" until this
  // pass's first block replaces it.
  reporte_.clear();
  cantidadPasada_ = std::min<int>(cx_.relojes.CantConfig, static_cast<int>(marcas_.size()));
  // A single configured clock takes part in every pass, whatever its groups
  // and whatever an earlier pass did to its line.
  if (cx_.relojes.CantConfig == 1 && !marcas_.empty()) {
    marcas_[0] = true;
    AvisarMarcas();
  }
  cx_.dependientes.Ejecutar(Disparador::PrevioSesion);
  Trace(kTraceInicioSesion);
  siguiente_ = 1;
  pasadaConFalla_ = false;
}

void CorridaSesion::ComunicarReloj(int n) {
  VistaCorrida& v = cx_.vista;
  const std::string& linea = lineas_[static_cast<size_t>(n - 1)];
  v.ApagarHoraReloj();
  v.Cancelar(kTextoCancelar);
  Trace(kTraceInicioReloj + linea);
  cx_.relojes.RelojActual = n;
  relojDelPanel_ = n;
  v.Repintar();
  cx_.dependientes.Ejecutar(Disparador::PrevioCada);

  abandono_ = false;
  relojEnCurso_ = true;
  if (static_cast<size_t>(n - 1) < intentados_.size()) intentados_[static_cast<size_t>(n - 1)] = true;
  ComunicadorEquipo::Comunicacion c = cx_.comunicador.Comunicar(n);
  relojEnCurso_ = false;
  const bool abandonado = abandono_ || c.resultado.abortado;
  const bool ok = ComunicacionLograda(c.resultado, abandonado);

  DatosReporteReloj datos;
  datos.ComunicacionOk = ok;
  datos.respondio = !ok && c.resultado.identificado;
  datos.registrosLeidos = c.resultado.registrosLeidos;
  datos.archivoEscrito = c.resultado.fichadasAseguradas && !c.resultado.enPerdidas;
  datos.ningunaEscrita = c.resultado.ningunaEscrita;
  datos.IntentoActual = IntentoActual_;
  datos.miembros = c.resultado.miembros;
  datos.Address = c.resultado.serie;
  datos.Ubicacion = c.resultado.ubicacion;
  datos.Puerto = c.resultado.puerto;
  datos.Velocidad = c.resultado.velocidad;
  // A dialogue that stopped before it showed the clock still names it from
  // its record, so the report and the failures log say which clock failed.
  const ConfiguracionReloj& registro = cx_.relojes.ConfiguracionArchivo[n];
  if (Trim(datos.Address).empty()) datos.Address = registro[campo::NumeroSerie];
  if (Trim(datos.Ubicacion).empty()) datos.Ubicacion = registro[campo::Ubicacion];
  datos.archivos = c.archivos;
  datos.motivo = c.resultado.motivo;
  // A clock abandoned by the operator may come back without a reason.
  if (!ok && datos.motivo.empty() && abandonado) datos.motivo.clave = Nota::Abandonado;
  datos.omitidos = c.resultado.pasosOmitidos;
  datos.avisos = c.resultado.avisos;
  datos.envios = c.resultado.envios;
  datos.idioma = cx_.shell.IdiomaActual;
  v.Archivo(std::string(kArchivoReporte));
  const ResultadoBloque bloque = GenerarReporte(cx_.entorno, T(), datos, reporte_);
  if (!bloque.grabado) {
    GrabarError(cx_.entorno, "GenerarReporte", kErrorArchivo, std::string(kArchivoReporte));
    AvisarLogNoEscrito(cx_.shell.logs, kArchivoReporte);
  }
  if (bloque.falla) {
    if (cx_.AgregarFalla) cx_.AgregarFalla(*bloque.falla);
    cx_.sesion.HuboFalla = true;
  }
  for (const std::string& f : bloque.avisosFallas) {
    if (cx_.AgregarFalla) cx_.AgregarFalla(f);
    cx_.sesion.HuboFalla = true;
  }
  cx_.dependientes.Ejecutar(Disparador::PosteriorCada);

  v.Repintar();
  v.LimpiarPanel();
  v.Estado("");
  const size_t i = static_cast<size_t>(n - 1);
  if (abandonado) {
    // Not tried again in this session.
    cx_.comunicador.OlvidarLinea();
    marcas_[i] = false;
    if (!v.Minimizada()) cx_.entorno.tiempo.Dormir(500);
  }
  if (!ok) {
    cx_.comunicador.OlvidarLinea();
    pasadaConFalla_ = true;
  } else {
    marcas_[i] = false;
  }
  AvisarMarcas();
  Trace(kTraceFinReloj + linea);
}

void CorridaSesion::CerrarListaSinBorrar(bool comunRepartido) {
  std::vector<std::string> series;
  for (int i = 1; i <= cx_.relojes.CantConfig; ++i) {
    const std::string serie = Trim(cx_.relojes.ConfiguracionArchivo[i][campo::NumeroSerie]);
    // A clock whose serial is not known yet may be any of them.
    if (serie.empty() || serie.find('_') != std::string::npos) return;
    series.push_back(SerieCinco(serie));
  }
  if (!comunRepartido) series.emplace_back(kSerieSinBorrarModulos);
  // Nothing else: the records of clocks no longer configured stay, as a
  // clock taken out for a while may come back holding the punches they
  // speak of.
  if (!series.empty()) CerrarListaPerdida(cx_.entorno, series);
}

bool CorridaSesion::HayParaReintentar() const {
  if (cx_.relojes.CantConfig == 1) return true;
  return std::find(marcas_.begin(), marcas_.end(), true) != marcas_.end();
}

void CorridaSesion::FinDePasada() {
  VistaCorrida& v = cx_.vista;
  cx_.comunicador.DespuesDePasada();
  if (pasadaConFalla_) {
    ++IntentoActual_;
    // Clocks the operator abandoned are failures too, but are not retried:
    // with nothing left to retry the session ends as after the last pass.
    if (IntentoActual_ <= MaxIntentos() && HayParaReintentar()) {
      v.Accionar(true, kTextoReintentar);
      v.Cancelar(kTextoTerminar);
      cx_.comunicador.OlvidarLinea();
      SegundosParaComenzar_ = kSegundosReintento;
      fase_ = FaseCorrida::Cuenta;
      Temporizador(true, 1000);
      return;
    }
    CerrarReporte();
    Terminar();
    return;
  }
  v.LimpiarPanel();
  v.Estado("");
  v.OcultarCaptura();
  v.Cancelar(kTextoTerminar);
  CerrarReporte();
  if (OptVerReporte) {
    fase_ = FaseCorrida::Reporte;
    Temporizador(false, 0);
    v.MostrarReporte();
  } else {
    Terminar();
  }
  cx_.dependientes.Ejecutar(Disparador::PosteriorSesion);
}

void CorridaSesion::CerrarReporte() {
  const ReporteCerrado r = PasarReporteAHistoria(cx_.entorno, reporte_);
  if (r.texto) cx_.vista.TextoReporte(*r.texto);
  if (!r.historiaGrabada) {
    GrabarError(cx_.entorno, "CerrarReporte", kErrorArchivo, std::string(kArchivoHistoriaReportes));
    AvisarLogNoEscrito(cx_.shell.logs, kArchivoHistoriaReportes);
  }
  LimpiarReportesHis(cx_.entorno, T(), cx_.shell.ajustes.RetencionReportes, cx_.entorno.tiempo.Ahora());
}

void CorridaSesion::Terminar() {
  if (fase_ == FaseCorrida::Cerrada) return;
  fase_ = FaseCorrida::Cerrada;
  Temporizador(false, 0);
  cx_.comunicaciones.ComunicacionEnCurso = false;
  if (cx_.comunicaciones.cerrojo != nullptr) cx_.comunicaciones.cerrojo->SoltarSesion();
  cx_.shell.OperacionActual = kOperacionSaleComunica;
  cx_.planificador.CalcularProximaCaptura();
  if (cx_.sesion.HuboFalla) {
    cx_.sesion.HuboFalla = false;
    cx_.vista.MostrarFallas();
  }
  cx_.vista.Cerrar();
}

void CorridaSesion::SoloUno() {
  if (fase_ != FaseCorrida::Cuenta) return;
  std::fill(marcas_.begin(), marcas_.end(), false);
  AvisarMarcas();
  Temporizador(false, timer1_.intervaloMs);
  fase_ = FaseCorrida::Eligiendo;
  cx_.vista.MostrarLista(true);
  cx_.vista.MostrarEleccion(false);
  cx_.vista.Estado(T()[kTextoSeleccioneEquipos]);
}

void CorridaSesion::Todos() {
  if (fase_ != FaseCorrida::Cuenta && fase_ != FaseCorrida::Eligiendo) return;
  std::fill(marcas_.begin(), marcas_.end(), true);
  AvisarMarcas();
  cx_.vista.MostrarEleccion(false);
  SegundosParaComenzar_ = 1;
}

void CorridaSesion::Accionar() {
  if (fase_ != FaseCorrida::Cuenta && fase_ != FaseCorrida::Eligiendo) return;
  cx_.vista.MostrarLista(false);
  Temporizador(true, 1000);
  SegundosParaComenzar_ = 1;
  fase_ = FaseCorrida::Cuenta;
}

void CorridaSesion::Cancelar() {
  switch (fase_) {
    case FaseCorrida::Pasada:
      // Abandons the clock in hand; between two clocks there is none.
      if (relojEnCurso_ && !abandono_) {
        abandono_ = true;
        cx_.comunicador.Abortar();
      }
      return;
    case FaseCorrida::SinCargar:
    case FaseCorrida::Cerrada:
      return;
    default:
      AnotarNoComunicados();
      Terminar();
  }
}

void CorridaSesion::AnotarNoComunicados() {
  if (fase_ != FaseCorrida::Cuenta && fase_ != FaseCorrida::Eligiendo && fase_ != FaseCorrida::Pasada) return;
  const int cantidad = std::min<int>(cx_.relojes.CantConfig, static_cast<int>(marcas_.size()));
  const FechaHora ahora = cx_.entorno.tiempo.Ahora();
  const std::string motivo = TextoNota(NotaSesion{Nota::AbandonadoSinComunicar}, cx_.shell.IdiomaActual);
  for (int n = 1; n <= cantidad; ++n) {
    const size_t i = static_cast<size_t>(n - 1);
    // Those the session was to reach and never did (a lone clock takes
    // part in every pass). A clock reached in an earlier pass has its words
    // in the log already.
    const bool parte = marcas_[i] || cx_.relojes.CantConfig == 1;
    if (!parte || intentados_[i]) continue;
    const ConfiguracionReloj& r = cx_.relojes.ConfiguracionArchivo[n];
    Trace(kTraceSinComunicar + lineas_[i]);
    if (cx_.AgregarFalla)
      cx_.AgregarFalla(LineaFallaNoComunica(T(), ahora, r[campo::NumeroSerie], r[campo::Ubicacion], motivo));
    cx_.sesion.HuboFalla = true;
  }
}

void CorridaSesion::Marcar(size_t linea, bool marcado) {
  if (fase_ != FaseCorrida::Cuenta && fase_ != FaseCorrida::Eligiendo) return;
  if (linea < marcas_.size()) marcas_[linea] = marcado;
}

std::string CorridaSesion::FlechaIntentos(std::string_view texto, bool arriba) {
  const IntentosElegidos r = vw::FlechaIntentos(texto, arriba);
  MaxIntentos() = r.MaxIntentos;
  return r.texto;
}

bool CorridaSesion::PedirCierre() {
  if (fase_ == FaseCorrida::Pasada) {
    // The road of Cancelar: the clock in hand is given up at once; the
    // session ends as soon as its dialogue has closed the line.
    if (!cierrePendiente_) {
      cierrePendiente_ = true;
      cx_.vista.Terminando(T()[kTextoAbortadaPorOperador] + " - " + T()[kTextoAguarde]);
    }
    Cancelar();
    return false;
  }
  AnotarNoComunicados();
  Terminar();
  return true;
}

}  // namespace vw
