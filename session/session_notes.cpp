/*
 * Turns what a clock session has to tell into Spanish, Portuguese or English text, and decides
 * which of those notes belong in the failures log. A note is a plain value, built for instance by
 * NotaDeEnlace from a failed exchange or by NotaQuedaLista from a cut send, and a language enters
 * only when its text is asked for. TextoNota then takes the lists' own words if the note is about
 * a list; otherwise it finds the words by key, fills their marks, adds why the exchange failed and
 * goes on with the notes in siguen. The tables here are constants and no function changes the note
 * it is given.
 */
#include "session/session_notes.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "link/link_support.h"
#include "lists/list_line.h"
#include "lists/list_texts.h"
#include "punches/unerased_record.h"
#include "session/kept_for_clock_notes.h"
#include "session/recovery_notes.h"
#include "session/session_note_texts.h"

namespace vw {
namespace {

using Textos = std::array<std::string_view, 3>;  // Spanish, Portuguese, English

// The words of a failed exchange: {c} the command, {n} the attempts, {d}
// where the clock was looked for, {s} the system's words (the serial a
// module holds, for one not configured).
enum class Palabra {
  SinAcuse,
  Rechazado,
  SinRespuesta,
  RespuestaMalEnmarcada,
  RespuestaBccErroneo,
  RespuestaIlegible,
  NoResponde,
  SinDireccion,
  LineaNoAbierta,
  ErrorPuerto,
  ErrorRed,
  Modem,
  Cancelado,
  Identificacion,
  ModuloNoConfigurado,
  Archivo,
  MonitorComm,
  // From here on the words are not reasons for a failed exchange, so PalabrasFalloEnlace does not
  // use them: the two Tras entries fill the {t} mark in TextoNota, and the others head or join
  // report and log lines.
  TrasTardia,
  TrasError,
  TituloFalla,
  TituloOmitido,
  TituloAviso,
  TituloEnviado,
  FallaCon,
};

// The texts must stand in the order ColumnaIdioma numbers the languages, as the column it gives
// indexes them directly.
struct FilaPalabra {
  Palabra clave;
  Textos textos;
};

// Accented letters are written as Windows-1252 byte escapes. A hex escape takes in every hex digit
// that follows it, so a literal is split where the next letter is one of a to f: in "m\xF3" "dem"
// the d would otherwise become part of the escape. Keep the split when editing such a word.
constexpr FilaPalabra kPalabras[] = {
    {Palabra::SinAcuse,
     {"el reloj no contest\xF3 al comando \"{c}\" ({n} intentos)",
      "o rel\xF3gio n\xE3o respondeu ao comando \"{c}\" ({n} tentativas)",
      "the clock did not answer the command \"{c}\" ({n} attempts)"}},
    {Palabra::Rechazado,
     {"el reloj rechaz\xF3 el comando \"{c}\" ({n} intentos)",
      "o rel\xF3gio recusou o comando \"{c}\" ({n} tentativas)",
      "the clock refused the command \"{c}\" ({n} attempts)"}},
    {Palabra::SinRespuesta,
     {"respuesta incompleta o ausente al comando \"{c}\"",
      "resposta incompleta ou ausente ao comando \"{c}\"",
      "missing or short answer to the command \"{c}\""}},
    {Palabra::RespuestaMalEnmarcada,
     {"respuesta mal formada al comando \"{c}\"",
      "resposta mal formada ao comando \"{c}\"",
      "malformed answer to the command \"{c}\""}},
    {Palabra::RespuestaBccErroneo,
     {"respuesta con error de control al comando \"{c}\"",
      "resposta com erro de controle ao comando \"{c}\"",
      "answer with a wrong check character to the command \"{c}\""}},
    {Palabra::RespuestaIlegible,
     {"respuesta ilegible al comando \"{c}\"",
      "resposta ileg\xEDvel ao comando \"{c}\"",
      "unreadable answer to the command \"{c}\""}},
    {Palabra::NoResponde,
     {"la direcci\xF3n {d} no responde",
      "o endere\xE7o {d} n\xE3o responde",
      "the address {d} does not answer"}},
    {Palabra::SinDireccion,
     {"el reloj no tiene direcci\xF3n de red",
      "o rel\xF3gio n\xE3o tem endere\xE7o de rede",
      "the clock has no network address"}},
    {Palabra::LineaNoAbierta,
     {"el puerto {d} no est\xE1 abierto",
      "a porta {d} n\xE3o est\xE1 aberta",
      "port {d} is not open"}},
    {Palabra::ErrorPuerto,
     {"el puerto {d} no se pudo usar: {s}",
      "a porta {d} n\xE3o p\xF4" "de ser usada: {s}",
      "port {d} could not be used: {s}"}},
    {Palabra::ErrorRed,
     {"la conexi\xF3n con {d} fall\xF3: {s}",
      "a conex\xE3o com {d} falhou: {s}",
      "the connection to {d} failed: {s}"}},
    {Palabra::Modem,
     {"el m\xF3" "dem no conect\xF3",
      "o modem n\xE3o conectou",
      "the modem did not connect"}},
    {Palabra::Cancelado,
     {"cancelado por el operador",
      "cancelado pelo operador",
      "cancelled by the operator"}},
    {Palabra::Identificacion,
     {"identificaci\xF3n ilegible",
      "identifica\xE7\xE3o ileg\xEDvel",
      "unreadable identification"}},
    {Palabra::ModuloNoConfigurado,
     {"el m\xF3" "dulo informa el n\xFAmero de serie {s}, que no est\xE1 configurado",
      "o m\xF3" "dulo informa o n\xFAmero de s\xE9rie {s}, que n\xE3o est\xE1 configurado",
      "the module reports serial {s}, which is not configured"}},
    {Palabra::Archivo,
     {"error de archivo",
      "erro de arquivo",
      "file error"}},
    {Palabra::MonitorComm,
     {"no se pudo escribir el monitor de comunicaciones",
      "n\xE3o foi poss\xEDvel gravar o monitor de comunica\xE7\xF5" "es",
      "the communication monitor could not be written"}},
    {Palabra::TrasTardia,
     {"tras una respuesta tard\xED" "a",
      "ap\xF3s uma resposta atrasada",
      "after a late reply"}},
    {Palabra::TrasError,
     {"tras un error de comunicaci\xF3n",
      "ap\xF3s um erro de comunica\xE7\xE3o",
      "after a communication error"}},
    {Palabra::TituloFalla,
     {"Falla: ",
      "Falha: ",
      "Failure: "}},
    {Palabra::TituloOmitido,
     {"No realizado: ",
      "N\xE3o realizado: ",
      "Not done: "}},
    {Palabra::TituloAviso,
     {"Aviso: ",
      "Aviso: ",
      "Warning: "}},
    {Palabra::TituloEnviado,
     {"Enviado: ",
      "Enviado: ",
      "Sent: "}},
    {Palabra::FallaCon,
     {" : Falla en la comunicaci\xF3n con ",
      " : Falha na comunica\xE7\xE3o com ",
      " : Communication failed with "}},
};

// A note's words live in three tables, and an empty answer from one passes the search on to the
// next. A key held by more than one would get the words of the first asked: recovery, then the
// general table, then what is kept for a clock.
std::string_view TextoDe(Nota clave, int idioma) {
  if (const std::string_view t = TextoDeRecuperacion(clave, idioma); !t.empty()) return t;
  if (const std::string_view t = TextoDeTablaDeNotas(clave, idioma); !t.empty()) return t;
  return TextoDeLoGuardado(clave, idioma);
}

// A Palabra with no row in kPalabras gives empty text rather than an error, so a new enumerator
// needs its row as well.
std::string_view TextoDe(Palabra clave, int idioma) {
  for (const FilaPalabra& f : kPalabras)
    if (f.clave == clave) return f.textos[ColumnaIdioma(idioma)];
  return {};
}

// Every `marca` in `texto` replaced by `valor`.
std::string Reemplazar(std::string texto, std::string_view marca, const std::string& valor) {
  // The search resumes after the inserted value, so a value that itself contains the mark is not
  // replaced again without end. With an empty value it resumes at the same place, where the mark
  // no longer stands. The mark must not be empty, as an empty one is found at every position.
  for (size_t p = texto.find(marca); p != std::string::npos; p = texto.find(marca, p + valor.size()))
    texto.replace(p, marca.size(), valor);
  return texto;
}

// Marks a template lacks are simply not found, so one call serves all the failure words. With
// destino "3", "port {d} is not open" becomes "port 3 is not open", and comando, intento and
// detalle go unused.
std::string Llenar(std::string_view plantilla, const NotaSesion& n) {
  std::string t(plantilla);
  t = Reemplazar(std::move(t), "{c}", n.comando);
  t = Reemplazar(std::move(t), "{n}", std::to_string(n.intento));
  t = Reemplazar(std::move(t), "{d}", n.destino);
  t = Reemplazar(std::move(t), "{s}", n.detalle);
  return t;
}

// A network clock's destination is "host:port"; an empty host means the
// record gives no address.
bool SinDireccionDeRed(const NotaSesion& n) {
  // So ":5000" counts as no address and "host:5000" does not. The red test comes first because
  // destino is a port number for a serial clock, where an empty one says nothing about a network
  // address.
  return n.red && (n.destino.empty() || n.destino.front() == ':');
}

}  // namespace

// Copies out of the result what the words will need, so the note can be put into any language
// later without it. For detalle the system's description of the error goes before the result's own
// detail, which is used only when that description is empty.
NotaSesion NotaDeEnlace(Nota clave, const ResultadoEnlace& r, bool red, std::string destino) {
  NotaSesion n;
  n.clave = clave;
  n.enlace = r.motivo;
  n.comando = r.comando;
  n.intento = r.intento;
  n.red = red;
  n.destino = std::move(destino);
  // A module not configured is said by the serial it holds.
  n.detalle = r.motivo == MotivoFallo::ModuloNoConfigurado ? r.datos
              : !r.error.descripcion.empty()              ? r.error.descripcion
                                                           : r.detalle;
  // A missing acknowledgement covers two cases: the clock kept silent (callado), or it answered
  // with something else. Only the second is a refusal, and this flag is what later chooses between
  // the words of Rechazado and SinAcuse.
  n.rechazado = r.motivo == MotivoFallo::SinAcuse && !r.callado;
  return n;
}

// Empty text means there is no failure to tell, and TextoNota relies on that to add neither words
// nor a colon.
std::string PalabrasFalloEnlace(const NotaSesion& n, int idioma) {
  auto decir = [&](Palabra p) { return Llenar(TextoDe(p, idioma), n); };
  switch (n.enlace) {
    case MotivoFallo::Ninguno:
    case MotivoFallo::IndiceInvalido:
      return {};
    case MotivoFallo::SinAcuse:
      // The missing address is tested before the refusal, so a network clock with none is told as
      // such and not as one that failed to answer a command.
      if (SinDireccionDeRed(n)) return decir(Palabra::SinDireccion);
      return decir(n.rechazado ? Palabra::Rechazado : Palabra::SinAcuse);
    case MotivoFallo::SinRespuesta:
      return decir(Palabra::SinRespuesta);
    case MotivoFallo::RespuestaMalEnmarcada:
    // An oversized answer has no words of its own and is told as a malformed one.
    case MotivoFallo::RespuestaSobredimensionada:
      return decir(Palabra::RespuestaMalEnmarcada);
    case MotivoFallo::RespuestaBccErroneo:
      return decir(Palabra::RespuestaBccErroneo);
    case MotivoFallo::LargoInvalido:
    case MotivoFallo::DatosNoHex:
      return decir(Palabra::RespuestaIlegible);
    case MotivoFallo::NoConecta:
      return decir(SinDireccionDeRed(n) ? Palabra::SinDireccion : Palabra::NoResponde);
    case MotivoFallo::LineaCerrada:
      if (SinDireccionDeRed(n)) return decir(Palabra::SinDireccion);
      // The same closed line reads differently by the kind of link: a network clock's address does
      // not answer, while a serial clock's port is not open.
      return decir(n.red ? Palabra::NoResponde : Palabra::LineaNoAbierta);
    case MotivoFallo::ErrorLinea:
      return decir(n.red ? Palabra::ErrorRed : Palabra::ErrorPuerto);
    case MotivoFallo::Modem:
      return decir(Palabra::Modem);
    case MotivoFallo::Abortado:
      return decir(Palabra::Cancelado);
    case MotivoFallo::Identificacion:
    case MotivoFallo::OtroReloj:
      // The template has no {s} mark, so the detail is added by hand after a colon, and only when
      // there is one, to leave no dangling ": ".
      return decir(Palabra::Identificacion) + (n.detalle.empty() ? "" : ": " + n.detalle);
    case MotivoFallo::ModuloNoConfigurado:
      return decir(Palabra::ModuloNoConfigurado);
    case MotivoFallo::Archivo:
      return decir(Palabra::Archivo) + (n.detalle.empty() ? "" : ": " + n.detalle);
    case MotivoFallo::MonitorComm:
      return decir(Palabra::MonitorComm);
    case MotivoFallo::LineaOcupada: {
      // A window's command the line refused: who held it.
      ResultadoEnlace r = Fallido(n.enlace, 0, n.comando, n.intento, n.detalle);
      return TextoLineaOcupada(r, idioma);
    }
  }
  // The switch has no default, so a compiler that checks enum switches can point out a motive
  // without a case. Such a value ends here and gives empty text, as if nothing had failed.
  return {};
}

namespace {

// The lines of a list file that were not sent are said in the lists' own
// words, as the clocks editor's sends say them too.
constexpr std::pair<DefectoLinea, Nota> kNotasDeLinea[] = {
    {DefectoLinea::CaracterDeControl, Nota::LineaConControles},
    {DefectoLinea::NoEsTarjeta, Nota::LineaNoEsTarjeta},
    {DefectoLinea::TarjetaMuyGrande, Nota::LineaTarjetaMuyGrande},
    {DefectoLinea::EncabezadoIlegible, Nota::LineaEncabezadoIlegible},
    {DefectoLinea::NoEsEvento, Nota::LineaNoEsEvento},
    {DefectoLinea::HoraImposible, Nota::LineaHoraImposible},
    {DefectoLinea::FechaImposible, Nota::LineaFechaImposible},
    {DefectoLinea::SinNumeroMensaje, Nota::LineaSinNumeroMensaje},
    {DefectoLinea::SinNumeroHorario, Nota::LineaSinNumeroHorario},
    {DefectoLinea::SinEquivalente, Nota::LineaSinEquivalente},
};

// What a list send says besides its lines, in the same words as the
// clocks editor's sends.
constexpr std::pair<AvisoEnvio, Nota> kNotasDeEnvio[] = {
    {AvisoEnvio::ListaRecortada, Nota::ListaRecortada},
    {AvisoEnvio::SoloHabilitados, Nota::ListaNoAdmitida},
    {AvisoEnvio::EventosNwConCacheo, Nota::EventosNwConCacheo},
    {AvisoEnvio::ListaNadaEnviable, Nota::ListaNadaEnviable},
    {AvisoEnvio::EventosNadaEnviable, Nota::EventosNadaEnviable},
    {AvisoEnvio::ListaConAnteriores, Nota::ListaConAnteriores},
    {AvisoEnvio::ListaQuizaConAnteriores, Nota::ListaQuizaConAnteriores},
    {AvisoEnvio::EventosTablaAbierta, Nota::EventosTablaAbierta},
    {AvisoEnvio::MarcaNoAnotada, Nota::EnvioPendienteNoAnotado},
    {AvisoEnvio::MarcaNoQuitada, Nota::EnvioPendienteNoQuitado},
};

// Reads the two pair tables from note to defect or warning, the reverse of NotaDeLinea and
// NotaDeAviso. That works because no note appears twice in them; a second row with the same note
// would never be reached here. The answer is nullopt, not empty text, for a note that is not in
// the lists' words, which tells TextoNota to look elsewhere.
std::optional<std::string> TextoDeListas(const NotaSesion& n, int idioma) {
  // This note counts lines and has no single defect, so it cannot have a row in kNotasDeLinea and
  // is tested apart.
  if (n.clave == Nota::LineasOmitidas) return TextoLineasNoEnviadas(n.dato, n.dato2, idioma);
  for (const auto& [aviso, nota] : kNotasDeEnvio)
    if (nota == n.clave) return TextoAvisoEnvio(aviso, n.dato, n.dato2, idioma);
  for (const auto& [defecto, nota] : kNotasDeLinea)
    if (nota == n.clave) return TextoLineaNoEnviada(defecto, n.dato, n.dato2, idioma);
  return std::nullopt;
}

}  // namespace

// A defect without a row gives Ninguna, and a NotaSesion with that key counts as empty().
Nota NotaDeLinea(DefectoLinea defecto) {
  for (const auto& [d, nota] : kNotasDeLinea)
    if (d == defecto) return nota;
  return Nota::Ninguna;
}

// The names on the two sides of the table do not always match: SoloHabilitados gives
// ListaNoAdmitida, and MarcaNoAnotada gives EnvioPendienteNoAnotado. Search by the table, not by
// the name.
Nota NotaDeAviso(AvisoEnvio aviso) {
  for (const auto& [a, nota] : kNotasDeEnvio)
    if (a == aviso) return nota;
  return Nota::Ninguna;
}

std::string TextoNota(const NotaSesion& n, int idioma) {
  // A list note is complete here: the marks, the exchange's failure and siguen, handled below, do
  // not apply to it.
  if (auto linea = TextoDeListas(n, idioma)) return std::move(*linea);
  std::string t = Reemplazar(std::string(TextoDe(n.clave, idioma)), "{1}", n.dato);
  t = Reemplazar(std::move(t), "{2}", n.dato2);
  t = Reemplazar(std::move(t), "{3}", n.dato3);
  // With nothing to tell, the mark goes together with the space before it, so "words {t}" becomes
  // "words" with no trailing blank. A table text must therefore have exactly one space before {t}
  // to lose it cleanly.
  if (n.tras == Antecedente::Ninguno)
    t = Reemplazar(std::move(t), " {t}", "");
  else
    t = Reemplazar(std::move(t), "{t}",
                   std::string(TextoDe(n.tras == Antecedente::Tardia ? Palabra::TrasTardia : Palabra::TrasError, idioma)));
  // The colon is put only between two texts: "A" and "the modem did not connect" give "A: the
  // modem did not connect", while a note without words of its own gives the reason alone.
  const std::string porque = PalabrasFalloEnlace(n, idioma);
  if (!porque.empty()) t += t.empty() ? porque : ": " + porque;
  // Each following note is written whole by the same function, with its own values, failure and
  // followers, so one note can read "A; B; C" on a single line.
  for (const NotaSesion& s : n.siguen) t += "; " + TextoNota(s, idioma);
  return t;
}

// The two flags choose among four keys. For cards (eventos false) with incompleta true, 40 taken
// of 100 gives TarjetasIncompletas with {1} as "40" and {2} as "100". No exchange failure is set,
// since the note about why the send stopped tells that.
NotaSesion NotaQuedaLista(bool eventos, int64_t tomados, int64_t aEnviar, bool incompleta) {
  NotaSesion n;
  n.clave = eventos ? (incompleta ? Nota::EventosIncompletos : Nota::EventosConservados)
                    : (incompleta ? Nota::TarjetasIncompletas : Nota::TarjetasConservadas);
  n.dato = std::to_string(tomados);
  n.dato2 = std::to_string(aEnviar);
  // The default is Error, which would fill a {t} mark with the words for a communication error;
  // Ninguno takes the mark out instead.
  n.tras = Antecedente::Ninguno;
  return n;
}

// Judges by the key alone: the exchange's failure, the notes in siguen and enRegistroDeFallas are
// not looked at, so a caller that cares about those must check them itself.
bool VaAlRegistroDeFallas(const NotaSesion& n) {
  switch (n.clave) {
    case Nota::FichadasEnPerdidas:
    case Nota::FichadasSinGuardar:
    case Nota::BorradoTomoSinGuardar:
    case Nota::TrasBorradoSinPunteros:
    case Nota::FichadasRecuperadas:
    case Nota::RegistrosIrrecuperables:
    case Nota::TrasPunteroSinSaber:
    case Nota::TrasPunteroAjeno:
    case Nota::TrasPunteroIlegibles:
    case Nota::TrasPunteroDudosos:
    case Nota::TomadasSinHoraDeBorrado:
    case Nota::SinCuentaDeFichadas:
    // A clock sent its standard values: its own backup was missing.
    case Nota::RespaldoComunNoRepuesto:
    case Nota::RespaldoIndistintoNoRepuesto:
    // A clock's damaged backup passed over for an older one, or for its
    // standard values.
    case Nota::RespaldoIlegible:
    case Nota::RespaldoVacio:
    case Nota::RespaldoSinLinea:
    case Nota::RespaldoLineaDanada:
    case Nota::RespaldoLineaRepetida:
    case Nota::RespaldoLineaAjena:
    // Punches held back, or employees left on a clock.
    case Nota::PerdidasSinDueno:
    case Nota::EmpleadosBaseComun:
    // A file an earlier version kept for every clock behind a module.
    case Nota::ArchivoComunNoEnviado:
    // A clock left before its session with it ended.
    case Nota::AbandonadoSinBorrar:
    case Nota::AbandonadoTrasBorrado:
    case Nota::AbandonadoTrasGuardar:
    case Nota::CuentaNoNumerica:
    // A list the clock did not take whole.
    case Nota::ListaIlegible:
    // Not all that NotaDeAviso can give is logged: ListaRecortada, ListaNoAdmitida and
    // EventosNwConCacheo have no case in this switch.
    case Nota::ListaNadaEnviable:
    case Nota::EventosNadaEnviable:
    case Nota::ListaConAnteriores:
    case Nota::ListaQuizaConAnteriores:
    case Nota::EventosTablaAbierta:
    case Nota::MensajesSinAcuse:
    case Nota::AsignacionesSinAcuse:
    case Nota::MenuesSinAcuse:
    case Nota::HorariosRechazados:
    case Nota::EmpleadosIncompletos:
    case Nota::EmpleadosRedireccionInvalida:
    case Nota::TicketIncompleto:
    // A write that failed.
    case Nota::EnvioPendienteNoAnotado:
    case Nota::EnvioPendienteNoQuitado:
    // A line of a list that was not sent, or went empty.
    case Nota::LineaConControles:
    // All the notes of kNotasDeLinea are in this group; a row added to that table needs its case
    // here too if it is to reach the failures log.
    case Nota::LineaNoEsTarjeta:
    case Nota::LineaTarjetaMuyGrande:
    case Nota::LineaEncabezadoIlegible:
    case Nota::LineaNoEsEvento:
    case Nota::LineaHoraImposible:
    case Nota::LineaFechaImposible:
    case Nota::LineaSinNumeroMensaje:
    case Nota::LineaSinNumeroHorario:
    case Nota::LineaSinEquivalente:
    case Nota::LineasOmitidas:
    case Nota::LineaEnviadaVacia:
    case Nota::LineasEnviadasVacias:
    // Punches that may be written twice.
    case Nota::SinBorrarIlegible:
    case Nota::SinBorrarFalta:
    case Nota::SinBorrarSinDueno:
    case Nota::SinBorrarNoCoincide:
    case Nota::SinBorrarIguales:
    case Nota::SinBorrarHoraNoGrabada:
    case Nota::SinBorrarNoGrabado:
    case Nota::SinBorrarListaIlegible:
    case Nota::SinBorrarListaDanada:
    case Nota::SinBorrarIndistinto:
    case Nota::SinBorrarVersionAnterior:
    case Nota::SinBorrarSueltoDescartado:
    case Nota::SinBorrarSueltoDescartadoUna:
    case Nota::SinBorrarDescartadasEscritas:
    case Nota::SinBorrarDescartadaEscrita:
    // A setting the clock was not given.
    case Nota::CacheoFueraDeRango:
    case Nota::CacheoSinComando:
    case Nota::TmefFueraDeRango:
      return true;
    // A new note stays out of the failures log until it is given a case above. Notes of what was
    // sent end here, and so do RespaldoEnteroRepuesto and RespaldoNingunoEntero, although the
    // damaged backups they follow are logged.
    default:
      return false;
  }
}

// The four headings end in a colon and a space, so the note's text can be joined on directly.
std::string TituloFalla(int idioma) { return std::string(TextoDe(Palabra::TituloFalla, idioma)); }
std::string TituloOmitido(int idioma) { return std::string(TextoDe(Palabra::TituloOmitido, idioma)); }
std::string TituloAviso(int idioma) { return std::string(TextoDe(Palabra::TituloAviso, idioma)); }
std::string TituloEnviado(int idioma) { return std::string(TextoDe(Palabra::TituloEnviado, idioma)); }
// Starts and ends with a space, as it is made to stand between two other texts.
std::string TextoFallaCon(int idioma) { return std::string(TextoDe(Palabra::FallaCon, idioma)); }
// Builds the note and writes it through TextoNota, so the words are the same as in a session. The
// record's file, named from the serial, fills {1}; enlace stays Ninguno, so no failure is added.
std::string TextoHoraNoAnotada(int idioma, std::string_view serieReloj) {
  NotaSesion n;
  n.clave = Nota::SinBorrarHoraNoGrabada;
  n.dato = ArchivoSinBorrar(serieReloj);
  return TextoNota(n, idioma);
}

// The language is fixed, so traces and test messages do not vary with the one the program is set
// to.
std::ostream& operator<<(std::ostream& os, const NotaSesion& n) { return os << TextoNota(n, kIdiomaEspanol); }

}  // namespace vw
