/*
 * Gathers what the ways of reading a clock share once they hold records: building each entry,
 * judging a repeated record, and saving. Every save passes through AsegurarLectura, which fills a
 * CapturaReloj from the dialogue and gives it to AsegurarCaptura. A read that fails or is
 * abandoned is first trimmed by ParteSegura and saved as incomplete, and only then reported. When
 * SigueLectura or LecturaCuadra returns false the download has already been ended, so the caller
 * just returns.
 */
#include "session/punch_read.h"

#include <utility>

#include "config/configured_clock.h"
#include "core/logs.h"
#include "link/identification.h"
#include "platform/runtime.h"
#include "punches/capture_files.h"
#include "session/kept_for_clock.h"
#include "session/ring_recovery.h"
#include "session/unerased_notes.h"

namespace vw {

// A valid date fills `historico` and `captura`, and the suffix goes to `captura` alone. An
// impossible date leaves `captura` empty, which is how DescargarFichadas tells such a record from
// a punch.
FichadaLeida FichadaLeidaDe(std::string identidad, const std::string& linea, const std::string& fechaHora,
                            const std::string& sufijoCaptura, bool rechazadaEnHistorico) {
  FichadaLeida f;
  f.identidad = std::move(identidad);
  if (ValidarFyH(fechaHora)) {
    f.historico = linea;
    f.captura = linea + sufijoCaptura;
  } else {
    f.rechazada = linea;
    if (rechazadaEnHistorico) f.historico = linea;
  }
  return f;
}

std::vector<bool> AnterioresALaLectura(DialogoReloj& d, const std::vector<FichadaLeida>& leidas) {
  std::vector<bool> r;
  for (const FichadaLeida& f : leidas) r.push_back(HechaAntes(f, d.m().FechaHoraReloj));
  return r;
}

// A `primeraRepetida` of 0 means no repeat. Read record by record, a repeat is doubtful even over
// a clean line; otherwise only when irregular replies came.
bool RepeticionDudosa(const LecturaReloj& l, bool limpia) {
  return l.primeraRepetida != 0 && (l.registroPorRegistro || !limpia);
}

// Keeps the entries before index `dudosaDesde`: of 10 with `dudosaDesde` 7, entries 0 to 6 stay.
// `cantidad` is not reduced, so it still tells how many were read.
LecturaReloj ParteSegura(DialogoReloj& d, const LecturaReloj& l) {
  if (l.dudosaDesde >= l.leidas.size() || !(l.registroPorRegistro || IrregularEnDialogo(d))) return l;
  LecturaReloj s = l;
  s.leidas.resize(s.dudosaDesde);
  return s;
}

// Entries are compared by position, so the same punches in another order differ. The size check
// also keeps the index inside `b`.
bool MismaLectura(const LecturaReloj& a, const LecturaReloj& b) {
  if (a.cantidad != b.cantidad || a.leidas.size() != b.leidas.size() || a.eventos != b.eventos) return false;
  for (size_t i = 0; i < a.leidas.size(); ++i)
    if (a.leidas[i].identidad != b.leidas[i].identidad) return false;
  return true;
}

ResultadoCaptura AsegurarLectura(DialogoReloj& d, const LecturaReloj& l, bool completa) {
  Enlace& e = d.e();
  const EquipoDelDialogo& s = d.s();
  // The separator finds the cards by this clock's own layout.
  SepararSesion separar;
  if (d.cx.servicios.Separar)
    separar = [&d](const std::string& archivo, const std::string& serie) {
      return d.cx.servicios.Separar(archivo, serie, d.guardado()[campo::FormatoRegistro]);
    };
  ContextoCaptura cx{e.entorno,
                     e.espera,
                     d.cx.escritor,
                     e.ajustes.TablaCambioCodigos,
                     e.ajustes.ArchivoFlagWriting,
                     e.ajustes.DirectorioACU,
                     d.cx.servicios.escritor,
                     separar};
  CapturaReloj c{d.guardado()};
  c.SerieReloj = SerieDelReloj(s);
  c.sinBorrar = d.SinBorrar();
  c.opciones = LeerReloj(d.guardado()).opciones;
  c.modelo = s.ModeloReloj;
  c.identificacion = s.IdentReloj.texto;
  c.estado = s.EstadoReloj.texto;
  c.completa = completa;
  c.leidas = l.leidas;
  // Runs parallel to `leidas`, one flag per entry at the same index, so both must come from the
  // same list.
  c.anteriores = AnterioresALaLectura(d, l.leidas);
  c.tarjetaPartida = d.TarjetaPartida;
  c.digitosTarjeta = s.DigitosTarjeta;
  c.detrasDeModulo = d.EsModulo();
  c.anillo = AnilloParaElRegistro(d);
  c.anilloProbado = d.tomadasSinLeer.lectura.has_value();
  c.borradoPropio = d.borradoAnotado;
  const ResultadoCaptura r = AsegurarCaptura(cx, c);
  AvisarRegistroSinBorrar(d, r);
  // What the capture read of the lost lines no capture takes still holds at
  // the download's end, unless what was kept under the line the clock came
  // from is moved now (the capture's own move may have failed).
  d.perdidasSinDueno = r.vinoDeLinea.empty() ? r.perdidasSinDueno : std::nullopt;
  TrasCapturaDeOtraLinea(d, r);
  return r;
}

// Recovered punches count as read but not as held by the clock: 40 counted and 3 recovered give 40
// in FichadasEnReloj and 43 in both results.
void AnotarLeidas(DialogoReloj& d, int contadas) {
  d.m().FichadasEnReloj = contadas;
  d.resultado.fichadasLeidas = contadas + d.tomadasSinLeer.contadas;
  d.resultado.registrosLeidos = d.resultado.fichadasLeidas;
}

void FinDescarga(DialogoReloj& d) {
  d.cx.vista.Archivo("");
  FinPaso(d);
}

void FallarDescarga(DialogoReloj& d, const LecturaReloj& l, NotaSesion motivo) {
  // Negative means no count was set yet; one already set is kept.
  if (d.resultado.registrosLeidos < 0) d.resultado.registrosLeidos = l.cantidad;
  AsegurarLectura(d, ParteSegura(d, l), false);
  d.cx.vista.Estado(TextoNota(d, motivo));
  d.RespuestaOk = false;
  Fallar(d, std::move(motivo));
  FinDescarga(d);
}

// Saves as FallarDescarga does, but shows no status text, leaves RespuestaOk as it is and does not
// call FinDescarga.
void AbandonarDescarga(DialogoReloj& d, const LecturaReloj& l) {
  // What was read is in the history file: the report says how much.
  if (d.resultado.registrosLeidos < 0) d.resultado.registrosLeidos = l.cantidad;
  AsegurarLectura(d, ParteSegura(d, l), false);
  Fallar(d, NotaReloj(d, Nota::AbandonadoEnLectura));
}

void InterrumpirDescarga(DialogoReloj& d, const LecturaReloj& l, NotaSesion motivo) {
  // An abort can be what cut the read, so it is asked first; `motivo` is then dropped and the
  // report says the read was abandoned.
  if (Abortado(d))
    AbandonarDescarga(d, l);
  else
    FallarDescarga(d, l, std::move(motivo));
}

bool SigueLectura(DialogoReloj& d, const LecturaReloj& l) {
  if (!Abortado(d)) return true;
  AbandonarDescarga(d, l);
  return false;
}

bool LecturaCuadra(DialogoReloj& d, const LecturaReloj& l, const std::optional<NotaSesion>& motivo) {
  if (!motivo) return true;
  InterrumpirDescarga(d, l, *motivo);
  return false;
}

// Settles a doubtful repeat by reading again, and leaves the second read in `l` when it is
// accepted.
bool LecturaConfirmada(DialogoReloj& d, LecturaReloj& l, Nota nota,
                       const std::function<bool(LecturaReloj&)>& releer,
                       const std::function<bool(const LecturaReloj&)>& cuadra) {
  if (!RepeticionDudosa(l, !IrregularEnDialogo(d))) return true;
  // Compared again after the second read, so that `limpia` judges that read alone and not what
  // came before it.
  const int64_t antes = d.e().estado.tardias.irregulares;
  LecturaReloj otra;
  // RepeticionDudosa needs this to judge the second read by the same rule as the first.
  otra.registroPorRegistro = l.registroPorRegistro;
  if (!releer(otra)) return false;
  const bool limpia = d.e().estado.tardias.irregulares == antes;
  // No failure is reported here or when `releer` returns false: ending the download is left to
  // those callbacks.
  if (!limpia && !cuadra(otra)) return false;
  const bool misma = MismaLectura(l, otra);
  // Equal reads are accepted even over a noisy line. A different one replaces the first only if it
  // came clean and without a doubtful repeat; otherwise the first read is what gets saved, as a
  // failed one.
  if (!misma && (!limpia || RepeticionDudosa(otra, limpia))) {
    FallarDescarga(d, l, NotaReloj(d, nota, false, Trim(Str(l.primeraRepetida))));
    return false;
  }
  GrabarTrace(d.e().entorno, "Reloj " + d.s().SerieReloj + ": el registro " + Trim(Str(l.primeraRepetida)) +
                                 " lleg\xF3 igual a otro ya le\xED" "do; " +
                                 (misma ? "una segunda lectura da las mismas fichadas"
                                        : "una segunda lectura sin errores de comunicaci\xF3n no lo repite"));
  l = std::move(otra);
  return true;
}

}  // namespace vw
