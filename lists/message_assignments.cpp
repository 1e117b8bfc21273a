#include "lists/message_assignments.h"

#include "core/settings_file.h"
#include "platform/date_time.h"
#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw {

std::string LineaAsignacion(const FilaAsignacion& fila, int numero) {
  return Right(Space(10) + fila.tarjeta, 10) + Left(fila.desde + Space(10), 10) +
         Left(fila.hasta + Space(10), 10) + " " + std::to_string(numero);
}

int NumeroDeAsignacion(std::string_view linea) {
  const double n = Val(Mid(linea, 31));
  if (n < 1 || n > kCantidadMensajes || n != Int(n)) return 0;
  return static_cast<int>(n);
}

DefectoLinea DefectoLineaAsignacion(std::string_view linea) {
  if (LlevaCaracterDeControl(linea)) return DefectoLinea::CaracterDeControl;
  if (!LeerFecha(Mid(linea, 11, 10)) || !LeerFecha(Mid(linea, 21, 10))) return DefectoLinea::FechaImposible;
  return NumeroDeAsignacion(linea) == 0 ? DefectoLinea::SinNumeroMensaje : DefectoLinea::Ninguno;
}

AsignacionesMensajes LeerAsignaciones(const Entorno& entorno) {
  AsignacionesMensajes a;
  const auto lineas = LeerLineas(entorno.Archivo(kArchivoAsignaciones));
  if (!lineas) return a;
  for (const auto& l : *lineas) {
    const int n = NumeroDeAsignacion(l);
    if (n == 0) continue;
    a[static_cast<size_t>(n) - 1].push_back({Trim(Mid(l, 1, 10)), Mid(l, 11, 10), Mid(l, 21, 10)});
  }
  return a;
}

ResultadoGuardarMensajes GuardarMensajes(EstadoShell& estado, const Entorno& entorno,
                                         const std::array<std::string, kCantidadMensajes>& textos,
                                         const AsignacionesMensajes& filas) {
  std::array<std::string, kCantidadMensajes> nuevos;
  std::vector<std::string> lineas;
  int n = 0;
  for (int p = 0; p < kCantidadMensajes; ++p) {
    const std::string t = Trim(textos[static_cast<size_t>(p)]);
    if (t.empty()) continue;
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
