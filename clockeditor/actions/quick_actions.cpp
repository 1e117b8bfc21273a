/*
 * Carries out one operator request on one clock and turns the outcome into a ResultadoAccion. The
 * actions share one path: IrAConectar opens the line and fills a RelojEnMano, ModeloEnMano decides
 * which form of command that clock takes, and the command goes out addressed to that same
 * RelojEnMano. A failed connection is worded by NoConectado and a failed command by Fallo. Numeric
 * input is checked before connecting, because the range check also protects the integer conversion
 * after it. Connecting changes shared link state, including the current clock, and the window's
 * cancel is passed down to the link calls.
 */
#include "clockeditor/actions/quick_actions.h"

#include "clockeditor/actions/action_texts.h"
#include "clockeditor/clock_validation.h"
#include "config/clock_settings.h"
#include "config/module_clocks.h"
#include "clockeditor/editor_texts.h"
#include "clockeditor/quick_commands.h"
#include "core/display_message.h"
#include "link/connection.h"
#include "link/frame.h"
#include "link/link_support.h"
#include "link/memory.h"
#include "link/model_rules.h"
#include "link/parameter_files.h"
#include "platform/runtime.h"
#include "link/request_outcome.h"
#include "punches/capture_safekeeping.h"
#include "session/session_notes.h"

