#pragma once
// What a clock dialogue has to tell after it: why the clock failed, the
// steps it did not do and the warnings gathered on the way. They are kept
// as values and written in the program's language where someone reads them
// (the report's event log, the failures log, the status line).
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "core/texts/tabla_textos.h"
#include "link/link_result.h"

namespace vw {

enum class DefectoLinea;  // lists/list_line.h
enum class AvisoEnvio;    // lists/list_texts.h

enum class Nota {
  Ninguna,
  // Why a clock failed.
  RegistroFueraDeTabla,
  SinEnlace,                 // the session window has no link to the clocks
  NoConecta,
  Abandonado,
  AbandonadoEnLectura,
  // The session was cancelled (or its window closed) before it reached the
  // clock: nothing of it was read nor erased.
  AbandonadoSinComunicar,
  SinIdentificacion,
  // A module holds a serial no configured clock has ({1}), and nobody was
  // asked whether to go on with it: the capture is unattended.
  ModuloSinPreguntar,
  RelojDeHuella,             // no fingerprint administration to read a terminal's events
  LecturaCortada,            // {1}: the status text of the failed read
  AnilloIncompleto,
  BloqueAnilloIlegible,      // {1}: address
  BloqueModuloIlegible,      // {1}: address
  ModeloSinLectura,          // {1}: model
  BloqueControlIlegible,
  ParametrosAnilloIlegibles,
  PunterosFueraDelAnillo,
  LecturaSinVerificar,       // {1}: passes, {2}: a block whose overlap with the one before differs
  LecturaSinVerificarRepetido,  // {1}: passes, {2}: a block come as the one before ({t})
  LecturaIncompleta,         // {1} of {2} punches
  // A read during which an exchange did not go clean ({t}: after a late
  // reply, or after another communication error) that does not add up.
  RegistrosDeMas,            // {1}: punches announced; the clock sent more
  // A record come identical to the one before: a real double punch, or a
  // record taken twice; a second read that did not give the same tells
  // neither.
  RegistroRepetido,          // {1}: the event read twice in a row
  // A fingerprint terminal whose replies do not name the event they answer,
  // read twice: the reads did not give the same events.
  LecturasSinNombreDistintas,
  FichadaRepetida,           // {1}: the record come identical to one read before it
  BloqueRepetido,            // {1}: the address of a block that came as the one before it
  BloqueReleidoDistinto,     // {1}: the address of a block read again that differs
  PunterosCambiados,         // the ring's pointers read again
  PunterosNoReleidos,        // the ring's pointers could not be read again before the erase
  AnilloSigueCreciendo,      // punches kept coming while the ring's new ones were saved
  BorradoTomoSinGuardar,     // {1}: records the erase took that the read had not; {2}: from this address
  CuentaCambiada,            // {1}: punches announced, {2}: punches the status gives now
  BloqueNoReleido,           // {1}: the address of a block that could not be read again
  EstadoNoReleido,           // the status asked again went unanswered
  HistoricoNoEscrito,
  CapturaNoEscrita,          // {1}: the capture file and the system's words
  FichadasSinGuardar,        // neither the punch file nor Perdidas.txt
  NoSeBorraSinAsegurar,
  BorradoRechazado,          // the clock refused the erase
  FallaPunteros,
  SigueFallaPunteros,
  // A send cut short ({1}: the card list, the events file), followed by
  // what it left the clock with (NotaQuedaLista).
  TarjetasRechazadas,
  EventosRechazados,
  EventosNoBorrados,         // the clear of a clock's events, with no events file, was not taken
  // A send cut short after the clock took part of it (or may have done the
  // command in course): {1} what it took, {2} what the file sends; what it
  // holds is not the file's until the next send.
  TarjetasIncompletas,
  EventosIncompletos,
  // The same when nothing the clock held changed: it keeps what it had.
  TarjetasConservadas,
  EventosConservados,
  // Steps not done.
  ListaSinCambios,           // {1}: the list, unchanged since the last erase
  BorradoSinLectura,
  BorradoSinBloqueAnillo,
  PasosSiguientes,
  // Warnings.
  // The operator abandoned the clock once its punches were read and saved:
  // before the erase, after an erase the clock acknowledged, or otherwise
  // (an erase whose own note says what became of it, or none to make).
  AbandonadoSinBorrar,
  AbandonadoTrasBorrado,
  AbandonadoTrasGuardar,
  SerieNoGrabada,            // {1}: why
  LineaEmergenciaNoEnviada,  // {1}: the line
  DumpNoEscrito,             // {1}: file
  SinNombreDump,             // {1}: serial
  VornWErrNoActualizado,
  // Behind a module, an earlier version's entry under the modules' common
  // address ({2}) in the fault list ({1}) may be another clock's: it stays.
  FallaComunSinQuitar,
  // A rehabilitation found no backup of the clock's own, only {1}, kept by
  // an earlier version under the modules' common address, which may hold
  // another clock's block: not written back, the standard values instead.
  RespaldoComunNoRepuesto,
  // The same with {1}, a backup of its serial {2} that may be another
  // clock's: it names no clock, or its line and location are not one
  // configured clock's (config/kept_for_clock.h), while another clock may
  // report the serial.
  RespaldoIndistintoNoRepuesto,
  // A backup of the clock's own that a memory fault did not write back,
  // and why: {1} the file; {2} the label of the line at fault, or the
  // line's number in the file (RespaldoLineaAjena). The notes that follow
  // it name the next ones passed over, then what the clock got.
  RespaldoIlegible,
  RespaldoVacio,
  RespaldoSinLinea,
  RespaldoLineaDanada,
  RespaldoLineaRepetida,
  RespaldoLineaAjena,
  RespaldoEnteroRepuesto,    // {1}: the clock's newest whole backup, written back
  RespaldoNingunoEntero,     // none is whole: the clock gets its standard values
  // Perdidas.txt keeps {1} punches of the clock's serial under the line
  // {2}, which no configured clock has: they may be this clock's or
  // another's of its serial, and go to no punch file until that is told.
  PerdidasSinDueno,
  ArchivoComunNoEnviado,
  // Behind a module among several: the base an earlier version kept under
  // the modules' common address ({1}) may be another clock's, so the
  // employees no longer in {2} are not taken off the clock.
  EmpleadosBaseComun,
  MemoFichNoEscrito,
  SeparacionNoDisponible,    // {1}: punch file
  SeparacionNoTerminada,     // {1}: why
  SeparacionAnteriorBorrada, // {1}: punch file
  DiariosIncompletos,        // {1}: punches
  PerdidasNoActualizado,
  BadRegisNoEscrito,
  RechazadasSinGuardar,      // neither BadRegis.txt nor the history took them
  FichadasRechazadas,        // {1}: punches
  FichadasEnPerdidas,        // {1}: punch file, {2}: the system's words
  RegistrosModuloRechazados, // {1}: records
  EventosNoGuardados,        // {1}: events file; the terminal keeps its events
  // A fingerprint terminal whose replies do not name the event they answer:
  // its events are read twice, and erased only when both reads agree.
  EventosSinNombre,
  BorradoHuellaSinConfirmar, // the terminal did not confirm the erase of its events
  BorradoSinConfirmar,       // no answer to the erase: the next session knows from the punches it reads
  AnilloConMasRegistros,     // {1}: records the ring's pointers bound, {2}: the clock's count; all saved
  FichadasDuranteLectura,    // {1}: records the ring took during the session, read and saved before the erase
  FichadasTrasBorrado,       // {1}: records the erase took that came during the session, read and saved after it
  // A VORN ring read from memory whose erase may have taken records it had
  // not read: the pointers after the erase could not be read or make no
  // sense; the record of punches saved keeps where the read stood.
  TrasBorradoSinPunteros,
  // At the next read, from behind the transmit pointer: {1} punches that
  // erase took unread, read and saved; {2} the address they began at.
  FichadasRecuperadas,
  // {1}: records that erase took unread that the memory no longer holds
  // (the ring came round over them); {2}: the address they began at.
  RegistrosIrrecuperables,
  // The ring no longer starts where it did when that read was made: whether
  // that erase took records unread cannot be known.
  TrasPunteroSinSaber,
  // Records behind the transmit pointer, from where what that erase took
  // ends on (from the first that is no punch of the time between that read
  // and that erase: stamped outside it, card 0 of a cleared memory), where
  // the stretch shows memory that erase never took: not written. {1}: those
  // records, {2}: the address the stretch begins at.
  TrasPunteroAjeno,
  // Unreadable records among what that erase took: each may have been a
  // punch, damaged; not written, and those punches may be lost. {1}: those
  // records, {2}: the address the stretch begins at.
  TrasPunteroIlegibles,
  // Records behind the transmit pointer that were not written as they do
  // not look made in that time (stamped after the time noted for that
  // erase, more than the clock can stamp in that time, or behind a record
  // of another time) but may be punches that erase took: those punches may
  // be lost. {1}: those records, {2}: the address the stretch begins at.
  TrasPunteroDudosos,
  // The record that said where that read stood was kept by an earlier
  // version, without the clock's time at that erase: what was recovered
  // was judged by the clock's time now.
  TomadasSinHoraDeBorrado,
  HoraHuellaSinConfirmar,    // the terminal did not confirm its new time
  MenuesComedorIlegibles,    // {1}: the menus file
  SinCuentaDeFichadas,       // the status command went unanswered
  CuentaNoNumerica,          // {1}: the status's count field, which is no number
  ErroresNoEscrito,          // Errores.dat, the punches out of sequence
  ListaIlegible,             // {1}: the list file
  ListaTipoDesconocido,      // {1}: the card list
  ListaRecortada,            // {1}: the card list, {2}: cards the clock holds
  ListaNoAdmitida,           // {1}: a suspended list, which an NW clock does not take
  MensajesSinAcuse,
  AsignacionesSinAcuse,
  MenuesSinAcuse,
  HorariosRechazados,
  EmpleadosIncompletos,      // {1}: employees not taken
  EmpleadosRedireccionInvalida,  // {1}: the file EMPXREL.TXT names
  EmpleadosOldNoEscrito,     // {1}: file
  TicketIncompleto,
  EventosNwConCacheo,        // {1}: the events file
  // A file that holds lines none of which can go to the clock: nothing was
  // sent, and the clock keeps what it holds. {1}: the file.
  ListaNadaEnviable,
  EventosNadaEnviable,
  // A list in memory cut short, {1}: the card list: after the cards it
  // took the clock holds {2} of an older list, or may hold some.
  ListaConAnteriores,
  ListaQuizaConAnteriores,
  EventosTablaAbierta,       // {1}: the events file: the NW table may run on into older bells
  EnvioPendienteNoAnotado,   // {1}: the marks file, {2}: the list: a cut send would not be repeated
  EnvioPendienteNoQuitado,   // {1}: the marks file, {2}: the list: it goes again
  // A line of a list file that was not sent, and why: {1} the file, {2} the
  // line (in the words of lists/list_texts.h).
  LineaConControles,
  LineaNoEsTarjeta,
  LineaTarjetaMuyGrande,     // a card the clock's list cannot hold as it is
  LineaEncabezadoIlegible,   // its cards were not sent either
  LineaNoEsEvento,
  LineaHoraImposible,
  LineaFechaImposible,
  LineaSinNumeroMensaje,
  LineaSinNumeroHorario,
  LineaSinEquivalente,       // a character of a UTF-16 file with no byte in the program's code page
  LineasOmitidas,            // {1}: the file, {2}: lines not sent besides those named
  // A line of a list whose place on the clock is its number (the ticket
  // format) that cannot be sent went empty, so the clock keeps nothing of
  // the line it held there: {1} the file, {2} the line.
  LineaEnviadaVacia,
  LineasEnviadasVacias,      // {1}: the file, {2}: lines sent empty besides those named
  // The record of punches saved and not yet erased: {1} its file.
  SinBorrarIlegible,         // {2}: the system's words; punches may be written twice
  SinBorrarFalta,            // the clock's record is missing or damaged; the same
  // The record an earlier version kept for every clock behind a module
  // cannot say whether it was this clock's; the same.
  SinBorrarSinDueno,
  SinBorrarNoCoincide,       // the clock's first punches are not the recorded ones; the same
  SinBorrarIguales,          // {1}: first punches equal to saved ones the clock may have made again: written
  SinBorrarNoGrabado,        // a stop before the erase may write them twice
  SinBorrarHoraNoGrabada,    // the time set could not be recorded: a new punch may be taken as saved
  YaGuardadas,               // {1} of the {2} punches read were saved before: not written again
  // The list of the clocks with such a record ({1}) cannot say whether this
  // clock had one: the punches may be written twice.
  SinBorrarListaIlegible,    // {2}: the system's words
  SinBorrarListaDanada,
  // A record that may be this clock's does not say which clock it is of
  // (several may be its): punches may be written twice.
  SinBorrarIndistinto,
  // {1}: the clock's record file. An earlier version's single file was
  // carried over after it: that version may have read the clock without
  // it, and punches may be written twice.
  SinBorrarVersionAnterior,
  // A record of punches saved and not erased from the clock {3} (its
  // serial, and its location when the record tells it) that was on line {1}
  // ("?": not known) went, as its serial had too many records of clocks not
  // on their line: {2} of them may still be in that clock, which writes
  // those it holds again. The first says several, the second one.
  SinBorrarSueltoDescartado,
  SinBorrarSueltoDescartadoUna,
  // {1} of the clock's first punches are punches of such a record, dropped
  // and said: written again, they may be written twice. The first says
  // several, the second one.
  SinBorrarDescartadasEscritas,
  SinBorrarDescartadaEscrita,
  // What was sent.
  TarjetasEnviadas,          // {1}: the card list, {2}: cards
  EventosEnviados,           // {1}: the events file, {2}: events
  EventosBorrados,
  MensajesEnviados,
  AsignacionesEnviadas,      // {1}: assignments
  MenuesEnviados,            // {1}: menus
  HorariosEnviados,          // {1}: schedule days, {2}: cards
  EmpleadosEnviados,         // {1}: removed, {2}: added
  TicketEnviado,             // {1}: lines
  // What the clock's record asks for and the clock cannot be given as it
  // stands: nothing of it is sent, and nothing is said sent.
  OpcionesIlegibles,         // {1}: the options text; the clock is not read
  CacheoFueraDeRango,        // {1}: the percentage as the record has it
  CacheoSinComando,          // {1}: the model, which has no command for 100 %
  TmefFueraDeRango,          // {1}: the minutes as the record has them
  // A number of the settings file out of its range, replaced by its
  // default: {1} the line, {2} the value used.
  AjusteFueraDeRango,
};

// What went before a read that does not add up: every exchange of the
// dialogue went clean (the read itself shows the fault), one did not, or a
// reply really came late.
enum class Antecedente { Ninguno, Error, Tardia };

// One note: what happened, the values its text names and, when a clock
// exchange caused it, that exchange's failure and where the clock was
// looked for (a serial port's number, or "host:port").
struct NotaSesion {
  Nota clave = Nota::Ninguna;
  std::string dato;
  std::string dato2;
  std::string dato3;
  int64_t bit = 0;  // the step bit of a step not done
  MotivoFallo enlace = MotivoFallo::Ninguno;
  std::string comando;
  int intento = 0;
  bool red = false;
  std::string destino;
  std::string detalle;  // the system's words of a line error
  // The clock answered the command, and not with its acknowledgement (a
  // NAK): it refused it, it did not keep silent.
  bool rechazado = false;
  // What went before a read check's failure, for its words ({t}).
  Antecedente tras = Antecedente::Error;
  // Notes that go on in the same line, after this one's words ("; ").
  std::vector<NotaSesion> siguen;
  // The dialogue put it in the failures log itself, under the clock it is
  // about: the report alone is left to say it.
  bool enRegistroDeFallas = false;

