/*
 * Edits a list of enabled cards as marks on employee rows. The rows come from the employee files,
 * and reading a list only sets marks on them; saving goes the other way and gathers the cards of
 * the marked rows. Commands that would drop the current list first pass through one closing step,
 * which asks about unsaved marks. Since the saves report only that they ended, the unsaved-changes
 * flag is what tells that step whether the write took place, so it must be cleared only after a
 * successful write.
 */
#include "lists/employee_list_editor.h"

#include <algorithm>
#include <unordered_set>

#include "lists/list_file_choice.h"
#include "lists/list_texts.h"
#include "lists/save_question.h"
#include "platform/program_folder.h"
#include "platform/runtime.h"

namespace vw {

namespace {

constexpr int kSinNombre = 397;
constexpr int kModificadoGuardar = 433;
constexpr int kAtencion = 434;

// Cells compared as numbers when both are, as text otherwise.
bool Menor(const std::string& a, const std::string& b) {
  if (SonDigitos(a) && SonDigitos(b) && !a.empty() && !b.empty()) {
    // Digits are compared without converting them, so a cell of any length fits. With leading
    // zeros dropped the shorter number is the smaller: "007" becomes "7" and comes before "12". A
    // cell of zeros becomes "" and precedes every other number.
    const auto x = a.find_first_not_of('0'), y = b.find_first_not_of('0');
    const std::string_view na = x == std::string::npos ? "" : std::string_view(a).substr(x);
    const std::string_view nb = y == std::string::npos ? "" : std::string_view(b).substr(y);
    if (na.size() != nb.size()) return na.size() < nb.size();
    return na < nb;
  }
  return a < b;
}

std::string Celda(const FilaLegajo& f, int columna) {
  switch (columna) {
    case 0: return std::to_string(f.tarjeta);
    case 1: return f.nombre;
    // The empty text sorts before "X", so the first click on the mark column puts the unmarked
    // rows on top.
    default: return f.marca ? "X" : "";
  }
}

}  // namespace

EditorListaLegajos::EditorListaLegajos(const Entorno& entorno, const TablaTextos& textos, int idioma)
    : entorno_(entorno), textos_(textos), idioma_(idioma) {}

std::string EditorListaLegajos::Rotulo() const { return archivo_.empty() ? textos_[kSinNombre] : archivo_; }

void EditorListaLegajos::CargarTodosLosLegajos() {
  filas_.clear();
  for (auto& l : LeerLegajosLista(entorno_.carpeta)) filas_.push_back({l.tarjeta, std::move(l.nombre), false});
}

void EditorListaLegajos::Iniciar(const std::string& archivo) {
  descendente_ = {};
  guardar_ = gcomo_ = false;
  archivo_ = archivo;
  // Reading the list loads the employees first.
  if (archivo_.empty()) CargarTodosLosLegajos();
  else Leer();
}

void EditorListaLegajos::Leer() {
  CargarTodosLosLegajos();
  const auto lista = LeerArchivoLista(ResolverNombre(entorno_.carpeta, archivo_));
  // A list that cannot be read leaves the employees loaded and unmarked, and both save flags as
  // they were.
  if (!lista) return;
  // The file keeps a card's last eight digits: a longer card is known by
  // them, so that its employee keeps the mark it was saved with. A header
  // is the card 0.
  std::unordered_set<uint64_t> enLista;
  enLista.reserve(lista->lineas.size());
  for (const auto& l : lista->lineas) enLista.insert(CortarTarjeta(l.tarjeta, 8));
  // Both sides are cut alike: employee card 1234567890 is looked up as 34567890, the form the set
  // holds.
  for (auto& f : filas_)
    if (enLista.contains(CortarTarjeta(f.tarjeta, 8))) f.marca = true;
  guardar_ = false;
  gcomo_ = true;
}

void EditorListaLegajos::HayModis() {
  modificada_ = true;
  guardar_ = gcomo_ = true;
}

void EditorListaLegajos::Marcar(int fila) {
  // Also drops the click on the empty row shown without employees: it is row 0 while `filas_` has
  // no rows.
  if (fila < 0 || fila >= static_cast<int>(filas_.size())) return;
  filas_[static_cast<size_t>(fila)].marca = !filas_[static_cast<size_t>(fila)].marca;
  HayModis();
}

void EditorListaLegajos::Ordenar(int columna) {
  if (columna < 0 || columna > 2) return;
  // The direction is read before it is flipped, so this click uses the old value and the next one
  // the opposite. Iniciar resets all three, which makes the first click ascending.
  const bool desc = descendente_[static_cast<size_t>(columna)];
  descendente_[static_cast<size_t>(columna)] = !desc;
  std::stable_sort(filas_.begin(), filas_.end(), [&](const FilaLegajo& a, const FilaLegajo& b) {
    // Descending swaps the operands instead of negating the result: equal cells must compare false
    // both ways for the sort. Being stable, it keeps equal rows in their former order, so sorting
    // by name and then by mark leaves the names ordered within each group.
    return desc ? Menor(Celda(b, columna), Celda(a, columna)) : Menor(Celda(a, columna), Celda(b, columna));
  });
}

bool EditorListaLegajos::Escribir(const std::string& archivo) {
  std::vector<uint64_t> marcadas;
  for (const auto& f : filas_)
    if (f.marca) marcadas.push_back(f.tarjeta);
  if (GrabarArchivoLista(ResolverNombre(entorno_.carpeta, archivo), LineasListaLegajos(marcadas))) return true;
  entorno_.dialogos.MsgBox(TextoNoSeGrabo(idioma_, archivo), Botones::Ok, textos_[kAtencion], Icono::Exclamacion);
  return false;
}

void EditorListaLegajos::Guardar(Hecho hecho) {
  if (archivo_.empty()) return GuardarComo(std::move(hecho));
  if (Escribir(archivo_)) modificada_ = false;
  // Called after a failed write too; the caller learns the outcome from `modificada_`.
  if (hecho) hecho();
}

void EditorListaLegajos::GuardarComo(Hecho hecho) {
  ElegirArchivoParaGuardar(entorno_, textos_[437],
                           vida_.Mientras([this, hecho = std::move(hecho)](std::optional<std::string> elegido) {
                             if (elegido && Escribir(*elegido)) {
                               archivo_ = *elegido;
                               modificada_ = false;
                             }
                             if (hecho) hecho();
                           }));
}

void EditorListaLegajos::CerrarArchivo(Decidido decidido) {
  // Holds a copy of `decidido`, because the answer handler below needs its own for the Cancel
  // case.
  auto cerrado = [this, decidido] {
    modificada_ = false;
    guardar_ = gcomo_ = false;
    archivo_.clear();
    if (decidido) decidido(true);
  };
  if (!modificada_) return cerrado();
  const Mensaje m{textos_[kModificadoGuardar], textos_[kAtencion], Botones::YesNoCancel, Icono::Ninguno, 3};
  // The marks not saved (a cancelled dialog, a failed write): the command
  // is abandoned, so they are not lost.
  PreguntarGuardarCambios(
      entorno_.dialogos, m, vida_, [this](AlDecidir guardado) { Guardar([this, guardado] { guardado(!modificada_); }); },
      [decidido, cerrado](bool seguir) {
        if (seguir) return cerrado();
        if (decidido) decidido(false);
      });
}

void EditorListaLegajos::Nuevo(Hecho hecho) {
  CerrarArchivo([hecho = std::move(hecho)](bool) {
    if (hecho) hecho();
  });
}

void EditorListaLegajos::Abrir(Hecho hecho) {
  // The current list is closed before the dialog opens, so `archivo_` is already empty if the
  // operator then cancels the choice.
  CerrarArchivo([this, hecho = std::move(hecho)](bool cerrado) {
    if (!cerrado) {
      if (hecho) hecho();
      return;
    }
    ElegirArchivoParaAbrir(entorno_, textos_[437], vida_.Mientras([this, hecho](std::optional<std::string> elegido) {
      if (elegido) {
        archivo_ = *elegido;
        Leer();
        modificada_ = false;
      }
      if (hecho) hecho();
    }));
  });
}

void EditorListaLegajos::Cerrar(Decidido decidido) { CerrarArchivo(std::move(decidido)); }

void EditorListaLegajos::Traspasar(EditorLista destino, ValoresAjustes& ajustes, Decidido decidido) {
  // `ajustes` is held by reference until the operator answers, so it must outlive the question.
  // The setting changes only once the list is closed, and only for the single-table editor.
  Cerrar([destino, &ajustes, decidido = std::move(decidido)](bool cerrado) {
    if (cerrado && destino == EditorLista::TablaUnica) ajustes.UsaLegaSH = false;
    if (decidido) decidido(cerrado);
  });
}

}  // namespace vw
