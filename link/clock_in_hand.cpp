#include "link/clock_in_hand.h"

#include "config/configured_clock.h"
#include "link/command_engine.h"
#include "link/connection.h"
#include "link/identification.h"
#include "link/link_support.h"
#include "platform/runtime.h"

namespace vw {

bool MismoReloj(const RelojEnMano& a, const RelojEnMano& b) { return ClaveReloj(a) == ClaveReloj(b); }

std::tuple<int, std::string, std::string> ClaveReloj(const RelojEnMano& r) { return {r.indice, r.serie, r.linea}; }

RelojEnMano RelojDelRegistro(const EstadoConfiguracion& config, int indice) {
  if (!TablaRelojes::IndiceValido(indice) || indice > config.CantConfig) return {};
  const ConfiguracionReloj& r = config.ConfiguracionArchivo[indice];
  if (r.Libre()) return {};
  const RelojConfigurado c = LeerReloj(r);
  RelojEnMano m;
  m.indice = indice;
  m.serie = c.serie;
  m.linea = c.linea;
  return m;
}

bool SigueEnSuRegistro(const EstadoConfiguracion& config, const RelojEnMano& reloj) {
  return reloj.indice != 0 && MismoReloj(RelojDelRegistro(config, reloj.indice), reloj);
}

RelojEnMano RelojLeido(const Enlace& e, int indice) {
  RelojEnMano m = RelojDelRegistro(e.config, indice);
  if (m.indice == 0) return m;
  const EstadoEnlace& s = e.estado;
  m.modelo = s.ModeloReloj;
  m.digitos = s.DigitosTarjeta;
  m.ident = s.IdentReloj.texto;
  m.modulo = !s.DireccionModulo.empty();
  m.serieReloj = SerieDelReloj(s);
  m.bloque = s.ParametrosEquipo;
  return m;
}

std::string SerieDelReloj(const RelojEnMano& reloj) {
  return reloj.serieReloj.empty() ? Right("00000" + LTrim(reloj.serie), 5) : reloj.serieReloj;
}

bool ConexionDe(Enlace& e, const RelojEnMano& reloj) {
  return reloj.indice != 0 && e.estado.RelojIdentificado == reloj.indice && LineaViva(e, reloj.indice);
}

namespace {

// The clock the connection identified is the one read: the same serial,
// the same model letters (under any rule they give the same model), behind
// a module or not. A clock never identified is taken on its record alone.
bool MismaIdentificacion(const EstadoEnlace& s, const RelojEnMano& reloj) {
  if (reloj.ident.empty()) return true;
  return Left(s.IdentReloj.texto, 2) == Left(reloj.ident, 2) && SerieDelReloj(s) == SerieDelReloj(reloj) &&
         s.DireccionModulo.empty() != reloj.modulo;
}

}  // namespace

ResultadoEnlace AsegurarReloj(Enlace& e, const RelojEnMano& reloj, const Cancelacion& cancelar) {
  // A session or another window's command holds the line: this command
  // would run inside its wait and take the line from under it.
  if (ResultadoEnlace libre = LineaLibre(e, reloj.indice); !libre) return libre;
  if (!SigueEnSuRegistro(e.config, reloj))
    return Fallido(MotivoFallo::OtroReloj, reloj.indice, "+", 0, "el registro tiene otro equipo");
  auto otro = [&](std::string_view comando) {
    return Fallido(MotivoFallo::OtroReloj, reloj.indice, comando, 0,
                   "contesta el equipo " + SerieDelReloj(e.estado) + " (" + Left(e.estado.IdentReloj.texto, 2) + ")");
  };
  // The connection holds its record, and was identified since by whoever
  // reached it (a session, another window): the clock that answered then
  // must be the one read, or it is sent nothing.
  if (ConexionDe(e, reloj)) return MismaIdentificacion(e.estado, reloj) ? Logrado(reloj.indice, "+") : otro("+");
  // Another clock's connection, or none: this one is connected and
  // identified anew, on the line it has open when it is open to its place.
  // No other command takes the line while it connects.
  const OcupacionLinea ocupada(e.estado);
  if (e.estado.RelojConectado == reloj.indice) e.estado.RelojConectado = 0;
  ResultadoEnlace r = ConectarEquipo(e, reloj.indice, cancelar);
  if (!r) return r;
  if (!MismaIdentificacion(e.estado, reloj)) return otro("A");
  return r;
}

bool NadaEnviado(const ResultadoEnlace& r) {
  return r.motivo == MotivoFallo::OtroReloj || r.motivo == MotivoFallo::LineaOcupada;
}

bool LineaCaida(Enlace& e, int indice, const ResultadoEnlace& r, bool enviada) {
  // A request that went may have been cut off by the line closing under
  // its wait: the wait found the line closed, or ended without its answer
  // on a line now found closed.
  const bool cortada = r.motivo == MotivoFallo::LineaCerrada || (r.callado && !r.Cancelado());
  const bool sinLinea = r.motivo == MotivoFallo::ErrorLinea || (enviada && cortada);
  return sinLinea && indice != 0 && !LineaViva(e, indice);
}

namespace {

// The command on the clock's line. A line found dead under it (a clock
// that restarted drops its connection, and a connection nobody used since
// shows it only once a frame goes) is connected and identified again, and
// the command sent once more, before its failure is said. Not a command
// the clock must not take twice: the identification asks the clock's
// status anew, and what such a command acts on (an erase takes what the
// last status announced) may then be more than its caller read.
template <typename Enviar>
ResultadoEnlace EnLineaDelReloj(Enlace& e, const RelojEnMano& reloj, const Cancelacion& cancelar,
                                bool puedeRepetirse, const Enviar& enviar) {
  if (const ResultadoEnlace r = AsegurarReloj(e, reloj, cancelar); !r) return r;
  const ResultadoEnlace r = enviar();
  if (r || !puedeRepetirse || cancelar.Pedida() || !LineaCaida(e, reloj.indice, r, true)) return r;
  if (const ResultadoEnlace otra = AsegurarReloj(e, reloj, cancelar); !otra) return otra;
  return enviar();
}

}  // namespace

ResultadoEnlace EnviarAlReloj(Enlace& e, const RelojEnMano& reloj, std::string_view comando,
                              const Cancelacion& cancelar) {
  return EnLineaDelReloj(e, reloj, cancelar, true,
                         [&] { return EnviarComando(e, reloj.indice, comando, cancelar); });
}

ResultadoEnlace EnviarAlReloj(Enlace& e, const RelojEnMano& reloj, std::string_view comando,
                              const OpcionesIntercambio& opciones, const Cancelacion& cancelar) {
  return EnLineaDelReloj(e, reloj, cancelar, opciones.reenviarTrasSilencio,
                         [&] { return EnviarComando(e, reloj.indice, comando, opciones, cancelar); });
}

}  // namespace vw
