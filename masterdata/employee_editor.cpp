#include "masterdata/employee_editor.h"

#include <algorithm>

#include "masterdata/messages.h"
#include "masterdata/work_schedule.h"
#include "platform/cp1252.h"
#include "platform/runtime.h"

namespace vw {
namespace {

constexpr int kTextoPreguntaNombre = 1146;
constexpr int kTextoPreguntaTarjeta = 1148;
constexpr int kTextoPreguntaLegajo = 1150;
constexpr int kTextoTituloABM = 1147;
constexpr int kTextoTarjetaUsada = 1149;
constexpr int kTextoRemover = 1158;
constexpr int kTextoDeLaLista = 1159;
constexpr int kTextoModificados = 1082;
constexpr int kTextoTituloLegajos = 1081;

}  // namespace

std::string EditorLegajos::Preguntar(int texto, const std::string& propuesta) {
  const std::string respuesta =
      e_.dialogos.InputBox(e_.textos[texto], e_.textos[kTextoTituloABM], propuesta).value_or("");
  // As the prompts always did: an answer that differs from the proposal
  // (a cancelled proposal included) counts as a change.
  if (respuesta != propuesta) modificado_ = true;
  return respuesta;
}

std::string EditorLegajos::IngreseNombre(const std::string& p) { return Preguntar(kTextoPreguntaNombre, p); }
std::string EditorLegajos::IngreseTarjeta(const std::string& p) { return Preguntar(kTextoPreguntaTarjeta, p); }
std::string EditorLegajos::IngreseLegajo(const std::string& p) { return Preguntar(kTextoPreguntaLegajo, p); }

bool EditorLegajos::TarjetaUsada(const std::string& tarjeta, int excepto) {
  const int fila = e_.datos.legajos.BuscarTarjeta(tarjeta, excepto);
  if (fila == 0) return false;
  e_.dialogos.MsgBox(e_.textos[kTextoTarjetaUsada] + Trim(e_.datos.legajos[fila].Nombre));
  return true;
}

int EditorLegajos::Agregar() {
  TablaLegajos& t = e_.datos.legajos;
  if (t.ConNombre() >= TablaLegajos::kCapacidadAltas) {
    e_.dialogos.MsgBox(TextoCapacidadLegajos(e_.textos, TablaLegajos::kCapacidadAltas));
    return 0;
  }
  nombre_ = UCase(IngreseNombre(""));
  if (nombre_.empty()) return 0;
  std::string tarjeta;
  for (;;) {
    tarjeta = IngreseTarjeta(tarjeta);
    if (tarjeta.empty()) return 0;
    if (!TarjetaUsada(tarjeta, 0)) break;
  }
  const std::string legajo = IngreseLegajo(tarjeta);
  if (legajo.empty()) return 0;

  const std::string& primero = e_.datos.horarios.entradas[0];
  Legajo nuevo{nombre_, legajo, tarjeta, CodigoHorario(primero)};
  if (t.CantLegajos() > 0 && t[t.CantLegajos()].Vacio()) t.Fijar(t.CantLegajos(), std::move(nuevo));
  else t.Agregar(std::move(nuevo));
  modificado_ = true;
  return Reordenar();
}

int EditorLegajos::Eliminar(int fila) {
  TablaLegajos& t = e_.datos.legajos;
  if (fila < 1 || fila > t.CantLegajos() || t[fila].Vacio()) return Reordenar();
  const Respuesta r = e_.dialogos.MsgBox(
      Mensaje{e_.textos[kTextoRemover] + t[fila].Nombre + e_.textos[kTextoDeLaLista], e_.textos[kTextoTituloABM],
              Botones::YesNo, Icono::Pregunta, kBotonNo});
  if (r == Respuesta::Yes) {
    if (t.CantLegajos() == 1) t.Fijar(1, Legajo{});
    else t.Eliminar(fila);
    modificado_ = true;
  }
  return Reordenar();
}

bool EditorLegajos::EditarCelda(int fila, int columna) {
  TablaLegajos& t = e_.datos.legajos;
  if (t.CantLegajos() == 0 && fila == 1) t.Agregar(Legajo{});  // the blank row on screen
  if (fila < 1 || fila > t.CantLegajos() || columna < 0 || columna > 2) return false;
  Legajo l = t[fila];
  std::string respuesta;
  switch (columna) {
    case 0:
      nombre_ = UCase(IngreseNombre(Trim(l.Nombre)));
      if (nombre_.empty()) return false;
      l.Nombre = nombre_;
      break;
    case 1:
      respuesta = IngreseLegajo(Trim(l.NumeroLegajo));
      if (respuesta.empty()) return false;
      l.NumeroLegajo = UCase(respuesta);
      break;
    case 2:
      // A card another employee holds is refused here too; the prompt
      // comes back with the refused card.
      respuesta = Trim(l.Tarjeta);
      for (;;) {
        respuesta = IngreseTarjeta(respuesta);
        if (respuesta.empty()) return false;
        if (!TarjetaUsada(respuesta, fila)) break;
      }
      l.Tarjeta = UCase(respuesta);
      break;
  }
  t.Fijar(fila, std::move(l));
  return true;
}

bool EditorLegajos::AsignarHorario(int desde, int hasta, int indice) {
  if (indice < 0 || indice >= kCantidadHorarios) return false;
  const std::string codigo = CodigoHorario(e_.datos.horarios.entradas[static_cast<size_t>(indice)]);
  TablaLegajos& t = e_.datos.legajos;
  if (desde > hasta) std::swap(desde, hasta);
  bool cambio = false;
  for (int f = std::max(desde, 1); f <= std::min(hasta, t.CantLegajos()); ++f) {
    if (Trim(t[f].Horario) == codigo) continue;
    Legajo l = t[f];
    l.Horario = codigo;
    t.Fijar(f, std::move(l));
    cambio = true;
  }
  if (cambio) modificado_ = true;
  return cambio;
}

int EditorLegajos::Reordenar() {
  e_.datos.legajos.Ordenar();
  const int fila = e_.datos.legajos.BuscarNombre(nombre_);
  return fila == 0 ? 1 : fila;
}

bool EditorLegajos::Aplicar() {
  const EstadoArchivoLegajos r = GuardarLegajos(e_.datos, e_.carpeta);
  const std::string& nombre = e_.datos.actual.EmpresaArchivoLegajos;
  switch (r) {
    case EstadoArchivoLegajos::Ok:
      modificado_ = false;
      return true;
    case EstadoArchivoLegajos::Ilegible:
      e_.dialogos.MsgBox(TextoMaestros(MensajeMaestros::ArchivoIlegible, e_.idioma, nombre), Botones::Ok, "",
                         Icono::Error);
      return false;
    case EstadoArchivoLegajos::NombreInvalido:
    case EstadoArchivoLegajos::SinNombre:
      e_.dialogos.MsgBox(TextoMaestros(MensajeMaestros::ArchivoLegajosInvalido, e_.idioma, nombre), Botones::Ok,
                         "", Icono::Exclamacion);
      return false;
    default:
      e_.dialogos.MsgBox(TextoMaestros(MensajeMaestros::ArchivoLegajosNoGrabado, e_.idioma, nombre), Botones::Ok,
                         "", Icono::Error);
      return false;
  }
}

bool EditorLegajos::Aceptar() {
  e_.datos.legajos.Ordenar();
  if (!Aplicar()) return false;
  CargarLegajos(e_.datos, e_.carpeta);
  return true;
}

bool EditorLegajos::Cerrar() {
  if (!modificado_) return true;
  const Respuesta r = e_.dialogos.MsgBox(Mensaje{e_.textos[kTextoModificados], e_.textos[kTextoTituloLegajos],
                                                 Botones::YesNoCancel, Icono::Pregunta});
  if (r == Respuesta::Cancel) return false;
  if (r == Respuesta::Yes) return Aplicar();
  Descartar();
  return true;
}

void EditorLegajos::Descartar() {
  // The reports, the canteen and the corrections read this table: after
  // No they work from the employee file again, not from what was dropped.
  CargarLegajos(e_.datos, e_.carpeta);
  nombre_.clear();
  modificado_ = false;
}

}  // namespace vw
