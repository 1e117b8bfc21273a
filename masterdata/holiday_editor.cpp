#include "masterdata/holiday_editor.h"

#include "masterdata/messages.h"

namespace vw {
namespace {

constexpr int kTextoPreguntaMotivo = 592;
constexpr int kTextoTitulo = 593;
constexpr int kTextoEliminar = 1295;

bool FilaValida(const TablaFeriados& t, int fila) { return fila >= 1 && fila <= static_cast<int>(t.size()); }

}  // namespace

int AgregarFeriado(TablaFeriados& tabla) {
  tabla.emplace_back();
  return static_cast<int>(tabla.size());
}

bool TomarFechaFeriado(EdicionMaestros& e, int fila, const FechaHora& fecha) {
  TablaFeriados& t = e.datos.feriados;
  if (!FilaValida(t, fila)) return false;
  Feriado& f = t[static_cast<size_t>(fila - 1)];
  f.FechaReal = f.FechaTraslado = TextoFecha(fecha);
  if (f.Motivo.empty()) {
    const auto motivo = e.dialogos.InputBox(e.textos[kTextoPreguntaMotivo], e.textos[kTextoTitulo], "");
    if (motivo && !motivo->empty()) f.Motivo = *motivo;
  }
  OrdenarFeriados(t);
  return true;
}

bool EditarMotivoFeriado(EdicionMaestros& e, int fila) {
  TablaFeriados& t = e.datos.feriados;
  if (!FilaValida(t, fila)) return false;
  Feriado& f = t[static_cast<size_t>(fila - 1)];
  const auto motivo = e.dialogos.InputBox(e.textos[kTextoPreguntaMotivo], e.textos[kTextoTitulo], f.Motivo);
  if (motivo && !motivo->empty()) f.Motivo = *motivo;
  OrdenarFeriados(t);
  return true;
}

bool TrasladarFilaFeriado(EdicionMaestros& e, int fila) {
  TablaFeriados& t = e.datos.feriados;
  return FilaValida(t, fila) && TrasladarFeriado(t[static_cast<size_t>(fila - 1)]);
}

bool EliminarFeriado(EdicionMaestros& e, int fila) {
  TablaFeriados& t = e.datos.feriados;
  if (!FilaValida(t, fila)) return false;
  if (e.dialogos.MsgBox(Mensaje{e.textos[kTextoEliminar], "", Botones::YesNo, Icono::Ninguno, kBotonNo}) !=
      Respuesta::Yes)
    return false;
  t.erase(t.begin() + (fila - 1));
  return true;
}

bool AplicarFeriados(EdicionMaestros& e) {
  // The table holds only what was typed: the holidays of a file that could
  // not be read are not in it.
  if (e.datos.feriadosIlegibles) {
    e.dialogos.MsgBox(TextoMaestros(MensajeMaestros::ArchivoIlegible, e.idioma, std::string(kArchivoFeriados)),
                      Botones::Ok, e.textos[kTextoTitulo], Icono::Error);
    return false;
  }
  if (GrabarFeriados(e.datos.feriados, e.carpeta)) return true;
  e.dialogos.MsgBox(TextoMaestros(MensajeMaestros::FeriadosNoGrabados, e.idioma, std::string(kArchivoFeriados)),
                    Botones::Ok, e.textos[kTextoTitulo], Icono::Error);
  return false;
}

}  // namespace vw
