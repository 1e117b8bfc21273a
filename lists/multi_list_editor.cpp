/*
 * Keeps several card tables in memory with one set of flags that tells the window which controls
 * are enabled. Leer fills the tables from the file held by archivo_, Agregar and Eliminar change
 * them, and the save commands write them back through the same object. Those edits set aplicar_,
 * the mark of unsaved changes, and Cerrar and CerrarArchivo ask their question only while it is
 * set. Commands that may have to ask are chained through callbacks, so what follows a question
 * runs inside the answer and not after the call.
 */
#include "lists/multi_list_editor.h"

#include "lists/list_texts.h"
#include "lists/save_question.h"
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

// The number is the one the layout shows, not the index: with tables 1 to 8, table 1 is at index
// 0. It is not checked here, so the caller keeps it between Primera and Ultima.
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

// The tables are emptied in place so that lista_ keeps its layout, which Leer passes on when it
// reads the next file.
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
  const auto lista = archivo_.Leer();
  // A failed read leaves the tables and flags as the caller left them, with the tables already
  // emptied by Iniciar or CerrarArchivo.
  if (!lista) return;
  aceptar_ = agregar_ = true;
  lista_ = LeerListaMultiple(*lista, lista_.diseno);
  if (lista_.llena) entorno_.dialogos.MsgBox(TextoTablaLlena(idioma_, kCapacidadTablaTarjetas));
  seleccionada_ = lista_.PrimeraConTarjetas();
  tablas_ = true;
  entrada_ = eliminar_ = guardar_ = true;
  aplicar_ = false;
}

void EditorTablasMultiples::Seleccionar(int numero) {
  // Agregar uses the selection without checking it, so a number outside the layout must not be
  // stored.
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
    // Nothing was added, so the box is cleared but the list does not count as modified.
    case Agregado::Repetida:
      return false;
  }
  return false;
}

std::optional<int> EditorTablasMultiples::Eliminar(int numero, int indice) {
  if (numero < lista_.primera || numero > lista_.Ultima()) return std::nullopt;
  TablaTarjetas& t = lista_.Tabla(numero);
  // While deletion is disabled the table is not touched, and the entry asked about stays selected
  // unless the table is empty.
  if (!eliminar_ || !t.Eliminar(indice)) return t.Vacia() ? std::nullopt : std::optional<int>(indice);
  aplicar_ = true;
  if (t.Vacia()) {
    eliminar_ = false;
    return std::nullopt;
  }
  // The entry that moved into the gap is selected, or the new last one: deleting index 4 of 5
  // entries leaves 4, and min(4, 3) gives 3.
  return std::min(indice, t.Cantidad() - 1);
}

ArchivoEditado::Lineas EditorTablasMultiples::Lineas() const {
  // The lines are built from lista_ when the function is called, so the editor must still exist
  // then.
  return [this] { return LineasListaMultiple(lista_); };
}

void EditorTablasMultiples::Guardar(Hecho hecho) {
  archivo_.Guardar(lista_.Vacia(), Lineas(), ArchivoEditado::LimpiarAlGuardar(aplicar_, std::move(hecho)));
}

void EditorTablasMultiples::GuardarComo(Hecho hecho) {
  archivo_.GuardarComo(lista_.Vacia(), Lineas(), ArchivoEditado::LimpiarAlGuardar(aplicar_, std::move(hecho)));
}

void EditorTablasMultiples::Aplicar(Hecho hecho) {
  // An empty list is not written: its file goes. A save that did not
  // happen keeps Aplicar: the changes are still only in the window.
  if (lista_.Vacia()) GuardarComo(std::move(hecho));
  else Guardar(std::move(hecho));
}

void EditorTablasMultiples::Aceptar(Decidido decidido) {
  // Cerrar waits for the save to end: it answers true at once if aplicar_ was cleared, and
  // otherwise asks.
  Aplicar([this, decidido = std::move(decidido)] { Cerrar(decidido); });
}

void EditorTablasMultiples::Cerrar(Decidido decidido) {
  if (!aplicar_) {
    if (decidido) decidido(true);
    return;
  }
  const Mensaje m{textos_[kModificadosSalvar], textos_[kAtencion], Botones::YesNoCancel, Icono::Pregunta, 1};
  PreguntarGuardarCambios(
      entorno_.dialogos, m, vida_, [this](AlDecidir guardado) { Guardar([this, guardado] { guardado(!aplicar_); }); },
      [this, decidido = std::move(decidido)](bool cerrar) {
        // Closing without saving discards the changes, so a later Cerrar does not ask again.
        if (cerrar) aplicar_ = false;
        if (decidido) decidido(cerrar);
      });
}

void EditorTablasMultiples::CerrarArchivo(Hecho hecho) {
  if (!aplicar_) {
    ArchivoCerrado();
    if (hecho) hecho();
    return;
  }
  const Mensaje m{textos_[kModificadoGuardar], textos_[kAtencion], Botones::YesNo, Icono::Pregunta, 1};
  entorno_.dialogos.Preguntar(m, vida_.Mientras([this, hecho = std::move(hecho)](Respuesta r) {
    auto cerrado = [this, hecho] {
      aplicar_ = false;
      ArchivoCerrado();
      if (hecho) hecho();
    };
    if (r == Respuesta::Yes) Guardar(cerrado);
    else cerrado();
  }));
}

// Leaves aplicar_ alone: CerrarArchivo gets here only with it already false or just cleared.
void EditorTablasMultiples::ArchivoCerrado() {
  guardar_ = false;
  Vaciar();
  tablas_ = agregar_ = eliminar_ = entrada_ = aceptar_ = false;
  archivo_.Soltar();
}

void EditorTablasMultiples::Nuevo(Hecho hecho) {
  CerrarArchivo([this, hecho = std::move(hecho)] {
    // These flags are set inside the callback because ArchivoCerrado has just turned them off.
    // Deleting stays disabled until Agregar puts a card in the empty tables.
    guardar_ = true;
    tablas_ = true;
    agregar_ = true;
    eliminar_ = false;
    titulo_ = textos_[tipo_ == TipoLista::Suspendidos ? kArchivoSuspendidos : kArchivoHabilitados];
    archivo_.SinNombre();
    entrada_ = aceptar_ = true;
    if (hecho) hecho();
  });
}

void EditorTablasMultiples::Abrir(Hecho hecho) {
  // The current file is closed before the dialog opens, so cancelling the dialog leaves the editor
  // empty and disabled.
  CerrarArchivo([this, hecho = std::move(hecho)] {
    archivo_.ElegirParaAbrir(vida_.Mientras([this, hecho](std::optional<std::string> elegido) {
      if (elegido) {
        archivo_.Tomar(*elegido);
        Leer();
      }
      if (hecho) hecho();
    }));
  });
}

void EditorTablasMultiples::Traspasar(EditorLista destino, ValoresAjustes& ajustes, Decidido decidido) {
  // The settings are held by reference and may be written after this returns, so they must outlive
  // the question. They change only if the window closes, and before decidido runs.
  Cerrar([destino, &ajustes, decidido = std::move(decidido)](bool cerrado) {
    if (cerrado) ajustes.UsaLegaSH = destino == EditorLista::Legajos;
    if (decidido) decidido(cerrado);
  });
}

}  // namespace vw
