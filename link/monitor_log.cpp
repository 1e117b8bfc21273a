#include "link/monitor_log.h"

#include <fcntl.h>
#include <unistd.h>

#include "link/link_texts.h"
#include "platform/file_write.h"
#include "platform/runtime.h"

namespace vw {

namespace {

// The monitor is a technician's trace, written several times per exchange.
// Each line is appended in one write and the file closed, so the file is
// whole for whoever reads it and outlives the program; it is not forced to
// the disk line by line as the data files are: an fsync per line made the
// monitor cost a fifth of a download at 9600 bps, and far more at higher
// speeds, so turning it on to look at a slow link changed what it showed.
bool AgregarLineaMonitor(const std::filesystem::path& archivo, std::string_view linea) {
  const int fd = ::open(archivo.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  std::string datos(linea);
  datos += "\r\n";
  const bool ok = EscribirTodo(fd, datos);
  return (::close(fd) == 0) && ok;
}

}  // namespace

std::string EscaparMonitor(const TablaTextos& textos, std::string_view datos) {
  std::string r;
  r.reserve(datos.size() * 2);
  for (char c : datos) {
    auto b = static_cast<unsigned char>(c);
    if (b < 32 || b > 126) {
      r += textos[texto_enlace::MonitorAbre];
      r += Hex(b);
      r += textos[texto_enlace::MonitorCierra];
    } else {
      r += c;
    }
  }
  return r;
}

std::string LineaMonitor(const TablaTextos& textos, const FechaHora& cuando, std::string_view datos,
                         int sentido) {
  int texto = sentido == kMonitorSalida    ? texto_enlace::MonitorSalida
              : sentido == kMonitorEntrada ? texto_enlace::MonitorEntrada
              : sentido == kMonitorLinea   ? texto_enlace::MonitorLinea
                                           : 0;
  if (texto == 0) return {};
  return Format(cuando, "dd/MM/yy hh:mm:ss") + textos[texto] + EscaparMonitor(textos, datos);
}

bool GrabarMonitorComm(const Entorno& entorno, const TablaTextos& textos, bool monitorComm,
                       std::string_view datos, int sentido) {
  if (!monitorComm) return true;
  std::string linea = LineaMonitor(textos, entorno.tiempo.Ahora(), datos, sentido);
  if (linea.empty()) return true;
  return AgregarLineaMonitor(entorno.Archivo(kArchivoMonitor), linea);
}

}  // namespace vw
