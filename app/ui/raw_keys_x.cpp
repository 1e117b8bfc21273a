/*
 * Asks the X server for raw key presses and releases on the root window while the program is
 * active, and withdraws the request after it loses the keyboard. Revisar decides, on each change
 * of application state and on a 100 ms timer while a key is still held. Pedir carries it out: it
 * reads the connection's present mask, changes the two raw key bits and writes the whole mask
 * back. pedidas_ records the last request the server accepted.
 */
#include "app/ui/raw_keys_x.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <sys/uio.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/ui/key_repeats.h"
#include "app/ui/raw_key_selection.h"

namespace vw {

namespace {

// Not const: xcb writes its own number for the extension into the second field on first use.
xcb_extension_t kEntrada = {"XInputExtension", 0};
constexpr std::uint8_t kLeerEventos = 60;
constexpr std::uint8_t kElegirEventos = 46;
// The toolkit asks for what it hears of the devices for all of them at once.
constexpr std::uint16_t kTodosLosDispositivos = 0;

// What the program's connection asks for on `ventana` for every device;
// nothing when the server does not say.
std::optional<MascaraEventosX> LoPedido(xcb_connection_t* conexion, std::uint32_t ventana) {
  // The first word is room for the request header, which xcb fills in; the window follows.
  std::uint32_t pedido[2] = {0, ventana};
  // xcb_send_request may use the two entries before the one it is given, so the data goes in the
  // third.
  iovec partes[3];
  partes[2].iov_base = pedido;
  partes[2].iov_len = sizeof pedido;
  const xcb_protocol_request_t forma = {1, &kEntrada, kLeerEventos, 0};
  const unsigned int secuencia = xcb_send_request(conexion, XCB_REQUEST_CHECKED, partes + 2, &forma);
  xcb_generic_error_t* error = nullptr;
  void* respuesta = xcb_wait_for_reply(conexion, secuencia, &error);
  std::free(error);
  if (respuesta == nullptr) return std::nullopt;
  const auto* bytes = static_cast<const unsigned char*>(respuesta);
  // The reply is 32 bytes plus the count of extra words at byte 4: with 2 words, 40 bytes.
  std::uint32_t palabras = 0;
  std::memcpy(&palabras, bytes + 4, sizeof palabras);
  const std::optional<MascaraEventosX> mascara =
      MascaraDeDispositivo({bytes, 32 + std::size_t{palabras} * 4}, kTodosLosDispositivos);
  std::free(respuesta);
  return mascara;
}

bool Elegir(xcb_connection_t* conexion, std::uint32_t ventana, const MascaraEventosX& mascara) {
  std::vector<unsigned char> pedido = PedidoElegirEventos(ventana, kTodosLosDispositivos, mascara);
  iovec partes[3];
  partes[2].iov_base = pedido.data();
  partes[2].iov_len = pedido.size();
  const xcb_protocol_request_t forma = {1, &kEntrada, kElegirEventos, 1};
  const xcb_void_cookie_t envio = {xcb_send_request(conexion, XCB_REQUEST_CHECKED, partes + 2, &forma)};
  // Waits for the server's verdict, so the caller knows whether the mask took effect.
  if (xcb_generic_error_t* error = xcb_request_check(conexion, envio)) {
    std::free(error);
    return false;
  }
  return true;
}

}  // namespace

xcb_connection_t* ConexionX() {
  // Null when Qt does not run on X11, as on Wayland; the callers then do nothing.
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 != nullptr ? x11->connection() : nullptr;
}

std::optional<MascaraEventosX> LoPedidoEnLaRaizX() {
  xcb_connection_t* conexion = ConexionX();
  if (conexion == nullptr) return std::nullopt;
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(conexion, &kEntrada);
  if (extension == nullptr || !extension->present) return std::nullopt;
  return LoPedido(conexion, xcb_setup_roots_iterator(xcb_get_setup(conexion)).data->root);
}

TeclasCrudasX::TeclasCrudasX(std::function<bool()> teclasAbajo, QObject* padre)
    : QObject(padre), teclasAbajo_(std::move(teclasAbajo)) {
  xcb_connection_t* conexion = ConexionX();
  if (conexion == nullptr) return;
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(conexion, &kEntrada);
  if (extension == nullptr || !extension->present) return;
  const xcb_screen_iterator_t pantallas = xcb_setup_roots_iterator(xcb_get_setup(conexion));
  if (pantallas.rem == 0) return;
  // Raw events are asked for on the root window.
  raiz_ = pantallas.data->root;
  extension_ = extension->major_opcode;
  revisar_.setInterval(100);
  connect(&revisar_, &QTimer::timeout, this, &TeclasCrudasX::Revisar);
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &TeclasCrudasX::Revisar);
  // The program may already be active, in which case no change of state would come to start
  // things.
  Revisar();
}

TeclasCrudasX::~TeclasCrudasX() {
  if (pedidas_) Pedir(false);
}

void TeclasCrudasX::Revisar() {
  if (!extension_) return;
  const bool conTeclado = QGuiApplication::applicationState() == Qt::ApplicationActive;
  if (conTeclado) {
    sinTeclado_.invalidate();
    revisar_.stop();
    if (!pedidas_) Pedir(true);
    return;
  }
  if (!pedidas_) return;
  // The keyboard went elsewhere: a key pressed in the program and still
  // down is let go there, and only its raw release tells so.
  if (!sinTeclado_.isValid()) sinTeclado_.start();
  if (teclasAbajo_ && teclasAbajo_() &&
      static_cast<std::uint64_t>(sinTeclado_.elapsed()) < RepeticionesDeTeclado::kMaximaEspera) {
    revisar_.start();
    return;
  }
  revisar_.stop();
  Pedir(false);
}

void TeclasCrudasX::Pedir(bool pedir) {
  xcb_connection_t* conexion = ConexionX();
  if (conexion == nullptr) return;
  const std::optional<MascaraEventosX> ahora = LoPedido(conexion, raiz_);
  // Without the present mask, writing one would wipe the toolkit's own bits, so nothing is sent.
  if (!ahora) return;
  // On a refusal pedidas_ stays as it was, and a later Revisar tries again.
  if (Elegir(conexion, raiz_, ConTeclasCrudas(*ahora, pedir))) pedidas_ = pedir;
}

}  // namespace vw
