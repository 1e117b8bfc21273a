#include "link/monitor_log.h"

#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw {

std::string EscaparMonitor(const TablaTextos& textos, std::string_view datos) {
  std::string r;
  r.reserve(datos.size() * 2);
  for (char c : datos) {
    auto b = static_cast<unsigned char>(c);
    if (b < 32 || b > 126) {
      r += textos[197];
      r += Hex(b);
      r += textos[198];
    } else {
      r += c;
    }
  }
  return r;
}

std::string LineaMonitor(const TablaTextos& textos, const FechaHora& cuando, std::string_view datos,
                         int sentido) {
  int texto = sentido == kMonitorSalida ? 200 : sentido == kMonitorEntrada ? 201
            : sentido == kMonitorLinea  ? 202 : 0;
  if (texto == 0) return {};
  return Format(cuando, "dd/MM/yy hh:mm:ss") + textos[texto] + EscaparMonitor(textos, datos);
}

bool GrabarMonitorComm(const Entorno& entorno, const TablaTextos& textos, bool monitorComm,
                       std::string_view datos, int sentido) {
  if (!monitorComm) return true;
  std::string linea = LineaMonitor(textos, entorno.tiempo.Ahora(), datos, sentido);
  if (linea.empty()) return true;
  return AgregarLinea(entorno.Archivo(kArchivoMonitor), linea);
}

}  // namespace vw
