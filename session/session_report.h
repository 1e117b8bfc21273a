#pragma once
// The session report: one block per clock contacted in a pass, kept in
// "Reportes.lst"; at the end of the session the blocks of the last pass go
// to the history "Reportes.his", which is trimmed to the retention chosen in
// the options.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/texts/tabla_textos.h"
#include "platform/date_time.h"
#include "platform/entorno.h"
#include "session/clock_dialogue_context.h"

namespace vw {

inline constexpr std::string_view kArchivoReporte = "Reportes.lst";
inline constexpr std::string_view kArchivoHistoriaReportes = "Reportes.his";

// Values of the clock in hand that the report prints, as loaded from its
// configuration record for the dialogue.
struct ArchivosReloj {
  std::string TelefonoReloj;
  std::string ArchivoFichadas;
  std::string CacheoReloj;  // with its leading blank
  std::string TmefReloj;
};

// Everything one block of the report is made of.
struct DatosReporteReloj {
  bool ComunicacionOk = false;
  // A clock that answered and whose dialogue failed after: the report says
  // what it read, and the failures log what failed, not that it did not
  // communicate.
  bool respondio = false;
  int64_t registrosLeidos = -1;  // what its read took (-1: none ran)
  bool archivoEscrito = false;   // its punches reached the punch file
  // Every punch read was saved by an earlier session: no punch file is
  // named as written.
  bool ningunaEscrita = false;
  int IntentoActual = 1;
  MiembrosReloj miembros;
  // The panel's captions for the clock: serial, location, port, speed.
  std::string Address;
  std::string Ubicacion;
  std::string Puerto;
  std::string Velocidad;
  ArchivosReloj archivos;
  // What the dialogue has to tell, written after the event lines in
  // `idioma`: why the clock failed, the steps it did not do, its warnings,
  // and the lists the clock took (which also name the card list and the
  // events file of the block's result lines).
  NotaSesion motivo;
  std::vector<NotaSesion> omitidos;
  std::vector<NotaSesion> avisos;
  std::vector<NotaSesion> envios;
  int idioma = kIdiomaEspanol;
};

// A line of 80 "-".
std::string LineaGuiones();
// A file name as the report shows it: trimmed; longer than 32 characters,
// its first 14, "..." (text 648) and its last 15.
std::string NombreAcortado(const TablaTextos& textos, std::string_view nombre);
// The clock's number as the report and the failures log name it: the last
// five characters of "00000" followed by the trimmed serial.
std::string SerieCinco(std::string_view serie);

// The block of one clock, lines without their ends, `ahora` in the title.
std::vector<std::string> BloqueReporte(const DatosReporteReloj& datos, const TablaTextos& textos,
                                       const FechaHora& ahora);
// The event lines of a clock's state block (96 records of 4 bytes), up to
// the first unknown code or the first event older than the last erase.
std::vector<std::string> LineasEventos(std::string_view eventos, std::string_view ultimoBorrado,
                                       const TablaTextos& textos);

// The failures-log entry of a clock that did not communicate:
// "dd/MM/yyyy hh:mm" & text 1603 & serial & ": " & location, and " - " &
// the reason when there is one.
std::string LineaFallaNoComunica(const TablaTextos& textos, const FechaHora& ahora,
                                 std::string_view address, std::string_view ubicacion,
                                 std::string_view motivo = {});
// The failures-log entry of a clock that answered and then failed: the
// same, with TextoFallaCon for text 1603.
std::string LineaFallaCon(const FechaHora& ahora, std::string_view address, std::string_view ubicacion,
                          std::string_view motivo, int idioma);
// The note lines of the report's event log, each after one blank.
std::vector<std::string> LineasNotas(const DatosReporteReloj& datos);

struct ResultadoBloque {
  bool grabado = false;  // the block reached "Reportes.lst"
  // For a clock that did not communicate: the failures-log entry to add.
  std::optional<std::string> falla;
  // The warnings the operator must see in the failures log too (punches
  // out of their punch file, a list the clock did not take whole, a write
  // that failed), whether the clock communicated or not: one entry each.
  std::vector<std::string> avisosFallas;
};

// The failures-log entries of a communicated clock's warnings that belong
// there (VaAlRegistroDeFallas), dated `ahora`, each naming the clock.
std::vector<std::string> AvisosEnRegistroDeFallas(const FechaHora& ahora, const std::string& serie,
                                                  const std::string& ubicacion,
                                                  const std::vector<NotaSesion>& avisos, int idioma);

// `GenerarReporte`: the clock's block goes after the blocks of the pass
// (`reporte`), and "Reportes.lst" is replaced by them whole through a
// temporary file: a write that fails (a full disk) leaves the report the
// file held before whole, and the pass's blocks stay in `reporte`.
ResultadoBloque GenerarReporte(const Entorno& entorno, const TablaTextos& textos,
                               const DatosReporteReloj& datos, std::vector<std::string>& reporte);

// Closing the report: the lines of the pass (`reporte`) are appended to
// "Reportes.his" and returned for the report box, each followed by CR LF.
// Nothing when the pass left no block. `historiaGrabada` tells whether the
// history took them.
struct ReporteCerrado {
  std::optional<std::string> texto;
  bool historiaGrabada = true;
};
ReporteCerrado PasarReporteAHistoria(const Entorno& entorno, const std::vector<std::string>& reporte);

enum class ResultadoLimpieza {
  SinHistoria,     // no "Reportes.his"
  PorSiempre,      // retention outside the table: nothing trimmed
  Recortada,       // the history was rewritten
  Fallida,         // a title's date did not convert, or the file could not be
                   // read or written: the history was left as it was
};
// `LimpiarReportesHis`: keeps the reports dated on or after the limit that
// `RetencionReportes` gives (texts 1993 to 1999, in any of the three
// languages); any other value becomes text 1992 and nothing is trimmed.
ResultadoLimpieza LimpiarReportesHis(const Entorno& entorno, const TablaTextos& textos,
                                     std::string& RetencionReportes, const FechaHora& ahora);

}  // namespace vw
