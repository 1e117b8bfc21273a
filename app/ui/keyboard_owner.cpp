#include "app/ui/keyboard_owner.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "app/ui/raw_keys_x.h"

namespace vw {
namespace {

// Deep enough for any window's place in the tree; a tree that never reaches
// the root is no answer.
constexpr int kProfundidadMaxima = 64;

// `soloSiExiste`: none when nobody made it.
xcb_atom_t Atomo(xcb_connection_t* c, const char* nombre, bool soloSiExiste = false) {
  xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, soloSiExiste, static_cast<uint16_t>(std::strlen(nombre)), nombre), nullptr);
  const xcb_atom_t a = r != nullptr ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(r);
  return a;
}

// The program's windows as the server knows them.
std::set<xcb_window_t> VentanasDelPrograma() {
  std::set<xcb_window_t> r;
  for (QWindow* w : QGuiApplication::allWindows())
    if (w->handle() != nullptr) r.insert(static_cast<xcb_window_t>(w->winId()));
  return r;
}

// What the X server says of the keyboard; none without one. A window that
// goes while it is asked ends the way there: what was seen counts.
std::optional<std::vector<VentanaDelFoco>> FocoEnElServidorX() {
  xcb_connection_t* c = ConexionX();
  if (c == nullptr) return std::nullopt;
  std::vector<VentanaDelFoco> cadena;
  xcb_get_input_focus_reply_t* foco = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
  if (foco == nullptr) return cadena;
  xcb_window_t w = foco->focus;
  std::free(foco);
  if (w == XCB_NONE || w == XCB_INPUT_FOCUS_POINTER_ROOT) return cadena;
  const std::set<xcb_window_t> nuestras = VentanasDelPrograma();
  // Nobody here interns it: the window manager has, if it keeps windows.
  const xcb_atom_t estadoWm = Atomo(c, "WM_STATE", true);
  for (int i = 0; i < kProfundidadMaxima; ++i) {
    const xcb_query_tree_cookie_t arbol = xcb_query_tree(c, w);
    const xcb_get_property_cookie_t propiedad = xcb_get_property(c, 0, w, estadoWm, XCB_ATOM_ANY, 0, 0);
    xcb_generic_error_t* error = nullptr;
    xcb_get_property_reply_t* estado = xcb_get_property_reply(c, propiedad, &error);
    std::free(error);
    error = nullptr;
    xcb_query_tree_reply_t* lugar = xcb_query_tree_reply(c, arbol, &error);
    std::free(error);
    const bool conEstado = estadoWm != XCB_ATOM_NONE && estado != nullptr && estado->type != XCB_ATOM_NONE;
    std::free(estado);
    if (lugar == nullptr) break;
    const xcb_window_t raiz = lugar->root;
    const xcb_window_t padre = lugar->parent;
    std::free(lugar);
    if (w == raiz) break;
    cadena.push_back(VentanaDelFoco{nuestras.count(w) > 0, conEstado});
    if (padre == XCB_NONE) break;
    w = padre;
  }
  return cadena;
}

}  // namespace

LugarDelTeclado DondeEstaElTeclado(const std::optional<std::vector<VentanaDelFoco>>& foco, bool activa) {
  if (!foco) return LugarDelTeclado::Ninguno;
  for (const VentanaDelFoco& v : *foco) {
    if (v.delPrograma) return LugarDelTeclado::Programa;
    if (v.deUnPrograma) return LugarDelTeclado::OtroPrograma;
  }
  return activa ? LugarDelTeclado::Programa : LugarDelTeclado::Ninguno;
}

LugarDelTeclado DondeEstaElTeclado() {
  if (QGuiApplication::instance() == nullptr) return LugarDelTeclado::Ninguno;
  return DondeEstaElTeclado(FocoEnElServidorX(), QGuiApplication::applicationState() == Qt::ApplicationActive);
}

namespace {

// The atoms of `ventana`'s _NET_WM_STATE but _NET_WM_STATE_HIDDEN.
void QuitarOculta(xcb_connection_t* c, xcb_window_t ventana) {
  const xcb_atom_t estado = Atomo(c, "_NET_WM_STATE");
  const xcb_atom_t oculta = Atomo(c, "_NET_WM_STATE_HIDDEN");
  xcb_get_property_reply_t* r =
      xcb_get_property_reply(c, xcb_get_property(c, 0, ventana, estado, XCB_ATOM_ATOM, 0, 1024), nullptr);
  if (r == nullptr) return;
  std::vector<xcb_atom_t> quedan;
  if (r->format == 32) {
    const auto* atomos = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
    const int cuantos = xcb_get_property_value_length(r) / static_cast<int>(sizeof(xcb_atom_t));
    for (int i = 0; i < cuantos; ++i)
      if (atomos[i] != oculta) quedan.push_back(atomos[i]);
  }
  std::free(r);
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, ventana, estado, XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(quedan.size()), quedan.data());
}

// WM_HINTS says the window starts on the screen (NormalState), not
// minimised (IconicState); the rest of it as it was.
void EmpiezaNormal(xcb_connection_t* c, xcb_window_t ventana) {
  constexpr std::uint32_t kConEstado = 1u << 1;  // StateHint
  constexpr std::uint32_t kNormal = 1;
  constexpr std::size_t kCampos = 9;
  xcb_get_property_reply_t* r = xcb_get_property_reply(
      c, xcb_get_property(c, 0, ventana, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, kCampos), nullptr);
  std::uint32_t pistas[kCampos] = {};
  if (r != nullptr && r->format == 32)
    std::memcpy(pistas, xcb_get_property_value(r),
                std::min<std::size_t>(sizeof pistas, static_cast<std::size_t>(xcb_get_property_value_length(r))));
  std::free(r);
  pistas[0] |= kConEstado;
  pistas[2] = kNormal;
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, ventana, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, kCampos, pistas);
}

}  // namespace

void RetirarMinimizada(QWidget& ventana) {
  xcb_connection_t* c = ConexionX();
  QWindow* w = ventana.windowHandle();
  if (c == nullptr || w == nullptr || w->handle() == nullptr) {
    ventana.hide();
    return;
  }
  const auto propia = static_cast<xcb_window_t>(w->winId());
  xcb_window_t destino = propia;
  xcb_get_property_reply_t* r = xcb_get_property_reply(
      c, xcb_get_property(c, 0, propia, Atomo(c, "_NET_WM_USER_TIME_WINDOW"), XCB_ATOM_WINDOW, 0, 1), nullptr);
  if (r != nullptr && xcb_get_property_value_length(r) == sizeof(xcb_window_t))
    std::memcpy(&destino, xcb_get_property_value(r), sizeof destino);
  std::free(r);
  const std::uint32_t nunca = 0;
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, destino, Atomo(c, "_NET_WM_USER_TIME"), XCB_ATOM_CARDINAL, 32, 1,
                      &nunca);
  ventana.hide();
  // Withdrawn now, the window's own word on how it starts is the one the
  // window manager reads when it is asked for again; the toolkit asks
  // for it from minimised before it says so, and merges what the window
  // manager left: both said "minimised", and a window manager that finds
  // a minimised window asked for on the screen brings it back as the
  // operator's choice, with the keyboard.
  QuitarOculta(c, propia);
  EmpiezaNormal(c, propia);
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

}  // namespace vw
