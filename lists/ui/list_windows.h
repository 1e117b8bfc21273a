#pragma once
// Opening the lists' windows: the card-list editors by kind and layout
// (with the hand-overs between them), the events editor, the message
// editor and the access-schedule editor. Each is shown without blocking,
// and each is one window: asked for again, the open one is brought to the
// front.
#include <string>

#include <QWidget>

#include "app/ui/ui_context.h"
#include "lists/card_list_file.h"
#include "lists/single_list_editor.h"

namespace vw {

// A card-list editor of `editor`'s layout for a list of `tipo`, reading
// `archivo` ("" for none). OperacionActual takes the kind's value. The
// three editors are one window: the open one is brought to the front when
// it is the list asked for (that kind, and that file in any layout, or with
// no file asked for, that layout); otherwise it closes first, asking about
// its changes not saved as its close box does, and an answer that keeps it
// opens nothing. Gives the editor in front, or the one kept while its
// question is still up.
QWidget* AbrirEditorLista(ContextoUi& contexto, TipoLista tipo, EditorLista editor, const std::string& archivo);
// The main window's "Suspendidos", "Habilitados" (the employee-linked
// editor while UsaLegaSH is set) and "Personas sin huella".
QWidget* MenuListaTarjetas(ContextoUi& contexto, TipoLista tipo);
// The events editor on `archivo` ("" for none); an open one is only brought
// to the front, keeping the file it has.
QWidget* MenuEventos(ContextoUi& contexto, const std::string& archivo = "");
// The clocks editor's "Editar" beside the card-list field: a name ending in
// "SUS" (any case) opens the suspended-cards editor, any other the enabled
// one (employee-linked while UsaLegaSH is set).
QWidget* EditarListaDelReloj(ContextoUi& contexto, const std::string& archivo);
QWidget* MenuMensajes(ContextoUi& contexto);
QWidget* MenuHorarios(ContextoUi& contexto);

// Connects the main window's menu items to these windows.
void ConectarListasReloj(ContextoUi& contexto, RegistroTitulos& titulos, ManejadoresMenu& menus);

}  // namespace vw