namespace vw {

namespace ta = texto_acciones;

namespace {

constexpr int kConexionLograda = 356;
constexpr int kCacheoEnviado = 885;
constexpr int kNoResponde = 877;
constexpr int kTmefEnviadoNw = 992;
constexpr int kTmefEnviado = 991;
constexpr int kHoraCorregida = 896;
constexpr int kNoContesta = 897;
constexpr int kAbortada = 251;
constexpr int kArchivoEnviado = 1424;
// Unlike the slots above, the text in this one is sent to the clock: BorrarMensajes puts it in
// front of each message, so editing that table entry changes the command.
constexpr int kComandoMensaje = 1103;  // "LM"

const TablaTextos& T(const ContextoAcciones& c) { return c.e.textos; }

ResultadoAccion Con(bool ok, std::string mensaje) { return {ok, std::move(mensaje), {}}; }

// The message of a failed connection: the operator's cancel, or the
// connection-test words and why.
ResultadoAccion NoConectado(const ContextoAcciones& c, const ResultadoEnlace& r) {
  return Con(false, ta::NoConectado(c.e, c.cancelar, r, c.idioma));
}

// A command's failure: the slot's words and the link's reason.
ResultadoAccion Fallo(const ContextoAcciones& c, int slot, const ResultadoEnlace& r) {
  std::string m = T(c)[slot];
  // The line break is added only along with a reason, so a failure without one shows the slot's
  // words alone.
  if (std::string porque = ta::ExplicarFallo(c.e, r, c.idioma); !porque.empty()) m += "\r\n" + porque;
  return Con(false, m);
}

bool EsNw(const RelojEnMano& reloj) { return Rasgos(ModeloEnMano(reloj)).nw; }

// One byte of the NW parameter block: read, replaced, check byte made
// again, written back, on the clock's line; nothing written without a good
// read.
ResultadoEnlace ActualizarBloqueNw(ContextoAcciones& c, const RelojEnMano& reloj, int byte,
                                   const std::string& valor) {
  // The read and the write must reach the same clock, so the line is confirmed for it before
  // either.
  if (const ResultadoEnlace linea = AsegurarReloj(c.e, reloj, c.cancelar); !linea) return linea;
  const ResultadoEnlace leido = LeerBloque(c.e, reloj.indice, kBloqueParametrosNw, c.cancelar);
  if (!leido) return leido;
  std::string bloque = leido.datos;
  // The block is handled as hex text, two characters per byte, so 16 bytes are 32 characters.
  // Fixing the length keeps the offsets used below in range.
  bloque.resize(32, '0');
  // Byte n sits at characters 2n and 2n+1. A minimum time of 15 minutes goes into byte 4, so
  // characters 8 and 9 become "0F". The "00" in front pads a one-digit value.
  bloque.replace(static_cast<size_t>(2 * byte), 2, Right("00" + valor, 2));
  // Must follow the replacement: the last byte is computed over the first 15, the new value
  // included.
  bloque.replace(30, 2, ChecksumHex(bloque.substr(0, 30), 0x55));
  return EscribirMemoria(c.e, reloj.indice, kBloqueParametrosNw, bloque, c.cancelar);
}

}  // namespace

Modelo ModeloEnMano(const RelojEnMano& reloj) {
  return ReglaModeloDialogo(reloj.ident, reloj.modelo, reloj.digitos).modelo;
}

ResultadoEnlace IrAConectar(ContextoAcciones& c, int reloj, RelojEnMano& enMano) {
  // Every action starts here: not while a session or another window's
  // command holds the line, which the connection would take from it.
  if (ResultadoEnlace libre = LineaLibre(c.e, reloj); !libre) {
    // Clears whatever the caller held, so a refused connection cannot leave an earlier clock's
    // identification in use.
    enMano = {};
    return libre;
  }
  c.e.vista.MostrarEspera();
  c.e.estado.ModoModulo = false;
  // Set before connecting, and it stays on this clock even when the connection then fails.
  c.e.config.RelojActual = reloj;
  ResultadoEnlace r = ConectarEquipo(c.e, reloj, c.cancelar);
  c.e.vista.CerrarEspera();
  enMano = r ? RelojLeido(c.e, reloj) : RelojEnMano{};
  return r;
}

ResultadoAccion ProbarConexion(ContextoAcciones& c, int reloj, std::string& serie) {
  RelojEnMano enMano;
  // IrAConectar makes this check too, but here it has to come before the next line, which would
  // otherwise mark the clock as disconnected while someone else is using the line.
  if (const ResultadoEnlace libre = LineaLibre(c.e, reloj); !libre) return NoConectado(c, libre);
  // IrAConectar keeps a line already open to this clock. Forgetting the connected clock makes the
  // test connect anew.
  c.e.estado.RelojConectado = 0;
  const ResultadoEnlace r = IrAConectar(c, reloj, enMano);
  if (!r) return NoConectado(c, r);
  serie = SerieDelReloj(enMano);
  return Con(true, T(c)[kConexionLograda]);
}

ResultadoAccion EnviarCacheo(ContextoAcciones& c, int reloj, const std::string& porcentaje) {
  // Refuses bad text before any connection, and keeps std::stoi from throwing on it. Surrounding
  // spaces are accepted: " 5 " is sent as 5.
  if (!EnteroEnRango(porcentaje, kCacheoMaximo))
    return Con(false, texto_config::TextoPropio(texto_config::Propio::CacheoInvalido, c.idioma));
  const int p = std::stoi(Trim(porcentaje));
  RelojEnMano enMano;
  const ResultadoEnlace conexion = IrAConectar(c, reloj, enMano);
  if (!conexion) return NoConectado(c, conexion);
  ResultadoEnlace r;
  // An NW clock holds the percentage as a byte of its parameter block; other models get a direct
  // command. On a KORA, 99 goes as "799" but 100 as "WA00064".
  if (EsNw(enMano)) {
    r = ActualizarBloqueNw(c, enMano, kByteCacheoNw, ByteCacheoNw(p));
  } else {
    const auto comando = ComandoCacheo(ModeloEnMano(enMano), p);
    // An empty optional means there is no command for this model and value. This is known only
    // after connecting, since the model comes from the clock itself.
    if (!comando) return Con(false, texto_config::TextoPropio(texto_config::Propio::CacheoSinComando, c.idioma));
    r = EnviarAlReloj(c.e, enMano, *comando, c.cancelar);
  }
  if (!r) return Fallo(c, kNoResponde, r);
  return Con(true, T(c)[kCacheoEnviado]);
}

ResultadoAccion EnviarTmef(ContextoAcciones& c, int reloj, const std::string& minutos) {
  if (!EnteroEnRango(minutos, kTmefMaximo))
    return Con(false, texto_config::TextoPropio(texto_config::Propio::TmefInvalido, c.idioma));
  const int v = std::stoi(Trim(minutos));
  RelojEnMano enMano;
  const ResultadoEnlace conexion = IrAConectar(c, reloj, enMano);
  if (!conexion) return NoConectado(c, conexion);
  const bool nw = EsNw(enMano);
  // The same byte value takes two routes: 15 minutes is "0F" inside the NW block, or the end of
  // "WA0250F" on a KORA.
  const ResultadoEnlace r = nw ? ActualizarBloqueNw(c, enMano, kByteTmefNw, ByteTmef(v))
                               : EnviarAlReloj(c.e, enMano, ComandoTmef(ModeloEnMano(enMano), v), c.cancelar);
  if (!r) return Fallo(c, kNoResponde, r);
  return Con(true, T(c)[nw ? kTmefEnviadoNw : kTmefEnviado]);
}

ResultadoAccion PonerEnHora(ContextoAcciones& c, int reloj) {
  RelojEnMano enMano;
  const ResultadoEnlace conexion = IrAConectar(c, reloj, enMano);
  if (!conexion) return NoConectado(c, conexion);
  // The time is read after connecting, so a slow connection does not make it stale. 15/08/2018
  // 11:59:03 gives "11808153115903": a leading 1, the date 180815, weekday 3 (Sunday is 0) and the
  // time 115903.
  const std::string comando = ComandoPonerEnHora(c.e.entorno.tiempo.Ahora());
  const ResultadoEnlace r = EnviarAlReloj(c.e, enMano, comando, c.cancelar);
  // Saved punches the clock may still hold can be made again once its
  // time goes back: its own record of them learns it.
  const std::string serie = SerieDelReloj(enMano);
  // Runs before r is tested, because a command reported as failed may still have changed the
  // clock. The time noted is taken back from the command, so it matches what was sent rather than
  // a later reading. When PudoHacerse rules the change out, nothing is noted and this counts as
  // done.
  const bool anotada =
      !PudoHacerse(r) || PuestaEnHoraSinBorrar(c.e.entorno, RelojSinBorrarDe(c.e.config, reloj, serie),
                                            HoraDeComando(comando), "", {});
  if (!r) return Fallo(c, kNoContesta, r);
  if (!anotada) return Con(true, T(c)[kHoraCorregida] + "\r\n" + TextoHoraNoAnotada(c.idioma, serie));
  // Guards the indexes into the two offset tables, since the clock number comes from the caller.
  if (reloj >= 1 && reloj <= 500) {
    c.e.estado.DiferenciaHora[static_cast<size_t>(reloj)] = 0;
    c.e.estado.DiferenciaFecha[static_cast<size_t>(reloj)] = 0;
  }
  return Con(true, T(c)[kHoraCorregida]);
}

ResultadoAccion BorrarMensajes(ContextoAcciones& c, int reloj, ListaFija<15>& mensajes) {
  RelojEnMano enMano;
  const ResultadoEnlace conexion = IrAConectar(c, reloj, enMano);
  if (!conexion) return NoConectado(c, conexion);
  auto esperar = [&](int ms) {
    EsperarEnlace(c.e, ms, [&] { return c.cancelar.Pedida(); }, &c.cancelar);
  };
  esperar(1000);
  for (int n = 1; n <= 15; ++n) {
    esperar(500);
    // Checked after the pause and before message n goes, so a cancel also takes effect during the
    // first long wait. Messages already sent stay on the clock.
    if (c.cancelar.Pedida()) return Con(false, T(c)[kAbortada]);
    const std::string texto = CentrarMensaje(mensajes[n]);
    // The centred text is stored before sending: if message 7 fails, entries 1 to 7 are already
    // centred in the caller's list and 8 to 15 are untouched.
    mensajes.Fijar(n, texto);
    // Message 1 "HOLA" goes as "LM01" followed by HOLA with eight spaces on each side. An empty
    // message goes as 20 spaces, which blanks it on the clock.
    const ResultadoEnlace r = EnviarAlReloj(c.e, enMano, T(c)[kComandoMensaje] + Cero(n, 2) + texto, c.cancelar);
    if (!r) return Fallo(c, kNoResponde, r);
  }
  esperar(500);
  return Con(true, "");
}

ResultadoAccion ConseguirParametros(ContextoAcciones& c, int reloj) {
  RelojEnMano enMano;
  const ResultadoEnlace conexion = IrAConectar(c, reloj, enMano);
  if (!conexion) return NoConectado(c, conexion);
  // The sets are the clock's own, named by its own serial (behind a
  // module, not the modules' common address).
  const std::string serie = SerieDelReloj(enMano);
  // For clock 00123 the first pass writes "S00123.pr1" using "ParametrosASalvartipo1.dat". A
  // failure ends the action, so the second set is not attempted after a failed first.
  for (const char* n : {"1", "2"}) {
    if (const ResultadoEnlace linea = AsegurarReloj(c.e, enMano, c.cancelar); !linea)
      return Fallo(c, kNoResponde, linea);
    const ResultadoArchivo r = SalvarParametros(c.e, reloj, "S" + serie + ".pr" + n,
                                                std::string("ParametrosASalvartipo") + n + ".dat", c.cancelar);
    if (!r.ok) return Con(false, r.motivo.empty() ? T(c)[kNoResponde] : r.motivo);
  }
  return Con(true, "");
}

namespace {

// The clock's parameter set of `extension` to send: its own; behind a
// module without one, the set an earlier version saved under the modules'
// common address when it can only be this clock's. Nothing, and why, when
// there is none to send: a common set that may be another clock's is named,
// never sent.
std::optional<std::string> SetAEnviar(const ContextoAcciones& c, int reloj, const RelojEnMano& enMano,
                                      const std::string& extension, std::string& motivo) {
  const std::string propio = "S" + SerieDelReloj(enMano) + extension;
  // The clock's own file wins whenever it exists, even if a common one is there too.
  if (std::filesystem::exists(c.e.entorno.Archivo(propio))) return propio;
  const std::string comun = "S" + std::string(kDireccionModulos) + extension;
  const ComunDeModulos deQuien = ComunDeModulosPara(c.e.config, reloj);
  // With NoAplica a common file is ignored even if present, and the operator is told that the
  // clock's own file does not exist.
  if (deQuien != ComunDeModulos::NoAplica && std::filesystem::exists(c.e.entorno.Archivo(comun))) {
    if (deQuien == ComunDeModulos::DelReloj) return comun;
    motivo = ta::ConValores(ta::Texto(ta::Propio::ArchivoComunAjeno, c.idioma), propio, comun);
    return std::nullopt;
  }
  motivo = ta::ConValores(ta::Texto(ta::Propio::ArchivoNoExiste, c.idioma), propio);
  return std::nullopt;
}

}  // namespace

ResultadoAccion EnviarParametrosReloj(ContextoAcciones& c, int reloj) {
  RelojEnMano enMano;
  const ResultadoEnlace conexion = IrAConectar(c, reloj, enMano);
  if (!conexion) return NoConectado(c, conexion);
  std::vector<std::string> archivos;
  const std::vector<std::string> extensiones = Rasgos(ModeloEnMano(enMano)).parametros24
                                                   ? std::vector<std::string>{".mcf"}
                                                   : std::vector<std::string>{".pr1", ".pr2"};
  // Both files are settled before either is sent: a missing ".pr2" stops the action while the
  // clock still has its old parameters, instead of after ".pr1" has replaced half of them.
  for (const std::string& extension : extensiones) {
    std::string motivo;
    const std::optional<std::string> a = SetAEnviar(c, reloj, enMano, extension, motivo);
    if (!a) return Con(false, motivo);
    archivos.push_back(*a);
  }
  for (const auto& a : archivos) {
    if (const ResultadoEnlace linea = AsegurarReloj(c.e, enMano, c.cancelar); !linea)
      return Fallo(c, kNoResponde, linea);
    // The number of files stands for the format: one means ".mcf", two mean the ".pr" pair. A
    // change to the extension lists above must keep this true or the file goes through the wrong
    // sender.
    const ResultadoArchivo r = archivos.size() == 1 ? EnviarArchivoMcf(c.e, reloj, a, c.cancelar)
                                                    : EnviarParametros(c.e, reloj, a, c.cancelar);
    if (!r.ok) return Con(false, r.motivo.empty() ? T(c)[kNoResponde] : r.motivo);
  }
  return Con(true, T(c)[kArchivoEnviado]);
}

}  // namespace vw
