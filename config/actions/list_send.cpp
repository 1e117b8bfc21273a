// The card list and the events file of the clock in hand, sent at once
// from the clocks editor, with the progress window and the operator's
// Cancelar between any two commands.
#include <fstream>

#include "config/actions/action_texts.h"
#include "config/actions/quick_actions.h"
#include "config/editor_texts.h"
#include "config/quick_commands.h"
#include "link/command_engine.h"
#include "link/link_support.h"
#include "platform/cp1252.h"
#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw {

namespace ta = texto_acciones;

namespace {

// These are slots of the text table T(c). kBorrarEventos and kCierreListaNw are read from it too
// but go to the clock as command data, so editing those two texts changes what is sent.
constexpr int kNoConecta = 274;
constexpr int kAbortada = 251;
constexpr int kArchivoEnviado = 1424;
constexpr int kEnviandoHabilitados = 542;
constexpr int kEnviandoSuspendidos = 545;
constexpr int kEnviandoEventos = 555;
constexpr int kBorrarEventos = 556;   // "E0Q"
constexpr int kCierreListaNw = 554;   // "FFFFFFFF"
constexpr int kDeseaContinuar = 1442;
constexpr int kTituloAtencion = 434;
constexpr int kIntentosLista = 10;
// A file this short pauses after each command, as the clocks need.
constexpr int64_t kArchivoCorto = 100;
constexpr int kPausaCortaMs = 200;

const TablaTextos& T(const ContextoAcciones& c) { return c.e.textos; }

// The progress window, shown for the whole send and unloaded before the
// closing message whatever ends it.
class Progreso {
 public:
  explicit Progreso(ContextoAcciones& c) : c_(c) {}
  // Runs on each return path of a send. An early return before Mostrar leaves mostrado_ false, so
  // no window is closed that was never opened.
  ~Progreso() {
    if (mostrado_ && c_.cerrarProgreso) c_.cerrarProgreso();
  }
  void Mostrar(const std::string& rotulo) {
    mostrado_ = true;
    if (c_.mostrarProgreso) c_.mostrarProgreso(rotulo);
  }
  void Avance(int64_t leidos, int64_t largo) {
    // The zero check also guards the division below, since an empty file has largo 0.
    if (!c_.avance || largo <= 0) return;
    // A last line without its line end counts two bytes too many.
    const int64_t p = leidos * 100 / largo;
    // With the 10 bytes "12345", CR LF, "678" split into two lines, the count reaches 7 + 5 = 12,
    // which gives 120 and is cut to 100.
    c_.avance(static_cast<int>(p > 100 ? 100 : p));
  }

