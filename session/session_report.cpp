/*
 * Turns what a dialogue with a clock left in DatosReporteReloj into report lines and keeps them on
 * disk. GenerarReporte builds a block, escapes it, adds it to the caller's `reporte` and writes
 * that whole vector, so the vector has to live across the pass. The same call returns the
 * failures-log entries for the caller to store. PasarReporteAHistoria then appends the vector to
 * the history, and LimpiarReportesHis trims the history by reading dates back from the block
 * titles. The title line built in BloqueReporte is therefore also a format that the trimming
 * depends on.
 */
#include "session/session_report.h"

#include <algorithm>
#include <filesystem>

#include "lists/card_list_send.h"
#include "platform/log_text.h"
#include "platform/runtime.h"
#include "platform/text_file.h"
#include "session/clock_values_check.h"

namespace vw {
namespace {

// Text-table slots of the report.
constexpr int kTitulo = 627;
constexpr int kRegistrador = 629;
constexpr int kUbicacion = 631;
constexpr int kVelocidad = 633;
constexpr int kTelefono = 634;
constexpr int kPuerto = 635;
constexpr int kIntento = 637;
constexpr int kFechaComunicacion = 638;
constexpr int kFechaRegistrador = 640;
constexpr int kUltimoBorrado = 642;
constexpr int kLeidas = 644;
constexpr int kDuracion = 647;
constexpr int kApostrofo = 646;
constexpr int kPuntos = 648;
constexpr int kArchivoNormales = 650;
constexpr int kHabilitados = 653;
constexpr int kSuspendidos = 656;
constexpr int kEventosEnviado = 658;
constexpr int kPorciento = 660;
constexpr int kCacheo = 661;
constexpr int kTmef = 663;
constexpr int kNoComunico = 664;
constexpr int kLogEventos = 666;
constexpr int kNoDisponible = 1116;
constexpr int kNoComunicaCon = 1603;
// Base of seven consecutive retention texts: LimpiarReportesHis subtracts it from the slot found
// to index its table of days.
constexpr int kNada = 1993;
constexpr int kParaSiempre = 1992;

// The ten event codes of a clock's state block and their texts.
struct CodigoEvento {
  int slotCodigo;  // -1: the code is the fixed character below
  char codigo;
  int texto;
};
constexpr CodigoEvento kCodigos[] = {
    {667, 0, 670}, {-1, 'A', 671}, {-1, 'O', 672}, {-1, 'E', 673}, {-1, 'R', 674},
    {-1, 'S', 675}, {-1, 'C', 676}, {346, 0, 677}, {-1, 'l', 678}, {669, 0, 679},
};
// Has to stay equal to the text of the 'C' row above, because LineasEventos recognises the count
// record by this number.
constexpr int kTextoCuenta = 676;

// The text of an event code, or -1 when the byte is none of the ten.
int TextoDeCodigo(char c, const TablaTextos& textos) {
  for (const CodigoEvento& e : kCodigos) {
    // Three codes come from the text table; such a text matches when it is exactly one character
    // long, otherwise its row is passed over.
    const std::string codigo = e.slotCodigo >= 0 ? textos[e.slotCodigo] : std::string(1, e.codigo);
    if (codigo.size() == 1 && codigo[0] == c) return e.texto;
  }
  return -1;
}

// Keeps the last two digits: 7 gives "007" and then "07", while 123 would give "23".
std::string DosDigitos(int64_t n) { return Right("00" + std::to_string(n), 2); }

// dd/MM/Y hh:mm of a MMddhhmm stamp.
std::string FechaSello(std::string_view sello, int64_t anio) {
  // The stamp carries no year, so the caller supplies it: "03151430" with 2024 gives "15/03/2024
  // 14:30".
  return Mid(sello, 3, 2) + "/" + Mid(sello, 1, 2) + "/" + std::to_string(anio) + " " +
         Mid(sello, 5, 2) + ":" + Mid(sello, 7, 2);
}

std::string Digitos(int64_t n) { return Trim(Str(n)); }

// The dialogue's note of a list the clock took whole; none when it took none.
const NotaSesion* Envio(const DatosReporteReloj& d, Nota clave) {
  // The pointer refers into `d.envios`, so it is good only while that vector lives unchanged; with
  // repeated keys the first note wins.
  for (const NotaSesion& n : d.envios)
    if (n.clave == clave) return &n;
  return nullptr;
}

}  // namespace

std::string LineaGuiones() { return std::string(80, '-'); }

std::string NombreAcortado(const TablaTextos& textos, std::string_view nombre) {
  std::string t = Trim(nombre);
  // With a three-character text 648 the result is 14 + 3 + 15 = 32 characters, the same as the
  // longest name left whole.
  if (t.size() > 32) t = Left(t, 14) + textos[kPuntos] + Right(t, 15);
  return t;
}

// "42" becomes "0000042" and then "00042"; a longer serial such as "1234567" loses its front and
// shows "34567".
std::string SerieCinco(std::string_view serie) { return Right("00000" + Trim(serie), 5); }

std::vector<std::string> LineasEventos(std::string_view eventos, std::string_view ultimoBorrado,
                                       const TablaTextos& textos) {
  std::vector<std::string> lineas;
  for (size_t k = 1; k <= 96; ++k) {
    const size_t base = 4 * k - 4;
    if (base + 4 > eventos.size()) break;  // a short block ends the list
    // A record is the code, the month, and a 16-bit number with its low byte first.
    const char codigo = eventos[base];
    const int texto = TextoDeCodigo(codigo, textos);
    if (texto < 0) break;
    int64_t mes = static_cast<unsigned char>(eventos[base + 1]);
    // Months 10 to 12 may arrive as 16 to 18, the BCD bytes 0x10 to 0x12; taking off 6 gives the
    // plain number.
    if (mes > 12) mes -= 6;
    // The number counts minutes, with the day of the month as whole days of 1440. Bytes 198 and 87
    // give 198 + 256 * 87 = 22470: day 15, remainder 870, so 14:30.
    const int64_t v = static_cast<unsigned char>(eventos[base + 2]) +
                      256 * static_cast<int64_t>(static_cast<unsigned char>(eventos[base + 3]));
    const std::string dia = DosDigitos(v / 1440);
    const std::string hora = DosDigitos((v % 1440) / 60);
    const std::string minuto = DosDigitos(v % 60);
    const std::string mm = DosDigitos(mes);
    const std::string sello = mm + dia + hora + minuto;
    // Month-first stamps of fixed width compare as text in date order. An empty `ultimoBorrado`
    // cuts nothing, since no string sorts before the empty one, and an all-zero stamp is exempt
    // from the cut.
    if (sello < ultimoBorrado && sello != "00000000") break;
    // For this code the 16-bit number is printed as a count, not as a day and time.
    if (texto == kTextoCuenta)
      lineas.push_back(std::string(16, ' ') + textos[kTextoCuenta] + Str(v) + " ");
    else
      lineas.push_back(" " + dia + "/" + mm + "  " + hora + ":" + minuto + "   " + textos[texto]);
  }
  return lineas;
}

std::vector<std::string> BloqueReporte(const DatosReporteReloj& d, const TablaTextos& t,
                                       const FechaHora& ahora) {
  std::vector<std::string> l;
  const std::string guiones = LineaGuiones();
  // Centres title and date together; 19 is the width of "dd/MM/yyyy hh:mm:ss". A title of 21
  // characters gives (80 - 21 - 19) / 2 = 20 blanks, and one too long for the line gives a
  // negative number, taken as 0 below.
  const int64_t n = static_cast<int64_t>(Int((80.0 - static_cast<double>(t[kTitulo].size()) - 19) / 2));
  l.push_back(guiones);
  // LimpiarReportesHis finds the date two places after the first "-" of this line, so the title
  // text has to end in its only dash plus one character. Changing the date format or that ending
  // breaks the trimming.
  l.push_back(Space(n < 0 ? 0 : n) + t[kTitulo] + Format(ahora, "dd/MM/yyyy hh:mm:ss"));
  l.push_back(guiones);
  l.push_back(" " + t[kRegistrador] + SerieCinco(d.Address));
  l.push_back(" " + t[kUbicacion] + Trim(d.Ubicacion));
  l.push_back(" " + t[kPuerto] + Trim(d.Puerto));
  l.push_back(" " + t[kVelocidad] + Trim(d.Velocidad));
  l.push_back(" " + t[kTelefono] + Trim(d.archivos.TelefonoReloj));
  l.push_back(guiones);

  const MiembrosReloj& m = d.miembros;
  if (d.ComunicacionOk || d.respondio) {
    const std::string& fhc = m.FechaHoraComunicacion;
    int64_t anio = static_cast<int64_t>(Val(Mid(fhc, 7, 4)));
    // The clock's stamp has no year, so it is taken from the communication date. A clock month
    // later than the communication month means the previous year: clock 12312359 read on 1 January
    // 2025 is dated 2024.
    if (Mid(m.FechaHoraReloj, 1, 2) > Mid(fhc, 1, 2)) --anio;
    l.push_back(" " + t[kFechaComunicacion] + Mid(fhc, 4, 2) + "/" + Mid(fhc, 1, 2) + "/" +
                Mid(fhc, 7, 4) + " " + Mid(fhc, 11, 5) + "    " + t[kIntento] +
                Str(static_cast<int64_t>(d.IntentoActual)));
    l.push_back(" " + t[kFechaRegistrador] + FechaSello(m.FechaHoraReloj, anio));
    l.push_back(" " + t[kUltimoBorrado] +
                (m.UltimoBorrado.empty() ? t[kNoDisponible] : FechaSello(m.UltimoBorrado, anio)));
    // What its read took and saved, with punches read from behind the
    // pointer; without a read, what the clock counted.
    const double leidas = d.registrosLeidos >= 0 ? static_cast<double>(d.registrosLeidos)
                          : d.ComunicacionOk     ? m.FichadasEnReloj
                                                 : 0;
    // A clock that answered but failed before any read shows 0 here, as its own count is used only
    // after a complete dialogue.
    l.push_back(" " + t[kLeidas] + Str(leidas));
    l.push_back(" " + t[kDuracion] + Str(m.MinutosTransmision) + t[kApostrofo] +
                Str(m.SegundosTransmision) + "\"");
    // A dialogue that failed later still names the punch file if the punches had already reached
    // it.
    if (!d.ningunaEscrita && (d.ComunicacionOk || d.archivoEscrito))
      l.push_back(" " + t[kArchivoNormales] + NombreAcortado(t, d.archivos.ArchivoFichadas));
  }
  if (d.ComunicacionOk) {
    // The card list and the events file only when the clock took them.
    if (const NotaSesion* lista = Envio(d, Nota::TarjetasEnviadas)) {
      // The kind of list is worked out from the file name in the note; a name of neither kind adds
      // no line.
      const auto tipo = TipoListaEnviable(lista->dato);
      if (tipo == TipoLista::Habilitados) l.push_back(" " + t[kHabilitados] + NombreAcortado(t, lista->dato));
      if (tipo == TipoLista::Suspendidos) l.push_back(" " + t[kSuspendidos] + NombreAcortado(t, lista->dato));
    }
    if (const NotaSesion* eventos = Envio(d, Nota::EventosEnviados))
      l.push_back(" " + t[kEventosEnviado] + NombreAcortado(t, eventos->dato));
    // A value the clock was not given is not said sent: its warning below
    // says why.
    if (CacheoInformable(d.archivos.CacheoReloj, d.avisos))
      l.push_back(" " + t[kCacheo] + d.archivos.CacheoReloj + t[kPorciento]);
    if (TmefInformable(d.archivos.TmefReloj, d.avisos)) l.push_back(" " + t[kTmef] + d.archivos.TmefReloj);
  } else if (!d.respondio) {
    l.push_back(" " + t[kNoComunico] + Digitos(d.IntentoActual));
  }

  l.push_back(guiones);
  l.push_back(" " + t[kLogEventos]);
  l.push_back(guiones);
  // Events and notes are added whatever the outcome; an empty state block simply gives no event
  // lines.
  for (std::string& e : LineasEventos(m.EventosReloj, m.UltimoBorrado, t)) l.push_back(std::move(e));
  for (std::string& n : LineasNotas(d)) l.push_back(std::move(n));
  l.push_back(guiones);
  l.push_back("");
  l.push_back("");
  return l;
}

std::vector<std::string> LineasNotas(const DatosReporteReloj& d) {
  std::vector<std::string> l;
  // The reason is printed just for a failed dialogue, ahead of the lists sent, the steps skipped
  // and the warnings.
  if (!d.ComunicacionOk && !d.motivo.empty()) l.push_back(" " + TituloFalla(d.idioma) + TextoNota(d.motivo, d.idioma));
  for (const NotaSesion& n : d.envios) l.push_back(" " + TituloEnviado(d.idioma) + TextoNota(n, d.idioma));
  for (const NotaSesion& n : d.omitidos) l.push_back(" " + TituloOmitido(d.idioma) + TextoNota(n, d.idioma));
  for (const NotaSesion& n : d.avisos) l.push_back(" " + TituloAviso(d.idioma) + TextoNota(n, d.idioma));
  return l;
}

std::string LineaFallaNoComunica(const TablaTextos& textos, const FechaHora& ahora,
                                 std::string_view address, std::string_view ubicacion,
                                 std::string_view motivo) {
  std::string l = Format(ahora, "dd/MM/yyyy hh:mm") + textos[kNoComunicaCon] + SerieCinco(address) + ": " +
                  Trim(ubicacion);
  if (!motivo.empty()) l += " - " + std::string(motivo);
  return l;
}

std::string LineaFallaCon(const FechaHora& ahora, std::string_view address, std::string_view ubicacion,
                          std::string_view motivo, int idioma) {
  std::string l = Format(ahora, "dd/MM/yyyy hh:mm") + TextoFallaCon(idioma) + SerieCinco(address) + ": " +
                  Trim(ubicacion);
  if (!motivo.empty()) l += " - " + std::string(motivo);
  return l;
}

ResultadoBloque GenerarReporte(const Entorno& entorno, const TablaTextos& textos,
                               const DatosReporteReloj& datos, std::vector<std::string>& reporte) {
  // Read once, so that the block's title and its failures-log entries carry the same moment.
  const FechaHora ahora = entorno.tiempo.Ahora();
  ResultadoBloque r;
  // What the clock sent (its identification, its state, the words of a
  // failed exchange) may hold control characters: shown as escapes.
  for (const std::string& l : BloqueReporte(datos, textos, ahora)) reporte.push_back(TextoDeLog(l));
  // The result is recorded but does not stop the call: the failures-log entries below are built
  // even when the report could not be written.
  r.grabado = EscribirLineas(entorno.Archivo(kArchivoReporte), reporte);
  const std::string motivo = datos.motivo.empty() ? std::string() : TextoNota(datos.motivo, datos.idioma);
  // Both kinds of failure fill `falla`; `respondio` only chooses the wording.
  if (!datos.ComunicacionOk)
    r.falla = datos.respondio ? LineaFallaCon(ahora, datos.Address, datos.Ubicacion, motivo, datos.idioma)
                              : LineaFallaNoComunica(textos, ahora, datos.Address, datos.Ubicacion, motivo);
  r.avisosFallas = AvisosEnRegistroDeFallas(ahora, datos.Address, datos.Ubicacion, datos.avisos, datos.idioma);
  return r;
}

std::vector<std::string> AvisosEnRegistroDeFallas(const FechaHora& ahora, const std::string& serie,
                                                  const std::string& ubicacion,
                                                  const std::vector<NotaSesion>& avisos, int idioma) {
  std::vector<std::string> lineas;
  // Warnings already marked as logged are left out to avoid a second entry. The mark is not set
  // here, so calling again with the same notes gives the same lines.
  for (const NotaSesion& n : avisos)
    if (VaAlRegistroDeFallas(n) && !n.enRegistroDeFallas)
      lineas.push_back(Format(ahora, "dd/MM/yyyy hh:mm") + " : " + SerieCinco(serie) + ": " + Trim(ubicacion) +
                       " - " + TextoNota(n, idioma));
  return lineas;
}

ReporteCerrado PasarReporteAHistoria(const Entorno& entorno, const std::vector<std::string>& reporte) {
  ReporteCerrado r;
  // With no blocks `texto` stays unset and `historiaGrabada` stays true, so an empty pass does not
  // look like a failed write.
  if (reporte.empty()) return r;
  std::string texto;
  for (const std::string& linea : reporte) texto += linea + "\r\n";
  // Set before the append, so the report box gets its text even when the history cannot be
  // written.
  r.texto = std::move(texto);
  r.historiaGrabada = AgregarLineas(entorno.Archivo(kArchivoHistoriaReportes), reporte);
  return r;
}

ResultadoLimpieza LimpiarReportesHis(const Entorno& entorno, const TablaTextos& textos,
                                     std::string& RetencionReportes, const FechaHora& ahora) {
  const std::filesystem::path historia = entorno.Archivo(kArchivoHistoriaReportes);
  std::error_code ec;
  // Leaves before the setting is examined: without a history, an unknown retention value is not
  // replaced. An error while checking also counts as no history.
  if (!std::filesystem::exists(historia, ec)) return ResultadoLimpieza::SinHistoria;

  // Days kept, by texts 1993 ("Nada") to 1999 ("1 año"), recognised in
  // any language: a settings file written under another language keeps
  // trimming as it did.
  constexpr double kDias[] = {0, 5, 10, 30.5, 61, 182.5, 365};
  double dias = -1;
  const int slot = SlotDeTexto(RetencionReportes, kNada, kNada + 6);
  // Slot 1995, for example, takes entry 2, ten days. The table needs one entry for each of the
  // seven slots searched.
  if (slot >= kNada) dias = kDias[slot - kNada];
  if (dias < 0) {
    RetencionReportes = textos[kParaSiempre];
    return ResultadoLimpieza::PorSiempre;
  }
  // The limit keeps the time of day, while reports are compared by the midnight of their date.
  // With 5 days at 15:00 on the 20th, the limit is the 15th at 15:00, so reports of the 15th go
  // and those of the 16th stay.
  const double limite = static_cast<double>(SegundosDesdeOrigen(ahora)) - dias * 86400.0;

  auto lineas = LeerLineas(historia);
  if (!lineas) return ResultadoLimpieza::Fallida;
  const std::string& titulo = textos[kTitulo];
  size_t i = 0;
  std::string ultima;
  // Blocks are appended in the order they were made, so the search stops at the first title recent
  // enough and everything after it is kept undated. Lines without the current title text are
  // passed over.
  for (; i < lineas->size(); ++i) {
    ultima = (*lineas)[i];
    if (titulo.empty() || InStr(ultima, titulo) == 0) continue;
    const int64_t guion = InStr(ultima, "-");
    const auto fecha = LeerFecha(Mid(ultima, guion + 2, 16));
    // Returns before anything is written, so an unreadable date leaves the history untouched.
    if (guion == 0 || !fecha) return ResultadoLimpieza::Fallida;
    const double dia = static_cast<double>(NumeroDia(fecha->anio, fecha->mes, fecha->dia)) * 86400.0;
    if (dia >= limite) break;
  }
  // The rule above the title was passed over in the search, so it is put back here, followed by
  // the title at `i`.
  std::vector<std::string> nuevas{LineaGuiones(), ultima};
  for (size_t j = i + 1; j < lineas->size(); ++j) nuevas.push_back((*lineas)[j]);
  return EscribirLineas(historia, nuevas) ? ResultadoLimpieza::Recortada : ResultadoLimpieza::Fallida;
}

}  // namespace vw
