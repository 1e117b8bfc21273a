#pragma once
// The line a fingerprint window's module packets go on: its clock's, as the
// window read the clock, relaying to the sensor chosen (or, for a module
// wired to the PC, its record's line alone). A session or another window
// may have used the line since the window last did: reached another clock,
// closed the line, opened it anew. Before each packet the line is made the
// clock's again, as a console makes it before its command (AsegurarReloj:
// connect, identify, relay), and nothing goes while a session or another
// window's command holds it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "link/clock_in_hand.h"
#include "link/link_context.h"
#include "platform/dialogs.h"

namespace vw::huella {

// Pass-through writes sent before the line is said not to relay.
inline constexpr int kIntentosRelevo = 5;

class LineaDeModulo {
 public:
  LineaDeModulo(Enlace& e, const Cancelacion& cancelar) : e_(e), cancelar_(cancelar) {}

  // Before a packet to the module of `equipo`, the clock as the window read
  // it. Refused while a session or another window's command holds the line
  // (MotivoFallo::LineaOcupada). A module wired to the PC (`directo`) has
  // its record's line opened when it is not open to its place; any other
  // has its clock connected and identified again when the connection holds
  // another (AsegurarReloj: a clock that answers as another is sent
  // nothing) and, when the window relays to a sensor (`relevo`, that
  // sensor's pass-through write), the write sent again on a connection made
  // since, or a line opened since, it last went. Within an operation a
  // failure is not tried again: every later packet of it fails alike at
  // once, without a wait.
  ResultadoEnlace Asegurar(const RelojEnMano& equipo, bool directo, const char* relevo);
  // The clock took a pass-through write on its line as it is now.
  void Relevado() { apertura_ = e_.estado.aperturas; }
  // Why the line could not be made the clock's in the last operation (or
  // since, outside one); none when it could.
  const std::optional<ResultadoEnlace>& Fallo() const { return fallo_; }
  bool EnOperacion() const { return operaciones_ > 0; }

  // One operation of the window, for as long as it lives; one inside
  // another belongs to the outer one. It begins with no failure.
  class Operacion {
   public:
    explicit Operacion(LineaDeModulo& l) : l_(l) {
      if (l_.operaciones_++ == 0) l_.fallo_.reset();
    }
    ~Operacion() { --l_.operaciones_; }
    Operacion(const Operacion&) = delete;
    Operacion& operator=(const Operacion&) = delete;

   private:
    LineaDeModulo& l_;
  };

 private:
  ResultadoEnlace Hacer(const RelojEnMano& equipo, bool directo, const char* relevo);

  Enlace& e_;
  const Cancelacion& cancelar_;
  int64_t apertura_ = -1;  // the line's opening the last pass-through write went on
  int operaciones_ = 0;
  std::optional<ResultadoEnlace> fallo_;
};

// Whether a fingerprint window's command on the module of record
// `indice`'s clock may take the line now (no clock chosen: nothing to
// refuse). While a session or another window's command holds it, the
// click runs inside that one's wait: the command asks and sends nothing,
// and the refusal is said in a notice that holds nobody's wait.
bool LineaParaComando(Enlace& e, int indice);

// A session asked for waits on a window command's question this long at
// most: then the question goes, as its Cancelar.
inline constexpr int64_t kEsperaSesionEnPreguntaMs = 120000;

// A question a window's command cannot go on without while the module
// waits for the answer (the finger an enrolment asks for, whether to keep
// the template it scanned).
struct PreguntaEnComando {
  Mensaje mensaje;
  const QWidget* ventana = nullptr;  // the command's window, which the question stands over
  // Who waits, as a session waiting for the line says it ("el
  // enrolamiento del Administrador de huellas dactilares").
  std::string quien;
  // What the command's end is called, when the question goes for a
  // session that waited ("Enrolamiento cancelado"), and the title it is
  // said under.
  std::string fin;
  std::string tituloFin;
  // The clock's keep-alive, when it is due: it runs at each look at the
  // answer.
  std::function<void()> mantener;
};
// Asks `p` over its window, keeping that window alone waiting. The line
// stays the window's meanwhile: a session asked for waits for the
// command's end rather than take the line from under it, and says that it
// waits on the question; the keep-alive goes on, the line let go for its
// own exchange only. Once a session waits, the question stands
// kEsperaSesionEnPreguntaMs at most, and says under itself who waits for
// its answer and how long it may still stand ("La captura de las 08:00
// espera esta respuesta: si nadie responde en 1 minuto y 58 segundos, se
// cancela el enrolamiento ..."); then it is taken down, the end said over
// the window and in the trace, and nothing is returned.
std::optional<Respuesta> PreguntarConLinea(Enlace& e, const PreguntaEnComando& p);

// What failed when the line could not be made the clock's, as the
// fingerprint windows say it: a session or another window holding the
// line; another clock answering for it, or its record holding another; the
// operator's cancel; or the step that failed, with the line's own words
// when it has any: the connection (the line opened, connected or dialled),
// the clock's identification, or its relay to the sensor (or its end).
// Without a closing period, as the windows' messages go on after it.
std::string TextoSinLinea(const Enlace& e, const ResultadoEnlace& r);

}  // namespace vw::huella
