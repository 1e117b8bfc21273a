#pragma once
// Opening the lists' windows: the card-list editors by kind and layout
// (with the hand-overs between them), the events editor, the message
// editor and the access-schedule editor. Each is shown without blocking;
// the events, messages and schedules editors are brought to the front when
// already open.
#include <string>

#include <QWidget>

#include "app/ui/ui_context.h"
#include "lists/card_list_file.h"
#include "lists/single_list_editor.h"

namespace vw {

// A card-list editor of `editor`'s layout for a list of `tipo`, reading
// `archivo` ("" for none). OperacionActual takes the kind's value.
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
