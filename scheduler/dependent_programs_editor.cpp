/*
 * Edits the dependent programs as a list of rows, then rebuilds the settings table from them and
 * saves the settings file. Once loaded, the list has at least one row, possibly blank, and the
 * current row is counted from 1. Entries that cannot be split are carried as their original text
 * until someone edits them. Answers from dialogs arrive later and are used if the row they were
 * asked for still stands unchanged in its place. Changes mark the data as unapplied until a save
 * succeeds or the list is loaded again.
 */
#include "scheduler/dependent_programs_editor.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

#include "core/settings_file.h"
#include "platform/cp1252.h"
#include "platform/runtime.h"
#include "scheduler/dependent_programs.h"

namespace vw {
namespace {

constexpr int kTextoTitulo = 2010;
constexpr int kTextoFiltro = 2053;
constexpr int kTextoSeleccionar = 2054;
constexpr int kTextoAsiMismo = 2055;
constexpr int kTextoIngreseParametros = 2059;
constexpr int kTextoParametros = 2060;
constexpr int kTextoDatosModificados = 1281;

// The chooser also lists every file: programs on this system seldom end
// in ".exe" or ".bat".
constexpr std::array<const char*, 3> kTodosLosArchivos = {"Todos los archivos", "Todos os arquivos", "All files"};

}  // namespace

bool EsProgramaPropio(std::string_view ruta) {
  const std::string minusculas = LCase(ruta);
  if (minusculas.find("vornwin.exe") != std::string::npos) return true;
  // The path comes in as Windows-1252, while the file system needs UTF-8 bytes; the file name is
  // turned back before LCase sees it.
  const std::filesystem::path p(Utf8DeWin1252(ruta));
  if (LCase(Win1252DeUtf8(p.filename().string())) == "vornwin") return true;
  std::error_code ec;
  // Compares the files themselves, so a link under another name is recognised too. If either one
  // cannot be examined the result is false and not an exception.
  return std::filesystem::equivalent(p, "/proc/self/exe", ec);
}

EditorDependientes::EditorDependientes(EstadoShell& shell, const Entorno& entorno)
    : shell_(shell), entorno_(entorno) {}

void EditorDependientes::Cargar() {
  filas_.clear();
  for (const std::string& e : shell_.ajustes.ProgramasDependientes.Entradas()) {
    // An empty slot is skipped and does not end the list, unlike in the capture schedule.
    if (e.empty()) continue;
    FilaDependiente f;
    if (const auto d = LeerEntradaDependiente(e)) {
      f.disparador = d->disparador;
      // The stored text is kept when no language recognises it, so that applying writes it back as
      // it was. A recognised trigger needs just its number, and is written in the current
      // language.
      if (f.disparador < 0) f.textoOriginal = d->textoDisparador;
      f.programa = d->comando;
      f.modal = d->esperar;
    } else {
      f.entradaSinPartir = e;
    }
    filas_.push_back(std::move(f));
  }
  if (filas_.empty()) filas_.emplace_back();
  fila_ = 1;
  aplicarHabilitado_ = false;
}

// std::clamp needs a lower bound no greater than the upper one, so this relies on the list having
// at least one row.
void EditorDependientes::FijarFila(int fila) { fila_ = std::clamp(fila, 1, static_cast<int>(filas_.size())); }

// Meant for changing the row, not for looking at it, because the call itself alters an unsplit
// entry. The pointer holds until rows are added or removed.
FilaDependiente* EditorDependientes::Actual() {
  if (fila_ < 1 || fila_ > static_cast<int>(filas_.size())) return nullptr;
  FilaDependiente* f = &filas_[static_cast<size_t>(fila_ - 1)];
  // An entry kept as it stood becomes a row like the others once edited.
  f->entradaSinPartir.clear();
  return f;
}

std::string EditorDependientes::TextoCuando(const FilaDependiente& f) const {
  if (!f.entradaSinPartir.empty()) return f.entradaSinPartir;
  return f.disparador > 0 ? T()[f.disparador] : f.textoOriginal;
}

bool EditorDependientes::Agregar() {
  // No row is added while the first one has no trigger text, as with the blank row of an empty
  // list.
  if (TextoCuando(filas_.front()).empty()) return false;
  if (filas_.size() >= static_cast<size_t>(TablaDependientes::kCapacidad)) {
    entorno_.dialogos.MsgBox(MensajeTablaLlena("de programas dependientes", TablaDependientes::kCapacidad),
                             Botones::Ok, T()[kTextoTitulo], Icono::Exclamacion);
    return false;
  }
  filas_.emplace_back();
  fila_ = static_cast<int>(filas_.size());
  Cambio();
  return true;
}

void EditorDependientes::Eliminar() {
  // The last row is blanked instead of removed, because FijarFila and Agregar need a row to be
  // there.
  if (filas_.size() == 1) {
    filas_[0] = FilaDependiente{};
  } else if (fila_ >= 1 && fila_ <= static_cast<int>(filas_.size())) {
    filas_.erase(filas_.begin() + (fila_ - 1));
    fila_ = std::min(fila_, static_cast<int>(filas_.size()));
  }
  Cambio();
}

void EditorDependientes::ElegirDisparador(int slot) {
  // The trigger number is also the index of its text, so a number outside the range would show an
  // unrelated text in the row.
  if (slot < kPrimerDisparador || slot > kUltimoDisparador) return;
  FilaDependiente* f = Actual();
  if (f == nullptr) return;
  f->disparador = slot;
  f->textoOriginal.clear();
  Cambio();
}

void EditorDependientes::AlternarModal() {
  FilaDependiente* f = Actual();
  if (f == nullptr) return;
  f->modal = !f->modal;
  Cambio();
}

// Looks at the old position and nowhere else. If row 1 was deleted while the question for row 2
// was open, a different row now stands at 2; the comparison fails, and the caller drops the
// answer.
FilaDependiente* EditorDependientes::Nombrada(int fila, const FilaDependiente& nombrada) {
  if (fila < 1 || fila > static_cast<int>(filas_.size()) || filas_[static_cast<size_t>(fila - 1)] != nombrada)
    return nullptr;
  FilaDependiente* f = &filas_[static_cast<size_t>(fila - 1)];
  f->entradaSinPartir.clear();
  return f;
}

void EditorDependientes::ElegirPrograma(Hecho hecho) {
  const Hecho fin = hecho ? hecho : [] {};
  if (fila_ < 1 || fila_ > static_cast<int>(filas_.size())) return fin();
  PedidoArchivo pedido;
  pedido.titulo = T()[kTextoSeleccionar];
  const int idioma = std::clamp(shell_.IdiomaActual, 0, 2);
  pedido.filtro = T()[kTextoFiltro] + "|" + kTodosLosArchivos[static_cast<size_t>(idioma)] + "|*";
  pedido.carpetaInicial = Win1252DeUtf8(entorno_.carpeta.string());
  const int fila = fila_;
  const FilaDependiente nombrada = filas_[static_cast<size_t>(fila - 1)];
  entorno_.dialogos.ElegirArchivoAbrir(
      pedido, vida_.Mientras([this, fila, nombrada, fin](std::optional<std::string> ruta) {
        if (!ruta || ruta->empty()) return fin();
        if (EsProgramaPropio(*ruta)) {
          entorno_.dialogos.MsgBox(T()[kTextoAsiMismo], Botones::Ok, T()[kTextoTitulo], Icono::Exclamacion);
          return fin();
        }
        if (FilaDependiente* f = Nombrada(fila, nombrada)) {
          // Replaces the whole command line, so parameters added earlier go too, and waiting is
          // switched off.
          f->programa = *ruta;
          f->modal = false;
          Cambio();
        }
        fin();
      }));
}

void EditorDependientes::Parametros(Hecho hecho) {
  const Hecho fin = hecho ? hecho : [] {};
  if (fila_ < 1 || fila_ > static_cast<int>(filas_.size())) return fin();
  const int fila = fila_;
  const FilaDependiente nombrada = filas_[static_cast<size_t>(fila - 1)];
  const std::string programa = Trim(nombrada.programa);
  entorno_.dialogos.PedirTexto(
      T()[kTextoIngreseParametros] + programa, T()[kTextoParametros], "",
      vida_.Mientras([this, fila, nombrada, programa, fin](std::optional<std::string> r) {
        if (r && !Trim(*r).empty()) {
          if (FilaDependiente* f = Nombrada(fila, nombrada)) {
            // Parameters are appended to what is there: "tool -a" with the answer "-b" becomes
            // "tool -a -b". A blank answer changes nothing.
            f->programa = programa + " " + Trim(*r);
            Cambio();
          }
        }
        fin();
      }));
}

std::string EditorDependientes::Aplicar() {
  auto& tabla = shell_.ajustes.ProgramasDependientes;
  tabla.Vaciar();
  for (const FilaDependiente& f : filas_) {
    // Must come before the check for missing parts: a kept entry has no program of its own and
    // would be dropped there.
    if (!f.entradaSinPartir.empty()) {
      tabla.Agregar(f.entradaSinPartir);
      continue;
    }
    const std::string cuando = TextoCuando(f);
    // Rows without a trigger or a program are left out, so the blank row does not reach the table.
    if (cuando.empty() || f.programa.empty()) continue;
    tabla.Agregar(ArmarEntradaDependiente(cuando, f.modal, f.programa));
  }
  const ResultadoGuardado g = SaveParametrosIni(shell_, entorno_);
  // The table in memory is already replaced at this point. The flag stays as it was, so after a
  // failed save Cancelar still asks when there were changes.
  if (!g.ok) return g.motivo;
  aplicarHabilitado_ = false;
  return {};
}

void EditorDependientes::Cancelar(AlDecidirCierre decidido) {
  if (!aplicarHabilitado_) {
    if (decidido) decidido(CierreEditor::Cerrar);
    return;
  }
  const Mensaje m{T()[kTextoDatosModificados], T()[kTextoTitulo], Botones::YesNoCancel, Icono::Pregunta, 1};
  // Aplicar's result goes back to the close question: empty when saved, otherwise the reason for
  // the failure.
  PreguntarCierre(entorno_.dialogos, m, vida_, [this] { return Aplicar(); }, std::move(decidido));
}

}  // namespace vw
