#include "lists/multi_list_editor.h"

#include "lists/list_texts.h"
#include "platform/program_folder.h"

namespace vw {

namespace {

constexpr int kModificadoGuardar = 433;
constexpr int kAtencion = 434;
constexpr int kArchivoSuspendidos = 436;
constexpr int kFiltro = 437;
constexpr int kArchivoHabilitados = 438;
constexpr int kModificadosSalvar = 1082;

}  // namespace

EditorTablasMultiples::EditorTablasMultiples(const Entorno& entorno, const TablaTextos& textos, int idioma,
                                             TipoLista tipo, DisenoLista diseno)
    : entorno_(entorno), textos_(textos), idioma_(idioma), tipo_(tipo), lista_(diseno),
      archivo_(entorno, textos, idioma, textos[kFiltro]), titulo_(textos[kArchivoHabilitados]) {}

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
  archivo_.Tomar(archivo);
  if (archivo_.Nombre().empty()) {
    aceptar_ = false;
    return;
  }
  Leer();
}

void EditorTablasMultiples::Leer() {
  const auto lineas = archivo_.Leer();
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

ArchivoEditado::Lineas EditorTablasMultiples::Lineas() const {
  return [this] { return LineasListaMultiple(lista_); };
}

void EditorTablasMultiples::Guardar() {
  if (archivo_.Guardar(lista_.Vacia(), Lineas())) aplicar_ = false;
}

void EditorTablasMultiples::GuardarComo() {
  if (archivo_.GuardarComo(lista_.Vacia(), Lineas())) aplicar_ = false;
}

void EditorTablasMultiples::Aplicar() {
  // An empty list is not written: its file goes. A save that did not
  // happen keeps Aplicar: the changes are still only in the window.
  if (lista_.Vacia()) GuardarComo();
  else Guardar();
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
  archivo_.Soltar();
}

void EditorTablasMultiples::Nuevo() {
  CerrarArchivo();
  guardar_ = true;
  tablas_ = true;
  agregar_ = true;
  eliminar_ = false;
  titulo_ = textos_[tipo_ == TipoLista::Suspendidos ? kArchivoSuspendidos : kArchivoHabilitados];
  archivo_.SinNombre();
  entrada_ = aceptar_ = true;
}

void EditorTablasMultiples::Abrir() {
  CerrarArchivo();
  const auto elegido = archivo_.ElegirParaAbrir();
  if (!elegido) return;
  archivo_.Tomar(*elegido);
  Leer();
}

bool EditorTablasMultiples::Traspasar(EditorLista destino, ValoresAjustes& ajustes) {
  if (!Cerrar()) return false;
  ajustes.UsaLegaSH = destino == EditorLista::Legajos;
  return true;
}

}  // namespace vw
