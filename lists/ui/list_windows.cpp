#include "lists/ui/list_windows.h"

#include <QApplication>
#include <QPointer>

#include <cctype>
#include <memory>

#include "app/ui/windows_at_exit.h"
#include "lists/ui/card_list_window.h"
#include "lists/ui/employee_list_window.h"
#include "lists/ui/events_window.h"
#include "lists/ui/list_captions.h"
#include "lists/ui/messages_window.h"
#include "lists/ui/multi_list_window.h"
#include "lists/ui/schedules_window.h"
#include "lists/ui/single_list_window.h"
#include "platform/program_folder.h"

namespace vw {

namespace {

template <typename V>
V* Abierta() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* v = qobject_cast<V*>(w); v && v->isVisible()) return v;
  return nullptr;
}

template <typename V>
QWidget* AlFrente(V* v) {
  v->raise();
  v->activateWindow();
  return v;
}

QWidget* Mostrar(QWidget* v) {
  v->show();
  return v;
}

QWidget* NuevoEditorLista(ContextoUi& contexto, TipoLista tipo, EditorLista editor, const std::string& archivo) {
  contexto.shell.OperacionActual = std::string(RasgosLista(tipo).operacion);
  switch (editor) {
    case EditorLista::Legajos:
      return Mostrar(new VentanaSusHabNew(contexto, archivo));
    case EditorLista::CuatroTablas:
      return Mostrar(new VentanaSusHabMul(contexto, tipo, DisenoLista::CuatroTablas, archivo));
    case EditorLista::OchoTablas:
      return Mostrar(new VentanaSusHabMul(contexto, tipo, DisenoLista::OchoTablas, archivo));
    case EditorLista::Ninguno:
    case EditorLista::TablaUnica:
      break;
  }
  return Mostrar(new VentanaSusHab(contexto, tipo, archivo));
}

// Whether the open editor is the one asked for: a list of that kind and,
// asked for a file, that file in whatever layout the operator has it (the
// single-table editor hands a file with table headers to the four-table
// one); asked for none, as the main window's menus ask, the layout asked.
bool EsLaPedida(const VentanaListaTarjetas& abierta, const Entorno& entorno, TipoLista tipo, EditorLista editor,
                const std::string& archivo) {
  if (abierta.Tipo() != tipo) return false;
  if (archivo.empty()) return abierta.Disposicion() == editor;
  return MismoArchivo(entorno.carpeta, abierta.Archivo(), archivo);
}

}  // namespace

QWidget* AbrirEditorLista(ContextoUi& contexto, TipoLista tipo, EditorLista editor, const std::string& archivo) {
  if (editor == EditorLista::Ninguno) editor = EditorLista::TablaUnica;
  // One card-list editor at a time: two over one file would each write
  // their own list, the last save dropping what the other saved.
  VentanaListaTarjetas* abierta = Abierta<VentanaListaTarjetas>();
  if (abierta == nullptr) return NuevoEditorLista(contexto, tipo, editor, archivo);
  if (EsLaPedida(*abierta, contexto.entorno, tipo, editor, archivo)) {
    contexto.shell.OperacionActual = std::string(RasgosLista(tipo).operacion);
    return AlFrente(abierta);
  }
  // Another list: the open editor goes first, as its own close has it, its
  // question standing over it. Kept by the answer, it stays and nothing
  // else opens.
  TraerParaPreguntar(*abierta);
  auto nueva = std::make_shared<QPointer<QWidget>>();
  ContextoUi* c = &contexto;
  abierta->Ceder([c, tipo, editor, archivo, nueva](bool cerrada) {
    if (cerrada) *nueva = NuevoEditorLista(*c, tipo, editor, archivo);
  });
  return nueva->isNull() ? abierta : nueva->data();
}

QWidget* MenuListaTarjetas(ContextoUi& contexto, TipoLista tipo) {
  const bool legajos = tipo == TipoLista::Habilitados && contexto.shell.ajustes.UsaLegaSH;
  return AbrirEditorLista(contexto, tipo, legajos ? EditorLista::Legajos : EditorLista::TablaUnica, "");
}

QWidget* EditarListaDelReloj(ContextoUi& contexto, const std::string& archivo) {
  std::string fin = archivo.size() >= 3 ? archivo.substr(archivo.size() - 3) : archivo;
  for (char& c : fin) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (fin == "SUS") return AbrirEditorLista(contexto, TipoLista::Suspendidos, EditorLista::TablaUnica, archivo);
  const bool legajos = contexto.shell.ajustes.UsaLegaSH;
  return AbrirEditorLista(contexto, TipoLista::Habilitados, legajos ? EditorLista::Legajos : EditorLista::TablaUnica,
                          archivo);
}

QWidget* MenuEventos(ContextoUi& contexto, const std::string& archivo) {
  if (auto* v = Abierta<VentanaEventos>()) return AlFrente(v);
  return Mostrar(new VentanaEventos(contexto, archivo));
}

QWidget* MenuMensajes(ContextoUi& contexto) {
  if (auto* v = Abierta<VentanaMensajes>()) return AlFrente(v);
  return Mostrar(new VentanaMensajes(contexto));
}

QWidget* MenuHorarios(ContextoUi& contexto) {
  if (auto* v = Abierta<VentanaHorarios>()) return AlFrente(v);
  return Mostrar(new VentanaHorarios(contexto));
}

void ConectarListasReloj(ContextoUi& contexto, RegistroTitulos& titulos, ManejadoresMenu& menus) {
  RegistrarTitulosListasReloj(titulos);
  ContextoUi* c = &contexto;
  menus.MenuSuspendidos = [c] { MenuListaTarjetas(*c, TipoLista::Suspendidos); };
  menus.MenuHabilitados = [c] { MenuListaTarjetas(*c, TipoLista::Habilitados); };
  menus.menuSinHuella = [c] { MenuListaTarjetas(*c, TipoLista::SinHuella); };
  menus.MenuEventos = [c] { MenuEventos(*c); };
  menus.MenuMensajes = [c] { MenuMensajes(*c); };
  menus.MenuHorarios = [c] { MenuHorarios(*c); };
}

}  // namespace vw
