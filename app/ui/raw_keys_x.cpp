#include "app/ui/raw_keys_x.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <sys/uio.h>

#include <cstdint>
#include <cstdlib>

namespace vw {

namespace {

xcb_extension_t kEntrada = {"XInputExtension", 0};

// The extension's request that chooses the events a window's clients get,
// for one mask of every device: its number and layout.
constexpr std::uint8_t kElegirEventos = 46;
constexpr std::uint16_t kTodosLosDispositivos = 0;
constexpr std::uint32_t kPresionCruda = 13;
constexpr std::uint32_t kSueltaCruda = 14;

struct PedidoElegirEventos {
  std::uint8_t extension = 0;  // filled in when sent
  std::uint8_t pedido = kElegirEventos;
  std::uint16_t largo = 0;  // filled in when sent
  std::uint32_t ventana = 0;
  std::uint16_t mascaras = 1;
  std::uint16_t relleno = 0;
  std::uint16_t dispositivo = kTodosLosDispositivos;
  std::uint16_t largoMascara = 1;
  std::uint32_t mascara = (1u << kPresionCruda) | (1u << kSueltaCruda);
};
static_assert(sizeof(PedidoElegirEventos) == 20);

}  // namespace

xcb_connection_t* ConexionX() {
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 != nullptr ? x11->connection() : nullptr;
}

std::optional<unsigned char> PedirTeclasCrudasX() {
  xcb_connection_t* conexion = ConexionX();
  if (conexion == nullptr) return std::nullopt;
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(conexion, &kEntrada);
  if (extension == nullptr || !extension->present) return std::nullopt;
  const xcb_screen_iterator_t pantallas = xcb_setup_roots_iterator(xcb_get_setup(conexion));
  if (pantallas.rem == 0) return std::nullopt;

  // Raw events are chosen on the root window.
  PedidoElegirEventos pedido;
  pedido.ventana = pantallas.data->root;
  const xcb_protocol_request_t forma = {1, &kEntrada, kElegirEventos, 1};
  iovec partes[3];
  partes[2].iov_base = &pedido;
  partes[2].iov_len = sizeof pedido;
  const xcb_void_cookie_t envio = {xcb_send_request(conexion, XCB_REQUEST_CHECKED, partes + 2, &forma)};
  if (xcb_generic_error_t* error = xcb_request_check(conexion, envio)) {
    std::free(error);
    return std::nullopt;
  }
  return extension->major_opcode;
}

}  // namespace vw
