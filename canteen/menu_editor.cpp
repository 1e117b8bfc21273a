#include "canteen/menu_editor.h"

#include <algorithm>

#include "canteen/canteen_fixed_texts.h"
#include "canteen/canteen_texts.h"
#include "canteen/menu_entry.h"
#include "platform/cp1252.h"

namespace vw {

namespace tc = textos_comedor;

EditorMenus::EditorMenus(const Entorno& entorno, const TablaTextos& textos, int idioma)
    : entorno_(entorno), textos_(textos), idioma_(idioma) {}

void EditorMenus::Cargar() {
  filas_.clear();
  const ArchivoMenus archivo = LeerArchivoMenus(entorno_);
  archivoIlegible_ = archivo.estado == EstadoArchivoMenus::Ilegible;
  if (archivoIlegible_)
    entorno_.dialogos.MsgBox(TextoFijo(TextoFijoComedor::MenusIlegibles, idioma_), Botones::Ok, "",
                             Icono::Exclamacion);
  if (archivo.estado == EstadoArchivoMenus::Leido) {
    for (const auto& l : archivo.lineas) filas_.push_back(MenuDeLinea(l));
  } else {
    filas_.emplace_back();
  }
  modificado_ = false;
}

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

EditorMenus::Ingreso EditorMenus::Pedir(const Campo& campo, const std::string& actual) {
  const auto entrada = entorno_.dialogos.InputBox(textos_[campo.pregunta], textos_[campo.titulo], actual);
  if (!entrada) return {std::nullopt, true};
  Ingreso r{campo.regla(*entrada), false};
  if (r.valor) modificado_ = true;
  return r;
}

void EditorMenus::AvisarRechazo(int texto, const Campo& campo) {
  entorno_.dialogos.MsgBox(textos_[texto] + "\r\n" + TextoFijo(campo.motivo, idioma_));
}

bool EditorMenus::CodigoRepetido(const std::string& codigo, int propia) const {
  for (int i = 0; i < static_cast<int>(filas_.size()); ++i)
    if (i != propia && filas_[static_cast<size_t>(i)].Codigo == codigo) return true;
  return false;
}

void EditorMenus::AvisarRepetido(const std::string& codigo) {
  entorno_.dialogos.MsgBox(TextoFijo(TextoFijoComedor::CodigoRepetido, idioma_) + codigo);
}

std::optional<std::string> EditorMenus::CampoNuevo(const Campo& campo) {
  // Enough for any operator; a box that keeps answering the same refused
  // entry cannot keep the editor asking for ever.
  constexpr int kIntentos = 20;
  const bool esCodigo = &campo == &CampoDeColumna(kColCodigo);
  std::string escrito;
  for (int intento = 0; intento < kIntentos; ++intento) {
    const auto entrada = entorno_.dialogos.InputBox(textos_[campo.pregunta], textos_[campo.titulo], escrito);
    if (!entrada) return std::nullopt;
    escrito = *entrada;
    const auto valor = campo.regla(escrito);
    if (valor && !(esCodigo && CodigoRepetido(*valor, -1))) {
      modificado_ = true;
      return valor;
    }
    if (valor) {
      modificado_ = true;
      AvisarRepetido(*valor);
    } else {
      AvisarRechazo(tc::kIngresoIncorrecto, campo);
    }
  }
  return std::nullopt;
}

std::optional<int> EditorMenus::Agregar() {
  LineaMenuComedor nuevo;
  const auto d = CampoNuevo(CampoDeColumna(kColDescripcion));
  if (!d) return std::nullopt;
  nuevo.Descripcion = *d;
  const auto c = CampoNuevo(CampoDeColumna(kColCodigo));
  if (!c) return std::nullopt;
  nuevo.Codigo = *c;
  const auto desde = CampoNuevo(CampoDeColumna(kColDesde));
  if (!desde) return std::nullopt;
  nuevo.Desde = *desde;
  const auto hasta = CampoNuevo(CampoDeColumna(kColHasta));
  if (!hasta) return std::nullopt;
  nuevo.Hasta = *hasta;
  filas_.push_back(nuevo);
  Ordenar();
  modificado_ = true;
  const auto it = std::find(filas_.begin(), filas_.end(), nuevo);
  return static_cast<int>(it - filas_.begin());
}

bool EditorMenus::Editar(int fila, int columna) {
  if (fila < 0 || fila >= static_cast<int>(filas_.size())) return false;
  if (columna < kColCodigo || columna > kColDescripcion) return false;
  LineaMenuComedor& m = filas_[static_cast<size_t>(fila)];
  std::string* celda = columna == kColCodigo ? &m.Codigo
                       : columna == kColDesde ? &m.Desde
                       : columna == kColHasta ? &m.Hasta
                                              : &m.Descripcion;
  const Campo& campo = CampoDeColumna(columna);
  const Ingreso ingreso = Pedir(campo, *celda);
  if (ingreso.cancelado) return false;
  if (!ingreso.valor) {
    AvisarRechazo(tc::kIngresoInvalido, campo);
    return false;
  }
  if (columna == kColCodigo && CodigoRepetido(*ingreso.valor, fila)) {
    AvisarRepetido(*ingreso.valor);
    return false;
  }
  *celda = *ingreso.valor;
  return true;
}

bool EditorMenus::Eliminar(int fila) {
  if (fila < 0 || fila >= static_cast<int>(filas_.size())) return false;
  const auto r = entorno_.dialogos.MsgBox(
      Mensaje{textos_[tc::kSeguroEliminarMenu] + filas_[static_cast<size_t>(fila)].Descripcion,
              textos_[tc::kTituloEliminarMenu], Botones::YesNo, Icono::Ninguno, kBotonNo});
  if (r != Respuesta::Yes) return false;
  filas_[static_cast<size_t>(fila)].Codigo.clear();
  Ordenar();
  modificado_ = true;
  return true;
}

void EditorMenus::Ordenar() {
  std::erase_if(filas_, [](const LineaMenuComedor& m) { return m.Codigo.empty(); });
  auto clave = [](const LineaMenuComedor& m) { return UCase(m.Codigo + m.Desde + m.Hasta + m.Descripcion); };
  std::stable_sort(filas_.begin(), filas_.end(),
                   [&](const LineaMenuComedor& a, const LineaMenuComedor& b) { return clave(a) < clave(b); });
}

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

bool EditorMenus::Cerrar() {
  if (!modificado_) return true;
  const auto r = entorno_.dialogos.MsgBox(textos_[tc::kDatosModificados], Botones::YesNoCancel,
                                          textos_[tc::kTituloComedor], Icono::Pregunta);
  if (r == Respuesta::Cancel) return false;
  if (r == Respuesta::Yes) return Aplicar();
  modificado_ = false;
  return true;
}

}  // namespace vw