 private:
  ContextoAcciones& c_;
  bool mostrado_ = false;
};

ResultadoAccion Con(bool ok, std::string m) { return {ok, std::move(m), {}}; }

ResultadoAccion Abortada(const ContextoAcciones& c) { return Con(false, T(c)[kAbortada]); }

ResultadoAccion FalloEnvio(const ContextoAcciones& c, const ResultadoEnlace& r) {
  // A cancel is told apart first, so that the operator's own stop is not reported as a connection
  // failure.
  if (r.Cancelado()) return Abortada(c);
  std::string m = T(c)[kNoConecta];
  if (std::string porque = ta::ExplicarFallo(c.e, r, c.idioma); !porque.empty()) m += "\r\n" + porque;
  return Con(false, m);
}

ResultadoAccion NoConectado(const ContextoAcciones& c, const ResultadoEnlace& r) {
  return Con(false, ta::NoConectado(c.e, c.cancelar, r, c.idioma));
}

// A wait that the operator's Cancelar ends at once.
bool Esperar(ContextoAcciones& c, int ms) {
  EsperarEnlace(c.e, ms, [&] { return c.cancelar.Pedida(); }, &c.cancelar);
  // The flag is read again after the wait, so false means cancelled and callers must stop.
  return !c.cancelar.Pedida();
}

struct ArchivoAEnviar {
  std::vector<std::string> lineas;
  int64_t largo = 0;
  std::string ruta;  // as the label shows it
};

std::optional<ArchivoAEnviar> Leer(const ContextoAcciones& c, const std::string& nombre) {
  const auto ruta = c.e.entorno.Archivo(nombre);
  auto contenido = LeerArchivo(ruta);
  if (!contenido) return std::nullopt;
  // largo is the byte size before splitting, line ends included; that is why the senders add 2 per
  // line when they count progress.
  return ArchivoAEnviar{PartirLineas(*contenido), static_cast<int64_t>(contenido->size()),
                        Win1252DeUtf8(ruta.string())};
}

std::string NoExiste(const ContextoAcciones& c, int slot, const std::string& nombre) {
  return T(c)[slot] + nombre + T(c)[texto_config::NoExisteRecuerde];
}

// Writes the cards one by one at rising addresses and then a closing mark after the last one. No
// erase command goes first, unlike the other models' path.
ResultadoAccion EnviarListaNw(ContextoAcciones& c, int reloj, const ArchivoAEnviar& a, Progreso& progreso) {
  const int capacidad = Rasgos(ModeloEnMano(c.e)).capacidadTarjetas;
  if (c.avance) c.avance(0);
  progreso.Mostrar(T(c)[kEnviandoHabilitados] + "\r\n" + a.ruta);
  int64_t direccion = 0;
  int64_t leidos = 0;
  int n = 0;
  for (const auto& linea : a.lineas) {
    if (c.cancelar.Pedida()) return Abortada(c);
    ++n;
    // Cards past what the clock holds are not sent.
    if (n > capacidad) continue;
    leidos += static_cast<int64_t>(linea.size()) + 2;
    progreso.Avance(leidos, a.largo);
    const ResultadoEnlace r = EnviarComando(c.e, reloj, ComandoTarjetaNw(direccion, linea), c.cancelar);
    if (!r) return FalloEnvio(c, r);
    direccion += 4;
    if (a.largo < kArchivoCorto && !Esperar(c, kPausaCortaMs)) return Abortada(c);
  }
  if (c.cancelar.Pedida()) return Abortada(c);
  // The address goes as four hex digits: after ten cards direccion is 40, Hex gives "28", and the
  // command starts "W0028". An empty list sends just the mark, at "W0000".
  const ResultadoEnlace cierre =
      EnviarComando(c.e, reloj, "W" + Right("0000" + Hex(direccion), 4) + T(c)[kCierreListaNw], c.cancelar);
  if (!cierre) return FalloEnvio(c, cierre);
  return Con(true, T(c)[kArchivoEnviado]);
}

}  // namespace

