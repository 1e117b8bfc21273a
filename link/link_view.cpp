#include "link/link_view.h"

namespace vw {

void VistaEnlaceGrabada::MostrarCartel(const std::string& texto, int) { carteles.push_back(texto); }

void VistaEnlaceGrabada::Abrir(bool minimizado) {
  modemAbierto = true;
  modemMinimizado = minimizado;
  ++modemAperturas;
  continuarVisible = false;
  cancelarVisible = true;
}

}  // namespace vw
