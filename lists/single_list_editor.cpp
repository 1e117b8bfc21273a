#include "lists/single_list_editor.h"

#include "lists/list_texts.h"
#include "platform/program_folder.h"

namespace vw {

namespace {

constexpr int kModificadoGuardar = 433;
constexpr int kAtencion = 434;
constexpr int kModificadosSalvar = 1082;

}  // namespace

EditorTablaUnica::EditorTablaUnica(const Entorno& entorno, const TablaTextos& textos, int idioma, TipoLista tipo)
    : entorno_(entorno), textos_(textos), idioma_(idioma), tipo_(tipo),
      archivo_(entorno, textos, idioma, textos[RasgosLista(tipo).filtro]) {}

std::string EditorTablaUnica::Entrada(int indice) const {
  if (indice < 0 || indice >= lista_.Cantidad()) return {};
  return TarjetaAlineada(lista_.Valores()[static_cast<size_t>(indice)], 12);
}

std::string EditorTablaUnica::Titulo() const { return textos_[RasgosLista(tipo_).titulo]; }

bool EditorTablaUnica::RelacionarVisible() const {
  switch (tipo_) {
    case TipoLista::Suspendidos: return false;
    case TipoLista::Habilitados: return HayArchivosLegajos(entorno_.carpeta);
    case TipoLista::SinHuella: return true;
  }
  return false;
}

EditorLista EditorTablaUnica::Iniciar(const std::string& archivo) {
  archivo_.Tomar(archivo);
  entrada_ = true;
  if (archivo_.Nombre().empty()) return EditorLista::Ninguno;
  return Leer();
}

EditorLista EditorTablaUnica::Leer() {
  const auto lineas = archivo_.Leer();
  if (!lineas) return EditorLista::Ninguno;
  LecturaTablaUnica l = LeerTablaUnica(*lineas);
  if (l.conTablas) return EditorLista::CuatroTablas;
  lista_ = std::move(l.tabla);
  if (l.llena) entorno_.dialogos.MsgBox(TextoTablaLlena(idioma_, kCapacidadTablaTarjetas));
  entrada_ = true;
  eliminar_ = !lista_.Vacia();
  guardar_ = false;
  gcomo_ = true;
  return EditorLista::Ninguno;
}

void EditorTablaUnica::HayModis() {
  modificada_ = true;
  if (archivo_.Nombre().empty()) archivo_.SinNombre();
  guardar_ = gcomo_ = true;
}

bool EditorTablaUnica::Agregar(const std::string& texto) {
  const Agregado a = EsRangoTarjetas(texto) ? lista_.AgregarRango(LeerRangoTarjetas(texto)) : lista_.AgregarEscrita(texto);
  switch (a) {
    case Agregado::Agregada:
      eliminar_ = true;
      HayModis();
      return false;
    case Agregado::Larga:
      return true;
    case Agregado::Llena:
      entorno_.dialogos.MsgBox(TextoTablaLlena(idioma_, kCapacidadTablaTarjetas));
      return true;
    case Agregado::Cero:
    case Agregado::Repetida:
      return false;
  }
  return false;
}

std::optional<int> EditorTablaUnica::Eliminar(int indice) {
  if (!eliminar_ || !lista_.Eliminar(indice)) {
    if (lista_.Vacia()) return std::nullopt;
    return indice;
  }
  HayModis();
  if (lista_.Vacia()) {
    eliminar_ = false;
    return std::nullopt;
  }
  return std::min(indice, lista_.Cantidad() - 1);
}

ArchivoEditado::Lineas EditorTablaUnica::Lineas() const {
  return [this] { return LineasTablaUnica(lista_); };
}

void EditorTablaUnica::Guardar() {
  if (archivo_.Guardar(lista_.Vacia(), Lineas())) modificada_ = false;
}

void EditorTablaUnica::GuardarComo() {
  if (archivo_.GuardarComo(lista_.Vacia(), Lineas())) modificada_ = false;
}

void EditorTablaUnica::CerrarArchivo() {
  if (modificada_) {
    const Respuesta r = entorno_.dialogos.MsgBox(textos_[kModificadoGuardar], Botones::YesNo, textos_[kAtencion],
                                                 Icono::Pregunta);
    if (r == Respuesta::Yes) {
      if (!lista_.Vacia()) Guardar();
      else archivo_.Borrar();
    }
  }
  guardar_ = gcomo_ = eliminar_ = false;
  lista_.Vaciar();
  entrada_ = false;
  archivo_.Soltar();
  modificada_ = false;
}

void EditorTablaUnica::Nuevo() {
  CerrarArchivo();
  archivo_.SinNombre();
  entrada_ = true;
}

EditorLista EditorTablaUnica::Abrir() {
  CerrarArchivo();
  const auto elegido = archivo_.ElegirParaAbrir();
  if (!elegido) return EditorLista::Ninguno;
  archivo_.Tomar(*elegido);
  return Leer();
}

bool EditorTablaUnica::Cerrar() {
  if (!modificada_) return true;
  const Respuesta r = entorno_.dialogos.MsgBox(textos_[kModificadosSalvar], Botones::YesNoCancel, textos_[kAtencion],
                                               Icono::Pregunta);
  if (r == Respuesta::Cancel) return false;
  if (r == Respuesta::Yes) {
    Guardar();
    // A save that did not happen (a cancelled dialog, a failed write)
    // keeps the window and its list.
    if (modificada_) return false;
  }
  modificada_ = false;
  return true;
}

bool EditorTablaUnica::Traspasar(EditorLista destino, ValoresAjustes& ajustes) {
  if (!Cerrar()) return false;
  if (destino == EditorLista::Legajos) ajustes.UsaLegaSH = true;
  return true;
}

}  // namespace vw
