#pragma once
// A real X server of the test's own (Xvfb, when the machine has it), with a
// window manager on it when asked (openbox), and a keyboard typing into it
// as a person or a card reader does: the server's test extension makes
// real key events, stamped and sent to the window with the keyboard, never
// sent by a client.
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <signal.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace vw {

// Waits, looking every few milliseconds, until `listo` holds or `segundos`
// passed (a bound for what never comes, not a measure); true when it held.
inline bool EsperarX(const std::function<bool()>& listo, int segundos) {
  const auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
  while (!listo()) {
    if (std::chrono::steady_clock::now() > hasta) return false;
    usleep(10000);
  }
  return true;
}

inline xcb_atom_t AtomoX(xcb_connection_t* c, const char* nombre) {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(nombre)), nombre), nullptr);
  const xcb_atom_t a = r != nullptr ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(r);
  return a;
}

class ServidorX {
 public:
  enum class Gestor { Ninguno, Openbox };

  // Starts one on a display number no other server has, and with
  // Gestor::Openbox that window manager on it, once it keeps windows;
  // Pantalla() is empty when the machine has either of them to start.
  explicit ServidorX(Gestor gestor = Gestor::Ninguno) {
    int tubo[2];
    if (pipe(tubo) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(tubo[0]);
      const std::string fd = std::to_string(tubo[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(tubo[1]);
    if (pid_ < 0) {
      close(tubo[0]);
      return;
    }
    // It writes its display number once it takes connections.
    std::string numero;
    char c = 0;
    while (read(tubo[0], &c, 1) == 1 && c != '\n') numero += c;
    close(tubo[0]);
    if (!numero.empty()) pantalla_ = ":" + numero;
    if (gestor == Gestor::Openbox && !pantalla_.empty() && !IniciarOpenbox()) pantalla_.clear();
  }
  ~ServidorX() {
    if (gestor_ > 0) {
      kill(gestor_, SIGTERM);
      waitpid(gestor_, nullptr, 0);
    }
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  ServidorX(const ServidorX&) = delete;
  ServidorX& operator=(const ServidorX&) = delete;

  const std::string& Pantalla() const { return pantalla_; }

 private:
  // The window manager up, and keeping windows: a window shown then is
  // one it keeps (it names itself on the root window before it does, and
  // a window asked for meanwhile may never show).
  bool IniciarOpenbox() {
    gestor_ = fork();
    if (gestor_ == 0) {
      setenv("DISPLAY", pantalla_.c_str(), 1);
      execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
      _exit(127);
    }
    if (gestor_ < 0) return false;
    xcb_connection_t* c = xcb_connect(pantalla_.c_str(), nullptr);
    const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t estadoWm = AtomoX(c, "WM_STATE");
    const xcb_window_t prueba = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, prueba, raiz, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const bool listo = EsperarX(
        [&] {
          if (waitpid(gestor_, nullptr, WNOHANG) == gestor_) {
            gestor_ = -1;
            return true;
          }
          xcb_get_property_reply_t* r =
              xcb_get_property_reply(c, xcb_get_property(c, 0, prueba, estadoWm, XCB_ATOM_ANY, 0, 0), nullptr);
          const bool guardada = r != nullptr && r->type != XCB_ATOM_NONE;
          std::free(r);
          // Asked for again until it is kept.
          if (!guardada) xcb_map_window(c, prueba);
          xcb_flush(c);
          return guardada;
        },
        60);
    xcb_destroy_window(c, prueba);
    xcb_disconnect(c);
    return listo && gestor_ > 0;
  }

  pid_t pid_ = -1;
  pid_t gestor_ = -1;
  std::string pantalla_;
};

// Another client of the server: it types, and holds a window of its own
// that may take the keyboard.
class OtroClienteX {
 public:
  explicit OtroClienteX(const std::string& pantalla) : c_(xcb_connect(pantalla.c_str(), nullptr)) {
    const xcb_setup_t* setup = xcb_get_setup(c_);
    raiz_ = xcb_setup_roots_iterator(setup).data->root;
    minimo_ = setup->min_keycode;
    const int cuantos = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* mapa =
        xcb_get_keyboard_mapping_reply(c_, xcb_get_keyboard_mapping(c_, minimo_, static_cast<std::uint8_t>(cuantos)), nullptr);
    if (mapa != nullptr) {
      porCodigo_ = mapa->keysyms_per_keycode;
      const xcb_keysym_t* s = xcb_get_keyboard_mapping_keysyms(mapa);
      simbolos_.assign(s, s + xcb_get_keyboard_mapping_keysyms_length(mapa));
      std::free(mapa);
    }
  }
  ~OtroClienteX() { xcb_disconnect(c_); }
  OtroClienteX(const OtroClienteX&) = delete;
  OtroClienteX& operator=(const OtroClienteX&) = delete;

  // The key that types `simbolo` (an X keysym: a letter or digit is its
  // own character) without Shift; 0 when none.
  std::uint8_t Codigo(std::uint32_t simbolo) const {
    for (std::size_t i = 0; porCodigo_ > 0 && i < simbolos_.size(); i += porCodigo_)
      if (simbolos_[i] == simbolo) return static_cast<std::uint8_t>(minimo_ + i / porCodigo_);
    return 0;
  }

  // A key pressed or let go, as the keyboard does; sent at once.
  void Tecla(std::uint8_t codigo, bool presion) {
    std::uint8_t pedido[36] = {};
    pedido[1] = 2;  // the test extension's request that makes an input event
    pedido[2] = 9;  // its length in words
    pedido[4] = presion ? 2 : 3;
    pedido[5] = codigo;
    std::memcpy(pedido + 12, &raiz_, sizeof raiz_);
    static xcb_extension_t prueba = {"XTEST", 0};
    iovec partes[3];
    partes[2].iov_base = pedido;
    partes[2].iov_len = sizeof pedido;
    const xcb_protocol_request_t forma = {1, &prueba, 2, 1};
    xcb_send_request(c_, 0, partes + 2, &forma);
  }
  // The key that types `simbolo` with Shift (":" on most keyboards); 0
  // when none.
  std::uint8_t CodigoConMayuscula(std::uint32_t simbolo) const {
    for (std::size_t i = 0; porCodigo_ > 1 && i + 1 < simbolos_.size(); i += porCodigo_)
      if (simbolos_[i + 1] == simbolo) return static_cast<std::uint8_t>(minimo_ + i / porCodigo_);
    return 0;
  }

  // Gives `simbolo` a key of its own on the server's keyboard, one that
  // typed nothing, as a keyboard of another language has it (a dead key
  // of its accents): that key, or 0 when none is free.
  std::uint8_t AgregarTecla(std::uint32_t simbolo) {
    for (std::size_t i = 0; porCodigo_ > 0 && i + porCodigo_ <= simbolos_.size(); i += porCodigo_) {
      bool libre = true;
      for (std::size_t j = 0; j < porCodigo_; ++j) libre = libre && simbolos_[i + j] == 0;
      if (!libre) continue;
      const auto codigo = static_cast<std::uint8_t>(minimo_ + i / porCodigo_);
      const std::vector<xcb_keysym_t> suyos(porCodigo_, simbolo);
      xcb_change_keyboard_mapping(c_, 1, codigo, static_cast<std::uint8_t>(porCodigo_), suyos.data());
      for (std::size_t j = 0; j < porCodigo_; ++j) simbolos_[i + j] = simbolo;
      Sincronizar();
      return codigo;
    }
    return 0;
  }

  // Pressed and let go, as a reader sends them; with Shift held around it
  // where the keyboard types it so.
  void Teclear(std::uint32_t simbolo) {
    std::uint8_t codigo = Codigo(simbolo);
    const std::uint8_t mayuscula = codigo == 0 ? Codigo(0xffe1) : 0;  // Shift_L
    if (mayuscula != 0) {
      codigo = CodigoConMayuscula(simbolo);
      Tecla(mayuscula, true);
    }
    Tecla(codigo, true);
    Tecla(codigo, false);
    if (mayuscula != 0) Tecla(mayuscula, false);
  }
  // Once the server did all that was sent.
  void Sincronizar() { std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }

  // A window of this client's, shown (once a window manager has put it on
  // the screen), given the keyboard. It hears the keys typed into it.
  void TomarTeclado() {
    if (ventana_ == 0) {
      ventana_ = xcb_generate_id(c_);
      const std::uint32_t eventos = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE;
      xcb_create_window(c_, XCB_COPY_FROM_PARENT, ventana_, raiz_, 0, 0, 100, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                        XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &eventos);
      xcb_map_window(c_, ventana_);
      Sincronizar();
      EsperarX([this] { return Visible(ventana_); }, 60);
    }
    xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, ventana_, XCB_CURRENT_TIME);
    Sincronizar();
  }
  // A window of this client's at (x, y) that takes the keys sent to it,
  // with the pointer resting over it, as a program beside the operator's
  // has one.
  void VentanaBajoElPuntero(std::int16_t x, std::int16_t y) {
    const xcb_window_t ventana = xcb_generate_id(c_);
    const std::uint32_t eventos = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE;
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, ventana, raiz_, x, y, 200, 200, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &eventos);
    xcb_map_window(c_, ventana);
    xcb_warp_pointer(c_, XCB_NONE, raiz_, 0, 0, 0, 0, static_cast<std::int16_t>(x + 100), static_cast<std::int16_t>(y + 100));
    Sincronizar();
  }
  // How many key presses this client's windows got so far (each of them
  // once the server did all that was sent).
  int TeclasRecibidas() {
    Sincronizar();
    while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
      if ((e->response_type & 0x7F) == XCB_KEY_PRESS) ++recibidas_;
      std::free(e);
    }
    return recibidas_;
  }

  void DarTeclado(std::uint32_t ventana) {
    xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, ventana, XCB_CURRENT_TIME);
    Sincronizar();
  }
  // The operator switches to `ventana` (its task-bar button): the window
  // manager brings it forward and gives it the keyboard.
  void Activar(std::uint32_t ventana) {
    xcb_client_message_event_t m = {};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = ventana;
    m.type = AtomoX(c_, "_NET_ACTIVE_WINDOW");
    m.data.data32[0] = 2;  // asked by the operator, through a pager or a task bar
    m.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c_, 0, raiz_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&m));
    Sincronizar();
  }

  // This client's window (TomarTeclado), 0 before.
  std::uint32_t Ventana() const { return ventana_; }
  // The window with the keyboard, as the server says.
  std::uint32_t Foco() {
    xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr);
    const std::uint32_t foco = r != nullptr ? r->focus : 0;
    std::free(r);
    return foco;
  }
  // `ventana` is on the screen (mapped, and its ancestors too).
  bool Visible(std::uint32_t ventana) {
    xcb_get_window_attributes_reply_t* r =
        xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, ventana), nullptr);
    const bool visible = r != nullptr && r->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(r);
    return visible;
  }
  // `ventana` asks the operator for attention (the window manager's hint,
  // which a task bar shows).
  bool PideAtencion(std::uint32_t ventana) { return EnEstado(ventana, "_NET_WM_STATE_DEMANDS_ATTENTION"); }
  // `ventana` carries `atomo` in its _NET_WM_STATE.
  bool EnEstado(std::uint32_t ventana, const char* atomo) {
    const xcb_atom_t buscado = AtomoX(c_, atomo);
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, ventana, AtomoX(c_, "_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64), nullptr);
    bool esta = false;
    if (r != nullptr) {
      const auto* atomos = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
      const int cuantos = xcb_get_property_value_length(r) / static_cast<int>(sizeof(xcb_atom_t));
      for (int i = 0; i < cuantos; ++i) esta = esta || atomos[i] == buscado;
    }
    std::free(r);
    return esta;
  }
  // How `ventana` asks to start when it is asked for on the screen
  // (WM_HINTS): 1 on the screen, 3 minimised; 0 when it does not say.
  std::uint32_t EstadoInicial(std::uint32_t ventana) {
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, ventana, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, 9), nullptr);
    std::uint32_t pistas[9] = {};
    if (r != nullptr && xcb_get_property_value_length(r) >= static_cast<int>(sizeof pistas))
      std::memcpy(pistas, xcb_get_property_value(r), sizeof pistas);
    std::free(r);
    return (pistas[0] & 2u) != 0 ? pistas[2] : 0;
  }
  // What the window manager says of `ventana`: 1 on the screen, 3
  // minimised (WM_STATE); 0 while it keeps none.
  std::uint32_t EstadoWm(std::uint32_t ventana) {
    const xcb_atom_t estado = AtomoX(c_, "WM_STATE");
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c_, xcb_get_property(c_, 0, ventana, estado, estado, 0, 2), nullptr);
    std::uint32_t e = 0;
    if (r != nullptr && xcb_get_property_value_length(r) >= 4) std::memcpy(&e, xcb_get_property_value(r), 4);
    std::free(r);
    return e;
  }

 private:
  xcb_connection_t* c_;
  xcb_window_t raiz_ = 0;
  xcb_window_t ventana_ = 0;
  int recibidas_ = 0;
  std::uint8_t minimo_ = 8;
  std::size_t porCodigo_ = 0;
  std::vector<xcb_keysym_t> simbolos_;
};

}  // namespace vw
