/*
 * Holds the working copy of the fifteen messages and their assignment rows while they are edited;
 * nothing reaches the settings or the disk until Aplicar. Cargar must come first, as it fills the
 * copy and gives each message a blank last row to type in, which CheckQty renews after an edit.
 * Questions answer through callbacks, so those that change rows check again that the row or
 * message is still as it was when asked. modificado_ records unsaved edits and decides whether
 * Cerrar asks.
 */
#include "lists/messages_editor.h"

#include "core/display_message.h"
#include "lists/list_texts.h"
#include "lists/save_question.h"
#include "platform/runtime.h"

namespace vw {

namespace {

// Slots of the program's text table, read through estado_.textos in the current dialogs.
constexpr int kAtencionAcento = 106;
constexpr int kModificaciones = 393;
constexpr int kIngreseTarjeta = 956;
constexpr int kAsignandoMensajes = 1245;
constexpr int kCancelaranAsignaciones = 2320;

// Drops the time, so two moments of one day compare as equal.
int64_t Dia(const FechaHora& f) { return NumeroDia(f.anio, f.mes, f.dia); }

}  // namespace

EditorMensajes::EditorMensajes(EstadoShell& estado, const Entorno& entorno) : estado_(estado), entorno_(entorno) {}

FechaHora EditorMensajes::Hoy() const {
  const FechaHora a = entorno_.tiempo.Ahora();
  return FechaHora{a.anio, a.mes, a.dia, 0, 0, 0};
}

void EditorMensajes::Cargar() {
  for (int k = 1; k <= kCantidadMensajes; ++k) textos_[static_cast<size_t>(k - 1)] = estado_.ajustes.MensajesReloj[k];
  filas_ = LeerAsignaciones(entorno_);
  // After this no list is empty, even for a message without assignments.
  for (auto& f : filas_) f.push_back({});
  modificado_ = false;
}

// A text of blanks alone counts as no message, and its rows cannot be edited.
bool EditorMensajes::FilasHabilitadas(int k) const { return !Trim(Texto(k)).empty(); }

// Leaves one blank row, not an empty list, to keep the row for typing.
void EditorMensajes::LimpiarAsignaciones(int k) { filas_[static_cast<size_t>(k - 1)].assign(1, FilaAsignacion{}); }

// Run after a row changes. If the blank last row was the one filled in, a new one is added under
// it.
void EditorMensajes::CheckQty(int k) {
  auto& filas = filas_[static_cast<size_t>(k - 1)];
  if (filas.empty() || !(filas.back() == FilaAsignacion{})) filas.push_back({});
  // The last row is blank by now and is skipped. The swap matters for rows read from the file with
  // their dates reversed, since ElegirFecha already keeps them in order; dates that cannot be read
  // are left alone.
  for (size_t i = 0; i + 1 < filas.size(); ++i) {
    auto& f = filas[i];
    const auto desde = LeerFecha(f.desde);
    const auto hasta = LeerFecha(f.hasta);
    if (desde && hasta && Dia(*desde) > Dia(*hasta)) std::swap(f.desde, f.hasta);
  }
}

// `hecho` runs after the question is answered, or at once when there is none, so the caller must
// not assume the work is over when this returns.
void EditorMensajes::ConfirmarTexto(int k, const std::string& texto, Hecho hecho) {
  if (k < 1 || k > kCantidadMensajes) {
    if (hecho) hecho();
    return;
  }
  const std::string centrado = CentrarMensaje(texto);
  textos_[static_cast<size_t>(k - 1)] = centrado;
  modificado_ = true;
  const auto& filas = Filas(k);
  // The question comes only when the text was blanked and the first row has a card, that is, when
  // there is an assignment to lose.
  if (!Trim(centrado).empty() || filas.empty() || filas.front().tarjeta.empty()) {
    if (hecho) hecho();
    return;
  }
  const TablaTextos& t = estado_.textos;
  const Mensaje m{t[kCancelaranAsignaciones], t[kAtencionAcento], Botones::OkCancel, Icono::Informacion, 1};
  // On any answer but Ok the rows stay in memory under the blank text; if it is still blank at
  // Aplicar, GuardarMensajes passes over them.
  entorno_.dialogos.Preguntar(m, vida_.Mientras([this, k, hecho = std::move(hecho)](Respuesta r) {
    // The rows go only while their message is still blank.
    if (r == Respuesta::Ok && !FilasHabilitadas(k)) {
      LimpiarAsignaciones(k);
      modificado_ = true;
    }
    if (hecho) hecho();
  }));
}

void EditorMensajes::EditarTarjeta(int k, int fila, Hecho hecho) {
  // An empty callback becomes one that does nothing, so each exit can call it without a test.
  const Hecho fin = hecho ? hecho : [] {};
  if (k < 1 || k > kCantidadMensajes || !FilasHabilitadas(k)) return fin();
  const auto& filas = filas_[static_cast<size_t>(k - 1)];
  if (fila < 0 || fila >= static_cast<int>(filas.size())) return fin();
  // A copy, because the rows can move or change while the dialog is open. The answer is applied
  // only if the same position still holds an equal row.
  const FilaAsignacion nombrada = filas[static_cast<size_t>(fila)];
  const TablaTextos& t = estado_.textos;
  entorno_.dialogos.PedirTexto(
      t[kIngreseTarjeta], t[kAsignandoMensajes], nombrada.tarjeta,
      vida_.Mientras([this, k, fila, nombrada, fin](std::optional<std::string> r) {
        auto& filas = filas_[static_cast<size_t>(k - 1)];
        if (fila < static_cast<int>(filas.size()) && filas[static_cast<size_t>(fila)] == nombrada &&
            FilasHabilitadas(k)) {
          filas[static_cast<size_t>(fila)].tarjeta = r.value_or("");
          modificado_ = true;
          CheckQty(k);
        }
        fin();
      }));
}

// Suggests the day the calendar opens on: the row's own date, or today when the row does not exist
// or its date cannot be read. Column 1 is the from date; other values read the to date.
FechaHora EditorMensajes::FechaDelCalendario(int k, int fila, int columna) const {
  const auto& filas = Filas(k);
  if (fila >= 0 && fila < static_cast<int>(filas.size())) {
    const auto& f = filas[static_cast<size_t>(fila)];
    if (const auto d = LeerFecha(columna == 1 ? f.desde : f.hasta)) return *d;
  }
  return Hoy();
}

void EditorMensajes::ElegirFecha(int k, int fila, int columna, const FechaHora& dia) {
  if (k < 1 || k > kCantidadMensajes || !FilasHabilitadas(k) || (columna != 1 && columna != 2)) return;
  auto& filas = filas_[static_cast<size_t>(k - 1)];
  if (fila < 0 || fila >= static_cast<int>(filas.size())) return;
  FechaHora elegido{dia.anio, dia.mes, dia.dia, 0, 0, 0};
  // A past day is raised to today before the row is touched.
  if (Dia(elegido) < Dia(Hoy())) elegido = Hoy();
  const std::string texto = Format(elegido, "dd/MM/yyyy");
  auto& f = filas[static_cast<size_t>(fila)];
  if (columna == 1) {
    const auto hasta = LeerFecha(f.hasta);
    // The other date gives way: on a row from 05/06 to 10/06, choosing 15/06 as the from date
    // leaves 15/06 in both. A blank to date stays blank.
    if (hasta && Dia(*hasta) < Dia(elegido)) f.hasta = texto;
    f.desde = texto;
  } else {
    // A to date before the from date: the row runs that one day.
    const auto desde = LeerFecha(f.desde);
    if (desde && Dia(*desde) > Dia(elegido)) f.desde = texto;
    f.hasta = texto;
  }
  modificado_ = true;
  CheckQty(k);
}

void EditorMensajes::ElegirFechaNoventaDias(int k, int fila, int columna) {
  // Counts from today, not from the row's date: on 01/03/2024 it chooses 30/05/2024.
  ElegirFecha(k, fila, columna, FechaDeNumeroDia(Dia(Hoy()) + 90));
}

void EditorMensajes::EliminarFila(int k, int fila) {
  if (k < 1 || k > kCantidadMensajes) return;
  auto& filas = filas_[static_cast<size_t>(k - 1)];
  // The last row is the blank one and cannot be deleted: of three rows, only 0 and 1 can. That is
  // why CheckQty is not needed afterwards.
  if (fila < 0 || fila + 1 >= static_cast<int>(filas.size())) return;
  filas.erase(filas.begin() + fila);
  modificado_ = true;
}

bool EditorMensajes::Aplicar() {
  // The blank last row is taken off a copy, so the editor can go on with its own rows after the
  // save. Its positions are not renumbered here, even when GuardarMensajes closes gaps in what it
  // writes.
  AsignacionesMensajes filas = filas_;
  for (auto& f : filas)
    if (!f.empty() && f.back() == FilaAsignacion{}) f.pop_back();
  const ResultadoGuardarMensajes r = GuardarMensajes(estado_, entorno_, textos_, filas);
  // modificado_ stays set on failure, so closing still asks about the unsaved changes.
  if (!r.ok) {
    entorno_.dialogos.MsgBox(TextoNoSeGrabo(estado_.IdiomaActual, r.motivo), Botones::Ok,
                             estado_.textos[kAtencionAcento], Icono::Exclamacion);
    return false;
  }
  modificado_ = false;
  return true;
}

// `decidido` receives whether the window may close; without unsaved edits that is true at once,
// with no question.
void EditorMensajes::Cerrar(Decidido decidido) {
  if (!modificado_) {
    if (decidido) decidido(true);
    return;
  }
  const TablaTextos& t = estado_.textos;
  const Mensaje m{t[kModificaciones], t[kAtencionAcento], Botones::YesNoCancel, Icono::Pregunta, 1};
  PreguntarGuardarCambios(
      entorno_.dialogos, m, vida_, [this](AlDecidir guardado) { guardado(Aplicar()); },
      [this, decidido = std::move(decidido)](bool cerrar) {
        // Once closing is decided, the edits count as settled, whether saved or given up, and
        // another Cerrar does not ask again.
        if (cerrar) modificado_ = false;
        if (decidido) decidido(cerrar);
      });
}

}  // namespace vw
