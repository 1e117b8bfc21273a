/*
 * Both kinds of question draw on one queue of answers, so replies must be loaded in the order the
 * questions will come.
 */
#include "link/link_view.h"

namespace vw {

namespace {

bool Contestar(std::vector<std::string>& preguntas, std::deque<bool>& respuestas,
               const std::string& pregunta) {
  preguntas.push_back(pregunta);
  // The question is already recorded here; front() on an empty deque would be undefined.
  if (respuestas.empty()) return false;
  const bool r = respuestas.front();
  respuestas.pop_front();
  return r;
}

}  // namespace

// Texts from an earlier opening are kept, so textosModem runs on across dialogs.
void VistaEnlaceGrabada::Abrir() {
  modemAbierto = true;
  ++modemAperturas;
  continuarVisible = false;
  cancelarVisible = true;
}

bool VistaEnlaceGrabada::AceptarModulo(const std::string& pregunta) {
  return Contestar(preguntas, respuestas, pregunta);
}

bool VistaEnlaceGrabada::PreguntarOtraEspera(const std::string& pregunta) {
  return Contestar(preguntas, respuestas, pregunta);
}

}  // namespace vw
