#include "session/events_send.h"

#include <system_error>

#include "config/clock_options.h"
#include "link/memory.h"
#include "lists/events_file.h"
#include "platform/runtime.h"
#include "platform/text_file.h"
#include "session/list_send_support.h"

namespace vw {

namespace {

constexpr int kEnviandoEventos = 555;
constexpr int kBorrarEventos = 556;  // "E0Q"
constexpr int kYaTransferido = 1340;
constexpr int64_t kTablaEventosNw = 0x1A00;

std::string FinTablaNw(int64_t direccion) { return "W" + DireccionHex16(direccion) + "FFFFFFFFFF"; }

void Rechazado(DialogoReloj& d, const std::string& nombre) {
  Fallar(d, NotaReloj(d, Nota::EventosRechazados, true, nombre));
}

// Not NW: clear, then one "E" command per sound line. False when it ended
// early.
bool EnviarLineas(DialogoReloj& d, const std::vector<std::string>& lineas, int64_t largo,
                  const std::string& nombre, int& enviados) {
  if (Abortado(d)) return false;
  if (!Enviar(d, d.t()[kBorrarEventos])) {
    Rechazado(d, nombre);
    return false;
  }
  LineasOmitidas omitidas(d, nombre);
  int64_t enviado = 0;
  size_t numero = 0;
  for (const auto& linea : lineas) {
    if (Abortado(d)) return false;
    enviado += static_cast<int64_t>(linea.size()) + 2;
    if (!omitidas.Aceptar(DefectoLineaEvento(linea), ++numero)) continue;
    EsperaComunica(d, 3.0 * static_cast<double>(linea.size()) / static_cast<double>(largo));
    d.cx.vista.Progreso(Porcentaje(enviado, largo));
    if (!Enviar(d, "E" + linea)) {
      Rechazado(d, nombre);
      return false;
    }
    ++enviados;
    d.cx.vista.PasanDatos(enviado, 90, 2);
  }
  return true;
}

// NW: the bell-1 events into the table at 0x1A00, an end record after each
// line. False when it ended early.
bool EscribirTablaNw(DialogoReloj& d, const std::vector<std::string>& lineas, int64_t largo,
                     const std::string& nombre, int& escritos) {
  int64_t direccion = kTablaEventosNw;
  int64_t enviado = 0;
  LineasOmitidas omitidas(d, nombre);
  size_t numero = 0;
  for (const auto& linea : lineas) {
    if (Abortado(d)) return false;
    enviado += static_cast<int64_t>(linea.size()) + 2;
    if (!omitidas.Aceptar(DefectoLineaEvento(linea), ++numero)) continue;
    EsperaComunica(d, 3.0 * static_cast<double>(linea.size()) / static_cast<double>(largo));
    d.cx.vista.Progreso(Porcentaje(enviado, largo));
    if (Mid(linea, 2, 1) == "A") {
      if (!Enviar(d, EscrituraEventoNw(direccion, linea))) {
        Rechazado(d, nombre);
        return false;
      }
      direccion += 5;
      ++escritos;
    }
    Enviar(d, FinTablaNw(direccion));
  }
  return true;
}

}  // namespace

std::string EscrituraEventoNw(int64_t direccion, std::string_view linea) {
  const int64_t m = static_cast<int64_t>(Val(Mid(linea, 3, 2)) * 60 + Val(Mid(linea, 5, 2)));
  const std::string codigo = Mid(linea, 7, 2);
  const std::string duracion = Mid(codigo, 1, 1) == "F"
                                   ? codigo
                                   : Right("00" + Hex(static_cast<int64_t>(Val(codigo) * 2)), 2);
  return "W" + DireccionHex16(direccion) + "41" + duracion + Right("00" + Hex(m % 256), 2) +
         Right("00" + Hex(m / 256), 2) + Right("0" + std::to_string(static_cast<int64_t>(Val(Mid(linea, 1, 1)))), 2);
}

void EnviarEventos(DialogoReloj& d) {
  auto& s = d.s();
  auto& vista = d.cx.vista;
  s.ArchivoEventosActual = LTrim(s.ArchivoEventosActual);
  const std::string nombre = s.ArchivoEventosActual;
  vista.Progreso(0);
  if (nombre.empty()) {
    if (d.EsNw()) {
      if (!Enviar(d, FinTablaNw(kTablaEventosNw))) Rechazado(d, "");
    } else {
      if (Abortado(d)) return;
      if (!Enviar(d, d.t()[kBorrarEventos])) Rechazado(d, "");
    }
    if (d.ok) d.resultado.envios.push_back(NotaReloj(d, Nota::EventosBorrados));
    FinPaso(d);
    return;
  }
  const auto ruta = ArchivoDeLista(d, nombre);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(ruta, ec)) return FinPaso(d);
  const int64_t largo = static_cast<int64_t>(std::filesystem::file_size(ruta, ec));
  if (ec) return FinPaso(d);
  if (largo == 0) {
    std::filesystem::remove(ruta, ec);
    return FinPaso(d);
  }
  if (!DebeEnviarse(d, OpcionEventosSiModificados, FechaArchivo(ruta), EnvioLista::Eventos)) {
    vista.Archivo(NombreMostrado(nombre) + d.t()[kYaTransferido]);
    d.resultado.pasosOmitidos.push_back(NotaReloj(d, Nota::ListaSinCambios, false, nombre));
    EsperaComunica(d, 2);
    return FinPaso(d);
  }
  const auto lineas = LeerLineas(ruta);
  if (!lineas) {
    Avisar(d, NotaReloj(d, Nota::ListaIlegible, false, nombre));
    return FinPaso(d);
  }
  vista.MostrarEnvio(true);
  vista.MostrarCaptura(true);
  vista.Archivo(NombreMostrado(nombre));
  vista.Estado(d.t()[kEnviandoEventos]);
  EsperaComunica(d, 0.1);
  if (!d.EsNw()) {
    MarcarEnvio(d, EnvioLista::Eventos, nombre, true);
    int enviados = 0;
    if (!EnviarLineas(d, *lineas, largo, nombre, enviados)) {
      if (!d.abortado) FinPaso(d);
      return;
    }
    MarcarEnvio(d, EnvioLista::Eventos, nombre, false);
    d.resultado.envios.push_back(NotaReloj(d, Nota::EventosEnviados, false, nombre, std::to_string(enviados)));
  } else if (Val(s.CacheoReloj) != 0) {
    // An NW clock searching personnel keeps its events.
    Avisar(d, NotaReloj(d, Nota::EventosNwConCacheo, false, nombre));
  } else {
    MarcarEnvio(d, EnvioLista::Eventos, nombre, true);
    int escritos = 0;
    if (!EscribirTablaNw(d, *lineas, largo, nombre, escritos)) {
      if (!d.abortado) FinPaso(d);
      return;
    }
    MarcarEnvio(d, EnvioLista::Eventos, nombre, false);
    d.resultado.envios.push_back(NotaReloj(d, Nota::EventosEnviados, false, nombre, std::to_string(escritos)));
  }
  vista.MostrarEnvio(false);
  FinPaso(d);
}

}  // namespace vw
