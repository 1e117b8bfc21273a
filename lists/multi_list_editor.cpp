#include "lists/multi_list_editor.h"

#include "lists/list_file_choice.h"
#include "lists/list_texts.h"
#include "platform/program_folder.h"

namespace vw {

namespace {

constexpr int kSinNombre = 397;
constexpr int kModificadoGuardar = 433;
constexpr int kAtencion = 434;
constexpr int kArchivoSuspendidos = 436;
constexpr int kArchivoHabilitados = 438;
constexpr int kSinRegistros = 797;
constexpr int kModificadosSalvar = 1082;

std::string NombreSinCarpeta(const std::string& ruta) {
  const auto p = ruta.find_last_of("/\\");
  return p == std::string::npos ? ruta : ruta.substr(p + 1);
}

}  // namespace

EditorTablasMultiples::EditorTablasMultiples(const Entorno& entorno, const TablaTextos& textos, int idioma,
                                             TipoLista tipo, DisenoLista diseno)
    : entorno_(entorno), textos_(textos), idioma_(idioma), tipo_(tipo), lista_(diseno),
      titulo_(textos[kArchivoHabilitados]) {}

const TablaTarjetas& EditorTablasMultiples::Tabla(int numero) const {
  return lista_.tablas[static_cast<size_t>(numero - lista_.primera)];
}

std::string EditorTablasMultiples::Entrada(int numero, int indice) const {
  const TablaTarjetas& t = Tabla(numero);
  if (indice < 0 || indice >= t.Cantidad()) return {};
  return TarjetaAlineada(t.Valores()[static_cast<size_t>(indice)], 10);
}

bool EditorTablasMultiples::RelacionarVisible() const {
  return tipo_ != TipoLista::Suspendidos && HayArchivosLegajos(entorno_.carpeta);
}

void EditorTablasMultiples::Vaciar() {
  for (auto& t : lista_.tablas) t.Vaciar();
  lista_.ajenas.clear();
  seleccionada_.reset();
}

void EditorTablasMultiples::Iniciar(const std::string& archivo) {
  guardar_ = agregar_ = eliminar_ = entrada_ = tablas_ = false;
  Vaciar();
  archivo_ = archivo;
  if (archivo_.empty()) {
    aceptar_ = false;
    return;
  }
  marco_ = NombreSinCarpeta(archivo_);
  Leer();
}

void EditorTablasMultiples::Leer() {
  const auto lineas = LeerArchivoLista(ResolverNombre(entorno_.carpeta, archivo_));
  if (!lineas) return;
  aceptar_ = agregar_ = true;
  lista_ = LeerListaMultiple(*lineas, lista_.diseno);
  if (lista_.llena) entorno_.dialogos.MsgBox(TextoTablaLlena(idioma_, kCapacidadTablaTarjetas));
  seleccionada_ = lista_.PrimeraConTarjetas();
  tablas_ = true;
  entrada_ = eliminar_ = guardar_ = true;
  aplicar_ = false;
}

void EditorTablasMultiples::Seleccionar(int numero) {
  if (numero < lista_.primera || numero > lista_.Ultima()) return;
  seleccionada_ = numero;
}

void EditorTablasMultiples::AsegurarSeleccion() {
  if (!seleccionada_) seleccionada_ = lista_.primera;
}

bool EditorTablasMultiples::Agregar(const std::string& texto) {
  AsegurarSeleccion();
  TablaTarjetas& t = lista_.Tabla(*seleccionada_);
  const Agregado a = EsRangoTarjetas(texto) ? t.AgregarRango(LeerRangoTarjetas(texto)) : t.AgregarEscrita(texto);
  switch (a) {
    case Agregado::Agregada:
      aplicar_ = eliminar_ = true;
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

std::optional<int> EditorTablasMultiples::Eliminar(int numero, int indice) {
  if (numero < lista_.primera || numero > lista_.Ultima()) return std::nullopt;
  TablaTarjetas& t = lista_.Tabla(numero);
  if (!eliminar_ || !t.Eliminar(indice)) return t.Vacia() ? std::nullopt : std::optional<int>(indice);
  aplicar_ = true;
  if (t.Vacia()) {
    eliminar_ = false;
    return std::nullopt;
  }
  return std::min(indice, t.Cantidad() - 1);
}

bool EditorTablasMultiples::Escribir(const std::string& archivo) {
  if (GrabarArchivoLista(ResolverNombre(entorno_.carpeta, archivo), LineasListaMultiple(lista_))) return true;
  entorno_.dialogos.MsgBox(TextoNoSeGrabo(idioma_, archivo), Botones::Ok, textos_[kAtencion], Icono::Exclamacion);
  return false;
}

void EditorTablasMultiples::Guardar() {
  if (archivo_.empty()) return GuardarComo();
  if (Escribir(archivo_)) aplicar_ = false;
}

void EditorTablasMultiples::GuardarComo() {
  if (lista_.Vacia()) {
    entorno_.dialogos.MsgBox(textos_[kSinRegistros]);
    if (!archivo_.empty()) BorrarArchivoLista(ResolverNombre(entorno_.carpeta, archivo_));
    aplicar_ = false;
    return;
  }
  const auto elegido = ElegirArchivoParaGuardar(entorno_, Filtro());
  if (!elegido) return;
  if (!Escribir(*elegido)) return;
  archivo_ = *elegido;
  marco_ = NombreSinCarpeta(archivo_);
  aplicar_ = false;
}

void EditorTablasMultiples::Aplicar() {
  if (!lista_.Vacia()) {
    // A save that did not happen keeps Aplicar: the changes are still
    // only in the window.
    if (archivo_.empty()) GuardarComo();
    else Guardar();
    return;
  }
  entorno_.dialogos.MsgBox(textos_[kSinRegistros]);
  if (!archivo_.empty()) BorrarArchivoLista(ResolverNombre(entorno_.carpeta, archivo_));
  aplicar_ = false;
}

bool EditorTablasMultiples::Aceptar() {
  Aplicar();
  return Cerrar();
}

bool EditorTablasMultiples::Cerrar() {
  if (!aplicar_) return true;
  const Respuesta r = entorno_.dialogos.MsgBox(textos_[kModificadosSalvar], Botones::YesNoCancel, textos_[kAtencion],
                                               Icono::Pregunta);
  if (r == Respuesta::Cancel) return false;
  if (r == Respuesta::Yes) {
    Guardar();
    if (aplicar_) return false;
  }
  aplicar_ = false;
  return true;
}

void EditorTablasMultiples::CerrarArchivo() {
  if (aplicar_) {
    const Respuesta r = entorno_.dialogos.MsgBox(textos_[kModificadoGuardar], Botones::YesNo, textos_[kAtencion],
                                                 Icono::Pregunta);
    if (r == Respuesta::Yes) Guardar();
    aplicar_ = false;
  }
  guardar_ = false;
  Vaciar();
  tablas_ = agregar_ = eliminar_ = entrada_ = aceptar_ = false;
  archivo_.clear();
}

void EditorTablasMultiples::Nuevo() {
  CerrarArchivo();
  guardar_ = true;
  tablas_ = true;
  agregar_ = true;
  eliminar_ = false;
  titulo_ = textos_[tipo_ == TipoLista::Suspendidos ? kArchivoSuspendidos : kArchivoHabilitados];
  marco_ = textos_[kSinNombre];
  entrada_ = aceptar_ = true;
}

void EditorTablasMultiples::Abrir() {
  CerrarArchivo();
  const auto elegido = ElegirArchivoParaAbrir(entorno_, Filtro());
  if (!elegido) return;
  archivo_ = *elegido;
  marco_ = NombreSinCarpeta(archivo_);
  Leer();
}

bool EditorTablasMultiples::Traspasar(EditorLista destino, ValoresAjustes& ajustes) {
  if (!Cerrar()) return false;
  ajustes.UsaLegaSH = destino == EditorLista::Legajos;
  return true;
}

}  // namespace vw
