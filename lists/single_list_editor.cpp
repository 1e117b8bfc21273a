#include "lists/single_list_editor.h"

#include <system_error>

#include "lists/list_file_choice.h"
#include "lists/list_texts.h"
#include "platform/program_folder.h"

namespace vw {

namespace {

constexpr int kSinNombre = 397;
constexpr int kModificadoGuardar = 433;
constexpr int kAtencion = 434;
constexpr int kSinRegistros = 797;
constexpr int kModificadosSalvar = 1082;

}  // namespace

EditorTablaUnica::EditorTablaUnica(const Entorno& entorno, const TablaTextos& textos, int idioma, TipoLista tipo)
    : entorno_(entorno), textos_(textos), idioma_(idioma), tipo_(tipo) {}

std::string EditorTablaUnica::Nombre(const std::string& ruta) const {
  const auto p = ruta.find_last_of("/\\");
  return p == std::string::npos ? ruta : ruta.substr(p + 1);
}

std::string EditorTablaUnica::Entrada(int indice) const {
  if (indice < 0 || indice >= lista_.Cantidad()) return {};
  return TarjetaAlineada(lista_.Valores()[static_cast<size_t>(indice)], 12);
}

std::string EditorTablaUnica::Titulo() const { return textos_[RasgosLista(tipo_).titulo]; }
std::string EditorTablaUnica::Filtro() const { return textos_[RasgosLista(tipo_).filtro]; }

bool EditorTablaUnica::RelacionarVisible() const {
  switch (tipo_) {
    case TipoLista::Suspendidos: return false;
    case TipoLista::Habilitados: return HayArchivosLegajos(entorno_.carpeta);
    case TipoLista::SinHuella: return true;
  }
  return false;
}

EditorLista EditorTablaUnica::Iniciar(const std::string& archivo) {
  archivo_ = archivo;
  entrada_ = true;
  if (archivo_.empty()) return EditorLista::Ninguno;
  marco_ = Nombre(archivo_);
  return Leer();
}

EditorLista EditorTablaUnica::Leer() {
  const auto lineas = LeerArchivoLista(ResolverNombre(entorno_.carpeta, archivo_));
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
  if (archivo_.empty()) marco_ = textos_[kSinNombre];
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

bool EditorTablaUnica::Escribir(const std::string& archivo) {
  if (GrabarArchivoLista(ResolverNombre(entorno_.carpeta, archivo), LineasTablaUnica(lista_))) return true;
  entorno_.dialogos.MsgBox(TextoNoSeGrabo(idioma_, archivo), Botones::Ok, textos_[kAtencion], Icono::Exclamacion);
  return false;
}

void EditorTablaUnica::Guardar() {
  if (archivo_.empty()) return GuardarComo();
  if (Escribir(archivo_)) modificada_ = false;
}

void EditorTablaUnica::GuardarComo() {
  if (lista_.Vacia()) {
    entorno_.dialogos.MsgBox(textos_[kSinRegistros]);
    if (!archivo_.empty()) BorrarArchivoLista(ResolverNombre(entorno_.carpeta, archivo_));
    modificada_ = false;
    return;
  }
  const auto elegido = ElegirArchivoParaGuardar(entorno_, Filtro());
  if (!elegido) return;
  if (!Escribir(*elegido)) return;
  archivo_ = *elegido;
  marco_ = Nombre(archivo_);
  modificada_ = false;
}

void EditorTablaUnica::CerrarArchivo() {
  if (modificada_) {
    const Respuesta r = entorno_.dialogos.MsgBox(textos_[kModificadoGuardar], Botones::YesNo, textos_[kAtencion],
                                                 Icono::Pregunta);
    if (r == Respuesta::Yes) {
      if (!lista_.Vacia()) Guardar();
      else if (!archivo_.empty()) BorrarArchivoLista(ResolverNombre(entorno_.carpeta, archivo_));
    }
  }
  guardar_ = gcomo_ = eliminar_ = false;
  lista_.Vaciar();
  entrada_ = false;
  archivo_.clear();
  modificada_ = false;
}

void EditorTablaUnica::Nuevo() {
  CerrarArchivo();
  marco_ = textos_[kSinNombre];
  entrada_ = true;
}

EditorLista EditorTablaUnica::Abrir() {
  CerrarArchivo();
  const auto elegido = ElegirArchivoParaAbrir(entorno_, Filtro());
  if (!elegido) return EditorLista::Ninguno;
  archivo_ = *elegido;
  marco_ = Nombre(archivo_);
  return Leer();
}

bool EditorTablaUnica::Cerrar() {
  if (!modificada_) return true;
  const Respuesta r = entorno_.dialogos.MsgBox(textos_[kModificadosSalvar], Botones::YesNoCancel, textos_[kAtencion],
                                               Icono::Pregunta);
  if (r == Respuesta::Cancel) return false;
  if (r == Respuesta::Yes) {
    if (archivo_.empty()) GuardarComo();
    else Guardar();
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
