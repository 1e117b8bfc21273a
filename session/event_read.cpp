#include "session/event_read.h"

#include <algorithm>

#include "core/logs.h"
#include "platform/runtime.h"
#include "punches/mh_event_decoder.h"
#include "session/fingerprint_terminal.h"
#include "session/late_reply_checks.h"

namespace vw {

namespace {

// One read of the terminal's events, each taken from the reply
// `respuesta` says. A terminal that stops answering ends the read short;
// `otroEvento` is then set when it answered with replies naming another
// event. `alAbandonar`: what of the read goes to the history should the
// operator abort it.
bool LeerEventosHuellaEn(DialogoReloj& d, LecturaReloj& l, const std::string& campoReloj,
                         RespuestaEvento respuesta, const LecturaReloj& alAbandonar, bool& otroEvento) {
  const int64_t total = static_cast<int64_t>(d.m().FichadasEnReloj);
  std::string anterior;
  otroEvento = false;
  for (int64_t i = 0; i < total; ++i) {
    if (!SigueLectura(d, alAbandonar)) return false;
    const EventoTerminal ev =
        d.cx.servicios.huellas->GetEventos(d.e(), d.indice, i, campoReloj, respuesta, d.cx.cancelar);
    // A terminal that answered naming another event did answer: no
    // failure of the line to show.
    if (!ev.otroEvento) Anotar(d, ev.resultado);
    if (!SigueLectura(d, alAbandonar)) return false;
    // A terminal that stops answering ends the read; the count then tells
    // it is short, and nothing is erased.
    if (!ev.resultado) {
      otroEvento = ev.otroEvento;
      break;
    }
    // The same record twice in a row (the same second, user and code): a
    // real double punch, or, once an exchange did not go clean, an event's
    // record taken for the next one's. Told at the end of the read.
    if (!ev.registro.empty() && ev.registro == anterior) {
      if (l.primeraRepetida == 0) l.primeraRepetida = i;
      l.Dudar();
    }
    anterior = ev.registro;
    // The terminal's events in its order: each punch is one of the punches
    // read; the others go to the events file.
    if (EsFichadaMH(ev.linea))
      l.leidas.push_back({ev.linea, ev.linea, ev.linea, "", ""});
    else
      l.eventos.push_back(ev.linea);
    ++l.cantidad;
    d.cx.vista.PasanDatos(l.cantidad, 18, 1);
    d.cx.vista.Progreso(static_cast<int>(std::min<int64_t>(100, 100 * (i + 1) / total)));
  }
  return true;
}

// After an exchange that did not go clean, a read that came out whole adds
// up when the terminal, once what was still coming is waited out, counts
// no fewer events than it did.
bool EventosCuadran(DialogoReloj& d, const LecturaReloj& l) {
  return !IrregularEnDialogo(d) || LecturaCuadra(d, l, ComprobarEventos(d));
}

std::string TotalTexto(DialogoReloj& d) { return Trim(Str(static_cast<int64_t>(d.m().FichadasEnReloj))); }

// A terminal whose replies do not name the event they answer: an answer it
// sent twice, or a late one, cannot be told from the next event's, so one
// read cannot show which event each record is. The events are read twice,
// each reply taken as the answer to the event asked, and the read stands
// only when both give the same events in the same order. Neither read is
// sure before then: one that fails leaves nothing in the history, and the
// terminal keeps every event.
bool LeerEventosSinNombre(DialogoReloj& d, LecturaReloj& l, const std::string& campoReloj) {
  const int64_t total = static_cast<int64_t>(d.m().FichadasEnReloj);
  Avisar(d, NotaReloj(d, Nota::EventosSinNombre));
  GrabarTrace(d.e().entorno, "Reloj " + d.s().SerieReloj +
                                 ": el terminal contesta la lectura de eventos sin nombrar el evento; se leen dos "
                                 "veces tomando cualquier respuesta");
  const LecturaReloj nada;
  bool otroEvento = false;
  LecturaReloj lecturas[2];
  for (LecturaReloj& leida : lecturas) {
    if (!LeerEventosHuellaEn(d, leida, campoReloj, RespuestaEvento::Cualquiera, nada, otroEvento)) return false;
    if (leida.cantidad != total) {
      FallarDescarga(d, nada,
                     NotaReloj(d, Nota::LecturaIncompleta, false, Trim(Str(static_cast<int64_t>(leida.cantidad))),
                               TotalTexto(d)));
      return false;
    }
  }
  if (!MismaLectura(lecturas[0], lecturas[1])) {
    FallarDescarga(d, nada, NotaReloj(d, Nota::LecturasSinNombreDistintas));
    return false;
  }
  if (!EventosCuadran(d, lecturas[0])) return false;
  GrabarTrace(d.e().entorno, "Reloj " + d.s().SerieReloj + ": las dos lecturas dieron los mismos " + TotalTexto(d) +
                                 " eventos");
  l = std::move(lecturas[0]);
  return true;
}

}  // namespace

bool LeerEventosHuella(DialogoReloj& d, LecturaReloj& l, const std::string& campoReloj) {
  bool otroEvento = false;
  if (!LeerEventosHuellaEn(d, l, campoReloj, RespuestaEvento::Nombrada, l, otroEvento)) return false;
  const int64_t total = static_cast<int64_t>(d.m().FichadasEnReloj);
  if (l.cantidad != total) {
    // The terminal answered an event read, but never with the reply naming
    // the event: it may name none. What this read took of it is dropped.
    if (otroEvento) {
      l = LecturaReloj{};
      return LeerEventosSinNombre(d, l, campoReloj);
    }
    return true;  // short: the count says so
  }
  // Every event was taken from the reply naming it, so an answer come
  // twice is no fault of the read; one with an event come identical to the
  // one before it is confirmed by a second read.
  auto cuadra = [&](const LecturaReloj& leida) { return EventosCuadran(d, leida); };
  if (!cuadra(l)) return false;
  auto releer = [&](LecturaReloj& otra) {
    bool otro = false;
    if (!LeerEventosHuellaEn(d, otra, campoReloj, RespuestaEvento::Nombrada, otra, otro)) return false;
    if (otra.cantidad == total) return true;
    FallarDescarga(d, l, NotaReloj(d, Nota::LecturaIncompleta, false, Trim(Str(static_cast<int64_t>(otra.cantidad))),
                                   TotalTexto(d)));
    return false;
  };
  return LecturaConfirmada(d, l, Nota::RegistroRepetido, releer, cuadra);
}

}  // namespace vw
