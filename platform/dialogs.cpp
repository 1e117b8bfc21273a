/*
 * Answers dialogs without asking anybody, in two ways: one logs the question and gives the default
 * button or a cancellation, the other records it and takes the next answer from a script. When the
 * script runs out, the second falls back on the same answers as the first. Its questions with a
 * callback either answer within the call or, with retener set, wait in abiertas until Responder or
 * retirar takes them out.
 */
#include "platform/dialogs.h"

#include <algorithm>
#include <vector>

namespace vw {
namespace {

// The answers of the buttons in their on-screen order.
std::vector<Respuesta> RespuestasDe(Botones b) {
  switch (b) {
    case Botones::Ok: return {Respuesta::Ok};
    case Botones::OkCancel: return {Respuesta::Ok, Respuesta::Cancel};
    case Botones::YesNo: return {Respuesta::Yes, Respuesta::No};
    case Botones::YesNoCancel: return {Respuesta::Yes, Respuesta::No, Respuesta::Cancel};
    case Botones::RetryCancel: return {Respuesta::Retry, Respuesta::Cancel};
    case Botones::AbortRetryIgnore: return {Respuesta::Abort, Respuesta::Retry, Respuesta::Ignore};
  }
  // Reached only by a value outside the enumeration. The list is never empty, which the clamp and
  // back() below rely on.
  return {Respuesta::Ok};
}

template <typename T>
T Siguiente(std::deque<T>& cola, T siNoHay) {
  // Running out of script is a normal case: the fallback is returned and front() is not called on
  // an empty queue, which would be undefined.
  if (cola.empty()) return siNoHay;
  T v = std::move(cola.front());
  cola.pop_front();
  return v;
}

// A text of several lines as one line of a log.
std::string EnUnaLinea(std::string texto) {
  // Each byte is replaced on its own, so a CR LF becomes two spaces.
  for (char& c : texto)
    if (c == '\r' || c == '\n') c = ' ';
  return texto;
}

}  // namespace

Respuesta RespuestaPorDefecto(const Mensaje& m) {
  const auto botones = RespuestasDe(m.botones);
  // Turns the 1-based button into an index that is forced into the list: for YesNo, 2 gives index
  // 1 (No), 0 gives index 0 (Yes) and 5 gives index 1 again.
  const int indice = std::clamp(m.botonPorDefecto, 1, static_cast<int>(botones.size())) - 1;
  return botones[static_cast<size_t>(indice)];
}

Respuesta RespuestaAlCerrar(Botones b) {
  const auto botones = RespuestasDe(b);
  // YesNoCancel gives Cancel; AbortRetryIgnore has no Cancel, so its last button, Ignore, is the
  // answer.
  if (std::find(botones.begin(), botones.end(), Respuesta::Cancel) != botones.end()) return Respuesta::Cancel;
  return botones.back();
}

void DialogosSinOperador::Anotar(const std::string& texto) const {
  if (anotar_) anotar_("Sin pantalla: " + EnUnaLinea(texto));
}

Respuesta DialogosSinOperador::MsgBox(const Mensaje& m) {
  Anotar(m.titulo.empty() ? m.texto : m.titulo + ": " + m.texto);
  return RespuestaPorDefecto(m);
}

// Goes through MsgBox for its log line; the answer is dropped.
void DialogosSinOperador::Aviso(const Mensaje& m) { MsgBox(m); }

std::optional<std::string> DialogosSinOperador::InputBox(const std::string& pregunta,
                                                         const std::string& /*titulo*/,
                                                         const std::string& /*inicial*/) {
  Anotar(pregunta);
  return std::nullopt;
}

std::optional<std::string> DialogosSinOperador::AbrirArchivo(const PedidoArchivo& p) {
  Anotar(p.titulo);
  return std::nullopt;
}

std::optional<std::string> DialogosSinOperador::GuardarArchivo(const PedidoArchivo& p) {
  Anotar(p.titulo);
  return std::nullopt;
}

Respuesta DialogosGuionados::MsgBox(const Mensaje& m) { return MsgBoxSobre(nullptr, m); }

Respuesta DialogosGuionados::MsgBoxSobre(const QWidget* ventana, const Mensaje& m) {
  // Recorded before alPreguntar runs, and the answer is taken after it, so the hook can still
  // queue the answer to the very question it is shown.
  preguntas.push_back({"MsgBox", m.texto, {}, ventana});
  if (alPreguntar) alPreguntar(preguntas.back());
  return Siguiente(respuestas, RespuestaPorDefecto(m));
}

void DialogosGuionados::Aviso(const Mensaje& m) { AvisoSobre(nullptr, m); }

void DialogosGuionados::AvisoSobre(const QWidget* ventana, const Mensaje& m) {
  preguntas.push_back({"Aviso", m.texto, {}, ventana});
  if (alPreguntar) alPreguntar(preguntas.back());
}

std::optional<std::string> DialogosGuionados::InputBox(const std::string& pregunta,
                                                       const std::string& /*titulo*/,
                                                       const std::string& inicial) {
  preguntas.push_back({"InputBox", pregunta, inicial});
  // A queued nullopt is a scripted cancel, and gives the same result as an empty queue.
  return Siguiente(textos, std::optional<std::string>{});
}

std::optional<std::string> DialogosGuionados::AbrirArchivo(const PedidoArchivo& p) {
  preguntas.push_back({"Abrir", p.titulo, {}});
  return Siguiente(archivos, std::optional<std::string>{});
}

std::optional<std::string> DialogosGuionados::GuardarArchivo(const PedidoArchivo& p) {
  preguntas.push_back({"Guardar", p.titulo, {}});
  return Siguiente(archivos, std::optional<std::string>{});
}

void DialogosGuionados::Preguntar(const Mensaje& m, std::function<void(Respuesta)> alResponder) {
  PreguntarRetirable(nullptr, m, std::move(alResponder));
}

PreguntaPuesta DialogosGuionados::PreguntarRetirable(const QWidget* ventana, const Mensaje& m,
                                                     std::function<void(Respuesta)> alResponder) {
  preguntas.push_back({"Preguntar", m.texto, {}, ventana});
  if (alPreguntar) alPreguntar(preguntas.back());
  if (!retener) {
    // The answer leaves the queue before the callback runs, so a callback that asks again gets the
    // next one.
    const Respuesta r = Siguiente(respuestas, RespuestaPorDefecto(m));
    if (alResponder) alResponder(r);
    return {};
  }
  // Numbers start at 1; the text and file boxes keep 0 and are never looked up by number.
  const int ficha = ++fichas_;
  abiertas.push_back({"Preguntar", m.texto, std::move(alResponder), {}, ficha});
  // Searched afresh at each call, because boxes may have been added or taken out since and an
  // iterator kept from now would not survive that. It holds this, so it may only run while this
  // object lives.
  auto buscar = [this, ficha] {
    return std::find_if(abiertas.begin(), abiertas.end(), [ficha](const Abierta& x) { return x.ficha == ficha; });
  };
  PreguntaPuesta puesta;
  // The closing answer is worked out now, as m is only a reference and may be gone when the box is
  // taken down.
  puesta.retirar = [this, buscar, alCerrar = RespuestaAlCerrar(m.botones)] {
    const auto a = buscar();
    if (a == abiertas.end()) return;
    // The callback is moved out and the box erased before the call, so a callback that opens boxes
    // or calls retirar again finds this one gone.
    auto responder = std::move(a->respuesta);
    abiertas.erase(a);
    if (responder) responder(alCerrar);
  };
  puesta.decir = [this, buscar](const std::string& texto) {
    if (const auto a = buscar(); a != abiertas.end()) a->texto = texto;
  };
  return puesta;
}

void DialogosGuionados::PedirTexto(const std::string& pregunta, const std::string& /*titulo*/,
                                   const std::string& inicial,
                                   std::function<void(std::optional<std::string>)> alResponder) {
  preguntas.push_back({"PedirTexto", pregunta, inicial});
  if (retener) {
    // respuesta stays empty and alElegir is filled; the type name tells the two Responder
    // overloads which one to call.
    abiertas.push_back({"PedirTexto", pregunta, {}, std::move(alResponder)});
    return;
  }
  auto r = Siguiente(textos, std::optional<std::string>{});
  if (alResponder) alResponder(std::move(r));
}

void DialogosGuionados::ElegirArchivoAbrir(const PedidoArchivo& p,
                                           std::function<void(std::optional<std::string>)> alResponder) {
  preguntas.push_back({"ElegirAbrir", p.titulo, {}});
  if (retener) {
    abiertas.push_back({"ElegirAbrir", p.titulo, {}, std::move(alResponder)});
    return;
  }
  auto r = Siguiente(archivos, std::optional<std::string>{});
  if (alResponder) alResponder(std::move(r));
}

void DialogosGuionados::ElegirArchivoGuardar(const PedidoArchivo& p,
                                             std::function<void(std::optional<std::string>)> alResponder) {
  preguntas.push_back({"ElegirGuardar", p.titulo, {}});
  if (retener) {
    abiertas.push_back({"ElegirGuardar", p.titulo, {}, std::move(alResponder)});
    return;
  }
  auto r = Siguiente(archivos, std::optional<std::string>{});
  if (alResponder) alResponder(std::move(r));
}

bool DialogosGuionados::Responder(Respuesta r) {
  // Only the front box counts: with a text or file box there, this returns false even if a
  // question waits behind it.
  if (abiertas.empty() || abiertas.front().tipo != "Preguntar") return false;
  Abierta a = std::move(abiertas.front());
  abiertas.pop_front();
  if (a.respuesta) a.respuesta(r);
  return true;
}

bool DialogosGuionados::Responder(std::optional<std::string> texto) {
  if (abiertas.empty() || abiertas.front().tipo == "Preguntar") return false;
  // Taken out first, so the callback may open another box or answer the next one.
  Abierta a = std::move(abiertas.front());
  abiertas.pop_front();
  if (a.alElegir) a.alElegir(std::move(texto));
  return true;
}

}  // namespace vw
