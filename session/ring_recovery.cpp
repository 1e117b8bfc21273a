#include "session/ring_recovery.h"

#include <algorithm>

#include "core/logs.h"
#include "link/identification.h"
#include "link/memory.h"
#include "platform/log_text.h"
#include "platform/runtime.h"
#include "punches/capture_safekeeping.h"
#include "punches/unread_take.h"
#include "session/module_recovery.h"
#include "session/punch_read.h"
#include "session/ring_reader.h"

namespace vw {

namespace {

constexpr int64_t kRegistro = 4;

// The address of the record before `direccion` (an end pointer) in the ring.
int64_t RegistroAnterior(const PunterosAnilloVorn& p, int64_t direccion) {
  const int64_t tamanio = TamanioAnillo(p);
  return p.inicio + (DistanciaEnAnillo(p, p.inicio, LugarEnAnillo(p, direccion)) + tamanio - kRegistro) % tamanio;
}

// The record's punches are no longer in the clock: the transmit pointer has
// passed every one.
void OlvidarQuedadas(DialogoReloj& d, FichadasSinBorrar registro) {
  if (registro.registros != 0 || registro.quedadas.empty()) return;
  registro.quedadas.clear();
  if (!GuardarSinBorrar(d.e().entorno, d.SinBorrar(), registro))
    Avisar(d, NotaReloj(d, Nota::SinBorrarNoGrabado, false, ArchivoSinBorrar(registro.serie)));
}

// What goes on between the PC's count and the clock's time that it cannot
// see: an answer still on its way, a module's copy of the clock's time
// taken a moment before the dialogue read it.
constexpr int64_t kHolguraReloj = 60;
// How long the erase's own exchange can take to reach the clock (every
// attempt of it): what it takes unread may come that much after the PC's
// note of it.
constexpr int64_t kHolguraBorrado = 20;

// The clock's own time as the dialogue's read ended, and as late as the
// erase that may follow can take effect, for the ring position `a`.
void AnotarHoras(const DialogoReloj& d, AnilloSinBorrar& a) {
  const int64_t ahora = d.cx.enlace.entorno.tiempo.Milisegundos();
  const int64_t fin = d.msFinLectura >= 0 ? d.msFinLectura : d.msHoraReloj;
  a.relojLectura = HoraDelReloj(d, fin, false);
  a.relojBorrado = HoraDelReloj(d, ahora, true);
  a.segundos = std::max<int64_t>(0, ahora - fin) / 1000 + kHolguraBorrado;
}

// Where a ring read from memory ended, for the record.
std::optional<AnilloSinBorrar> PosicionDeAnillo(const DialogoReloj& d) {
  const AnilloVornLeido& a = d.anilloVorn;
  if (!a.leido || a.datos.size() < kRegistro) return std::nullopt;
  return AnilloSinBorrar{a.p.inicio,       a.p.transmision,  a.fin,
                         a.final.mes,      a.final.contador, a.final.codigo,
                         a.final.sufijo,   a.datos.substr(a.datos.size() - kRegistro)};
}

}  // namespace

std::string HoraDelReloj(const DialogoReloj& d, int64_t ms, bool tarde) {
  const Entorno& entorno = d.cx.enlace.entorno;
  const std::string& hora = d.cx.sesion.relojes[static_cast<size_t>(d.indice)].FechaHoraReloj;
  int64_t segundos = std::max<int64_t>(0, ms - d.msHoraReloj);
  // The clock gave its time to the minute: its seconds may have been up to
  // a minute on.
  segundos = tarde ? (segundos + 999) / 1000 + 60 + kHolguraReloj : segundos / 1000;
  return SelloMasSegundos(hora, segundos, entorno.tiempo.Ahora());
}

void HorasDelBorrado(const DialogoReloj& d, AnilloSinBorrar& a) {
  const std::optional<AnilloSinBorrar> propia = PosicionLeida(d);
  if (propia && MismaLectura(a, *propia)) {
    a.relojLectura = propia->relojLectura;
    a.relojBorrado = propia->relojBorrado;
    a.segundos = propia->segundos;
    return;
  }
  // An earlier read's end, kept while what was recovered after it is being
  // saved: the memory behind it now runs up to this erase.
  a.relojBorrado = HoraDelReloj(d, d.cx.enlace.entorno.tiempo.Milisegundos(), true);
  a.segundos = -1;
}

std::optional<AnilloSinBorrar> PosicionLeida(const DialogoReloj& d) {
  std::optional<AnilloSinBorrar> a = d.imagenModulo ? PosicionDeImagen(d) : PosicionDeAnillo(d);
  if (a) AnotarHoras(d, *a);
  return a;
}

std::optional<AnilloSinBorrar> AnilloParaElRegistro(const DialogoReloj& d) {
  if (d.tomadasSinLeer.lectura) return d.tomadasSinLeer.lectura;
  return PosicionLeida(d);
}

RegistrosConLectura LeerRegistrosConLectura(const Entorno& entorno, const RelojSinBorrar& reloj) {
  ConsultaSinBorrar c = ConsultarSinBorrar(entorno, reloj);
  RegistrosConLectura r;
  if (c.registro && c.registro->anillo) {
    r.registros.push_back(std::move(*c.registro));
    r.deSuLinea = true;
  }
  for (FichadasSinBorrar& o : c.otros)
    if (o.anillo && o.vistoPor.empty()) r.registros.push_back(std::move(o));
  return r;
}

namespace {

// What the clock's ring shows of an earlier read a record kept.
struct Evaluacion {
  enum Estado { NoPasado, OtroInicio, Irrecuperable, EnMemoria } estado = NoPasado;
  int64_t tomados = 0;      // bytes the erase took beyond the read
  std::string direccion;    // where the read ended
  LecturaVerificada m;      // EnMemoria: the read's last record and what follows it
};

// False when the memory could not be read: the download has failed.
bool Evaluar(DialogoReloj& d, const AnilloActual& anillo, const AnilloSinBorrar& a, Evaluacion& ev) {
  const PunterosAnilloVorn& p = anillo.p;
  ev = Evaluacion{};
  if (a.inicio != p.inicio) {
    ev.estado = Evaluacion::OtroInicio;
    return true;
  }
  const int64_t leido = DistanciaEnAnillo(p, a.desde, a.hasta);
  const AvanceAnillo ahora = AvanceDesde(p, a.desde, leido);
  // A transmit pointer that has not passed where the read ended: the erase
  // took only what was read, and the record's own rules tell what the
  // clock still holds.
  if (ahora.transmision <= leido) return true;
  ev.tomados = ahora.transmision - leido;
  ev.direccion = DireccionHex16(LugarEnAnillo(p, a.hasta));
  // The records written since the erase come round over the ring's oldest
  // memory: what lies behind the transmit pointer is overwritten from the
  // read's start on. The last record read, kept with the record, shows
  // whether the memory still holds what came after it.
  const bool enMemoria = a.ultimo.size() == kRegistro && ahora.fin + kRegistro <= leido + TamanioAnillo(p);
  ev.estado = Evaluacion::Irrecuperable;
  if (!enMemoria) return true;
  ev.m = anillo.leer(RegistroAnterior(p, a.hasta), p.transmision);
  if (!ev.m.ok) {
    FallarDescarga(d, LecturaReloj{}, ev.m.motivo);
    return false;
  }
  if (ev.m.datos.substr(0, kRegistro) == a.ultimo) ev.estado = Evaluacion::EnMemoria;
  return true;
}

// The clock's memory holds, where the read a record of another line (or
// of none) kept ended, that read's last record: the record is the clock's
// (lines swapped, a clock put on the line of one taken out, its own line
// edited), and from now on its line names it, before anything recovered
// after it is saved: a later session goes on from it, never from a copy
// left under the old line. False when that could not be written.
bool TomarPorSuMemoria(DialogoReloj& d, const FichadasSinBorrar& registro) {
  const Entorno& entorno = d.e().entorno;
  RelojSinBorrar reloj = d.SinBorrar();
  reloj.tomado = ClaveSinBorrar(registro);
  GrabarTrace(entorno, "Reloj " + reloj.serie + ": su memoria tiene, donde termin\xF3 la lectura que guarda el registro " +
                           (registro.linea.empty() ? std::string("que no dice su l\xEDnea")
                                                   : "de la l\xEDnea " + TextoDeLog(registro.linea)) +
                           ", lo \xFAltimo que esa lectura ley\xF3: es el suyo");
  if (GuardarSinBorrar(entorno, reloj, registro)) return true;
  Avisar(d, NotaReloj(d, Nota::SinBorrarNoGrabado, false, ArchivoSinBorrar(registro.serie)));
  return false;
}

}  // namespace

bool RecuperarTrasPuntero(DialogoReloj& d, const AnilloActual& anillo) {
  const Entorno& entorno = d.e().entorno;
  const RegistrosConLectura registros = LeerRegistrosConLectura(entorno, d.SinBorrar());
  const bool lineaConLectura = registros.deSuLinea;
  // The record of the clock's line first; a record that names another
  // line, or none, is the clock's only where its memory shows so.
  std::optional<FichadasSinBorrar> registro;
  Evaluacion ev, evLinea;
  for (size_t i = 0; i < registros.registros.size(); ++i) {
    const FichadasSinBorrar& r = registros.registros[i];
    const bool suLinea = lineaConLectura && i == 0;
    if (!Evaluar(d, anillo, *r.anillo, ev)) return false;
    if (suLinea) evLinea = ev;
    if (ev.estado != Evaluacion::EnMemoria) continue;
    if (r.linea != d.SinBorrar().linea && !TomarPorSuMemoria(d, r)) return true;
    registro = r;
    break;
  }
  if (!registro) {
    // None is: what the record of its line says of it is said.
    if (!lineaConLectura) return true;
    if (evLinea.estado == Evaluacion::OtroInicio) Avisar(d, NotaReloj(d, Nota::TrasPunteroSinSaber));
    if (evLinea.estado == Evaluacion::Irrecuperable) {
      Avisar(d, NotaReloj(d, Nota::RegistrosIrrecuperables, false, Trim(Str(evLinea.tomados / kRegistro)),
                          evLinea.direccion));
      SinFichadasEnReloj(entorno, d.SinBorrar());
    }
    return true;
  }
  const AnilloSinBorrar& a = *registro->anillo;
  TomadasSinLeer t;
  if (auto n = anillo.decodificar(a, std::string_view(ev.m.datos).substr(kRegistro), t)) {
    FallarDescarga(d, LecturaReloj{}, *n);
    return false;
  }
  // What the clock wrote after the read's last record, decoded from where
  // that record left the month and time: the erase took what the clock
  // stamped between that read's end and the erase, judged by the clock's
  // own times, which the record keeps. Memory the erase never took (a ring
  // laid out again, its pointers set back, a cleared memory) is not
  // written, and said; a possible loss where a record among what the erase
  // took could not be read, or where one the guard refused may still be a
  // punch it took.
  const VentanaBorrado ventana =
      VentanaDe(a, HoraDelReloj(d, entorno.tiempo.Milisegundos(), true), entorno.tiempo.Ahora());
  const TomaDelBorrado toma = ElegirTomadas(t.fichadas, ventana);
  if (ventana.sinHoraDeBorrado && !t.fichadas.empty()) Avisar(d, NotaReloj(d, Nota::TomadasSinHoraDeBorrado));
  if (toma.ilegibles > 0)
    Avisar(d, NotaReloj(d, Nota::TrasPunteroIlegibles, false, std::to_string(toma.ilegibles), ev.direccion));
  if (toma.dudosos > 0)
    Avisar(d, NotaReloj(d, Nota::TrasPunteroDudosos, false, std::to_string(toma.dudosos), ev.direccion));
  if (toma.ajenos > 0)
    Avisar(d, NotaReloj(d, Nota::TrasPunteroAjeno, false, std::to_string(toma.ajenos), ev.direccion));
  // Nothing to save: the record stays for the read's own rules.
  if (toma.recuperadas.empty()) return true;
  TomadasSinLeer tomadas;
  for (const size_t i : toma.recuperadas) tomadas.fichadas.push_back(std::move(t.fichadas[i]));
  tomadas.contadas = static_cast<int>(tomadas.fichadas.size());
  tomadas.lectura = a;
  tomadas.desde = ev.direccion;
  d.tomadasSinLeer = std::move(tomadas);
  OlvidarQuedadas(d, *registro);
  return true;
}

bool RecuperarTrasPuntero(DialogoReloj& d) {
  const PunterosAnilloVorn p = LeerPunterosAnillo(d.s().ParametrosEquipo, d.s().InicioAnilloFichadas);
  if (!p.valido || d.s().SerieReloj.empty()) return true;  // the read itself says why it cannot be made
  AnilloActual anillo;
  anillo.p = p;
  anillo.leer = [&d, &p](int64_t desde, int64_t hasta) { return LeerDeAnillo(d, p, desde, hasta); };
  anillo.decodificar = [&d](const AnilloSinBorrar& a, std::string_view datos, TomadasSinLeer& t) {
    const DecodificacionAnillo dec = DecodificarAnilloEnDialogo(d, datos, EstadoAnilloVorn{a.mes, a.contador, a.codigo, a.sufijo});
    for (const LineaAnillo& l : dec.fichadas) t.fichadas.push_back(FichadaDeAnillo(l));
    t.contadas = dec.contados;
    return std::optional<NotaSesion>();
  };
  return RecuperarTrasPuntero(d, anillo);
}

}  // namespace vw
