#include "session/events_send.h"

#include <system_error>

#include "config/clock_options.h"
#include "lists/events_file.h"
#include "lists/events_send.h"
#include "platform/runtime.h"
#include "session/list_send_support.h"

namespace vw {

namespace {

constexpr int kEnviandoEventos = 555;
constexpr int kYaTransferido = 1340;

// No events file: the clock's events are cleared.
void Vaciar(DialogoReloj& d) {
  if (!d.EsNw() && Abortado(d)) return;
  if (!Enviar(d, VaciadoEventos(d.s().ModeloReloj))) Fallar(d, NotaReloj(d, Nota::EventosNoBorrados, true));
  if (d.ok) d.resultado.envios.push_back(NotaReloj(d, Nota::EventosBorrados));
  FinPaso(d);
}

// The file through the one events sender.
void EnviarArchivo(DialogoReloj& d, const ArchivoEventos& archivo, const std::string& nombre) {
  ResultadoEnvioEventos r;
  bool cambio = false;  // what the clock held may have changed
  {
    DestinoDialogo destino(d, nombre, DestinoDialogo::Indicador::PorBytes, 90);
    r = EnviarEventosAlReloj(archivo, d.s().ModeloReloj, RitmoEventos::Repartido, destino, MarcaDelReloj(d));
    cambio = destino.PudoCambiarReloj();
  }
  AvisarMarca(d, r.marca, nombre);
  if (r.tablaAbierta) Avisar(d, NotaReloj(d, Nota::EventosTablaAbierta, false, nombre));
  switch (r.fin) {
    case FinEnvioLista::Abortada: return;
    case FinEnvioLista::SinAcuse:
      // An NW clock that took no bell of the new table keeps the one it had.
      FallarEnvioCortado(d, true, nombre, r.eventos, r.aEnviar, cambio && !r.tablaAnterior);
      if (!d.abortado) FinPaso(d);
      return;
    case FinEnvioLista::NadaEnviable:
      // Nothing reached the clock: it keeps its events.
      Avisar(d, NotaReloj(d, Nota::EventosNadaEnviable, false, nombre));
      return FinPaso(d);
    case FinEnvioLista::Enviada: break;
  }
  d.resultado.envios.push_back(NotaReloj(d, Nota::EventosEnviados, false, nombre, std::to_string(r.eventos)));
  d.cx.vista.MostrarEnvio(false);
  FinPaso(d);
}

}  // namespace

void EnviarEventos(DialogoReloj& d) {
  auto& s = d.s();
  auto& vista = d.cx.vista;
  s.ArchivoEventosActual = LTrim(s.ArchivoEventosActual);
  const std::string nombre = s.ArchivoEventosActual;
  vista.Progreso(0);
  if (nombre.empty()) return Vaciar(d);
  const auto ruta = ArchivoDeLista(d, nombre);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(ruta, ec)) return FinPaso(d);
  const auto largo = std::filesystem::file_size(ruta, ec);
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
  const auto archivo = LeerArchivoEventos(ruta);
  if (!archivo) {
    Avisar(d, NotaReloj(d, Nota::ListaIlegible, false, nombre));
    return FinPaso(d);
  }
  // A file that holds only the UTF-8 mark is as empty as one of length 0.
  if (ListaVacia(*archivo)) {
    std::filesystem::remove(ruta, ec);
    return FinPaso(d);
  }
  vista.MostrarEnvio(true);
  vista.MostrarCaptura(true);
  vista.Archivo(NombreMostrado(nombre));
  vista.Estado(d.t()[kEnviandoEventos]);
  EsperaComunica(d, 0.1);
  // An NW clock searching personnel keeps its events.
  if (!TomaEventos(s.ModeloReloj, Val(s.CacheoReloj))) {
    Avisar(d, NotaReloj(d, Nota::EventosNwConCacheo, false, nombre));
    vista.MostrarEnvio(false);
    return FinPaso(d);
  }
  EnviarArchivo(d, *archivo, nombre);
}

}  // namespace vw
