/*
 * Edits one card list in memory, has archivo_ write its lines, and asks about changes before the
 * list is replaced or the window closes. Edits pass through HayModis, which raises modificada_ and
 * enables both save commands; the closing paths read that flag to decide whether to ask. New and
 * Open continue only after CerrarArchivo has emptied the list and released the file name.
 */
#include "lists/single_list_editor.h"

#include "lists/list_texts.h"
#include "lists/save_question.h"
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
  const auto lista = archivo_.Leer();
  if (!lista) return EditorLista::Ninguno;
  LecturaTablaUnica l = LeerTablaUnica(*lista);
  // Returning here leaves the list and the flags untouched, since another editor takes the file.
  if (l.conTablas) return EditorLista::CuatroTablas;
  lista_ = std::move(l.tabla);
  if (l.llena) entorno_.dialogos.MsgBox(TextoTablaLlena(idioma_, kCapacidadTablaTarjetas));
  entrada_ = true;
  eliminar_ = !lista_.Vacia();
  // A list just read has nothing to save, but it can still be written under another name.
  guardar_ = false;
  gcomo_ = true;
  return EditorLista::Ninguno;
}

void EditorTablaUnica::HayModis() {
  modificada_ = true;
  if (archivo_.Nombre().empty()) archivo_.SinNombre();
  guardar_ = gcomo_ = true;
}

// A card that is too long or a full table keeps the typed text in the box; zero and repeated cards
// are dropped without a message. "5-1" is read as a range and adds 1 to 5.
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
  // The following entry moves into the freed index, so the index stays unless it was the last:
  // deleting index 5 of six entries selects 4.
  return std::min(indice, lista_.Cantidad() - 1);
}

ArchivoEditado::Lineas EditorTablaUnica::Lineas() const {
  // The lines are built from lista_ when archivo_ calls this, not when the command starts. It
  // captures `this`, so it must not outlive the editor.
  return [this] { return LineasTablaUnica(lista_); };
}

void EditorTablaUnica::Guardar(Hecho hecho) {
  archivo_.Guardar(lista_.Vacia(), Lineas(), ArchivoEditado::LimpiarAlGuardar(modificada_, std::move(hecho)));
}

void EditorTablaUnica::GuardarComo(Hecho hecho) {
  archivo_.GuardarComo(lista_.Vacia(), Lineas(), ArchivoEditado::LimpiarAlGuardar(modificada_, std::move(hecho)));
}

void EditorTablaUnica::CerrarArchivo(Hecho hecho) {
  if (!modificada_) {
    ArchivoCerrado();
    if (hecho) hecho();
    return;
  }
  const Mensaje m{textos_[kModificadoGuardar], textos_[kAtencion], Botones::YesNo, Icono::Pregunta, 1};
  entorno_.dialogos.Preguntar(m, vida_.Mientras([this, hecho = std::move(hecho)](Respuesta r) {
    // ArchivoCerrado has to run before `hecho`, because New and Open set up the next file there
    // and would have it wiped afterwards.
    auto cerrado = [this, hecho] {
      ArchivoCerrado();
      if (hecho) hecho();
    };
    if (r != Respuesta::Yes) return cerrado();
    // Yes on an emptied list deletes the file instead of writing one of length 0, as Guardar does.
    if (lista_.Vacia()) {
      archivo_.Borrar();
      return cerrado();
    }
    Guardar(cerrado);
  }));
}

void EditorTablaUnica::ArchivoCerrado() {
  guardar_ = gcomo_ = eliminar_ = false;
  lista_.Vaciar();
  // The card box stays disabled until Nuevo or a successful Leer enables it again.
  entrada_ = false;
  archivo_.Soltar();
  modificada_ = false;
}

void EditorTablaUnica::Nuevo(Hecho hecho) {
  CerrarArchivo([this, hecho = std::move(hecho)] {
    archivo_.SinNombre();
    entrada_ = true;
    if (hecho) hecho();
  });
}

void EditorTablaUnica::Abrir(std::function<void(EditorLista)> leido) {
  CerrarArchivo([this, leido = std::move(leido)] {
    // The old file is already closed when the dialog opens, so cancelling leaves an empty list
    // without a name, not the former one.
    archivo_.ElegirParaAbrir(vida_.Mientras([this, leido](std::optional<std::string> elegido) {
      EditorLista otro = EditorLista::Ninguno;
      if (elegido) {
        archivo_.Tomar(*elegido);
        otro = Leer();
      }
      if (leido) leido(otro);
    }));
  });
}

void EditorTablaUnica::Cerrar(Decidido decidido) {
  if (!modificada_) {
    if (decidido) decidido(true);
    return;
  }
  const Mensaje m{textos_[kModificadosSalvar], textos_[kAtencion], Botones::YesNoCancel, Icono::Pregunta, 1};
  // A save that did not happen (a cancelled dialog, a failed write) keeps
  // the window and its list.
  PreguntarGuardarCambios(
      entorno_.dialogos, m, vida_, [this](AlDecidir guardado) { Guardar([this, guardado] { guardado(!modificada_); }); },
      [this, decidido = std::move(decidido)](bool cerrar) {
        // Lowered after No as well, so that a second request to close does not ask again.
        if (cerrar) modificada_ = false;
        if (decidido) decidido(cerrar);
      });
}

void EditorTablaUnica::Traspasar(EditorLista destino, ValoresAjustes& ajustes, Decidido decidido) {
  // `ajustes` is captured by reference and must live until the operator answers. UsaLegaSH changes
  // only once closing is agreed.
  Cerrar([destino, &ajustes, decidido = std::move(decidido)](bool cerrado) {
    if (cerrado && destino == EditorLista::Legajos) ajustes.UsaLegaSH = true;
    if (decidido) decidido(cerrado);
  });
}

}  // namespace vw