ResultadoAccion EnviarListaTarjetas(ContextoAcciones& c, int reloj, const std::string& archivo) {
  // Connecting comes first, so a failed connection is reported ahead of a missing file, and the
  // model is consulted only once the clock has answered.
  const ResultadoEnlace conexion = IrAConectar(c, reloj);
  if (!conexion) return NoConectado(c, conexion);
  // Only the file named is sent: a missing one sends nothing.
  const auto a = Leer(c, archivo);
  if (!a) return Con(false, NoExiste(c, texto_config::ExcepcionesNoExiste, archivo));
  const RasgosModelo& modelo = Rasgos(ModeloEnMano(c.e));
  // Upper-cased so that ".hab" and ".HAB" count alike; the extension alone decides which list this
  // is.
  const std::string fin = UCase(Right(archivo, 4));
  const bool habilitadas = fin == ".HAB";
  // An NW clock takes only .HAB; the others take .HAB or .SUS.
  if (modelo.nw ? !habilitadas : (!habilitadas && fin != ".SUS"))
    return Con(false, ta::Texto(modelo.nw ? ta::Propio::NwSoloHabilitados : ta::Propio::ListaSinExtension, c.idioma));
  if (modelo.avisoLista != 0) {
    const Respuesta r = c.e.entorno.dialogos.MsgBox(Mensaje{T(c)[modelo.avisoLista] + "\r\n" + T(c)[kDeseaContinuar],
                                                          T(c)[kTituloAtencion], Botones::YesNo, Icono::Pregunta, 1});
    // Any answer but Yes ends here with an empty message, as the operator has just declined and
    // nothing was sent beyond the connection.
    if (r != Respuesta::Yes) return Con(false, "");
  }
  Progreso progreso(c);
  if (modelo.nw) return EnviarListaNw(c, reloj, *a, progreso);

  EstadoEnlace& s = c.e.estado;
  // Defaults for a .SUS list: "3" is sent once before the cards and "4" heads each card. A .HAB
  // list replaces both below.
  std::string borrar = "3";
  std::string prefijo = "4";
  if (habilitadas) {
    borrar = std::string(modelo.borrarHabilitados);
    prefijo = "5";
    // Zero means the model sets no width, so the digits already held in the link state stay. The
    // change is made in that shared state and outlasts this send.
    if (modelo.digitosHabilitados != 0) s.DigitosTarjeta = modelo.digitosHabilitados;
  }
  progreso.Mostrar(T(c)[habilitadas ? kEnviandoHabilitados : kEnviandoSuspendidos] + "\r\n" + a->ruta);
  s.IntentosComando = kIntentosLista;
  if (!Esperar(c, 1000)) return Abortada(c);
  // Must precede the cards. A cancel or failure later on returns at once and puts nothing back, so
  // the clock keeps only what was sent until then.
  const ResultadoEnlace vaciado = EnviarComando(c.e, reloj, borrar, c.cancelar);
  if (!vaciado) return FalloEnvio(c, vaciado);

  int64_t leidos = 0;
  for (const auto& linea : a->lineas) {
    leidos += static_cast<int64_t>(linea.size()) + 2;
    progreso.Avance(leidos, a->largo);
    if (!linea.empty() && linea[0] == 'T') {
      // A table marker of the multi-table lists: the cards after it go to
      // that table.
      prefijo = "X+" + linea;
      continue;
    }
    // Applied on each card, so for such a model its own prefix wins over both the extension's
    // prefix and a table marker.
    if (!modelo.prefijoTarjeta.empty()) {
      s.DigitosTarjeta = modelo.digitosHabilitados;
      prefijo = std::string(modelo.prefijoTarjeta);
    }
    // Last fallback, placed after the model's width because that one may itself be zero.
    if (s.DigitosTarjeta == 0) s.DigitosTarjeta = 5;
    if (c.cancelar.Pedida()) return Abortada(c);
    const ResultadoEnlace r = EnviarComando(c.e, reloj, ComandoTarjeta(prefijo, linea, s.DigitosTarjeta), c.cancelar);
    if (!r) return FalloEnvio(c, r);
    if (a->largo < kArchivoCorto && !Esperar(c, kPausaCortaMs)) return Abortada(c);
  }
  return Con(true, T(c)[kArchivoEnviado]);
}

// Same course as the card list, but with no extension or model check: connect, read, empty the
// clock's events, then send the lines.
ResultadoAccion EnviarEventos(ContextoAcciones& c, int reloj, const std::string& archivo) {
  const ResultadoEnlace conexion = IrAConectar(c, reloj);
  if (!conexion) return NoConectado(c, conexion);
  Progreso progreso(c);
  const auto a = Leer(c, archivo);
  if (!a) return Con(false, NoExiste(c, texto_config::EventosNoExiste, archivo));
  progreso.Mostrar(T(c)[kEnviandoEventos] + "\r\n" + a->ruta);
  c.e.estado.IntentosComando = kIntentosLista;
  if (!Esperar(c, kPausaCortaMs)) return Abortada(c);
  // The erase has to succeed before the first event goes out; the one-second wait after it can
  // still be cancelled.
  const ResultadoEnlace vaciado = EnviarComando(c.e, reloj, T(c)[kBorrarEventos], c.cancelar);
  if (!vaciado) return FalloEnvio(c, vaciado);
  if (!Esperar(c, 1000)) return Abortada(c);
  int64_t leidos = 0;
  for (const auto& linea : a->lineas) {
    leidos += static_cast<int64_t>(linea.size()) + 2;
    progreso.Avance(leidos, a->largo);
    if (c.cancelar.Pedida()) return Abortada(c);
    // Each line goes as it stands behind "E", without table markers or a digit width.
    const ResultadoEnlace r = EnviarComando(c.e, reloj, "E" + linea, c.cancelar);
    if (!r) return FalloEnvio(c, r);
    if (a->largo < kArchivoCorto && !Esperar(c, kPausaCortaMs)) return Abortada(c);
  }
  return Con(true, T(c)[kArchivoEnviado]);
}

}  // namespace vw
