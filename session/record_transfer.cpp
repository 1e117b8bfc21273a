#include "session/record_transfer.h"

#include <algorithm>
#include <optional>
#include <set>

#include "link/clock_codec.h"
#include "link/link_support.h"
#include "platform/deferred_append.h"
#include "platform/runtime.h"
#include "punches/capture_files.h"
#include "punches/record_decoders.h"
#include "session/late_reply_checks.h"
#include "session/session_texts.h"

namespace vw {

namespace {

// Frames a record's number may get as the clock's sending again of the one
// before (after a lost ACK) before the read gives up on it.
constexpr int kReenviosPorRegistro = 5;

// What the watch after a transfer's last record allows beyond the line's
// own pace: a frame the clock sent at once may be held back that long by a
// busy machine or network.
constexpr int64_t kHolguraTrasUltimoMs = 50;

// Record by record: one answer frame per record after the command "0".
// Records out of sequence are noted in the read, as they are met. Nothing
// when every announced record came; otherwise why the transfer stopped
// (the caller ends the read).
std::optional<NotaSesion> LeerRegistrosEn(DialogoReloj& d, LecturaReloj& l, const Transferencia& t) {
  const Entorno& entorno = d.e().entorno;
  const FechasPc pc = FechasParaAnio(entorno.tiempo.Ahora());
  const int total = static_cast<int>(d.m().FichadasEnReloj);
  std::string previo = d.m().UltimoBorrado;
  std::string anterior;
  // Every record taken so far: a frame the clock sent twice may be taken
  // for any later record, as late as its copy came.
  std::set<std::string> tomados;
  int reenvios = 0;
  l.registroPorRegistro = true;
  FuenteTiempo& tiempo = entorno.tiempo;
  for (int i = 1; i <= total; ++i) {
    if (Abortado(d)) return NotaReloj(d, Nota::AbandonadoEnLectura);
    std::string respuesta;
    const int64_t pedido = tiempo.Milisegundos();
    if (!RecibirDialogo(d, "0", t.ancho + 13, respuesta))
      return NotaReloj(d, Nota::LecturaCortada, true,
                       d.t()[i == 1 ? texto_sesion::EquipoBloqueado : texto_sesion::SeCortoLaTransmision]);
    l.respuestaMasLentaMs = std::max(l.respuestaMasLentaMs, tiempo.Milisegundos() - pedido);
    const std::string datos = respuesta.substr(1, static_cast<size_t>(t.ancho + 10));
    // The record before, come after a wait that brought nothing and the
    // PC's asking again (NAK): the clock sending it again, as the ACK of it
    // was lost. Taken so; were it a real double punch whose first sending
    // was lost, the clock runs out of records one early and the transfer is
    // cut short.
    if (i > 1 && datos == anterior && d.ultimo.silencios > 0 && reenvios < kReenviosPorRegistro) {
      ++reenvios;
      ++l.reenvios;
      l.Dudar();
      --i;
      continue;
    }
    // A record taken before (the same card, code and minute): a real double
    // punch, or a frame the clock sent twice taken for this record, however
    // clean the exchanges went. The read goes on; what it means is told at
    // its end.
    if (!tomados.insert(datos).second) {
      if (l.primeraRepetida == 0) l.primeraRepetida = i;
      l.Dudar();
    }
    reenvios = 0;
    anterior = datos;
    ++l.cantidad;
    d.cx.vista.PasanDatos(l.cantidad, 18, 1);
    const RegistroFrame r = DecodificarRegistro(datos, t.ancho, t.campoReloj, pc);
    if (i > 1 && FueraDeSecuencia(r.sello, previo))
      l.fueraDeOrden.push_back({l.leidas.size(), LineaFueraDeSecuencia(l.cantidad, datos)});
    previo = r.sello;
    // A line with an impossible date goes nowhere but the rejected-lines
    // log: in the history, a recovery would bring it back as a punch. The
    // record as the clock sent it tells it from the others.
    l.leidas.push_back(FichadaLeidaDe(datos, r.linea, r.fechaHora, SufijoComedorRegistro(t.menus, r.codigo)));
    l.leidas.back().sello = r.sello;
    d.cx.vista.Progreso(std::min(100, 100 * i / total));
  }
  l.ultimoMs = tiempo.Milisegundos();
  return std::nullopt;
}

// How long the line is watched after the last announced record: the
// clock sends the record after one at once when it has one, so as long as
// twice the slowest record of the transfer took, and a little more, within
// the wait for an answer.
int64_t EsperaTrasUltimo(const LecturaReloj& l) {
  return std::min<int64_t>(2 * l.respuestaMasLentaMs + kHolguraTrasUltimoMs, kEsperaRespuestaMs);
}

// Once the last announced record is in, the clock sends nothing more. What
// comes says that the transfer fell out of step (a record frame come twice,
// taken for the next, leaves the last one still on its way) or that the
// clock holds more than it counted: either way the records taken cannot be
// trusted to be the clock's first ones, and nothing may be erased on them.
// After an exchange that did not go clean, replies may still be due: the
// line is watched as long as a late one may take, and what comes counts as
// late. After a transfer whose exchanges all went clean, the watch runs
// from the last record, and a read holding no record twice is saved
// meanwhile: what the clock sends then waits on the line, and the watch
// looks at what is left of it. Such a read is the clock's first records,
// in order, whatever comes after them; should it be made again, the
// record of what was saved has those skipped, not written twice.
std::optional<NotaSesion> NadaTrasElUltimo(DialogoReloj& d, LecturaReloj& l, const Transferencia& t) {
  std::string sobrante;
  std::optional<NotaSesion> n;
  if (IrregularEnDialogo(d)) {
    n = DescartarPendientes(d, sobrante);
  } else {
    const int64_t hasta = l.ultimoMs + EsperaTrasUltimo(l);
    if (t.guardar && l.primeraRepetida == 0) {
      // No other exchange may take the line meanwhile (its first request
      // would empty it).
      const OcupacionLinea ocupada(d.e().estado);
      l.guardada = t.guardar(l);
    }
    // Once the punches are safe, what is left of the watch (short, bound by
    // the line's pace) runs to its end whatever the operator does: a
    // session being stopped still erases what it saved, once the watch has
    // ended quiet.
    const bool aSalvo = l.guardada && l.guardada->seguro;
    n = VigilarSobrante(d, hasta - d.e().entorno.tiempo.Milisegundos(), sobrante, aSalvo);
  }
  if (n) return n;
  if (sobrante.empty()) return std::nullopt;
  l.fueraDePaso = true;
  return NotaReloj(d, Nota::RegistrosDeMas, false, Trim(Str(d.m().FichadasEnReloj)));
}

// One transfer (its command "0" sent first unless `enviado`): nothing when
// every announced record came and nothing after them, otherwise why it
// stopped. A transfer cut short after records taken for the clock's
// sending again is made once more: one of them may have been a real double
// punch whose first sending was lost, and the clock then ran out of records
// one early. So is one after whose last record the clock sent more: it may
// have fallen out of step once, and a transfer in step shows it. `l` is the
// last transfer made.
std::optional<NotaSesion> Transferir(DialogoReloj& d, LecturaReloj& l, const Transferencia& t, bool enviado) {
  for (int vez = 0;; ++vez) {
    if (!enviado && !Enviar(d, "0"))
      return NotaReloj(d, Nota::LecturaCortada, true, d.t()[texto_sesion::ComandoNoContestado]);
    enviado = false;
    LecturaReloj lectura;
    std::optional<NotaSesion> corte = LeerRegistrosEn(d, lectura, t);
    if (!corte) corte = NadaTrasElUltimo(d, lectura, t);
    l = std::move(lectura);
    if (!corte || vez > 0 || (l.reenvios == 0 && !l.fueraDePaso) || Abortado(d)) return corte;
  }
}

// The punches out of sequence of the read the transfer ends with go to
// "Errores.dat", and a memory dump is due: those of a transfer made again
// on purpose are not, nor, unless the read is `leida` whole, those from a
// record that may have come one place late. "Errores.dat" is made durable
// before anything is erased.
void AnotarFueraDeOrden(DialogoReloj& d, const LecturaReloj& l, bool leida) {
  AnexoArchivo errores(d.e().entorno.Archivo(kArchivoErroresSecuencia));
  for (const LecturaReloj::FueraDeOrden& f : l.fueraDeOrden) {
    if (!leida && f.indice >= l.dudosaDesde) break;
    errores.Agregar(f.linea);
    d.DumpPendiente = true;
    d.MotivoDump = d.t()[texto_sesion::FueraDeSecuencia];
  }
  if (!errores.Asegurar()) Avisar(d, NotaReloj(d, Nota::ErroresNoEscrito));
}

// After an exchange that did not go clean (a silence, part of a frame, a
// NAK, a frame sent again or of the wrong length, a late reply), a
// transfer whose last record nothing followed adds up when the clock still
// counts what it counted when the read began.
bool TransferenciaCuadra(DialogoReloj& d, const LecturaReloj& l) {
  return !IrregularEnDialogo(d) || LecturaCuadra(d, l, ComprobarCuenta(d));
}

}  // namespace

bool LeerRegistros(DialogoReloj& d, LecturaReloj& l, const Transferencia& t) {
  const std::optional<NotaSesion> corte = Transferir(d, l, t, true);
  bool leida = false;
  if (corte) {
    InterrumpirDescarga(d, l, *corte);
  } else if (TransferenciaCuadra(d, l)) {
    auto releer = [&](LecturaReloj& otra) {
      const std::optional<NotaSesion> c = Transferir(d, otra, t, false);
      if (c) InterrumpirDescarga(d, otra, *c);
      return !c;
    };
    auto cuadra = [&](const LecturaReloj& otra) { return TransferenciaCuadra(d, otra); };
    leida = LecturaConfirmada(d, l, Nota::FichadaRepetida, releer, cuadra);
  }
  AnotarFueraDeOrden(d, l, leida);
  return leida;
}

}  // namespace vw
