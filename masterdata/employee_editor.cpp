/*
 * Runs the employee commands as chains of prompts, where each answer arrives in a callback that
 * `vida_` guards. The table can change while a question is open, so the callbacks compare the row,
 * or look for the card and the free place, again before they write. Changes go straight into the
 * table in `e_.datos`, and `modificado_` tells that the file is behind it until Aplicar writes or
 * Descartar reads the file back. `nombre_` carries the last name answered to Reordenar, which
 * picks the row to select by it.
 */
#include "masterdata/employee_editor.h"

#include <algorithm>

#include "core/wait_questions.h"
#include "masterdata/messages.h"
#include "masterdata/work_schedule.h"
#include "platform/cp1252.h"
#include "platform/runtime.h"

namespace vw {
namespace {

// Indexes into the text table `e_.textos`.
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

void EditorLegajos::Preguntar(int texto, const std::string& propuesta,
                              std::function<void(std::string)> alResponder) {
  ConsultarTexto(e_.dialogos, e_.textos[texto], e_.textos[kTextoTituloABM], propuesta,
                 vida_.Mientras([this, propuesta, alResponder](std::optional<std::string> r) {
                   // Cancel and an empty answer become the same "", which the commands take as
                   // giving up. Cancelling over an empty proposal is therefore no change, while
                   // cancelling over "123" is one.
                   const std::string respuesta = r.value_or("");
                   // As the prompts always did: an answer that differs from
                   // the proposal (a cancelled proposal included) counts as a
                   // change.
                   if (respuesta != propuesta) modificado_ = true;
                   alResponder(respuesta);
                 }));
}

void EditorLegajos::PedirTarjeta(const std::string& propuesta, int excepto,
                                 std::function<void(std::string)> alResponder) {
  Preguntar(kTextoPreguntaTarjeta, propuesta, [this, excepto, alResponder](std::string tarjeta) {
    // The refused card becomes the next proposal. An empty answer skips the test, so cancelling
    // ends the repetition.
    if (!tarjeta.empty() && TarjetaUsada(tarjeta, excepto)) return PedirTarjeta(tarjeta, excepto, alResponder);
    alResponder(tarjeta);
  });
}

bool EditorLegajos::TarjetaUsada(const std::string& tarjeta, int excepto) {
  // Rows count from 1, so 0 means that nobody holds the card. A new employee passes `excepto` 0,
  // which is no row; an edit passes its own row, so that keeping one's own card is not refused.
  const int fila = e_.datos.legajos.BuscarTarjeta(tarjeta, excepto);
  if (fila == 0) return false;
  e_.dialogos.MsgBox(e_.textos[kTextoTarjetaUsada] + Trim(e_.datos.legajos[fila].Nombre));
  return true;
}

void EditorLegajos::Agregar(std::function<void(int)> hecho) {
  // Tells the operator itself, so the caller only has to stop. It runs before the first prompt, so
  // that a full table costs no answers, and again before the insert.
  auto lleno = [this] {
    if (e_.datos.legajos.ConNombre() < TablaLegajos::kCapacidadAltas) return false;
    e_.dialogos.MsgBox(TextoCapacidadLegajos(e_.textos, TablaLegajos::kCapacidadAltas));
    return true;
  };
  if (lleno()) return hecho(0);
  Preguntar(kTextoPreguntaNombre, "", [this, lleno, hecho](std::string nombre) {
    nombre_ = UCase(nombre);
    if (nombre_.empty()) return hecho(0);
    // The name travels as a copy, because another name prompt could overwrite `nombre_` before the
    // remaining answers come.
    PedirTarjeta("", 0, [this, lleno, nombre = nombre_, hecho](std::string tarjeta) {
      if (tarjeta.empty()) return hecho(0);
      // The card is proposed as the employee number: accepting the proposal after card "123" gives
      // number "123" too.
      Preguntar(kTextoPreguntaLegajo, tarjeta, [this, lleno, nombre, tarjeta, hecho](std::string legajo) {
        // The table as it is now: full meanwhile, or the card given to
        // another meanwhile, adds nothing.
        if (legajo.empty() || lleno() || TarjetaUsada(tarjeta, 0)) return hecho(0);
        TablaLegajos& t = e_.datos.legajos;
        // A new employee starts with the code of the first schedule entry.
        const std::string& primero = e_.datos.horarios.entradas[0];
        Legajo nuevo{nombre, legajo, tarjeta, CodigoHorario(primero)};
        // A blank last row, such as the one EditarCelda adds to an empty table, is filled instead
        // of followed: a table of one blank row still has one row afterwards.
        if (t.CantLegajos() > 0 && t[t.CantLegajos()].Vacio()) t.Fijar(t.CantLegajos(), std::move(nuevo));
        else t.Agregar(std::move(nuevo));
        // Set here as well, since an apply between the prompts would have cleared the mark that
        // the name's answer left.
        modificado_ = true;
        // Put back for Reordenar, which then finds the new employee's row after the sort.
        nombre_ = nombre;
        hecho(Reordenar());
      });
    });
  });
}

void EditorLegajos::Eliminar(int fila, std::function<void(int)> hecho) {
  const TablaLegajos& t = e_.datos.legajos;
  if (fila < 1 || fila > t.CantLegajos() || t[fila].Vacio()) return hecho(Reordenar());
  // A copy, not a reference: it has to keep what the question named even if the row changes
  // meanwhile.
  const Legajo nombrado = t[fila];
  Consultar(e_.dialogos,
            Mensaje{e_.textos[kTextoRemover] + nombrado.Nombre + e_.textos[kTextoDeLaLista],
                    e_.textos[kTextoTituloABM], Botones::YesNo, Icono::Pregunta, kBotonNo},
            vida_.Mientras([this, fila, nombrado, hecho](Respuesta r) {
              TablaLegajos& t = e_.datos.legajos;
              // The whole record is compared. If a sort has moved somebody else into the row by
              // the time Yes comes, nobody is removed.
              if (r == Respuesta::Yes && fila <= t.CantLegajos() && t[fila] == nombrado) {
                // The only row is blanked rather than removed, so the table keeps one row.
                if (t.CantLegajos() == 1) t.Fijar(1, Legajo{});
                else t.Eliminar(fila);
                modificado_ = true;
              }
              hecho(Reordenar());
            }));
}

void EditorLegajos::Cambiar(int fila, const Legajo& nombrado, const std::function<void(Legajo&)>& cambio,
                            const std::function<void(bool)>& hecho) {
  TablaLegajos& t = e_.datos.legajos;
  // Rows may have been removed or sorted since the prompt opened, so the count is tested before
  // the row is read.
  if (fila > t.CantLegajos() || !(t[fila] == nombrado)) return hecho(false);
  Legajo l = t[fila];
  // Called before this method returns and not kept, which is why the callers may capture their
  // answer by reference. `modificado_` is not touched here: Preguntar raised it if the answer
  // differed from the proposal.
  cambio(l);
  t.Fijar(fila, std::move(l));
  hecho(true);
}

void EditorLegajos::EditarCelda(int fila, int columna, std::function<void(bool)> hecho) {
  TablaLegajos& t = e_.datos.legajos;
  if (t.CantLegajos() == 0 && fila == 1) t.Agregar(Legajo{});  // the blank row on screen
  // With the column limited to 0 to 2 here, the default case below can only be the card.
  if (fila < 1 || fila > t.CantLegajos() || columna < 0 || columna > 2) return hecho(false);
  const Legajo l = t[fila];
  switch (columna) {
    case 0:
      Preguntar(kTextoPreguntaNombre, Trim(l.Nombre), [this, fila, l, hecho](std::string r) {
        // Kept in the member so that a later Reordenar follows the employee under the new name.
        nombre_ = UCase(r);
        if (nombre_.empty()) return hecho(false);
        Cambiar(fila, l, [this](Legajo& x) { x.Nombre = nombre_; }, hecho);
      });
      break;
    case 1:
      Preguntar(kTextoPreguntaLegajo, Trim(l.NumeroLegajo), [this, fila, l, hecho](std::string r) {
        if (r.empty()) return hecho(false);
        Cambiar(fila, l, [&r](Legajo& x) { x.NumeroLegajo = UCase(r); }, hecho);
      });
      break;
    default:
      // A card another employee holds is refused here too; the prompt
      // comes back with the refused card.
      PedirTarjeta(Trim(l.Tarjeta), fila, [this, fila, l, hecho](std::string r) {
        if (r.empty()) return hecho(false);
        Cambiar(fila, l, [&r](Legajo& x) { x.Tarjeta = UCase(r); }, hecho);
      });
      break;
  }
}

bool EditorLegajos::AsignarHorario(int desde, int hasta, int indice) {
  if (indice < 0 || indice >= kCantidadHorarios) return false;
  const std::string codigo = CodigoHorario(e_.datos.horarios.entradas[static_cast<size_t>(indice)]);
  TablaLegajos& t = e_.datos.legajos;
  if (desde > hasta) std::swap(desde, hasta);
  bool cambio = false;
  // The range is cut to the rows that exist: with 5 rows, 8 to 0 is first swapped to 0 to 8 and
  // then runs from 1 to 5.
  for (int f = std::max(desde, 1); f <= std::min(hasta, t.CantLegajos()); ++f) {
    // Rows that already have the code are passed over, so giving the same schedule twice does not
    // mark the table as changed.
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
  // Sorted before the search, as a row number found earlier could belong to someone else
  // afterwards.
  e_.datos.legajos.Ordenar();
  const int fila = e_.datos.legajos.BuscarNombre(nombre_);
  return fila == 0 ? 1 : fila;
}

bool EditorLegajos::Aplicar() {
  const EstadoArchivoLegajos r = GuardarLegajos(e_.datos, e_.carpeta);
  const std::string& nombre = e_.datos.actual.EmpresaArchivoLegajos;
  switch (r) {
    case EstadoArchivoLegajos::Ok:
      // Cleared only on success; after a failure the table keeps the changes and the mark, and the
      // operator can apply again.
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
  // Read back only after the write succeeded; any earlier, the old file would replace the changes.
  CargarLegajos(e_.datos, e_.carpeta);
  return true;
}

void EditorLegajos::Cerrar(std::function<void(bool)> hecho) {
  if (!modificado_) return hecho(true);
  Consultar(e_.dialogos,
            Mensaje{e_.textos[kTextoModificados], e_.textos[kTextoTituloLegajos], Botones::YesNoCancel,
                    Icono::Pregunta},
            vida_.Mientras([this, hecho](Respuesta r) {
              if (r == Respuesta::Cancel) return hecho(false);
              // The mark is tested again because an apply may have cleared it while the question
              // was open. If writing fails, `hecho(false)` keeps the window open.
              if (r == Respuesta::Yes) return hecho(!modificado_ || Aplicar());
              Descartar();
              hecho(true);
            }));
}

void EditorLegajos::Descartar() {
  // The reports, the canteen and the corrections read this table: after
  // No they work from the employee file again, not from what was dropped.
  CargarLegajos(e_.datos, e_.carpeta);
  // The name may belong to an employee who was just dropped, so the next Reordenar must not look
  // for it.
  nombre_.clear();
  modificado_ = false;
}

}  // namespace vw
