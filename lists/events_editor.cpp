/*
 * Holds the rows of an events file while they are edited, along with the window's title, help text
 * and button states. A row keeps the texts shown in the grid beside the record they stand for, and
 * the pickers and boxes update both together. Filling a row ends with its time or, for a bell,
 * with its duration; that last step marks the change and restores the blank row at the end.
 * Commands that leave the current file ask about unsaved changes first, and go on in callbacks
 * once the operator has answered.
 */
#include "lists/events_editor.h"

#include "core/time_entry.h"
#include "lists/list_file_choice.h"
#include "lists/list_texts.h"
#include "lists/save_question.h"
#include "platform/program_folder.h"
#include "platform/runtime.h"

namespace vw {

namespace {

constexpr int kAtencion = 434;
constexpr int kModificadoGuardar = 443;
constexpr int kCaptionArchivo = 693;
constexpr int kAyuda = 694;
constexpr int kCaption = 793;
constexpr int kSinRegistros = 797;
constexpr int kFiltro = 304;

}  // namespace

std::string HoraTecleada(std::string_view texto) {
  std::string t;
  t.reserve(texto.size());
  bool dosPuntos = false;
  for (char c : texto) {
    if (c == ':') {
      if (dosPuntos) continue;
      dosPuntos = true;
    }
    t += c;
  }
  FormatearHora(t);
  return t;
}

// Starts with one blank row, so there is a place for the first event before any file is loaded.
EditorEventos::EditorEventos(const Entorno& entorno, const TablaTextos& textos, int idioma)
    : entorno_(entorno), textos_(textos), idioma_(idioma), filas_(1), titulo_(textos[kCaption]) {}

int EditorEventos::CantEventos() const {
  int n = static_cast<int>(filas_.size());
  // Only the last row can be the blank one kept for the next event. With 64 events there is none,
  // and all the rows count.
  if (n > 0 && filas_.back().evento.empty()) --n;
  return n;
}

bool EditorEventos::EsFilaDeDatos(int fila) const { return fila >= 0 && fila < CantEventos(); }

bool EditorEventos::HayEventos() const {
  // Looks at every row instead of trusting the count, since this answer decides whether saving
  // writes the file or deletes it.
  for (const auto& f : filas_)
    if (!f.evento.empty()) return true;
  return false;
}

std::vector<std::string> EditorEventos::LineasCatalogo() const {
  std::vector<std::string> l;
  for (int p = 0; p < kCantidadCatalogoEventos; ++p) l.push_back(TextoCatalogoEvento(p, textos_));
  return l;
}

std::vector<std::string> EditorEventos::LineasDias() const {
  std::vector<std::string> l;
  for (const auto& d : DiasEvento()) l.push_back(textos_[d.slot]);
  return l;
}

void EditorEventos::Iniciar(const std::string& archivo) {
  titulo_ = textos_[kCaption];
  guardar_ = eliminar_ = false;
  agregar_ = botones_ = true;
  archivo_ = archivo;
  if (!archivo_.empty()) Cargar();
}

void EditorEventos::Cargar() {
  const auto archivo = LeerArchivoEventos(ResolverNombre(entorno_.carpeta, archivo_));
  // An unreadable file leaves the rows, the title and the buttons untouched.
  if (!archivo) return;
  filas_.clear();
  for (const auto& r : RegistrosEditables(*archivo)) filas_.push_back(FilaDeRegistro(r, textos_));
  // Must come before Completar: the blank row added there would make an empty file look as if it
  // had events to save or delete.
  if (!filas_.empty()) eliminar_ = guardar_ = true;
  Completar();
  titulo_ = textos_[kCaptionArchivo] + archivo_;
  ayuda_ = textos_[kAyuda];
}

void EditorEventos::Completar() {
  // The room is measured before the row is added: 63 events get a blank 64th row and `agregar_`
  // stays true, while 64 get none and it turns false. The rows must not end in a blank already, or
  // there would be two.
  agregar_ = static_cast<int>(filas_.size()) < kMaximoEventos;
  if (agregar_) filas_.emplace_back();
}

// Moves no event. Blank rows are dropped from the end and Completar puts one back if there is
// room, so calling it again changes nothing.
void EditorEventos::Ordenar() {
  while (!filas_.empty() && filas_.back().evento.empty()) filas_.pop_back();
  Completar();
}

int EditorEventos::ColumnaAEditar(int fila, int columna) const {
  if (fila < 0 || fila >= static_cast<int>(filas_.size())) return -1;
  const FilaEvento& f = filas_[static_cast<size_t>(fila)];
  switch (columna) {
    case 0: return 0;
    case 1: return f.evento.empty() ? 0 : 1;
    case 2: return f.evento.empty() ? 0 : f.dia.empty() ? 1 : 2;
    case 3: return EsRegistroTimbre(f.registro) ? 3 : -1;
    default: return -1;
  }
}

int EditorEventos::PosicionEvento(int fila) const {
  if (fila < 0 || fila >= static_cast<int>(filas_.size())) return 1;
  const std::string& t = filas_[static_cast<size_t>(fila)].evento;
  for (int p = 0; p < kCantidadCatalogoEventos; ++p)
    if (!t.empty() && Trim(TextoCatalogoEvento(p, textos_)) == t) return p;
  return 1;
}

int EditorEventos::PosicionDia(int fila) const {
  if (fila < 0 || fila >= static_cast<int>(filas_.size())) return 0;
  const std::string& t = filas_[static_cast<size_t>(fila)].dia;
  const auto& dias = DiasEvento();
  for (size_t i = 0; i < dias.size(); ++i)
    if (textos_[dias[i].slot] == t) return static_cast<int>(i);
  return 0;
}

bool EditorEventos::ElegirEvento(int fila, int posicion) {
  if (fila < 0 || fila >= static_cast<int>(filas_.size())) return false;
  // Positions are checked before the row is touched, so a refused heading leaves its event and
  // record as they were.
  if (posicion < 0 || posicion >= kCantidadCatalogoEventos || CatalogoEventos()[static_cast<size_t>(posicion)].encabezado)
    return false;
  FilaEvento& f = filas_[static_cast<size_t>(fila)];
  f.evento = Trim(TextoCatalogoEvento(posicion, textos_));
  f.registro = RegistroConEntrada(f.registro, posicion, textos_);
  // Only a bell has a duration, so changing a bell into another event must not leave the old one
  // showing.
  if (!EsRegistroTimbre(f.registro)) f.duracion.clear();
  return true;
}

void EditorEventos::ElegirDia(int fila, int indice) {
  if (fila < 0 || fila >= static_cast<int>(filas_.size())) return;
  const auto& dias = DiasEvento();
  if (indice < 0 || indice >= static_cast<int>(dias.size())) return;
  FilaEvento& f = filas_[static_cast<size_t>(fila)];
  f.dia = textos_[dias[static_cast<size_t>(indice)].slot];
  // The row shows the day's text in the current language, while the record takes its code.
  f.registro = RegistroConDia(f.registro, dias[static_cast<size_t>(indice)].codigo);
}

EditorEventos::Hora EditorEventos::ConfirmarHora(int fila, const std::string& texto) {
  if (fila < 0 || fila >= static_cast<int>(filas_.size()) || texto.size() != 5) return Hora::Ignorada;
  if (!HoraEventoValida(texto)) {
    entorno_.dialogos.MsgBox(TextoHoraInvalida(idioma_), Botones::Ok, textos_[kAtencion], Icono::Exclamacion);
    return Hora::Invalida;
  }
  FilaEvento& f = filas_[static_cast<size_t>(fila)];
  f.hora = texto;
  f.registro = RegistroConHora(f.registro, texto);
  // The time is already stored in the row and the record, but a bell is not complete yet:
  // ConfirmarDuracion marks the change and adds the next blank row.
  if (EsRegistroTimbre(f.registro)) return Hora::PedirDuracion;
  ayuda_ = textos_[kAyuda];
  modificado_ = true;
  eliminar_ = true;
  // `f` must not be used after this call: adding or removing rows can leave the reference
  // dangling.
  Ordenar();
  return Hora::Completa;
}

std::string EditorEventos::ConfirmarDuracion(int fila, const std::string& texto) {
  if (fila < 0 || fila >= static_cast<int>(filas_.size())) return {};
  FilaEvento& f = filas_[static_cast<size_t>(fila)];
  const std::string d = DuracionTimbre(texto);
  f.duracion = d;
  f.registro = RegistroConDuracion(f.registro, d);
  ayuda_ = textos_[kAyuda];
  modificado_ = true;
  eliminar_ = true;
  // The rows may move in memory here, which is why the result is returned from the local `d` and
  // not from the row.
  Ordenar();
  return d;
}

std::optional<int> EditorEventos::Agregar() const {
  if (!agregar_ || CantEventos() >= kMaximoEventos) return std::nullopt;
  // The last row is the blank one whenever there is room, so its index is the place for the new
  // event.
  return static_cast<int>(filas_.size()) - 1;
}

void EditorEventos::Eliminar(int fila) {
  if (EsFilaDeDatos(fila) && !filas_[static_cast<size_t>(fila)].evento.empty())
    filas_.erase(filas_.begin() + fila);
  // Also reopens a full list: deleting one of 64 events leaves 63, so a blank row appears and
  // `agregar_` turns true again.
  Ordenar();
  modificado_ = true;
}

bool EditorEventos::Escribir(const std::string& archivo) {
  if (GrabarArchivoEventos(ResolverNombre(entorno_.carpeta, archivo), filas_)) return true;
  entorno_.dialogos.MsgBox(TextoNoSeGrabo(idioma_, archivo), Botones::Ok, textos_[kAtencion], Icono::Exclamacion);
  return false;
}

void EditorEventos::Guardar(Hecho hecho) {
  if (!HayEventos()) {
    entorno_.dialogos.MsgBox(textos_[kSinRegistros]);
    modificado_ = false;
    // With no events left the file is deleted, not written empty. `archivo_` keeps the name, so a
    // later save with events writes it again.
    if (!archivo_.empty()) BorrarArchivoEventos(ResolverNombre(entorno_.carpeta, archivo_));
    if (hecho) hecho();
    return;
  }
  if (archivo_.empty()) return GuardarComo(std::move(hecho));
  if (Escribir(archivo_)) modificado_ = false;
  if (hecho) hecho();
}

void EditorEventos::GuardarComo(Hecho hecho) {
  // Guardar handles the empty list by itself and does not come back here, since it makes the same
  // test first. The two cannot call each other endlessly.
  if (!HayEventos()) return Guardar(std::move(hecho));
  ElegirArchivoParaGuardar(entorno_, textos_[kFiltro],
                           vida_.Mientras([this, hecho = std::move(hecho)](std::optional<std::string> elegido) {
                             // Name and title follow the write: a cancelled dialog or a failure
                             // keeps the former file and the changes still marked.
                             if (elegido && Escribir(*elegido)) {
                               archivo_ = *elegido;
                               modificado_ = false;
                               titulo_ = textos_[kCaptionArchivo] + archivo_;
                             }
                             if (hecho) hecho();
                           }));
}

// The save offered here reports only that it ended, so its success is read from `modificado_`:
// still true means that the dialog was cancelled or the write failed, and `decidido` receives
// false.
void EditorEventos::PreguntarGuardar(Decidido decidido) {
  if (!modificado_) {
    if (decidido) decidido(true);
    return;
  }
  const Mensaje m{textos_[kModificadoGuardar], textos_[kAtencion], Botones::YesNoCancel, Icono::Pregunta, 1};
  // A save that did not happen keeps the window and its events.
  PreguntarGuardarCambios(
      entorno_.dialogos, m, vida_, [this](AlDecidir guardado) { Guardar([this, guardado] { guardado(!modificado_); }); },
      std::move(decidido));
}

void EditorEventos::CerrarArchivoEventos(Decidido decidido) {
  PreguntarGuardar([this, decidido = std::move(decidido)](bool seguir) {
    if (seguir) {
      modificado_ = false;
      // Saving and the buttons are switched off between two files; Nuevo, or Abrir once a file is
      // chosen, switches them on again. The rows and the name stay until then.
      guardar_ = false;
      botones_ = false;
      ayuda_.clear();
    }
    if (decidido) decidido(seguir);
  });
}

void EditorEventos::Nuevo(Hecho hecho) {
  CerrarArchivoEventos([this, hecho = std::move(hecho)](bool seguir) {
    if (seguir) {
      guardar_ = true;
      botones_ = true;
      eliminar_ = false;
      agregar_ = true;
      // One blank row, the same state the editor is constructed with.
      filas_.assign(1, FilaEvento{});
      archivo_.clear();
      titulo_ = textos_[kCaptionArchivo];
      ayuda_ = textos_[kAyuda];
    }
    if (hecho) hecho();
  });
}

void EditorEventos::Abrir(Hecho hecho) {
  CerrarArchivoEventos([this, hecho = std::move(hecho)](bool seguir) {
    if (!seguir) {
      if (hecho) hecho();
      return;
    }
    ElegirArchivoParaAbrir(entorno_, textos_[kFiltro],
                           vida_.Mientras([this, hecho](std::optional<std::string> elegido) {
                             if (elegido) {
                               guardar_ = true;
                               botones_ = true;
                               // The name is set first because Cargar reads the file through
                               // `archivo_` and puts it in the title.
                               archivo_ = *elegido;
                               Cargar();
                             }
                             if (hecho) hecho();
                           }));
  });
}

void EditorEventos::Cerrar(Decidido decidido) {
  PreguntarGuardar([this, decidido = std::move(decidido)](bool cerrar) {
    if (cerrar) {
      modificado_ = false;
      archivo_.clear();
    }
    // Called last, so the window finds the changes cleared and the name released when it learns
    // that it may close. On a refusal nothing has changed.
    if (decidido) decidido(cerrar);
  });
}

}  // namespace vw
