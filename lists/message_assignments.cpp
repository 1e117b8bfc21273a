/*
 * Reads, writes and prunes the fixed-column assignments file, and saves it together with the
 * message texts. LeerAsignacionMensaje is the one parser, and its users look at different parts of
 * its result: the editor's rows need only a message number, the pruning only the last day, and
 * `defecto` tells whether the line can go to a clock. LineaAsignacion writes the same columns
 * back, so the two must change together.
 */
#include "lists/message_assignments.h"

#include <system_error>

#include "core/settings_file.h"
#include "platform/date_time.h"
#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw {

// Card "4521" gives six blanks and the digits in columns 1-10. Short dates are padded to ten so
// that the number keeps its place: the blank falls in column 31, where the reader starts to look
// for it.
std::string LineaAsignacion(const FilaAsignacion& fila, int numero) {
  return Right(Space(10) + fila.tarjeta, 10) + Left(fila.desde + Space(10), 10) +
         Left(fila.hasta + Space(10), 10) + " " + std::to_string(numero);
}

namespace {

// Day numbers let dates be compared as integers; a text that is no date gives nothing, not day 0.
std::optional<int64_t> DiaDe(std::string_view texto) {
  const auto f = LeerFecha(texto);
  if (!f) return std::nullopt;
  return NumeroDia(f->anio, f->mes, f->dia);
}

// 0 means no message. Values such as 0, 16 or 2.5 all give 0, and the range is checked before the
// cast.
int Numero(std::string_view texto) {
  const double n = Val(texto);
  if (n < 1 || n > kCantidadMensajes || n != Int(n)) return 0;
  return static_cast<int>(n);
}

}  // namespace

AsignacionMensaje LeerAsignacionMensaje(std::string_view linea) {
  AsignacionMensaje a;
  a.linea = std::string(linea);
  a.tarjeta = Mid(linea, 1, 10);
  // Removes inner blanks too. The defect check below therefore takes the raw columns again: "12
  // 34" must not pass as 1234.
  std::erase(a.tarjeta, ' ');
  a.desde = Mid(linea, 11, 10);
  a.hasta = Mid(linea, 21, 10);
  a.diaDesde = DiaDe(a.desde);
  a.diaHasta = DiaDe(a.hasta);
  a.mensaje = Numero(Mid(linea, 31));
  // The first defect found is the one kept, so a line with a bad date and no number is reported
  // for its date.
  if (LlevaCaracterDeControl(linea)) a.defecto = DefectoLinea::CaracterDeControl;
  else if (const DefectoLinea d = DefectoTarjeta(Mid(linea, 1, 10)); d != DefectoLinea::Ninguno) a.defecto = d;
  else if (!a.diaDesde || !a.diaHasta) a.defecto = DefectoLinea::FechaImposible;
  else if (a.mensaje == 0) a.defecto = DefectoLinea::SinNumeroMensaje;
  return a;
}

// Both ends count, and a line lacking either day is in force on no day.
bool AsignacionMensaje::Vigente(int64_t dia) const {
  return diaDesde && diaHasta && *diaDesde <= dia && dia <= *diaHasta;
}

int NumeroDeAsignacion(std::string_view linea) { return LeerAsignacionMensaje(linea).mensaje; }

DefectoLinea DefectoLineaAsignacion(std::string_view linea) { return LeerAsignacionMensaje(linea).defecto; }

std::optional<ArchivoAsignaciones> LeerArchivoAsignaciones(const Entorno& entorno) {
  return LeerArchivoLineas<AsignacionMensaje>(entorno.Archivo(kArchivoAsignaciones), LeerAsignacionMensaje);
}

AsignacionesMensajes LeerAsignaciones(const Entorno& entorno) {
  AsignacionesMensajes filas;
  const auto archivo = LeerArchivoAsignaciones(entorno);
  if (!archivo) return filas;
  // `defecto` is not consulted: a line with an impossible date still reaches the editor, where it
  // can be corrected.
  for (const AsignacionMensaje& a : archivo->lineas)
    if (a.mensaje != 0) filas[static_cast<size_t>(a.mensaje) - 1].push_back({a.tarjeta, a.desde, a.hasta});
  return filas;
}

bool QuitarAsignacionesVencidas(const Entorno& entorno, const FechaHora& hoy) {
  const auto archivo = LeerArchivoAsignaciones(entorno);
  if (!archivo) return true;
  const int64_t dia = NumeroDia(hoy.anio, hoy.mes, hoy.dia);
  std::vector<std::string> quedan;
  // If today is the 10th, a line ending on the 10th stays and one ending on the 9th goes.
  for (const AsignacionMensaje& a : archivo->lineas)
    if (!a.diaHasta || *a.diaHasta >= dia) quedan.push_back(a.linea);
  // Nothing expired, so the file is not touched.
  if (quedan.size() == archivo->lineas.size()) return true;
  const auto ruta = entorno.Archivo(kArchivoAsignaciones);
  if (quedan.empty()) {
    std::error_code ec;
    // With an error code this does not throw, and a file already gone counts as removed.
    std::filesystem::remove(ruta, ec);
    return !ec;
  }
  return ReemplazarArchivo(ruta, UnirLineas(quedan));
}

ResultadoGuardarMensajes GuardarMensajes(EstadoShell& estado, const Entorno& entorno,
                                         const std::array<std::string, kCantidadMensajes>& textos,
                                         const AsignacionesMensajes& filas) {
  // Positions left unfilled stay empty, which later clears the old texts beyond the last one in
  // use.
  std::array<std::string, kCantidadMensajes> nuevos;
  std::vector<std::string> lineas;
  int n = 0;
  for (int p = 0; p < kCantidadMensajes; ++p) {
    const std::string t = Trim(textos[static_cast<size_t>(p)]);
    if (t.empty()) continue;
    // With texts at 1 and 3 only, the third becomes message 2 and its rows are written with number
    // 2.
    nuevos[static_cast<size_t>(n)] = t;
    ++n;
    for (const auto& f : filas[static_cast<size_t>(p)])
      if (!f.tarjeta.empty() && !f.desde.empty() && !f.hasta.empty()) lineas.push_back(LineaAsignacion(f, n));
  }
  if (!ReemplazarArchivo(entorno.Archivo(kArchivoAsignaciones), UnirLineas(lineas)))
    return {false, std::string(kArchivoAsignaciones)};
  auto& v = estado.ajustes;
  for (int i = 1; i <= kCantidadMensajes; ++i) v.MensajesReloj.Fijar(i, nuevos[static_cast<size_t>(i - 1)]);
  v.FechaMensajes = entorno.tiempo.Ahora();
  const ResultadoGuardado g = SaveParametrosIni(estado, entorno);
  return {g.ok, g.motivo};
}

}  // namespace vw