  bool empty() const { return clave == Nota::Ninguna; }
};

// A note about a clock exchange that failed.
NotaSesion NotaDeEnlace(Nota clave, const ResultadoEnlace& r, bool red, std::string destino);

// What a list send cut short left the clock with, as the session and
// "Enviar ahora" both say it after why it stopped: `tomados` of the
// `aEnviar` cards or events, and what it holds incomplete until the next
// send (`incompleta`: what it held may have changed) or what it had.
NotaSesion NotaQuedaLista(bool eventos, int64_t tomados, int64_t aEnviar, bool incompleta);

// The note that says a line of a list was not sent for that reason.
Nota NotaDeLinea(DefectoLinea defecto);
// The note that says what a list send has to say besides its lines
// (lists/list_texts.h), in the same words.
Nota NotaDeAviso(AvisoEnvio aviso);

// The note's text in a language (kIdiomaEspanol, ...; any other: Spanish),
// Windows-1252, with the exchange's failure after it.
std::string TextoNota(const NotaSesion& n, int idioma);
// Why an exchange failed, in words a user understands.
std::string PalabrasFalloEnlace(const NotaSesion& n, int idioma);
// Whether a note of a communicated clock still belongs in the failures log
// (punches that did not reach their punch file, or a clock that gave no
// punch count).
bool VaAlRegistroDeFallas(const NotaSesion& n);

// The headings of the report's note lines.
std::string TituloFalla(int idioma);
std::string TituloOmitido(int idioma);
std::string TituloAviso(int idioma);
std::string TituloEnviado(int idioma);
// The failures-log words of a clock that answered and whose dialogue then
// failed (" : No comunica con " is for one that did not answer).
std::string TextoFallaCon(int idioma);
// A time set outside a session whose record of saved punches could not be
// told of it (Nota::SinBorrarHoraNoGrabada).
std::string TextoHoraNoAnotada(int idioma, std::string_view serieReloj);

// Spanish, for traces and test messages.
std::ostream& operator<<(std::ostream& os, const NotaSesion& n);

}  // namespace vw
