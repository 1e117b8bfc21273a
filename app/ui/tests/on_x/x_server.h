#pragma once
// A real X server of the test's own (Xvfb, when the machine has it), and a
// keyboard typing into it as a person or a card reader does: the server's
// test extension makes real key events, stamped and sent to the window
// with the keyboard, never sent by a client.
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <signal.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace vw {

class ServidorX {
 public:
  // Starts one on a display number no other server has; Pantalla() is
  // empty when the machine has none to start.
  ServidorX() {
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
  }
  ~ServidorX() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  ServidorX(const ServidorX&) = delete;
  ServidorX& operator=(const ServidorX&) = delete;

  const std::string& Pantalla() const { return pantalla_; }

 private:
  pid_t pid_ = -1;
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
  // Pressed and let go, as a reader sends them.
  void Teclear(std::uint32_t simbolo) {
    const std::uint8_t codigo = Codigo(simbolo);
    Tecla(codigo, true);
    Tecla(codigo, false);
  }
  // Once the server did all that was sent.
  void Sincronizar() { std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }

  // A window of this client's, shown, given the keyboard.
  void TomarTeclado() {
    if (ventana_ == 0) {
      ventana_ = xcb_generate_id(c_);
      xcb_create_window(c_, XCB_COPY_FROM_PARENT, ventana_, raiz_, 0, 0, 100, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                        XCB_COPY_FROM_PARENT, 0, nullptr);
      xcb_map_window(c_, ventana_);
      Sincronizar();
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
  // How many key presses this client's windows got so far.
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

 private:
  xcb_connection_t* c_;
  xcb_window_t raiz_ = 0;
  xcb_window_t ventana_ = 0;
  std::uint8_t minimo_ = 8;
  std::size_t porCodigo_ = 0;
  std::vector<xcb_keysym_t> simbolos_;
  int recibidas_ = 0;
};

}  // namespace vw
