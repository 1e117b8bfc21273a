/*
 * Keeps the rows of the menus file in memory while the operator edits them, and writes them back
 * on request. Cargar fills the rows; Agregar, Editar and Eliminar change them through dialogs
 * whose answers arrive in callbacks, so the rows are looked at again before a change is made.
 * modificado_ ties the operations together: edits set it, a successful Aplicar clears it and
 * Cerrar asks about it.
 */
#include "canteen/menu_editor.h"

#include <algorithm>
#include <iterator>

#include "canteen/canteen_fixed_texts.h"
#include "canteen/canteen_texts.h"
#include "canteen/menu_entry.h"
#include "core/wait_questions.h"
#include "platform/cp1252.h"

namespace vw {

namespace tc = textos_comedor;

EditorMenus::EditorMenus(const Entorno& entorno, const TablaTextos& textos, int idioma)
    : entorno_(entorno), textos_(textos), idioma_(idioma) {}

void EditorMenus::Cargar() {
  filas_.clear();
  const ArchivoMenus archivo = LeerArchivoMenus(entorno_);
  // Remembered so that Aplicar refuses to write over a file whose content was not read.
  archivoIlegible_ = archivo.estado == EstadoArchivoMenus::Ilegible;
  if (archivoIlegible_)
    entorno_.dialogos.MsgBox(TextoFijo(TextoFijoComedor::MenusIlegibles, idioma_), Botones::Ok, "",
                             Icono::Exclamacion);
  if (archivo.estado == EstadoArchivoMenus::Leido) {
    for (const auto& l : archivo.lineas) filas_.push_back(MenuDeLinea(l));
  } else {
    // One blank row stands in when no lines were read; while its code is empty, Ordenar drops it
    // at the next addition or deletion.
    filas_.emplace_back();
  }
  modificado_ = false;
}

// The prompts are static because callbacks hold references to them after this call has returned,
// and CampoNuevo recognises the code's prompt by its address.
const EditorMenus::Campo& EditorMenus::CampoDeColumna(int columna) {
  static const Campo kCodigo{tc::kPideCodigo, tc::kTituloCodigo, CodigoMenuIngresado,
                             TextoFijoComedor::CodigoMenuInvalido};
  static const Campo kDesde{tc::kPideHoraDesde, tc::kTituloHoraDesde, HoraMenuIngresada,
                            TextoFijoComedor::HoraMenuInvalida};
  static const Campo kHasta{tc::kPideHoraHasta, tc::kTituloHoraHasta, HoraMenuIngresada,
                            TextoFijoComedor::HoraMenuInvalida};
  static const Campo kDescripcion{tc::kPideDescripcion, tc::kTituloDescripcion, DescripcionMenuIngresada,
                                  TextoFijoComedor::DescripcionMenuVacia};
  switch (columna) {
    case kColCodigo: return kCodigo;
    case kColDesde: return kDesde;
    case kColHasta: return kHasta;
    default: return kDescripcion;
  }
}

std::string& EditorMenus::Celda(LineaMenuComedor& m, int columna) {
  return columna == kColCodigo ? m.Codigo : columna == kColDesde ? m.Desde : columna == kColHasta ? m.Hasta : m.Descripcion;
}

void EditorMenus::AvisarRechazo(int texto, const Campo& campo) {
  entorno_.dialogos.MsgBox(textos_[texto] + "\r\n" + TextoFijo(campo.motivo, idioma_));
}

// `propia` is the row left out of the search; -1 leaves none out, for a menu that is not in the
// list yet.
bool EditorMenus::CodigoRepetido(const std::string& codigo, int propia) const {
  for (int i = 0; i < static_cast<int>(filas_.size()); ++i)
    if (i != propia && filas_[static_cast<size_t>(i)].Codigo == codigo) return true;
  return false;
}

void EditorMenus::AvisarRepetido(const std::string& codigo) {
  entorno_.dialogos.MsgBox(TextoFijo(TextoFijoComedor::CodigoRepetido, idioma_) + codigo);
}

// Asks for one value and, on a refusal, calls itself with the refused text in the box. Attempts
// run from 0 to 19; a cancelled box and a twentieth refusal both end with nullopt.
void EditorMenus::CampoNuevo(const Campo& campo, const std::string& escrito, int intento,
                             std::function<void(std::optional<std::string>)> hecho) {
  // Enough for any operator; a box that keeps answering the same refused
  // entry cannot keep the editor asking for ever.
  constexpr int kIntentos = 20;
  if (intento >= kIntentos) return hecho(std::nullopt);
  // `campo` is one of the prompts' own (static): it outlives the box.
  ConsultarTexto(entorno_.dialogos, textos_[campo.pregunta], textos_[campo.titulo], escrito,
                 vida_.Mientras([this, &campo, intento, hecho](std::optional<std::string> entrada) {
                   if (!entrada) return hecho(std::nullopt);
                   const bool esCodigo = &campo == &CampoDeColumna(kColCodigo);
                   const auto valor = campo.regla(*entrada);
                   // Set as soon as an entry passes its rule, so Cerrar asks even if the code is
                   // then refused as repeated or the menu is given up.
                   if (valor) modificado_ = true;
                   if (valor && !(esCodigo && CodigoRepetido(*valor, -1))) return hecho(valor);
                   if (valor) AvisarRepetido(*valor);
                   else AvisarRechazo(tc::kIngresoIncorrecto, campo);
                   CampoNuevo(campo, *entrada, intento + 1, hecho);
                 }));
}

void EditorMenus::Agregar(std::function<void(std::optional<int>)> hecho) {
  AgregarDesde(0, LineaMenuComedor{}, std::move(hecho));
}

// Asks for one field per step in the order of kOrden, passing a copy of the half-filled menu
// along. The new menu joins the rows after the four answers are in, so cancelling at any step
// leaves no partial row.
void EditorMenus::AgregarDesde(size_t paso, const LineaMenuComedor& nuevo,
                               std::function<void(std::optional<int>)> hecho) {
  static constexpr int kOrden[] = {kColDescripcion, kColCodigo, kColDesde, kColHasta};
  if (paso < std::size(kOrden)) {
    return CampoNuevo(CampoDeColumna(kOrden[paso]), "", 0,
                      [this, paso, nuevo, hecho](std::optional<std::string> valor) {
                        if (!valor) return hecho(std::nullopt);
                        LineaMenuComedor siguiente = nuevo;
                        Celda(siguiente, kOrden[paso]) = *valor;
                        AgregarDesde(paso + 1, siguiente, hecho);
                      });
  }
  // The rows as they are now: a code another row took meanwhile is told,
  // and the menu is given up.
  if (CodigoRepetido(nuevo.Codigo, -1)) {
    AvisarRepetido(nuevo.Codigo);
    return hecho(std::nullopt);
  }
  filas_.push_back(nuevo);
  Ordenar();
  modificado_ = true;
  // Sorting may have moved the new row, so its index is looked up; the code was checked as unused,
  // so the match is the new row itself.
  const auto it = std::find(filas_.begin(), filas_.end(), nuevo);
  hecho(static_cast<int>(it - filas_.begin()));
}

void EditorMenus::Editar(int fila, int columna, std::function<void(bool)> hecho) {
  if (fila < 0 || fila >= static_cast<int>(filas_.size())) return hecho(false);
  if (columna < kColCodigo || columna > kColDescripcion) return hecho(false);
  // A copy, since the rows can change while the box is open; the callback compares it with the row
  // at that index.
  LineaMenuComedor nombrado = filas_[static_cast<size_t>(fila)];
  const Campo& campo = CampoDeColumna(columna);
  ConsultarTexto(entorno_.dialogos, textos_[campo.pregunta], textos_[campo.titulo], Celda(nombrado, columna),
                 vida_.Mientras([this, fila, columna, nombrado, &campo, hecho](std::optional<std::string> entrada) {
                   if (!entrada) return hecho(false);
                   const auto valor = campo.regla(*entrada);
                   if (!valor) {
                     AvisarRechazo(tc::kIngresoInvalido, campo);
                     return hecho(false);
                   }
                   modificado_ = true;
                   // The row the prompt named, while it still holds what it
                   // held then.
                   if (fila >= static_cast<int>(filas_.size()) || filas_[static_cast<size_t>(fila)] != nombrado)
                     return hecho(false);
                   // The row's own code is left out of the search, so retyping the same code is
                   // accepted.
                   if (columna == kColCodigo && CodigoRepetido(*valor, fila)) {
                     AvisarRepetido(*valor);
                     return hecho(false);
                   }
                   // No sorting here: the edited row keeps its index, and the new order comes with
                   // the next addition or deletion.
                   Celda(filas_[static_cast<size_t>(fila)], columna) = *valor;
                   hecho(true);
                 }));
}

void EditorMenus::Eliminar(int fila, std::function<void(bool)> hecho) {
  if (fila < 0 || fila >= static_cast<int>(filas_.size())) return hecho(false);
  const LineaMenuComedor nombrado = filas_[static_cast<size_t>(fila)];
  Consultar(entorno_.dialogos,
            Mensaje{textos_[tc::kSeguroEliminarMenu] + nombrado.Descripcion, textos_[tc::kTituloEliminarMenu],
                    Botones::YesNo, Icono::Ninguno, kBotonNo},
            vida_.Mientras([this, fila, nombrado, hecho](Respuesta r) {
              if (r != Respuesta::Yes) return hecho(false);
              // The same index is tried first, which matters when two rows are equal; a row that
              // moved meanwhile is then searched for by content.
              auto it = fila < static_cast<int>(filas_.size()) && filas_[static_cast<size_t>(fila)] == nombrado
                            ? filas_.begin() + fila
                            : std::find(filas_.begin(), filas_.end(), nombrado);
              if (it == filas_.end()) return hecho(false);
              // An empty code is the mark for removal, and Ordenar erases the rows that carry it.
              // The iterator must not be used after that call.
              it->Codigo.clear();
              Ordenar();
              modificado_ = true;
              hecho(true);
            }));
}

void EditorMenus::Ordenar() {
  std::erase_if(filas_, [](const LineaMenuComedor& m) { return m.Codigo.empty(); });
  // The code leads the key, followed by the times and the description, all in upper case: "02"
  // comes before "10".
  auto clave = [](const LineaMenuComedor& m) { return UCase(m.Codigo + m.Desde + m.Hasta + m.Descripcion); };
  std::stable_sort(filas_.begin(), filas_.end(),
                   [&](const LineaMenuComedor& a, const LineaMenuComedor& b) { return clave(a) < clave(b); });
}

// True means written. On a failure modificado_ keeps its value, so the changes still count as
// unsaved.
bool EditorMenus::Aplicar() {
  if (archivoIlegible_) {
    entorno_.dialogos.MsgBox(TextoFijo(TextoFijoComedor::MenusIlegibles, idioma_), Botones::Ok, "",
                             Icono::Exclamacion);
    return false;
  }
  if (!GrabarArchivoMenus(entorno_, filas_)) {
    entorno_.dialogos.MsgBox(TextoFijo(TextoFijoComedor::MenusNoGrabados, idioma_), Botones::Ok, "",
                             Icono::Exclamacion);
    return false;
  }
  modificado_ = false;
  return true;
}

void EditorMenus::Cerrar(std::function<void(bool)> hecho) {
  if (!modificado_) return hecho(true);
  Consultar(entorno_.dialogos,
            Mensaje{textos_[tc::kDatosModificados], textos_[tc::kTituloComedor], Botones::YesNoCancel,
                    Icono::Pregunta},
            vida_.Mientras([this, hecho](Respuesta r) {
              if (r == Respuesta::Cancel) return hecho(false);
              // The flag is read again because the rows may have been saved while the box was
              // open; otherwise closing depends on Aplicar's success.
              if (r == Respuesta::Yes) return hecho(!modificado_ || Aplicar());
              // Discarding clears the flag alone; the rows stay as edited until Cargar reads the
              // file again.
              modificado_ = false;
              hecho(true);
            }));
}

}  // namespace vw
